#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "chip/SensorChannels.h"

namespace zorva::tools {

// The lm-sensors name of a supply input: "in0 (Core1)" .. "in6 (-5V)".
const char* VoltageLabel(VoltageChannel channel);

// A register the programs read or write, with what it holds; bank 1 and 2 entries are 0x50..0x56.
struct KnownRegister {
    std::uint8_t index;
    int bank;
    std::string name;
};

// Bank 0 first, then banks 1 and 2, each in register order.
const std::vector<KnownRegister>& KnownRegisters();

} // namespace zorva::tools
