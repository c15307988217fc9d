#pragma once
#include <memory>
#include <string>

#include "chip/OpenChip.h"
#include "chip/PortIo.h"
#include "readings/ReadingSource.h"

namespace zorva {

class SensorsSource;

// Where the programs' readings come from and the registers chip control writes to. For the
// W83781D, port is its backend and readings go by its registers; for any other chip (libsensors),
// readings come from the mapped sensors and port keeps a W83781D's registers in memory. sensors
// points into readings then, for the map and the catalog. error says why nothing opened.
struct OpenedReadings {
    std::unique_ptr<PortIo> port;
    std::unique_ptr<ReadingSource> readings;
    SensorsSource* sensors = nullptr;
    std::string error;
    std::string device = "w83781d-isa-0290"; // as sensors names it
    std::string adapter = "ISA adapter";
};

// ZORVA_CHIP names the backend (hwmon, port, sim, sensors); unset, the first the machine offers:
// a W83781D through its driver, then through the port helper when it is installed with its
// capability, then any chip through libsensors with the map stored in Telvo.ini's [Sources].
OpenedReadings OpenReadings();
OpenedReadings OpenReadings(const ChipChoice& choice);

} // namespace zorva
