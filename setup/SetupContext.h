#pragma once
#include <QChar>

#include "chip/PortIo.h"
#include "monitor/MonitoringState.h"
#include "setup/Fokep.h"

namespace zorva {

// What the editors and buttons of the main window work on: the window with its pages, the
// monitoring state that the next tick reads, and the chip whose limit registers follow the edits.
struct SetupContext {
    Fokep& window;
    MonitoringState& state;
    PortIo& chip;
    QChar decimalSeparator;
};

} // namespace zorva
