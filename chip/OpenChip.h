#pragma once
#include "PortIo.h"

namespace zorva {

// The backend named by ZORVA_CHIP: "sim" for the simulated chip, "port" or unset for /dev/port.
PortOpenResult OpenChip();

} // namespace zorva
