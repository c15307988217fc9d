#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QThread>

#include "chip/SimulatedChip.h"
#include "platform/PresenceLock.h"
#include "platform/ProgramStarter.h"
#include "platform/testing/RecordingTone.h"
#include "platform/testing/ScriptedDialogs.h"
#include "settings/SettingsStore.h"
#include "setup/SetupProgram.h"
#include "tests/support/ProcessWait.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva {
namespace {

using test::WaitFor;

// Both real programs on one simulated chip and one settings file of the test's own.
class HandOverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        runtime_ = test::NewScratchFolder("runtime");
        config_ = test::NewScratchFolder("config");
        // This process looks at the same locks, and a program started from here inherits them.
        qputenv("XDG_RUNTIME_DIR", runtime_.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", config_.toLocal8Bit());
        qputenv("ZORVA_SIM_FILE", (runtime_ + "/chip").toLocal8Bit());
        env_ = QProcessEnvironment::systemEnvironment();
        auto opened = SimulatedChip::Open((runtime_ + "/chip").toStdString());
        ASSERT_TRUE(opened.port) << opened.error;
        chip_.reset(static_cast<SimulatedChip*>(opened.port.release()));
    }

    void TearDown() override
    {
        for (QProcess* p : {&setup_, &shadow_})
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }

    QString SettingsPath() const { return config_ + "/Telvo.ini"; }

    void WriteSettings(const QList<std::pair<QString, QString>>& values)
    {
        SettingsStore store(SettingsPath());
        for (const auto& [key, text] : values)
            store.Write(key, text);
        ASSERT_TRUE(store.Save().ok);
    }

    QString Setting(const QString& key) const { return SettingsStore(SettingsPath()).Read(key, "<missing>"); }

    void Start(QProcess& process, const QString& program, const QStringList& args)
    {
        process.setProcessEnvironment(env_);
        process.start(qEnvironmentVariable("ZORVA_BIN_DIR") + "/" + program, args);
        ASSERT_TRUE(process.waitForStarted(5000)) << program.toStdString();
    }

    static void Terminate(QProcess& process)
    {
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        ASSERT_TRUE(process.waitForFinished(10000));
    }

    QString runtime_, config_;
    QProcessEnvironment env_;
    std::unique_ptr<SimulatedChip> chip_;
    QProcess setup_, shadow_;
};

TEST_F(HandOverTest, StartingTheSetupProgramEndsTheShadowMonitorAndCarriesItsExtremesOver)
{
    WriteSettings({{"t1r", " True"}, {"fol1.value", " 1"}});
    chip_->SetTemperature(1, 70);
    Start(shadow_, "Sarvel", {"-hidden"});
    // A shadow cycle that watches only thermometer 1 ends on the divisor register.
    ASSERT_TRUE(WaitFor([&] { return chip_->ReadPort(kAddressPort) == 0x47; }, 15000))
        << shadow_.readAllStandardError().toStdString();
    chip_->SetTemperature(1, 30);

    Start(setup_, "Zorvamonitor", {});
    ASSERT_TRUE(shadow_.waitForFinished(10000)) << "the shadow monitor must give way";
    EXPECT_EQ(Setting("Ho1max"), "70") << "written by the shadow monitor as it ended";

    // The Setup program read the store only after the shadow monitor had written it: its own ticks
    // see 30 degrees, yet the 70 survives into what it saves. Its tick ends on the -12 V register.
    ASSERT_TRUE(WaitFor([&] { return chip_->ReadPort(kAddressPort) == 0x25; }, 15000))
        << setup_.readAllStandardError().toStdString();
    Terminate(setup_);
    EXPECT_EQ(Setting("Ho1max"), "70");
    EXPECT_EQ(Setting("Ho1min"), "30");
    EXPECT_EQ(Setting("t1r"), " True");
}

