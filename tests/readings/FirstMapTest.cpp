/*
 * Checks how FirstMap picks one sensor for each reading channel out of a catalog. Hand-built
 * catalogs test each preference on its own labels and values. Recorded machines are then read
 * through SensorsSource, returning early when InsideTree reports the run is elsewhere. Sensor
 * builds catalog entries, and Texts renders a map as the settings file's key=value lines so that
 * whole maps compare at once.
 */
#include <gtest/gtest.h>

#include <QString>

#include "readings/FirstMap.h"
#include "readings/SensorsSource.h"
#include "tests/readings/TreeRun.h"

namespace zorva {
namespace {

// Builds a catalog entry whose kind follows the feature name's prefix: rfind at position 0 matches
// only at the start, so "temp7" is a temperature, "fan2" a fan and anything else, such as "in0", a
// voltage. A null value stands for a failed reading; the last field is left as std::nullopt.
SensorInfo Sensor(const char* chip, const char* feature, const char* label, std::optional<double> value)
{
    const std::string name = feature;
    const ReadingKind kind = name.rfind("temp", 0) == 0  ? ReadingKind::Temperature
                             : name.rfind("fan", 0) == 0 ? ReadingKind::Fan
                                                         : ReadingKind::Voltage;
    return {{chip, feature}, label, kind, value, std::nullopt};
}

// Each channel's sensor as the settings file writes it, in channel order.
std::vector<std::string> Texts(const ChannelMap& map)
{
    // Walks the channels by index up to kReadingCount, so the lines come in Reading's order; the
    // expected lists show an unmapped channel as "none".
    std::vector<std::string> texts;
    for (int i = 0; i < kReadingCount; ++i)
        texts.push_back(std::string(ChannelKey(static_cast<Reading>(i))) + "=" +
                        SensorRefText(map.At(static_cast<Reading>(i))));
    return texts;
}

TEST(FirstMap, RulesOnLabelsAUserWouldAgreeWith)
{
    const char* board = "w83627ehf-isa-0290";
    // Catalog order does not decide: nvme's "Sensor 1" comes before "Composite" yet Composite
    // wins. The board's "M/B Temp" takes the board channel over "CPU Temp", and AUXTIN at -128 is
    // passed over.
    const std::vector<SensorInfo> catalog = {
        Sensor("k10temp-pci-00c3", "temp1", "Tctl", 68.5),
        Sensor("k10temp-pci-00c3", "temp2", "Tdie", 48.5), // the die, not the fan-control value
        Sensor(board, "in0", "CPU Core", 1.2),
        Sensor(board, "in1", "Vcore2", 1.2),
        Sensor(board, "in2", "3VSB", 3.3), // standby, not the I/O rail
        Sensor(board, "in3", "3VCC", 3.3),
        Sensor(board, "in4", "ATX +5V", 5.0),
        Sensor(board, "in5", "-5V", -5.0), // never +5V
        Sensor(board, "in6", "+12 V", 12.0),
        Sensor(board, "in7", "-12V", -12.0),
        Sensor(board, "in8", "+5V", 5.0),            // +5V is taken already
        Sensor(board, "fan1", "fan1", 0.0),          // stopped
        Sensor(board, "fan2", "fan2", std::nullopt), // failed
        Sensor(board, "fan3", "fan3", 900.0),
        Sensor(board, "fan4", "fan4", 1200.0),
        Sensor(board, "fan5", "fan5", 700.0),
        Sensor(board, "fan6", "fan6", 800.0), // only three channels
        Sensor(board, "temp1", "CPU Temp", 45.0),
        Sensor(board, "temp2", "AUXTIN", -128.0), // unconnected
        Sensor(board, "temp3", "M/B Temp", 35.0),
        Sensor("pch_cannonlake-virtual-0", "temp1", "temp1", 50.0),
        Sensor("nvme-pci-0100", "temp2", "Sensor 1", 40.0),
        Sensor("nvme-pci-0100", "temp1", "Composite", 38.0),
        Sensor("amdgpu-pci-0300", "in0", "vddgfx", 0.8),
    };
    // The stopped fan1 and the valueless fan2 are skipped, so the three fan channels take fan3 to
    // fan5 and fan6 is left out. 3VSB gives way to 3VCC, and in8's +5V finds the rail taken by ATX
    // +5V. -12V goes to in5 and -5V to in6, while the chipset's temp1 and the GPU's vddgfx go
    // unused.
    EXPECT_EQ(Texts(FirstMap(catalog)),
              (std::vector<std::string>{"temp1=k10temp-pci-00c3/temp2", "temp2=w83627ehf-isa-0290/temp3",
                                        "temp3=nvme-pci-0100/temp1", "fan1=w83627ehf-isa-0290/fan3",
                                        "fan2=w83627ehf-isa-0290/fan4", "fan3=w83627ehf-isa-0290/fan5",
                                        "in0=w83627ehf-isa-0290/in0", "in1=w83627ehf-isa-0290/in1",
                                        "in2=w83627ehf-isa-0290/in3", "in3=w83627ehf-isa-0290/in4",
                                        "in4=w83627ehf-isa-0290/in6", "in5=w83627ehf-isa-0290/in7",
                                        "in6=w83627ehf-isa-0290/in5"}));
}

TEST(FirstMap, WithoutTheCpusOwnSensorABoardInputLabelledCpuServes)
{
    // PECI is the CPU's own reading through the board chip: second to an input labelled CPU, and
    // never the board's temperature.
    const ChannelMap peci = FirstMap({Sensor("nct6775-isa-0290", "in0", "in0", 1.1),
                                      Sensor("nct6775-isa-0290", "temp7", "PECI Agent 0", 45.0),
                                      Sensor("nct6775-isa-0290", "temp8", "PECI Agent 1", 44.0),
                                      Sensor("nct6775-isa-0290", "temp1", "SYSTIN", 30.0)});
    // Of the two PECI agents the first, temp7, takes thermometer 1, and SYSTIN takes the board
    // channel.
    EXPECT_EQ(peci.At(Reading::Temp1), (SensorRef{"nct6775-isa-0290", "temp7"}));
    EXPECT_EQ(peci.At(Reading::Temp2), (SensorRef{"nct6775-isa-0290", "temp1"}));
    // With no drive and no chipset sensor, thermometer 3 stays empty.
    EXPECT_FALSE(peci.At(Reading::Temp3));

    const ChannelMap map = FirstMap({Sensor("it87-isa-0a40", "in0", "in0", 1.1),
                                     Sensor("it87-isa-0a40", "temp1", "temp1", 30.0),
                                     Sensor("it87-isa-0a40", "temp2", "CPU", 50.0),
                                     Sensor("pch_skylake-virtual-0", "temp1", "temp1", 52.0)});
    // The input labelled "CPU" beats the unlabelled temp1, which then serves as the board's.
    EXPECT_EQ(map.At(Reading::Temp1), (SensorRef{"it87-isa-0a40", "temp2"}));
    EXPECT_EQ(map.At(Reading::Temp2), (SensorRef{"it87-isa-0a40", "temp1"}));
    // With no drive, the chipset's temp1 fills thermometer 3; in the first catalog the NVMe
    // Composite held it.
    EXPECT_EQ(map.At(Reading::Temp3), (SensorRef{"pch_skylake-virtual-0", "temp1"}));
    EXPECT_FALSE(map.At(Reading::Core1)); // an unlabelled rail says nothing
    // An empty catalog gives a map equal to a default-built one.
    EXPECT_EQ(FirstMap({}), ChannelMap{});
}

// The first map of each recorded machine, read through libsensors with the board configuration.
struct TreeCase {
    // The recorded machine's tree name, passed to InsideTree and used for the test's name.
    const char* tree;
    // The expected key=value lines in Reading's order, as Texts writes them.
    std::vector<std::string> map;
};

// Lets gtest print a failing parameter by its tree name alone.
void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.tree; }

class FirstMapOnTree : public testing::TestWithParam<TreeCase> {};

TEST_P(FirstMapOnTree, MapsWhatTheMachineHas)
{
    // Returns early when InsideTree says the run is not in this tree, so the case passes without
    // checks.
    if (!test::InsideTree(GetParam().tree))
        return;
    std::string error;
    // On failure the error text goes into the assertion's message.
    const std::unique_ptr<SensorsSource> source = SensorsSource::Open(std::nullopt, &error);
    ASSERT_TRUE(source) << error;
    // Compares the source's map, rendered by Texts, with the expected lines.
    EXPECT_EQ(Texts(source->Map()), GetParam().map);
}

// Turns a brace list of C strings into the vector TreeCase keeps.
std::vector<std::string> Map(std::initializer_list<const char*> texts) { return {texts.begin(), texts.end()}; }

// The combined desktops agree with their parts. desktop-amd is the nct6775 map with thermometer 1
// taken by k10temp and thermometer 3 by nvme. desktop-intel is the it87 map with thermometer 1
// taken by coretemp and thermometer 3 by nvme. A board chip's own CPU reading thus yields to the
// CPU's chip.
INSTANTIATE_TEST_SUITE_P(Trees, FirstMapOnTree,
                         testing::Values(TreeCase{"coretemp",
                                                  Map({"temp1=coretemp-isa-0000/temp1", "temp2=none", "temp3=none",
                                                       "fan1=none", "fan2=none", "fan3=none", "in0=none", "in1=none",
                                                       "in2=none", "in3=none", "in4=none", "in5=none", "in6=none"})},
                                         TreeCase{"k10temp",
                                                  Map({"temp1=k10temp-pci-00c3/temp1", "temp2=none", "temp3=none",
                                                       "fan1=none", "fan2=none", "fan3=none", "in0=none", "in1=none",
                                                       "in2=none", "in3=none", "in4=none", "in5=none", "in6=none"})},
                                         TreeCase{"nvme",
                                                  Map({"temp1=none", "temp2=none", "temp3=nvme-pci-0100/temp1",
                                                       "fan1=none", "fan2=none", "fan3=none", "in0=none", "in1=none",
                                                       "in2=none", "in3=none", "in4=none", "in5=none", "in6=none"})},
                                         TreeCase{"nct6775",
                                                  Map({"temp1=nct6775-isa-0290/temp2", "temp2=nct6775-isa-0290/temp1",
                                                       "temp3=none", "fan1=nct6775-isa-0290/fan1",
                                                       "fan2=nct6775-isa-0290/fan2", "fan3=nct6775-isa-0290/fan4",
                                                       "in0=nct6775-isa-0290/in0", "in1=none",
                                                       "in2=nct6775-isa-0290/in3", "in3=nct6775-isa-0290/in4",
                                                       "in4=nct6775-isa-0290/in1", "in5=none", "in6=none"})},
                                         TreeCase{"it87",
                                                  Map({"temp1=it87-isa-0a40/temp2", "temp2=it87-isa-0a40/temp1",
                                                       "temp3=none", "fan1=it87-isa-0a40/fan1",
                                                       "fan2=it87-isa-0a40/fan3", "fan3=none", "in0=it87-isa-0a40/in0",
                                                       "in1=none", "in2=it87-isa-0a40/in3", "in3=none",
                                                       "in4=it87-isa-0a40/in4", "in5=it87-isa-0a40/in5", "in6=none"})},
                                         TreeCase{"desktop-amd",
                                                  Map({"temp1=k10temp-pci-00c3/temp1", "temp2=nct6775-isa-0290/temp1",
                                                       "temp3=nvme-pci-0100/temp1", "fan1=nct6775-isa-0290/fan1",
                                                       "fan2=nct6775-isa-0290/fan2", "fan3=nct6775-isa-0290/fan4",
                                                       "in0=nct6775-isa-0290/in0", "in1=none",
                                                       "in2=nct6775-isa-0290/in3", "in3=nct6775-isa-0290/in4",
                                                       "in4=nct6775-isa-0290/in1", "in5=none", "in6=none"})},
                                         TreeCase{"desktop-intel",
                                                  Map({"temp1=coretemp-isa-0000/temp1", "temp2=it87-isa-0a40/temp1",
                                                       "temp3=nvme-pci-0100/temp1", "fan1=it87-isa-0a40/fan1",
                                                       "fan2=it87-isa-0a40/fan3", "fan3=none", "in0=it87-isa-0a40/in0",
                                                       "in1=none", "in2=it87-isa-0a40/in3", "in3=none",
                                                       "in4=it87-isa-0a40/in4", "in5=it87-isa-0a40/in5", "in6=none"})}),
                         [](const testing::TestParamInfo<TreeCase>& param) {
                             // Test names may hold only letters, digits and underscores, so
                             // "desktop-amd" becomes "desktop_amd".
                             std::string name = param.param.tree;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace zorva
