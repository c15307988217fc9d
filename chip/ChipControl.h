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
    std::uint8_t tolerance = 5;                     // percent, 0..10
    std::array<float, 3> nominal{2.2f, 2.2f, 3.5f}; // Core 1, Core 2, I/O volts
    std::array<bool, kVoltageChannelCount> voltageAlarm{};
    FanDivisor fanDivisor{2, 2};
    FanPulses fanPulses{1, 1, 1};
    std::array<bool, kFanCount> fanAlarm{};
    VoltageLimits voltageLimits{};
};

// Nominal x (1 +/- tolerance/100), worked in double precision and kept as floats. Both programs
// compare their readings against these windows.
VoltageWindow ComputeVoltageWindow(int tolerancePercent, float nominal);

// Core 1, Core 2 and I/O from the settings; 5.0 for the two 5 V rails, 12.0 for the 12 V rails.
float NominalVoltage(const ChipSettings& settings, VoltageChannel channel);

// Writes the channel's upper and lower count registers and stores its voltage window.
// Returns false when a count fell outside 0..255; that register then holds 0 or 255.
bool SetVoltageLimits(PortIo& io, ChipSettings& settings, VoltageChannel channel);

// SetVoltageLimits, then the channel's alarm switch and beep bit follow enabled.
// Returns SetVoltageLimits' result.
bool SetVoltageAlarm(PortIo& io, ChipSettings& settings, VoltageChannel channel, bool enabled);

// Fan 1..3. Writes the fan's count limit (255 = no limit for a limit <= 0) and sets its beep
// bit from the fan's alarm switch. Returns false when the count did not fit a byte (255 written).
bool SetFanLowLimit(PortIo& io, const ChipSettings& settings, int fan, std::int16_t limit);

// Sensor 1..3. A disabled sensor 2 or 3 gets 80 degrees as limit and release point; sensor 1
// keeps the given limits and loses its beep bit. Leaves bank 0 selected.
void SetTemperatureLimit(PortIo& io, int sensor, std::uint8_t on, std::uint8_t off, bool enabled);

// Fan 1 or 2 with divisor 1, 2, 4 or 8. Fan 3 (fixed at 2) or any other divisor writes 0x47 back
// unchanged and stores nothing. The fan's count limit is not recomputed.
void SetFanDivisor(PortIo& io, ChipSettings& settings, int fan, std::uint8_t divisor);

// The chip's master beep switch (0x57 bit 7) and its case-open beep (0x57 bit 4).
void SetHardwareBeep(PortIo& io, bool enabled);
void SetCaseOpenBeep(PortIo& io, bool enabled);

} // namespace zorva
