/*
 * Tests the zorva-port helper, which HelperPort::Start launches on a simulated chip file or a
 * plain port file. CleanMachine provides the --sysfs and --ioports paths. The tests check that the
 * helper keeps no capabilities and sets NoNewPrivs, and that readings and writes through it match
 * the simulated chip. They check that it refuses other chips and possible drivers and touches no
 * port but the chip's two. They also check that it ends when its parent dies and ignores
 * LD_PRELOAD. Status parses /proc/<pid>/status, and Registers snapshots the registers so each
 * refusal can be shown to have written nothing.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "chip/ChipControl.h"
#include "chip/HelperPort.h"
#include "chip/RegisterAccess.h"
#include "tests/chip/ChipTestSupport.h"
#include "tools/SensorsReport.h"

namespace zorva {
namespace {

// ZORVA_BIN_DIR comes from the build and gives the folder holding the helper binary.
const std::string kHelper = ZORVA_BIN_DIR "/zorva-port";

// A sysfs root without any driver and an ioports listing that shows the ports free.
struct CleanMachine {
    CleanMachine()
    {
        const QString folder = test::NewScratchFolder("machine");
        sysfs = (folder + "/sys").toStdString();
        QDir().mkpath(QString::fromStdString(sysfs));
        ioports = (folder + "/ioports").toStdString();
        // The temporary stream writes the listing and closes at the end of the statement. The pnp
        // entry has no driver beneath it, so the ports read as free.
        std::ofstream(ioports) << "0000-0cf7 : PCI Bus 0000:00\n  0290-029f : pnp 00:0b\n";
    }
    // kind chooses --sim-file or --port-file; the other arguments always point the helper at this
    // fake machine.
    std::vector<std::string> Args(const char* kind, const std::string& file) const
    {
        return {kind, file, "--sysfs", sysfs, "--ioports", ioports};
    }
    std::string sysfs, ioports;
};

// Returns an empty map when the status file cannot be opened, which is how a helper that has ended
// shows up.
std::map<std::string, std::string> Status(pid_t pid)
{
    std::map<std::string, std::string> fields;
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    // Each line splits at its first colon, and leading blanks and tabs are dropped from the value.
    // If nothing follows, find_first_not_of gives npos, and min turns that into an empty value.
    for (std::string line; std::getline(in, line);)
        if (const auto colon = line.find(':'); colon != std::string::npos)
            fields[line.substr(0, colon)] = line.substr(std::min(line.size(),
                                                                 line.find_first_not_of(" \t", colon + 1)));
    return fields;
}

// Every register a wrong write could reach, bank select aside (identification may set it).
std::vector<std::uint8_t> Registers(SimulatedChip& chip)
{
    std::vector<std::uint8_t> all;
    // Covers bank 0 registers 0 to 0x7F, then 0x50 to 0x56 in banks 1 and 2.
    for (int r = 0; r < 0x80; ++r)
        if (r != reg::kBankSelect)
            all.push_back(chip.Peek(static_cast<std::uint8_t>(r)));
    for (int bank = 1; bank <= 2; ++bank)
        for (int r = 0x50; r <= 0x56; ++r)
            all.push_back(chip.Peek(static_cast<std::uint8_t>(r), bank));
    return all;
}

TEST(HelperPort, ServesTheChipAsItIsWithoutAnyPrivilegeLeft)
{
    const CleanMachine machine;
    const std::string path = test::NewChipPath();
    auto sim = test::OpenSimulatedChip(path);
    sim->SetTemperature(2, 47.5);
    PortOpenResult opened = HelperPort::Start(kHelper, machine.Args("--sim-file", path));
    ASSERT_TRUE(opened.port) << opened.error;
    PortIo& helped = *opened.port;

    // The helper's pid points the status read at the helper process rather than this test.
    const auto status = Status(static_cast<HelperPort&>(helped).HelperPid());
    // All four capability masks must be zero.
    for (const char* set : {"CapInh", "CapPrm", "CapEff", "CapAmb"})
        EXPECT_EQ(status.at(set), "0000000000000000") << set;
    EXPECT_EQ(status.at("NoNewPrivs"), "1");

    // The whole formatted report is compared, so any reading that differs through the helper fails
    // the test.
    EXPECT_EQ(tools::FormatSensors("", "", tools::ReadSensors(helped)),
              tools::FormatSensors("", "", tools::ReadSensors(*sim)));
    // A cycle's readings come in one go a moment later: the chip converts only about once a second.
    sim->SetTemperature(3, 50);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(ReadTemperature(helped, 3, HalfDegree::Read), 50.0f);
    EXPECT_EQ(ReadRegister(helped, reg::kBankSelect), 2) << "the bank select is the cycle's, not the helper's";
    // Bank select goes back to 0 before the limit writes, so the next read shows the writes
    // arrived in order.
    WriteRegister(helped, reg::kBankSelect, 0);
    ChipSettings settings;
    SetVoltageLimits(helped, settings, VoltageChannel::P12);
    SetTemperatureLimit(helped, 2, 60, 55, true);
    // Writes need no answer; the next read comes back only after them.
    EXPECT_EQ(ReadRegister(helped, reg::kBankSelect), 0);
    // A divisor written is read back at once, not from the cycle's earlier reading.
    SetFanDivisor(helped, settings, 1, 8);
    FanDivisor divisor{};
    ReadFanDivisors(helped, divisor);
    EXPECT_EQ(divisor[0], 8);
    // The divisor of 8 shows up on the chip itself as both bits of mask 0x30.
    EXPECT_EQ(sim->Peek(reg::kFanDivisor) & 0x30, 0x30);
    EXPECT_EQ(sim->Peek(0x33), 207); // 12.6 V / 0.0608
    // SetTemperatureLimit for sensor 2 lands in bank 1 as over-temperature 60 and hysteresis 55.
    EXPECT_EQ(sim->Peek(reg::kBankedOverTemp, 1), 60);
    EXPECT_EQ(sim->Peek(reg::kBankedHysteresis, 1), 55);
}

TEST(HelperPort, AnythingButAW83781dAnswersAndGetsNoWrite)
{
    const CleanMachine machine;
    struct Identity {
        std::uint8_t high, low, chipId, config;
        const char* answer;
    };
    // Each case is a chip the helper must refuse, with the text its refusal has to contain. The
    // vendor register gives its high byte while bank select is 0x80 and its low byte at bank 0, so
    // both halves are poked.
    for (const Identity id : {Identity{0x5C, 0xA3, 0x30, 0x01, "vendor 0x5CA3, chip ID 0x30 (a W83782D)"},
                              Identity{0x5C, 0xA3, 0x40, 0x01, "chip ID 0x40 (a W83783S)"},
                              Identity{0x12, 0x34, 0x10, 0x01, "vendor 0x1234, chip ID 0x10"},
                              Identity{0x5C, 0xA3, 0x10, 0x81, "configuration 0x81"}}) {
        const std::string path = test::NewChipPath();
        auto sim = test::OpenSimulatedChip(path);
        sim->Poke(reg::kBankSelect, 0x80);
        sim->Poke(reg::kVendorId, id.high);
        sim->Poke(reg::kBankSelect, 0x00);
        sim->Poke(reg::kVendorId, id.low);
        sim->Poke(reg::kChipId, id.chipId);
        sim->Poke(reg::kConfig, id.config);
        // The snapshot is taken before the helper runs, so any write during identification would
        // show.
        const auto before = Registers(*sim);
        const PortOpenResult opened = HelperPort::Start(kHelper, machine.Args("--sim-file", path));
        EXPECT_FALSE(opened.port);
        EXPECT_NE(opened.error.find(id.answer), std::string::npos) << opened.error;
        EXPECT_NE(opened.error.find("nothing was written"), std::string::npos) << opened.error;
        EXPECT_EQ(Registers(*sim), before) << id.answer;
    }
}

// A regular file stands in for the ports: byte n is port n. The address byte reads back, but no
// register file stands behind the data byte.
TEST(HelperPort, TouchesNoPortButTheChipsTwo)
{
    const CleanMachine machine;
    // Every port byte starts at 0xFF, so the data port answers 0xFF and no register file answers
    // behind it.
    const QString file = test::NewScratchFolder("ports") + "/ports";
    QFile ports(file);
    ASSERT_TRUE(ports.open(QIODevice::WriteOnly));
    ports.write(QByteArray(0x400, '\xFF'));
    ports.close();
    const PortOpenResult opened = HelperPort::Start(kHelper, machine.Args("--port-file", file.toStdString()));
    EXPECT_FALSE(opened.port);
    // The helper refuses and reports the identity the ports gave.
    EXPECT_NE(opened.error.find("answer with vendor 0x8000, chip ID 0x00"), std::string::npos) << opened.error;
    ASSERT_TRUE(ports.open(QIODevice::ReadOnly));
    const QByteArray after = ports.readAll();
    // Every byte except the address and data ports must still be 0xFF.
    for (int port = 0; port < after.size(); ++port) {
        if (port != kAddressPort && port != kDataPort) {
            ASSERT_EQ(after[port], '\xFF') << "port " << port;
        }
    }
}

TEST(HelperPort, RefusesWhileADriverCouldHoldThePorts)
{
    const std::string path = test::NewChipPath();
    auto sim = test::OpenSimulatedChip(path);
    const auto before = Registers(*sim);
    {
        const CleanMachine machine;
        // A driver folder under the fake sysfs makes the helper treat the driver as loaded.
        QDir().mkpath(QString::fromStdString(machine.sysfs + "/bus/i2c/drivers/w83781d"));
        const PortOpenResult opened = HelperPort::Start(kHelper, machine.Args("--sim-file", path));
        EXPECT_NE(opened.error.find("w83781d is loaded"), std::string::npos) << opened.error;
    }
    {
        const CleanMachine machine;
        // Zeroed ranges hide which ports are claimed, so the helper asks for a check by hand
        // instead of going on.
        std::ofstream(machine.ioports) << "0000-0000 : PCI Bus 0000:00\n  0000-0000 : w83627hf\n";
        const PortOpenResult opened = HelperPort::Start(kHelper, machine.Args("--sim-file", path));
        EXPECT_NE(opened.error.find("check by hand"), std::string::npos) << opened.error;
    }
    // Neither refusal wrote any register.
    EXPECT_EQ(Registers(*sim), before);
}

TEST(HelperPort, EndsWhenItsParentGoes)
{
    const CleanMachine machine;
    const std::string path = test::NewChipPath();
    // Only creates the chip file; the returned chip is dropped at once.
    test::OpenSimulatedChip(path);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // The child starts the helper, sends its pid through the pipe and leaves with _exit. The
    // helper is never stopped by its caller, so only its parent's death can end it.
    const pid_t parent = ::fork();
    if (parent == 0) {
        PortOpenResult opened = HelperPort::Start(kHelper, machine.Args("--sim-file", path));
        const pid_t helper = opened.port ? static_cast<HelperPort&>(*opened.port).HelperPid() : 0;
        (void)::write(pipe[1], &helper, sizeof helper);
        ::_exit(0); // without closing anything itself
    }
    ::close(pipe[1]);
    pid_t helper = 0;
    ASSERT_EQ(::read(pipe[0], &helper, sizeof helper), static_cast<ssize_t>(sizeof helper));
    ::close(pipe[0]);
    ::waitpid(parent, nullptr, 0);
    ASSERT_GT(helper, 0);
    const auto gone = [helper] {
        const auto status = Status(helper);
        // The helper counts as gone when its status file has vanished or its state starts with Z,
        // ended but not yet reaped.
        return status.empty() || status.at("State").rfind("Z", 0) == 0;
    };
    // Polls up to 100 times at 50 ms, about 5 seconds in all.
    for (int i = 0; i < 100 && !gone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(gone());
}

// Linked statically and clearing its environment first, the helper runs no library that the
// caller's LD_PRELOAD or QT_PLUGIN_PATH names.
TEST(HelperPort, IgnoresTheCallersEnvironment)
{
#ifndef ZORVA_HELPER_STATIC
    // Without the static build the loader would honour LD_PRELOAD, so the check does not apply.
    GTEST_SKIP() << "the sanitizer build links zorva-port dynamically";
#endif
    const QString marker = test::NewScratchFolder("preload") + "/ran";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The marker library creates the file named by ZORVA_PRELOAD_MARKER when it is loaded.
    env.insert("LD_PRELOAD", ZORVA_PRELOAD_MARKER_LIBRARY);
    env.insert("ZORVA_PRELOAD_MARKER", marker);
    env.insert("QT_PLUGIN_PATH", test::NewScratchFolder("plugins"));
    const auto run = [&](const QString& program) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, {});
        process.waitForFinished(10000);
        return process.exitCode();
    };
    // Run with no arguments, the helper exits with 2.
    EXPECT_EQ(run(QString::fromStdString(kHelper)), 2) << "run by hand, it only says how it is used";
    // No marker means the preload library was never loaded into the helper.
    EXPECT_FALSE(QFileInfo::exists(marker));
    // The control run under /bin/true shows the library does leave the marker, so its absence
    // above means something.
    run("/bin/true");
    EXPECT_TRUE(QFileInfo::exists(marker)) << "the marker library works where a loader honours LD_PRELOAD";
}

} // namespace
} // namespace zorva
