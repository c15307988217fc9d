/*
 * Runs each of the two programs, Zorvamonitor and Sarvel, against a private Xvfb display and a
 * simulated chip at 66 degrees on thermometer 1, then kills the X server and checks that the
 * program ends by itself and has saved 66 as Ho1max. SetUp points the runtime, config and
 * chip-file variables at scratch folders before opening the chip, so the program started later
 * inherits them and opens the same chip file.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <csignal>

#include "chip/SimulatedChip.h"
#include "platform/PresenceLock.h"
#include "settings/SettingsStore.h"
#include "tests/support/ProcessWait.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva {
namespace {

using test::WaitFor;

// A real X server for one program, killed under it as a logout on many desktops does.
class DisplayLossTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // Without Xvfb the test is skipped rather than failed.
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            GTEST_SKIP() << "Xvfb is not installed";
        const QString runtime = test::NewScratchFolder("runtime");
        config_ = test::NewScratchFolder("config");
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", config_.toLocal8Bit());
        qputenv("ZORVA_SIM_FILE", (runtime + "/chip").toLocal8Bit());
        auto opened = SimulatedChip::Open((runtime + "/chip").toStdString());
        ASSERT_TRUE(opened.port) << opened.error;
        static_cast<SimulatedChip&>(*opened.port).SetTemperature(1, 66);

        // -displayfd: the server picks a free display and tells its number once it listens.
        xvfb_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
        ASSERT_TRUE(xvfb_.waitForStarted(5000));
        // Polls until Xvfb has written a full line to its standard output; if that never happens
        // within 10 s, the setup fails.
        ASSERT_TRUE(WaitFor([&] { return xvfb_.canReadLine() || (xvfb_.waitForReadyRead(50) && xvfb_.canReadLine()); },
                            10000));
        // The line holds only the display number, so an empty line leaves ":" and fails the next
        // check.
        display_ = ":" + QString::fromLatin1(xvfb_.readLine().trimmed());
        ASSERT_NE(display_, ":");
    }

    void TearDown() override
    {
        // The program is killed before the X server, and a process that has already ended is left
        // alone.
        for (QProcess* p : {&program_, &xvfb_})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    QString config_;
    QString display_;
    QProcess xvfb_;
    QProcess program_;
};

TEST_P(DisplayLossTest, TheProgramSavesWhenItsDisplayGoesAway)
{
    const QString title = QString::fromLatin1(GetParam());
    {
        SettingsStore store(config_ + "/Telvo.ini");
        store.Write("fol1.value", " 1");
        store.Write("t1r", " True");
        ASSERT_TRUE(store.Save().ok);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("ZORVA_CHIP", "sim");
    program_.setProcessEnvironment(env);
    // The binary is looked up in ZORVA_BIN_DIR, and only Sarvel is started with -hidden.
    program_.start(qEnvironmentVariable("ZORVA_BIN_DIR") + "/" + title,
                   title == "Sarvel" ? QStringList{"-hidden"} : QStringList{});
    ASSERT_TRUE(program_.waitForStarted(5000));
    ASSERT_TRUE(WaitFor([&] { return PresenceLock::IsPresent(title); }, 15000))
        << program_.readAllStandardError().toStdString();
    // A few one-second cycles, so the highest temperature seen is the chip's 66 degrees.
    QThread::msleep(2500);

    // Killing Xvfb rather than the program is the event under test: the program must then end
    // within 15 s on its own and leave the maximum in the settings file.
    xvfb_.kill();
    ASSERT_TRUE(program_.waitForFinished(15000));
    EXPECT_EQ(SettingsStore(config_ + "/Telvo.ini").Read("Ho1max", "<missing>"), "66")
        << program_.readAllStandardError().toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, DisplayLossTest, ::testing::Values("Zorvamonitor", "Sarvel"));

} // namespace
} // namespace zorva
