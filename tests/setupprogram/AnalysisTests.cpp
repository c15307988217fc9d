/*
 * Drives a started setup program through its analysis and general tabs. It checks the results in
 * the shared program state, the overview labels and the scripted dialog and tone recorders. Store
 * seeds the settings before Started, and Tick or Timer1 runs one monitoring cycle.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "setup/ClickableLabel.h"
#include "setup/RiWindow.h"
#include "setup/UpDown.h"
#include "tests/setupprogram/SetupFixture.h"

namespace zorva::test {
namespace {

using AnalysisTest = SetupFixture;
using MonitoringTest = SetupFixture;

TEST_F(AnalysisTest, GraphSwitchEnablesTheSpreadsOfWatchedFansOnly)
{
    Store({{"fan1r", " True"}, {"fan3r", " True"}});
    Started();
    c().Tabla()->setCurrentIndex(3);
    // Once the graph is on, only fans whose stored flag is True (fan1r and fan3r here) get an
    // enabled spread label; fan 2 stays greyed.
    EXPECT_FALSE(c().Overview().Szor1->isEnabled());
    Click(c().General().Grap);
    EXPECT_TRUE(program_->State().graphOn);
    EXPECT_TRUE(c().Overview().Szor1->isEnabled());
    EXPECT_FALSE(c().Overview().Szor2->isEnabled());
    EXPECT_TRUE(c().Overview().Szor3->isEnabled());
    Click(c().General().Grap);
    EXPECT_FALSE(c().Overview().Szor1->isEnabled());
}

TEST_F(AnalysisTest, ClearResetsTheSpreadsAndTheGraph)
{
    Store({{"Grapanal", " True"}, {"fan1r", " True"}});
    Started();
    // One cycle fills the fan 1 spread, so the clear has something to undo.
    program_->Cycle().Tick();
    ASSERT_NE(c().Overview().Szor1->text(), "---");
    ASSERT_EQ(program_->State().fanSpread.Highest(1), 4500);

    c().Tabla()->setCurrentIndex(4);
    Click(c().Analysis().Torles);
    for (QLabel* spread : {static_cast<QLabel*>(c().Overview().Szor1), static_cast<QLabel*>(c().Overview().Szor2),
                           static_cast<QLabel*>(c().Overview().Szor3)})
        EXPECT_EQ(spread->text(), "---");
    EXPECT_EQ(program_->State().fanSpread.Highest(1), 0);
    // After the clear, highest is 0 and lowest is 20000, so the next reading replaces both.
    EXPECT_EQ(program_->State().fanSpread.Lowest(1), 20000);
    EXPECT_TRUE(dialogs_.shown.isEmpty());
}

TEST_F(AnalysisTest, ExplainShowsTheInformationAndChangesNothing)
{
    Started();
    c().Tabla()->setCurrentIndex(4);
    Click(c().Analysis().Jelm);
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0], (testing::ScriptedDialogs::Shown{testing::ScriptedDialogs::InformationBox,
                                                                  "The deviation from the nominal value of the speed\n"
                                                                  "of color-marked fans is given in terms of "
                                                                  "percents."}));
}

TEST_F(AnalysisTest, ExtremesResetShowsAtTheNextTick)
{
    Store({{"Ho1min", "25"}, {"Ho1max", "45"}});
    Started();
    c().Tabla()->setCurrentIndex(3);
    // Tnull stores lowest 40 and highest 20, yet T1min keeps showing the stored 25 until a cycle
    // runs.
    Click(c().General().Tnull);
    EXPECT_EQ(c().Overview().T1min->text(), " 25");
    EXPECT_FLOAT_EQ(program_->State().extremes.lowest[0], 40.0f);
    EXPECT_FLOAT_EQ(program_->State().extremes.highest[0], 20.0f);

    chip_->SetTemperature(1, 30);
    program_->Cycle().Tick();
    // A single reading of 30 replaces both extremes, so the min and max labels then show the same
    // text.
    EXPECT_FLOAT_EQ(program_->State().extremes.lowest[0], 30.0f);
    EXPECT_FLOAT_EQ(program_->State().extremes.highest[0], 30.0f);
    EXPECT_EQ(c().Overview().T1min->text(), c().Overview().T1max->text());
}

TEST_F(MonitoringTest, Timer1RunsTheCycleWithTheEditedLimits)
{
    Started();
    c().Tabla()->setCurrentIndex(1);
    Click(c().Temperature().Thriaeng);
    c().Tabla()->setCurrentIndex(3);
    // fol1 at 1 shortens the cycle so the alarm appears well inside the 3000 ms wait. The default
    // t1ria limit of 50 is below the 60 set next.
    c().General().fol1->setValue(1);
    chip_->SetTemperature(1, 60);

    QTRY_VERIFY_WITH_TIMEOUT(program_->Display().Alarm() != nullptr, 3000);
    EXPECT_EQ(program_->Display().Alarm()->Szov()->toPlainText(), "Thermo1: Alarm:60°C !\n");
    EXPECT_EQ(c().Overview().Hof1->palette().color(QPalette::Window), QColor(255, 128, 128));
    ASSERT_FALSE(tone_.calls.empty());
    EXPECT_EQ(tone_.calls[0], (testing::RecordingTone::Call{3000, 500}));
}

} // namespace
} // namespace zorva::test
