#pragma once
#include <string>

namespace zorva {

// Why the chip's ports must be left alone, or "" when nothing else can be holding them: a loaded or
// bound w83781d driver (the i2c variant reaches the chip over the SMBus, which /proc/ioports never
// shows), a driver's claim in the ioports listing, or a listing that cannot tell (unreadable, or
// zeroed for a reader without CAP_SYS_ADMIN).
std::string PortsClaimedBy(const std::string& sysfsRoot, const std::string& ioportsPath);

// The driver holding any of the chip's ports according to an ioports listing, or "".
std::string PortOwner(const std::string& ioportsText);

} // namespace zorva
