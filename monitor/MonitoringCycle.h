#pragma once
#include <QChar>

#include "monitor/MonitorDisplay.h"
#include "monitor/MonitoringState.h"
#include "monitor/TickAlarms.h"
#include "readings/ReadingSource.h"

namespace zorva {

class PresenceProbe;
class Tone;

// One tick of the Setup program: read the channels in the fixed order, show every value, keep the
// extremes, feed the graph, test the limits, and end with the tone and the pop-up. A channel without
// a reading shows the no-value text and takes no part in extremes, graph or alarms.
class MonitoringCycle {
public:
    MonitoringCycle(ReadingSource& source, MonitoringState& state, MonitorDisplay& display, PresenceProbe& presence,
                    Tone& tone, QChar decimalSeparator);

    void Tick();

    // Where alarm beginnings and ends go (the log, notifications); nullptr for nowhere.
    void SetAlarmSink(AlarmSink* sink) { alarms_.SetSink(sink); }

private:
    void Thermometer(int n);
    void Fan(int n);
    void Voltage(VoltageChannel channel);

    void ShowNoValue(Reading which);

    ReadingSource& source_;
    MonitoringState& state_;
    MonitorDisplay& display_;
    PresenceProbe& presence_;
    QChar sep_;
    TickAlarms alarms_;
};

} // namespace zorva
