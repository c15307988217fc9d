/*
 * Chooses and opens the chip backend. ChooseChip maps ZORVA_CHIP to a backend. When the variable
 * is unset, it prefers a w83781d under sysfs, then the installed port helper, then Sensors. Any
 * unknown name leaves the backend as None with an error. OpenChip turns the choice into a
 * PortOpenResult. An automatic Sensors choice still falls through to starting the port helper, and
 * None returns the stored error with a null port.
 */
#include "OpenChip.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/xattr.h>

#include "HelperPort.h"
#include "HwmonChip.h"
#include "SimulatedChip.h"

namespace zorva {

ChipChoice ChooseChip()
{
    const char* env = std::getenv("ZORVA_CHIP");
    const std::string named = env ? env : "";
    ChipChoice choice;
    // An empty ZORVA_CHIP counts as unset. Both the Sensors case and the helper's error prefix in
    // OpenChip depend on this flag.
    choice.automatic = named.empty();
    if (named == "sim") {
        choice.backend = ChipBackend::Simulated;
    } else if (named == "port") {
        choice.backend = ChipBackend::Port;
    } else if (named == "sensors") {
        choice.backend = ChipBackend::Sensors;
    } else if (named == "hwmon" || named.empty()) {
        // The sysfs search runs both for "hwmon" and when the variable is unset. The device found
        // is kept in the choice, so OpenChip does not search again.
        choice.hwmon = FindW83781dHwmon(SysfsRoot());
        // Only an explicit "hwmon" with no device becomes an error; when the variable is unset,
        // the other backends are tried in turn.
        if (!choice.hwmon.folder.empty())
            choice.backend = ChipBackend::Hwmon;
        else if (named.empty())
            choice.backend = PortHelperInstalled() ? ChipBackend::Port : ChipBackend::Sensors;
        else
            choice.error = "no w83781d device under " + SysfsRoot() +
                           "/class/hwmon: load the kernel driver "
                           "(modprobe w83781d; lm-sensors' sensors-detect sets it up), or start with "
                           "ZORVA_CHIP=sim for the simulated chip";
    } else {
        // The backend stays None here, and OpenChip hands this text back with a null port.
        choice.error = "ZORVA_CHIP=" + named +
                       " is not a chip backend; use ZORVA_CHIP=hwmon (the kernel "
                       "driver), ZORVA_CHIP=port (the chip's ports), ZORVA_CHIP=sim (the simulated chip) or "
                       "ZORVA_CHIP=sensors (any chip through libsensors)";
    }
    return choice;
}

PortOpenResult OpenChip(const ChipChoice& choice)
{
    switch (choice.backend) {
    case ChipBackend::Simulated: {
        std::string error;
        const std::string path = SimulatedChip::DefaultPath(&error);
        // An empty path means DefaultPath failed, and its reason is in error.
        if (path.empty())
            return {nullptr, "cannot create the simulated chip: " + error};
        return SimulatedChip::Open(path);
    }
    case ChipBackend::Hwmon:
        if (!choice.hwmon.note.empty())
            std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, choice.hwmon.note.c_str());
        return HwmonChip::Open(choice.hwmon);
    case ChipBackend::Sensors:
        // An explicit "sensors" is refused because it offers no ports. When the variable is unset,
        // the helper is still started, so a failure is reported in the helper's own words.
        if (!choice.automatic)
            return {nullptr,
                    "any chip through libsensors has no W83781D ports; this reaches only a W83781D "
                    "(ZORVA_CHIP=hwmon, port or sim)"};
        // Unset, what reaches only a W83781D still tries the ports, as it always did.
        [[fallthrough]];
    case ChipBackend::Port: {
        PortOpenResult helped = HelperPort::Start(HelperPort::DefaultPath());
        // The helper's error is extended with every way to reach the chip. The "no kernel driver"
        // prefix appears only when the choice was automatic, because only then was sysfs searched.
        if (!helped.port)
            helped.error = (choice.automatic ? "no kernel driver shows a w83781d, and " : "") + helped.error +
                           ". The chip is reached by the kernel driver (modprobe w83781d; ZORVA_CHIP=hwmon), by "
                           "the port helper zorva-port (see \"Real hardware\" in the README; ZORVA_CHIP=port) "
                           "or, without the hardware, as the simulated chip (ZORVA_CHIP=sim)";
        return helped;
    }
    case ChipBackend::None: break;
    }
    // Reached for None and carries the error from ChooseChip, together with the default device and
    // adapter names.
    return {nullptr, choice.error};
}

PortOpenResult OpenChip() { return OpenChip(ChooseChip()); }

bool PortHelperInstalled()
{
    const std::string path = HelperPort::DefaultPath();
    struct stat info {};
    // A missing path, or one that is not a regular file, counts as not installed.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // A null buffer with size 0 makes getxattr return the attribute's size, or -1 when it is
    // absent. Any non-empty capability attribute counts; which capability it grants is not
    // checked.
    return ::getxattr(path.c_str(), "security.capability", nullptr, 0) > 0;
}

} // namespace zorva
