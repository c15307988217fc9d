#pragma once
#include <string>

#include "PortIo.h"

namespace zorva {

// Real hardware through /dev/port: one byte at the offset equal to the port number.
// Only the chip's two ports are ever touched; any other port is refused here.
class DevPort final : public PortIo {
public:
    // Refuses when /proc/ioports shows a kernel driver owning 0x295-0x296, naming it.
    static PortOpenResult Open(const std::string& devicePath = "/dev/port",
                               const std::string& ioportsPath = "/proc/ioports");
    ~DevPort() override;
    DevPort(const DevPort&) = delete;
    DevPort& operator=(const DevPort&) = delete;

    std::uint8_t ReadPort(std::uint16_t port) override;
    void WritePort(std::uint16_t port, std::uint8_t value) override;

private:
    explicit DevPort(int fd) : fd_(fd) {}
    int fd_;
};

// The driver holding any of the chip's ports according to an ioports listing, or "".
std::string PortOwner(const std::string& ioportsText);

} // namespace zorva
