#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "chip/SensorChannels.h"

namespace zorva {

// The thirteen channels a pass reads: thermometers 1..3, fans 1..3, then the voltages in
// VoltageChannel order.
enum class Reading { Temp1, Temp2, Temp3, Fan1, Fan2, Fan3, Core1, Core2, IO, P5, P12, N12, N5 };
inline constexpr int kReadingCount = 13;

constexpr int Index(Reading r) { return static_cast<int>(r); }
constexpr Reading ThermometerReading(int thermometer)
{
    return static_cast<Reading>(static_cast<int>(Reading::Temp1) + thermometer - 1);
}
constexpr Reading FanSpeedReading(int fan) { return static_cast<Reading>(static_cast<int>(Reading::Fan1) + fan - 1); }
constexpr Reading VoltageReading(VoltageChannel channel)
{
    return static_cast<Reading>(static_cast<int>(Reading::Core1) + Index(channel));
}

enum class ReadingKind { Temperature, Voltage, Fan };
constexpr ReadingKind KindOf(Reading r)
{
    return Index(r) < 3 ? ReadingKind::Temperature : Index(r) < 6 ? ReadingKind::Fan : ReadingKind::Voltage;
}

// The channels by the names sensors gives the W83781D's inputs, which the settings file, the
// metrics and zorva-chip use: temp1..temp3, fan1..fan3, in0..in6.
inline constexpr std::array<std::string_view, kReadingCount> kChannelKeys{"temp1", "temp2", "temp3", "fan1", "fan2",
                                                                          "fan3",  "in0",   "in1",   "in2",  "in3",
                                                                          "in4",   "in5",   "in6"};

constexpr std::string_view ChannelKey(Reading r) { return kChannelKeys[static_cast<std::size_t>(Index(r))]; }
inline std::optional<Reading> ChannelNamed(std::string_view key)
{
    for (int i = 0; i < kReadingCount; ++i)
        if (kChannelKeys[static_cast<std::size_t>(i)] == key)
            return static_cast<Reading>(i);
    return std::nullopt;
}

} // namespace zorva
