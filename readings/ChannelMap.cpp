/*
 * Converts a channel's sensor to and from its settings text, and finds stored chips again among
 * the present ones when their address or bus number changed. StableStem cuts a name back to prefix
 * and bus type. ResolveChip prefers an exact name, then the first present chip with the same stem.
 * ResolveMap applies that to every mapped channel, grouping the moves so each one is reported
 * once.
 */
#include "readings/ChannelMap.h"

#include <cerrno>
#include <cstdio>
#include <map>

namespace zorva {
namespace {

constexpr std::string_view kNone = "none";

// The bus types libsensors puts after a chip's prefix.
constexpr std::array<std::string_view, 9> kBuses{"isa", "pci", "i2c", "spi", "virtual", "acpi", "hid", "mdio", "scsi"};

// "nct6775-isa-0290" -> "nct6775-isa-": the name without its address or bus number; empty when the
// name has no known bus type after a prefix.
std::string StableStem(const std::string& name)
{
    // Trace "nct6775-isa-0290": dash 7, next 11, segment "isa" is known, result "nct6775-isa-".
    // With "a-b-pci-1" the segment "b" fails and the loop moves on to "pci".
    std::size_t dash = name.find('-');
    while (dash != std::string::npos && dash > 0) {
        const std::size_t next = name.find('-', dash + 1);
        // The last segment is an address, not a bus, so no stem.
        if (next == std::string::npos)
            break;
        const std::string_view bus(name.data() + dash + 1, next - dash - 1);
        for (const std::string_view known : kBuses)
            if (bus == known)
                return name.substr(0, next + 1);
        dash = next;
    }
    return {};
}

} // namespace

std::string SensorRefText(const std::optional<SensorRef>& ref)
{
    return ref ? ref->chip + "/" + ref->feature : std::string(kNone);
}

std::optional<std::optional<SensorRef>> ParseSensorRef(std::string_view text)
{
    // "none" gives an unmapped channel (empty inner optional); only malformed text gives the outer
    // nullopt.
    if (text == kNone)
        return std::optional<SensorRef>();
    const std::size_t slash = text.find('/');
    // Rejects text with no slash, an empty chip or feature, a second slash, or a space or tab;
    // "a/b/c" is nullopt.
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == text.size() ||
        text.find('/', slash + 1) != std::string_view::npos || text.find_first_of(" \t") != std::string_view::npos)
        return std::nullopt;
    return std::optional<SensorRef>(SensorRef{std::string(text.substr(0, slash)), std::string(text.substr(slash + 1))});
}

std::optional<std::string> ResolveChip(const std::string& stored, const std::vector<std::string>& present)
{
    // Exact match first, so a present chip keeps its name even when another chip shares its stem.
    for (const std::string& chip : present)
        if (chip == stored)
            return chip;
    const std::string stem = StableStem(stored);
    // Without a known bus type, only the exact name counts.
    if (stem.empty())
        return std::nullopt;
    for (const std::string& chip : present)
        if (StableStem(chip) == stem)
            return chip;
    return std::nullopt;
}

ChannelMap ResolveMap(const ChannelMap& stored, const std::vector<std::string>& present)
{
    // Unmapped channels, unmoved chips and gone chips all keep the copied stored value.
    ChannelMap resolved = stored;
    // Keyed by (from, to), so channels sharing a move collect on one line, printed in key order.
    std::map<std::pair<std::string, std::string>, std::string> moves; // (from, to) -> channels
    for (int i = 0; i < kReadingCount; ++i) {
        const auto channel = static_cast<Reading>(i);
        const std::optional<SensorRef>& ref = stored.At(channel);
        if (!ref)
            continue;
        const std::optional<std::string> now = ResolveChip(ref->chip, present);
        if (!now || *now == ref->chip)
            continue;
        resolved.Set(channel, SensorRef{*now, ref->feature});
        std::string& channels = moves[{ref->chip, *now}];
        // Channels join in channel order: fan1 and in0 of one move give "fan1, in0".
        channels += (channels.empty() ? "" : ", ") + std::string(ChannelKey(channel));
    }
    for (const auto& [move, channels] : moves)
        std::fprintf(stderr, "%s: %s is now %s; %s %s it\n", program_invocation_short_name, move.first.c_str(),
                     move.second.c_str(), channels.c_str(),
                     channels.find(',') == std::string::npos ? "follows" : "follow");
    return resolved;
}

} // namespace zorva
