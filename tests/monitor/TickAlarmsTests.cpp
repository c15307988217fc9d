/*
 * Exercises TickAlarms, which gathers one tick's alarms between Begin and Finish. Read records a
 * channel's value by code, and Raise adds an alarm line against a limit. Finish returns the lines,
 * sounds the tone and hands the sink an AlarmChange that sorts alarms into begun, standing and
 * ended, compared with the previous tick. As SensorId shows, code 11 is temp1, 21 to 27 are in0 to
 * in6, and 33 is fan3. The fixture's TickAlarms keeps its state across Begin calls, which lets a
 * later tick see an alarm as standing or ended.
 */
#include <gtest/gtest.h>

#include "monitor/TickAlarms.h"
#include "platform/testing/RecordingTone.h"

namespace zorva {
namespace {

class RecordingSink : public AlarmSink {
public:
    void AlarmsChanged(const AlarmChange& change) override { changes.push_back(change); }
    std::vector<AlarmChange> changes;
};

// Reduces alarms to their codes, so a whole list compares in one expectation.
std::vector<std::uint8_t> Codes(const std::vector<ChannelAlarm>& alarms)
{
    std::vector<std::uint8_t> codes;
    for (const ChannelAlarm& a : alarms)
        codes.push_back(a.reading.code);
    return codes;
}

class TickAlarmsTest : public ::testing::Test {
protected:
    TickAlarmsTest() { alarms.SetSink(&sink); }

    // Names are given afresh each tick. The popup flag decides whether any lines or tone come out.
    void Begin(bool popup = true) { alarms.Begin({"CPU", "Case", "Board"}, {"Intake", "FAN2:", "FAN3:"}, popup); }

    testing::RecordingTone tone;
    RecordingSink sink;
    TickAlarms alarms{kShadowAlarmStyle, tone, QLatin1Char(',')};
};

// In the first tick, 61 over 60 begins the alarm and writes its line. In the second, 62 keeps it
// standing with no change reported. In the third, 55 with no Raise ends it, carrying 55, the
// reading that cleared it. The tone sounds in the first two ticks only.
TEST_F(TickAlarmsTest, AnAlarmBeginsOnceStandsAndEndsWithTheReadingThatClearedIt)
{
    Begin();
    alarms.Read(11, 61);
    alarms.Raise(11, 61, 60);
    EXPECT_EQ(alarms.Finish(), "CPU Alarm! 61°C!\r\n");
    ASSERT_EQ(sink.changes.size(), 1u);
    EXPECT_EQ(Codes(sink.changes[0].begun), std::vector<std::uint8_t>{11});
    EXPECT_EQ(sink.changes[0].begun[0].reading.name, "CPU");
    EXPECT_EQ(sink.changes[0].begun[0].limit, 60.0f);

    Begin();
    alarms.Read(11, 62);
    alarms.Raise(11, 62, 60);
    alarms.Finish();
    EXPECT_FALSE(sink.changes[1].Changed()) << "a standing alarm does not begin again";
    EXPECT_EQ(Codes(sink.changes[1].standing), std::vector<std::uint8_t>{11});

    Begin();
    alarms.Read(11, 55);
    EXPECT_EQ(alarms.Finish(), "");
    ASSERT_EQ(sink.changes[2].ended.size(), 1u);
    EXPECT_EQ(sink.changes[2].ended[0].reading.value, 55.0f);
    EXPECT_TRUE(sink.changes[2].standing.empty());
    EXPECT_EQ(tone.calls.size(), 2u) << "the tone ends each tick with alarm lines";
}

// Two Raise calls for fan code 31 give two lines but one alarm. Its value is the 0 passed to Read,
// not the 255 of the second line.
TEST_F(TickAlarmsTest, AStandingFanWithTwoLinesIsOneAlarmWithItsReadingZero)
{
    Begin();
    alarms.Read(31, 0);
    alarms.Raise(31, 0, 3000);
    alarms.Raise(31, 255, 3000);
    EXPECT_EQ(alarms.Finish(), "Intake (Cooling) Alarm:0 1/min\r\nIntake (Cooling) Alarm:255 1/min\r\n");
    ASSERT_EQ(sink.changes[0].begun.size(), 1u);
    EXPECT_EQ(sink.changes[0].begun[0].reading.value, 0.0f);
    EXPECT_EQ(alarms.Readings().size(), 1u);
}

// With the pop-up off, Finish returns no lines and no tone sounds, yet the sink still gets the
// begun alarm, with popup false. The alarm is named Core1 for code 21, although Begin named no
// voltages.
TEST_F(TickAlarmsTest, WithThePopUpOffNoLineNoToneButTheAlarmStillCounts)
{
    Begin(false);
    alarms.Read(21, 2.08f);
    alarms.Raise(21, 2.08f, 2.09f);
    EXPECT_EQ(alarms.Finish(), "");
    EXPECT_TRUE(tone.calls.empty());
    ASSERT_EQ(sink.changes[0].begun.size(), 1u);
    EXPECT_EQ(sink.changes[0].begun[0].reading.name, "Core1");
    EXPECT_FALSE(sink.changes[0].popup);
}

// The second tick neither reads nor raises code 12, so its alarm ends with 70, the last value it
// alarmed on.
TEST_F(TickAlarmsTest, AChannelNoLongerReadEndsWithItsLastAlarmedValue)
{
    Begin();
    alarms.Read(12, 70);
    alarms.Raise(12, 70, 50);
    alarms.Finish();
    Begin();
    alarms.Finish();
    ASSERT_EQ(sink.changes[1].ended.size(), 1u);
    EXPECT_EQ(sink.changes[1].ended[0].reading.value, 70.0f);
}

TEST(SensorIdTest, CodesNameTheChipsChannels)
{
    EXPECT_EQ(SensorId(11), "temp1");
    EXPECT_EQ(SensorId(21), "in0");
    EXPECT_EQ(SensorId(27), "in6");
    EXPECT_EQ(SensorId(33), "fan3");
    // 40 is not a channel code, so it names nothing.
    EXPECT_EQ(SensorId(40), "");
}

} // namespace
} // namespace zorva
