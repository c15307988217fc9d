#pragma once
#include <cstdint>
#include <vector>

#include <QString>

namespace zorva {

// One channel as a cycle saw it, keyed by its alarm code (11..13 thermometers, 21..27 voltages in
// register order, 31..33 fans). value: degrees, volts (the negative rails as magnitudes) or 1/min,
// a standing fan 0. name: the user's name, or the fixed name of a voltage input. watched: its alarm
// is on; the watcher also reads the channels whose alarm is off, for its metrics.
struct ChannelReading {
    std::uint8_t code = 0;
    QString name;
    float value = 0;
    bool watched = true;
};

// A channel in alarm: its reading and the limit it went past (for a voltage, the side of its
// window it left).
struct ChannelAlarm {
    ChannelReading reading;
    float limit = 0;
};

// What one tick changed: the alarms standing after it, those that began with it and those that
// ended with it (with the tick's reading where the channel was still read). popup: the user's
// switch for the alarm window, which notifications follow.
struct AlarmChange {
    std::vector<ChannelAlarm> standing;
    std::vector<ChannelAlarm> begun;
    std::vector<ChannelAlarm> ended;
    bool popup = true;
    bool Changed() const { return !begun.empty() || !ended.empty(); }
};

// Told at the end of every tick; most act only when something began or ended.
class AlarmSink {
public:
    virtual ~AlarmSink() = default;
    virtual void AlarmsChanged(const AlarmChange& change) = 0;
};

// Passes every tick's change on to each of several sinks, in order.
class AlarmFanOut : public AlarmSink {
public:
    explicit AlarmFanOut(std::vector<AlarmSink*> sinks) : sinks_(std::move(sinks)) {}
    void AlarmsChanged(const AlarmChange& change) override
    {
        for (AlarmSink* sink : sinks_)
            sink->AlarmsChanged(change);
    }

private:
    std::vector<AlarmSink*> sinks_;
};

// "temp1".."temp3", "in0".."in6", "fan1".."fan3": the chip's own channel names, as the kernel's
// hwmon files call them.
QString SensorId(std::uint8_t code);
// "°C", "V" or "1/min".
QString UnitOf(std::uint8_t code);
// The voltage input's fixed name, as the alarm lines write it: "Core1" ... "-5V".
QString VoltageName(std::uint8_t code);
bool IsThermometer(std::uint8_t code);
bool IsVoltage(std::uint8_t code);
bool IsFan(std::uint8_t code);

} // namespace zorva
