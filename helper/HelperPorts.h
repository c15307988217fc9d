#pragma once
#include <memory>
#include <string>

#include "chip/PortIo.h"

namespace zorva::helper {

// Ports 0x295 and 0x296 by in/out instructions; ioperm must have granted exactly those two.
std::unique_ptr<PortIo> RealPorts();

// A regular file standing in for the ports, byte n for port n, for tests.
std::unique_ptr<PortIo> PortFile(const std::string& path, std::string& error);

} // namespace zorva::helper
