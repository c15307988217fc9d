#include "readings/OpenReadings.h"

#include "chip/OpenChip.h"
#include "readings/RegisterSource.h"

namespace zorva {

OpenedReadings OpenReadings()
{
    PortOpenResult chip = OpenChip();
    OpenedReadings opened;
    opened.error = chip.error;
    opened.device = chip.device;
    opened.adapter = chip.adapter;
    opened.port = std::move(chip.port);
    if (opened.port)
        opened.readings = std::make_unique<RegisterSource>(*opened.port);
    return opened;
}

} // namespace zorva
