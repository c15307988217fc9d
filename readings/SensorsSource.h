#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "readings/ChannelMap.h"
#include "readings/ReadingSource.h"
#include "readings/SensorCatalog.h"

namespace zorva {

// What a mapped feature's driver may take from the programs, by libsensors' subfeatures: the
// feature's input, its limits (degrees, volts after compute, rpm), a fan's divisor and pulses.
enum class FeatureSetting { Input, TempMax, TempMaxHyst, InMin, InMax, FanMin, FanDiv, FanPulseCount };
// Switches a chip has once: its master beep (beep_enable) and its case-open beep (intrusion0_beep).
enum class ChipSwitch { Beep, CaseOpenBeep };

// Any chip through libsensors, with the user's configuration applied exactly as sensors applies it
// (labels, compute lines, ignore). Each channel reads the feature its map names: degrees Celsius,
// volts (a negative rail as its magnitude) and rpm as the driver gives them. libsensors keeps one
// state per process, so only one source exists at a time.
class SensorsSource final : public ReadingSource {
public:
    // Reads the configuration and looks for the chips; the stored map is resolved against them,
    // or, when nothing is stored, the first map is made. Fails with the reason when libsensors
    // cannot start or finds no chip.
    static std::unique_ptr<SensorsSource> Open(const std::optional<ChannelMap>& stored, std::string* error);
    ~SensorsSource() override;
    SensorsSource(const SensorsSource&) = delete;
    SensorsSource& operator=(const SensorsSource&) = delete;

    void BeginPass() override;
    std::optional<float> Temperature(int sensor, HalfDegree half) override;
    void ReadFanDivisors(FanDivisor& divisor) override;
    std::optional<FanReading> Fan(int fan, const FanDivisor& divisor, const FanPulses& pulses) override;
    std::optional<double> Voltage(VoltageChannel channel) override;
    bool Mapped(Reading channel) const override;
    ChannelOrigin Origin(Reading channel) const override;
    ChipControls Controls() const override;

    // Every temperature, voltage and fan input of every chip, with its value now.
    std::vector<SensorInfo> Catalog() const;
    // Takes effect at the next pass.
    void SetMapping(Reading channel, std::optional<SensorRef> ref);
    // A whole stored map, its chips resolved against those present; from the next pass on.
    void TakeMap(const ChannelMap& stored);
    const ChannelMap& Map() const { return map_; }
    // The chips the mapped channels come from, in channel order, each once.
    std::vector<std::string> SourceChips() const;
    // The adapter sensors names for a chip ("ISA adapter", "PCI adapter"), empty when not present.
    std::string AdapterOf(const std::string& chip) const;

    // Empty when the channel's feature has the setting and this process may write it, else why not
    // ("nct6775-isa-0290 has no fan2_div"). The chip is looked up afresh: one that went away says so.
    std::string CannotSet(Reading channel, FeatureSetting setting) const;
    // The setting as the driver holds it now, compute applied; nullopt when it cannot be read.
    std::optional<double> Value(Reading channel, FeatureSetting setting) const;
    // Writes through libsensors, so compute's inverse applies as with sensors -s. False with the
    // reason (naming the chip and the file) when it does not reach the driver.
    bool Set(Reading channel, FeatureSetting setting, double value, std::string* error);
    // The same for a chip's switch; CannotSwitch is empty when the chip has it and it may be written.
    std::string CannotSwitch(const std::string& chip, ChipSwitch which) const;
    bool Switch(const std::string& chip, ChipSwitch which, bool on, std::string* error);

    // Fans 1 and 2's divisor where the driver has none: kept here, so ReadFanDivisors gives back what
    // chip control last set, as the W83781D's register would.
    void KeepFanDivisor(int fan, std::uint8_t divisor);

private:
    struct Bound; // a mapped channel's feature as libsensors has it now

    SensorsSource();
    bool Init(std::string* error);
    void Rebind();
    std::optional<double> ReadInput(Reading channel);

    ChannelMap map_;
    bool mapChanged_ = false;
    bool deviceLost_ = false;
    std::chrono::steady_clock::time_point lastReload_{};
    std::vector<std::unique_ptr<Bound>> bound_; // by channel; null when unmapped or not present
    FanDivisor keptDivisor_{2, 2};              // the W83781D's at power-on
};

} // namespace zorva
