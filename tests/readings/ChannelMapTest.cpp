/*
 * Tests how stored sensor references are written, read back and re-pointed at chips whose names
 * changed. SensorRefText and ParseSensorRef turn a chip/feature pair, or none, into text and back.
 * ResolveChip and ResolveMap pick the present chip to use for a stored chip name, and ResolveMap
 * reports each move once on standard error.
 */
#include <gtest/gtest.h>

#include "readings/ChannelMap.h"

namespace zorva {
namespace {

TEST(SensorRefText, RoundTripsAndRefusesWhatIsNeitherForm)
{
    const SensorRef ref{"k10temp-pci-00c3", "temp1"};
    EXPECT_EQ(SensorRefText(ref), "k10temp-pci-00c3/temp1");
    EXPECT_EQ(SensorRefText(std::nullopt), "none");
    // The outer optional says whether the text parsed, and the inner one whether it named a
    // sensor. none parses to an empty inner value.
    EXPECT_EQ(ParseSensorRef("k10temp-pci-00c3/temp1"), std::optional<std::optional<SensorRef>>(ref));
    EXPECT_EQ(ParseSensorRef("none"), std::optional<std::optional<SensorRef>>(std::optional<SensorRef>()));
    // Rejected forms are empty text, a differently cased None, no slash, an empty chip or feature,
    // two slashes and surrounding spaces.
    for (const char* bad :
         {"", "None", "k10temp", "/temp1", "k10temp-pci-00c3/", "a/b/c", " k10temp/temp1", "k10temp/temp1 "})
        EXPECT_FALSE(ParseSensorRef(bad).has_value()) << bad;
}

// An exact name wins even when a same-prefix chip is listed first. Otherwise the first present
// chip with the same prefix and bus is taken (nct6775-isa-0a20, nvme-pci-0200). The i2c case
// matches across bus numbers 0 and 1. A name without dashes matches only itself.
TEST(ResolveChip, ExactNameFirstElseTheSamePrefixAndBusElsewhere)
{
    struct Case {
        const char* stored;
        std::vector<std::string> present;
        std::optional<std::string> resolved;
    };
    const Case cases[] = {
        {"nct6775-isa-0290", {"nct6775-isa-0a20", "nct6775-isa-0290"}, "nct6775-isa-0290"},
        {"nct6775-isa-0290", {"k10temp-pci-00c3", "nct6775-isa-0a20"}, "nct6775-isa-0a20"},
        {"nvme-pci-0100", {"nvme-pci-0200", "nvme-pci-0300"}, "nvme-pci-0200"},
        {"lm85-i2c-0-2e", {"lm85-i2c-1-2e"}, "lm85-i2c-1-2e"},
        {"acpitz-acpi-0", {"acpitz-acpi-1"}, "acpitz-acpi-1"},
        {"nct6775-isa-0290", {"nct6776-isa-0290"}, std::nullopt},  // another chip
        {"nvme-pci-0100", {"nvme-virtual-0"}, std::nullopt},       // another bus
        {"k10temp-pci-00c3", {"k10temp2-pci-00c3"}, std::nullopt}, // a prefix is whole
        {"nobus", {"nobus"}, "nobus"},                             // exact still matches
        {"nobus", {"nobus-isa-0290"}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveChip(c.stored, c.present), c.resolved) << c.stored;
}

TEST(ResolveMap, ChannelsFollowAMovedChipAndTheMoveIsSaidOnce)
{
    ChannelMap stored;
    stored.Set(Reading::Temp1, SensorRef{"k10temp-pci-00c3", "temp1"});
    stored.Set(Reading::Fan1, SensorRef{"nct6775-isa-0290", "fan1"});
    stored.Set(Reading::Core1, SensorRef{"nct6775-isa-0290", "in0"});
    stored.Set(Reading::Temp3, SensorRef{"nvme-pci-0100", "temp1"});
    testing::internal::CaptureStderr();
    // Temp1's chip is present, so it stays. The two channels on nct6775-isa-0290 move to the only
    // chip with the same prefix, and nvme-pci-0100 has no candidate.
    const ChannelMap resolved = ResolveMap(stored, {"k10temp-pci-00c3", "nct6775-isa-0a20"});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(resolved.At(Reading::Temp1), stored.At(Reading::Temp1));
    EXPECT_EQ(resolved.At(Reading::Fan1), (SensorRef{"nct6775-isa-0a20", "fan1"}));
    EXPECT_EQ(resolved.At(Reading::Core1), (SensorRef{"nct6775-isa-0a20", "in0"}));
    // A chip that is not there at all keeps its name: it reads as failing and is looked for.
    EXPECT_EQ(resolved.At(Reading::Temp3), stored.At(Reading::Temp3));
    // One line lists both features that followed the move. The next check finds no second "is now"
    // in the output, so the move is reported once.
    EXPECT_NE(said.find("nct6775-isa-0290 is now nct6775-isa-0a20; fan1, in0 follow it\n"), std::string::npos) << said;
    EXPECT_EQ(said.find("is now", said.find("is now") + 1), std::string::npos) << said;
}

} // namespace
} // namespace zorva
