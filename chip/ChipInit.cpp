/*
 * Applies the chip's start-up settings. The shared configuration, sensor-setup, pin and interrupt
 * registers go through read-modify-write so that bits outside each mask survive. The two beep
 * controls and each temperature bank's configuration are written outright. The order leaves bank 0
 * selected at the end.
 */
#include "ChipInit.h"

#include "RegisterAccess.h"

namespace zorva {
namespace {

constexpr std::uint8_t kSensorConfiguration = 0x18;

void ModifyRegister(PortIo& io, std::uint8_t index, std::uint8_t keep, std::uint8_t set = 0)
{
    SelectRegister(io, index);
    const std::uint8_t value = ReadData(io);
    SelectRegister(io, index);
    // (value & keep) | set. For example, configuration 0x40 with keep 0xBF and set 0x01 becomes
    // 0x01.
    WriteData(io, static_cast<std::uint8_t>((value & keep) | set));
}

} // namespace

void InitialiseChip(PortIo& io)
{
    ModifyRegister(io, reg::kConfig, 0xBF, 0x01);    // bit 0 starts monitoring
    ModifyRegister(io, reg::kTempSensorSetup, 0x77); // sensors 2 and 3 run
    ModifyRegister(io, reg::kPin, 0xE7);
    ModifyRegister(io, reg::kIrq, 0xBF);
    WriteRegister(io, reg::kBeepControl1, 0x20);
    WriteRegister(io, reg::kBeepControl2, 0x80); // only the master switch stays on
    // Each banked configuration write must follow its own bank select, because the banked index
    // means a different register in each bank.
    for (std::uint8_t bank = 1; bank <= 2; ++bank) {
        WriteRegister(io, reg::kBankSelect, bank);
        WriteRegister(io, reg::kBankedConfig, kSensorConfiguration);
    }
    // Restores the bank 0 that callers rely on.
    WriteRegister(io, reg::kBankSelect, 0);
}

} // namespace zorva
