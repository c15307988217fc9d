#pragma once
#include <array>
#include <cstdint>

#include "PortIo.h"
#include "SensorChannels.h"
#include "Sensors.h"

namespace zorva {

// Upper and lower limit of one voltage input, in volts (magnitudes for the negative rails).
struct VoltageWindow {
    float upper = 0.0f;
    float lower = 0.0f;
};
using VoltageLimits = std::array<VoltageWindow, kVoltageChannelCount>; // VoltageChannel order

// What the Setup program holds for the chip's limit, divisor and beep registers.
struct ChipSettings {
    std::uint8_t tolerance = 5;                       // percent, 0..10
    std::array<float, 3> nominal{2.2f, 2.2f, 3.5f};   // Core 1, Core 2, I/O volts
    std::array<bool, kVoltageChannelCount> voltageAlarm{};
    FanDivisor fanDivisor{2, 2};
    FanPulses fanPulses{1, 1, 1};
    std::array<bool, kFanCount> fanAlarm{};
    VoltageLimits voltageLimits{};
};
