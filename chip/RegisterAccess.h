/*
 * Builds register access on the chip's two ports: an index is written to the address port, then
 * the data port is read or written. The reg constants name the register indices. Those from 0x50
 * up, and the vendor ID, depend on what was last written to the bank select at 0x4E.
 */
#pragma once
#include "PortIo.h"

namespace zorva {

inline void SelectRegister(PortIo& io, std::uint8_t index) { io.WritePort(kAddressPort, index); }
inline std::uint8_t ReadData(PortIo& io) { return io.ReadPort(kDataPort); }
inline void WriteData(PortIo& io, std::uint8_t value) { io.WritePort(kDataPort, value); }

// The two idioms every caller writes out: select then read, select then write.
inline std::uint8_t ReadRegister(PortIo& io, std::uint8_t index)
{
    // Selecting must come before the data access. Another access through the same PortIo in
    // between would move the latch, so the data would come from the wrong register.
    SelectRegister(io, index);
    return ReadData(io);
}

inline void WriteRegister(PortIo& io, std::uint8_t index, std::uint8_t value)
{
    SelectRegister(io, index);
    WriteData(io, value);
}

namespace reg {
inline constexpr std::uint8_t kTemperature1 = 0x27;
inline constexpr std::uint8_t kFanCount1 = 0x28;
inline constexpr std::uint8_t kConfig = 0x40;
inline constexpr std::uint8_t kFanDivisor = 0x47;
inline constexpr std::uint8_t kTempSensorSetup = 0x4A;
inline constexpr std::uint8_t kPin = 0x4C;
inline constexpr std::uint8_t kIrq = 0x4D;
// Sensors writes sensor-1 here to reach the banked temperature registers, and 0x80 to read the
// vendor ID's high byte.
inline constexpr std::uint8_t kBankSelect = 0x4E;
inline constexpr std::uint8_t kVendorId = 0x4F;
inline constexpr std::uint8_t kBankedTemperature = 0x50;
inline constexpr std::uint8_t kBankedHalfDegree = 0x51;
inline constexpr std::uint8_t kBankedConfig = 0x52;
inline constexpr std::uint8_t kBankedHysteresis = 0x53;
inline constexpr std::uint8_t kBankedHysteresisLow = 0x54;
inline constexpr std::uint8_t kBankedOverTemp = 0x55;
inline constexpr std::uint8_t kBankedOverTempLow = 0x56;
// This shares index 0x56 with kBankedOverTempLow; which of the two is addressed follows the bank
// selected.
inline constexpr std::uint8_t kBeepControl1 = 0x56;
inline constexpr std::uint8_t kBeepControl2 = 0x57;
inline constexpr std::uint8_t kChipId = 0x58;
inline constexpr std::uint8_t kVendorHighByteSelect = 0x80;
} // namespace reg

} // namespace zorva
