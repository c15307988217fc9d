#pragma once
#include <QChar>
#include <QString>

#include "chip/ChipControl.h"
#include "chip/PortIo.h"
#include "monitor/TickAlarms.h"
#include "platform/PresenceProbe.h"
#include "platform/Tone.h"
#include "settings/SetupSettings.h"
#include "shadow/ShadowView.h"
#include "texts/FixedTexts.h"

namespace zorva {

inline constexpr int kTipLength = 64;
inline const QString kSetupTitle = QString::fromUtf8(texts::kSetupProgram);

// One tick of the shadow monitor: make way for the Setup program, read the watched sensors, keep the
// temperature extremes, put the status line into the tip and sound and show the alarm lines. It only
// reads the chip, apart from selecting register banks.
class ShadowCycle {
public:
    // sep: the user's decimal separator, for the values inside alarm lines.
    ShadowCycle(PortIo& io, PresenceProbe& presence, Tone& tone, ShadowView& view, ShadowSettings settings, QChar sep);

    void Tick();

    const TemperatureExtremes& Extremes() const { return extremes_; }
    // What the last tick read and found in alarm.
    const TickAlarms& LastTick() const { return alarms_; }
    // Where alarm beginnings and ends go (the log, notifications); nullptr for nowhere.
    void SetAlarmSink(AlarmSink* sink) { alarms_.SetSink(sink); }

private:
    void WatchThermometer(int sensor);
    void WatchFan(int fan, const FanDivisor& divisor);
    void WatchVoltage(VoltageChannel channel);

    PortIo& io_;
    PresenceProbe& presence_;
    ShadowView& view_;
    const ShadowSettings settings_;
    const QChar sep_;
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
