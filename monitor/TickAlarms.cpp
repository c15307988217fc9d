/*
 * Collects one tick's readings, alarm lines and alarms between Begin and Finish, which must be
 * called in that order each tick. Begin keeps the previous tick's alarms, Read and Raise fill the
 * tick, and Finish compares the two alarm lists by code. It then tells the sink what began and
 * ended, sounds the tone when there are lines, and returns the lines.
 */
#include "monitor/TickAlarms.h"

#include <algorithm>

#include "platform/Tone.h"

namespace zorva {
namespace {

// Linear search by code that returns the first match, or null when the code is absent.
const ChannelAlarm* Find(const std::vector<ChannelAlarm>& alarms, std::uint8_t code)
{
    const auto it = std::find_if(alarms.begin(), alarms.end(),
                                 [code](const ChannelAlarm& a) { return a.reading.code == code; });
    return it == alarms.end() ? nullptr : &*it;
}

} // namespace

TickAlarms::TickAlarms(const AlarmStyle& style, Tone& tone, QChar sep) : style_(style), tone_(tone), sep_(sep) {}

void TickAlarms::Begin(const std::array<QString, 3>& thermoNames, const std::array<QString, 3>& fanNames, bool popup)
{
    thermoNames_ = thermoNames;
    fanNames_ = fanNames;
    popup_ = popup;
    lines_.clear();
    readings_.clear();
    // After the swap, previous_ holds the last tick's alarms, and the older list is cleared for
    // reuse.
    previous_.swap(alarms_);
    alarms_.clear();
}

// Codes 11..13 and 31..33 map to name slots 0..2. Any other code is taken as a voltage.
QString TickAlarms::NameOf(std::uint8_t code) const
{
    if (IsThermometer(code))
        return thermoNames_[code - 11];
    if (IsFan(code))
        return fanNames_[code - 31];
    return VoltageName(code);
}

void TickAlarms::Read(std::uint8_t code, float value, bool watched)
{
    readings_.push_back({code, NameOf(code), value, watched});
}

void TickAlarms::Raise(std::uint8_t code, float lineValue, float limit)
{
    // A line is written on every Raise while the pop-up is on, including repeated Raises for a
    // code already in alarm.
    if (popup_)
        lines_ += AlarmLine(style_, code, lineValue, thermoNames_, fanNames_, sep_);
    // A standing fan under a high limit gives two lines but stays one alarm.
    if (Find(alarms_, code))
        return;
    // The search runs backwards to take the latest reading of the code. Without one, a record is
    // built from the line value.
    const auto read = std::find_if(readings_.rbegin(), readings_.rend(),
                                   [code](const ChannelReading& r) { return r.code == code; });
    alarms_.push_back({read != readings_.rend() ? *read : ChannelReading{code, NameOf(code), lineValue}, limit});
}

QString TickAlarms::Finish()
{
    if (sink_) {
        AlarmChange change;
        change.standing = alarms_;
        change.popup = popup_;
        for (const ChannelAlarm& now : alarms_)
            if (!Find(previous_, now.reading.code))
                change.begun.push_back(now);
        for (const ChannelAlarm& before : previous_) {
            if (Find(alarms_, before.reading.code))
                continue;
            ChannelAlarm ended = before;
            // An ended alarm carries this tick's reading when the channel was read, the last match
            // winning. Otherwise it keeps the reading from its last alarm tick.
            for (const ChannelReading& r : readings_)
                if (r.code == before.reading.code)
                    ended.reading = r;
            change.ended.push_back(ended);
        }
        sink_->AlarmsChanged(change);
    }
    // With the pop-up off there are no lines, so no tone sounds.
    if (!lines_.isEmpty())
        tone_.Play(kAlarmToneHz, kAlarmToneMs);
    return lines_;
}

} // namespace zorva
