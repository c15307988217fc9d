#include "readings/SensorsControlPort.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "chip/RegisterAccess.h"
#include "chip/SensorChannels.h"

namespace zorva {
namespace {

constexpr std::uint8_t kVoltageLimitFirst = 0x2B; // max, min pairs for in0..in6
constexpr std::uint8_t kTemperature1Limit = 0x39;
constexpr std::uint8_t kTemperature1Release = 0x3A;
constexpr std::uint8_t kFanLimit1 = 0x3B;

// The W83781D holds temperature 1 as a signed byte; 0x80 stands for +128, as the w83781d driver
// reads it.
double Temperature1Degrees(std::uint8_t value) { return value == 0x80 ? 128.0 : static_cast<std::int8_t>(value); }

// Thermometers 2 and 3 hold a 16-bit word in half degrees from bit 7 up.
double DegreesOfWord(std::uint8_t high, std::uint8_t low)
{
    const auto word = static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | (low & 0x80)));
    return word / 128 * 0.5;
}

// The driver's resolution: a value this near the one it holds is no change.
double SameWithin(FeatureSetting setting)
{
    switch (setting) {
    case FeatureSetting::FanMin:
    case FeatureSetting::FanDiv:
    case FeatureSetting::FanPulseCount: return 0.5;
    default: return 0.0005;
    }
}

} // namespace

std::uint8_t SensorsControlPort::ReadPort(std::uint16_t port)
{
    const std::uint8_t value = kept_.ReadPort(port);
    if (port != kDataPort || latch_ != reg::kFanDivisor)
        return value;
    const auto code = [this](int fan) { return DivisorCode(DivisorNow(fan)) & 0x03; };
    return static_cast<std::uint8_t>((value & 0x0F) | code(1) << 4 | code(2) << 6);
}

void SensorsControlPort::WritePort(std::uint16_t port, std::uint8_t value)
{
    const int bank = kept_.Bank();
    kept_.WritePort(port, value);
    if (port == kAddressPort)
        latch_ = value;
    else if (port == kDataPort)
        PassOn(latch_, bank);
}

void SensorsControlPort::PassOn(std::uint8_t reg, int bank)
{
    if ((bank == 1 || bank == 2) && reg >= reg::kBankedTemperature && reg <= reg::kBankedOverTempLow) {
        // The word is written a byte at a time; only the assembled value goes on, when it changed.
        const bool release = reg == reg::kBankedHysteresis || reg == reg::kBankedHysteresisLow;
        const bool limit = reg == reg::kBankedOverTemp || reg == reg::kBankedOverTempLow;
        if (!release && !limit)
            return; // the sensor's configuration has no counterpart in the driver
        const std::uint8_t high = kept_.Peek(release ? reg::kBankedHysteresis : reg::kBankedOverTemp);
        const std::uint8_t low = kept_.Peek(release ? reg::kBankedHysteresisLow : reg::kBankedOverTempLow);
        PassTemperature(bank + 1, release ? FeatureSetting::TempMaxHyst : FeatureSetting::TempMax,
                        DegreesOfWord(high, low));
        return;
    }
    if (reg >= kVoltageLimitFirst && reg < kVoltageLimitFirst + 2 * kVoltageChannelCount) {
        PassVoltage(reg);
        return;
    }
    if (reg >= kFanLimit1 && reg < kFanLimit1 + kFanCount) {
        const int fan = reg - kFanLimit1 + 1;
        fanLimitSet_[static_cast<std::size_t>(fan - 1)] = true;
        PassFanLimit(fan);
        return;
    }
    const std::uint8_t value = kept_.Peek(reg);
    switch (reg) {
    case kTemperature1Limit: PassTemperature(1, FeatureSetting::TempMax, Temperature1Degrees(value)); return;
    case kTemperature1Release: PassTemperature(1, FeatureSetting::TempMaxHyst, Temperature1Degrees(value)); return;
    case reg::kFanDivisor: PassFanDivisors(); return;
    case reg::kBeepControl2:
        PassSwitch(ChipSwitch::Beep, (value & 0x80) != 0);
        PassSwitch(ChipSwitch::CaseOpenBeep, (value & 0x10) != 0);
        return;
    default: return; // configuration and the per-input beep bits stay the program's
    }
}

void SensorsControlPort::PassTemperature(int sensor, FeatureSetting setting, double degrees)
{
    // Not every driver has a hysteresis (a release point) for its limit.
    Pass(ThermometerReading(sensor), setting, degrees, setting == FeatureSetting::TempMaxHyst);
}

