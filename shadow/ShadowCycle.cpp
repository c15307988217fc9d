#include "shadow/ShadowCycle.h"

#include "chip/RegisterAccess.h"
#include "chip/Sensors.h"
#include "settings/ValueText.h"

namespace zorva {
namespace {

std::size_t At(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }

} // namespace

VoltageLimits ShadowVoltageWindows(const ShadowSettings& settings)
{
    ChipSettings nominals;
    nominals.nominal = {settings.udc1, settings.udc2, settings.udio};
    VoltageLimits windows{};
    for (const auto& info : kVoltageChannels)
        windows[Index(info.channel)] = ComputeVoltageWindow(settings.tolerance, NominalVoltage(nominals, info.channel));
    return windows;
}

QString TipField(const QString& status) { return status.leftJustified(kTipLength, QLatin1Char(' '), true); }

ShadowCycle::ShadowCycle(PortIo& io, PresenceProbe& presence, Tone& tone, ShadowView& view, ShadowSettings settings,
                         QChar sep)
    : io_(io), presence_(presence), view_(view), settings_(std::move(settings)), sep_(sep),
      extremes_(settings_.extremes), windows_(ShadowVoltageWindows(settings_)), alarms_(kShadowAlarmStyle, tone, sep)
{
}

void ShadowCycle::Tick()
{
    // The two programs never read the chip at the same time: the Setup program takes over at once.
    if (presence_.IsPresent(kSetupTitle)) {
        view_.EndForSetup();
        return;
    }
    status_.clear();
    alarms_.Begin(settings_.thermoName, settings_.fanName, settings_.popup);

    for (int sensor = 1; sensor <= kThermometerCount; ++sensor)
        WatchThermometer(sensor);
    WriteRegister(io_, reg::kBankSelect, 0);

    // The divisors are the chip's, read afresh every tick.
    FanDivisor divisor{};
    ReadFanDivisors(io_, divisor);
    for (int fan = 1; fan <= kFanCount; ++fan)
        WatchFan(fan, divisor);

    for (const VoltageChannel channel : kCycleVoltageOrder)
        WatchVoltage(channel);

    view_.SetTip(TipField(status_));
    const QString alarmText = alarms_.Finish();
    if (alarmText.isEmpty())
        view_.HideAlarmWindow();
    else
        view_.ShowAlarmWindow(alarmText);
}

void ShadowCycle::WatchThermometer(int sensor)
{
    const std::size_t i = At(sensor);
    if (!settings_.tempWatched[i])
        return;
    const float degrees = ReadTemperature(io_, sensor, HalfDegree::Skip);
    alarms_.Read(TemperatureAlarmCode(sensor), degrees);
    if (degrees > extremes_.highest[i])
        extremes_.highest[i] = degrees;
    if (degrees < extremes_.lowest[i])
        extremes_.lowest[i] = degrees;
    status_ += settings_.thermoName[i] + QLatin1Char(' ') + GeneralFloat(degrees, QLatin1Char('.')) +
               QString::fromUtf8(texts::kTipDegrees);
    if (degrees >= settings_.tempLimit[i])
        alarms_.Raise(TemperatureAlarmCode(sensor), degrees, settings_.tempLimit[i]);
}

void ShadowCycle::WatchFan(int fan, const FanDivisor& divisor)
{
    const std::size_t i = At(fan);
    if (!settings_.fanWatched[i])
        return;
    const FanReading reading = ReadFanSpeed(io_, fan, divisor, settings_.fanPulses);
    std::int32_t speed = reading.rpm;
    alarms_.Read(FanAlarmCode(fan), static_cast<float>(speed));
    if (reading.stopped) {
        // A standing fan is reported with 0 and then tested with the stopped count as its speed, so a
        // low limit above 255 gives a second line. A count or pulse factor of 0 counts as standing.
        alarms_.Raise(FanAlarmCode(fan), 0.0f, settings_.lowLimit[i]);
        status_ += settings_.fanName[i] + QStringLiteral("0 ");
        speed = kStoppedCount;
    } else {
        status_ += settings_.fanName[i] + QLatin1Char(' ') + QString::number(speed) + QLatin1Char(' ');
    }
    if (speed < settings_.lowLimit[i])
        alarms_.Raise(FanAlarmCode(fan), static_cast<float>(speed), settings_.lowLimit[i]);
}

void ShadowCycle::WatchVoltage(VoltageChannel channel)
{
    if (!settings_.voltageWatched[Index(channel)])
        return;
    const double volts = ReadVoltageExact(io_, channel);
    const float rounded = static_cast<float>(volts);
    const VoltageWindow& window = windows_[Index(channel)];
    alarms_.Read(Info(channel).alarmCode, rounded);
    // Above is judged on the exact product, below on the float it is kept as.
    if (volts > window.upper || rounded < window.lower)
        alarms_.Raise(Info(channel).alarmCode, rounded, volts > window.upper ? window.upper : window.lower);
}

} // namespace zorva
