#pragma once
#include <QString>

#include "readings/Channels.h"
#include "texts/FixedTexts.h"

namespace zorva {

enum class LabelColour { Normal, Alarm };

// A spread label with no spread to show: after start-up, after a graph clear, for a fan without a
// nominal speed.
inline const QString kNoSpreadText = QString::fromUtf8(texts::kNoSpread);
// A value label whose channel has no reading this tick.
inline const QString kNoValueText = QString::fromUtf8(texts::kNoValue);

// What a tick shows; the main window renders it, tests record it.
class MonitorDisplay {
public:
    virtual ~MonitorDisplay() = default;
    virtual void ShowValue(Reading reading, const QString& text) = 0;
    virtual void SetColour(Reading reading, LabelColour colour) = 0;
    // The lowest and highest temperature of thermometer 1..3 seen so far.
    virtual void ShowExtremes(int thermometer, const QString& lowest, const QString& highest) = 0;
    // The largest spread of fan 1..3 from its nominal speed.
    virtual void ShowSpread(int fan, const QString& text) = 0;
    // Marks the divisor of the fan chosen in the Cooling tab among the divisor options.
    virtual void ShowDivisor(int divisor) = 0;
    virtual void GraphChanged() = 0;
    // The pop-up alarm window: shown with this tick's lines, or closed.
    virtual void ShowAlarm(const QString& alarmText) = 0;
    virtual void CloseAlarm() = 0;
};

} // namespace zorva
