#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "readings/SensorCatalog.h"

namespace zorva::tools {

// zorva-chip sources [--json]: every sensor the machine has through libsensors, with the channel
// it is mapped to.
int RunSources(bool json, std::ostream& out, std::ostream& err);
// zorva-chip map CHANNEL CHIP/FEATURE|none: changes the stored map; all thirteen keys are written.
int RunMap(const std::string& channel, const std::string& target, std::ostream& err);

// The catalog as one JSON array, one object a line; values as sensors -j prints them ("%.3f").
std::string SourcesJson(const std::vector<SensorInfo>& catalog);
// A JSON string literal: quotes, backslashes and control characters escaped, bytes that are not
// UTF-8 replaced by U+FFFD.
std::string JsonString(const std::string& text);

} // namespace zorva::tools
