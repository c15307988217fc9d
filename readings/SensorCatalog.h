#pragma once
#include <optional>
#include <string>
#include <vector>

#include "readings/ChannelMap.h"
#include "readings/Channels.h"

namespace zorva {

// One temperature, voltage or fan input of the machine as sensors shows it: its label after the
// user's configuration, its kind, its value (°C, V or rpm, as the driver gives it after any compute
// line; none when the read failed) and the channel it is mapped to, if any.
struct SensorInfo {
    SensorRef ref;
    std::string label;
    ReadingKind kind = ReadingKind::Temperature;
    std::optional<double> value;
    std::optional<Reading> channel;
};

// "temp", "in" or "fan": the kind as the feature names it.
const char* KindName(ReadingKind kind);
// "temperature", "voltage" or "fan", for messages.
const char* KindWord(ReadingKind kind);

} // namespace zorva
