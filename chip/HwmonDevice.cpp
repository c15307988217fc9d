/*
 * Finds the folder where the kernel's w83781d driver shows its attribute files. HwmonNames lists
 * the hwmonN entries under class/hwmon in numeric order. FindW83781dHwmon then checks each entry's
 * own name file, and after that its device/name file. It keeps the first match and writes a note
 * about the next one. The sysfs root comes from ZORVA_SYSFS, so the search can run against a
 * copied tree.
 */
#include "HwmonDevice.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <vector>
#include <dirent.h>

#include "AttributeFile.h"

namespace zorva {
namespace {

// The folder's number, or none when it is no hwmonN or its number does not fit.
std::optional<unsigned long> HwmonNumber(const std::string& name)
{
    if (name.rfind("hwmon", 0) != 0)
        return std::nullopt;
    unsigned long number = 0;
    const char* end = name.data() + name.size();
    // Parsing starts after the five letters of "hwmon". A bare "hwmon" has no digits, so it fails.
    // "hwmon3x" stops before the end, and a number too large for unsigned long gives an error;
    // both are rejected.
    const auto [last, error] = std::from_chars(name.data() + 5, end, number);
    if (error != std::errc() || last != end)
        return std::nullopt;
    return number;
}

// hwmon2 before hwmon10.
std::vector<std::string> HwmonNames(const std::string& classFolder)
{
    std::vector<std::pair<unsigned long, std::string>> numbered;
    // A class folder that is missing or cannot be opened gives an empty list, so the search finds
    // no device.
    if (DIR* dir = ::opendir(classFolder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (const std::optional<unsigned long> number = HwmonNumber(entry->d_name))
                numbered.emplace_back(*number, entry->d_name);
        ::closedir(dir);
    }
    // Pairs sort by number first, so hwmon2 (2) comes before hwmon10 (10); plain string order
    // would put "hwmon10" first.
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> names;
    for (auto& [number, name] : numbered)
        names.push_back(std::move(name));
    return names;
}

} // namespace

std::string SysfsRoot()
{
    const char* env = std::getenv("ZORVA_SYSFS");
    // An empty ZORVA_SYSFS counts as unset.
    return env && *env ? env : "/sys";
}

HwmonDevice FindW83781dHwmon(const std::string& sysfsRoot)
{
    const std::string classFolder = sysfsRoot + "/class/hwmon";
    HwmonDevice found;
    found.sysfsRoot = sysfsRoot;
    for (const std::string& name : HwmonNames(classFolder)) {
        // The driver's i2c variant registers the old way: nothing but "device" in hwmonN itself.
        const std::string base = classFolder + "/" + name;
        std::string folder;
        if (ReadFirstLine(base + "/name") == "w83781d")
            folder = base;
        else if (ReadFirstLine(base + "/device/name") == "w83781d")
            folder = base + "/device";
        else
            continue;
        // The lowest-numbered match wins. Only the first extra match is noted; any later ones are
        // passed over without a word.
        if (found.folder.empty()) {
            found.name = name;
            found.folder = folder;
        } else if (found.note.empty()) {
            found.note = "a second w83781d (" + folder + ") is left alone; watching " + found.folder;
        }
    }
    // With no match, folder stays empty while sysfsRoot is still filled in, and callers test the
    // empty folder.
    return found;
}

} // namespace zorva
