#pragma once
#include <array>
#include <optional>
#include <set>
#include <string>

#include "chip/PortIo.h"
#include "readings/DriverWriteHold.h"
#include "readings/FanPulsesTaker.h"
#include "readings/KeptRegisters.h"
#include "readings/SensorsSource.h"

namespace zorva {

// The W83781D's registers kept in memory, as KeptRegisters keeps them, for chip control on a chip
// read through libsensors; each limit, divisor and beep switch written is also passed on to the
// driver of the mapped feature (temperature max and hysteresis, voltage min and max, fan min and
// divisor, beep_enable, intrusion0_beep), through libsensors so the user's compute lines apply.
// A write that does not reach the driver is said once per chip on stderr; the program keeps the
// limit and monitoring goes on.
class SensorsControlPort final : public PortIo, public FanPulsesTaker, public DriverWriteHold {
public:
    // source must outlive every write.
    explicit SensorsControlPort(SensorsSource& source) : source_(source) {}

    // 0x47 reads with the divisors the fans have now (the driver's where it has them), so a change
    // of one fan's divisor leaves the other's as it is.
    std::uint8_t ReadPort(std::uint16_t port) override;
    void WritePort(std::uint16_t port, std::uint8_t value) override;
    bool SharesAddressLatch() const override { return false; }

    // Passes each fan's changed pulse factor to fanN_pulses (as pulses a turn) where the driver has
    // it; the fan's low limit, which counts with the factor, follows.
    void TakeFanPulses(const FanPulses& pulses) override;
    // While held, writes are kept here and the switches' states noted, but nothing reaches a driver.
    void HoldDriverWrites(bool hold) override { held_ = hold; }

private:
    void PassOn(std::uint8_t reg, int bank);
    void PassTemperature(int sensor, FeatureSetting setting, double degrees);
    void PassVoltage(std::uint8_t reg);
    void PassFanLimit(int fan);
    void PassFanDivisors();
    void PassSwitch(ChipSwitch which, bool on);
    std::uint8_t DivisorNow(int fan);
    // Writes where the feature has the setting; an optional one (hysteresis, divisor, pulses) that
    // the driver lacks or does not let us write is passed by (the divisor's and pulses' controls
    // say why).
    void Pass(Reading channel, FeatureSetting setting, double value, bool optional = false);
    void Failed(const std::string& chip, const std::string& why);

    SensorsSource& source_;
    KeptRegisters kept_;
    std::uint8_t latch_ = 0;
    std::array<bool, 3> fanLimitSet_{}; // a count was written, so a new divisor re-passes it
    FanDivisor divisor_{2, 2};          // as 0x47 was last written
    FanPulses pulses_{1, 1, 1};
    bool pulsesTaken_ = false;
    std::array<std::optional<bool>, 2> switch_{}; // beep, case-open as last passed on
    std::set<std::string> told_;                  // chips whose failure was said
    bool held_ = false;
};

} // namespace zorva
