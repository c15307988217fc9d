/*
 * Runs the zorva-chip program as a child process against a simulated chip file and checks what it
 * prints, its exit codes, and the registers it leaves behind. Run passes the simulated file, the
 * chosen chip and an optional sysfs root to the child through its environment. Output wraps Run
 * and also requires exit code 0 and an empty error stream. Each fixture gets a new scratch folder,
 * so every test starts from a chip file that does not exist yet. Several tests also hold a
 * PresenceLock to act as a running monitor.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "platform/PresenceLock.h"
#include "tests/chip/HwmonTree.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva {
namespace {

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Returns the expected path of zorva-chip; whether the file exists is checked only in
// SensorsOnANewChip.
QString ToolPath()
{
    // The test harness names the common program folder; run by hand, the test sits in it too.
    const QString dir = qEnvironmentVariableIsSet("ZORVA_BIN_DIR") ? qEnvironmentVariable("ZORVA_BIN_DIR")
                                                                   : QCoreApplication::applicationDirPath();
    return dir + "/zorva-chip";
}

// Each test drives a simulated chip file of its own.
class ZorvaChipTool : public testing::Test {
protected:
    // Copies the current process environment at call time, so a qputenv made before a call reaches
    // the child. On a timeout of 30 seconds, or on a crash, it records a failure and returns
    // exitCode -1 with empty output.
    ToolRun Run(const QStringList& args, const QString& chip = "sim")
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZORVA_SIM_FILE", simFile);
        env.insert("ZORVA_CHIP", chip);
        // ZORVA_SYSFS is only passed once a test has set sysfs, so the simulated chip is used by
        // default.
        if (!sysfs.isEmpty())
            env.insert("ZORVA_SYSFS", sysfs);
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(ToolPath(), args);
        ToolRun run;
        // A crash counts as not finishing, so exitCode stays -1 rather than holding the code of a
        // crashed process.
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
            ADD_FAILURE() << "zorva-chip " << args.join(' ').toStdString()
                          << " did not finish: " << process.errorString().toStdString();
            return run;
        }
        run.exitCode = process.exitCode();
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // What a successful command printed.
    QString Output(const QStringList& args, const QString& chip = "sim")
    {
        // Checks a command that should succeed; the arguments and the error text go into the
        // failure message.
        const ToolRun run = Run(args, chip);
        EXPECT_EQ(run.exitCode, 0) << args.join(' ').toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        return run.out;
    }

    // Each test object makes its own scratch folder; the w83781d file inside it is not created
    // here, so the first command sees no chip.
    QString simFile = test::NewScratchFolder("tool") + "/w83781d";
    QString sysfs;
};

TEST_F(ZorvaChipTool, SensorsOnANewChip)
{
    // Fails early with the path searched, instead of every later check failing on an exit code of
    // -1.
    ASSERT_TRUE(QFileInfo::exists(ToolPath())) << ToolPath().toStdString();
    const QString out = Output({"sensors"});
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "w83781d-isa-0290");
    EXPECT_EQ(lines[1], "Adapter: ISA adapter");
    EXPECT_EQ(lines[2], "Vendor ID:  5CA3");
    // Matches 3 temperature lines, 7 named voltage lines and 3 fan lines, so exactly 13 lines are
    // expected.
    const QRegularExpression channel(R"(^(temp[1-3]|in[0-6] \(.+\)|fan[1-3]):\s+\S)");
    EXPECT_EQ(lines.filter(channel).size(), 13) << out.toStdString();
    for (const char* line : {"temp1:       +38.0°C", "temp2:       +41.5°C", "in0 (Core1):  +2.21 V",
                             "in5 (-12V):  -11.99 V", "fan1:       4500 RPM  (div = 2)"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line << "\n" << out.toStdString();
    // Register 0x4E is the bank select, and sensors must not leave it pointing at another bank.
    EXPECT_EQ(Output({"get", "0x4E"}), "0x00\n") << "sensors leaves bank 0 selected";
}

TEST_F(ZorvaChipTool, SetInputsShowInSensors)
{
    struct Case {
        const char* name;
        const char* value;
        const char* line;
    };
    // Each case sets one input and then names the exact line sensors must print for it.
    const Case cases[] = {
        {"fan2", "0", "fan2:          0 RPM  (stopped)"},
        {"fan3", "5000", "fan3:       5000 RPM  (div = 2)"},
        {"fan1-pulses", "2", "fan1:       9000 RPM  (div = 2)"}, // sensors reckons with factor 1
        {"temp2", "50.5", "temp2:       +50.5°C"},
        {"temp3", "0x20", "temp3:       +32.0°C"},
        {"core1", "2.5", "in0 (Core1):  +2.50 V"},
        {"n12v", "5", "in5 (-12V):   -5.00 V"},
        // The names sensors prints, and the negative rails with the sign it shows.
        {"in1", "1.5", "in1 (Core2):  +1.50 V"},
        {"in5", "-11.5", "in5 (-12V):  -11.49 V"},
        {"in6", "4.8", "in6 (-5V):    -4.80 V"},
    };
    for (const Case& c : cases) {
        // The simulated chip's own commands ignore ZORVA_CHIP.
        Output({"set", c.name, c.value}, "bogus");
        const QString out = Output({"sensors"});
        // The line must be a whole line of the output, not just part of one.
        EXPECT_TRUE(out.split('\n').contains(QString::fromUtf8(c.line))) << c.line << "\n" << out.toStdString();
    }
}

TEST_F(ZorvaChipTool, PutGetRoundTripAndPinnedReading)
{
    // The bank select is saved first, so the test can check that put and get with a bank argument
    // put it back.
    const QString bankSelect = Output({"get", "0x4E"});
    // The value 60 in decimal is 0x3C in hex, which the next get reads back from bank 1.
    EXPECT_EQ(Output({"put", "0x53", "60", "1"}), "");
    EXPECT_EQ(Output({"get", "0x53", "1"}), "0x3C\n");
    // Register 83 is 0x53 in decimal; reading it from bank 2 gives a different value, so each bank
    // keeps its own register.
    EXPECT_EQ(Output({"get", "83", "2"}), "0x4B\n") << "bank 2 keeps its own 0x53";

    // The fan1 count register 0x28 is pinned at 0xFE, and the next line changes the divisor
    // without moving it.
    Output({"put", "0x28", "0xfe"});
    Output({"put", "0x47", "0xF0"}); // a new divisor does not move a pinned count
    EXPECT_EQ(Output({"get", "0x28"}), "0xFE\n");
    Output({"set", "fan1", "4500"});
    EXPECT_EQ(Output({"get", "0x28"}), "0x26\n"); // 4500 rpm at divisor 8
    EXPECT_EQ(Output({"get", "0x4E"}), bankSelect);
}

TEST_F(ZorvaChipTool, PutSetsTheVendorBytesAndChipId)
{
    // Writing 0x12 with bit 0x80 of 0x4E set, then 0x34 with it cleared, gives the two halves of
    // Vendor ID 1234; the last put writes the chip ID register 0x58.
    for (const QStringList& args :
         {QStringList{"put", "0x4E", "0x80"}, QStringList{"put", "0x4F", "0x12"}, QStringList{"put", "0x4E", "0"},
          QStringList{"put", "0x4F", "0x34"}, QStringList{"put", "0x58", "0x30"}})
        Output(args);
    EXPECT_TRUE(Output({"sensors"}).contains("Vendor ID:  1234\n"));
    EXPECT_EQ(Output({"get", "0x58"}), "0x30\n");
    // A reset brings the vendor bytes back to their power-on value of 5CA3.
    Output({"reset"});
    EXPECT_TRUE(Output({"sensors"}).contains("Vendor ID:  5CA3\n"));
}

TEST_F(ZorvaChipTool, ResetRestoresPowerOn)
{
    const QString fresh = Output({"dump"});
    // A dump lists each bank, then one line per register with its address, its value and what it
    // holds.
    EXPECT_TRUE(fresh.startsWith("bank 0\n  0x20  0x8A  in0 (Core1) reading\n")) << fresh.toStdString();
    EXPECT_TRUE(fresh.contains("bank 2\n  0x50  0x2C  temp3 whole degrees\n")) << fresh.toStdString();
    // Changes a reading, a register and the bank select, so that the dump surely differs from the
    // fresh one before the reset.
    Output({"set", "fan1", "0"});
    Output({"put", "0x56", "0x3F"});
    Output({"put", "0x4E", "2"});
    EXPECT_NE(Output({"dump"}), fresh);
    Output({"reset"});
    EXPECT_EQ(Output({"dump"}), fresh);
}

TEST_F(ZorvaChipTool, BadInputChangesNothing)
{
    // Every entry must be refused with exit code 2. The list covers unknown commands, extra or
    // missing arguments, values that are out of range or not numbers, registers missing from a
    // bank, and an argument 5000 characters long.
    const QStringList bad[] = {
        {"frob"},
        {"sensors", "extra"},
        {"set", "fan9", "100"},
        {"set", "fan1"},
        {"set", "fan1", "-1"},
        {"set", "fan1", "4.5"},
        {"set", "fan1", "99999999999"},
        {"set", "fan1-pulses", "3"},
        {"set", "temp1", "38.3"},
        {"set", "temp1", "41.5"},
        {"set", "in7", "1"},
        {"set", "in0", "-0.5"},
        {"set", "temp1", "256"},
        {"set", "temp1", "nan"},
        {"set", "core1", "-0.5"},
        {"set", "n5v", "1e999"},
        {"set", "wobble", "yes"},
        {"get"},
        {"get", "0x100"},
        {"get", "0x20", "1"},
        {"get", "0x50", "3"},
        {"get", "0xZZ"},
        {"put", "0x47", "256"},
        {"put", "0x47", "-1"},
        {"put", "0x47", "1", "0", "x"},
        {"dump", "all"},
        {"reset", "now"},
        {"set", "temp1", QString(5000, u'9')},
    };
    // This runs first, on a chip that does not exist yet, to show that a refused command does not
    // create the file.
    ASSERT_EQ(Run(bad[2]).exitCode, 2);
    EXPECT_FALSE(QFileInfo::exists(simFile)) << "a refused command must not create the chip";

    // Only now does a successful dump create the chip, so the loop below can check that no refusal
    // changed it.
    const QString before = Output({"dump"});
    for (const QStringList& args : bad) {
        const ToolRun run = Run(args);
        const std::string shown = args.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_TRUE(run.out.isEmpty()) << shown;
        // A refusal is a single line on standard error, starting with the program's name.
        EXPECT_TRUE(run.err.startsWith("zorva-chip: ") && run.err.count('\n') == 1 && run.err.endsWith('\n'))
            << shown << ": " << run.err.toStdString();
        EXPECT_LT(run.err.size(), 200) << "an argument is never echoed back whole";
    }
    EXPECT_EQ(Output({"dump"}), before);
}

// Its register accesses would interleave with a running program's: it refuses and touches nothing.
TEST_F(ZorvaChipTool, SensorsRefusesWhileAMonitorRuns)
{
    for (const char* title : {"Zorvamonitor", "Sarvel"}) {
        {
            const PresenceLock running(QString::fromLatin1(title));
            ASSERT_TRUE(running.Held()) << running.Error().toStdString();
            const ToolRun run = Run({"sensors"});
            EXPECT_EQ(run.exitCode, 1) << title;
            EXPECT_TRUE(run.out.isEmpty()) << title;
            EXPECT_TRUE(run.err.startsWith(QStringLiteral("zorva-chip: %1 ").arg(title)) && run.err.count('\n') == 1)
                << run.err.toStdString();
            // Because sensors was refused, the bank select is still at its power-on value 0x80,
            // whereas a sensors run leaves it at 0x00.
            EXPECT_EQ(Output({"get", "0x4E"}), "0x80\n") << title << ": the bank select stays at power-on";
        }
        EXPECT_TRUE(Output({"sensors"}).contains("Vendor ID:  5CA3")) << title << " has ended";
        // Sets the bank select back to its power-on value, since the sensors run above changed it
        // and the next title checks for 0x80 again.
        Output({"reset"});
    }
}

// The simulated chip's file names a user's own file: no command reads it as a chip or writes it.
TEST_F(ZorvaChipTool, AFileThatIsNoChipIsNeverWritten)
{
    // The file holds plain text, so none of the commands below may treat it as a chip.
    const QByteArray notes = "my notes\n";
    {
        QFile file(simFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(notes);
    }
    const QStringList commands[] = {{"dump"}, {"get", "0x47"}, {"set", "temp1", "40"}, {"put", "0x47", "1"}, {"reset"}};
    for (const QStringList& args : commands) {
        const ToolRun run = Run(args);
        EXPECT_EQ(run.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains("is not a simulated chip")) << run.err.toStdString();
    }
    QFile file(simFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), notes);
}

// Without the runtime folder nothing tells whether a program watches the chip: it refuses.
TEST_F(ZorvaChipTool, SensorsRefusesWithoutARuntimeFolder)
{
    // Saves the variable so it can be restored as soon as the child has started, before any check
    // can stop the test.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString notAFolder = test::NewScratchFolder("noruntime") + "/file";
    // A plain file stands where the runtime folder should be, so the path exists but is not a
    // folder.
    QFile(notAFolder).open(QIODevice::WriteOnly);
    qputenv("XDG_RUNTIME_DIR", notAFolder.toLocal8Bit());
    const ToolRun run = Run({"sensors"});
    qputenv("XDG_RUNTIME_DIR", runtime);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains("runtime folder")) << run.err.toStdString();
}

// The kernel driver's files, written as the driver shows the simulated chip's power-on registers.
TEST_F(ZorvaChipTool, SensorsOnTheKernelDriverMatchesTheSimulatedChipAndNeverRefuses)
{
    // Drops the first two lines, the chip name and the adapter, and keeps the readings from the
    // simulated chip at power-on.
    const QString expected = Output({"sensors"}).section('\n', 2);
    // Both sysfs layouts are built from the same power-on attributes, and each one must print the
    // same readings as the simulated chip.
    for (const test::HwmonLayout layout : {test::HwmonLayout::Flat, test::HwmonLayout::Device}) {
        const std::map<std::string, std::string> tree = test::PowerOnAttributes();
        sysfs = QString::fromStdString(test::BuildHwmonTree(test::NewScratchFolder("sysfs").toStdString(), layout,
                                                            tree));
        // The lock acts as a running monitor; on the kernel driver sensors still succeeds, because
        // Output requires exit code 0.
        const PresenceLock running(QStringLiteral("Zorvamonitor"));
        ASSERT_TRUE(running.Held());
        // With ZORVA_SYSFS set, an empty ZORVA_CHIP also chooses the kernel driver.
        for (const char* chip : {"hwmon", ""}) {
            const QString out = Output({"sensors"}, QString::fromLatin1(chip));
            EXPECT_TRUE(out.startsWith("w83781d-hwmon1\nAdapter: kernel driver, " + sysfs + "/class/hwmon/hwmon1"))
                << out.toStdString();
            EXPECT_EQ(out.section('\n', 2), expected);
        }
    }
}

TEST_F(ZorvaChipTool, UsageAndUnavailableBackend)
{
    EXPECT_TRUE(Output({}).startsWith("Usage: zorva-chip"));
    // --help prints the same usage text as running with no arguments.
    EXPECT_EQ(Output({"--help"}), Output({}));

    // An unknown back end fails with exit code 1, and its error names the variable together with
    // its value.
    const ToolRun run = Run({"sensors"}, "bogus");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains("ZORVA_CHIP=bogus")) << run.err.toStdString();
}

} // namespace
} // namespace zorva
