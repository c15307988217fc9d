#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "bench/OtherBackends.h"
#include "bench/ScratchChip.h"
#include "readings/RegisterSource.h"
#include "readings/SensorsSource.h"

namespace zorva::bench {

// One monitoring pass through the readings seam, in the cycles' order: thirteen channels. Returns
// how many gave a reading.
inline int SourcePass(ReadingSource& source, FanDivisor& divisor, const FanPulses& pulses)
{
    int readings = 0;
    const auto count = [&readings](const auto& value) {
        benchmark::DoNotOptimize(value);
        readings += value.has_value() ? 1 : 0;
    };
    source.BeginPass();
    for (int sensor = 1; sensor <= kThermometerCount; ++sensor)
        count(source.Temperature(sensor, HalfDegree::Read));
    source.TemperaturesDone();
    source.ReadFanDivisors(divisor);
    for (int fan = 1; fan <= kFanCount; ++fan)
        count(source.Fan(fan, divisor, pulses));
    for (const VoltageChannel channel : kCycleVoltageOrder)
        count(source.Voltage(channel));
    return readings;
}

// The simulated W83781D in this process, through its registers.
class SimulatedPass {
public:
    SimulatedPass()
    {
        if (chip_.port())
            source_.emplace(*chip_.port());
    }
    ReadingSource* source() { return source_ ? &*source_ : nullptr; }
    std::string why() const { return "cannot create a scratch simulated chip"; }

private:
    ScratchChip chip_;
    std::optional<RegisterSource> source_;
};

// The w83781d driver's files (a plain-file tree of them), through the registers they stand for.
class DriverPass {
public:
    DriverPass()
    {
        if (hwmon_.port())
            source_.emplace(*hwmon_.port());
    }
    ReadingSource* source() { return source_ ? &*source_ : nullptr; }
    std::string why() const { return "cannot make a scratch tree of the w83781d driver's files"; }

private:
    ScratchHwmon hwmon_;
    std::optional<RegisterSource> source_;
};

// libsensors on the hwmon tree this process runs on (scripts/with-hwmon-tree.sh), with every channel
// mapped: the first map, and each channel it leaves open given a sensor of its kind nothing reads yet.
// Never on the machine's own chips, which would make the numbers the machine's.
class SensorsPass {
public:
    SensorsPass()
    {
        if (!std::getenv("ZORVA_HWMON_TREE")) {
            why_ =
                "not run on a recorded hwmon tree: run it through scripts/with-hwmon-tree.sh TREE -- "
                "(bench/pass-cost.sh does)";
            return;
        }
        source_ = SensorsSource::Open(std::nullopt, &why_);
        if (!source_)
            return;
        const std::vector<SensorInfo> catalog = source_->Catalog();
        for (int i = 0; i < kReadingCount; ++i) {
            const auto channel = static_cast<Reading>(i);
            if (source_->Mapped(channel))
                continue;
            const SensorInfo* free = Unmapped(catalog, KindOf(channel));
            if (!free) {
                why_ = "the tree has no " + std::string(KindWord(KindOf(channel))) + " left for " +
                       std::string(ChannelKey(channel));
                source_.reset();
                return;
            }
            source_->SetMapping(channel, free->ref);
        }
    }
    ReadingSource* source() { return source_.get(); }
    std::string why() const { return why_; }

private:
    const SensorInfo* Unmapped(const std::vector<SensorInfo>& catalog, ReadingKind kind) const
    {
        for (const SensorInfo& info : catalog) {
            bool taken = false;
            for (int i = 0; i < kReadingCount; ++i)
                taken |= source_->Map().At(static_cast<Reading>(i)) == info.ref;
            if (info.kind == kind && info.value && !taken)
                return &info;
        }
        return nullptr;
    }

    std::string why_;
    std::unique_ptr<SensorsSource> source_;
};

} // namespace zorva::bench
