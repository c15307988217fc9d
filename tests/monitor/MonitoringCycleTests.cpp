/*
 * Drives MonitoringCycle against a SimulatedChip whose registers the tests set with Poke,
 * SetTemperature, SetVoltage and SetFanRpm, then checks what a Tick leaves behind. The fixture
 * builds the chain chip → RegisterSource → MonitoringCycle and shares one MonitoringState, a
 * RecordingDisplay, a FakePresence and a RecordingTone. Each test can therefore change switches
 * and limits in state between ticks. It then reads the results from the display maps,
 * state.alarmText, tone.calls and the chip's bank-select register 0x4E. Ticks within one test
 * build on each other, so kept extremes and an open pop-up carry over to the next tick.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "chip/SimulatedChip.h"
#include "monitor/MonitoringCycle.h"
#include "platform/testing/FakePresence.h"
#include "platform/testing/RecordingTone.h"
#include "readings/RegisterSource.h"
#include "tests/support/GappySource.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva {
namespace {

// Records every call the cycle makes on the display instead of drawing anything. It keeps the
// latest text or colour per reading and per channel number. It also counts all calls in events, so
// a test can prove that a tick did not touch the display at all.
struct RecordingDisplay : MonitorDisplay {
    std::map<Reading, QString> text;
    std::map<Reading, LabelColour> colour;
    // Keyed by channel number starting at 1, holding the lowest and highest texts as shown.
    std::map<int, std::pair<QString, QString>> extremes;
    std::map<int, QString> spread;
    int divisor = 0;
    int events = 0;
    QString popup;
    bool popupOpen = false;
    // Set by the fixture so that ShowAlarm can note how many tones had already sounded when the
    // pop-up opened. While it is null, tonesBeforePopup stays 0.
    const testing::RecordingTone* tone = nullptr;
    std::size_t tonesBeforePopup = 0;

    // clang-format off
    void ShowValue(Reading l, const QString& t) override { text[l] = t; ++events; }
    void SetColour(Reading l, LabelColour c) override { colour[l] = c; ++events; }
    void ShowExtremes(int n, const QString& lo, const QString& hi) override { extremes[n] = {lo, hi}; ++events; }
    void ShowSpread(int n, const QString& t) override { spread[n] = t; ++events; }
    void ShowDivisor(int d) override { divisor = d; ++events; }
    void GraphChanged() override { ++events; }
    // clang-format on
    void ShowAlarm(const QString& t) override
    {
        popup = t;
        popupOpen = true;
        tonesBeforePopup = tone ? tone->calls.size() : 0;
        ++events;
    }
    void CloseAlarm() override
    {
        popupOpen = false;
        ++events;
    }
};

class MonitoringCycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Open reports failure through an empty port plus an error text. The port is released and
        // cast to SimulatedChip so the tests can Poke and Peek registers.
        auto opened = SimulatedChip::Open((test::NewScratchFolder("cycle") + "/chip").toStdString());
        ASSERT_TRUE(opened.port) << opened.error;
        chip.reset(static_cast<SimulatedChip*>(opened.port.release()));
        // Core1's window is {upper, lower} = {2.31, 2.09} V. The healthy raw 137 (2.19 V) lies
        // inside it, and raw 130 (2.08 V) falls below it, which the alarm tests rely on.
        state.chip.voltageLimits[Index(VoltageChannel::Core1)] = {2.31f, 2.09f};
        display.tone = &tone;
        source = std::make_unique<RegisterSource>(*chip);
        // The '.' passed here is the decimal separator for every shown value and alarm line in
        // these tests.
        cycle = std::make_unique<MonitoringCycle>(*source, state, display, presence, tone, QChar('.'));
    }

    std::unique_ptr<SimulatedChip> chip;
    MonitoringState state;
    RecordingDisplay display;
    testing::FakePresence presence;
    testing::RecordingTone tone;
    std::unique_ptr<RegisterSource> source;
    // Declared last, so it is destroyed first, before the objects it was built from.
    std::unique_ptr<MonitoringCycle> cycle;
};

// On a chip left at its defaults, apart from N12 and raws 137 and 198, one tick shows every
// reading in its own pattern. Temperatures get two decimals and °C, and fans are padded to five
// places with 1/min. Voltages get two decimals, and the ±12 V rails carry their sign.
TEST_F(MonitoringCycleTest, HealthyChipShowsEveryValueInItsPatternWithoutAlarm)
{
    chip->SetVoltage(VoltageChannel::N12, 11.94);
    chip->Poke(0x20, 137);
    chip->Poke(0x24, 198);
    cycle->Tick();

    EXPECT_EQ(display.text[Reading::Temp1], "38.00°C");
    EXPECT_EQ(display.text[Reading::Temp2], "41.50°C");
    EXPECT_EQ(display.text[Reading::Temp3], "44.00°C");
    EXPECT_EQ(display.text[Reading::Fan1], " 4500 1/min");
    EXPECT_EQ(display.text[Reading::Core1], "2.19 V"); // raw 137
    EXPECT_EQ(display.text[Reading::P12], "+12.04 V");
    EXPECT_EQ(display.text[Reading::N12], "-11.94 V");
    // Stored extremes 40 (lowest) and 20 (highest), readings 38, 41.5, 44.
    EXPECT_EQ(display.extremes[1], std::make_pair(QString("38.00°"), QString("38.00°")));
    // Thermo 2 keeps the stored lowest 40, because 41.5 is not below it, while its highest rises
    // from 20 to 41.5. Thermo 1's 38 is below 40 and above 20, so it replaces both.
    EXPECT_EQ(display.extremes[2], std::make_pair(QString("40.00°"), QString("41.50°")));
    EXPECT_EQ(display.divisor, 2);
    EXPECT_TRUE(tone.calls.empty());
    EXPECT_FALSE(display.popupOpen);
    // The tick ends with the bank-select register at 0. The shadow-monitor test below is the one
    // case where it is left alone.
    EXPECT_EQ(chip->Peek(0x4E), 0);
}

// Four channels cross their limits in one tick. Thermo 1 and 2 are over 50, fan 1 is at 0 against
// a low limit of 3000, and Core1 is at 2.08 under 2.09. Thermo 3 has its switch off.
TEST_F(MonitoringCycleTest, AlarmLinesStandInCycleOrderAndSoundTheTone)
{
    state.tempLimit = {50, 50, 50};
    state.tempAlarm = {true, true, false};
    chip->SetTemperature(1, 52);
    chip->SetTemperature(2, 52.5);
    state.chip.fanAlarm = {true, false, false};
    state.lowLimit = {3000, 0, 0};
    chip->SetFanRpm(1, 0);
    state.chip.voltageAlarm[Index(VoltageChannel::Core1)] = true;
    chip->Poke(0x20, 130); // 2.08 V, below 2.09

    cycle->Tick();

    // Lines follow the cycle's order (thermometers, fans, voltages) and end in CRLF. They print
    // temperatures in their shortest form (52, 52.5) rather than the two decimals of the labels.
    EXPECT_EQ(state.alarmText,
              "Thermo1: Alarm:52°C !\r\nThermo2: Alarm:52.5°C !\r\n"
              "FAN1: (Cooling) Alarm:0 1/min\r\nCore1 Alarm:2.08 V!\r\n");
    ASSERT_EQ(tone.calls.size(), 1u);
    // Four lines give a single tone call, so the tone sounds once per tick, not once per line.
    EXPECT_EQ(tone.calls[0], (testing::RecordingTone::Call{3000, 500}));
    EXPECT_EQ(display.tonesBeforePopup, 1u) << "the tone sounds before the window shows";
    EXPECT_TRUE(display.popupOpen);
    EXPECT_EQ(display.popup, state.alarmText);
    EXPECT_EQ(display.text[Reading::Fan1], "Stop/Lack");
    EXPECT_EQ(display.colour[Reading::Temp1], LabelColour::Alarm);
    EXPECT_EQ(display.colour[Reading::Core1], LabelColour::Alarm);

    // The alarms clear: the next tick closes the pop-up without a sound.
    chip->Reset();
    // Reset puts the chip back to its defaults, where nothing crosses a limit. The open pop-up
    // closes without a second tone, and Core1 returns to Normal colour.
    cycle->Tick();
    EXPECT_TRUE(state.alarmText.isEmpty());
    EXPECT_FALSE(display.popupOpen);
    EXPECT_EQ(tone.calls.size(), 1u);
    EXPECT_EQ(display.colour[Reading::Core1], LabelColour::Normal);
}

// Both cases run one after the other on the same fixture. A temperature equal to its limit (50
// against 50) alarms, and 49 does not. A fan exactly at its low limit (4500 against 4500) stays
// Normal, and only a limit above the speed (4501) alarms.
TEST_F(MonitoringCycleTest, LimitsAreInclusiveForTemperatureAndExclusiveForFans)
{
    struct Case {
        int temperature;
        int fanLimit;
        LabelColour thermo;
        LabelColour fan;
    };
    // Fan 1 pinned at count 150 with divisor 2: exactly 4500 1/min.
    for (const Case& c : {Case{50, 4500, LabelColour::Alarm, LabelColour::Normal},
                          Case{49, 4501, LabelColour::Normal, LabelColour::Alarm}}) {
        state.tempAlarm[0] = true;
        state.tempLimit[0] = 50;
        state.chip.fanAlarm[0] = true;
        state.lowLimit[0] = static_cast<std::int16_t>(c.fanLimit);
        chip->SetTemperature(1, c.temperature);
        chip->Poke(0x28, 150);
        cycle->Tick();
        EXPECT_EQ(display.colour[Reading::Temp1], c.thermo) << c.temperature;
        EXPECT_EQ(display.colour[Reading::Fan1], c.fan) << c.fanLimit;
    }
}

// Count 255 marks a standing fan, shown as Stop/Lack in alarm colour whatever the limit. An alarm
// line reading 0 1/min appears with limit 3000 but not with limit 255.
TEST_F(MonitoringCycleTest, StandingFanAlarmsOnlyWhenItsLimitIsAbove255)
{
    state.chip.fanAlarm[0] = true;
    chip->Poke(0x28, 255);
    for (const auto& [limit, lines] : {std::pair{3000, "FAN1: (Cooling) Alarm:0 1/min\r\n"}, std::pair{255, ""}}) {
        state.lowLimit[0] = static_cast<std::int16_t>(limit);
        cycle->Tick();
        EXPECT_EQ(display.text[Reading::Fan1], "Stop/Lack");
        EXPECT_EQ(display.colour[Reading::Fan1], LabelColour::Alarm);
        EXPECT_EQ(state.alarmText, lines) << limit;
    }
}

// With popupOn false the label still turns Alarm, but no line is written, no tone sounds and no
// window opens.
TEST_F(MonitoringCycleTest, PopupSwitchOffKeepsColoursButSilencesEverythingElse)
{
    state.popupOn = false;
    state.tempAlarm[0] = true;
    chip->SetTemperature(1, 90);
    cycle->Tick();
    EXPECT_EQ(display.colour[Reading::Temp1], LabelColour::Alarm);
    EXPECT_TRUE(state.alarmText.isEmpty());
    EXPECT_TRUE(tone.calls.empty());
    EXPECT_FALSE(display.popupOpen);
}

// While presence reports Sarvel, the tick returns before doing any work. It makes no display call
// and sounds no tone. The old alarmText stays as it was, and register 0x4E is left at 2, so not
// even a bank is selected.
TEST_F(MonitoringCycleTest, NothingHappensWhileTheShadowMonitorRuns)
{
    state.alarmText = "left from before\r\n";
    chip->Poke(0x4E, 2);
    presence.SetPresent("Sarvel", true);
    cycle->Tick();
    EXPECT_EQ(display.events, 0);
    EXPECT_TRUE(tone.calls.empty());
    EXPECT_EQ(state.alarmText, "left from before\r\n");
    EXPECT_EQ(chip->Peek(0x4E), 2); // not even the bank select
}

// A channel with an empty name is skipped and gets no value. The bank-select register is still put
// back from 1 to 0.
TEST_F(MonitoringCycleTest, UnnamedChannelsAreNotReadButTheBankIsStillReset)
{
    state.thermoName = {"", "", ""};
    state.fanName = {"FAN1:", "", "FAN3:"};
    chip->Poke(0x4E, 1);
    cycle->Tick();
    EXPECT_FALSE(display.text.contains(Reading::Temp1));
    EXPECT_FALSE(display.text.contains(Reading::Fan2));
    EXPECT_TRUE(display.text.contains(Reading::Fan3));
    EXPECT_EQ(chip->Peek(0x4E), 0);
}

// With the graph on but no fan alarm switch, the first tick must leave the graph image unchanged.
// Once fan 1's switch is on and it runs at 4500 against a nominal 5000, its curve moves and it
// gets a spread. Fan 2, whose switch is off, gets none.
TEST_F(MonitoringCycleTest, GraphMovesOnlyWithTheGraphSwitchAndAFanAlarmOn)
{
    state.graphOn = true;
    const QImage before = state.graph.Image();
    cycle->Tick();
    EXPECT_EQ(state.graph.Image(), before) << "no fan alarm switch on";

    state.chip.fanAlarm[0] = true;
    state.nominalSpeed[0] = 5000;
    chip->Poke(0x28, 150); // 4500 1/min, 10 % slow
    cycle->Tick();
    EXPECT_EQ(state.graph.CurvePosition(1), 53 + 50);
    // After a single reading both kept extremes are 4500, so their difference, and with it the
    // spread, is 0.
    EXPECT_EQ(display.spread[1], "0.00 %");
    EXPECT_FALSE(display.spread.contains(2));
}

// A nominal speed of 0 shows '---', yet the extremes are still kept: 4500 from the first tick and
// 3000 from the second. With nominal 4500, the third tick shows (4500 − 3000) / 4500 = 33.33 %.
TEST_F(MonitoringCycleTest, FanWithoutANominalSpeedHasNoSpread)
{
    state.graphOn = true;
    state.chip.fanAlarm[0] = true;
    state.nominalSpeed[0] = 0;
    cycle->Tick();
    chip->SetFanRpm(1, 3000);
    cycle->Tick();
    EXPECT_EQ(display.spread[1], "---");

    state.nominalSpeed[0] = 4500;
    cycle->Tick();
    EXPECT_EQ(display.spread[1], "33.33 %") << "the extremes were kept all along";
}

// With its alarm switch off, a fan at count 255 still shows Stop/Lack in alarm colour but writes
// no line. When the count drops to 150 (4500 1/min), the number and Normal colour return.
TEST_F(MonitoringCycleTest, StandingFanIsAlarmColouredWhateverItsSwitchUntilItTurnsAgain)
{
    state.chip.fanAlarm[0] = false;
    chip->Poke(0x28, 255);
    cycle->Tick();
    EXPECT_EQ(display.text[Reading::Fan1], "Stop/Lack");
    EXPECT_EQ(display.colour[Reading::Fan1], LabelColour::Alarm);
    EXPECT_TRUE(state.alarmText.isEmpty());

    chip->Poke(0x28, 150);
    cycle->Tick();
    EXPECT_EQ(display.text[Reading::Fan1], " 4500 1/min");
    EXPECT_EQ(display.colour[Reading::Fan1], LabelColour::Normal);
}

// The map is cleared before the second tick. This shows that a voltage with its switch off gets no
// SetColour call at all, so its label keeps whatever colour it had.
TEST_F(MonitoringCycleTest, VoltageSwitchedOffKeepsItsLastColour)
{
    state.chip.voltageAlarm[Index(VoltageChannel::Core1)] = true;
    chip->Poke(0x20, 130); // 2.08 V, below its window
    cycle->Tick();
    ASSERT_EQ(display.colour[Reading::Core1], LabelColour::Alarm);

    state.chip.voltageAlarm[Index(VoltageChannel::Core1)] = false;
    display.colour.clear();
    cycle->Tick();
    EXPECT_FALSE(display.colour.contains(Reading::Core1));
    EXPECT_TRUE(state.alarmText.isEmpty());
}

// A second cycle built with ',' shares the fixture's state and display. Labels use two decimals
// with the comma, and the alarm line keeps the shortest form (52,5). The spread after counts 150
// then 144 (4500 then 4687 1/min) is 187 / 4500, shown as 4,16 %.
TEST_F(MonitoringCycleTest, ShownValuesAndAlarmLinesUseTheUsersDecimalSeparator)
{
    MonitoringCycle commaCycle(*source, state, display, presence, tone, QChar(','));
    state.graphOn = true;
    state.chip.fanAlarm[0] = true;
    state.tempAlarm[1] = true;
    chip->SetTemperature(2, 52.5);
    chip->Poke(0x20, 137);
    chip->Poke(0x28, 150); // 4500 1/min
    commaCycle.Tick();
    chip->Poke(0x28, 144); // 4687 1/min
    commaCycle.Tick();

    EXPECT_EQ(display.text[Reading::Temp2], "52,50°C");
    EXPECT_EQ(display.extremes[2].second, "52,50°");
    EXPECT_EQ(display.text[Reading::Core1], "2,19 V");
    EXPECT_EQ(display.spread[1], "4,16 %"); // (4687 - 4500) / 4500
    EXPECT_EQ(state.alarmText, "Thermo2: Alarm:52,5°C !\r\n");
}

// With every window set to {0.5, 0.0}, all seven rails alarm. Their lines come in the order Core1,
// Core2, I/O, +5V, -5V, +12V, -12V and carry the values unrounded (4.99968). The negative rails
// print without a minus sign, unlike their labels.
TEST_F(MonitoringCycleTest, VoltageLinesStandInCycleOrderWithTheirOwnPrefixes)
{
    state.chip.voltageAlarm.fill(true);
    state.chip.voltageLimits.fill({0.5f, 0.0f}); // every reading lies above its window
    const std::pair<int, int> raws[] = {{0x20, 130}, {0x21, 100}, {0x22, 206}, {0x23, 186},
                                        {0x24, 198}, {0x25, 215}, {0x26, 208}};
    for (const auto& [reg, raw] : raws)
        chip->Poke(static_cast<std::uint8_t>(reg), static_cast<std::uint8_t>(raw));
    cycle->Tick();
    EXPECT_EQ(state.alarmText,
              "Core1 Alarm:2.08 V!\r\nCore2 Alarm:1.6 V!\r\nI/O Alarm:3.296 V!\r\n"
              "+5V Alarm:4.99968 V!\r\n-5V Alarm:4.992 V!\r\n+12V Alarm:12.0384 V!\r\n"
              "-12V Alarm:11.9368 V!\r\n");
}

// GappySource fails the reads listed in failing and has no channel for those in unmapped. Both
// kinds show '---' in Normal colour, keep no extremes or spread and raise no line, although every
// limit would be crossed. Only a failed read counts in Health. Once the failures are cleared,
// thermo 1 reads 38, alarms against limit 0, and stops counting as failing.
TEST_F(MonitoringCycleTest, AChannelWithoutAReadingShowsNoValueAndNeitherAlarmsNorKeepsExtremes)
{
    test::GappySource gappy(*chip);
    MonitoringCycle gappyCycle(gappy, state, display, presence, tone, QChar('.'));
    gappy.failing = {Reading::Temp1, Reading::Fan1, Reading::Core1};
    gappy.unmapped = {Reading::Temp2};
    // Every one of them past its limit, were it read.
    state.tempAlarm.fill(true);
    state.tempLimit.fill(0);
    state.chip.fanAlarm[0] = true;
    state.lowLimit[0] = 20000;
    state.graphOn = true;
    state.chip.voltageAlarm[Index(VoltageChannel::Core1)] = true;
    chip->Poke(0x20, 130);
    gappyCycle.Tick();

    for (const Reading r : {Reading::Temp1, Reading::Temp2, Reading::Fan1, Reading::Core1}) {
        EXPECT_EQ(display.text[r], "---") << Index(r);
        EXPECT_EQ(display.colour[r], LabelColour::Normal) << Index(r);
    }
    EXPECT_FALSE(display.extremes.contains(1));
    EXPECT_FALSE(display.extremes.contains(2));
    EXPECT_FALSE(display.spread.contains(1)) << "no spread, no curve point without a reading";
    EXPECT_EQ(state.alarmText, "Thermo3: Alarm:44°C !\r\n") << "only the thermometer that reads alarms";
    EXPECT_EQ(gappy.Health().FailedReads(Reading::Temp1), 1u);
    EXPECT_EQ(gappy.Health().FailedReads(Reading::Temp2), 0u) << "an unmapped channel is not a failure";

    gappy.failing.clear();
    gappyCycle.Tick();
    EXPECT_EQ(display.text[Reading::Temp1], "38.00°C");
    EXPECT_EQ(display.colour[Reading::Temp1], LabelColour::Alarm);
    EXPECT_FALSE(gappy.Health().Failing(Reading::Temp1));
}

} // namespace
} // namespace zorva
