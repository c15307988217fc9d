/*
 * Turns raw register bytes into readings. It decodes the fan divisors from two bit fields of 0x47
 * and reads temperature 1 from 0x27, or 2 and 3 from the banked 0x50/0x51. Fan counts become rpm,
 * voltages come from per-channel scale factors, and the chip identity is assembled from the vendor
 * ID read in two banks. ReadTemperature for sensors 2 and 3 and CheckChipIdentity rewrite the bank
 * select and leave it as set.
 */
#include "Sensors.h"

#include <cmath>
#include <cstdio>

#include "RegisterAccess.h"

namespace zorva {

// The code is masked to two bits, so any int yields 1, 2, 4 or 8; for example, code 3 gives 8 and
// code 5 gives 2.
std::uint8_t DivisorFromCode(int code) { return static_cast<std::uint8_t>(1u << (code & 3)); }

int DivisorCode(std::uint8_t divisor)
{
    switch (divisor) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    default: return -1;
    }
}

std::uint8_t DivisorOf(const FanDivisor& divisor, int fan)
{
    // Fans are numbered 1 to 3; only fans 1 and 2 have entries in divisor.
    return fan == 3 ? kFan3Divisor : divisor[static_cast<std::size_t>(fan - 1)];
}

void ReadFanDivisors(PortIo& io, FanDivisor& divisor)
{
    // One selection, two reads: the latch keeps pointing at 0x47.
    SelectRegister(io, reg::kFanDivisor);
    // Bits 4-5 hold fan 1's code and bits 6-7 hold fan 2's. For example, 0x90 gives 0x10/16=1, a
    // divisor of 2, and 0x80/64=2, a divisor of 4.
    divisor[0] = DivisorFromCode((ReadData(io) & 0x30) / 16);
    divisor[1] = DivisorFromCode((ReadData(io) & 0xC0) / 64);
}

float ReadTemperature(PortIo& io, int sensor, HalfDegree half)
{
    if (sensor == 1)
        return static_cast<float>(ReadRegister(io, reg::kTemperature1));
    // Sensor 2 selects bank 1 and sensor 3 selects bank 2.
    WriteRegister(io, reg::kBankSelect, static_cast<std::uint8_t>(sensor - 1));
    float degrees = static_cast<float>(ReadRegister(io, reg::kBankedTemperature));
    // Only a value of exactly 0x80 adds half a degree; Skip saves the second banked read.
    if (half == HalfDegree::Read && ReadRegister(io, reg::kBankedHalfDegree) == 0x80)
        degrees += 0.5f;
    return degrees;
}

FanReading FanSpeedFromCount(std::uint8_t count, int pulses, int divisor)
{
    FanReading r;
    r.count = count;
    // Pulses 2, divisor 2 and count 150 give 600, so rpm = floor(1350000/600) = 2250. A zero pulse
    // factor, divisor or count makes the product 0, which counts as a stopped fan.
    const std::int32_t product = pulses * divisor * count;
    if (count == kStoppedCount || product <= 0)
        return r;
    r.stopped = false;
    r.rpm = static_cast<std::int32_t>(std::floor(static_cast<double>(kFanClock) / product));
    return r;
}

FanReading ReadFanSpeed(PortIo& io, int fan, const FanDivisor& divisor, const FanPulses& pulses)
{
    const std::uint8_t count = ReadRegister(io, static_cast<std::uint8_t>(reg::kFanCount1 + fan - 1));
    return FanSpeedFromCount(count, pulses[static_cast<std::size_t>(fan - 1)], DivisorOf(divisor, fan));
}

double ReadVoltageExact(PortIo& io, VoltageChannel channel)
{
    const auto& info = Info(channel);
    return ReadRegister(io, info.reading) * info.voltsPerCount;
}

float ReadVoltage(PortIo& io, VoltageChannel channel) { return static_cast<float>(ReadVoltageExact(io, channel)); }

ChipIdentity IdentityFromBytes(std::uint8_t high, std::uint8_t low)
{
    ChipIdentity id;
    // high x 256 is a signed 16-bit product, so a high byte of 0x80 or more goes negative.
    const auto shifted = static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8));
    id.value = static_cast<std::int32_t>(shifted) + low;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", static_cast<std::uint32_t>(id.value));
    id.text = buf;
    id.matches = id.text == "5CA3";
    return id;
}

ChipIdentity CheckChipIdentity(PortIo& io)
{
    // 0x80 in the bank select makes 0x4F show the high byte. Bank 0 is selected next for the low
    // byte, and it stays selected afterwards.
    WriteRegister(io, reg::kBankSelect, reg::kVendorHighByteSelect);
    const std::uint8_t high = ReadRegister(io, reg::kVendorId);
    WriteRegister(io, reg::kBankSelect, 0);
    const std::uint8_t low = ReadRegister(io, reg::kVendorId);
    return IdentityFromBytes(high, low);
}

} // namespace zorva
