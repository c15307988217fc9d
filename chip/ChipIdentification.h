#pragma once
#include <string>

#include "PortIo.h"

namespace zorva {

// What answers at the chip's ports, learnt the way the kernel's own ISA probe does it: the address
// register must read back, configuration bit 7 be clear, register 0x4F give 0x5C and 0xA3 under the
// two byte selects and 0x58 a W83781D's chip ID. Nothing is written but the address latch and the
// bank select, which is left at 0.
struct PortIdentity {
    bool isW83781d = false;
    std::string answer; // what answered, for the refusal: "vendor 0x5CA3, chip ID 0x30 (a W83782D)"
};
PortIdentity IdentifyChipAtPorts(PortIo& io);

} // namespace zorva
