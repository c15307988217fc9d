#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <QChar>
#include <QString>

#include "monitor/AlarmComposer.h"
#include "monitor/AlarmEvents.h"

namespace zorva {

class Tone;

inline constexpr int kAlarmToneHz = 3000;
inline constexpr int kAlarmToneMs = 500;

// The part of a tick that both programs' cycles share: the readings, the alarm lines in the
// program's style, the channels found in alarm (told to the sink when one begins or ends) and the
// tone that ends a tick with alarm lines.
class TickAlarms {
public:
    TickAlarms(const AlarmStyle& style, Tone& tone, QChar sep);

    // Where alarm beginnings and ends go; nullptr for nowhere.
    void SetSink(AlarmSink* sink) { sink_ = sink; }

    // Starts a tick with the names of this tick and the pop-up switch: with it off no line is
    // written and no tone sounds, but the channels still count as in alarm.
    void Begin(const std::array<QString, 3>& thermoNames, const std::array<QString, 3>& fanNames, bool popup);
    // A channel read this tick (a standing fan as 0); unwatched: read only for the record.
    void Read(std::uint8_t code, float value, bool watched = true);
    // An alarm line for the code with lineValue; the channel is in alarm, past limit, with its reading.
    void Raise(std::uint8_t code, float lineValue, float limit);
    // Ends the tick: tells the sink, sounds the tone when lines stand, and gives the lines.
    QString Finish();

    // This tick's readings and alarms, in cycle order.
    const std::vector<ChannelReading>& Readings() const { return readings_; }
    const std::vector<ChannelAlarm>& Alarms() const { return alarms_; }

private:
    QString NameOf(std::uint8_t code) const;

    const AlarmStyle& style_;
    Tone& tone_;
    const QChar sep_;
    AlarmSink* sink_ = nullptr;

    std::array<QString, 3> thermoNames_;
    std::array<QString, 3> fanNames_;
    bool popup_ = true;
    QString lines_;
    std::vector<ChannelReading> readings_;
    std::vector<ChannelAlarm> alarms_;
    std::vector<ChannelAlarm> previous_; // the alarms of the tick before
};

} // namespace zorva
