#pragma once
#include <QString>

#include "settings/SetupSettings.h"

namespace zorva {

// Prometheus alerting rules (YAML) made from the user's stored limits, for the channels whose alarm
// is on: a temperature at or above its alarm point, a fan below its low limit or standing, a voltage
// outside its window. The annotations carry the user's names.
QString AlertRules(const ShadowSettings& settings);

} // namespace zorva
