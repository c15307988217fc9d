#pragma once
#include <QString>

#include "chip/Sensors.h"

namespace zorva {

// "Zorva Darudedurovuvid W83781D", or "Zorva Darudedurovuvid ID:" and the identification of a
// foreign chip, then " [Setup] V" and the version numbers, each blank-led, joined by ".".
QString SetupWindowTitle(const ChipIdentity& identity, int major, int minor, int patch);

// The title with this build's version.
QString SetupWindowTitle(const ChipIdentity& identity);

} // namespace zorva
