#pragma once
#include <cstdint>

#include "SensorChannels.h"

namespace zorva {

inline constexpr std::uint32_t kSimMagic = 0x5A4F5256; // "ZORV"
inline constexpr std::uint32_t kSimVersion = 2;

// Pins: one bit per measurement register (0x20..0x2A = bits 0..10; 0x50/0x51 of bank 1 = bits
// 11/12, of bank 2 = bits 13/14).
struct SimChipState {
    std::uint32_t magic;
    std::uint32_t version;
    std::uint32_t size;
    std::uint8_t latch;
    std::uint8_t bank0[256];
    std::uint8_t banked[2][7]; // 0x50..0x56 of banks 1 and 2
    double temperature[3];
    double volts[kVoltageChannelCount];
    std::int32_t rpm[3];
    std::uint8_t pulses[3];
    std::uint8_t wobble;
    std::uint32_t pinned;
    std::uint8_t vendor[2]; // 0x4F under bank select bit 7 clear and set
};

// The chip at power-on, header included.
void PowerOn(SimChipState& s);

} // namespace zorva
