#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <fstream>

#include "platform/testing/FakePresence.h"
#include "platform/testing/FakeProgramStarter.h"
#include "platform/testing/RecordingTone.h"
#include "platform/testing/ScriptedDialogs.h"
#include "readings/OpenReadings.h"
#include "setup/SensorsChooser.h"
#include "setup/SetupProgram.h"
#include "setup/SourceMenu.h"
#include "shadow/ShadowProgram.h"
#include "tests/readings/TreeRun.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva::test {
namespace {

// Both programs on a recorded desktop (an AMD CPU, a Nuvoton board chip, an NVMe drive), reading
// through libsensors with the first map: Thermo1 on Tctl, Thermo2 on SYSTIN, Thermo3 on the drive,
// the turning fans, four rails by label; Core 2 and the negative rails have no sensor.
class DesktopOnTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        settingsPath = NewScratchFolder("desktop") + "/Telvo.ini";
        qputenv("ZORVA_CHIP", "sensors");
    }
    void TearDown() override { qunsetenv("ZORVA_CHIP"); }

    void Store(const QByteArray& ini)
    {
        QFile file(settingsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    QByteArray Stored() const
    {
        QFile file(settingsPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString settingsPath;
    testing::FakePresence presence;
    testing::RecordingTone tone;
    testing::ScriptedDialogs dialogs;
    testing::FakeProgramStarter starter;
};

QString Shown(SetupProgram& program, Reading channel)
{
    return LabelsOf(program.Window().Rows(), channel).value->text();
}

// Right-clicks the channel's value as a user does and picks the entry that starts with `entry`.
void Choose(SetupProgram& program, Reading channel, const QString& entry)
{
    QLabel* label = LabelsOf(program.Window().Rows(), channel).value;
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(label, &event);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() != kSourceMenuName || !w->isVisible())
            continue;
        auto* menu = static_cast<QMenu*>(w);
        for (QAction* action : menu->actions())
            if (action->text().startsWith(entry)) {
                action->trigger();
                menu->close();
                return;
            }
        menu->close();
    }
    ADD_FAILURE() << "no menu entry " << entry.toStdString();
}

TEST_F(DesktopOnTree, TheSetupProgramShowsTheMappedSensorsAndItsMenuGivesAChannelAnother)
{
    if (!InsideTree("desktop-amd"))
        return;
    OpenedReadings opened = OpenReadings();
    ASSERT_TRUE(opened.sensors) << opened.error;
    SensorsChooser chooser(*opened.sensors, settingsPath);
    SetupProgram program({*opened.port, presence, tone, dialogs, starter, settingsPath, false, "/opt/zorva", u'.',
                          nullptr, opened.readings.get(), &chooser});
    ASSERT_TRUE(program.Start());
    program.Cycle().Tick();

    EXPECT_EQ(Shown(program, Reading::Temp2), "34.00°C");
    EXPECT_EQ(Shown(program, Reading::Fan1), " 652 1/min") << "a slow case fan shows its speed";
    EXPECT_EQ(Shown(program, Reading::P12), "+12.19 V");
    EXPECT_EQ(Shown(program, Reading::Core1), ".87 V") << "the core pattern has no leading digit below 1 V";
    for (const Reading unmapped : {Reading::Core2, Reading::N12, Reading::N5})
        EXPECT_EQ(Shown(program, unmapped), "---") << Index(unmapped);
    EXPECT_TRUE(program.Window().Info().Sources->text().contains("k10temp-pci-00c3"));
    // The nct6775's driver has beep_enable, but no intrusion0_beep.
    EXPECT_TRUE(program.Window().General().HBeep->isEnabled());
    EXPECT_FALSE(program.Window().General().Hazny->isEnabled());
    EXPECT_TRUE(program.Window().General().Hazny->toolTip().contains("nct6775-isa-0290 has no intrusion0_beep"));

    Choose(program, Reading::Temp3, "CPUTIN (nct6775-isa-0290 temp2)");
    Choose(program, Reading::Temp2, "none");
    program.Cycle().Tick();
    EXPECT_EQ(Shown(program, Reading::Temp3), "41.50°C");
    EXPECT_EQ(Shown(program, Reading::Temp2), "---");
    const QByteArray stored = Stored();
    EXPECT_TRUE(stored.contains("[Sources]")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("temp3=nct6775-isa-0290/temp2"));
    EXPECT_TRUE(stored.contains("temp2=none"));
}

std::string DriverFile(const std::string& name)
{
    std::ifstream in(std::string(qgetenv("ZORVA_HWMON_TREE")) + "/hwmon/hwmon2/" + name); // the nct6775
    std::string text;
    in >> text;
    return text;
}

// Clicks a check box or option on its mark, as a user does.
void ClickMark(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(std::min(8, widget->width() / 2), widget->height() / 2));
}

