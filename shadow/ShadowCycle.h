#pragma once
#include <QChar>
#include <QString>

#include "chip/ChipControl.h"
#include "monitor/TickAlarms.h"
#include "platform/PresenceProbe.h"
#include "platform/Tone.h"
#include "readings/ReadingSource.h"
#include "settings/SetupSettings.h"
#include "shadow/ShadowView.h"
#include "texts/FixedTexts.h"

namespace zorva {

inline constexpr int kTipLength = 64;
inline const QString kSetupTitle = QString::fromUtf8(texts::kSetupProgram);

// One tick of the shadow monitor: make way for the Setup program, read the watched sensors, keep the
// temperature extremes, put the status line into the tip and sound and show the alarm lines. It only
// reads the chip, apart from selecting register banks. A watched channel without a reading shows the
// no-value text in the tip and takes no part in extremes or alarms.
class ShadowCycle {
public:
    // sep: the user's decimal separator, for the values inside alarm lines.
    ShadowCycle(ReadingSource& source, PresenceProbe& presence, Tone& tone, ShadowView& view, ShadowSettings settings,
                QChar sep);

    void Tick();
    // Also reads the channels whose alarm is off, into LastTick's readings only (the watcher's
    // metrics show every channel).
    void ReadEveryChannel() { everyChannel_ = true; }

    const TemperatureExtremes& Extremes() const { return extremes_; }
    // What the last tick read and found in alarm.
    const TickAlarms& LastTick() const { return alarms_; }
    // Where alarm beginnings and ends go (the log, notifications); nullptr for nowhere.
    void SetAlarmSink(AlarmSink* sink) { alarms_.SetSink(sink); }

private:
    void WatchThermometer(int sensor);
    void WatchFan(int fan, const FanDivisor& divisor);
    void WatchVoltage(VoltageChannel channel);

    ReadingSource& source_;
    PresenceProbe& presence_;
    ShadowView& view_;
    const ShadowSettings settings_;
    const QChar sep_;
    bool everyChannel_ = false;
    TemperatureExtremes extremes_;
    VoltageLimits windows_{};

    // Built afresh by every tick.
    QString status_;
    TickAlarms alarms_;
};

// The voltage windows: the settings' nominal core and I/O volts, 5 and 12 for the rails.
VoltageLimits ShadowVoltageWindows(const ShadowSettings& settings);

// The status line as the tip field: left-aligned, padded with blanks, cut at 64 characters.
QString TipField(const QString& status);

} // namespace zorva
