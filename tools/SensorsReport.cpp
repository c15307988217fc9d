/*
 * ReadSensors makes one pass over a reading source in monitoring-cycle order and collects the
 * results into a snapshot. It records a failure only for channels that have a sensor mapped.
 * FormatSensors renders that snapshot in lm-sensors style, naming each foreign sensor's source.
 * The PortIo overload wraps the W83781D's registers in a RegisterSource and also reads its
 * identity.
 */
#include "tools/SensorsReport.h"

#include <cstdio>

#include "readings/RegisterSource.h"
#include "tools/KnownRegisters.h"

namespace zorva::tools {
namespace {

// snprintf truncates anything longer than 95 characters, so the returned line is always
// terminated.
template <typename... Args>
std::string Line(const char* format, Args... args)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// "label:" left-aligned in twelve columns, as lm-sensors lines up its values.
std::string Label(const std::string& name) { return Line("%-12s", (name + ":").c_str()); }

// Where another chip's channel comes from: "  (Tctl: k10temp-pci-00c3/temp1)".
std::string Source(const ChannelOrigin& origin)
{
    return origin.chip.empty() ? "" : "  (" + origin.label + ": " + origin.chip + "/" + origin.feature + ")";
}

} // namespace

SensorsSnapshot ReadSensors(ReadingSource& source, PortIo* identityPort)
{
    SensorsSnapshot s;
    // An unmapped channel without a value is expected, not a failure. Once set, failed stays set
    // for the rest of the pass.
    const auto note = [&](Reading channel, bool read) { s.failed |= !read && source.Mapped(channel); };
    // BeginPass opens the pass and TemperaturesDone closes the temperature part. The divisors are
    // read before the fans because each speed is computed from them.
    source.BeginPass();
    if (identityPort)
        s.identity = CheckChipIdentity(*identityPort);
    for (int sensor = 1; sensor <= kThermometerCount; ++sensor) {
        auto& value = s.temperature[static_cast<std::size_t>(sensor - 1)];
        value = source.Temperature(sensor, HalfDegree::Read);
        note(ThermometerReading(sensor), value.has_value());
    }
    source.TemperaturesDone();
    source.ReadFanDivisors(s.divisor);
    // A fan that really gives two pulses per turn would be shown at twice its speed.
    const FanPulses pulses{1, 1, 1};
    for (int fan = 1; fan <= kFanCount; ++fan) {
        auto& value = s.fan[static_cast<std::size_t>(fan - 1)];
        value = source.Fan(fan, s.divisor, pulses);
        note(FanSpeedReading(fan), value.has_value());
    }
    // Reads follow the cycle's order, but each value is stored at its channel index, so the report
    // can print in kVoltageChannels order.
    for (const VoltageChannel channel : kCycleVoltageOrder) {
        auto& value = s.volts[static_cast<std::size_t>(Index(channel))];
        value = source.Voltage(channel);
        note(VoltageReading(channel), value.has_value());
    }
    // The origin table is indexed by the Reading value, 0 to kReadingCount - 1.
    for (int i = 0; i < kReadingCount; ++i)
        s.origin[static_cast<std::size_t>(i)] = source.Origin(static_cast<Reading>(i));
    return s;
}

SensorsSnapshot ReadSensors(PortIo& io)
{
    RegisterSource source(io);
    return ReadSensors(source, &io);
}

std::string FormatSensors(const std::string& device, const std::string& adapter, const SensorsSnapshot& s)
{
    const auto origin = [&](Reading channel) { return Source(s.origin[static_cast<std::size_t>(Index(channel))]); };
    std::string text = device + "\nAdapter: " + adapter + "\n";
    if (s.identity)
        text += "Vendor ID:  " + s.identity->text + "\n";
    for (int sensor = 1; sensor <= kThermometerCount; ++sensor) {
        const auto& degrees = s.temperature[static_cast<std::size_t>(sensor - 1)];
        // A missing value prints "   ---" so it lines up under the numbers.
        text += Label("temp" + std::to_string(sensor)) +
                (degrees ? Line("%+6.1f°C", double(*degrees)) + origin(ThermometerReading(sensor)) : "   ---") + "\n";
    }
    for (const VoltageChannelInfo& info : kVoltageChannels) {
        const auto& volts = s.volts[static_cast<std::size_t>(Index(info.channel))];
        // As the float the programs show, so the W83781D's lines stay what they always were.
        const double shown = volts ? double(static_cast<float>(*volts)) : 0;
        text += Label(VoltageLabel(info.channel)) +
                (volts ? Line("%+7.2f V", info.negative ? -shown : shown) + origin(VoltageReading(info.channel))
                       : "    ---") +
                "\n";
    }
    for (int fan = 1; fan <= kFanCount; ++fan) {
        const auto& r = s.fan[static_cast<std::size_t>(fan - 1)];
        const std::string from = origin(FanSpeedReading(fan));
        // A mapped foreign fan shows only its speed and source. The W83781D's own fan shows
        // "(stopped)", or else the divisor the speed was computed with.
        if (!r)
            text += Label("fan" + std::to_string(fan)) + " ---\n";
        else if (!from.empty())
            text += Label("fan" + std::to_string(fan)) + Line("%4d RPM", r->rpm) + from + "\n";
        else
            text += Label("fan" + std::to_string(fan)) + Line("%4d RPM  ", r->rpm) +
                    (r->stopped ? std::string("(stopped)\n") : Line("(div = %d)\n", int(DivisorOf(s.divisor, fan))));
    }
    return text;
}

} // namespace zorva::tools
