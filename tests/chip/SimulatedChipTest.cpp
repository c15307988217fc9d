/*
 * Exercises SimulatedChip, a file-backed model of the chip's registers. It covers power-on
 * contents, the address latch and banked registers, and fan counts and voltages derived from
 * settable inputs. It also covers readings pinned by Poke until their input is set, Reset, and one
 * chip shared between mappings and processes. The second half checks SimulatedChip::Open against
 * the file on disk: a missing file reads at power-on without being created, and foreign files,
 * symbolic links and other users' files are refused untouched in every access mode. A chip of
 * another layout is remade only by Reset, and a file truncated under a running chip makes it read
 * as absent.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "chip/RegisterAccess.h"
#include "chip/Sensors.h"
#include "tests/chip/ChipTestSupport.h"

namespace zorva {
namespace {

// The path is kept so a test can open the same chip a second time.
class SimulatedChipTest : public testing::Test {
protected:
    std::string path = test::NewChipPath();
    std::unique_ptr<SimulatedChip> chip = test::OpenSimulatedChip(path);
    PortIo& io = *chip;
};

// Peek's bank argument picks bank 1 or 2 for the registers each bank holds separately; the others
// are read in bank 0.
TEST_F(SimulatedChipTest, PowerOnRegisters)
{
    struct Case {
        std::uint8_t reg;
        int bank;
        std::uint8_t value;
    };
    const Case cases[] = {
        {0x40, 0, 0x08}, {0x47, 0, 0x50}, {0x48, 0, 0x2D}, {0x49, 0, 0x02}, {0x4A, 0, 0x01},
        {0x4B, 0, 0x44}, {0x4C, 0, 0x01}, {0x4D, 0, 0x15}, {0x4E, 0, 0x80}, {0x57, 0, 0x80},
        {0x58, 0, 0x10}, {0x56, 0, 0x00}, {0x2B, 0, 0x00}, {0x3B, 0, 0x00}, {0x52, 1, 0},
        {0x53, 1, 75},   {0x55, 1, 80},   {0x52, 2, 0},    {0x53, 2, 75},   {0x55, 2, 80},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chip->Peek(c.reg, c.bank), c.value) << std::hex << "register 0x" << int(c.reg) << " bank " << c.bank;
}

TEST_F(SimulatedChipTest, PowerOnInputsReadHealthy)
{
    // Sensor 1 has no half-degree register; sensor 2 powers on with its half set, giving 41.5.
    EXPECT_EQ(ReadTemperature(io, 1, HalfDegree::Read), 38.0f);
    EXPECT_EQ(ReadTemperature(io, 2, HalfDegree::Read), 41.5f);
    EXPECT_EQ(ReadTemperature(io, 3, HalfDegree::Read), 44.0f);
    // Sensor 3's read left bank 2 selected, so bank 0 is restored before the rest.
    WriteRegister(io, reg::kBankSelect, 0);
    // Power-on voltages by channel index. Each may miss by at most one count of that channel's
    // scale, since inputs are held as whole counts.
    const double nominal[kVoltageChannelCount] = {2.2, 2.2, 3.5, 5.0, 12.0, 12.0, 5.0};
    for (const VoltageChannelInfo& info : kVoltageChannels)
        EXPECT_NEAR(ReadVoltage(io, info.channel), nominal[Index(info.channel)], info.voltsPerCount);
    FanDivisor divisor{};
    ReadFanDivisors(io, divisor);
    EXPECT_EQ(divisor, (FanDivisor{2, 2}));
    const int rpm[kFanCount] = {4500, 3800, 2900};
    // A count round-trips within 1%. Fan 2's 3800 rpm becomes count 178, which reads back as
    // 1350000 / 356 = 3792.
    for (int fan = 1; fan <= kFanCount; ++fan)
        EXPECT_NEAR(ReadFanSpeed(io, fan, divisor, FanPulses{1, 1, 1}).rpm, rpm[fan - 1], rpm[fan - 1] / 100.0);
}

TEST_F(SimulatedChipTest, VendorByteFollowsBit7OfBankSelect)
{
    // Bit 7 alone picks the byte: set gives 0x5C and clear gives 0xA3, whatever the bank bits are.
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {{0x80, 0x5C}, {0x00, 0xA3}, {0x81, 0x5C}, {0x02, 0xA3}};
    for (const auto& [select, vendor] : cases) {
        WriteRegister(io, reg::kBankSelect, select);
        EXPECT_EQ(ReadRegister(io, reg::kVendorId), vendor) << "0x4E = " << int(select);
    }
}

TEST_F(SimulatedChipTest, LatchHoldsForAnyNumberOfDataAccesses)
{
    // One selection, then reads and a write through the data port; the latch is never reselected.
    SelectRegister(io, reg::kBeepControl1);
    EXPECT_EQ(ReadData(io), 0x00);
    WriteData(io, 0x21); // read-modify-write with one selection
    EXPECT_EQ(ReadData(io), 0x21);
    EXPECT_EQ(ReadData(io), 0x21);
    // The write reached the stored register, not only the latch.
    EXPECT_EQ(chip->Peek(reg::kBeepControl1), 0x21);
}

TEST_F(SimulatedChipTest, BanksKeepTheirOwnRegisters)
{
    // Writes to banked registers go to the bank selected at that moment.
    WriteRegister(io, reg::kBankSelect, 1);
    WriteRegister(io, reg::kBankedHysteresis, 60);
    WriteRegister(io, reg::kBankedOverTempLow, 0x11);
    WriteRegister(io, reg::kBankSelect, 0x80); // bank 0, vendor high byte
    WriteRegister(io, reg::kBeepControl1, 0x3F);
    EXPECT_EQ(chip->Peek(reg::kBankedHysteresis, 1), 60);
    // Bank 2 keeps its power-on 75 and bank 0's copy stays 0, so the writes reached bank 1 only.
    EXPECT_EQ(chip->Peek(reg::kBankedHysteresis, 2), 75);
    EXPECT_EQ(chip->Peek(reg::kBankedHysteresis, 0), 0);
    EXPECT_EQ(chip->Peek(reg::kBankedOverTempLow, 1), 0x11);
    EXPECT_EQ(chip->Peek(reg::kBeepControl1, 0), 0x3F);
    // Outside 0x50..0x56 every bank shows bank 0.
    WriteRegister(io, reg::kBankSelect, 2);
    EXPECT_EQ(ReadRegister(io, reg::kFanDivisor), 0x50);
}

// Counts are recomputed at every read as 1350000 / (rpm × divisor × pulses), rounded to nearest
// and never below 1. The stopped count replaces them when rpm is 0 or when the result is too
// large, as 337.5 is.
TEST_F(SimulatedChipTest, FanCountsFollowDivisorPulsesAndSpeedAtEachRead)
{
    const std::uint8_t fan1 = reg::kFanCount1, fan3 = reg::kFanCount1 + 2;
    // 1350000 / (4500 × 2) = 150.
    EXPECT_EQ(ReadRegister(io, fan1), 150);    // 4500 rpm, divisor 2
    WriteRegister(io, reg::kFanDivisor, 0x60); // fan 1 divisor 4
    // Divisor 4 halves it: 1350000 / (4500 × 4) = 75.
    EXPECT_EQ(ReadRegister(io, fan1), 75);
    EXPECT_EQ(ReadRegister(io, fan3), 233); // fan 3 keeps divisor 2
    chip->SetFanPulses(1, 2);
    EXPECT_EQ(ReadRegister(io, fan1), 38); // 37.5 rounded
    chip->SetFanRpm(1, 500);               // 1350000 / 4000: beyond the counter
    EXPECT_EQ(ReadRegister(io, fan1), kStoppedCount);
    chip->SetFanRpm(3, 0);
    EXPECT_EQ(ReadRegister(io, fan3), kStoppedCount);
    chip->SetFanRpm(3, 100000000);
    // 1350000 / 200000000 would round to 0, yet the count stays at 1.
    EXPECT_EQ(ReadRegister(io, fan3), 1);
}

TEST_F(SimulatedChipTest, InputsBecomeHeldCounts)
{
    const std::uint8_t n12 = Info(VoltageChannel::N12).reading;
    chip->SetVoltage(VoltageChannel::N12, 12.0);
    EXPECT_EQ(ReadRegister(io, n12), 216); // 216.1
    // Out-of-range inputs are held to the byte: far too high gives 255 and zero gives 0.
    chip->SetVoltage(VoltageChannel::N12, 1e30);
    EXPECT_EQ(ReadRegister(io, n12), 255);
    chip->SetVoltage(VoltageChannel::N12, 0.0);
    EXPECT_EQ(ReadRegister(io, n12), 0);

    chip->SetTemperature(2, 47.5);
    chip->SetTemperature(1, 38.5); // sensor 1 has no half degree
    // 300 degrees is beyond a byte, so the whole degrees hold at 255 with the half set.
    chip->SetTemperature(3, 300);
    // 47.5 splits into 47 whole degrees plus the half byte.
    EXPECT_EQ(ReadTemperature(io, 2, HalfDegree::Read), 47.5f);
    EXPECT_EQ(ReadTemperature(io, 1, HalfDegree::Read), 38.0f);
    EXPECT_EQ(ReadTemperature(io, 3, HalfDegree::Read), 255.5f); // the most the registers hold
}

TEST_F(SimulatedChipTest, PokePinsAReadingUntilItsInputIsSet)
{
    // Poke pins the count: switching the divisor to 8, which would change a computed count, leaves
    // 254.
    chip->Poke(reg::kFanCount1, 254);
    WriteRegister(io, reg::kFanDivisor, 0xF0);
    EXPECT_EQ(ReadRegister(io, reg::kFanCount1), 254);
    WriteData(io, 7); // measurement registers are read-only to the ports
    EXPECT_EQ(ReadRegister(io, reg::kFanCount1), 254);
    chip->SetFanRpm(1, 4500);
    EXPECT_EQ(ReadRegister(io, reg::kFanCount1), 38); // 4500 rpm at divisor 8

    chip->Poke(reg::kBankedTemperature, 90, 1);
    chip->SetTemperature(3, 50); // another input: the pin stays
    EXPECT_EQ(chip->Peek(reg::kBankedTemperature, 1), 90);
    chip->SetTemperature(2, 50);
    // Setting sensor 2, whose input feeds this register, replaces the pin with 50.
    EXPECT_EQ(chip->Peek(reg::kBankedTemperature, 1), 50);
}

TEST_F(SimulatedChipTest, ResetRestoresPowerOn)
{
    // Changes a register, a pinned reading and an input, so Reset must undo all three.
    WriteRegister(io, reg::kFanDivisor, 0xF0);
    chip->Poke(reg::kTemperature1, 99);
    chip->SetFanRpm(2, 0);
    chip->Reset();
    EXPECT_EQ(chip->Peek(reg::kFanDivisor), 0x50);
    // The pin is gone, and sensor 1 reads its power-on 38 again.
    EXPECT_EQ(chip->Peek(reg::kTemperature1), 38);
    EXPECT_EQ(chip->Peek(reg::kFanCount1 + 1), 178); // 3800 rpm again
}

TEST_F(SimulatedChipTest, TwoMappingsSeeOneChip)
{
    // A second SimulatedChip on the same path; the two share one latch and one register set.
    auto other = test::OpenSimulatedChip(path);
    SelectRegister(io, reg::kFanDivisor);
    // Selected through io, read through other.
    EXPECT_EQ(ReadData(*other), 0x50);
    WriteData(*other, 0xF0);
    EXPECT_EQ(ReadData(io), 0xF0);
    // An input set through one mapping changes what the other reads.
    other->SetFanRpm(1, 0);
    EXPECT_EQ(ReadRegister(io, reg::kFanCount1), kStoppedCount);
}

TEST_F(SimulatedChipTest, AnotherProcessSharesTheLatch)
{
    SelectRegister(io, reg::kFanDivisor);
    // The latch is set before forking; the child opens its own mapping of the file rather than
    // using the inherited object.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child maps the file itself, reads through the parent's selection, then selects 0x58.
        PortOpenResult opened = SimulatedChip::Open(path);
        const bool ok = opened.port && ReadData(*opened.port) == 0x50;
        if (opened.port)
            SelectRegister(*opened.port, reg::kChipId);
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child did not read 0x47 through the parent's selection";
    // The child's selection of kChipId shows here: its power-on 0x10 comes back with no select
    // from the parent.
    EXPECT_EQ(ReadData(io), 0x10);
}

// Returns a marker instead of an empty array when the file cannot be opened, so an unreadable file
// never compares equal to an expected empty file.
QByteArray FileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A failed ASSERT_TRUE here ends only this helper; the calling test goes on.
void WriteFile(const std::string& path, const QByteArray& bytes)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Each access mode Open takes, for the checks that hold for all of them.
constexpr SimAccess kEveryAccess[] = {SimAccess::Drive, SimAccess::Read, SimAccess::Reset};

TEST(SimulatedChipFile, AValidChipIsKeptAndReadingCreatesNothing)
{
    const std::string path = test::NewChipPath();
    // The path does not exist yet.
    const PortOpenResult missing = SimulatedChip::Open(path, SimAccess::Read);
    ASSERT_TRUE(missing.port) << missing.error;
    EXPECT_EQ(static_cast<SimulatedChip&>(*missing.port).Peek(reg::kFanDivisor), 0x50) << "a new chip reads at "
                                                                                          "power-on";
    // Read access on a missing file gives a power-on chip without creating the file.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path))) << "reading creates no file";

    // Creates the file and changes one register, so the reopens below show kept contents rather
    // than a fresh chip.
    test::OpenSimulatedChip(path)->Poke(reg::kFanDivisor, 0xF0);
    const QByteArray bytes = FileBytes(path);
    for (const SimAccess access : {SimAccess::Drive, SimAccess::Read}) {
        const PortOpenResult opened = SimulatedChip::Open(path, access);
        ASSERT_TRUE(opened.port) << opened.error;
        EXPECT_EQ(static_cast<SimulatedChip&>(*opened.port).Peek(reg::kFanDivisor), 0xF0);
    }
    // Opening with Drive or Read rewrote nothing.
    EXPECT_EQ(FileBytes(path), bytes);
}

// Whatever the command, a file that is not this user's chip is refused with its path and kept.
TEST(SimulatedChipFile, AFileThatIsNoChipIsRefusedAndLeftAlone)
{
    // A real chip file supplies the bytes and the size for the cases below.
    const std::string valid = test::NewChipPath();
    test::OpenSimulatedChip(valid);
    const QByteArray chip = FileBytes(valid);
    const struct {
        const char* what;
        QByteArray bytes;
    } foreign[] = {
        {"a text file", "my notes\nkeep them\n"},
        {"empty", ""},
        {"too short", chip.left(3)},
        {"right size, no magic", QByteArray(chip.size(), '\0')},
    };
    // Each foreign file is refused in all three modes, Reset included, and its bytes are left as
    // they were.
    for (const auto& [what, bytes] : foreign) {
        const std::string path = test::NewChipPath();
        WriteFile(path, bytes);
        for (const SimAccess access : kEveryAccess) {
            const PortOpenResult opened = SimulatedChip::Open(path, access);
            EXPECT_FALSE(opened.port) << what;
            EXPECT_NE(opened.error.find(path + " is not a simulated chip"), std::string::npos) << opened.error;
        }
        EXPECT_EQ(FileBytes(path), bytes) << what;
    }

    // A symbolic link is refused even though it points at a valid chip.
    const std::string link = test::NewChipPath();
    ASSERT_EQ(::symlink(valid.c_str(), link.c_str()), 0);
    for (const SimAccess access : kEveryAccess) {
        const PortOpenResult opened = SimulatedChip::Open(link, access);
        EXPECT_FALSE(opened.port);
        EXPECT_NE(opened.error.find("symbolic link"), std::string::npos) << opened.error;
    }

    // Giving a file to another owner needs root, so this part runs only as root.
    if (::getuid() == 0) {
        const std::string others = test::NewChipPath();
        WriteFile(others, chip);
        ASSERT_EQ(::chown(others.c_str(), 65534, 65534), 0);
        for (const SimAccess access : kEveryAccess) {
            const PortOpenResult opened = SimulatedChip::Open(others, access);
            EXPECT_FALSE(opened.port);
            EXPECT_NE(opened.error.find("belongs to another user"), std::string::npos) << opened.error;
        }
        EXPECT_EQ(FileBytes(others), chip);
    }
    // The link's target, the valid chip, was not changed.
    EXPECT_EQ(FileBytes(valid), chip);
}

TEST(SimulatedChipFile, OnlyResetRemakesAChipOfAnotherLayout)
{
    const std::string valid = test::NewChipPath();
    test::OpenSimulatedChip(valid);
    const QByteArray chip = FileBytes(valid);
    QByteArray otherVersion = chip;
    // Changing the version byte keeps the magic, so the refusal differs from the foreign-file one.
    otherVersion[4] = static_cast<char>(otherVersion[4] + 1); // the version follows the 4-byte magic
    const struct {
        const char* what;
        QByteArray bytes;
    } layouts[] = {
        {"other version", otherVersion},
        {"shorter", chip.left(40)},
        {"longer", chip + QByteArray(100, '\x7F')},
    };
    // Drive and Read refuse with a message naming the reset command and leave the file as it was.
    // Reset then rewrites it at power-on and at the current size, unlike the 3-byte file, which
    // Reset also refused.
    for (const auto& [what, bytes] : layouts) {
        const std::string path = test::NewChipPath();
        WriteFile(path, bytes);
        for (const SimAccess access : {SimAccess::Drive, SimAccess::Read}) {
            const PortOpenResult opened = SimulatedChip::Open(path, access);
            EXPECT_FALSE(opened.port) << what;
            EXPECT_NE(opened.error.find("zorva-chip reset"), std::string::npos) << opened.error;
        }
        EXPECT_EQ(FileBytes(path), bytes) << what;
        const PortOpenResult reset = SimulatedChip::Open(path, SimAccess::Reset);
        ASSERT_TRUE(reset.port) << what << ": " << reset.error;
        EXPECT_EQ(static_cast<SimulatedChip&>(*reset.port).Peek(reg::kBankSelect), 0x80) << what;
        EXPECT_EQ(FileBytes(path).size(), chip.size()) << what;
    }
}

// A program whose chip file is cut short goes on; the chip reads as absent from then on.
TEST(SimulatedChipFile, AFileCutShortUnderARunningProgramMakesTheChipAbsent)
{
    const std::string path = test::NewChipPath();
    auto chip = test::OpenSimulatedChip(path);
    PortIo& io = *chip;
    EXPECT_EQ(ReadRegister(io, reg::kFanDivisor), 0x50);
    // The file is cut to zero bytes while the chip still maps it.
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    EXPECT_EQ(ReadRegister(io, reg::kFanDivisor), 0xFF);
    // This write is lost, and the reads after it still give 0xFF.
    WriteRegister(io, reg::kFanDivisor, 0x10);
    EXPECT_EQ(ReadRegister(io, reg::kTemperature1), 0xFF);
    // Peek reads 0xFF too.
    EXPECT_EQ(chip->Peek(reg::kBankSelect), 0xFF);
}

TEST(SimulatedChipFile, UnusablePathIsAnError)
{
    // The folder does not exist, so Open fails with that path in its error.
    const PortOpenResult opened = SimulatedChip::Open(test::NewChipPath() + "/missing-folder/w83781d");
    EXPECT_FALSE(opened.port);
    EXPECT_NE(opened.error.find("missing-folder"), std::string::npos) << opened.error;
}

} // namespace
} // namespace zorva
