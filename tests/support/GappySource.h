#pragma once
#include <set>

#include "readings/RegisterSource.h"

namespace zorva::test {

// The chip's registers with chosen channels failing (counted as failed reads) or unmapped, as a
// sensor that breaks or a channel with no sensor behind it would give them.
class GappySource final : public ReadingSource {
public:
    explicit GappySource(PortIo& io) : registers_(io) {}

    std::set<Reading> failing;
    std::set<Reading> unmapped;

    std::optional<float> Temperature(int sensor, HalfDegree half) override
    {
        return Pass(ThermometerReading(sensor), registers_.Temperature(sensor, half));
    }
    void TemperaturesDone() override { registers_.TemperaturesDone(); }
    void ReadFanDivisors(FanDivisor& divisor) override { registers_.ReadFanDivisors(divisor); }
    std::optional<FanReading> Fan(int fan, const FanDivisor& divisor, const FanPulses& pulses) override
    {
        return Pass(FanSpeedReading(fan), registers_.Fan(fan, divisor, pulses));
    }
    std::optional<double> Voltage(VoltageChannel channel) override
    {
        return Pass(VoltageReading(channel), registers_.Voltage(channel));
    }
    bool Mapped(Reading channel) const override { return !unmapped.contains(channel); }
    ChannelOrigin Origin(Reading) const override { return {}; }

private:
    template <typename T>
    std::optional<T> Pass(Reading channel, std::optional<T> read)
    {
        if (unmapped.contains(channel))
            return std::nullopt;
        return Outcome(channel, *read, failing.contains(channel) ? "Input/output error" : "");
    }

    RegisterSource registers_;
};

} // namespace zorva::test
