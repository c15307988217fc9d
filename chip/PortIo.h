#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace zorva {

// The chip's two ISA ports: the address latch and the data register behind it.
inline constexpr std::uint16_t kAddressPort = 0x295;
inline constexpr std::uint16_t kDataPort = 0x296;

// One byte in, one byte out; no status, no delay. Every chip access goes through here.
class PortIo {
public:
    virtual ~PortIo() = default;
    virtual std::uint8_t ReadPort(std::uint16_t port) = 0;
    virtual void WritePort(std::uint16_t port, std::uint8_t value) = 0;
    // Whether another program's accesses, interleaved with ours, could land in the wrong register:
    // true for the two-step protocol on the ports, false for a backend whose reads are single,
    // self-contained requests.
    virtual bool SharesAddressLatch() const { return true; }
    // Why a read since the last call gave no value (the byte it gave then means nothing), or empty
    // when every read answered. Only a backend whose reads can fail (the kernel driver's files) says.
    virtual std::string TakeReadFault() { return {}; }
    // Before each monitoring pass: a backend whose device can go away looks for it again here.
    virtual void BeginPass() {}
};

// A backend, or the reason it cannot be used (what failed and what to do), with the lm-sensors
// style name of what it reaches.
struct PortOpenResult {
    std::unique_ptr<PortIo> port;
    std::string error;
    std::string device = "w83781d-isa-0290";
    std::string adapter = "ISA adapter";
};

} // namespace zorva
