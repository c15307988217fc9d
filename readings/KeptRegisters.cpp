#include "readings/KeptRegisters.h"

namespace zorva {
namespace {

constexpr std::uint8_t kBankSelect = 0x4E;
constexpr std::uint8_t kVendorId = 0x4F;
constexpr std::uint8_t kChipId = 0x58;
constexpr std::uint8_t kHighByte = 0x80; // 0x4E bit 7: 0x4F gives the vendor's high byte

} // namespace

KeptRegisters::KeptRegisters()
{
    banks_[0][kBankSelect] = kHighByte;
    banks_[0][kChipId] = 0x10;
}

std::uint8_t KeptRegisters::Bank() const { return static_cast<std::uint8_t>(banks_[0][kBankSelect] & 0x07); }

std::size_t KeptRegisters::BankOf(std::uint8_t reg) const
{
    // Banks 1 and 2 hold only 0x50..0x56 (thermometers 2 and 3); every other address is bank 0's.
    const std::uint8_t bank = Bank();
    return (bank == 1 || bank == 2) && reg >= 0x50 && reg <= 0x56 ? bank : 0;
}

std::uint8_t KeptRegisters::ReadPort(std::uint16_t port)
{
    if (port == kAddressPort)
        return latch_;
    if (port != kDataPort)
        return 0xFF;
    if (latch_ == kVendorId)
        return (banks_[0][kBankSelect] & kHighByte) ? 0x5C : 0xA3;
    return At(latch_);
}

void KeptRegisters::WritePort(std::uint16_t port, std::uint8_t value)
{
    if (port == kAddressPort)
        latch_ = value;
    else if (port == kDataPort && latch_ != kVendorId && latch_ != kChipId)
        At(latch_) = value;
}

} // namespace zorva
