/*
 * Turns the Setup program's limit, divisor and beep choices into register writes through
 * RegisterAccess, keeping ChipSettings in step with what was written. Voltage and fan limits
 * become byte counts through CountFrom, which also reports whether each value fit. Beep bits
 * change by read-modify-write. Temperature sensors 2 and 3 live in banked registers, so their
 * writes select a bank and return to bank 0 afterwards.
 */
#include "ChipControl.h"

#include <cmath>

#include "RegisterAccess.h"

namespace zorva {
namespace {

constexpr std::uint8_t kTemperature1Limit = 0x39;
constexpr std::uint8_t kTemperature1Release = 0x3A;
constexpr std::uint8_t kFanLimit1 = 0x3B;
constexpr std::uint8_t kDisabledTemperatureLimit = 80;

struct BeepBit {
    std::uint8_t reg;
    std::uint8_t mask;
};

// VoltageChannel order: Core 1, Core 2, I/O, +5 V in beep control 1; +12 V, -12 V, -5 V in 2.
// clang-format off
constexpr std::array<BeepBit, kVoltageChannelCount> kVoltageBeep{{
    {reg::kBeepControl1, 0x01}, {reg::kBeepControl1, 0x02}, {reg::kBeepControl1, 0x04},
    {reg::kBeepControl1, 0x08}, {reg::kBeepControl2, 0x01}, {reg::kBeepControl2, 0x02},
    {reg::kBeepControl2, 0x04},
}};
constexpr std::array<BeepBit, kFanCount> kFanBeep{{
    {reg::kBeepControl1, 0x40}, {reg::kBeepControl1, 0x80}, {reg::kBeepControl2, 0x08},
}};
// clang-format on
constexpr BeepBit kTemperature1Beep{reg::kBeepControl1, 0x10};
constexpr BeepBit kCaseOpenBeep{reg::kBeepControl2, 0x10};
constexpr BeepBit kHardwareBeep{reg::kBeepControl2, 0x80};

// Read afresh and select again before writing: the latch is not trusted across the read.
void SetBeepBit(PortIo& io, BeepBit bit, bool enabled)
{
    // Only bit.mask changes; every other beep bit that shares the register is written back exactly
    // as it was read.
    SelectRegister(io, bit.reg);
    const std::uint8_t value = ReadData(io);
    SelectRegister(io, bit.reg);
    WriteData(io, static_cast<std::uint8_t>(enabled ? value | bit.mask : value & ~bit.mask));
}

struct Count {
    std::uint8_t value;
    bool fits;
};

// Rounds down; anything outside a byte (or not a number at all) is held at the nearer end.
Count CountFrom(double exact)
{
    const double whole = std::floor(exact);
    if (whole > 255.0)
        return {255, false};
    // The negated comparison catches NaN, which fails every comparison, along with negative
    // values, and both become 0.
    if (!(whole >= 0.0))
        return {0, false};
    return {static_cast<std::uint8_t>(whole), true};
}

} // namespace

VoltageWindow ComputeVoltageWindow(int tolerancePercent, float nominal)
{
    const double share = tolerancePercent / 100.0;
    // Example: tolerance 5 and nominal 2.2 give a share of 0.05, so the upper limit is 1.05 x 2.2
    // = 2.31 V and the lower is 0.95 x 2.2 = 2.09 V.
    return {static_cast<float>((share + 1.0) * nominal), static_cast<float>((1.0 - share) * nominal)};
}

float NominalVoltage(const ChipSettings& settings, VoltageChannel channel)
{
    switch (channel) {
    case VoltageChannel::Core1: return settings.nominal[0];
    case VoltageChannel::Core2: return settings.nominal[1];
    case VoltageChannel::IO: return settings.nominal[2];
    case VoltageChannel::P5:
    case VoltageChannel::N5: return 5.0f;
    case VoltageChannel::P12:
    case VoltageChannel::N12: return 12.0f;
    }
    return 0.0f;
}

bool SetVoltageLimits(PortIo& io, ChipSettings& settings, VoltageChannel channel)
{
    const auto& info = Info(channel);
    const double share = settings.tolerance / 100.0;
    const float nominal = NominalVoltage(settings, channel);
    // Each count is the volt limit divided by the channel's volts per step, then floored. The
    // window below is stored even when a count was clamped, so the settings keep the intended
    // volts.
    const Count upper = CountFrom((share + 1.0) * nominal / info.voltsPerCount);
    const Count lower = CountFrom((1.0 - share) * nominal / info.voltsPerCount);
    WriteRegister(io, info.upperLimit, upper.value);
    WriteRegister(io, info.lowerLimit, lower.value);
    settings.voltageLimits[Index(channel)] = ComputeVoltageWindow(settings.tolerance, nominal);
    return upper.fits && lower.fits;
}

bool SetVoltageAlarm(PortIo& io, ChipSettings& settings, VoltageChannel channel, bool enabled)
{
    const bool fits = SetVoltageLimits(io, settings, channel);
    // The alarm switch and the beep bit are set even when the limits did not fit.
    settings.voltageAlarm[Index(channel)] = enabled;
    SetBeepBit(io, kVoltageBeep[Index(channel)], enabled);
    return fits;
}

bool SetFanLowLimit(PortIo& io, const ChipSettings& settings, int fan, std::int16_t limit)
{
    const auto i = static_cast<std::size_t>(fan - 1);
    Count count{kStoppedCount, true};
    if (limit > 0) {
        // A pulse factor or divisor of 0 leaves no count to hold: 255, reported as not fitting.
        const std::int64_t product = std::int64_t{limit} * DivisorOf(settings.fanDivisor, fan) * settings.fanPulses[i];
        // Example: a limit of 3000 with divisor 2 and pulses 1 gives a product of 6000, and the
        // count is kFanClock / 6000, floored; a higher limit gives a smaller count.
        count = product > 0 ? CountFrom(kFanClock / static_cast<double>(product)) : Count{kStoppedCount, false};
    }
    WriteRegister(io, static_cast<std::uint8_t>(kFanLimit1 + i), count.value);
    SetBeepBit(io, kFanBeep[i], settings.fanAlarm[i]);
    return count.fits;
}

void SetTemperatureLimit(PortIo& io, int sensor, std::uint8_t on, std::uint8_t off, bool enabled)
{
    if (sensor == 1) {
        WriteRegister(io, kTemperature1Limit, on);
        WriteRegister(io, kTemperature1Release, off);
        SetBeepBit(io, kTemperature1Beep, enabled);
        return;
    }
    // Sensors 2 and 3 have no beep bit: disabled, their limit and release point both sit at 80.
    WriteRegister(io, reg::kBankSelect, static_cast<std::uint8_t>(sensor - 1));
    WriteRegister(io, reg::kBankedHysteresis, enabled ? off : kDisabledTemperatureLimit);
    WriteRegister(io, reg::kBankedHysteresisLow, 0);
    WriteRegister(io, reg::kBankedOverTemp, enabled ? on : kDisabledTemperatureLimit);
    WriteRegister(io, reg::kBankedOverTempLow, 0);
    // Switching back to bank 0 keeps later accesses to the ordinary registers from landing in this
    // sensor's bank.
    WriteRegister(io, reg::kBankSelect, 0);
}

void SetFanDivisor(PortIo& io, ChipSettings& settings, int fan, std::uint8_t divisor)
{
    // One selection serves the read and the write back.
    SelectRegister(io, reg::kFanDivisor);
    std::uint8_t value = ReadData(io);
    const int code = DivisorCode(divisor);
    if (fan != 3 && code >= 0) {
        // Fan 1's divisor code sits in bits 4-5 and fan 2's in bits 6-7. The two-bit field is
        // cleared first, then the new code is ORed in.
        const int shift = fan == 1 ? 4 : 6;
        value = static_cast<std::uint8_t>((value & ~(3 << shift)) | code << shift);
        settings.fanDivisor[static_cast<std::size_t>(fan - 1)] = divisor;
    }
    // The write is not preceded by another selection, so it relies on the single selection made
    // before the read.
    WriteData(io, value);
}

void SetHardwareBeep(PortIo& io, bool enabled) { SetBeepBit(io, kHardwareBeep, enabled); }

void SetCaseOpenBeep(PortIo& io, bool enabled) { SetBeepBit(io, kCaseOpenBeep, enabled); }

} // namespace zorva
