/*
 * Tests SensorsSource against recorded hwmon trees. Each test first calls InsideTree, which
 * returns false in the parent after running the same test again in a child on a copy of the tree,
 * so the body only runs inside that child. Pass drives one read cycle in a fixed order: BeginPass,
 * the three thermometers, TemperaturesDone, the fan divisors, the fans, then the voltages in
 * kCycleVoltageOrder. Results are checked against sensors -j on the same tree and against the
 * board configuration. Other tests spoil, move or replace the tree's files to check failure
 * counts, messages and how the source finds a chip again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>
#include <sys/stat.h>

#include <QDir>

#include "readings/SensorsSource.h"
#include "tests/readings/TreeRun.h"

namespace zorva {
namespace {

// Opens with an optional stored map. A failed open adds a non-fatal failure carrying the error
// text and returns the null pointer, so each caller still asserts on the result.
std::unique_ptr<SensorsSource> Open(const std::optional<ChannelMap>& stored = std::nullopt)
{
    std::string error;
    std::unique_ptr<SensorsSource> source = SensorsSource::Open(stored, &error);
    EXPECT_TRUE(source) << error;
    return source;
}

// One pass, each channel's value as the cycles get it (volts as magnitudes), none where none.
std::array<std::optional<double>, kReadingCount> Pass(SensorsSource& source)
{
    // Every slot starts empty, so a channel the source gives nothing for stays nullopt and can be
    // told apart from a zero reading.
    std::array<std::optional<double>, kReadingCount> values;
    // Gives a reference to the slot of a Reading through Index, so the array is laid out the same
    // way as the Reading enumeration.
    const auto at = [&](Reading r) -> std::optional<double>& { return values[static_cast<std::size_t>(Index(r))]; };
    source.BeginPass();
    for (int sensor = 1; sensor <= 3; ++sensor)
        if (const auto v = source.Temperature(sensor, HalfDegree::Read))
            at(ThermometerReading(sensor)) = *v;
    source.TemperaturesDone();
    // The divisor starts as {2, 2}, and ReadFanDivisors may overwrite it from the mapped fans. The
    // same object then goes to every Fan call, so fan speeds are computed with the divisors just
    // read.
    FanDivisor divisor{2, 2};
    source.ReadFanDivisors(divisor);
    for (int fan = 1; fan <= 3; ++fan)
        if (const auto r = source.Fan(fan, divisor, {1, 1, 1}))
            at(FanSpeedReading(fan)) = r->rpm;
    // Every voltage channel is asked, in cycle order, and the result is stored as it comes back,
    // empty or not.
    for (const VoltageChannel channel : kCycleVoltageOrder)
        at(VoltageReading(channel)) = source.Voltage(channel);
    return values;
}

// Parameterized by the name of a recorded tree.
class SensorsSourceOnTree : public testing::TestWithParam<const char*> {};

// Every mapped channel gives what sensors -j shows for its feature, and the catalog is sensors -j.
TEST_P(SensorsSourceOnTree, ReadsWhatSensorsShows)
{
    // In the parent this returns at once, and the child run's outcome becomes this test's.
    if (!test::InsideTree(GetParam()))
        return;
    // sensors -j run inside the same tree is the reference every value and label is compared with.
    const test::SensorsJ oracle = test::SensorsJHere();
    ASSERT_FALSE(oracle.empty());
    const std::unique_ptr<SensorsSource> source = Open();
    ASSERT_TRUE(source);
    const auto values = Pass(*source);
    // For every channel, a value must be present exactly when the map has a sensor for it, and no
    // read may have failed.
    for (int i = 0; i < kReadingCount; ++i) {
        const auto channel = static_cast<Reading>(i);
        const std::optional<SensorRef>& ref = source->Map().At(channel);
        const auto& value = values[static_cast<std::size_t>(i)];
        EXPECT_EQ(value.has_value(), ref.has_value()) << ChannelKey(channel);
        EXPECT_EQ(source->Health().FailedReads(channel), 0u) << ChannelKey(channel);
        if (!ref)
            continue;
        const auto expected = oracle.find({ref->chip, ref->feature});
        ASSERT_NE(expected, oracle.end()) << SensorRefText(ref);
        // As sensors prints it; a negative rail comes as its magnitude, a temperature as a float.
        std::string shown = expected->second.input;
        // The source gives a negative rail as its magnitude, so the leading minus is dropped
        // before comparing. For example, "-12.060" becomes "12.060", which matches %.3f of 12.06.
        if (KindOf(channel) == ReadingKind::Voltage && shown[0] == '-')
            shown.erase(0, 1);
        // Formatted with %.3f, as ParseSensorsJ formats the reference, so the two compare as text.
        EXPECT_EQ(QString::asprintf("%.3f", *value).toStdString(), shown) << ChannelKey(channel);
        EXPECT_EQ(source->Origin(channel).label, expected->second.label);
    }

    // Rebuilds the catalog in the reference's shape. Every catalog entry must carry a value.
    test::SensorsJ catalog;
    for (const SensorInfo& sensor : source->Catalog()) {
        ASSERT_TRUE(sensor.value) << SensorRefText(sensor.ref);
        catalog[{sensor.ref.chip, sensor.ref.feature}] = {sensor.label,
                                                          QString::asprintf("%.3f", *sensor.value).toStdString()};
    }
    // Every feature sensors shows must be in the catalog with the same label and text. The size
    // check below then rules out extra catalog entries.
    for (const auto& [ref, shown] : oracle) {
        ASSERT_TRUE(catalog.count(ref)) << ref.first << "/" << ref.second;
        EXPECT_EQ(catalog[ref].label, shown.label) << ref.first << "/" << ref.second;
        EXPECT_EQ(catalog[ref].input, shown.input) << ref.first << "/" << ref.second;
    }
    EXPECT_EQ(catalog.size(), oracle.size());
}

// The name generator turns '-' into '_', because gtest accepts only letters, digits and
// underscores in parameter names.
INSTANTIATE_TEST_SUITE_P(Trees, SensorsSourceOnTree,
                         testing::Values("coretemp", "k10temp", "nct6775", "it87", "nvme", "desktop-amd",
                                         "desktop-intel"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Runs on the nct6775 tree with board.conf. The trailing comments quote the configuration
// statements each expectation follows.
TEST(SensorsSource, TheBoardConfigurationAppliesAsSensorsAppliesIt)
{
    if (!test::InsideTree("nct6775"))
        return;
    const std::unique_ptr<SensorsSource> source = Open();
    ASSERT_TRUE(source);
    const std::vector<SensorInfo> catalog = source->Catalog();
    const auto find = [&](const char* feature) {
        return std::find_if(catalog.begin(), catalog.end(),
                            [&](const SensorInfo& s) { return s.ref.feature == feature; });
    };
    ASSERT_NE(find("in1"), catalog.end());
    EXPECT_EQ(find("in1")->label, "+12V");
    // The expected value is 1.016 × 12 = 12.192, with the compute expression applied.
    EXPECT_DOUBLE_EQ(*find("in1")->value, 1.016 * 12); // compute in1 @*12
    EXPECT_EQ(find("fan2")->label, "CPU fan");
    EXPECT_EQ(find("temp3"), catalog.end()); // ignore temp3
    // The mapped +12V channel gives the same computed value, not the raw input.
    EXPECT_DOUBLE_EQ(*source->Voltage(VoltageChannel::P12), 1.016 * 12);
}

// The k10temp tree has a single temperature, so only index 0 (Temp1) reads.
TEST(SensorsSource, UnmappedChannelsGiveNoReadingAndCountNoFailure)
{
    if (!test::InsideTree("k10temp"))
        return;
    const std::unique_ptr<SensorsSource> source = Open();
    ASSERT_TRUE(source);
    const auto values = Pass(*source);
    EXPECT_TRUE(values[0].has_value());
    for (int i = 1; i < kReadingCount; ++i) {
        EXPECT_FALSE(values[static_cast<std::size_t>(i)]) << i;
        EXPECT_FALSE(source->Mapped(static_cast<Reading>(i)));
        EXPECT_EQ(source->Health().FailedReads(static_cast<Reading>(i)), 0u);
    }
    // Only the chip behind Temp1 is listed, with the adapter sensors would print.
    EXPECT_EQ(source->SourceChips(), std::vector<std::string>{"k10temp-pci-00c3"});
    EXPECT_EQ(source->AdapterOf("k10temp-pci-00c3"), "PCI adapter");
}

// ZORVA_HWMON_TREE names the tree this child process runs on, so the path points into its writable
// copy.
std::string Attribute(const std::string& hwmon, const std::string& file)
{
    return std::string(qgetenv("ZORVA_HWMON_TREE")) + "/hwmon/" + hwmon + "/" + file;
}

// The temporary ofstream is closed at the end of the statement, so the text is on disk before the
// next pass reads it.
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::trunc) << text; }

TEST(SensorsSource, AFileThatGivesNoNumberGivesNoReadingUntilItDoesAgain)
{
    if (!test::InsideTree("desktop-amd"))
        return;
    const std::unique_ptr<SensorsSource> source = Open();
    ASSERT_TRUE(source);
    const std::string temp = Attribute("hwmon1", "temp1_input"); // k10temp Tctl, thermometer 1
    const std::string fan = Attribute("hwmon2", "fan1_input");   // nct6775 fan1, fan 1
    struct Case {
        std::string temp;
        std::string fan;
    };
    // Each case pairs bad text for the temperature and for the fan: text that is not a number, an
    // empty line, numbers with 31 and 26 digits, nan, a negative speed, and inf.
    const Case spoiled[] = {{"abc\n", "\n"},
                            {"1" + std::string(30, '0') + "\n", "1" + std::string(25, '0') + "\n"},
                            {"nan\n", "-5\n"},
                            {"inf\n", "inf\n"}};
    // The same source runs a pass for each case, so the failures pile up on one channel.
    for (const Case& c : spoiled) {
        Put(temp, c.temp);
        Put(fan, c.fan);
        // stderr is captured for each pass separately, to check that the message comes only at the
        // first failure.
        testing::internal::CaptureStderr();
        const auto values = Pass(*source);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(values[0]) << c.temp;
        EXPECT_FALSE(values[static_cast<std::size_t>(Index(Reading::Fan1))]) << c.fan;
        // Thermometers 2 and 3 are on files that were not spoiled, and they keep reading.
        EXPECT_TRUE(values[1] && values[2]) << "the other thermometers read on";
        EXPECT_TRUE(source->Health().Failing(Reading::Temp1));
        // Said once when it starts failing, not at every pass.
        EXPECT_EQ(said.find("temp1: no reading") != std::string::npos, &c == &spoiled[0]) << said;
    }
    // One failed read counted per spoiled pass: four cases give 4.
    EXPECT_EQ(source->Health().FailedReads(Reading::Temp1), std::size(spoiled));

    // A FIFO in place of the file never blocks the pass.
    ASSERT_EQ(std::remove(fan.c_str()), 0);
    ASSERT_EQ(::mkfifo(fan.c_str(), 0600), 0);
    // 47125 in the file reads as 47.125 degrees, and the channel that was failing reports that it
    // reads again.
    Put(temp, "47125\n");
    testing::internal::CaptureStderr();
    const auto values = Pass(*source);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(values[static_cast<std::size_t>(Index(Reading::Fan1))]);
    ASSERT_TRUE(values[0]);
    EXPECT_FLOAT_EQ(static_cast<float>(*values[0]), 47.125f);
    EXPECT_NE(said.find("temp1: reads again"), std::string::npos) << said;
    EXPECT_FALSE(source->Health().Failing(Reading::Temp1));
}

TEST(SensorsSource, AChipThatGoesAwayIsTakenBackUnderItsNewFolderAndAddress)
{
    if (!test::InsideTree("desktop-amd"))
        return;
    const std::unique_ptr<SensorsSource> source = Open();
    ASSERT_TRUE(source);
    ASSERT_TRUE(Pass(*source)[static_cast<std::size_t>(Index(Reading::Fan1))]);

    // The driver is unloaded: its folder is gone.
    const QString root = qEnvironmentVariable("ZORVA_HWMON_TREE");
    // "../gone" is taken relative to the hwmon folder, so hwmon2 moves out of it to the tree's
    // root.
    ASSERT_TRUE(QDir(root + "/hwmon").rename("hwmon2", "../gone"));
    // Capture stays on through the passes and the polling loop below, so the rename and recovery
    // messages are all collected.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Pass(*source)[static_cast<std::size_t>(Index(Reading::Fan1))]);
    EXPECT_TRUE(Pass(*source)[0]) << "the other chips read on";
    // It comes back as hwmon5, at another address.
    ASSERT_TRUE(QDir(root).rename("gone", "hwmon/hwmon5"));
    ASSERT_TRUE(QDir(root + "/devices").rename("nct6775.656", "nct6775.2592"));
    ASSERT_TRUE(QFile::remove(root + "/hwmon/hwmon5/device"));
    ASSERT_TRUE(QFile::link("../../devices/nct6775.2592", root + "/hwmon/hwmon5/device"));
    std::optional<double> fan;
    // Polls for up to 50 passes, 100 ms apart (about five seconds), because finding the chip again
    // may take more than one pass.
    for (int pass = 0; pass < 50 && !fan; ++pass) {
        fan = Pass(*source)[static_cast<std::size_t>(Index(Reading::Fan1))];
        if (!fan)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(fan) << said;
    EXPECT_EQ(*fan, 652);
    // The live map now names the chip at its new address, not the address it was opened with.
    EXPECT_EQ(source->Map().At(Reading::Fan1), (SensorRef{"nct6775-isa-0a20", "fan1"}));
    EXPECT_NE(said.find("nct6775-isa-0290 is now nct6775-isa-0a20"), std::string::npos) << said;
    EXPECT_NE(said.find("fan1: reads again"), std::string::npos) << said;
}

// The desktop-amd-moved tree has chips at other addresses than the stored map names.
TEST(SensorsSource, AStoredMapFollowsChipsThatMovedAndAChoiceTakesEffectAtTheNextPass)
{
    if (!test::InsideTree("desktop-amd-moved"))
        return;
    ChannelMap stored;
    stored.Set(Reading::Temp1, SensorRef{"k10temp-pci-00c3", "temp1"});
    stored.Set(Reading::Temp3, SensorRef{"nvme-pci-0100", "temp1"});
    stored.Set(Reading::Fan1, SensorRef{"nct6775-isa-0290", "fan2"});
    testing::internal::CaptureStderr();
    const std::unique_ptr<SensorsSource> source = Open(stored);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(source);
    // Open rewrites the refs of chips that moved, and Temp1's k10temp ref stays as stored.
    EXPECT_EQ(source->Map().At(Reading::Temp3), (SensorRef{"nvme-pci-0200", "temp1"}));
    EXPECT_EQ(source->Map().At(Reading::Fan1), (SensorRef{"nct6775-isa-0a20", "fan2"}));
    EXPECT_NE(said.find("nvme-pci-0100 is now nvme-pci-0200; temp3 follows it"), std::string::npos) << said;
    // A channel the stored map leaves out stays unmapped.
    EXPECT_FALSE(source->Mapped(Reading::Temp2));
    auto values = Pass(*source);
    // Fan1 reads the nct6775 fan2 input, 1107 RPM.
    EXPECT_EQ(values[static_cast<std::size_t>(Index(Reading::Fan1))], 1107);
    FanDivisor divisor{2, 2};
    source->ReadFanDivisors(divisor);
    EXPECT_EQ(divisor, (FanDivisor{4, 2})); // fan2's divisor, for the channel fan1

    // The three changes are made between passes and are seen by the next Pass. Unmapping Fan1
    // gives no value, and mapping a temperature to Fan2 reports an error and gives no value.
    source->SetMapping(Reading::Temp2, SensorRef{"nct6775-isa-0a20", "temp1"});
    source->SetMapping(Reading::Fan1, std::nullopt);
    source->SetMapping(Reading::Fan2, SensorRef{"nct6775-isa-0a20", "temp2"}); // not a fan: no reading
    testing::internal::CaptureStderr();
    values = Pass(*source);
    const std::string failed = testing::internal::GetCapturedStderr();
    // Temp2 now reads nct6775 temp1, 34.0 degrees.
    EXPECT_EQ(values[1], 34.0);
    EXPECT_FALSE(values[static_cast<std::size_t>(Index(Reading::Fan1))]);
    EXPECT_FALSE(values[static_cast<std::size_t>(Index(Reading::Fan2))]);
    EXPECT_NE(failed.find("nct6775-isa-0a20/temp2 is not a fan input"), std::string::npos) << failed;
    // Lists the chips still behind some mapping. The nct6775 chip stays through Temp2 and Fan2
    // after Fan1 is unmapped.
    EXPECT_EQ(source->SourceChips(),
              (std::vector<std::string>{"k10temp-pci-00c3", "nct6775-isa-0a20", "nvme-pci-0200"}));
}

} // namespace
} // namespace zorva
