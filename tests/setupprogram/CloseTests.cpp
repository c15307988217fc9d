/*
 * Checks what the setup program writes to its settings store on close. The cases cover the close
 * question and the full key set with its stored text forms. They check that values are saved from
 * program state rather than from the controls, and that a refused close still saves. A second
 * instance never writes, repeated failed saves show one error box, and SIGTERM closes the program
 * without a question.
 */
#include <csignal>
#include <vector>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "platform/TerminationWatcher.h"
#include "settings/SettingsKeys.h"
#include "setup/RiWindow.h"
#include "tests/setupprogram/SetupFixture.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva::test {
namespace {

using CloseTest = SetupFixture;

// Every key as a first instance writes it after starting on an empty store.
// clang-format off
const std::map<QString, QString> kDefaultTexts{
    {"Ho1min", "40"}, {"Ho1max", "20"}, {"Ho2min", "40"}, {"Ho2max", "20"}, {"Ho3min", "40"}, {"Ho3max", "20"},
    {"hbeep", " 1"}, {"hazny", " 0"}, {"fan1o", " 2"}, {"fan2o", " 2"}, {"Grapanal", " False"}, {"uzenet", " True"},
    {"nev1", "FAN1:"}, {"nev2", "FAN2:"}, {"nev3", "FAN3:"}, {"t1ria", " 50"}, {"t2ria", " 50"}, {"t3ria", " 50"},
    {"t1r", " False"}, {"t2r", " False"}, {"t3r", " False"}, {"fan1tip", " 1"}, {"fan2tip", " 1"},
    {"fan3tip", " 1"}, {"tnev1", "Thermo1:"}, {"tnev2", "Thermo2:"}, {"tnev3", "Thermo3:"}, {"fan1nom", " 4500"},
    {"fan2nom", " 4500"}, {"fan3nom", " 4500"}, {"f1also", " 0"}, {"f2also", " 0"}, {"f3also", " 0"},
    {"fan1r", " False"}, {"fan2r", " False"}, {"fan3r", " False"}, {"fol1.value", " 2"}, {"difup.value", " 5"},
    {"udc1.value", " 22"}, {"udc2.value", " 22"}, {"udio.value", " 35"}, {"co1.value", " 0"}, {"co2.value", " 0"},
    {"iocs.value", " 0"}, {"p5v.value", " 0"}, {"p12v.value", " 0"}, {"n12v.value", " 0"}, {"n5v.value", " 0"}};
// clang-format on

TEST_F(CloseTest, FirstInstanceAsksAndSavesAllKeys)
{
    Started();
    // The table must cover every key the program saves, so a new key fails here until its default
    // text is added.
    ASSERT_EQ(kDefaultTexts.size(), kKeyCount);
    EXPECT_TRUE(program_->Window().close());
    ASSERT_EQ(dialogs_.shown.size(), 1);
    // With no scripted answer the close goes ahead: every key is saved, Closed reports true and
    // Timer1stops.
    EXPECT_EQ(dialogs_.shown[0], (testing::ScriptedDialogs::Shown{testing::ScriptedDialogs::Question, kCloseQuestion}));
    for (const auto& [key, text] : kDefaultTexts)
        EXPECT_EQ(StoredText(key), text) << key.toStdString();
    EXPECT_TRUE(program_->Closed());
    EXPECT_FALSE(c().Timer1()->isActive());
}

TEST_F(CloseTest, SavesWhatTheUserChanged)
{
    Started();
    Type(c().Cooling().Nev, "CPU fan");
    Click(c().Cooling().HutRia);
    Type(c().Cooling().Also, "3000");
    c().Tabla()->setCurrentIndex(2);
    c().Power().Udc2->stepUp();
    Click(c().Power().P12v);
    // Extremes are saved from program state, and 61.5 is stored without the leading space that
    // numbers such as udc2.value get.
    program_->State().extremes.highest[2] = 61.5f;
    program_->Window().close();
    EXPECT_EQ(StoredText("nev1"), "CPU fan");
    EXPECT_EQ(StoredText("fan1r"), " True");
    EXPECT_EQ(StoredText("f1also"), " 3000");
    EXPECT_EQ(StoredText("udc2.value"), " 23");
    EXPECT_EQ(StoredText("p12v.value"), " 1");
    EXPECT_EQ(StoredText("Ho3max"), "61.5");
}

TEST_F(CloseTest, SavesWhatTheUserSetNotWhatTheControlsShowAtTheEnd)
{
    Started();
    c().Tabla()->setCurrentIndex(3);
    Click(c().General().HBeep);
    Click(c().General().Hazny);
    c().General().fol1->stepUp();
    c().Tabla()->setCurrentIndex(2);
    c().Power().Difup->stepDown(); // clears the voltage boxes, so they are set after it
    c().Power().Udc1->stepUp();
    c().Power().Udio->stepDown();
    Click(c().Power().Co1);
    Click(c().Power().N5v);

    // The controls now show other values that never reached the program: the save must not read them.
    const GeneralPage& general = c().General();
    const PowerPage& power = c().Power();
    const std::vector<QWidget*> shown{general.HBeep, general.Hazny, general.fol1, power.Difup,
                                      power.Udc1,    power.Udio,    power.Co1,    power.N5v};
    for (QWidget* control : shown)
        control->blockSignals(true);
    c().General().HBeep->setChecked(true);
    c().General().Hazny->setChecked(false);
    c().General().fol1->setValue(30);
    c().Power().Difup->setValue(10);
    c().Power().Udc1->setValue(40);
    c().Power().Udio->setValue(50);
    c().Power().Co1->setChecked(false);
    c().Power().N5v->setChecked(false);

    program_->Window().close();
    // Starting from the defaults, clicks take hbeep from 1 to 0 and hazny from 0 to 1. Steps take
    // fol1 from 2 to 3, difup from 5 to 4, udc1 from 22 to 23 and udio from 35 to 34. Clicks take
    // co1 and n5v from 0 to 1, while p5v was never touched and stays 0.
    const std::map<QString, QString> saved{{"hbeep", " 0"},       {"hazny", " 1"},       {"fol1.value", " 3"},
                                           {"difup.value", " 4"}, {"udc1.value", " 23"}, {"udio.value", " 34"},
                                           {"co1.value", " 1"},   {"n5v.value", " 1"},   {"p5v.value", " 0"}};
    for (const auto& [key, text] : saved)
        EXPECT_EQ(StoredText(key), text) << key.toStdString();
}

TEST_F(CloseTest, AnsweringNoKeepsMonitoringButSavesAnyway)
{
    Started();
    // A false answer keeps the window open and Timer1 running, yet the store already holds the
    // default texts.
    dialogs_.answers = {false};
    EXPECT_FALSE(program_->Window().close());
    EXPECT_TRUE(program_->Window().isVisible());
    EXPECT_TRUE(c().Timer1()->isActive());
    EXPECT_FALSE(program_->Closed());
    EXPECT_EQ(StoredText("uzenet"), " True");
    EXPECT_EQ(StoredText("n5v.value"), " 0");
}

TEST_F(CloseTest, SecondInstanceThatRunsOnNeverSaves)
{
    // Started(true) starts a second instance. With these answers it keeps monitoring and shows two
    // questions in all, yet never writes the store.
    dialogs_.answers = {false, true};
    Started(true);
    EXPECT_TRUE(c().Timer1()->isActive());
    EXPECT_TRUE(program_->Window().close());
    EXPECT_EQ(dialogs_.shown.size(), 2);
    EXPECT_FALSE(StoreWritten());
}

TEST_F(CloseTest, FailedSaveIsToldOnceWithFileAndReason)
{
    // The store's folder is a plain file: nothing can be written below it.
    const QString blocker = NewScratchFolder("blocked") + "/file";
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The ini path sits under a plain file, so every save attempt fails.
    settingsPath_ = blocker + "/Telvo.ini";
    Started();

    // Both closes are refused, so the program stays up and tries to save twice; only the first
    // failure may show a critical box.
    dialogs_.answers = {false, false};
    program_->Window().close();
    program_->Window().close();
    QStringList critical;
    for (const auto& shown : dialogs_.shown)
        if (shown.kind == testing::ScriptedDialogs::CriticalBox)
            critical.append(shown.text);
    ASSERT_EQ(critical.size(), 1);
    EXPECT_TRUE(critical[0].contains(settingsPath_)) << critical[0].toStdString();
    // Text ending in a colon and newline would mean the path was shown with an empty reason.
    EXPECT_FALSE(critical[0].endsWith(":\n")) << "no reason given";
}

TEST_F(CloseTest, TerminationSignalClosesWithoutQuestionSavesAndTakesTheAlarmAlong)
{
    Store({{"t1r", " True"}});
    Started();
    chip_->SetTemperature(1, 60);
    program_->Cycle().Tick();
    QPointer<RiWindow> ri = program_->Display().Alarm();
    ASSERT_TRUE(ri);
    // A change made after start lets the signal-driven save be told apart from the defaults.
    c().Power().Udc1->stepUp();

    TerminationWatcher watcher;
    program_->WatchTermination(watcher);
    std::raise(SIGTERM);
    QTRY_VERIFY_WITH_TIMEOUT(program_->Closed(), 2000);
    EXPECT_TRUE(dialogs_.shown.isEmpty());
    // Exactly one open box is dismissed: no question is asked, the udc1 change is saved as 23, and
    // the alarm window goes with the program.
    EXPECT_EQ(dialogs_.dismissals, 1) << "a box left open would keep the program alive";
    EXPECT_EQ(StoredText("udc1.value"), " 23");
    QTRY_VERIFY(ri.isNull());
}

TEST_F(CloseTest, AlarmWindowStaysOpenAfterTheClose)
{
    Store({{"t1r", " True"}});
    Started();
    chip_->SetTemperature(1, 60);
    program_->Cycle().Tick();
    ASSERT_TRUE(program_->Display().Alarm());
    // Unlike the termination case, a user close leaves the alarm window up while Timer1 stops.
    program_->Window().close();
    ASSERT_TRUE(program_->Display().Alarm());
    EXPECT_TRUE(program_->Display().Alarm()->isVisible());
    EXPECT_FALSE(c().Timer1()->isActive());
}

} // namespace
} // namespace zorva::test
