#pragma once
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>
#include <sys/types.h>

#include "HelperProtocol.h"
#include "PortIo.h"

namespace zorva {

// The chip's ports through zorva-port, the one program that may hold port access: started as this
// program's child with an empty environment, it answers batches of port operations over a socket
// pair. Address writes wait for the next operation; a data write goes at once; a read is one round
// trip carrying everything queued before it. The first read of a measurement register fetches the
// whole reading half of a cycle at once; later reads of it are served from that for a moment, until
// a write other than a bank select, so a cycle costs one round trip. The chip itself converts only
// about once a second, so nothing that short is ever stale.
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
    bool Exchange(std::uint8_t* answer, std::size_t size);
    void SayLost();
    std::optional<std::uint8_t> FromPass();

    int fd_;
    pid_t pid_;
    std::vector<std::uint8_t> pending_;
    bool lost_ = false;
    std::uint8_t latch_ = 0;
    std::optional<std::uint8_t> bank_; // the bank select as last written or read
    std::array<std::uint8_t, helper::kPassSize> pass_{};
    std::optional<std::chrono::steady_clock::time_point> passTaken_;
};

} // namespace zorva
