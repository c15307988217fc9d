#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

#include "PortIo.h"

namespace zorva {

// The chip's ports through zorva-port, the one program that may hold port access: started as this
// program's child with an empty environment, it answers batches of port operations over a socket
// pair. Address writes wait for the next operation; a data write goes at once; a read is one round
// trip carrying everything queued before it.
class HelperPort final : public PortIo {
public:
    // zorva-port beside the running program.
    static std::string DefaultPath();
    // Fails with the helper's own reason when it refuses the chip (driver, identity, privileges).
    static PortOpenResult Start(const std::string& helperPath, const std::vector<std::string>& args = {});

    ~HelperPort() override;
    HelperPort(const HelperPort&) = delete;
    HelperPort& operator=(const HelperPort&) = delete;

    std::uint8_t ReadPort(std::uint16_t port) override;
    void WritePort(std::uint16_t port, std::uint8_t value) override;

    pid_t HelperPid() const { return pid_; }

private:
    HelperPort(int fd, pid_t pid) : fd_(fd), pid_(pid) {}
    bool Flush();
    void SayLost();

    int fd_;
    pid_t pid_;
    std::vector<std::uint8_t> pending_;
    bool lost_ = false;
};

} // namespace zorva
