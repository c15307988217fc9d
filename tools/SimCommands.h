#pragma once
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "chip/SimulatedChip.h"

namespace zorva::tools {

// A command for the simulated chip, checked in full before the chip file is even opened, so bad
// arguments change nothing.
struct SimCommand {
    std::function<void(SimulatedChip&, std::ostream&)> run; // empty when the arguments are bad
    std::string error;                                      // why, in one line
    SimAccess access = SimAccess::Drive;                    // get and dump only read; reset may re-create
};

bool IsSimCommand(const std::string& name); // set, get, put, dump, reset

// args[0] is the command name, the rest its arguments.
SimCommand ParseSimCommand(const std::vector<std::string>& args);

} // namespace zorva::tools