void SensorsControlPort::PassVoltage(std::uint8_t reg)
{
    const auto channel = static_cast<VoltageChannel>((reg - kVoltageLimitFirst) / 2);
    const VoltageChannelInfo& info = Info(channel);
    const bool upper = (reg - kVoltageLimitFirst) % 2 == 0;
    const double magnitude = kept_.Peek(reg) * info.voltsPerCount;
    const Reading reading = VoltageReading(channel);
    // A negative rail's limits are magnitudes; on a feature that reads negative the upper one is
    // its minimum. A feature whose reading fails is taken to read as the rail does.
    const bool negative = info.negative && source_.Value(reading, FeatureSetting::Input).value_or(-1.0) < 0;
    if (negative)
        Pass(reading, upper ? FeatureSetting::InMin : FeatureSetting::InMax, -magnitude);
    else
        Pass(reading, upper ? FeatureSetting::InMax : FeatureSetting::InMin, magnitude);
}

std::uint8_t SensorsControlPort::DivisorNow(int fan)
{
    if (fan == 3)
        return kFan3Divisor;
    FanDivisor divisor = divisor_;
    source_.ReadFanDivisors(divisor);
    return divisor[static_cast<std::size_t>(fan - 1)];
}

void SensorsControlPort::PassFanLimit(int fan)
{
    const auto i = static_cast<std::size_t>(fan - 1);
    if (!fanLimitSet_[i])
        return;
    // The count chip control made from the limit, divisor and pulses, back in rpm: 255 is no limit.
    const std::uint8_t count = kept_.Peek(static_cast<std::uint8_t>(kFanLimit1 + i));
    const int product = std::max<int>(count, 1) * std::max<int>(DivisorNow(fan), 1) * std::max<int>(pulses_[i], 1);
    Pass(FanSpeedReading(fan), FeatureSetting::FanMin,
         count == kStoppedCount ? 0.0 : std::round(static_cast<double>(kFanClock) / product));
}

void SensorsControlPort::PassFanDivisors()
{
    const std::uint8_t value = kept_.Peek(reg::kFanDivisor);
    for (int fan = 1; fan <= 2; ++fan) {
        const auto i = static_cast<std::size_t>(fan - 1);
        const std::uint8_t divisor = DivisorFromCode(value >> (fan == 1 ? 4 : 6) & 0x03);
        const std::uint8_t before = DivisorNow(fan);
        divisor_[i] = divisor;
        source_.KeepFanDivisor(fan, divisor);
        if (divisor == before)
            continue;
        Pass(FanSpeedReading(fan), FeatureSetting::FanDiv, divisor, true);
        // The chip keeps the limit's count across a new divisor, so the limit in rpm follows it.
        PassFanLimit(fan);
    }
}

void SensorsControlPort::TakeFanPulses(const FanPulses& pulses)
{
    for (int fan = 1; fan <= kFanCount; ++fan) {
        const auto i = static_cast<std::size_t>(fan - 1);
        if (pulsesTaken_ && pulses_[i] == pulses[i])
            continue;
        pulses_[i] = pulses[i];
        // The W83781D's speed formula counts two pulses a turn and the factor multiplies its divisor:
        // factor 1 is the driver's usual 2, factor 2 a fan of 4 pulses a turn.
        Pass(FanSpeedReading(fan), FeatureSetting::FanPulseCount, 2.0 * pulses[i], true);
        PassFanLimit(fan);
    }
    pulsesTaken_ = true;
}

void SensorsControlPort::PassSwitch(ChipSwitch which, bool on)
{
    std::optional<bool>& last = switch_[which == ChipSwitch::Beep ? 0 : 1];
    if (last == on)
        return; // another bit of the same register changed
    last = on;
    if (held_)
        return;
    // A chip without the switch, or whose switch we may not write, is passed by: the control says why.
    for (const std::string& chip : source_.SourceChips()) {
        std::string why;
        if (source_.CannotSwitch(chip, which).empty() && !source_.Switch(chip, which, on, &why))
            Failed(chip, why);
    }
}

void SensorsControlPort::Pass(Reading channel, FeatureSetting setting, double value, bool optional)
{
    if (held_ || !source_.Mapped(channel) || (optional && !source_.CannotSet(channel, setting).empty()))
        return;
    if (const std::optional<double> now = source_.Value(channel, setting);
        now && std::fabs(*now - value) < SameWithin(setting))
        return;
    std::string why;
    if (!source_.Set(channel, setting, value, &why))
        Failed(source_.Origin(channel).chip, why);
}

void SensorsControlPort::Failed(const std::string& chip, const std::string& why)
{
    if (!told_.insert(chip).second)
        return;
    std::fprintf(stderr,
                 "%s: %s; the limits and switches of %s stay as its driver holds them, while the program "
                 "keeps its own and monitoring and alarms go on.\n",
                 program_invocation_short_name, why.c_str(), chip.c_str());
}

} // namespace zorva
