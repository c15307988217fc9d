/*
 * Tests loading and saving the [Sources] channel map in a settings file, and OpenReadings choosing
 * between the simulated chip and the lm-sensors backend on a recorded tree.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "chip/Sensors.h"
#include "readings/OpenReadings.h"
#include "readings/SensorsSource.h"
#include "readings/SourcesSettings.h"
#include "tests/readings/TreeRun.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva {
namespace {

// If the file cannot be opened, ASSERT_TRUE fails the test and returns only from this helper.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(SourcesSettings, NothingStoredIsNoMapAndAnUnreadableValueIsNone)
{
    const QString path = test::NewScratchFolder("sources") + "/Telvo.ini";
    // A missing file gives no map, and loading does not create the file.
    EXPECT_FALSE(LoadSourceMap(path));
    EXPECT_FALSE(QFile::exists(path));
    // A file without a [Sources] group also gives no map, whatever other groups it has.
    WriteFile(path, "[Setup]\ntemp1=50\n");
    EXPECT_FALSE(LoadSourceMap(path));

    // The fan1 value has no '/', so it is reported and left unmapped. in0=none is an explicit
    // empty mapping.
    WriteFile(path, "[Setup]\ntemp1=50\n[Sources]\ntemp2=nct6775-isa-0290/temp1\nfan1=nct6775 fan1\nin0=none\n");
    testing::internal::CaptureStderr();
    const std::optional<ChannelMap> map = LoadSourceMap(path);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->At(Reading::Temp2), (SensorRef{"nct6775-isa-0290", "temp1"}));
    EXPECT_FALSE(map->At(Reading::Temp1)); // a key left out is unmapped
    EXPECT_FALSE(map->At(Reading::Fan1));
    EXPECT_NE(said.find("[Sources] fan1=nct6775 fan1 is neither CHIP/FEATURE nor none"), std::string::npos) << said;

    // A changed map saved and loaded again must compare equal to what was saved.
    ChannelMap changed = *map;
    changed.Set(Reading::N5, SensorRef{"it87-isa-0a40", "in6"});
    ASSERT_TRUE(SaveSourceMap(changed, path).ok);
    EXPECT_EQ(LoadSourceMap(path), changed);
}

TEST(OpenReadings, TheSimulatedChipReadsByItsRegisters)
{
    ChipChoice choice;
    choice.backend = ChipBackend::Simulated;
    // The simulated backend gives readings but no sensors source, under a fixed device name.
    const OpenedReadings opened = OpenReadings(choice);
    ASSERT_TRUE(opened.readings) << opened.error;
    EXPECT_FALSE(opened.sensors);
    EXPECT_EQ(opened.device, "w83781d-isa-0290");
    EXPECT_TRUE(opened.readings->Mapped(Reading::N5));
    EXPECT_TRUE(opened.readings->Temperature(1, HalfDegree::Read));
}

TEST(OpenReadings, SensorsReadsAnyChipAndKeepsAW83781dsRegistersForChipControl)
{
    if (!test::InsideTree("desktop-amd"))
        return;
    ChipChoice choice;
    choice.backend = ChipBackend::Sensors;
    const OpenedReadings opened = OpenReadings(choice);
    ASSERT_TRUE(opened.readings) << opened.error;
    // With the sensors backend, readings and sensors are the same object, and a port is still
    // opened so the chip identity check can run.
    ASSERT_EQ(opened.sensors, opened.readings.get());
    EXPECT_EQ(opened.device, "k10temp-pci-00c3");
    EXPECT_EQ(opened.adapter, "PCI adapter");
    ASSERT_TRUE(opened.port);
    EXPECT_EQ(CheckChipIdentity(*opened.port).text, "5CA3");
    EXPECT_EQ(opened.sensors->Map().At(Reading::Temp1), (SensorRef{"k10temp-pci-00c3", "temp1"}));
}

} // namespace
} // namespace zorva
