#pragma once
#include <array>
#include <cstdint>

#include "chip/PortIo.h"

namespace zorva {

// A W83781D's registers kept in memory for a chip that has none: the identity answers as a
// W83781D (vendor 0x5CA3, chip ID 0x10), so the window titles stay as they are, and chip
// control's writes (limits, divisors, switches) are kept here to be read back.
class KeptRegisters final : public PortIo {
public:
    KeptRegisters();
    std::uint8_t ReadPort(std::uint16_t port) override;
    void WritePort(std::uint16_t port, std::uint8_t value) override;
    bool SharesAddressLatch() const override { return false; }

    // The register as a read in the selected bank gives it, the latch left as it is.
    std::uint8_t Peek(std::uint8_t reg) const { return banks_[BankOf(reg)][reg]; }
    std::uint8_t Bank() const;

private:
    std::size_t BankOf(std::uint8_t reg) const;
    std::uint8_t& At(std::uint8_t reg) { return banks_[BankOf(reg)][reg]; }

    std::uint8_t latch_ = 0;
    std::array<std::array<std::uint8_t, 256>, 3> banks_{};
};

} // namespace zorva
