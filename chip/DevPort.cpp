/*
 * Gives direct access to the chip's two ports through /dev/port, but only after an ioports listing
 * shows no driver claiming them. Open reads the listing into PortOwner, then opens the device. The
 * resulting DevPort owns the descriptor and closes it on destruction. ReadPort and WritePort move
 * one byte at the file offset equal to the port number, and they ignore every other port.
 */
#include "DevPort.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zorva {
namespace {

bool IsChipPort(std::uint16_t port) { return port == kAddressPort || port == kDataPort; }

std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    const auto last = s.find_last_not_of(" \t\r\n");
    // A line of only blanks gives "". Leading trimming stops at spaces and tabs, while trailing
    // trimming also drops CR and LF.
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// Bus windows and firmware reservations span the chip's ports on most machines without keeping
// anyone off them; only a driver's own claim does.
bool IsContainer(const std::string& name)
{
    // rfind with position 0 is a prefix test.
    return name.rfind("PCI Bus", 0) == 0 || name.rfind("pnp ", 0) == 0 || name == "reserved";
}

} // namespace

std::string PortOwner(const std::string& ioportsText)
{
    // Lines look like "  0290-0297 : w83781d" (nested entries are indented).
    std::istringstream in(ioportsText);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        const auto dash = line.find('-');
        // Skips lines with no range before the colon, including ones whose only dash is inside the
        // name.
        if (colon == std::string::npos || dash == std::string::npos || dash > colon)
            continue;
        unsigned long from = 0, to = 0;
        try {
            // The bounds are hex. A side with no digits throws, and that line is skipped.
            from = std::stoul(Trim(line.substr(0, dash)), nullptr, 16);
            to = std::stoul(Trim(line.substr(dash + 1, colon - dash - 1)), nullptr, 16);
        } catch (...) {
            continue;
        }
        // The range overlaps the chip's ports unless it ends before them or starts after them. For
        // example, 0290-0297 passes, since 0x290 ≤ 0x296 and 0x297 ≥ 0x295.
        if (from > kDataPort || to < kAddressPort)
            continue;
        // Containers are passed over rather than ending the search, so a driver nested under a bus
        // window is still found.
        if (std::string name = Trim(line.substr(colon + 1)); !IsContainer(name))
            return name;
    }
    return {};
}

PortOpenResult DevPort::Open(const std::string& devicePath, const std::string& ioportsPath)
{
    PortOpenResult result;
    // An unreadable listing yields empty text and so no owner, and the open goes ahead.
    std::ifstream ioports(ioportsPath);
    std::stringstream text;
    text << ioports.rdbuf();
    if (const std::string owner = PortOwner(text.str()); !owner.empty()) {
        result.error = "the kernel driver \"" + owner + "\" owns the chip's ports 0x295-0x296; unload it "
                       "(for example: modprobe -r " + owner + ") or start with ZORVA_CHIP=sim";
        return result;
    }
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        // errno is saved before the string building below, which may change it.
        const int err = errno;
        result.error = "cannot open " + devicePath + ": " + std::strerror(err) + "; ";
        if (err == EACCES || err == EPERM)
            result.error += "run with the CAP_SYS_RAWIO capability (for example as root), check that the "
                            "kernel is not in lockdown, or start with ZORVA_CHIP=sim";
        else
            result.error += "this machine offers no port access; start with ZORVA_CHIP=sim for the simulated chip";
        return result;
    }
    result.port.reset(new DevPort(fd));
    return result;
}

DevPort::~DevPort() { ::close(fd_); }

std::uint8_t DevPort::ReadPort(std::uint16_t port)
{
    std::uint8_t value = 0xFF; // what a dead bus returns
    // Ports other than the two chip ports and failed reads both give 0xFF.
    if (IsChipPort(port) && ::pread(fd_, &value, 1, port) != 1)
        value = 0xFF;
    return value;
}

void DevPort::WritePort(std::uint16_t port, std::uint8_t value)
{
    // Other ports and failed writes are dropped silently.
    if (IsChipPort(port))
        (void)::pwrite(fd_, &value, 1, port);
}

} // namespace zorva
