/*
 * Checks how the hwmon backend reacts when sysfs attribute files go bad. Each case builds a fresh
 * scratch tree from PowerOnAttributes and spoils one attribute with bad text, a named pipe or a
 * link whose read fails. It then opens the backend with HwmonChip::Open and reads passes through
 * RegisterSource in the order the monitoring cycles use. A Lines sink gathers the health lines the
 * source reports, and the pass values are compared against a power-on pass. Further tests cover a
 * limit read between passes, discovery among decoy folders, the device folder vanishing and coming
 * back, and the zorva-chip tool run as a child process.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>

#include "chip/HwmonChip.h"
#include "chip/RegisterAccess.h"
#include "readings/RegisterSource.h"
#include "tests/chip/HwmonTree.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva {
namespace {

namespace fs = std::filesystem;
using test::HwmonLayout;

using PassValues = std::array<std::optional<double>, kReadingCount>;

// One monitoring pass as the cycles make it, through the readings seam.
PassValues ReadPass(RegisterSource& source)
{
    // Every slot starts as nullopt, so a channel the source does not fill stays empty; the tests
    // use that to recognise a failed read.
    PassValues values;
    // Maps a Reading to its slot through Index, so the loops below write by reading kind rather
    // than by array position.
    const auto at = [&values](Reading r) -> std::optional<double>& {
        return values[static_cast<std::size_t>(Index(r))];
    };
    // The calls follow the cycles' order: BeginPass, the temperatures, TemperaturesDone, the fan
    // divisors, the fans, then the voltages.
    source.BeginPass();
    for (int t = 1; t <= 3; ++t)
        at(ThermometerReading(t)) = source.Temperature(t, HalfDegree::Read);
    source.TemperaturesDone();
    // ReadFanDivisors updates this in place; the starting {2, 2} matches the power-on fan_div
    // values.
    FanDivisor divisor{2, 2};
    source.ReadFanDivisors(divisor);
    // A nullopt from Fan leaves the slot empty; only the rpm of a present reading is kept.
    for (int f = 1; f <= 3; ++f)
        if (const std::optional<FanReading> fan = source.Fan(f, divisor, {1, 1, 1}))
            at(FanSpeedReading(f)) = fan->rpm;
    // Casting each index to VoltageChannel walks every voltage channel from 0 to
    // kVoltageChannelCount - 1.
    for (int v = 0; v < kVoltageChannelCount; ++v)
        at(VoltageReading(static_cast<VoltageChannel>(v))) = source.Voltage(static_cast<VoltageChannel>(v));
    return values;
}

// Keeps every line the source's health reports, in order, so a test can count them and check each
// one's text.
class Lines : public ReadFaultSink {
public:
    void ReadFaultChanged(const std::string& line) override { said.push_back(line); }
    std::vector<std::string> said;
};

// Opens the FIFO's other end once the code under test has had ten seconds, and again until the
// test is done, so a reader blocked on it ends and the test fails instead of hanging.
class FifoGuard {
public:
    // thread_ is declared last, so path_, the mutex, the condition variable and done_ are all
    // built before Watch starts using them.
    explicit FifoGuard(std::string path) : path_(std::move(path)), thread_([this] { Watch(); }) {}
    // done_ is set under the mutex and then notified, so wait_for's predicate turns true and Watch
    // leaves its loop before join.
    ~FifoGuard()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;
    // fired_ is atomic because the watcher thread sets it while the test thread reads it.
    bool Fired() const { return fired_; }

private:
    // wait_for returns the predicate, so each timeout with done_ still false runs the body. The
    // first wait is ten seconds and every later one is 50 ms, so a reader that opens the pipe
    // again is freed again until the destructor ends the loop.
    void Watch()
    {
        std::unique_lock lock(mutex_);
        for (std::chrono::milliseconds wait = std::chrono::seconds(10);
             !wake_.wait_for(lock, wait, [this] { return done_; }); wait = std::chrono::milliseconds(50)) {
            fired_ = true;
            // A non-blocking write open of a FIFO fails when nobody has it open for reading; that
            // failure is ignored and the next round tries again.
            if (const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
                ::close(fd);
        }
    }

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> fired_ = false;
    std::thread thread_;
};

// Each call makes a new scratch folder, so no case sees another case's changes.
std::string NewTree(HwmonLayout layout = HwmonLayout::Flat)
{
    return test::BuildHwmonTree(test::NewScratchFolder("hwmon").toStdString(), layout, test::PowerOnAttributes());
}

// EXPECT rather than ASSERT, because gtest's ASSERT only works in void functions; a failed open
// records the error text and returns a null port for the caller to check.
std::unique_ptr<PortIo> OpenHwmon(const std::string& root)
{
    PortOpenResult opened = HwmonChip::Open(FindW83781dHwmon(root));
    EXPECT_TRUE(opened.port) << opened.error;
    return std::move(opened.port);
}

// What a pass gives on the power-on tree: every channel read.
PassValues PowerOnPass()
{
    // On a failed open this returns an all-empty pass after the failure has been recorded.
    const std::unique_ptr<PortIo> io = OpenHwmon(NewTree());
    if (!io)
        return {};
    RegisterSource source(*io);
    const PassValues values = ReadPass(source);
    // Only the first seven slots are given, so the remaining channels are checked for having a
    // value but not for what it is.
    const PassValues some{38.0, 41.5, 44.0, 4500, 3792, 2896, 2.208};
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_TRUE(values[i]) << "channel " << i;
        if (some[i] && values[i]) {
            EXPECT_NEAR(*values[i], *some[i], 1e-9) << "channel " << i;
        }
    }
    return values;
}

// In place, as sysfs changes a value: the backend's open file sees it.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::trunc) << text; }

// Text writes the given bytes, Fifo puts a named pipe in the attribute's place, and ReadError a
// link whose read fails.
enum class Plant { Text, Fifo, ReadError };

struct FaultCase {
    std::string attribute;
    Plant plant;
    std::string text;
    Reading channel;
    std::string why; // what the channel's line says after the file's path
};

// Each fault leaves exactly its channel without a reading, says why once, and a file that holds a
// value again reads again at the next pass.
TEST(HwmonFaults, AFailedReadIsNoReadingForItsChannelOnly)
{
    // The divisor cases are charged to the fan that uses that divisor, and an empty text leaves a
    // zero-byte file.
    const std::vector<FaultCase> cases{
        {"temp1_input", Plant::Text, "abc\n", Reading::Temp1, "temp1_input holds no number"},
        {"temp1_input", Plant::Text, "38000abc\n", Reading::Temp1, "temp1_input holds no number"},
        {"temp2_input", Plant::Text, std::string(1000000, '7'), Reading::Temp2, "temp2_input is out of range"},
        {"temp3_input", Plant::Text, "", Reading::Temp3, "temp3_input holds no number"},
        {"temp3_input", Plant::Text, "-2147483649\n", Reading::Temp3, "temp3_input is out of range"},
        {"fan1_input", Plant::Text, "4611686018427387904\n", Reading::Fan1, "fan1_input is out of range"},
        {"fan2_input", Plant::Text, "-2\n", Reading::Fan2, "fan2_input is out of range"},
        {"fan3_div", Plant::Text, "0\n", Reading::Fan3, "fan3_div is out of range"},
        {"fan1_div", Plant::Text, "abc\n", Reading::Fan1, "fan1_div holds no number"},
        {"in0_input", Plant::Text, "-5\n", Reading::Core1, "in0_input is out of range"},
        {"in4_input", Plant::Text, "99999999999\n", Reading::P12, "in4_input is out of range"},
        {"in1_input", Plant::ReadError, "", Reading::Core2, "in1_input: Input/output error"},
        {"in2_input", Plant::Fifo, "", Reading::IO, "in2_input is not a regular file"},
        {"fan3_input", Plant::Fifo, "", Reading::Fan3, "fan3_input is not a regular file"},
    };
    // Read once from its own tree; each case expects this pass with only its own channel's slot
    // cleared.
    const PassValues powerOn = PowerOnPass();
    for (const FaultCase& c : cases) {
        // Only the first 24 characters of the text are traced, so the million-digit case stays
        // readable.
        SCOPED_TRACE(c.attribute + " " + c.text.substr(0, 24));
        const std::string root = NewTree();
        const std::string path = test::AttributeFolder(root, HwmonLayout::Flat) + "/" + c.attribute;
        // The attribute is removed first because mkfifo and create_symlink fail on a path that
        // already exists.
        fs::remove(path);
        if (c.plant == Plant::Text)
            WriteText(path, c.text);
        else if (c.plant == Plant::Fifo)
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else
            fs::create_symlink("/proc/self/mem", path); // a regular file whose read at 0 fails with EIO
        // Declared before io, so the guard outlives the backend and keeps watching until the port
        // is closed.
        const FifoGuard guard(path);

        const std::unique_ptr<PortIo> io = OpenHwmon(root);
        ASSERT_TRUE(io);
        RegisterSource source(*io);
        Lines lines;
        source.Health().SetSink(&lines);
        PassValues expected = powerOn;
        expected[static_cast<std::size_t>(Index(c.channel))].reset();
        // The second pass shows a fault that repeats gives no second line (the sink must still
        // hold one) while FailedReads counts both passes.
        EXPECT_EQ(ReadPass(source), expected);
        EXPECT_EQ(ReadPass(source), expected);
        ASSERT_EQ(lines.said.size(), 1u);
        EXPECT_EQ(lines.said[0], std::string(ChannelKey(c.channel)) + ": no reading (" +
                                     test::AttributeFolder(root, HwmonLayout::Flat) + "/" + c.why +
                                     "); shown as --- until it reads again");
        EXPECT_EQ(source.Health().FailedReads(c.channel), 2u);
        EXPECT_FALSE(guard.Fired()) << "blocked on the FIFO";

        // Only text faults are repaired, by writing back the power-on value; the next pass must
        // equal the power-on pass.
        if (c.plant == Plant::Text) {
            WriteText(path, test::PowerOnAttributes()[c.attribute] + "\n");
            EXPECT_EQ(ReadPass(source), powerOn);
            EXPECT_EQ(lines.said.back(), std::string(ChannelKey(c.channel)) + ": reads again");
        }
    }
}

// A limit read between passes (the controls do) that fails is no channel's fault.
TEST(HwmonFaults, AFailedReadOutsideAPassBelongsToNoChannel)
{
    // Only temp1_max is spoiled, and it is read through ReadRegister outside any pass; the test
    // expects 0xFF from that failed read.
    const std::string root = NewTree();
    WriteText(test::AttributeFolder(root, HwmonLayout::Flat) + "/temp1_max", "abc\n");
    const std::unique_ptr<PortIo> io = OpenHwmon(root);
    ASSERT_TRUE(io);
    EXPECT_EQ(ReadRegister(*io, 0x39), 0xFF);
    RegisterSource source(*io);
    const PassValues powerOn = PowerOnPass();
    EXPECT_EQ(ReadPass(source), powerOn);
    // No fault is left pending, so no later pass charges it to a channel.
    EXPECT_EQ(io->TakeReadFault(), "");
}

TEST(HwmonFaults, FoldersThatCannotBeTheDeviceAreSkippedWithoutHanging)
{
    // The tree already holds a coretemp hwmon0 and the device as hwmon1. Added decoys: a folder
    // whose number overflows any integer but names w83781d, a FIFO as hwmon0's name, and hwmon2
    // whose only name, under device/, is a FIFO.
    const std::string root = NewTree();
    const std::string classFolder = root + "/class/hwmon";
    // A number no integer holds.
    fs::create_directories(classFolder + "/hwmon1234567890123456789012345");
    std::ofstream(classFolder + "/hwmon1234567890123456789012345/name") << "w83781d\n";
    fs::remove(classFolder + "/hwmon0/name");
    ASSERT_EQ(::mkfifo((classFolder + "/hwmon0/name").c_str(), 0600), 0);
    fs::create_directories(classFolder + "/hwmon2/device");
    ASSERT_EQ(::mkfifo((classFolder + "/hwmon2/device/name").c_str(), 0600), 0);
    // If discovery blocks on either FIFO, its guard frees it after ten seconds and Fired fails the
    // test.
    const FifoGuard guard0(classFolder + "/hwmon0/name");
    const FifoGuard guard2(classFolder + "/hwmon2/device/name");

    const HwmonDevice device = FindW83781dHwmon(root);
    EXPECT_EQ(device.name, "hwmon1");
    EXPECT_TRUE(device.note.empty()) << device.note;
    EXPECT_FALSE(guard0.Fired() || guard2.Fired()) << "blocked on a FIFO";
}

// The driver unloaded (its folder gone) and loaded again under another number: no reading on any
// channel meanwhile, then the new folder's values.
TEST(HwmonFaults, ADeviceThatGoesAwayIsTakenBackUnderItsNewNumber)
{
    // In the Device layout the attributes sit under device/, and the "gone" line must name that
    // folder.
    for (const HwmonLayout layout : {HwmonLayout::Flat, HwmonLayout::Device}) {
        SCOPED_TRACE(layout == HwmonLayout::Flat ? "flat" : "device/");
        const PassValues powerOn = PowerOnPass();
        const std::string root = NewTree(layout);
        const std::string classFolder = root + "/class/hwmon";
        const std::unique_ptr<PortIo> io = OpenHwmon(root);
        ASSERT_TRUE(io);
        RegisterSource source(*io);
        Lines lines;
        source.Health().SetSink(&lines);
        EXPECT_EQ(ReadPass(source), powerOn);

        // Renaming hwmon1 away from class/hwmon acts as the driver unloading; the moved folder
        // keeps its files for the return below.
        fs::rename(classFolder + "/hwmon1", root + "/unloaded");
        // Every channel is empty and each reports once; the first line, temp1's, names the folder
        // that has gone.
        EXPECT_EQ(ReadPass(source), PassValues{});
        ASSERT_EQ(lines.said.size(), static_cast<std::size_t>(kReadingCount));
        EXPECT_EQ(lines.said[0], "temp1: no reading (the w83781d at " + test::AttributeFolder(root, layout) +
                                     " is gone (No such file or directory)); shown as --- until it reads again");
        // Writes while it is away go nowhere, and every pass stays without readings.
        WriteRegister(*io, 0x39, 50);
        // A second pass while the device is away adds no lines, because each channel has already
        // said it failed.
        EXPECT_EQ(ReadPass(source), PassValues{});
        EXPECT_EQ(lines.said.size(), static_cast<std::size_t>(kReadingCount));

        // Moving the folder back as hwmon7 means the source must find it under a new number;
        // temp1_max still "0" shows the write made while it was away did not land.
        fs::rename(root + "/unloaded", classFolder + "/hwmon7");
        const std::string back = classFolder + "/hwmon7" + (layout == HwmonLayout::Device ? "/device" : "");
        EXPECT_EQ(test::ReadAttribute(back, "temp1_max"), "0");
        // Slot 0 is temp1 here, so the changed value proves the pass reads the returned folder and
        // not stale data.
        WriteText(back + "/temp1_input", "51000\n");
        PassValues expected = powerOn;
        expected[0] = 51.0;
        EXPECT_EQ(ReadPass(source), expected);
        // Each channel reports once more when it reads again, doubling the count; in6 is the last
        // to report.
        EXPECT_EQ(lines.said.size(), 2u * kReadingCount);
        EXPECT_EQ(lines.said.back(), "in6: reads again");
        // Writes reach the new folder.
        WriteRegister(*io, 0x39, 50);
        // The same write now lands in the new folder as "50000".
        EXPECT_EQ(test::ReadAttribute(back, "temp1_max"), "50000");
    }
}

// A fan speed no count can give once stopped zorva-chip with SIGFPE; it must end as a program ends.
TEST(HwmonFaults, SensorsOnAnImpossibleFanSpeedEndsNormally)
{
    // The tool runs as a child process, so a crash shows as an abnormal exit instead of taking the
    // test runner down.
    std::map<std::string, std::string> values = test::PowerOnAttributes();
    values["fan1_input"] = "4611686018427387904"; // 2^62 x divisor 4 wraps to 0
    values["fan1_div"] = "4";
    // The largest signed 64-bit value.
    values["fan2_input"] = "9223372036854775807";
    const std::string root = test::BuildHwmonTree(test::NewScratchFolder("hwmon").toStdString(), HwmonLayout::Flat,
                                                  values);
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These variables pick the hwmon backend and point its sysfs root at the scratch tree.
    env.insert("ZORVA_CHIP", "hwmon");
    env.insert("ZORVA_SYSFS", QString::fromStdString(root));
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(ZORVA_BIN_DIR "/zorva-chip"), {"sensors"});
    // The 30-second bound makes a hang fail the test instead of stalling it.
    ASSERT_TRUE(tool.waitForFinished(30000)) << tool.errorString().toStdString();
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    // The heading shows the tool found the tree's device at hwmon1 and printed its readings.
    EXPECT_TRUE(tool.readAllStandardOutput().startsWith("w83781d-hwmon1\n"));
}

} // namespace
} // namespace zorva
