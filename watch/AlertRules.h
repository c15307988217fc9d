#pragma once
#include <QString>

#include "readings/Channels.h"
#include "settings/SetupSettings.h"

namespace zorva {

// Prometheus alerting rules (YAML) made from the user's stored limits, for the channels whose alarm
// is on: a temperature at or above its alarm point, a fan below its low limit or standing, a voltage
// outside its window. The annotations carry the user's names. A channel with no sensor behind it
// (mapped false) gets no rule.
using MappedChannels = std::array<bool, kReadingCount>;
inline constexpr MappedChannels kEveryChannel{true, true, true, true, true, true, true,
                                              true, true, true, true, true, true};
QString AlertRules(const ShadowSettings& settings, const MappedChannels& mapped = kEveryChannel);

} // namespace zorva