// What a user sets in the window reaches the board chip's driver: a limit typed into the Temperature
// tab's alarm box, and a fan's type chosen on the Cooling tab.
TEST_F(DesktopOnTree, ALimitTypedInTheWindowReachesTheDriversFile)
{
    if (!InsideTree("desktop-amd"))
        return;
    OpenedReadings opened = OpenReadings();
    ASSERT_TRUE(opened.sensors) << opened.error;
    SetupProgram program({*opened.port, presence, tone, dialogs, starter, settingsPath, false, "/opt/zorva", u'.',
                          nullptr, opened.readings.get(), nullptr});
    // The recorded board's own limits and beeper; the program's W83781D defaults (a 2.2 V core
    // window, the hardware beep on) must not replace them at start-up.
    const std::string boardOwn[] = {DriverFile("in0_min"), DriverFile("in0_max"), DriverFile("temp1_max"),
                                    DriverFile("beep_enable")};
    ASSERT_TRUE(program.Start());
    EXPECT_EQ(DriverFile("in0_min"), boardOwn[0]);
    EXPECT_EQ(DriverFile("in0_max"), boardOwn[1]);
    EXPECT_EQ(DriverFile("temp1_max"), boardOwn[2]);
    EXPECT_EQ(DriverFile("beep_enable"), boardOwn[3]);
    Fokep& window = program.Window();

    window.Tabla()->setCurrentIndex(1);
    window.Temperature().Termocsat->setCurrentIndex(1); // Thermo2: the nct6775's SYSTIN, temp1
    if (!window.Temperature().Thriaeng->isChecked())
        ClickMark(window.Temperature().Thriaeng);
    QLineEdit* alarmOn = window.Temperature().Thria;
    alarmOn->setFocus();
    alarmOn->selectAll();
    QTest::keyClicks(alarmOn, "65");
    EXPECT_EQ(DriverFile("temp1_max"), "65000");

    window.Tabla()->setCurrentIndex(0);
    window.Cooling().Csatorna->setCurrentIndex(1); // fan 2: the nct6775's fan2
    ASSERT_TRUE(window.Cooling().Frame1->isEnabled()) << window.Cooling().Frame1->toolTip().toStdString();
    ClickMark(window.Cooling().Tip2);
    EXPECT_EQ(DriverFile("fan2_pulses"), "4") << "factor 2: four pulses a turn";
    ClickMark(window.Cooling().Tip1);
    EXPECT_EQ(DriverFile("fan2_pulses"), "2");
}

// The window, tray and timer as the shadow monitor drives them: the last tip.
class TipShell : public ShadowShell {
public:
    void SetTip(const QString& text) override { tip = text.trimmed(); }
    void ShowAlarmWindow(const QString&) override {}
    void HideAlarmWindow() override {}
    void SetTitle(const QString&) override {}
    void AddTrayIcon(const QString&) override {}
    void RemoveTrayIcon() override {}
    void StartCycleTimer(int) override {}
    void StopCycleTimer() override {}
    void Quit() override {}
    QString tip;
};

TEST_F(DesktopOnTree, TheShadowMonitorTakesTheStoredMapAndShowsNoValueForAChannelWithoutASensor)
{
    if (!InsideTree("desktop-amd"))
        return;
    OpenedReadings opened = OpenReadings();
    ASSERT_TRUE(opened.sensors) << opened.error;
    // Stored by the Setup program while the shadow monitor waited for it to end.
    Store(
        "[Setup]\nt2r= True\nt3r= True\nfan1r= True\ntnev2=Board\ntnev3=Drive\nnev1=Case\nt2ria=90\nt3ria=90\n"
        "[Sources]\ntemp1=k10temp-pci-00c3/temp1\ntemp2=nct6775-isa-0290/temp1\ntemp3=none\n"
        "fan1=nct6775-isa-0290/fan1\nfan2=none\nfan3=none\nin0=none\nin1=none\nin2=none\nin3=none\nin4=none\n"
        "in5=none\nin6=none\n");
    testing::FakePresenceMark mark{presence, "Sarvel"};
    TipShell shell;
    ShadowProgram program({*opened.port, presence, mark, starter, dialogs, tone, shell, settingsPath, "/opt/zorva",
                           u'.', nullptr, opened.readings.get(), opened.sensors});
    program.Start({"-hidden"});
    ASSERT_TRUE(program.Monitoring());
    program.Tick();
    EXPECT_EQ(shell.tip, "Board 34°C Drive --- Case 652");
}

} // namespace
} // namespace zorva::test
