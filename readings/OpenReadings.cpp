/*
 * Opens the source the programs read sensors from. A choice other than libsensors goes to the
 * W83781D path: the port helper when the port backend was picked automatically, else OpenChip. An
 * explicit choice returns its result even when it failed. Otherwise libsensors is tried, its
 * SensorsSource wrapped in a SensorsControlPort so chip control can still write register values.
 * When an automatic choice ends with nothing, the error joins both failures with the list of ways
 * to read a chip.
 */
#include "readings/OpenReadings.h"

#include "chip/HelperPort.h"
#include "readings/RegisterSource.h"
#include "readings/SensorsControlPort.h"
#include "readings/SensorsSource.h"
#include "readings/SourcesSettings.h"

namespace zorva {
namespace {

constexpr const char* kWays =
    "The programs read a W83781D through the kernel driver (modprobe w83781d; ZORVA_CHIP=hwmon) "
    "or the port helper zorva-port (see \"Real hardware\" in the README; ZORVA_CHIP=port), "
    "any other chip through libsensors once its driver is loaded (sensors-detect; "
    "ZORVA_CHIP=sensors), or, without the hardware, the simulated chip (ZORVA_CHIP=sim)";

OpenedReadings W83781dReadings(PortOpenResult chip)
{
    // Error, device and adapter are copied even when no port opened, so the caller can report why.
    OpenedReadings opened;
    opened.error = chip.error;
    opened.device = chip.device;
    opened.adapter = chip.adapter;
    opened.port = std::move(chip.port);
    // Readings exist only with a port, and RegisterSource is built on that port held in the same
    // result.
    if (opened.port)
        opened.readings = std::make_unique<RegisterSource>(*opened.port);
    return opened;
}

OpenedReadings OpenSensors()
{
    OpenedReadings opened;
    // On failure Open has filled opened.error and readings stays null.
    std::unique_ptr<SensorsSource> sensors = SensorsSource::Open(LoadSourceMap(), &opened.error);
    if (!sensors)
        return opened;
    const std::vector<std::string> chips = sensors->SourceChips();
    // Named after the first source chip, or "libsensors" when it lists none.
    opened.device = chips.empty() ? "libsensors" : chips.front();
    opened.adapter = chips.empty() ? "" : sensors->AdapterOf(chips.front());
    // Taken before the move below; moving the unique_ptr leaves the object, and this pointer,
    // where they are.
    opened.sensors = sensors.get();
    // Chip control's writes are kept as a W83781D's registers and passed on to the mapped features.
    opened.port = std::make_unique<SensorsControlPort>(*sensors);
    opened.readings = std::move(sensors);
    return opened;
}

} // namespace

OpenedReadings OpenReadings(const ChipChoice& choice)
{
    std::string portError;
    if (choice.backend != ChipBackend::Sensors) {
        // Unset, the helper is tried for itself: most boards hold another chip at its ports, and
        // any chip the drivers show comes next.
        const bool tryPorts = choice.automatic && choice.backend == ChipBackend::Port;
        PortOpenResult chip = tryPorts ? HelperPort::Start(HelperPort::DefaultPath()) : OpenChip(choice);
        // Only the automatic helper try falls through to libsensors on failure; an explicit choice
        // keeps its own error.
        if (chip.port || !tryPorts)
            return W83781dReadings(std::move(chip));
        portError = chip.error;
    }
    OpenedReadings opened = OpenSensors();
    // An explicit libsensors choice keeps libsensors' own message.
    if (!opened.readings && choice.automatic)
        opened.error = "no kernel driver shows a w83781d, " +
                       (portError.empty() ? std::string() : "the port helper says: " + portError + ", ") + "and " +
                       opened.error + ". " + kWays;
    return opened;
}

OpenedReadings OpenReadings() { return OpenReadings(ChooseChip()); }

} // namespace zorva
