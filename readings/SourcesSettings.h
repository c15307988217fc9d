#pragma once
#include <optional>

#include <QString>

#include "readings/ChannelMap.h"
#include "settings/SettingsStore.h"

namespace zorva {

// The channel map in Telvo.ini's [Sources] group: one key per channel (temp1..fan3, in0..in6)
// holding "CHIP/FEATURE" or "none". nullopt when the group holds none of them (the first map is
// then made anew at each start and nothing is written). A value that is neither form reads as none
// and is said on stderr.
std::optional<ChannelMap> LoadSourceMap(const QString& settingsPath = SettingsStore::DefaultPath());
// Writes all thirteen keys.
SaveResult SaveSourceMap(const ChannelMap& map, const QString& settingsPath = SettingsStore::DefaultPath());

} // namespace zorva
