/*
 * Probes what answers at the chip's two ports and describes it in a readable line, along with a
 * yes or no for a W83781D. IdentifyChipAtPorts uses the RegisterAccess helpers in a fixed order.
 * First it checks the address latch, then it reads configuration, then the vendor byte under each
 * bank select, then the chip ID. Hex formats every number in the answer, and FamilyMember names an
 * ID only when the vendor bytes also match.
 */
#include "ChipIdentification.h"

#include <cstdio>

#include "RegisterAccess.h"

namespace zorva {
namespace {

std::string Hex(unsigned value, int digits)
{
    char text[16];
    // The star takes digits as the field width, so Hex(0x5CA3, 4) gives "0x5CA3" and Hex(5, 2)
    // gives "0x05".
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// The chip IDs of the w83781d driver's family, as the driver names them.
const char* FamilyMember(std::uint8_t chipId)
{
    // Clearing bit 0 pairs the IDs, so 0x30 and 0x31 both reach the same case, where 0x31 is then
    // told apart.
    switch (chipId & 0xFE) {
    case 0x10: return "W83781D";
    case 0x30: return chipId == 0x31 ? "AS99127F" : "W83782D";
    case 0x40: return "W83783S";
    default: return nullptr;
    }
}

} // namespace

PortIdentity IdentifyChipAtPorts(PortIo& io)
{
    PortIdentity id;
    // The address register keeps its seven low bits; bit 7 is the busy flag.
    SelectRegister(io, reg::kConfig);
    const std::uint8_t latch = io.ReadPort(kAddressPort);
    // A port with nothing behind it reads 0xFF. Its low seven bits (0x7F) could never match a real
    // register index, so it fails here.
    if ((latch & 0x7F) != reg::kConfig) {
        id.answer = latch == 0xFF ? "nothing (every read gives 0xFF)"
                                  : "a port whose address register does not read back (" + Hex(latch, 2) + ")";
        return id;
    }
    const std::uint8_t config = ReadData(io);
    // The high vendor byte is only visible under its own bank select. Switching back to 0
    // afterwards both exposes the low byte and leaves bank 0 selected on return.
    WriteRegister(io, reg::kBankSelect, reg::kVendorHighByteSelect);
    const std::uint8_t high = ReadRegister(io, reg::kVendorId);
    WriteRegister(io, reg::kBankSelect, 0);
    const std::uint8_t low = ReadRegister(io, reg::kVendorId);
    const std::uint8_t chipId = ReadRegister(io, reg::kChipId);
    id.answer = "vendor " + Hex(high << 8 | low, 4) + ", chip ID " + Hex(chipId, 2);
    if (const char* member = FamilyMember(chipId); member && high == 0x5C && low == 0xA3)
        id.answer += std::string(" (a ") + member + ")";
    if (config & 0x80)
        id.answer += ", configuration " + Hex(config, 2);
    // For example, vendor 0x5C/0xA3, chip ID 0x11 and configuration 0x01 give true. Configuration
    // 0x81 gives false, and its value is also added to the answer above.
    id.isW83781d = high == 0x5C && low == 0xA3 && (chipId & 0xFE) == 0x10 && !(config & 0x80);
    return id;
}

} // namespace zorva
