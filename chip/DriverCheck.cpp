/*
 * Decides whether anything else may be using the chip's ports, and returns a reason, or "" only
 * when every check passes. It tests three things in order: first the sysfs places of a loaded or
 * bound w83781d driver, then a claim in the ioports listing that overlaps 0x295-0x296, and finally
 * whether the listing shows any real address at all. ParseRange serves both the claim search and
 * the zero-address test.
 */
#include "DriverCheck.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "PortIo.h"

namespace zorva {
namespace {

// Added to every refusal where the listing cannot settle the question.
constexpr const char* kCheckByHand =
    "check by hand with \"sudo grep -e 029 /proc/ioports\" and \"lsmod | grep w83781d\"";

std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    const auto last = s.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// Bus windows and firmware reservations span the chip's ports on most machines without keeping
// anyone off them; only a driver's own claim does.
bool IsContainer(const std::string& name)
{
    return name.rfind("PCI Bus", 0) == 0 || name.rfind("pnp ", 0) == 0 || name == "reserved";
}

struct Range {
    unsigned long from = 0, to = 0;
    std::string name;
};

// Lines look like "  0290-0297 : w83781d" (nested entries are indented).
bool ParseRange(const std::string& line, Range& range)
{
    const auto colon = line.find(':');
    const auto dash = line.find('-');
    // Lines without a range before the colon do not parse.
    if (colon == std::string::npos || dash == std::string::npos || dash > colon)
        return false;
    try {
        range.from = std::stoul(Trim(line.substr(0, dash)), nullptr, 16);
        range.to = std::stoul(Trim(line.substr(dash + 1, colon - dash - 1)), nullptr, 16);
    } catch (...) {
        return false;
    }
    range.name = Trim(line.substr(colon + 1));
    return true;
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

std::string PortOwner(const std::string& ioportsText)
{
    std::istringstream in(ioportsText);
    std::string line;
    // r is reused, and each successful parse overwrites all three fields.
    Range r;
    while (std::getline(in, line))
        if (ParseRange(line, r) && r.from <= kDataPort && r.to >= kAddressPort && !IsContainer(r.name))
            return r.name;
    return {};
}

std::string PortsClaimedBy(const std::string& sysfsRoot, const std::string& ioportsPath)
{
    // Sysfs is checked first because a driver reaching the chip over the SMBus never appears in
    // the listing. The first existing place found is the one named.
    for (const char* place : {"/module/w83781d", "/bus/i2c/drivers/w83781d", "/bus/isa/drivers/w83781d"})
        if (Exists(sysfsRoot + place))
            return "the kernel driver w83781d is loaded (" + sysfsRoot + place +
                   ") and reaches the chip itself; "
                   "use it with ZORVA_CHIP=hwmon, or unload it first (modprobe -r w83781d)";
    std::ifstream file(ioportsPath);
    // An unreadable listing is a refusal, not a pass.
    if (!file)
        return "cannot tell whether a kernel driver owns ports 0x295-0x296: " + ioportsPath + " cannot be read; " +
               kCheckByHand;
    std::stringstream text;
    text << file.rdbuf();
    if (const std::string owner = PortOwner(text.str()); !owner.empty())
        return "the kernel driver \"" + owner +
               "\" owns the chip's ports 0x295-0x296; unload it (for example: "
               "modprobe -r " +
               owner + ") or use it through ZORVA_CHIP=hwmon if it is w83781d";
    // Without CAP_SYS_ADMIN the kernel shows every range as 0000-0000.
    std::istringstream lines(text.str());
    std::string line;
    Range r;
    // Stays false for an empty listing too, so that case is refused as well.
    bool anyAddress = false;
    while (std::getline(lines, line))
        anyAddress = anyAddress || (ParseRange(line, r) && (r.from != 0 || r.to != 0));
    // For example, a listing whose every line reads "0000-0000 : ..." leaves anyAddress false.
    if (!anyAddress)
        return "cannot tell whether a kernel driver owns ports 0x295-0x296: " + ioportsPath +
               " shows no addresses to this process (that takes CAP_SYS_ADMIN); " + kCheckByHand;
    return {};
}

} // namespace zorva
