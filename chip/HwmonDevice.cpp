#include "HwmonDevice.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>
#include <dirent.h>

namespace zorva {
namespace {

std::string FirstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// hwmon2 before hwmon10.
std::vector<std::string> HwmonNames(const std::string& classFolder)
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(classFolder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.rfind("hwmon", 0) == 0 && name.size() > 5 &&
                name.find_first_not_of("0123456789", 5) == std::string::npos)
                names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::stoul(a.substr(5)) < std::stoul(b.substr(5));
    });
    return names;
}

} // namespace

std::string SysfsRoot()
{
    const char* env = std::getenv("ZORVA_SYSFS");
    return env && *env ? env : "/sys";
}

HwmonDevice FindW83781dHwmon(const std::string& sysfsRoot)
{
    const std::string classFolder = sysfsRoot + "/class/hwmon";
    HwmonDevice found;
    for (const std::string& name : HwmonNames(classFolder)) {
        // The driver's i2c variant registers the old way: nothing but "device" in hwmonN itself.
        const std::string base = classFolder + "/" + name;
        std::string folder;
        if (FirstLine(base + "/name") == "w83781d")
            folder = base;
        else if (FirstLine(base + "/device/name") == "w83781d")
            folder = base + "/device";
        else
            continue;
        if (found.folder.empty()) {
            found.name = name;
            found.folder = folder;
        } else if (found.note.empty()) {
            found.note = "a second w83781d (" + folder + ") is left alone; watching " + found.folder;
        }
    }
    return found;
}

} // namespace zorva
