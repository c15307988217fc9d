#pragma once
#include <QChar>

#include "chip/PortIo.h"
#include "monitor/MonitoringState.h"
#include "readings/ReadingSource.h"
#include "setup/Fokep.h"

namespace zorva {

// What the editors and buttons of the main window work on: the window with its pages, the
// monitoring state that the next tick reads, the chip whose limit registers follow the edits, and
// the source of the readings, which tells which of the chip's settings it takes.
struct SetupContext {
    Fokep& window;
    MonitoringState& state;
    PortIo& chip;
    QChar decimalSeparator;
    const ReadingSource& readings;
};

} // namespace zorva
