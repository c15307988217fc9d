#pragma once
#include <QChar>

#include "chip/PortIo.h"
#include "monitor/MonitorDisplay.h"
#include "monitor/MonitoringState.h"

namespace zorva {

class PresenceProbe;
class Tone;

// One tick of the Setup program: read the chip in the fixed order, show every value, keep the
// extremes, feed the graph, test the limits, and end with the tone and the pop-up.
class MonitoringCycle {
public:
    MonitoringCycle(PortIo& io, MonitoringState& state, MonitorDisplay& display, PresenceProbe& presence,
                    Tone& tone, QChar decimalSeparator);

    void Tick();

private:
    void Thermometer(int n);
    void Fan(int n);
    void Voltage(VoltageChannel channel);
    void AddAlarm(std::uint8_t code, float value);

    PortIo& io_;
    MonitoringState& state_;
    MonitorDisplay& display_;
    PresenceProbe& presence_;
    Tone& tone_;
    QChar sep_;
};

} // namespace zorva
