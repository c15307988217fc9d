/*
 * Drives ShadowCycle over the simulated chip and checks what one Tick shows, sounds and keeps:
 * alarm lines, the tray tip, the alarm window and the stored extremes. Each test first sets its
 * settings and chip values, then builds the cycle with Cycle() and ticks it. RecordingView,
 * RecordingTone and FakePresence stand in for the window, the tone and the check for the Setup
 * program. The tests then read what those fakes recorded and the cycle's Extremes().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "readings/RegisterSource.h"
#include "shadow/ShadowCycle.h"
#include "tests/shadow/ShadowTestSupport.h"
#include "tests/support/GappySource.h"

namespace zorva::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ShadowCycleTest : public SimChipTest {
protected:
    void SetUp() override
    {
        SimChipTest::SetUp();
        // Each test then switches on only the channels it checks.
        settings = DefaultShadowSettings();
    }

    // Re-emplaces both the source and the cycle on every call, so each call gives a new cycle
    // starting from the stored extremes. io lets a test put a recording bus between the cycle and
    // the chip.
    ShadowCycle& Cycle(PortIo* io = nullptr)
    {
        source.emplace(io ? *io : chip());
        cycle.emplace(*source, presence, tone, view, settings, QLatin1Char('.'));
        return *cycle;
    }

    ShadowSettings settings;
    testing::FakePresence presence;
    testing::RecordingTone tone;
    // The cycle is built over these members, so a test resets view by assigning to it, which keeps
    // the same object the cycle refers to.
    RecordingView view;
    std::optional<RegisterSource> source;
    std::optional<ShadowCycle> cycle;
};

TEST_F(ShadowCycleTest, ThermometerAlarmsFromItsLimitOnAndKeepsTheExtremes)
{
    settings.tempWatched[0] = true;
    settings.tempLimit[0] = 45;
    ShadowCycle& c = Cycle();

    // A reading equal to the limit alarms, so the limit counts as reached at 45, not only above
    // it.
    chip().SetTemperature(1, 45);
    c.Tick();
    EXPECT_THAT(view.shown, ElementsAre("Thermo1: Alarm! 45°C!\r\n"));
    EXPECT_THAT(tone.calls, ElementsAre(testing::RecordingTone::Call{3000, 500}));
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.tips.last(), TipField("Thermo1: 45°C "));
    // Stored 40 lowest, 20 highest: only the highest moves.
    EXPECT_EQ(c.Extremes().highest[0], 45.0f);
    EXPECT_EQ(c.Extremes().lowest[0], 40.0f);

    // One degree under the limit clears the alarm. No new line or tone follows, the window hides,
    // and the highest extreme keeps its 45.
    chip().SetTemperature(1, 44);
    c.Tick();
    EXPECT_EQ(view.shown.size(), 1);
    EXPECT_EQ(tone.calls.size(), 1u);
    EXPECT_FALSE(view.visible) << "the window goes once the alarm has cleared";
    EXPECT_EQ(c.Extremes().highest[0], 45.0f);
}

TEST_F(ShadowCycleTest, FanLinesAndTip)
{
    struct Case {
        std::uint8_t count;
        std::int16_t lowLimit;
        QString lines;
        QString tip;
    };
    // The speed alarms only when strictly under the limit: 5000 alarms with 6000 but not with
    // 5000. A stopped fan is always listed with 0. Its count of 255 then alarms only when under
    // the limit, so a limit of 0 leaves just the first line.
    const Case cases[] = {
        // Stopped: reported with 0, then tested with the count 255 as its speed.
        {255, 3000, "FAN1: (Cooling) Alarm:0 1/min\r\nFAN1: (Cooling) Alarm:255 1/min\r\n", "FAN1:0 "},
        {255, 0, "FAN1: (Cooling) Alarm:0 1/min\r\n", "FAN1:0 "},
        // A count of 0 cannot be divided by: it stands like 255.
        {0, 3000, "FAN1: (Cooling) Alarm:0 1/min\r\nFAN1: (Cooling) Alarm:255 1/min\r\n", "FAN1:0 "},
        // 1350000 / (135 x pulses 1 x divisor 2)
        {135, 6000, "FAN1: (Cooling) Alarm:5000 1/min\r\n", "FAN1: 5000 "},
        {135, 5000, "", "FAN1: 5000 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "count " << int(c.count) << ", limit " << c.lowLimit);
        settings.fanWatched[0] = true;
        settings.lowLimit[0] = c.lowLimit;
        // value(0) gives an empty string when nothing was shown, which the last case expects; the
        // reset keeps earlier cases out of it.
        view = RecordingView();
        chip().Poke(0x47, 0x50); // fan 1 and 2 divisor 2
        chip().Poke(0x28, c.count);
        Cycle().Tick();
        EXPECT_EQ(view.shown.value(0), c.lines);
        EXPECT_EQ(view.tips.value(0), TipField(c.tip));
    }
}

TEST_F(ShadowCycleTest, CoreVoltageWindowFromTheSettings)
{
    settings.voltageWatched[Index(VoltageChannel::Core1)] = true;
    settings.udc1 = 2.2f;
    // 5 percent of 2.2 V is 0.11 V, giving the window in the comment. 2.192 V lies inside it and
    // shows nothing, while 2.08 V is under 2.09 and alarms.
    settings.tolerance = 5; // 2.09 .. 2.31 V
    ShadowCycle& c = Cycle();

    chip().Poke(0x20, 137); // 2.192 V
    c.Tick();
    EXPECT_THAT(view.shown, IsEmpty());

    chip().Poke(0x20, 130); // 2.08 V
    c.Tick();
    EXPECT_THAT(view.shown, ElementsAre("Core1 Alarm:2.08 V!\r\n"));
    // With no thermometer or fan watched, the tip is the 64-character field all in spaces.
    EXPECT_EQ(view.tips.last(), QString(64, ' ')) << "voltages stay out of the tip";
}

TEST_F(ShadowCycleTest, WithoutAlarmMessagesOnlyTheTipGoesOn)
{
    // With pop-ups off, the over-limit thermometer and the stopped fan give no line, no tone and
    // no window. The tip and the extremes still follow the readings.
    settings.popup = false;
    settings.tempWatched[0] = true;
    settings.tempLimit[0] = 10;
    settings.fanWatched[0] = true;
    settings.lowLimit[0] = 3000;
    chip().SetTemperature(1, 45);
    chip().Poke(0x28, 255);
    ShadowCycle& c = Cycle();
    c.Tick();
    EXPECT_THAT(view.shown, IsEmpty());
    EXPECT_THAT(tone.calls, IsEmpty());
    EXPECT_FALSE(view.visible);
    EXPECT_EQ(view.tips.last(), TipField("Thermo1: 45°C FAN1:0 "));
    EXPECT_EQ(c.Extremes().highest[0], 45.0f);
}

TEST_F(ShadowCycleTest, TipIsCutAtSixtyFourCharacters)
{
    settings.tempWatched = {true, true, true};
    settings.fanWatched = {true, true, true};
    settings.thermoName = {"Processor thermometer:", "Chassis thermometer:", "Power thermometer:"};
    settings.fanName = {"Processor fan:", "Chassis fan:", "Power fan:"};
    // The tip reaches 64 characters inside the third name: 28 characters for the first entry, 26
    // for the second and 10 of the third. The cut falls mid-word and no fan entry fits.
    chip().SetTemperature(1, 41);
    chip().SetTemperature(2, 35);
    chip().SetTemperature(3, 30);
    Cycle().Tick();
    ASSERT_EQ(view.tips.size(), 1);
    EXPECT_EQ(view.tips[0], "Processor thermometer: 41°C Chassis thermometer: 35°C Power ther");
}

TEST_F(ShadowCycleTest, SetupProgramPresentEndsTheTickBeforeAnyRead)
{
    settings.tempWatched = {true, true, true};
    settings.fanWatched = {true, true, true};
    settings.voltageWatched.fill(true);
    RecordingPortIo bus(chip());
    chip().SetTemperature(1, 60);
    // The check for the Setup program comes first. The view is told to end once, the recording bus
    // shows no port access, no tip is set, and the highest extreme keeps its stored 20 although
    // the chip reads 60.
    presence.SetPresent("Zorvamonitor", true);
    ShadowCycle& c = Cycle(&bus);
    c.Tick();
    EXPECT_EQ(view.endsForSetup, 1);
    EXPECT_THAT(bus.trace, IsEmpty());
    EXPECT_THAT(view.tips, IsEmpty());
    EXPECT_EQ(c.Extremes().highest[0], 20.0f);
}

TEST_F(ShadowCycleTest, AWatchedChannelWithoutAReadingShowsNoValueInTheTipAndNeverAlarms)
{
    settings.tempWatched = {true, true, false};
    settings.tempLimit = {10, 10, 10};
    settings.fanWatched[0] = true;
    settings.lowLimit[0] = 20000;
    settings.voltageWatched[Index(VoltageChannel::Core1)] = true;
    chip().SetTemperature(1, 45);
    chip().SetTemperature(2, 35);
    chip().Poke(0x20, 130); // below its window
    GappySource gappy(chip());
    // Thermo1, FAN1 and Core1 fail. Each watched one shows --- in the tip, and none alarms,
    // although Thermo1's 45, FAN1's limit and Core1's low value would. Thermo3 is unwatched and
    // absent. Only Thermo2 alarms, and it is the one reading the tick keeps.
    gappy.failing = {Reading::Temp1, Reading::Fan1, Reading::Core1};
    // Built directly rather than through Cycle(), which would put a plain RegisterSource in front
    // of the chip.
    cycle.emplace(gappy, presence, tone, view, settings, QLatin1Char('.'));
    cycle->Tick();

    EXPECT_EQ(view.tips.last(), TipField("Thermo1: --- Thermo2: 35°C FAN1: --- "));
    EXPECT_THAT(view.shown, ElementsAre("Thermo2: Alarm! 35°C!\r\n"));
    EXPECT_EQ(cycle->Extremes().highest[0], 20.0f) << "no extreme from a failed read";
    EXPECT_EQ(cycle->LastTick().Readings().size(), 1u);
}

} // namespace
} // namespace zorva::test
