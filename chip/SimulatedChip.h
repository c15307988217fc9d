#pragma once
#include <cstdint>
#include <string>

#include "PortIo.h"
#include "SensorChannels.h"
#include "SimChipFile.h"

namespace zorva {

// A W83781D in a memory-mapped file: every process of the user that maps the same file sees
// one chip, address latch included. Measurement registers are computed from the simulated
// inputs at each read, fan counts from the divisor that 0x47 holds at that moment.
class SimulatedChip final : public PortIo {
public:
    // Maps the chip file at path; see MapSimChipFile for what each access allows. Once the file
    // shrinks or stops being a chip under the running program, every read gives 0xFF and the
    // program's error output says once that the simulated chip is gone.
    static PortOpenResult Open(const std::string& path, SimAccess access = SimAccess::Drive);
    // $ZORVA_SIM_FILE, else <runtime folder>/w83781d.
    static std::string DefaultPath(std::string* error = nullptr);

    ~SimulatedChip() override;
    SimulatedChip(const SimulatedChip&) = delete;
    SimulatedChip& operator=(const SimulatedChip&) = delete;

    std::uint8_t ReadPort(std::uint16_t port) override;
    void WritePort(std::uint16_t port, std::uint8_t value) override;

    // Simulated inputs; each set releases a raw reading pinned on that input.
    void SetTemperature(int sensor, double celsius);       // half-degree steps
    void SetVoltage(VoltageChannel channel, double volts); // magnitudes for the negative rails
    void SetFanRpm(int fan, int rpm);                      // 0 = standing
    void SetFanPulses(int fan, int pulses);                // 1 or 2
    void SetWobble(bool on);

    // Register file without port traffic (the latch is untouched). On a measurement register
    // Poke pins that raw reading until the next Set of the same input; on 0x4F it sets the vendor
    // byte that the bank select's bit 7 picks, and 0x58 is the chip ID.
    std::uint8_t Peek(std::uint8_t reg, int bank = 0) const;
    void Poke(std::uint8_t reg, std::uint8_t value, int bank = 0);

    void Reset(); // power-on state

private:
    SimulatedChip(SimChipState* state, std::string path) : state_(state), path_(std::move(path)) {}
    bool Present() const;
    std::uint8_t Measured(std::uint8_t reg, int bank) const;
    std::uint8_t* Cell(std::uint8_t reg, int bank) const;
    int CurrentBank() const;
    int VendorByte() const; // which of the two vendor bytes 0x4F shows now

    SimChipState* state_;
    std::string path_;
    mutable bool goneTold_ = false;
};

} // namespace zorva
