#pragma once
#include <vector>

#include "readings/ChannelMap.h"
#include "readings/SensorCatalog.h"

namespace zorva {

// The map made when none is stored, from the machine's sensors in the order sensors lists them:
// the CPU package temperature to temp1 (k10temp Tctl/Tdie, coretemp "Package id 0", zenpower,
// else a board input labelled CPU), a board or system temperature to temp2, a third (another board
// input, a drive's "Composite", a chipset) to temp3, the fans that turn in input order to fan1..fan3,
// and the rails by their labels; everything else unmapped.
ChannelMap FirstMap(const std::vector<SensorInfo>& catalog);

} // namespace zorva
