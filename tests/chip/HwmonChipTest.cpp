/*
 * Tests HwmonChip, which answers register reads and writes from a hwmon sysfs attribute folder
 * instead of the ports. The read test runs 32 recorded driver fixtures. For each one it pokes the
 * same registers into a simulated chip and builds a hwmon tree from the fixture's files, in both
 * layouts. The sensor report and the watched registers must then agree. DriverStores models how
 * the driver turns a written value into a register and is checked against recorded writes. The
 * write tests then use it to show that each limit byte written through HwmonChip reaches the
 * driver as that byte. Further tests cover beep bits, registers kept in memory, device discovery
 * and files that refuse writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "chip/HwmonChip.h"
#include "chip/RegisterAccess.h"
#include "tests/chip/ChipTestSupport.h"
#include "tests/chip/HwmonTree.h"
#include "tools/SensorsReport.h"

namespace zorva {
namespace {

using test::HwmonLayout;

// ZORVA_KERNEL_DRIVER_FIXTURES comes from the build and names the folder of recorded read and
// write fixtures.
const QString kFixtures = QStringLiteral(ZORVA_KERNEL_DRIVER_FIXTURES);

QJsonObject LoadJson(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Fixture values are hex strings; one that does not parse gives 0.
int Hex(const QJsonValue& v) { return v.toString().toInt(nullptr, 16); }

// Flattens a JSON object of strings into the file-name-to-content map BuildHwmonTree takes.
std::map<std::string, std::string> Strings(const QJsonObject& o)
{
    std::map<std::string, std::string> out;
    for (auto it = o.begin(); it != o.end(); ++it)
        out[it.key().toStdString()] = it.value().toString().toStdString();
    return out;
}

// The driver shows an LM75 word as ((s16)word / 128) * 500, dropping the low seven bits toward
// zero: 0xFF7F shows as -0.5 degrees, 0xFFFF as 0. That word is all it can give back.
std::uint16_t AsTheDriverShowsIt(int word)
{
    // The int16 cast makes words with the top bit set negative, and the division truncates toward
    // zero. 0xFF7F is -129, giving -1 half and so 0xFF80; 0xFFFF is -1, giving 0.
    const int halves = static_cast<std::int16_t>(word) / 128;
    return static_cast<std::uint16_t>(halves * 128);
}

std::unique_ptr<PortIo> OpenHwmon(const std::string& root)
{
    // The folder is empty when no matching device is found, and the check reports the root.
    const HwmonDevice device = FindW83781dHwmon(root);
    EXPECT_FALSE(device.folder.empty()) << root;
    PortOpenResult opened = HwmonChip::Open(device);
    EXPECT_TRUE(opened.port) << opened.error;
    return std::move(opened.port);
}

std::uint8_t BankedRead(PortIo& io, std::uint8_t reg, int bank)
{
    // Bank select goes back to 0 afterwards, so later plain reads in a loop stay in bank 0.
    WriteRegister(io, reg::kBankSelect, static_cast<std::uint8_t>(bank));
    const std::uint8_t v = ReadRegister(io, reg);
    WriteRegister(io, reg::kBankSelect, 0);
    return v;
}

// Every register the programs read or write back, bank 0, with the bits that count.
struct Watched {
    // Register number within its bank.
    std::uint8_t reg;
    int bank;
    // Only bits set here are compared.
    std::uint8_t mask;
};
std::vector<Watched> WatchedRegisters()
{
    std::vector<Watched> regs;
    // Bank 0 registers 0x20 to 0x3D, compared in full.
    for (int r = 0x20; r <= 0x3D; ++r)
        regs.push_back({static_cast<std::uint8_t>(r), 0, 0xFF});
    for (const int r : {0x41, 0x42, 0x56, 0x57})
        regs.push_back({static_cast<std::uint8_t>(r), 0, 0xFF});
    regs.push_back({reg::kFanDivisor, 0, 0xF0}); // the low nibble holds the VID pins
    for (int bank = 1; bank <= 2; ++bank)
        for (int r = 0x50; r <= 0x56; ++r)
            if (r != reg::kBankedConfig)
                regs.push_back({static_cast<std::uint8_t>(r), bank, 0xFF});
    return regs;
}

TEST(HwmonChip, ReadsGiveWhatTheSimulatedChipGivesForTheSameRegisters)
{
    const QStringList cases = QDir(kFixtures + "/read").entryList({"read_*.json"}, QDir::Files, QDir::Name);
    // The exact count makes a missing or emptied fixture folder fail instead of passing with
    // nothing checked.
    ASSERT_EQ(cases.size(), 32);
    for (const QString& name : cases) {
        const QJsonObject fixture = LoadJson(kFixtures + "/read/" + name);
        auto sim = test::OpenSimulatedChip(test::NewChipPath());
        const QJsonObject set = fixture["registers_set"].toObject();
        // Keys are hex register numbers and values are hex bytes, all poked into bank 0.
        for (auto it = set.begin(); it != set.end(); ++it)
            sim->Poke(static_cast<std::uint8_t>(it.key().toInt(nullptr, 16)),
                      static_cast<std::uint8_t>(Hex(it.value())));
        const QJsonObject lm75 = fixture["lm75_set"].toObject();
        for (int bank = 1; bank <= 2; ++bank) {
            // Bank 1 takes temp2 and bank 2 takes temp3.
            const QJsonObject sensor = lm75[QStringLiteral("temp%1").arg(bank + 1)].toObject();
            const auto poke = [&](const char* key, std::uint8_t high) {
                const std::uint16_t word = AsTheDriverShowsIt(Hex(sensor[QLatin1String(key)]));
                // The word's high byte goes to the named register and its low byte to the next
                // one.
                sim->Poke(high, static_cast<std::uint8_t>(word >> 8), bank);
                sim->Poke(static_cast<std::uint8_t>(high + 1), static_cast<std::uint8_t>(word & 0xFF), bank);
            };
            poke("temp", reg::kBankedTemperature);
            poke("hyst", reg::kBankedHysteresis);
            poke("over", reg::kBankedOverTemp);
        }
        // The simulated chip's report is the expected text for both layouts.
        const std::string expected = tools::FormatSensors("", "", tools::ReadSensors(*sim));

        for (const HwmonLayout layout : {HwmonLayout::Flat, HwmonLayout::Device}) {
            SCOPED_TRACE(name.toStdString() + (layout == HwmonLayout::Flat ? " flat" : " device/"));
            const std::string root = test::BuildHwmonTree(test::NewScratchFolder("hwmon").toStdString(), layout,
                                                          Strings(fixture["sysfs"].toObject()));
            auto hwmon = OpenHwmon(root);
            ASSERT_TRUE(hwmon);
            EXPECT_EQ(tools::FormatSensors("", "", tools::ReadSensors(*hwmon)), expected);
            // Each watched register must agree in its masked bits when read through hwmon and
            // through the simulated chip.
            for (const Watched& w : WatchedRegisters())
                EXPECT_EQ(BankedRead(*hwmon, w.reg, w.bank) & w.mask, BankedRead(*sim, w.reg, w.bank) & w.mask)
                    << "register " << std::hex << int(w.reg) << " bank " << w.bank;
        }
    }
}

// What the driver stores for a value written to a limit file, as its README measured it.
int DriverStores(const std::string& attribute, long long v, int divisor = 2)
{
    // Voltage limits: (v + 8) / 16, clamped to 0 to 255, so 2000 mV stores 2008 / 16 = 125.
    if (attribute.rfind("in", 0) == 0)
        return static_cast<int>(std::clamp((v + 8) / 16, 0LL, 255LL));
    // temp1 holds whole degrees from millidegrees, clamped to -127 to 128. The uint8_t cast turns
    // -1 into 255, matching the byte in the register.
    if (attribute.rfind("temp1", 0) == 0)
        return static_cast<std::uint8_t>(std::clamp(v / 1000, -127LL, 128LL));
    // temp2 and temp3 round to the nearest half degree away from zero, then shift into a 16-bit
    // word. 47500 gives 47750 / 500 = 95 and 95 * 128 = 0x2F80; -500 gives -1, stored as 0xFF80.
    if (attribute.rfind("temp", 0) == 0) {
        const long long c = std::clamp(v, -55000LL, 125000LL);
        const long long halves = (c < 0 ? c - 250 : c + 250) / 500;
        return static_cast<std::uint16_t>(halves * 128);
    }
    // A fan limit of 0 rpm stores 255. Otherwise the count is 1350000 / (rpm * divisor), rounded
    // and clamped to 1 to 254. 4500 rpm at divisor 2 gives 1354500 / 9000 = 150.
    if (attribute.rfind("fan", 0) == 0) {
        if (v == 0)
            return 255;
        const long long rpm = std::clamp(v, 1LL, 1000000LL);
        return static_cast<int>(std::clamp((1350000 + rpm * divisor / 2) / (rpm * divisor), 1LL, 254LL));
    }
    // An attribute with no model fails the test, and -1 matches no stored value.
    ADD_FAILURE() << "no model for " << attribute;
    return -1;
}

TEST(HwmonChip, TheDriverModelMatchesTheRecordedWrites)
{
    struct Case {
        const char* file;
        int divisor;
    };
    // Each recorded write file is paired with the fan divisor in force while it was recorded.
    for (const Case c : {Case{"in0_max", 2}, Case{"temp1_max", 2}, Case{"temp2_max_hyst", 2}, Case{"fan1_min_div2", 2},
                         Case{"fan1_min_div8", 8}}) {
        int checked = 0;
        for (const QJsonValue step : LoadJson(kFixtures + "/write/write_" + c.file + ".json")["steps"].toArray()) {
            const QJsonObject s = step.toObject();
            const std::string attribute = s["write"].toString().toStdString();
            // Skips refused writes, steps without a register snapshot, and divisor writes, which
            // DriverStores does not model.
            if (s["status"].toString() != "ok" || !s.contains("registers_after") ||
                attribute.find("div") != std::string::npos)
                continue;
            const QJsonObject after = s["registers_after"].toObject();
            // Takes the register byte that holds the written attribute; any other attribute here
            // is temp2's hysteresis word.
            const int stored = attribute == "in0_max"     ? Hex(after["bank0"].toObject()["0x2b"])
                               : attribute == "temp1_max" ? Hex(after["bank0"].toObject()["0x39"])
                               : attribute == "fan1_min"  ? Hex(after["bank0"].toObject()["0x3b"])
                                                          : Hex(after["lm75"].toObject()["temp2"].toObject()["hyst"]);
            bool ok = false;
            const long long value = s["value"].toString().toLongLong(&ok);
            if (!ok)
                continue; // out of long long's range: the driver refuses those anyway
            EXPECT_EQ(DriverStores(attribute, value, c.divisor), stored) << attribute << " <- " << value;
            ++checked;
        }
        // More than five checked steps shows the fixture actually fed the model.
        EXPECT_GT(checked, 5) << c.file;
    }
}

class HwmonWrites : public testing::Test {
protected:
    // All write tests start from the first read fixture in the flat layout.
    void SetUp() override
    {
        const QJsonObject fixture = LoadJson(kFixtures + "/read/read_00.json");
        root = test::BuildHwmonTree(test::NewScratchFolder("hwmon").toStdString(), HwmonLayout::Flat,
                                    Strings(fixture["sysfs"].toObject()));
        folder = test::AttributeFolder(root, HwmonLayout::Flat);
        io = OpenHwmon(root);
        ASSERT_TRUE(io);
    }
    // Reads an attribute file as a number, the value the driver would show.
    long File(const std::string& name) { return std::stol(test::ReadAttribute(folder, name)); }

    std::string root, folder;
    std::unique_ptr<PortIo> io;
};

TEST_F(HwmonWrites, EveryLimitByteIsStoredByTheDriverAsThatByte)
{
    // For every byte, a write through HwmonChip turns into a file value. Mapping that value back
    // through DriverStores must give the same byte.
    for (int v = 0; v <= 255; ++v) {
        const auto byte = static_cast<std::uint8_t>(v);
        for (int n = 0; n < 7; ++n) {
            // Registers 0x2B + 2n and 0x2C + 2n are the max and min limits of in<n>, as the two
            // checks below read them.
            WriteRegister(*io, static_cast<std::uint8_t>(0x2B + 2 * n), byte);
            WriteRegister(*io, static_cast<std::uint8_t>(0x2C + 2 * n), byte);
            EXPECT_EQ(DriverStores("in", File("in" + std::to_string(n) + "_max")), v);
            EXPECT_EQ(DriverStores("in", File("in" + std::to_string(n) + "_min")), v);
        }
        WriteRegister(*io, 0x39, byte);
        WriteRegister(*io, 0x3A, byte);
        EXPECT_EQ(DriverStores("temp1", File("temp1_max")), v);
        EXPECT_EQ(DriverStores("temp1", File("temp1_max_hyst")), v);
        // Sensors 2 and 3 hold -55 to 125 degrees; the programs write the high byte, then 0.
        if (v <= 125 || v >= 0xC9) {
            for (int bank = 1; bank <= 2; ++bank) {
                const std::string t = "temp" + std::to_string(bank + 1);
                WriteRegister(*io, reg::kBankSelect, static_cast<std::uint8_t>(bank));
                WriteRegister(*io, reg::kBankedHysteresis, byte);
                WriteRegister(*io, reg::kBankedHysteresisLow, 0);
                WriteRegister(*io, reg::kBankedOverTemp, byte);
                WriteRegister(*io, reg::kBankedOverTempLow, 0);
                WriteRegister(*io, reg::kBankSelect, 0);
                // With the low byte written as 0, the stored word is the byte shifted up by 8.
                EXPECT_EQ(DriverStores(t, File(t + "_max_hyst")), v << 8) << t << " " << v;
                EXPECT_EQ(DriverStores(t, File(t + "_max")), v << 8) << t << " " << v;
            }
        }
    }
}

TEST_F(HwmonWrites, FanLimitsFollowTheDivisorInTheDriver)
{
    // Codes 0 to 3 select divisors 1, 2, 4 and 8.
    for (const int code : {0, 1, 2, 3}) {
        const int divisor = 1 << code;
        // The same code goes into fan1's field (bits 4 and 5) and fan2's (bits 6 and 7); the low
        // nibble is set to show it is not compared.
        WriteRegister(*io, reg::kFanDivisor, static_cast<std::uint8_t>(code << 4 | code << 6 | 0x0F));
        EXPECT_EQ(File("fan1_div"), divisor);
        EXPECT_EQ(File("fan2_div"), divisor);
        EXPECT_EQ(ReadRegister(*io, reg::kFanDivisor) & 0xF0, code << 4 | code << 6);
        // Every count from 1 to 255 reaches the rpm file and reads back unchanged at each divisor.
        for (int v = 1; v <= 255; ++v) {
            WriteRegister(*io, 0x3B, static_cast<std::uint8_t>(v));
            EXPECT_EQ(DriverStores("fan", File("fan1_min"), divisor), v) << "divisor " << divisor;
            EXPECT_EQ(ReadRegister(*io, 0x3B), v);
        }
    }
    // A new divisor leaves the count limit as the chip would: the driver gets it again in rpm.
    WriteRegister(*io, 0x3B, 100);
    WriteRegister(*io, reg::kFanDivisor, 0x10);
    EXPECT_EQ(DriverStores("fan", File("fan1_min"), 2), 100);
    WriteRegister(*io, reg::kFanDivisor, 0x30);
    // Count 0 has no speed; the driver's smallest count is the nearest it holds.
    WriteRegister(*io, 0x3B, 0);
    EXPECT_EQ(DriverStores("fan", File("fan1_min"), 8), 1);
}

TEST_F(HwmonWrites, BeepBitsAndMasterSwitchGoToTheirFiles)
{
    WriteRegister(*io, reg::kBeepControl1, 0x5A);
    WriteRegister(*io, reg::kBeepControl2, 0x93);
    // The mask file joins the two beep registers without bit 0x80 of the second: (0x93 & 0x7F) <<
    // 8 | 0x5A gives 0x135A.
    EXPECT_EQ(File("beep_mask"), 0x135A);
    EXPECT_EQ(File("beep_enable"), 1);
    EXPECT_EQ(ReadRegister(*io, reg::kBeepControl1), 0x5A);
    EXPECT_EQ(ReadRegister(*io, reg::kBeepControl2), 0x93);
    // Clearing only bit 0x80 turns beep_enable off and leaves the mask as it was.
    WriteRegister(*io, reg::kBeepControl2, 0x13);
    EXPECT_EQ(File("beep_enable"), 0);
    EXPECT_EQ(File("beep_mask"), 0x135A);
}

TEST_F(HwmonWrites, RegistersTheDriverKeepsAreHeldHereAndWriteNoFile)
{
    // Reads every attribute file, so the before-and-after comparison catches a write to any of
    // them.
    const auto snapshot = [this] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files[entry.path().filename()] = test::ReadAttribute(folder, entry.path().filename());
        return files;
    };
    const auto before = snapshot();
    // These registers read back the value written while no file changes, so HwmonChip must keep
    // them itself.
    for (const std::uint8_t r : {reg::kConfig, reg::kTempSensorSetup, std::uint8_t{0x4B}, reg::kPin, reg::kIrq}) {
        WriteRegister(*io, r, 0x5A);
        EXPECT_EQ(ReadRegister(*io, r), 0x5A);
    }
    WriteRegister(*io, reg::kBankSelect, 1);
    WriteRegister(*io, reg::kBankedConfig, 0x18);
    WriteRegister(*io, reg::kBankSelect, 0);
    EXPECT_EQ(snapshot(), before);
    // The identification is the driver's name: a W83781D.
    EXPECT_EQ(CheckChipIdentity(*io).text, "5CA3");
    EXPECT_EQ(ReadRegister(*io, reg::kChipId), 0x10);
}

TEST(HwmonDevice, FoundInEitherLayoutOthersSkippedTheFirstOfTwo)
{
    for (const HwmonLayout layout : {HwmonLayout::Flat, HwmonLayout::Device}) {
        const std::string root = test::BuildHwmonTree(test::NewScratchFolder("hwmon").toStdString(), layout,
                                                      {{"name", "w83781d"}});
        // In both layouts the device is hwmon1, its folder is the attribute folder, and no note is
        // given.
        const HwmonDevice device = FindW83781dHwmon(root);
        EXPECT_EQ(device.name, "hwmon1");
        EXPECT_EQ(device.folder, test::AttributeFolder(root, layout));
        EXPECT_TRUE(device.note.empty());
    }
    const std::string root = test::BuildHwmonTree(test::NewScratchFolder("hwmon").toStdString(), HwmonLayout::Flat,
                                                  {{"name", "w83781d"}});
    // A second device with the same name is skipped: the first found stays, and the note names the
    // skipped one.
    std::filesystem::create_directories(root + "/class/hwmon/hwmon10/device");
    std::ofstream(root + "/class/hwmon/hwmon10/device/name") << "w83781d\n";
    const HwmonDevice device = FindW83781dHwmon(root);
    EXPECT_EQ(device.name, "hwmon1");
    EXPECT_NE(device.note.find("hwmon10/device"), std::string::npos) << device.note;

    // A root with no hwmon devices gives an empty folder.
    EXPECT_TRUE(FindW83781dHwmon(test::NewScratchFolder("empty").toStdString()).folder.empty());
}

// An ordinary user reads the driver's files but may not write them (root's, mode 644). Run as
// root, the child gives up root first so the files really refuse it.
TEST(HwmonChip, UnwritableFilesAreSaidOnceAndReadingGoesOn)
{
    const QJsonObject fixture = LoadJson(kFixtures + "/read/read_00.json");
    const std::string root = test::BuildHwmonTree(test::NewScratchFolder("hwmon").toStdString(), HwmonLayout::Device,
                                                  Strings(fixture["sysfs"].toObject()));
    const std::string folder = test::AttributeFolder(root, HwmonLayout::Device);
    // Open the way down to the tree for the other user, from the scratch root on.
    const std::filesystem::path scratchRoot = std::filesystem::path(root).parent_path();
    // Each directory from the attribute folder up to the scratch root becomes 0755, so the other
    // user can reach the files.
    for (std::filesystem::path p = folder; p != scratchRoot.parent_path(); p = p.parent_path())
        ::chmod(p.c_str(), 0755);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        ::chmod(entry.path().c_str(), 0644);
    const std::string before = test::ReadAttribute(folder, "in0_max");

    int err[2];
    ASSERT_EQ(::pipe(err), 0);
    const pid_t child = ::fork();
    // The child sends its stderr into the pipe. When run as root it switches all its ids to 65534,
    // so the root-owned 0644 files refuse its writes.
    if (child == 0) {
        ::dup2(err[1], STDERR_FILENO);
        // Exit codes 3, 4 and 5 tell apart a failed id switch, a failed open and a failed identity
        // or read check.
        if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(3);
        PortOpenResult opened = HwmonChip::Open(FindW83781dHwmon(root));
        if (!opened.port)
            ::_exit(4);
        // Three writes to in0_max plus one to temp1_max all fail, and the line count below must
        // still be one.
        for (int i = 0; i < 3; ++i)
            WriteRegister(*opened.port, 0x2B, 0x10);
        WriteRegister(*opened.port, 0x39, 50);
        ::_exit(CheckChipIdentity(*opened.port).matches && ReadRegister(*opened.port, 0x27) == 0x00 ? 0 : 5);
    }
    ::close(err[1]);
    std::string said;
    char buf[512];
    // Reads until end of file, which comes once the child exits, since the parent closed its own
    // write end.
    for (ssize_t n; (n = ::read(err[0], buf, sizeof buf)) > 0;)
        said.append(buf, static_cast<std::size_t>(n));
    ::close(err[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("in0_max cannot be written (Permission denied)"), std::string::npos) << said;
    EXPECT_NE(said.find("udev rule"), std::string::npos) << said;
    // The refused writes left in0_max as it was.
    EXPECT_EQ(test::ReadAttribute(folder, "in0_max"), before);
}

} // namespace
} // namespace zorva
