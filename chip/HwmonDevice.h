#pragma once
#include <string>

namespace zorva {

// Where the kernel's w83781d driver shows the chip: the folder holding its attribute files.
struct HwmonDevice {
    std::string name;      // "hwmon0"
    std::string folder;    // hwmonN itself, or hwmonN/device for the driver's i2c variant
    std::string note;      // said once on stderr: a second w83781d device that is left alone
    std::string sysfsRoot; // where it was found, to look again when it goes away
};

// The sysfs root: $ZORVA_SYSFS, else /sys.
std::string SysfsRoot();

// The first class/hwmon/hwmonN (by number) whose name is w83781d; an empty folder when none. Only
// regular name files are read, and folders whose number does not fit are skipped.
HwmonDevice FindW83781dHwmon(const std::string& sysfsRoot);

} // namespace zorva
