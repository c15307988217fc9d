#pragma once
#include <string>

#include "HwmonDevice.h"
#include "PortIo.h"

namespace zorva {

enum class ChipBackend { Simulated, Hwmon, Port, Sensors, None };

// Which backend ZORVA_CHIP names, or, unset, what the machine offers: the kernel driver's hwmon
// device when there is one, else the ports when zorva-port is installed with its capability, else
// any chip through libsensors (Sensors: opened by the readings; here, unset, the ports are still
// tried). None carries the reason.
struct ChipChoice {
    ChipBackend backend = ChipBackend::None;
    HwmonDevice hwmon;
    std::string error;
    bool automatic = false; // ZORVA_CHIP unset
};
ChipChoice ChooseChip();

// Opens the chosen backend; a note about the choice (a second w83781d) goes to stderr. The ports
// are reached only through zorva-port beside the running program.
PortOpenResult OpenChip(const ChipChoice& choice);
PortOpenResult OpenChip();

// Whether zorva-port sits beside the running program with a capability granted, as the ports need.
bool PortHelperInstalled();

} // namespace zorva
