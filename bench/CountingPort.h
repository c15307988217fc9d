#pragma once
#include <cstdint>

#include "chip/PortIo.h"

namespace zorva::bench {

// Passes every access on to the real backend and counts it.
class CountingPort final : public PortIo {
public:
    explicit CountingPort(PortIo& inner) : inner_(inner) {}

    std::uint8_t ReadPort(std::uint16_t port) override
    {
        ++accesses_;
        return inner_.ReadPort(port);
    }
    void WritePort(std::uint16_t port, std::uint8_t value) override
    {
        ++accesses_;
        inner_.WritePort(port, value);
    }

    std::int64_t accesses() const { return accesses_; }

private:
    PortIo& inner_;
    std::int64_t accesses_ = 0;
};

} // namespace zorva::bench
