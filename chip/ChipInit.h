#pragma once
#include "PortIo.h"

namespace zorva {

// The Setup program's start-up writes: monitoring on, sensors 2 and 3 running and configured,
// every beep bit off but the master switch. Ends with bank 0 selected.
void InitialiseChip(PortIo& io);

} // namespace zorva
