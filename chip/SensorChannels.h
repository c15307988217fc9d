#pragma once
#include <array>
#include <cstdint>

namespace zorva {

// The seven supply inputs, in register order (0x20..0x26), which is also the chip-control order.
enum class VoltageChannel : std::uint8_t { Core1, Core2, IO, P5, P12, N12, N5 };
inline constexpr int kVoltageChannelCount = 7;

struct VoltageChannelInfo {
    VoltageChannel channel;
    std::uint8_t reading;    // raw count register
    double voltsPerCount;    // 0.016 V times the input divider
    std::uint8_t upperLimit; // limit registers written by the Setup program
    std::uint8_t lowerLimit;
    std::uint8_t alarmCode;
    bool negative; // carried as a magnitude, shown with a minus sign
};

inline constexpr std::array<VoltageChannelInfo, kVoltageChannelCount> kVoltageChannels{{
    {VoltageChannel::Core1, 0x20, 0.016, 0x2B, 0x2C, 21, false},
    {VoltageChannel::Core2, 0x21, 0.016, 0x2D, 0x2E, 22, false},
    {VoltageChannel::IO, 0x22, 0.016, 0x2F, 0x30, 23, false},
    {VoltageChannel::P5, 0x23, 0.02688, 0x31, 0x32, 24, false},
    {VoltageChannel::P12, 0x24, 0.0608, 0x33, 0x34, 25, false},
    {VoltageChannel::N12, 0x25, 0.05552, 0x35, 0x36, 26, true},
    {VoltageChannel::N5, 0x26, 0.024, 0x37, 0x38, 27, true},
}};

constexpr const VoltageChannelInfo& Info(VoltageChannel c) { return kVoltageChannels[static_cast<int>(c)]; }
constexpr int Index(VoltageChannel c) { return static_cast<int>(c); }

// The monitoring cycles read -5 V before the two 12 V rails.
// clang-format off
inline constexpr std::array<VoltageChannel, kVoltageChannelCount> kCycleVoltageOrder{
    VoltageChannel::Core1, VoltageChannel::Core2, VoltageChannel::IO, VoltageChannel::P5,
    VoltageChannel::N5, VoltageChannel::P12, VoltageChannel::N12};
// clang-format on

inline constexpr int kThermometerCount = 3;
inline constexpr int kFanCount = 3;
constexpr std::uint8_t TemperatureAlarmCode(int sensor) { return static_cast<std::uint8_t>(10 + sensor); }
constexpr std::uint8_t FanAlarmCode(int fan) { return static_cast<std::uint8_t>(30 + fan); }

// A fan count of 255 means no pulses were counted: the fan stands.
inline constexpr std::uint8_t kStoppedCount = 255;
inline constexpr int kFanClock = 1350000;
inline constexpr std::uint8_t kFan3Divisor = 2;

} // namespace zorva
