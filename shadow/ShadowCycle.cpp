/*
 * Runs one monitoring pass over the thermometers, fans and voltages, in that fixed order. Each
 * reading goes to TickAlarms, and a status line for the tip is built along the way. Tick first
 * gives way to the Setup program when it is present. Otherwise it brackets the reads with
 * BeginPass and TemperaturesDone and reads the fan divisors once for all fans. Each Watch method
 * skips an unwatched channel unless every channel is read, and passes an unwatched reading on
 * without judging it. A watched reading is recorded and checked against its limit, and for
 * thermometers it also updates the extremes.
 */
#include "shadow/ShadowCycle.h"

#include "settings/ValueText.h"

namespace zorva {
namespace {

// Channel numbers start at 1, so sensor 1 is index 0.
std::size_t At(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }

// A watched channel without a reading, in the tip.
const QString kNoValue = QString::fromUtf8(texts::kNoValue) + QLatin1Char(' ');

} // namespace

VoltageLimits ShadowVoltageWindows(const ShadowSettings& settings)
{
    // Only the nominal volts are filled in; NominalVoltage takes the channel's value from them.
    ChipSettings nominals;
    nominals.nominal = {settings.udc1, settings.udc2, settings.udio};
    VoltageLimits windows{};
    for (const auto& info : kVoltageChannels)
        windows[Index(info.channel)] = ComputeVoltageWindow(settings.tolerance, NominalVoltage(nominals, info.channel));
    return windows;
}

// The third argument cuts the text: a 70-character status keeps its first 64, and a 10-character
// one gets 54 blanks.
QString TipField(const QString& status) { return status.leftJustified(kTipLength, QLatin1Char(' '), true); }

// settings_ is moved in before extremes_ and windows_ are built from it, which holds because of
// the member order.
ShadowCycle::ShadowCycle(ReadingSource& source, PresenceProbe& presence, Tone& tone, ShadowView& view,
                         ShadowSettings settings, QChar sep)
    : source_(source), presence_(presence), view_(view), settings_(std::move(settings)), sep_(sep),
      extremes_(settings_.extremes), windows_(ShadowVoltageWindows(settings_)), alarms_(kShadowAlarmStyle, tone, sep)
{
}

void ShadowCycle::Tick()
{
    // The two programs never read the chip at the same time: the Setup program takes over at once.
    if (presence_.IsPresent(kSetupTitle)) {
        // Nothing is read on this tick, and the tip and alarm window stay as they are.
        view_.EndForSetup();
        return;
    }
    status_.clear();
    // The alarms start afresh with the names and popup setting of this snapshot.
    alarms_.Begin(settings_.thermoName, settings_.fanName, settings_.popup);
    source_.BeginPass();

    for (int sensor = 1; sensor <= kThermometerCount; ++sensor)
        WatchThermometer(sensor);
    source_.TemperaturesDone();

    // The divisors are the chip's, read afresh every tick.
    FanDivisor divisor{};
    // One divisor read serves all the fans on this tick.
    source_.ReadFanDivisors(divisor);
    for (int fan = 1; fan <= kFanCount; ++fan)
        WatchFan(fan, divisor);

    for (const VoltageChannel channel : kCycleVoltageOrder)
        WatchVoltage(channel);

    // The tip is set even when the status is empty, which makes it all blanks.
    view_.SetTip(TipField(status_));
    const QString alarmText = alarms_.Finish();
    // When no alarm line is left, the window is hidden.
    if (alarmText.isEmpty())
        view_.HideAlarmWindow();
    else
        view_.ShowAlarmWindow(alarmText);
}

void ShadowCycle::WatchThermometer(int sensor)
{
    const std::size_t i = At(sensor);
    const bool watched = settings_.tempWatched[i];
    if (!watched && !everyChannel_)
        return;
    const std::optional<float> read = source_.Temperature(sensor, HalfDegree::Skip);
    // An unwatched reading only goes into the tick's readings (false), with no tip, extremes or
    // alarm.
    if (!watched) {
        if (read)
            alarms_.Read(TemperatureAlarmCode(sensor), *read, false);
        return;
    }
    if (!read) {
        status_ += settings_.thermoName[i] + QLatin1Char(' ') + kNoValue;
        return;
    }
    const float degrees = *read;
    alarms_.Read(TemperatureAlarmCode(sensor), degrees);
    if (degrees > extremes_.highest[i])
        extremes_.highest[i] = degrees;
    if (degrees < extremes_.lowest[i])
        extremes_.lowest[i] = degrees;
    status_ += settings_.thermoName[i] + QLatin1Char(' ') + GeneralFloat(degrees, QLatin1Char('.')) +
               QString::fromUtf8(texts::kTipDegrees);
    // The limit is reached at equality: 50 degrees against a limit of 50 raises an alarm.
    if (degrees >= settings_.tempLimit[i])
        alarms_.Raise(TemperatureAlarmCode(sensor), degrees, settings_.tempLimit[i]);
}

void ShadowCycle::WatchFan(int fan, const FanDivisor& divisor)
{
    const std::size_t i = At(fan);
    const bool watched = settings_.fanWatched[i];
    if (!watched && !everyChannel_)
        return;
    const std::optional<FanReading> read = source_.Fan(fan, divisor, settings_.fanPulses);
    if (!watched) {
        if (read)
            alarms_.Read(FanAlarmCode(fan), static_cast<float>(read->rpm), false);
        return;
    }
    if (!read) {
        status_ += settings_.fanName[i] + QLatin1Char(' ') + kNoValue;
        return;
    }
    const FanReading& reading = *read;
    std::int32_t speed = reading.rpm;
    alarms_.Read(FanAlarmCode(fan), static_cast<float>(speed));
    if (reading.stopped) {
        // A standing fan is reported with 0 and then tested with the stopped count as its speed, so a
        // low limit above 255 gives a second line. A count or pulse factor of 0 counts as standing.
        alarms_.Raise(FanAlarmCode(fan), 0.0f, settings_.lowLimit[i]);
        status_ += settings_.fanName[i] + QStringLiteral("0 ");
        // This second test uses the stopped count in place of the 0 speed.
        speed = kStoppedCount;
    } else {
        status_ += settings_.fanName[i] + QLatin1Char(' ') + QString::number(speed) + QLatin1Char(' ');
    }
    // The test is strictly below: with a limit of 3000, 2999 raises an alarm and 3000 does not.
    if (speed < settings_.lowLimit[i])
        alarms_.Raise(FanAlarmCode(fan), static_cast<float>(speed), settings_.lowLimit[i]);
}

void ShadowCycle::WatchVoltage(VoltageChannel channel)
{
    const bool watched = settings_.voltageWatched[Index(channel)];
    if (!watched && !everyChannel_)
        return;
    const std::optional<double> read = source_.Voltage(channel);
    // A voltage without a reading is dropped quietly, with no no-value text in the tip.
    if (!read)
        return;
    const double volts = *read;
    const float rounded = static_cast<float>(volts);
    if (!watched) {
        alarms_.Read(Info(channel).alarmCode, rounded, false);
        return;
    }
    const VoltageWindow& window = windows_[Index(channel)];
    alarms_.Read(Info(channel).alarmCode, rounded);
    // Above is judged on the exact product, below on the float it is kept as.
    if (volts > window.upper || rounded < window.lower)
        alarms_.Raise(Info(channel).alarmCode, rounded, volts > window.upper ? window.upper : window.lower);
}

} // namespace zorva
