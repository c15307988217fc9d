/*
 * Two port backends for the helper, both limited to the chip's address and data ports, with 0xFF
 * for any other port or failed read. InOutPorts uses in and out instructions on x86 and does
 * nothing elsewhere. FilePorts keeps byte n of an open file as port n, owns the descriptor and
 * closes it on destruction.
 */
#include "helper/HelperPorts.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#endif

namespace zorva::helper {
namespace {

bool IsChipPort(std::uint16_t port) { return port == kAddressPort || port == kDataPort; }

class InOutPorts final : public PortIo {
public:
    std::uint8_t ReadPort(std::uint16_t port) override
    {
#if defined(__x86_64__) || defined(__i386__)
        if (IsChipPort(port))
            return ::inb(port);
#endif
        // Other ports, and all ports off x86, read as 0xFF.
        return 0xFF;
    }
    void WritePort(std::uint16_t port, std::uint8_t value) override
    {
#if defined(__x86_64__) || defined(__i386__)
        if (IsChipPort(port))
            ::outb(value, port);
#else
        (void)port, (void)value;
#endif
    }
};

class FilePorts final : public PortIo {
public:
    explicit FilePorts(int fd) : fd_(fd) {}
    ~FilePorts() override { ::close(fd_); }
    FilePorts(const FilePorts&) = delete;
    FilePorts& operator=(const FilePorts&) = delete;

    std::uint8_t ReadPort(std::uint16_t port) override
    {
        std::uint8_t value = 0xFF;
        // pread at offset port leaves the file offset alone; a short file or an error gives 0xFF.
        if (!IsChipPort(port) || ::pread(fd_, &value, 1, port) != 1)
            value = 0xFF;
        return value;
    }
    void WritePort(std::uint16_t port, std::uint8_t value) override
    {
        if (IsChipPort(port))
            (void)::pwrite(fd_, &value, 1, port);
    }

private:
    int fd_;
};

} // namespace

std::unique_ptr<PortIo> RealPorts() { return std::make_unique<InOutPorts>(); }

std::unique_ptr<PortIo> PortFile(const std::string& path, std::string& error)
{
    // No O_CREAT, so the file must already exist, and O_NOFOLLOW refuses a link as the last
    // component.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        error = "cannot open the port file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<FilePorts>(fd);
}

} // namespace zorva::helper
