#include "OpenChip.h"

#include <cstdlib>
#include <string>

#include "DevPort.h"
#include "SimulatedChip.h"

namespace zorva {

PortOpenResult OpenChip()
{
    const char* env = std::getenv("ZORVA_CHIP");
    const std::string choice = env ? env : "";
    if (choice == "sim") {
        std::string error;
        const std::string path = SimulatedChip::DefaultPath(&error);
        if (path.empty())
            return {nullptr, "cannot create the simulated chip: " + error};
        return SimulatedChip::Open(path);
    }
    if (choice.empty() || choice == "port")
        return DevPort::Open();
    return {nullptr, "ZORVA_CHIP=" + choice + " is not a chip backend; use ZORVA_CHIP=sim or ZORVA_CHIP=port"};
}

} // namespace zorva
