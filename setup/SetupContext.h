#pragma once
#include <QChar>

#include "chip/PortIo.h"
#include "monitor/MonitoringState.h"
#include "setup/Fokep.h"

namespace zorva {

// What the editors and buttons of the main window work on: its controls, the monitoring state
// that the next tick reads, and the chip whose limit registers follow the edits.
struct SetupContext {
    const FokepControls& c;
    MonitoringState& state;
    PortIo& chip;
    QChar decimalSeparator;
};

} // namespace zorva
