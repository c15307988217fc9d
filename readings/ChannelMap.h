#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "readings/Channels.h"

namespace zorva {

// One sensor of the machine: libsensors' chip name as sensors prints it ("k10temp-pci-00c3") and
// the feature ("temp1").
struct SensorRef {
    std::string chip;
    std::string feature;
    bool operator==(const SensorRef&) const = default;
};

// The settings file's form of a channel's sensor: "k10temp-pci-00c3/temp1", or "none".
std::string SensorRefText(const std::optional<SensorRef>& ref);
// The inverse; nullopt when the text is neither "none" nor CHIP/FEATURE.
std::optional<std::optional<SensorRef>> ParseSensorRef(std::string_view text);

// Each of the thirteen channels mapped to one sensor, or to none.
class ChannelMap {
public:
    const std::optional<SensorRef>& At(Reading channel) const { return refs_[Slot(channel)]; }
    void Set(Reading channel, std::optional<SensorRef> ref) { refs_[Slot(channel)] = std::move(ref); }
    bool operator==(const ChannelMap&) const = default;

private:
    static std::size_t Slot(Reading channel) { return static_cast<std::size_t>(Index(channel)); }
    std::array<std::optional<SensorRef>, kReadingCount> refs_;
};

// A stored chip name among the chips present now: the same name, else the one with the same prefix
// and bus type at another address or bus number (a board chip at another ISA address, a drive in
// another slot), the first such in the order given. nullopt when neither is there.
std::optional<std::string> ResolveChip(const std::string& stored, const std::vector<std::string>& present);

// The map with every chip name resolved against the present chips; a channel whose chip moved
// follows it, and each move is said once on stderr ("nct6775-isa-0290 is now nct6775-isa-0a20;
// in0, fan1 follow it"). A channel whose chip is gone keeps its stored name (it reads as failing).
ChannelMap ResolveMap(const ChannelMap& stored, const std::vector<std::string>& present);

} // namespace zorva
