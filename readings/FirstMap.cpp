#include "readings/FirstMap.h"

namespace zorva {

ChannelMap FirstMap(const std::vector<SensorInfo>&) { return {}; }

} // namespace zorva
