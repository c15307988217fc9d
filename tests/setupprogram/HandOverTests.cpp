/*
 * Tests the Hatter button on the overview page, which hands monitoring over to the shadow monitor.
 * The fake starter records the launch, the program closes and saves its settings, and any open
 * alarm window goes with it. With Grapanal stored as True, a question box comes first, and a "no"
 * answer leaves everything untouched. Also covered: a shadow monitor that is already present, one
 * that cannot be found, and other start failures.
 */
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/setupprogram/SetupFixture.h"

namespace zorva::test {
namespace {

using HandOverTest = SetupFixture;
using testing::FakeProgramStarter;
using testing::ScriptedDialogs;

TEST_F(HandOverTest, WithoutTheGraphStartsTheShadowMonitorAndClosesWithoutAQuestion)
{
    Started();
    Click(c().Overview().Hatter);
    ASSERT_EQ(starter_.calls.size(), 1);
    // The command is kProgramFolder, which the fixture sets to "/opt/zorva", followed by
    // "/Sarvel".
    EXPECT_EQ(starter_.calls[0], (FakeProgramStarter::Call{"/opt/zorva/Sarvel", {"-hidden"}}));
    EXPECT_TRUE(dialogs_.shown.isEmpty());
    EXPECT_TRUE(program_->Closed());
    EXPECT_FALSE(program_->Window().isVisible());
    // fan1nom holds the default editor text, so its presence shows that the hand-over went through
    // a saving close.
    EXPECT_EQ(StoredText("fan1nom"), " 4500");
}

TEST_F(HandOverTest, TakesAnOpenPopupAlongSoTheShadowMonitorCanTakeOver)
{
    Store({{"t1r", " True"}});
    Started();
    // 60 °C is above the default alarm-on limit of 50, so a single tick of the cycle opens the
    // alarm window.
    chip_->SetTemperature(1, 60);
    program_->Cycle().Tick();
    QPointer<RiWindow> ri = program_->Display().Alarm();
    ASSERT_TRUE(ri);
    Click(c().Overview().Hatter);
    EXPECT_TRUE(program_->Closed());
    // QTRY_VERIFY keeps the event loop running until the guarded pointer turns null, so a deletion
    // that happens later in the loop still counts.
    QTRY_VERIFY(ri.isNull());
}

TEST_F(HandOverTest, WithTheGraphAsksFirstAndNoLeavesEverythingAsItWas)
{
    Store({{"Grapanal", " True"}});
    Started();
    // Answers are taken in order; false is the "no" answer to the question box.
    dialogs_.answers = {false};
    Click(c().Overview().Hatter);
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].text, "Analyses are stopped during shadow-monitoring!\nContinue?");
    EXPECT_TRUE(starter_.calls.isEmpty());
    EXPECT_FALSE(program_->Closed());
    // "<missing>" means the key was never written, so refusing saved nothing.
    EXPECT_EQ(StoredText("fan1nom"), "<missing>");

    dialogs_.answers = {true};
    Click(c().Overview().Hatter);
    EXPECT_EQ(starter_.calls.size(), 1);
    EXPECT_TRUE(program_->Closed());
    // The hand-over keeps the stored Grapanal setting as it was.
    EXPECT_EQ(StoredText("Grapanal"), " True");
}

TEST_F(HandOverTest, RunningShadowMonitorIsNotStartedAgain)
{
    Started();
    // The fake presence now reports a window with the shadow monitor's title.
    presence_.SetPresent(kSarvelTitle, true);
    Click(c().Overview().Hatter);
    EXPECT_TRUE(starter_.calls.isEmpty());
    EXPECT_TRUE(program_->Closed());
    EXPECT_TRUE(dialogs_.shown.isEmpty());
}

TEST_F(HandOverTest, MissingShadowMonitorIsToldWithThePathAndMonitoringGoesOn)
{
    Started();
    // The message names the program folder, not the full file path.
    starter_.result = {StartResult::Missing, 0, "no such file"};
    Click(c().Overview().Hatter);
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0], (ScriptedDialogs::Shown{ScriptedDialogs::CriticalBox,
                                                         "The shadow-monitoring system can't be found!\nPath: "
                                                         "/opt/zorva"}));
    EXPECT_FALSE(program_->Closed());
    EXPECT_TRUE(program_->Window().isVisible());
    EXPECT_TRUE(c().Timer1()->isActive());

    // A later close is an ordinary one again: the flag was never set.
    dialogs_.answers = {false};
    // An ordinary close asks kCloseQuestion, which a hand-over skips.
    program_->Window().close();
    EXPECT_EQ(dialogs_.shown.last().text, kCloseQuestion);
}

TEST_F(HandOverTest, OtherStartFailureEndsTheClickQuietly)
{
    Started();
    starter_.result = {StartResult::Failed, 0, "fork failed"};
    Click(c().Overview().Hatter);
    EXPECT_TRUE(dialogs_.shown.isEmpty());
    EXPECT_FALSE(program_->Closed());
    // The settings file does not even exist, because nothing was saved.
    EXPECT_FALSE(StoreWritten());
}

} // namespace
} // namespace zorva::test
