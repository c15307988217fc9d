#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "chip/RegisterAccess.h"
#include "setup/ClickableLabel.h"
#include "setup/UpDown.h"
#include "tests/setupprogram/SetupFixture.h"

namespace zorva::test {
namespace {

using StartupTest = SetupFixture;

QString Version()
{
    return QStringLiteral(" [Setup] V %1. %2. %3")
        .arg(ZORVA_VERSION_MAJOR)
        .arg(ZORVA_VERSION_MINOR)
        .arg(ZORVA_VERSION_PATCH);
}

// Another chip at the ports shows its identification in the caption, and the program goes on.
TEST_F(StartupTest, AForeignIdentificationShowsInTheCaption)
{
    chip_->Poke(reg::kBankSelect, 0x80);
    chip_->Poke(reg::kVendorId, 0x12);
    chip_->Poke(reg::kBankSelect, 0x00);
    chip_->Poke(reg::kVendorId, 0x34);
    Started();
    EXPECT_EQ(program_->Window().windowTitle(), QStringLiteral("Zorva Darudedurovuvid ID:1234") + Version());
}

TEST_F(StartupTest, EmptyStoreInitialisesTheChipAndFillsTheEditorsWithTheDefaults)
{
    chip_->Poke(0x40, 0x48);
    chip_->Poke(0x4A, 0xFF);
    chip_->Poke(0x56, 0xFF);
    Started();

    EXPECT_EQ(program_->Window().windowTitle(), QStringLiteral("Zorva Darudedurovuvid W83781D") + Version());
    EXPECT_TRUE(dialogs_.shown.isEmpty());

    // Initialised, then the restored switches: hardware beep on, every other beep bit off.
    EXPECT_EQ(Reg(0x40), 0x09);
    EXPECT_EQ(Reg(0x4A), 0x77);
    EXPECT_EQ(Reg(0x56), 0x20);
    EXPECT_EQ(Reg(0x57), 0x80);
    EXPECT_EQ(Reg(0x4E), 0);
    // Voltage limits from tolerance 5 % and the default nominal voltages.
    const std::pair<int, int> limits[] = {{0x2B, 144}, {0x2C, 130}, {0x2D, 144}, {0x2E, 130}, {0x2F, 229},
                                          {0x30, 207}, {0x31, 195}, {0x32, 176}, {0x33, 207}, {0x34, 187}};
    for (const auto& [reg, count] : limits)
        EXPECT_EQ(Reg(static_cast<std::uint8_t>(reg)), count) << std::hex << reg;
    EXPECT_EQ(Reg(0x3B), 255); // fan 1 without a low-speed limit

    EXPECT_EQ(c().Cooling().Nev->text(), "FAN1:");
    EXPECT_EQ(c().Cooling().Hnorma->text(), " 4500");
    EXPECT_EQ(c().Cooling().Also->text(), " 0");
    EXPECT_FALSE(c().Cooling().HutRia->isChecked());
    EXPECT_FALSE(c().Cooling().Hnorma->isEnabled());
    EXPECT_TRUE(c().Cooling().Oszto2->isChecked());
    EXPECT_TRUE(c().Cooling().Tip1->isChecked());
    EXPECT_EQ(c().Temperature().Tnev->text(), "Thermo1:");
    EXPECT_EQ(c().Temperature().Thria->text(), " 50");
    EXPECT_EQ(c().Temperature().Riaki->text(), " 50");
    EXPECT_FALSE(c().Temperature().Thriaeng->isChecked());
    EXPECT_EQ(c().General().ido->text(), " 2");
    EXPECT_EQ(c().Power().DifT->text(), " 5");
    EXPECT_EQ(c().Power().Co1a->text(), "2.2");
    EXPECT_EQ(c().Power().Co2a->text(), "2.2");
    EXPECT_EQ(c().Power().Ioa->text(), "3.5");
    EXPECT_TRUE(c().General().HBeep->isChecked());
    EXPECT_FALSE(c().General().Hazny->isChecked());
    EXPECT_FALSE(c().General().Grap->isChecked());
    EXPECT_TRUE(c().General().Riasztas->isChecked());
    EXPECT_EQ(c().Overview().T1min->text(), " 40");
    EXPECT_EQ(c().Overview().T3max->text(), " 20");
    EXPECT_EQ(c().Analysis().Piros->text(), "FAN1:");
    EXPECT_TRUE(c().Timer1()->isActive());
    EXPECT_EQ(c().Timer1()->interval(), 2000);
}

TEST_F(StartupTest, StoredSettingsReachTheStateTheControlsAndTheChip)
{
    // clang-format off
    Store({{"Ho1min", "23.5"}, {"fan1o", " 8"}, {"hazny", " 1"}, {"Grapanal", " True"}, {"uzenet", " False"},
           {"nev2", ""}, {"tnev3", ""}, {"t1ria", " 60"}, {"t1r", " True"}, {"fan1r", " True"}, {"fan2r", " True"},
           {"f1also", " 3000"}, {"fol1.value", " 5"}, {"udio.value", " 50"}, {"co1.value", " 1"},
           {"n5v.value", " 1"}});
    // clang-format on
    Started();
    const MonitoringState& s = program_->State();

    EXPECT_EQ(c().Overview().T1min->text(), " 23.5");
    EXPECT_FALSE(s.popupOn);
    EXPECT_FALSE(c().General().Riasztas->isChecked());
    EXPECT_EQ(Reg(0x57), 0x80 | 0x10 | 0x04); // hardware beep, case-open beep, -5 V
    // Fan 1's saved divisor went into the chip and came back as the held divisor.
    EXPECT_EQ(Reg(0x47) & 0x30, 0x30);
    EXPECT_EQ(s.chip.fanDivisor[0], 8);
    EXPECT_TRUE(c().Cooling().Oszto8->isChecked());
    // Fan 1: limit 3000 with divisor 8 -> Int(1350000 / 24000); its beep bit follows its switch.
    EXPECT_EQ(Reg(0x3B), 56);
    EXPECT_EQ(Reg(0x56), 0x20 | 0x40 | 0x10 | 0x01); // fan 1, thermometer 1, Core 1
    EXPECT_TRUE(c().Cooling().HutRia->isChecked());
    EXPECT_TRUE(c().Cooling().Hnorma->isEnabled());
    // Thermometer 1's limits.
    EXPECT_EQ(Reg(0x39), 60);
    EXPECT_EQ(Reg(0x3A), 60);
    EXPECT_EQ(c().Temperature().Riaki->text(), " 60");
    EXPECT_TRUE(c().Temperature().Thriaeng->isChecked());

    // A nameless fan is neither shown nor watched.
    for (QWidget* label : {static_cast<QWidget*>(c().Overview().F2), static_cast<QWidget*>(c().Overview().ert2),
                           static_cast<QWidget*>(c().Overview().Szor2), static_cast<QWidget*>(c().Analysis().Kek)})
        EXPECT_TRUE(label->isHidden()) << label->objectName().toStdString();
    EXPECT_FALSE(s.chip.fanAlarm[1]);
    EXPECT_TRUE(c().Overview().Szor1->isEnabled());
    EXPECT_FALSE(c().Overview().Szor2->isEnabled());
    EXPECT_FALSE(c().Overview().Szor3->isEnabled());
    for (QWidget* label : {static_cast<QWidget*>(c().Overview().Termo3), static_cast<QWidget*>(c().Overview().Hof3),
                           static_cast<QWidget*>(c().Overview().T3min), static_cast<QWidget*>(c().Overview().T3max)})
        EXPECT_TRUE(label->isHidden()) << label->objectName().toStdString();
    EXPECT_FALSE(c().Overview().Termo2->isHidden());

    EXPECT_EQ(c().Timer1()->interval(), 5000);
    // 5.0 V I/O: 5.25 V is 328 counts, more than the register holds; the box says so.
    EXPECT_EQ(Reg(0x2F), 255);
    EXPECT_TRUE(LightRed(c().Power().Ioa));
    EXPECT_FALSE(LightRed(c().Power().Co1a));
    EXPECT_TRUE(c().Power().Co1->isChecked());
    EXPECT_TRUE(c().Power().N5v->isChecked());
    EXPECT_TRUE(s.chip.voltageAlarm[Index(VoltageChannel::N5)]);
}

TEST_F(StartupTest, ChipBeepSwitchesFollowTheRestoredBoxesWhateverTheBoxesShowedBefore)
{
    // The chip's start-up sequence leaves the master beep on; a box that already shows the stored
    // state must still bring the chip in line.
    // clang-format off
    const struct { const char* hbeep; const char* hazny; int reg57; } cases[] = {
        {" 0", " 0", 0x00}, {" 1", " 0", 0x80}, {" 0", " 1", 0x10}, {" 1", " 1", 0x90},
    };
    // clang-format on
    for (const auto& c : cases) {
        chip_->Reset();
        Store({{"hbeep", c.hbeep}, {"hazny", c.hazny}});
        Started();
        EXPECT_EQ(Reg(0x57), c.reg57) << "hbeep=" << c.hbeep << " hazny=" << c.hazny;
        EXPECT_EQ(this->c().General().HBeep->isChecked(), (c.reg57 & 0x80) != 0);
        EXPECT_EQ(this->c().General().Hazny->isChecked(), (c.reg57 & 0x10) != 0);
    }
}

TEST_F(StartupTest, NegativeStoredFanSpeedsTakeTheEditorsMagnitude)
{
    Store({{"fan1nom", "-4000"}, {"f1also", "3000"}, {"fan2nom", "-3000"}, {"f2also", "-2000"}});
    Started();
    const MonitoringState& s = program_->State();
    EXPECT_EQ(c().Cooling().Hnorma->text(), " 4000");
    EXPECT_EQ(c().Cooling().Also->text(), " 3000");
    EXPECT_EQ(Reg(0x3B), 225) << "Int(1350000 / (3000 x 2))";
    EXPECT_EQ(s.nominalSpeed[1], 3000);
    EXPECT_EQ(s.lowLimit[1], 2000);

    program_->Terminate();
    EXPECT_EQ(StoredText("fan1nom"), " 4000");
    EXPECT_EQ(StoredText("f1also"), " 3000");
    EXPECT_EQ(StoredText("fan2nom"), " 3000");
    EXPECT_EQ(StoredText("f2also"), " 2000");
}

TEST_F(StartupTest, OutOfRangeStoredValuesAreHeldToTheirEditorsRangeAndApplied)
{
    // The spinner values read as their lowest ones, which the spinners show already: they must
    // still reach the state and the chip. An alarm-on temperature above 80 is held at 80 everywhere.
    Store({{"difup.value", " -3"}, {"udc1.value", " 5"}, {"t1ria", " 200"}, {"t2ria", " 200"}});
    Started();
    const MonitoringState& s = program_->State();

    EXPECT_EQ(c().Power().Difup->value(), 0);
    EXPECT_EQ(s.chip.tolerance, 0);
    EXPECT_EQ(c().Power().Co1a->text(), "1.0");
    EXPECT_FLOAT_EQ(s.chip.nominal[0], 1.0f);
    EXPECT_EQ(Reg(0x2B), 62); // Int(1.0 / 0.016) with no tolerance
    EXPECT_EQ(Reg(0x2C), 62);

    EXPECT_EQ(c().Temperature().Thria->text(), " 80");
    EXPECT_EQ(s.tempLimit[0], 80);
    EXPECT_EQ(s.tempLimit[1], 80);
}

TEST_F(StartupTest, WaitsForTheShadowMonitorAndReadsWhatItLeftInTheStore)
{
    presence_.GoAwayAfter(kSarvelTitle, 3);
    // The shadow monitor writes its extremes as it ends, while this program waits.
    QTimer::singleShot(50, [this] { Store({{"Ho2max", "55.5"}}); });
    Make();
    ASSERT_TRUE(program_->Start());
    EXPECT_GE(presence_.probes.count(kSarvelTitle), 4);
    EXPECT_FLOAT_EQ(program_->State().extremes.highest[1], 55.5f);
    EXPECT_EQ(c().Overview().T2max->text(), " 55.5");
    EXPECT_TRUE(c().Timer1()->isActive());
}

TEST_F(StartupTest, SecondInstanceAllowedToCloseEndsWithoutTouchingAnything)
{
    chip_->Poke(0x40, 0x48);
    dialogs_.answers = {true};
    Make(true);
    EXPECT_FALSE(program_->Start());
    ASSERT_EQ(dialogs_.shown.size(), 1);
    EXPECT_EQ(dialogs_.shown[0].text, kCloseQuestion);
    EXPECT_EQ(Reg(0x40), 0x48);
    EXPECT_FALSE(StoreWritten());
}

} // namespace
} // namespace zorva::test
