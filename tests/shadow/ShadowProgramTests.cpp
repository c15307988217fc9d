/*
 * Checks ShadowProgram as a whole: starting, waiting for Zorvamonitor to go, marking itself
 * present as Sarvel, ticking, writing the extremes into Telvo.ini and handing over to
 * Zorvamonitor. ShadowPlatform bundles the simulated chip with fakes for presence, the presence
 * mark, program starting, dialogs, the tone and the shell. Each test scripts those fakes, calls
 * Start directly or through Monitoring(), and then reads RecordingShell's one-line-per-call list,
 * the started programs, the dialogs shown and the stored file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <optional>

#include "platform/testing/FakeProgramStarter.h"
#include "platform/testing/ScriptedDialogs.h"
#include "settings/IniText.h"
#include "shadow/ShadowProgram.h"
#include "tests/shadow/ShadowTestSupport.h"

namespace zorva::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

TEST(StartsHidden, OnlyTheExactArgumentText)
{
    // Only a single argument that is exactly -hidden counts. Another case, an extra argument or a
    // trailing space each make it a shown start.
    const std::pair<QStringList, bool> cases[] = {
        {{"-hidden"}, true}, {{}, false}, {{"-HIDDEN"}, false}, {{"-hidden", "x"}, false}, {{"-hidden "}, false},
    };
    for (const auto& [arguments, hidden] : cases)
        EXPECT_EQ(StartsHidden(arguments), hidden) << arguments.join('|').toStdString();
}

TEST(ShadowWindowTitle, NamesTheChipOrItsIdentification)
{
    // Built from the build's version macros so the expectation follows them.
    const QString version =
        QString(" [Sarvel] V %1. %2. %3").arg(ZORVA_VERSION_MAJOR).arg(ZORVA_VERSION_MINOR).arg(ZORVA_VERSION_PATCH);
    EXPECT_EQ(ShadowWindowTitle(IdentityFromBytes(0x5C, 0xA3)), "Zorva Zuvavaravevave W83781D" + version);
    // The first identity gives the chip's name; the second gives ID: followed by its value in hex.
    EXPECT_EQ(ShadowWindowTitle(IdentityFromBytes(0xFF, 0xFF)), "Zorva Zuvavaravevave ID:FFFFFFFF" + version);
}

// The window, tray and event loop as the program drives them: each call as one line.
class RecordingShell : public ShadowShell {
public:
    // Trimmed so the recorded line carries no surrounding spaces of the tip.
    void SetTip(const QString& tip) override { calls.append("tip " + tip.trimmed()); }
    void ShowAlarmWindow(const QString& text) override { calls.append("show " + text); }
    void HideAlarmWindow() override { calls.append("hide"); }
    void SetTitle(const QString& title) override { calls.append("title " + title); }
    void AddTrayIcon(const QString& tip) override { calls.append("add icon " + tip); }
    void RemoveTrayIcon() override { calls.append("remove icon"); }
    void StartCycleTimer(int periodMs) override { calls.append("timer " + QString::number(periodMs)); }
    // Records nothing, so no expected call list ever contains a timer stop.
    void StopCycleTimer() override {}
    void Quit() override { calls.append("quit"); }

    QStringList calls;
};

class ShadowProgramTest : public SimChipTest {
protected:
    void SetUp() override
    {
        SimChipTest::SetUp();
        // A fresh folder per test keeps each test's Telvo.ini, and the path the Setup program is
        // started from, apart from the others.
        folder = NewScratchFolder("program");
        settingsPath = folder + "/Telvo.ini";
    }

    // Writes the raw bytes, so a test can store odd spacing and values exactly as the program must
    // read them.
    void StoreSettings(const QByteArray& iniText)
    {
        QFile file(settingsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iniText);
    }

    // Empty when the file is absent or unreadable, as after an ending that writes nothing.
    QByteArray StoredSettings() const
    {
        QFile file(settingsPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Re-emplaces the program, so a second call in one test builds a new one over the same fakes
    // and shell.
    ShadowProgram& Program()
    {
        program.emplace(ShadowPlatform{chip(), presence, mark, starter, dialogs, tone, shell, settingsPath, folder,
                                       QLatin1Char('.')});
        return *program;
    }

    // Started hidden with the Setup program gone.
    ShadowProgram& Monitoring()
    {
        // Nothing marks Zorvamonitor present here, so a hidden start monitors at once. The calls
        // of the start are then cleared, so tests see only what follows.
        ShadowProgram& p = Program();
        p.Start({"-hidden"});
        EXPECT_TRUE(p.Monitoring());
        shell.calls.clear();
        return p;
    }

    QString folder;
    QString settingsPath;
    testing::FakePresence presence;
    testing::FakePresenceMark mark{presence, "Sarvel"};
    testing::FakeProgramStarter starter;
    testing::ScriptedDialogs dialogs;
    testing::RecordingTone tone;
    RecordingShell shell;
    std::optional<ShadowProgram> program;
};

TEST_F(ShadowProgramTest, ShownStartWaitsForTheSetupProgramThenMonitors)
{
    StoreSettings("[Setup]\nfol1.value= 7\n");
    // Zorvamonitor is seen at first and then gone, so the start has to wait before monitoring.
    presence.GoAwayAfter("Zorvamonitor", 2);
    ShadowProgram& p = Program();
    p.Start({});
    // A shown start puts up the start message first and, while Zorvamonitor is still present, does
    // nothing more.
    EXPECT_THAT(shell.calls, ElementsAre("show \r\nStarting the background monitors!"));
    EXPECT_FALSE(p.Monitoring());

    // qWaitFor runs this process's events, so the program's polling can see Zorvamonitor go.
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.Monitoring(); }, 5000));
    // Once monitoring, the order is icon, title, timer. The stored fol1.value of 7 gives a 7000 ms
    // timer.
    EXPECT_THAT(shell.calls,
                ElementsAre("show \r\nStarting the background monitors!", "add icon " + TipField("Shadow Zorvamonitor"),
                            "title " + ShadowWindowTitle(IdentityFromBytes(0x5C, 0xA3)), "timer 7000"));
}

TEST_F(ShadowProgramTest, WaitingMonitorIsMarkedPresentOnlyWhenItTakesOver)
{
    presence.GoAwayAfter("Zorvamonitor", 2);
    ShadowProgram& p = Program();
    p.Start({"-hidden"});
    EXPECT_FALSE(presence.IsPresent("Sarvel")) << "the Setup program must go on monitoring meanwhile";
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.Monitoring(); }, 5000));
    EXPECT_TRUE(presence.IsPresent("Sarvel"));
}

TEST_F(ShadowProgramTest, SetupProgramStartingAsTheMonitorTakesOverKeepsItWaiting)
{
    // Zorvamonitor appears at the very moment of marking. The program must notice, take the mark
    // back and keep waiting.
    mark.onMark = [&] { presence.SetPresent("Zorvamonitor", true); };
    ShadowProgram& p = Program();
    p.Start({"-hidden"});
    EXPECT_FALSE(p.Monitoring());
    EXPECT_FALSE(presence.IsPresent("Sarvel")) << "the mark goes again, or both programs would wait";

    // Cleared so the next mark is not undone again.
    mark.onMark = nullptr;
    presence.SetPresent("Zorvamonitor", false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.Monitoring(); }, 5000));
    EXPECT_TRUE(presence.IsPresent("Sarvel"));
}

TEST_F(ShadowProgramTest, EndingBeforeTheSettingsAreReadWritesNothing)
{
    // Terminated while still waiting: only the icon removal and quit are called, and no settings
    // file is written.
    presence.SetPresent("Zorvamonitor", true);
    ShadowProgram& p = Program();
    p.Start({"-hidden"});
    p.Terminate();
    EXPECT_THAT(shell.calls, ElementsAre("remove icon", "quit"));
    EXPECT_FALSE(QFile::exists(settingsPath));
    presence.SetPresent("Zorvamonitor", false);
    // Three poll periods after Zorvamonitor leaves, the ended program still does not monitor.
    QTest::qWait(3 * kSetupPollMs);
    EXPECT_FALSE(p.Monitoring()) << "an ended program stops waiting";
}

TEST_F(ShadowProgramTest, ShutdownWritesExactlyTheSixExtremes)
{
    // Odd on purpose: a quoted True with a leading space, a spaced number, a comma decimal, an
    // unrelated key, and a same-named key in another section that must stay untouched.
    StoreSettings(
        "[Setup]\nHo1max=25.50\nnev1=\" fan one \"\nt1r=\" True\"\nt1ria= 99\nHo3min=37,5\nextra=kept\n"
        "[Other]\nHo1min=1\n");
    const QList<IniSection> before = ParseIni(StoredSettings());
    chip().SetTemperature(1, 45);
    ShadowProgram& p = Monitoring();
    p.Tick();
    p.Terminate();

    const QList<IniSection> after = ParseIni(StoredSettings());
    const QStringList extremes{"Ho1min", "Ho1max", "Ho2min", "Ho2max", "Ho3min", "Ho3max"};
    // Ho1max 45 beats the stored 25.50 after the 45° tick, and Ho3min 37 comes from the stored
    // 37,5. The rest keep the stored defaults of 40 lowest and 20 highest, and all are written as
    // whole numbers.
    const QStringList written{"40", "45", "40", "20", "37", "20"};
    for (int i = 0; i < extremes.size(); ++i) {
        const QString* value = FindIniValue(after, "Setup", extremes[i]);
        ASSERT_NE(value, nullptr) << extremes[i].toStdString();
        EXPECT_EQ(*value, written[i]) << extremes[i].toStdString();
    }
    // Everything else is as it was.
    for (const IniSection& section : before)
        for (const auto& [key, text] : section.entries)
            if (section.name != "Setup" || !extremes.contains(key)) {
                const QString* value = FindIniValue(after, section.name, key);
                ASSERT_NE(value, nullptr) << key.toStdString();
                EXPECT_EQ(*value, text) << key.toStdString();
            }
    int keys = 0;
    for (const IniSection& section : after)
        keys += static_cast<int>(section.entries.size());
    // Before there were seven keys, six in Setup and one in Other. Shutdown adds only Ho1min,
    // Ho2min, Ho2max and Ho3max, the four extremes not yet stored.
    EXPECT_EQ(keys, 7 + 4) << "the six extremes and nothing else are added";
    EXPECT_THAT(shell.calls, Contains("remove icon"));
}

TEST_F(ShadowProgramTest, SetupProgramSeenByTheCycleEndsLeavingTheIcon)
{
    chip().SetTemperature(1, 45);
    StoreSettings("[Setup]\nt1r=\" True\"\n");
    ShadowProgram& p = Monitoring();
    p.Tick();
    // Seen during a tick, Zorvamonitor ends the program as a hand-over. The icon is not removed,
    // quit is the last call, and the tick's extremes are still written.
    presence.SetPresent("Zorvamonitor", true);
    p.Tick();
    EXPECT_TRUE(p.Ended());
    EXPECT_TRUE(p.HandingOver());
    EXPECT_THAT(shell.calls, Not(Contains("remove icon")));
    EXPECT_EQ(shell.calls.last(), "quit");
    EXPECT_EQ(*FindIniValue(ParseIni(StoredSettings()), "Setup", "Ho1max"), "45");
}

TEST_F(ShadowProgramTest, HandOverStartsTheSetupProgramAndEnds)
{
    ShadowProgram& p = Monitoring();
    p.HandOver();
    // Zorvamonitor is started from the program folder with no arguments.
    EXPECT_THAT(starter.calls, ElementsAre(testing::FakeProgramStarter::Call{folder + "/Zorvamonitor", {}}));
    EXPECT_THAT(shell.calls, ElementsAre("quit"));
    EXPECT_TRUE(p.HandingOver());
    EXPECT_FALSE(StoredSettings().isEmpty()) << "the extremes are written";
}

TEST_F(ShadowProgramTest, HandOverWhileTheSetupProgramRunsStartsNothing)
{
    ShadowProgram& p = Monitoring();
    // Already running, so nothing is started, yet the program still quits.
    presence.SetPresent("Zorvamonitor", true);
    p.HandOver();
    EXPECT_THAT(starter.calls, IsEmpty());
    EXPECT_THAT(shell.calls, ElementsAre("quit"));
}

TEST_F(ShadowProgramTest, MissingSetupProgramKeepsMonitoring)
{
    struct Case {
        const char* path;
        bool viaMenu;
        bool iconRemovedAtExit;
    };
    // Only the menu item sets the hand-over flag before the start, and it stays set.
    for (const Case& c : {Case{"Gomb", false, true}, Case{"Mbeall", true, false}}) {
        SCOPED_TRACE(c.path);
        // The fixture's dialogs live through the whole loop, so they are cleared here;
        // Monitoring() clears the shell calls.
        dialogs.shown.clear();
        // A start that reports the program missing gives one critical box naming the folder. The
        // program keeps monitoring and the shell sees no call.
        starter.result = {StartResult::Missing, 0, "no such file"};
        ShadowProgram& p = Monitoring();
        c.viaMenu ? p.SetupChosen() : p.HandOver();
        EXPECT_THAT(dialogs.shown,
                    ElementsAre(testing::ScriptedDialogs::Shown{testing::ScriptedDialogs::CriticalBox,
                                                                "Setup sytems not found!\nPath: " + folder}));
        EXPECT_FALSE(p.Ended());
        EXPECT_THAT(shell.calls, IsEmpty());

        p.Exit();
        // After HandOver, Exit removes the icon. After the menu choice it leaves the icon, and
        // both paths end with quit.
        EXPECT_EQ(shell.calls.contains("remove icon"), c.iconRemovedAtExit);
        EXPECT_EQ(shell.calls.last(), "quit");
    }
}

TEST_F(ShadowProgramTest, OtherStartFailureIsSilent)
{
    // Any start failure other than Missing shows no dialog and leaves the program monitoring.
    starter.result = {StartResult::Failed, 0, "exec failed"};
    ShadowProgram& p = Monitoring();
    p.HandOver();
    EXPECT_THAT(dialogs.shown, IsEmpty());
    EXPECT_FALSE(p.Ended());
}

TEST_F(ShadowProgramTest, ExtremesThatCannotBeSavedAreReported)
{
    ShadowProgram& p = Monitoring();
    // A folder at the settings path makes the write fail, and Exit then reports it once in a
    // critical box naming the path.
    ASSERT_TRUE(QDir().mkpath(settingsPath)); // a folder where the file belongs
    p.Exit();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, testing::ScriptedDialogs::CriticalBox);
    EXPECT_TRUE(dialogs.shown[0].text.contains(settingsPath));
}

} // namespace
} // namespace zorva::test
