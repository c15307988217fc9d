#pragma once
#include <array>
#include <optional>
#include <string>

#include "chip/PortIo.h"
#include "chip/Sensors.h"
#include "readings/ReadingSource.h"

namespace zorva::tools {

// One read of every channel, in the order of the monitoring cycle; a channel without a reading
// (unmapped, or its read failed) holds none.
struct SensorsSnapshot {
    std::optional<ChipIdentity> identity; // the W83781D's registers only
    std::array<std::optional<float>, kThermometerCount> temperature{};
    FanDivisor divisor{2, 2};
    std::array<std::optional<FanReading>, kFanCount> fan{};
    std::array<std::optional<double>, kVoltageChannelCount> volts{}; // VoltageChannel order, magnitudes
    std::array<ChannelOrigin, kReadingCount> origin{};               // empty chip for the W83781D's own registers
    bool failed = false;                                             // a mapped channel gave no reading
};

// The chip holds no pulse factor; the fan speeds assume 1 for every fan. identityPort: the
// W83781D's registers, read first as the programs do; none for another chip. Leaves bank 0 selected.
SensorsSnapshot ReadSensors(ReadingSource& source, PortIo* identityPort);
// The W83781D by its registers.
SensorsSnapshot ReadSensors(PortIo& io);

// lm-sensors style: the device and adapter lines, then one channel per line with its unit, "---"
// for a channel without a reading; another chip's lines name the sensor they come from.
std::string FormatSensors(const std::string& device, const std::string& adapter, const SensorsSnapshot& snapshot);

} // namespace zorva::tools