TEST_F(HandOverTest, TheSetupProgramLeavesTheChipAloneUntilTheShadowMonitorHasGone)
{
    // The shadow monitor looks for the Setup program only at its ticks, every 8 seconds here.
    WriteSettings({{"fol1.value", " 8"}});
    chip_->Poke(0x40, 0x48);
    Start(shadow_, "Sarvel", {"-hidden"});
    ASSERT_TRUE(WaitFor([] { return PresenceLock::IsPresent("Sarvel"); }, 15000));
    Start(setup_, "Zorvamonitor", {});
    QThread::msleep(2000);
    ASSERT_EQ(shadow_.state(), QProcess::Running);
    EXPECT_EQ(chip_->Peek(0x40), 0x48) << "the Setup program initialised the chip while the shadow monitor ran";

    ASSERT_TRUE(shadow_.waitForFinished(10000));
    EXPECT_TRUE(WaitFor([&] { return chip_->Peek(0x40) == 0x09; }, 10000)) << "initialised once it has gone";
    Terminate(setup_);
}

TEST_F(HandOverTest, AShadowMonitorStartedWhileTheSetupProgramRunsWaitsWithoutStoppingItsMonitoring)
{
    // As from the login autostart with the Setup program already open.
    WriteSettings({{"fol1.value", " 1"}});
    Start(setup_, "Zorvamonitor", {});
    // The Setup program's tick ends on the -12 V register.
    const auto setupTicks = [&] {
        chip_->WritePort(kAddressPort, 0x00);
        return WaitFor([&] { return chip_->ReadPort(kAddressPort) == 0x25; }, 10000);
    };
    ASSERT_TRUE(setupTicks()) << setup_.readAllStandardError().toStdString();

    Start(shadow_, "Sarvel", {"-hidden"});
    QThread::msleep(1500);
    ASSERT_EQ(shadow_.state(), QProcess::Running) << "it waits for the Setup program to end";
    EXPECT_FALSE(PresenceLock::IsPresent("Sarvel"));
    for (int tick = 0; tick < 2; ++tick)
        EXPECT_TRUE(setupTicks()) << "the Setup program stopped watching the chip for a waiting shadow monitor";

    // Once the Setup program has ended, the shadow monitor takes over. Its tick, watching nothing,
    // ends on the divisor register.
    Terminate(setup_);
    EXPECT_TRUE(WaitFor([] { return PresenceLock::IsPresent("Sarvel"); }, 10000));
    chip_->WritePort(kAddressPort, 0x00);
    EXPECT_TRUE(WaitFor([&] { return chip_->ReadPort(kAddressPort) == 0x47; }, 10000))
        << shadow_.readAllStandardError().toStdString();
    EXPECT_EQ(shadow_.state(), QProcess::Running);
}

// The real start, remembering what it started so the test can end it.
class RememberingStarter : public ProgramStarter {
public:
    StartResult Start(const QString& path, const QStringList& args) override
    {
        last = StartProgram(path, args);
        args_ = args;
        return last;
    }
    StartResult last;
    QStringList args_;
};

TEST_F(HandOverTest, TheShadowMonitorButtonStartsTheShadowMonitorAndEndsTheSetupProgramSaved)
{
    LockPresenceProbe presence;
    testing::RecordingTone tone;
    testing::ScriptedDialogs dialogs;
    RememberingStarter starter;
    SetupProgram program({*chip_, presence, tone, dialogs, starter, SettingsPath(), false,
                          qEnvironmentVariable("ZORVA_BIN_DIR"), QChar('.')});
    ASSERT_TRUE(program.Start());
    program.Window().show();
    program.Window().Cooling().Nev->setText("Intake fan");

    program.Window().Overview().Hatter->click();

    EXPECT_TRUE(program.Closed());
    EXPECT_TRUE(dialogs.shown.isEmpty()) << "no question with the graph switch off";
    EXPECT_EQ(Setting("nev1"), "Intake fan");
    ASSERT_EQ(starter.last.kind, StartResult::Started) << starter.last.reason.toStdString();
    EXPECT_EQ(starter.args_, QStringList{"-hidden"});
    EXPECT_TRUE(WaitFor([] { return PresenceLock::IsPresent("Sarvel"); }, 10000));

    ::kill(static_cast<pid_t>(starter.last.pid), SIGTERM);
    EXPECT_TRUE(WaitFor([] { return !PresenceLock::IsPresent("Sarvel"); }, 10000));
    EXPECT_EQ(Setting("nev1"), "Intake fan") << "the shadow monitor writes back only the extremes";
}

} // namespace
} // namespace zorva
