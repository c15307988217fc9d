#pragma once
#include <string>

#include "SimChipState.h"

namespace zorva {

// What a user of the simulated chip may do with its file.
//  Drive: read and write the chip; a missing file is created at power-on.
//  Read:  look only; nothing is ever written, and a missing file reads as a chip at power-on
//         without being created.
//  Reset: as Drive, and a chip file of another layout is made a new one.
// Whatever the access, the file is opened without following a symbolic link, must be a regular
// file of this user and carry the chip's magic; anything else is refused and left as it is.
enum class SimAccess { Drive, Read, Reset };

struct SimMapping {
    SimChipState* state = nullptr; // nullptr: refused, see error
    std::string error;
};

SimMapping MapSimChipFile(const std::string& path, SimAccess access);
void UnmapSimChip(SimChipState* state);

} // namespace zorva
