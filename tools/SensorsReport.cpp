#include "tools/SensorsReport.h"

#include <cstdio>

#include "chip/RegisterAccess.h"
#include "tools/KnownRegisters.h"

namespace zorva::tools {
namespace {

template <typename... Args>
std::string Line(const char* format, Args... args)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// "label:" left-aligned in twelve columns, as lm-sensors lines up its values.
std::string Label(const std::string& name) { return Line("%-12s", (name + ":").c_str()); }

} // namespace

SensorsSnapshot ReadSensors(PortIo& io)
{
    SensorsSnapshot s;
    s.identity = CheckChipIdentity(io);
    for (int sensor = 1; sensor <= kThermometerCount; ++sensor)
        s.temperature[static_cast<std::size_t>(sensor - 1)] = ReadTemperature(io, sensor, HalfDegree::Read);
    WriteRegister(io, reg::kBankSelect, 0);
    ReadFanDivisors(io, s.divisor);
    const FanPulses pulses{1, 1, 1};
    for (int fan = 1; fan <= kFanCount; ++fan)
        s.fan[static_cast<std::size_t>(fan - 1)] = ReadFanSpeed(io, fan, s.divisor, pulses);
    for (const VoltageChannel channel : kCycleVoltageOrder)
        s.volts[static_cast<std::size_t>(Index(channel))] = ReadVoltage(io, channel);
    return s;
}

std::string FormatSensors(const std::string& device, const std::string& adapter, const SensorsSnapshot& s)
{
    std::string text = device + "\nAdapter: " + adapter + "\n";
    text += "Vendor ID:  " + s.identity.text + "\n";
    for (int sensor = 1; sensor <= kThermometerCount; ++sensor)
        text += Label("temp" + std::to_string(sensor)) +
                Line("%+6.1f°C\n", double(s.temperature[static_cast<std::size_t>(sensor - 1)]));
    for (const VoltageChannelInfo& info : kVoltageChannels) {
        const double volts = s.volts[static_cast<std::size_t>(Index(info.channel))];
        text += Label(VoltageLabel(info.channel)) + Line("%+7.2f V\n", info.negative ? -volts : volts);
    }
    for (int fan = 1; fan <= kFanCount; ++fan) {
        const FanReading& r = s.fan[static_cast<std::size_t>(fan - 1)];
        text += Label("fan" + std::to_string(fan)) + Line("%4d RPM  ", r.rpm) +
                (r.stopped ? std::string("(stopped)\n") : Line("(div = %d)\n", int(DivisorOf(s.divisor, fan))));
    }
    return text;
}

} // namespace zorva::tools
