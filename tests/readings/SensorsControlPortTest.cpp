#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>

#include <QString>

#include "chip/ChipControl.h"
#include "chip/RegisterAccess.h"
#include "readings/SensorsControlPort.h"
#include "readings/SensorsSource.h"
#include "tests/readings/TreeRun.h"

namespace zorva {
namespace {

// On desktop-amd: hwmon0 nvme (temp3), hwmon1 k10temp (temp1), hwmon2 nct6775 (temp2, the rails,
// the fans); on desktop-intel hwmon1 is the it87 with -12V on in5.
std::string File(const std::string& hwmon, const std::string& name)
{
    return std::string(qgetenv("ZORVA_HWMON_TREE")) + "/hwmon/" + hwmon + "/" + name;
}

std::string Contents(const std::string& path)
{
    std::ifstream in(path);
    std::string text;
    in >> text;
    return text;
}

void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::trunc) << text; }

std::unique_ptr<SensorsSource> Open()
{
    std::string error;
    std::unique_ptr<SensorsSource> source = SensorsSource::Open(std::nullopt, &error);
    EXPECT_TRUE(source) << error;
    return source;
}

struct Write {
    const char* what;
    std::function<void(PortIo&, ChipSettings&)> write;
    std::string hwmon;
    std::string file;
    std::string expected;
};

// Chip control's register writes arrive at the mapped features' files, in the driver's units and
// through the board's compute lines.
TEST(SensorsControlPort, ChipControlsWritesReachTheMappedFeaturesFiles)
{
    if (!test::InsideTree("desktop-amd"))
        return;
    Put(File("hwmon2", "intrusion0_beep"), "0\n");
    const std::unique_ptr<SensorsSource> source = Open();
    ASSERT_TRUE(source);
    SensorsControlPort port(*source);
    ChipSettings settings;
    source->ReadFanDivisors(settings.fanDivisor); // as the cycle does: fan1 8, fan2 4
    ASSERT_EQ(settings.fanDivisor, (FanDivisor{8, 4}));

    const auto temperature = [](int sensor, int on, int off, bool enabled) {
        return [=](PortIo& io, ChipSettings&) {
            SetTemperatureLimit(io, sensor, static_cast<std::uint8_t>(on), static_cast<std::uint8_t>(off), enabled);
        };
    };
    const auto voltage = [](VoltageChannel channel) {
        return [=](PortIo& io, ChipSettings& s) { SetVoltageAlarm(io, s, channel, true); };
    };
    const auto fanLimit = [](int fan, std::int16_t rpm) {
        return [=](PortIo& io, ChipSettings& s) { SetFanLowLimit(io, s, fan, rpm); };
    };
    // clang-format off
    const Write writes[] = {
        {"thermometer 2's limit", temperature(2, 60, 55, true), "hwmon2", "temp1_max", "60000"},
        {"and its release point", temperature(2, 60, 55, true), "hwmon2", "temp1_max_hyst", "55000"},
        {"a negative limit", temperature(2, -5, -10, true), "hwmon2", "temp1_max", "-5000"},
        {"thermometer 3 without a hysteresis", temperature(3, 70, 65, true), "hwmon0", "temp1_max", "70000"},
        {"thermometer 3 switched off: 80", temperature(3, 70, 65, false), "hwmon0", "temp1_max", "80000"},
        {"Core 1's upper limit, 144 counts", voltage(VoltageChannel::Core1), "hwmon2", "in0_max", "2304"},
        {"and its lower one, 130 counts", voltage(VoltageChannel::Core1), "hwmon2", "in0_min", "2080"},
        {"+12V through compute @/12", voltage(VoltageChannel::P12), "hwmon2", "in1_max", "1048"},
        {"fan 1 at 700 rpm, divisor 8", fanLimit(1, 700), "hwmon2", "fan1_min", "700"},
        {"fan 2 at 1500 rpm, divisor 4", fanLimit(2, 1500), "hwmon2", "fan2_min", "1500"},
        {"no limit", fanLimit(3, 0), "hwmon2", "fan4_min", "0"},
        {"fan 2's divisor", [](PortIo& io, ChipSettings& s) { SetFanDivisor(io, s, 2, 8); }, "hwmon2", "fan2_div", "8"},
        {"keeps its count: half the rpm", [](PortIo&, ChipSettings&) {}, "hwmon2", "fan2_min", "750"},
        {"and fan 1's divisor stays", [](PortIo&, ChipSettings&) {}, "hwmon2", "fan1_div", "8"},
        {"pulse factor 2: 4 pulses a turn", [](PortIo& io, ChipSettings&) { dynamic_cast<FanPulsesTaker&>(io).TakeFanPulses({2, 1, 1}); },
         "hwmon2", "fan1_pulses", "4"},
        {"factor 1: the usual 2", [](PortIo&, ChipSettings&) {}, "hwmon2", "fan2_pulses", "2"},
        {"the pulses count in fan 1's limit", [](PortIo&, ChipSettings&) {}, "hwmon2", "fan1_min", "350"},
        {"the master beep off", [](PortIo& io, ChipSettings&) { SetHardwareBeep(io, false); }, "hwmon2", "beep_enable", "0"},
        {"and on", [](PortIo& io, ChipSettings&) { SetHardwareBeep(io, true); }, "hwmon2", "beep_enable", "1"},
        {"the case-open beep", [](PortIo& io, ChipSettings&) { SetCaseOpenBeep(io, true); }, "hwmon2", "intrusion0_beep", "1"},
    };
    // clang-format on
    Put(File("hwmon2", "fan2_pulses"), "1\n");
    testing::internal::CaptureStderr();
    for (const Write& w : writes) {
        w.write(port, settings);
        EXPECT_EQ(Contents(File(w.hwmon, w.file)), w.expected) << w.what;
    }
    // The kept registers read back as chip control wrote them.
    EXPECT_EQ(ReadRegister(port, 0x39), 0) << "thermometer 1 has none but the program's";
    EXPECT_EQ(ReadRegister(port, 0x2B), 144);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "") << "every file here takes its value";
}

