#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "PortIo.h"
#include "SensorChannels.h"

namespace zorva {

// Divisors of fans 1 and 2 (1, 2, 4 or 8); fan 3's is fixed at 2.
using FanDivisor = std::array<std::uint8_t, 2>;
// Pulse factor of each fan (1 or 2), multiplying the divisor in the speed formula.
using FanPulses = std::array<std::uint8_t, 3>;

std::uint8_t DivisorOf(const FanDivisor& divisor, int fan);
std::uint8_t DivisorFromCode(int code);
int DivisorCode(std::uint8_t divisor); // -1 for anything but 1, 2, 4, 8

void ReadFanDivisors(PortIo& io, FanDivisor& divisor);

// Sensors 2 and 3 leave their bank selected; the cycle selects bank 0 once afterwards.
enum class HalfDegree { Read, Skip };
float ReadTemperature(PortIo& io, int sensor, HalfDegree half);

struct FanReading {
    std::uint8_t count = kStoppedCount;
    bool stopped = true;
    std::int32_t rpm = 0; // 0 while stopped
};
// A count of 0 or a pulse factor of 0 is treated as a standing fan rather than divided by.
FanReading FanSpeedFromCount(std::uint8_t count, int pulses, int divisor);
FanReading ReadFanSpeed(PortIo& io, int fan, const FanDivisor& divisor, const FanPulses& pulses);

// count x factor in double precision; ReadVoltage keeps it as a float.
double ReadVoltageExact(PortIo& io, VoltageChannel channel);
float ReadVoltage(PortIo& io, VoltageChannel channel);

struct ChipIdentity {
    std::int32_t value = 0;
    std::string text; // upper-case hex, no leading zeros; negatives as 32-bit two's complement
    bool matches = false;
};
ChipIdentity IdentityFromBytes(std::uint8_t high, std::uint8_t low);
ChipIdentity CheckChipIdentity(PortIo& io);

} // namespace zorva
