#pragma once
#include <array>
#include <string>

#include "chip/PortIo.h"
#include "chip/Sensors.h"

namespace zorva::tools {

// One read of the whole chip, in the order of the monitoring cycle.
struct SensorsSnapshot {
    ChipIdentity identity;
    std::array<float, kThermometerCount> temperature{};
    FanDivisor divisor{2, 2};
    std::array<FanReading, kFanCount> fan{};
    std::array<float, kVoltageChannelCount> volts{}; // VoltageChannel order, magnitudes
};

// The chip holds no pulse factor; the fan speeds assume 1 for every fan. Leaves bank 0 selected.
SensorsSnapshot ReadSensors(PortIo& io);

// lm-sensors style: the device and adapter lines, then one channel per line with its unit.
std::string FormatSensors(const std::string& device, const std::string& adapter, const SensorsSnapshot& snapshot);

} // namespace zorva::tools
