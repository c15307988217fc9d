#pragma once
#include <QString>

#include "texts/FixedTexts.h"

namespace zorva {

// The value labels of the main window that the monitoring cycle writes.
enum class ValueLabel { Hof1, Hof2, Hof3, Ertek, Ert2, Ert3, Core1, Core2, IO, VP5, VN5, VP12, VN12 };
inline constexpr int kValueLabelCount = 13;

enum class LabelColour { Normal, Alarm };

// A spread label with no spread to show: after start-up, after a graph clear, for a fan without a
// nominal speed.
inline const QString kNoSpreadText = QString::fromUtf8(texts::kNoSpread);

// What a tick shows; the main window renders it, tests record it.
class MonitorDisplay {
public:
    virtual ~MonitorDisplay() = default;
    virtual void ShowValue(ValueLabel label, const QString& text) = 0;
    virtual void SetColour(ValueLabel label, LabelColour colour) = 0;
    // thermometer 1..3: the lowest and highest labels (T1min/T1max ...).
    virtual void ShowExtremes(int thermometer, const QString& lowest, const QString& highest) = 0;
    // fan 1..3: the spread label (Szor1 ...).
    virtual void ShowSpread(int fan, const QString& text) = 0;
    // Marks the divisor of the fan chosen in the Cooling tab among the divisor options.
    virtual void ShowDivisor(int divisor) = 0;
    virtual void GraphChanged() = 0;
    // The pop-up alarm window: shown with this tick's lines, or closed.
    virtual void ShowAlarm(const QString& alarmText) = 0;
    virtual void CloseAlarm() = 0;
};

} // namespace zorva
