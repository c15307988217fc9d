#pragma once
#include <string>

namespace zorva {

// The per-user folder for presence locks and the simulated chip: $XDG_RUNTIME_DIR/zorva, or
// /tmp/zorva-<uid> when there is no runtime dir. Created 0700 on first use; a folder that is not
// ours or is open to others is refused. Returns an empty path and sets error on failure.
std::string RuntimeFolder(std::string* error = nullptr);

} // namespace zorva