// A negative rail's limits are magnitudes: the upper one is the feature's minimum, through the
// board's compute -@*7.5.
TEST(SensorsControlPort, ANegativeRailsUpperMagnitudeIsItsMinimum)
{
    if (!test::InsideTree("desktop-intel"))
        return;
    const std::unique_ptr<SensorsSource> source = Open();
    ASSERT_TRUE(source);
    ASSERT_EQ(source->Map().At(Reading::N12), (SensorRef{"it87-isa-0a40", "in5"}));
    SensorsControlPort port(*source);
    ChipSettings settings;
    SetVoltageLimits(port, settings, VoltageChannel::N12); // 226 and 205 counts: 12.548 V and 11.382 V
    EXPECT_NEAR(*source->Value(Reading::N12, FeatureSetting::InMin), -12.548, 0.01);
    EXPECT_NEAR(*source->Value(Reading::N12, FeatureSetting::InMax), -11.382, 0.01);
    EXPECT_EQ(Contents(File("hwmon1", "in5_min")), "1673");
    EXPECT_EQ(Contents(File("hwmon1", "in5_max")), "1517");
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A file the driver does not let us write, a limit it has no file for and a chip that is gone are
// each said once per chip; the other files are written and the readings go on.
TEST(SensorsControlPort, AWriteThatCannotReachTheDriverIsSaidOnceAndTheRestGoesOn)
{
    if (!test::InsideTree("desktop-amd"))
        return;
    ASSERT_EQ(::chmod(File("hwmon2", "in0_max").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(File("hwmon2", "fan1_div").c_str(), 0444), 0); // the driver chooses it itself
    const std::unique_ptr<SensorsSource> source = Open();
    ASSERT_TRUE(source);
    SensorsControlPort port(*source);
    ChipSettings settings;

    testing::internal::CaptureStderr();
    for (int round = 0; round < 2; ++round) {
        settings.tolerance = static_cast<std::uint8_t>(5 + round);
        SetVoltageAlarm(port, settings, VoltageChannel::Core1, true);
        SetTemperatureLimit(port, 1, 60, 55, true); // k10temp has no temp1_max
    }
    EXPECT_EQ(Contents(File("hwmon2", "in0_min")), "2064") << "the lower limit still goes on";
    // A divisor the driver keeps to itself is passed by quietly: its control says why.
    SetFanDivisor(port, settings, 1, 2);
    EXPECT_EQ(Contents(File("hwmon2", "fan1_div")), "8");
    EXPECT_EQ(source->Controls().noDivisor[0], "nct6775-isa-0290: fan1_div is read-only.");
    source->SetMapping(Reading::Temp2, SensorRef{"it87-isa-0a40", "temp1"}); // gone since
    source->BeginPass();
    SetTemperatureLimit(port, 2, 60, 55, true);
    SetTemperatureLimit(port, 2, 61, 55, true);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(said, "nct6775-isa-0290: in0_max is read-only"), 1u) << said;
    EXPECT_EQ(Count(said, "k10temp-pci-00c3 has no temp1_max"), 1u) << said;
    EXPECT_EQ(Count(said, "the chip it87-isa-0a40 is not there"), 1u) << said;
    EXPECT_EQ(Count(said, "\n"), 3u) << said;
    EXPECT_TRUE(source->Temperature(1, HalfDegree::Read)) << "monitoring goes on";
}

// Each control is enabled where the mapped feature's driver has its file, else says why.
TEST(SensorsControlPort, ControlsAreTheDriversWhereItHasTheirFiles)
{
    if (!test::InsideTree("desktop-amd"))
        return;
    ASSERT_EQ(std::remove(File("hwmon2", "fan2_div").c_str()), 0);
    const std::unique_ptr<SensorsSource> source = Open();
    ASSERT_TRUE(source);
    ChipControls controls = source->Controls();
    EXPECT_EQ(controls.noDivisor[0], "");
    EXPECT_EQ(controls.noPulses[0], "");
    EXPECT_EQ(controls.noDivisor[1], "nct6775-isa-0290 has no fan2_div: it counts the speed itself.");
    EXPECT_EQ(controls.noPulses[1], "");
    EXPECT_EQ(controls.noHardwareBeep, "") << "nct6775 has beep_enable";
    EXPECT_NE(controls.noCaseOpenBeep.find("nct6775-isa-0290 has no intrusion0_beep"), std::string::npos)
        << controls.noCaseOpenBeep;

    Put(File("hwmon2", "intrusion0_beep"), "0\n");
    ASSERT_EQ(::chmod(File("hwmon2", "fan1_pulses").c_str(), 0444), 0);
    source->SetMapping(Reading::Fan3, std::nullopt);
    source->SetMapping(Reading::Fan2, SensorRef{"it87-isa-0a40", "fan2"});
    source->BeginPass();
    controls = source->Controls();
    EXPECT_EQ(controls.noPulses[0], "nct6775-isa-0290: fan1_pulses is read-only.");
    EXPECT_EQ(controls.noDivisor[1], "the chip it87-isa-0a40 is not there.");
    EXPECT_EQ(controls.noDivisor[2], "No sensor is chosen for this fan.");
    // The scan that looks for the missing chip finds the new file.
    EXPECT_EQ(controls.noCaseOpenBeep, "");
}

} // namespace
} // namespace zorva
