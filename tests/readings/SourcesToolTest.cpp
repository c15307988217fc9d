/*
 * Tests the zorva-chip commands sources, map and sensors, run as child processes on recorded trees
 * through RunOnTree. sources --json is compared feature by feature with sensors -j on the same
 * tree. JsonString and SourcesJson are checked directly. MapCommand points XDG_CONFIG_HOME at a
 * fresh scratch folder for each test, so the Telvo.ini that map writes can be inspected. A child
 * exit status of 77 means no namespace could be made, and the test is skipped.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include "tests/readings/TreeRun.h"
#include "tests/support/ScratchEnvironment.h"
#include "tools/SourcesCommands.h"

namespace zorva {
namespace {

class SourcesJson : public testing::TestWithParam<const char*> {};

// zorva-chip sources --json is valid JSON and gives, feature by feature, what sensors -j gives.
TEST_P(SourcesJson, EqualsSensorsJ)
{
    // Both programs run on the same recorded tree. Only the sensors run's status decides a skip.
    const test::TreeRun sensors = test::RunOnTree(GetParam(), {"sensors", "-j"});
    const test::TreeRun sources = test::RunOnTree(GetParam(), {test::ZorvaChip(), "sources", "--json"});
    if (sensors.exitCode == 77)
        GTEST_SKIP() << sensors.err.toStdString();
    ASSERT_EQ(sensors.exitCode, 0) << sensors.err.toStdString();
    ASSERT_EQ(sources.exitCode, 0) << sources.err.toStdString();
    const test::SensorsJ oracle = test::ParseSensorsJ(sensors.out);

    QJsonParseError error;
    // The JSON is parsed for structure, but a parsed double loses the printed digits. So the value
    // texts are also read with a regular expression.
    const QJsonArray array = QJsonDocument::fromJson(sources.out.toUtf8(), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << sources.out.toStdString();
    // Each value exactly as sensors -j prints it: three decimals.
    static const QRegularExpression values(QStringLiteral("\"value\": (-?[0-9]+\\.[0-9]{3}|null)"));
    QStringList texts;
    for (auto match = values.globalMatch(sources.out); match.hasNext();)
        texts << match.next().captured(1);
    // One matched text per array element lets texts[i] be paired with array[i] by position.
    ASSERT_EQ(texts.size(), array.size());

    test::SensorsJ ours;
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonObject sensor = array[i].toObject();
        const std::string feature = sensor["feature"].toString().toStdString();
        // kind must be the feature name up to its first digit: "temp1" gives "temp", "in5" gives
        // "in".
        EXPECT_EQ(sensor["kind"].toString().toStdString(), feature.substr(0, feature.find_first_of("0123456789")));
        ours[{sensor["chip"].toString().toStdString(), feature}] = {sensor["label"].toString().toStdString(),
                                                                    texts[i].toStdString()};
    }
    // The sizes must match, and every reference feature must be present with the same label and
    // value text.
    EXPECT_EQ(ours.size(), oracle.size());
    for (const auto& [ref, shown] : oracle) {
        ASSERT_TRUE(ours.count(ref)) << ref.first << "/" << ref.second;
        EXPECT_EQ(ours[ref].label, shown.label) << ref.first << "/" << ref.second;
        EXPECT_EQ(ours[ref].input, shown.input) << ref.first << "/" << ref.second;
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, SourcesJson,
                         testing::Values("coretemp", "k10temp", "nct6775", "it87", "nvme", "desktop-intel"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(SourcesJson, LabelsAreEscapedAndValuesMayBeNull)
{
    EXPECT_EQ(tools::JsonString("CPU \"die\" \\ 1\n\x01\t"), "\"CPU \\\"die\\\" \\\\ 1\\u000a\\u0001\\u0009\"");
    EXPECT_EQ(tools::JsonString("Hőmérő °C"), "\"Hőmérő °C\"");
    EXPECT_EQ(tools::JsonString("bad \xff\xc3 end \xed\xa0\x80"), "\"bad \\ufffd\\ufffd end \\ufffd\\ufffd\\ufffd\"");
    // A missing value prints as null, and the channel key is left out when no channel uses the
    // feature. -12.06 prints with three decimals as -12.060, and an empty list gives "[]\n".
    const std::string json =
        tools::SourcesJson({{{"nvme-pci-0100", "temp1"},
                             "Composite",
                             ReadingKind::Temperature,
                             std::nullopt,
                             Reading::Temp3},
                            {{"it87-isa-0a40", "in5"}, "-12V", ReadingKind::Voltage, -12.06, std::nullopt}});
    EXPECT_EQ(json,
              "[\n {\"chip\": \"nvme-pci-0100\", \"feature\": \"temp1\", \"label\": \"Composite\", \"kind\": "
              "\"temp\", \"value\": null, \"channel\": \"temp3\"},\n {\"chip\": \"it87-isa-0a40\", \"feature\": "
              "\"in5\", \"label\": \"-12V\", \"kind\": \"in\", \"value\": -12.060}\n]\n");
    EXPECT_EQ(tools::SourcesJson({}), "[]\n");
}

// Each test gets its own fixture instance, and so a new scratch config folder.
class MapCommand : public testing::Test {
protected:
    // Runs zorva-chip on desktop-amd with the board configuration. Extra environment entries
    // follow XDG_CONFIG_HOME, so a test can add ZORVA_CHIP.
    test::TreeRun Chip(const QStringList& args, const QStringList& env = {})
    {
        return test::RunOnTree("desktop-amd", QStringList{test::ZorvaChip()} << args, test::BoardConfig(),
                               QStringList{"XDG_CONFIG_HOME=" + config} << env);
    }
    // Gives an empty array when the settings file does not exist.
    QByteArray File()
    {
        QFile file(config + "/Telvo.ini");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString config = test::NewScratchFolder("map");
};

TEST_F(MapCommand, WritesAllThirteenKeysBesideTheSetupGroupAndSourcesShowsIt)
{
    // Reading alone writes nothing: the first map is made anew.
    const test::TreeRun listed = Chip({"sources"});
    if (listed.exitCode == 77)
        GTEST_SKIP() << listed.err.toStdString();
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    // Before any map is saved, temp3 is the nvme Composite sensor at 38.850.
    EXPECT_TRUE(listed.out.contains(QRegularExpression("nvme-pci-0100/temp1 +Composite +temp +38\\.850 +temp3\n")))
        << listed.out.toStdString();
    EXPECT_FALSE(QFile::exists(config + "/Telvo.ini"));

    // A hand-written [Setup] group with a CRLF line and a comment. After map runs, it must still
    // be there byte for byte.
    const QByteArray setup = "[Setup]\nnev1=CPU fan\r\n; kept\n";
    {
        QFile file(config + "/Telvo.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(setup);
    }
    // map prints nothing and writes all thirteen channel keys in a new [Sources] group, after a
    // blank line. Channels with no sensor are written as none.
    const test::TreeRun mapped = Chip({"map", "temp3", "nct6775-isa-0290/temp7"});
    ASSERT_EQ(mapped.exitCode, 0) << mapped.err.toStdString();
    EXPECT_EQ(mapped.out, "");
    EXPECT_EQ(File(), setup +
                          "\n[Sources]\ntemp1=k10temp-pci-00c3/temp1\ntemp2=nct6775-isa-0290/temp1\n"
                          "temp3=nct6775-isa-0290/temp7\nfan1=nct6775-isa-0290/fan1\nfan2=nct6775-isa-0290/fan2\n"
                          "fan3=nct6775-isa-0290/fan4\nin0=nct6775-isa-0290/in0\nin1=none\n"
                          "in2=nct6775-isa-0290/in3\nin3=nct6775-isa-0290/in4\nin4=nct6775-isa-0290/in1\n"
                          "in5=none\nin6=none\n");

    const test::TreeRun json = Chip({"sources", "--json"});
    // The sensor now mapped to temp3 carries the channel key. Composite's object ends after its
    // value, so it no longer has one.
    EXPECT_TRUE(json.out
                    .contains("\"feature\": \"temp7\", \"label\": \"PECI Agent 0\", \"kind\": \"temp\", "
                              "\"value\": 46.000, \"channel\": \"temp3\"}"))
        << json.out.toStdString();
    EXPECT_TRUE(json.out.contains("\"label\": \"Composite\", \"kind\": \"temp\", \"value\": 38.850}"));

    ASSERT_EQ(Chip({"map", "fan1", "none"}).exitCode, 0);
    EXPECT_TRUE(File().contains("\nfan1=none\n"));
    // sensors through the lm-sensors backend shows each channel with the label and ref behind it,
    // and --- for channels without a sensor. The empty stderr shows that an unmapped channel is
    // not a failed read.
    const test::TreeRun sensors = Chip({"sensors"}, {"ZORVA_CHIP=sensors"});
    EXPECT_EQ(sensors.exitCode, 0) << sensors.err.toStdString();
    EXPECT_EQ(sensors.out,
              "k10temp-pci-00c3\n"
              "Adapter: PCI adapter\n"
              "temp1:       +48.9°C  (Tctl: k10temp-pci-00c3/temp1)\n"
              "temp2:       +34.0°C  (SYSTIN: nct6775-isa-0290/temp1)\n"
              "temp3:       +46.0°C  (PECI Agent 0: nct6775-isa-0290/temp7)\n"
              "in0 (Core1):  +0.87 V  (Vcore: nct6775-isa-0290/in0)\n"
              "in1 (Core2):    ---\n"
              "in2 (I/O):    +3.36 V  (+3.3V: nct6775-isa-0290/in3)\n"
              "in3 (+5V):    +5.09 V  (+5V: nct6775-isa-0290/in4)\n"
              "in4 (+12V):  +12.19 V  (+12V: nct6775-isa-0290/in1)\n"
              "in5 (-12V):     ---\n"
              "in6 (-5V):      ---\n"
              "fan1:        ---\n"
              "fan2:       1107 RPM  (CPU fan: nct6775-isa-0290/fan2)\n"
              "fan3:        874 RPM  (fan4: nct6775-isa-0290/fan4)\n");
    EXPECT_EQ(sensors.err, "");
}

TEST_F(MapCommand, RefusesWhatItCannotMapAndChangesNothing)
{
    struct Case {
        QStringList args;
        const char* said;
    };
    // Each case must exit with status 2 and say why: an unknown or miscased channel, a sensor text
    // without a feature, a feature the chip lacks or the configuration ignores, a kind that does
    // not match the channel, a missing argument, or an unknown option.
    const Case cases[] = {
        {{"map", "temp4", "none"}, "\"temp4\" is not a channel"},
        {{"map", "Temp1", "none"}, "\"Temp1\" is not a channel"},
        {{"map", "temp1", "k10temp-pci-00c3"}, "names no sensor"},
        {{"map", "temp1", "k10temp-pci-00c3/temp2"}, "there is no sensor k10temp-pci-00c3/temp2"},
        {{"map", "temp1", "nct6775-isa-0290/temp3"}, "there is no sensor"}, // ignored by the configuration
        {{"map", "temp1", "nct6775-isa-0290/fan1"},
         "temp1 takes a temperature input, and nct6775-isa-0290/fan1 is a fan input"},
        {{"map", "in0", "k10temp-pci-00c3/temp1"},
         "in0 takes a voltage input, and k10temp-pci-00c3/temp1 is a temperature input"},
        {{"map", "temp1"}, "map takes a channel and a sensor"},
        {{"sources", "--xml"}, "sources takes only --json"},
    };
    for (const Case& c : cases) {
        const test::TreeRun run = Chip(c.args);
        if (run.exitCode == 77)
            GTEST_SKIP() << run.err.toStdString();
        EXPECT_EQ(run.exitCode, 2) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
    }
    // No refused command may create the settings file.
    EXPECT_FALSE(QFile::exists(config + "/Telvo.ini"));
}

TEST(SensorsCommand, AChannelWhoseReadFailsShowsDashesAndSaysWhy)
{
    const QString tree = test::NewScratchFolder("spoiled-tree");
    QProcess cp;
    // The tree is copied so that one of its inputs can be spoiled without touching the recorded
    // one.
    cp.start("cp", {"-a", test::TreePath("k10temp") + "/.", tree});
    ASSERT_TRUE(cp.waitForFinished());
    QFile input(tree + "/hwmon/hwmon0/temp1_input");
    ASSERT_TRUE(input.open(QIODevice::WriteOnly));
    input.write("abc\n");
    input.close();
    const test::TreeRun run = test::RunOnTree(tree, {test::ZorvaChip(), "sensors"}, {}, {"ZORVA_CHIP=sensors"});
    if (run.exitCode == 77)
        GTEST_SKIP() << run.err.toStdString();
    // One failed channel makes the command exit 1. It still prints the chip header with --- for
    // temp1, and writes exactly one line of error naming the channel and its sensor.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.startsWith("k10temp-pci-00c3\nAdapter: PCI adapter\ntemp1:         ---\n"))
        << run.out.toStdString();
    EXPECT_TRUE(run.err.contains("temp1: no reading (k10temp-pci-00c3/temp1: ")) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
}

TEST(SensorsCommand, NoChipAtAllIsAnErrorThatListsTheWays)
{
    const QString empty = test::NewScratchFolder("empty-tree");
    ASSERT_TRUE(QDir(empty).mkpath("hwmon"));
    // An empty ZORVA_CHIP leaves the choice open, and with an empty hwmon folder both ways fail.
    // The error must name each way and the ZORVA_CHIP values that choose one.
    const test::TreeRun run = test::RunOnTree(empty, {test::ZorvaChip(), "sensors"}, {}, {"ZORVA_CHIP="});
    if (run.exitCode == 77)
        GTEST_SKIP() << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("no kernel driver shows a w83781d")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("no sensor chip found")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("ZORVA_CHIP=sensors")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("ZORVA_CHIP=sim")) << run.err.toStdString();
}

} // namespace
} // namespace zorva
