/*
 * Exercises the editor tabs of a started setup program through real clicks, typing and spinner
 * steps. Each change is checked in the program state, the editor boxes and the chip registers,
 * read with Reg; a second argument picks a bank. Cooling edits act on the fan chosen in Csatorna,
 * and temperature edits act on the thermometer chosen in Termocsat. Tabs are 0 cooling, 1
 * temperature, 2 power, 3 general and 4 analysis.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "setup/ClickableLabel.h"
#include "setup/UpDown.h"
#include "tests/setupprogram/SetupFixture.h"

namespace zorva::test {
namespace {

using CoolingTest = SetupFixture;
using TemperatureTest = SetupFixture;
using PowerTest = SetupFixture;
using ShortcutTest = SetupFixture;

TEST_F(CoolingTest, LowLimitIsMadePositiveAndWrittenAsACount)
{
    Started();
    Type(c().Cooling().Also, "-3000");
    EXPECT_EQ(program_->State().lowLimit[0], 3000);
    EXPECT_EQ(Reg(0x3B), 225); // Int(1350000 / (3000 x 2 x 1))
    EXPECT_FALSE(LightRed(c().Cooling().Also));

    // Below 2637 1/min the count does not fit: 255 and a light red box, until a limit fits again.
    Type(c().Cooling().Also, "2000");
    // 1350000 / (2000 x 2 x 1) is 337, more than a byte holds, so 255 is written and the box turns
    // light red. A limit of 0 also writes 255 but is not marked.
    EXPECT_EQ(Reg(0x3B), 255);
    EXPECT_TRUE(LightRed(c().Cooling().Also));
    Type(c().Cooling().Also, "0");
    EXPECT_EQ(Reg(0x3B), 255);
    EXPECT_FALSE(LightRed(c().Cooling().Also));
}

TEST_F(CoolingTest, LowLimitAboveTheNominalSpeedTakesTheNominalSpeedsText)
{
    Started();
    Type(c().Cooling().Also, "5000");
    // 5000 exceeds the nominal 4500, so the box takes the nominal's text, and 0x3B gets
    // Int(1350000 / (4500 x 2 x 1)) = 150.
    EXPECT_EQ(c().Cooling().Also->text(), " 4500");
    EXPECT_EQ(program_->State().lowLimit[0], 4500);
    EXPECT_EQ(Reg(0x3B), 150);
}

TEST_F(CoolingTest, TooLargeNumbersAreReplaced)
{
    Started();
    Click(c().Cooling().HutRia); // the nominal speed box is greyed while the alarm is off
    Type(c().Cooling().Hnorma, "99999");
    EXPECT_EQ(c().Cooling().Hnorma->text(), "20000");
    EXPECT_EQ(program_->State().nominalSpeed[0], 20000);

    // An over-range low limit becomes 0, unlike the nominal speed, which is capped at 20000.
    Type(c().Cooling().Also, "40000");
    EXPECT_EQ(c().Cooling().Also->text(), "0");
    EXPECT_EQ(program_->State().lowLimit[0], 0);
}

TEST_F(CoolingTest, AlarmSwitchEnablesTheNominalSpeedAndWritesTheBeepBitWithTheLimit)
{
    Store({{"f1also", " 3000"}});
    Started();
    ASSERT_FALSE(c().Cooling().Hnorma->isEnabled());
    Click(c().Cooling().HutRia);
    EXPECT_TRUE(program_->State().chip.fanAlarm[0]);
    EXPECT_TRUE(c().Cooling().Hnorma->isEnabled());
    EXPECT_TRUE(c().Cooling().Label11->isEnabled());
    // Bit 0x40 of 0x56 follows fan 1's alarm switch, and the stored 3000 limit is written as 225
    // when the alarm goes on.
    EXPECT_EQ(Reg(0x56) & 0x40, 0x40);
    EXPECT_EQ(Reg(0x3B), 225);
    Click(c().Cooling().HutRia);
    EXPECT_EQ(Reg(0x56) & 0x40, 0);
}

TEST_F(CoolingTest, ClearingANameHidesTheFansLabelsAndSwitchesItsAlarmOff)
{
    Started();
    Click(c().Cooling().HutRia);
    c().Cooling().Nev->selectAll();
    QTest::keyClick(c().Cooling().Nev, Qt::Key_Backspace);
    ASSERT_TRUE(c().Cooling().Nev->text().isEmpty());
    // Fan 1's overview name, value and spread labels and its analysis legend all hide while the
    // name is empty.
    for (QWidget* label : {static_cast<QWidget*>(c().Overview().F1), static_cast<QWidget*>(c().Overview().Ertek),
                           static_cast<QWidget*>(c().Overview().Szor1), static_cast<QWidget*>(c().Analysis().Piros)})
        EXPECT_TRUE(label->isHidden()) << label->objectName().toStdString();
    EXPECT_FALSE(c().Cooling().HutRia->isChecked());
    EXPECT_FALSE(program_->State().chip.fanAlarm[0]);
    EXPECT_TRUE(program_->State().fanName[0].isEmpty());

    // Typing a name again shows the same labels and copies the name into F1 and Piros.
    QTest::keyClicks(c().Cooling().Nev, "CPU");
    EXPECT_EQ(c().Overview().F1->text(), "CPU");
    EXPECT_EQ(c().Analysis().Piros->text(), "CPU");
    for (QWidget* label : {static_cast<QWidget*>(c().Overview().F1), static_cast<QWidget*>(c().Overview().Ertek),
                           static_cast<QWidget*>(c().Overview().Szor1), static_cast<QWidget*>(c().Analysis().Piros)})
        EXPECT_FALSE(label->isHidden()) << label->objectName().toStdString();
}

TEST_F(CoolingTest, ChoosingAFanFillsTheEditorsAndFan3AlwaysShowsDivisor2)
{
    Store({{"nev3", "Case"}, {"fan3nom", " 2900"}, {"f3also", " 2000"}, {"fan3tip", " 2"}, {"fan3r", " True"}});
    Started();
    Click(c().Cooling().Oszto8);
    // Divisor 8 sets both 0x30 bits of 0x47 for fan 1.
    EXPECT_EQ(Reg(0x47) & 0x30, 0x30);
    EXPECT_EQ(program_->State().chip.fanDivisor[0], 8);

    c().Cooling().Csatorna->setCurrentIndex(2);
    EXPECT_EQ(program_->State().selectedFan, 3);
    EXPECT_EQ(c().Cooling().Nev->text(), "Case");
    EXPECT_EQ(c().Cooling().Hnorma->text(), " 2900");
    EXPECT_EQ(c().Cooling().Also->text(), " 2000");
    EXPECT_TRUE(c().Cooling().HutRia->isChecked());
    EXPECT_TRUE(c().Cooling().Tip2->isChecked());
    // Fan 3 always shows divisor 2, and choosing it leaves 0x47 as fan 1 set it.
    EXPECT_TRUE(c().Cooling().Oszto2->isChecked());
    EXPECT_EQ(Reg(0x47) & 0x30, 0x30); // fan 3's option writes no divisor
    // Fan 3 switched on: its limit and beep bit went to the chip. Int(1350000 / (2000 x 2 x 2)).
    EXPECT_EQ(Reg(0x3D), 168);
    // Bit 0x08 of 0x57 is set because fan3r was stored as True.
    EXPECT_EQ(Reg(0x57) & 0x08, 0x08);

    Click(c().Cooling().Tip1);
    // Tip1 now edits fan 3's pulse count, and fan 1 keeps its default of 1.
    EXPECT_EQ(program_->State().chip.fanPulses[2], 1);
    EXPECT_EQ(program_->State().chip.fanPulses[0], 1);
}

TEST_F(TemperatureTest, AlarmOnTemperatureIsCappedAt80AndReachesTheChip)
{
    Started();
    c().Tabla()->setCurrentIndex(1);
    Type(c().Temperature().Thria, "120");
    // 120 is capped to 80. The spinner, both boxes, tempLimit and registers 0x39 and 0x3A all take
    // 80.
    EXPECT_EQ(c().Temperature().fol_le1->value(), 80);
    EXPECT_EQ(c().Temperature().Thria->text(), " 80");
    EXPECT_EQ(c().Temperature().Riaki->text(), " 80");
    EXPECT_EQ(program_->State().tempLimit[0], 80);
    EXPECT_EQ(Reg(0x39), 80);
    EXPECT_EQ(Reg(0x3A), 80);

    // More digits after a capped value leave the spinner where it is; the box still shows the cap.
    c().Temperature().Thria->end(false);
    // Typing 00 after the capped text would make 8000, which is capped again, so the box and the
    // spinner stay at 80.
    QTest::keyClicks(c().Temperature().Thria, "00");
    EXPECT_EQ(c().Temperature().Thria->text(), " 80");
    EXPECT_EQ(c().Temperature().fol_le1->value(), 80);
}

TEST_F(TemperatureTest, ChipReleasePointFollowsEveryTypedValue)
{
    Started();
    c().Tabla()->setCurrentIndex(1);
    Type(c().Temperature().Thria, " 45");
    EXPECT_EQ(Reg(0x39), 45);
    EXPECT_EQ(Reg(0x3A), 45);
    c().Temperature().fol_le1->stepUp();
    EXPECT_EQ(c().Temperature().Thria->text(), " 46");
    EXPECT_EQ(Reg(0x3A), 46);
}

TEST_F(TemperatureTest, SecondThermometersSwitchWritesItsBank)
{
    Store({{"t2ria", " 55"}});
    Started();
    c().Tabla()->setCurrentIndex(1);
    c().Temperature().Termocsat->setCurrentIndex(1);
    EXPECT_EQ(c().Temperature().Thria->text(), " 55");
    Click(c().Temperature().Thriaeng);
    EXPECT_TRUE(program_->State().tempAlarm[1]);
    EXPECT_FALSE(program_->State().tempAlarm[0]);
    // Thermometer 2's limit goes to 0x55 and 0x53 of bank 1, while thermometer 1's alarm stays
    // off.
    EXPECT_EQ(Reg(0x55, 1), 55);
    EXPECT_EQ(Reg(0x53, 1), 55);
    EXPECT_EQ(Reg(0x4E), 0);
    Click(c().Temperature().Thriaeng);
    // Switching the alarm off puts 80 back into 0x55 of bank 1, not the typed 55.
    EXPECT_EQ(Reg(0x55, 1), 80);
}

TEST_F(TemperatureTest, ClearingANameHidesTheThermometersLabelsAndSwitchesItsAlarmOff)
{
    Store({{"t1r", " True"}});
    Started();
    c().Tabla()->setCurrentIndex(1);
    c().Temperature().Tnev->selectAll();
    QTest::keyClick(c().Temperature().Tnev, Qt::Key_Backspace);
    for (QWidget* label : {static_cast<QWidget*>(c().Overview().Termo1), static_cast<QWidget*>(c().Overview().Hof1),
                           static_cast<QWidget*>(c().Overview().T1min), static_cast<QWidget*>(c().Overview().T1max)})
        EXPECT_TRUE(label->isHidden()) << label->objectName().toStdString();
    EXPECT_FALSE(c().Temperature().Thriaeng->isChecked());
    EXPECT_FALSE(program_->State().tempAlarm[0]);
    // Bit 0x10 of 0x56 follows thermometer 1's alarm and clears with the name.
    EXPECT_EQ(Reg(0x56) & 0x10, 0);
}

TEST_F(PowerTest, ToleranceChangeSwitchesEveryVoltageAlarmOff)
{
    Started();
    c().Tabla()->setCurrentIndex(2);
    const PowerPage& power = c().Power();
    for (QCheckBox* box : {power.Co1, power.Co2, power.Iocs, power.P5v, power.N5v, power.P12v, power.N12v})
        Click(box);
    // The seven voltage alarms use bits 0x0F of 0x56 and 0x07 of 0x57.
    ASSERT_EQ(Reg(0x56) & 0x0F, 0x0F);
    ASSERT_EQ(Reg(0x57) & 0x07, 0x07);

    c().Power().Difup->stepUp();
    EXPECT_EQ(c().Power().DifT->text(), " 6");
    for (QCheckBox* box : {power.Co1, power.Co2, power.Iocs, power.P5v, power.N5v, power.P12v, power.N12v})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(Reg(0x56) & 0x0F, 0);
    EXPECT_EQ(Reg(0x57) & 0x07, 0);
    // Recomputed with 6 %: Core 1 at 2.2 V gives Int(2.332 / 0.016) and Int(2.068 / 0.016).
    EXPECT_EQ(Reg(0x2B), 145);
    EXPECT_EQ(Reg(0x2C), 129);
    EXPECT_FLOAT_EQ(program_->State().chip.voltageLimits[0].upper, 2.332f);
}

TEST_F(PowerTest, NominalVoltageChangeSwitchesItsAlarmOffAndWritesNewLimits)
{
    Store({{"co1.value", " 1"}, {"co2.value", " 1"}});
    Started();
    c().Tabla()->setCurrentIndex(2);
    c().Power().Udc1->stepUp();
    EXPECT_EQ(c().Power().Co1a->text(), "2.3");
    EXPECT_FALSE(c().Power().Co1->isChecked());
    EXPECT_TRUE(c().Power().Co2->isChecked());
    // Only Co1 was switched off, so of the two low bits of 0x56 just Co2's bit 0x02 remains.
    EXPECT_EQ(Reg(0x56) & 0x03, 0x02);
    EXPECT_EQ(Reg(0x2B), 150); // Int(2.415 / 0.016)
    EXPECT_EQ(Reg(0x2C), 136); // Int(2.185 / 0.016)

    // A nominal voltage whose counts do not fit a register marks its box.
    c().Power().Udc1->setValue(40);
    // Udc1 at 40 tenths is 4.0 V. With the 5 % tolerance, the upper limit is 4.2 / 0.016 = 262,
    // more than a byte holds, so 255 is written and Co1a turns light red.
    EXPECT_EQ(c().Power().Co1a->text(), "4.0");
    EXPECT_TRUE(LightRed(c().Power().Co1a));
    EXPECT_EQ(Reg(0x2B), 255);
    // At 3.0 V the upper limit is 3.15 / 0.016 = 196, which fits again.
    c().Power().Udc1->setValue(30);
    EXPECT_FALSE(LightRed(c().Power().Co1a));
}

TEST_F(PowerTest, GeneralTabSwitches)
{
    Started();
    c().Tabla()->setCurrentIndex(3);
    c().General().fol1->stepUp();
    EXPECT_EQ(c().General().ido->text(), " 3");
    // fol1 at 3 gives a 3000 ms Timer1 interval, and the timer keeps running through the change.
    EXPECT_EQ(c().Timer1()->interval(), 3000);
    EXPECT_TRUE(c().Timer1()->isActive());

    Click(c().General().HBeep);
    // From the defaults hbeep 1 and hazny 0, one click each leaves all of 0x57 at 0x00, then at
    // 0x10.
    EXPECT_EQ(Reg(0x57), 0x00);
    Click(c().General().Hazny);
    EXPECT_EQ(Reg(0x57), 0x10);
    Click(c().General().Riasztas);
    EXPECT_FALSE(program_->State().popupOn);
}

TEST_F(ShortcutTest, FanValueSelectsTheFanAndShowsTheCoolingTab)
{
    Store({{"nev2", "GPU"}});
    Started();
    c().Tabla()->setCurrentIndex(3);
    Click(c().Overview().ert2);
    EXPECT_EQ(c().Cooling().Csatorna->currentText(), "FAN 2");
    EXPECT_EQ(c().Cooling().Nev->text(), "GPU");
    EXPECT_EQ(c().Tabla()->currentIndex(), 0);
}

TEST_F(ShortcutTest, EachShortcutShowsItsTab)
{
    Store({{"Grapanal", " True"}, {"fan2r", " True"}}); // a greyed spread label takes no clicks
    Started();
    const std::pair<const char*, int> cases[] = {{"Image3", 0}, {"Hof3", 1},   {"Image4", 1}, {"Core1", 2},
                                                 {"VN12", 2},   {"Image2", 2}, {"Szor2", 4}};
    for (const auto& [name, tab] : cases) {
        // Each click starts from tab 5, so a shortcut that does nothing fails the check.
        c().Tabla()->setCurrentIndex(5);
        auto* widget = program_->Window().findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name;
        Click(widget);
        EXPECT_EQ(c().Tabla()->currentIndex(), tab) << name;
    }
    // Hof3 also chose thermometer 3 in Termocsat.
    EXPECT_EQ(c().Temperature().Termocsat->currentIndex(), 2);

    // A bare spot of the window itself leads to the General tab.
    c().Tabla()->setCurrentIndex(5);
    Fokep& window = program_->Window();
    QPoint bare;
    // Scans rows from the bottom up and columns left to right in 4-pixel steps for the first point
    // with no child widget.
    for (int y = window.height() - 2; y > 0 && bare.isNull(); y -= 4)
        for (int x = 2; x < window.width() && bare.isNull(); x += 4)
            if (!window.childAt(x, y))
                bare = QPoint(x, y);
    ASSERT_FALSE(bare.isNull());
    QTest::mouseClick(&window, Qt::LeftButton, {}, bare);
    EXPECT_EQ(c().Tabla()->currentIndex(), 3);
}

} // namespace
} // namespace zorva::test
