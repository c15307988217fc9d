#pragma once
#include <array>
#include <optional>
#include <string>

#include "chip/Sensors.h"
#include "readings/Channels.h"
#include "readings/ReadHealth.h"

namespace zorva {

// Where a channel's value comes from: a libsensors chip name ("k10temp-pci-00c3") and feature
// ("temp1"). Both empty for the W83781D's own registers.
struct ChannelOrigin {
    std::string chip;
    std::string feature;
    std::string label; // the label sensors shows for the feature, else the feature
};

// Which of the W83781D's own settings the source's chip takes: each is empty where it does, else
// says why not (shown beside the disabled control). Fans by number, 1..3 at [0..2].
struct ChipControls {
    std::array<std::string, 3> noDivisor;
    std::array<std::string, 3> noPulses;
    std::string noHardwareBeep;
    std::string noCaseOpenBeep;
};

// One monitoring pass's values in engineering units, channel by channel in the order the cycle asks
// for them: degrees Celsius, volts (a negative rail as its magnitude, as the W83781D carries it) and
// rpm. A channel without a reading (nothing mapped to it, or a read that failed) gives nullopt: the
// cycles show it as "---", raise no alarm and keep no extreme for it.
class ReadingSource {
public:
    virtual ~ReadingSource() = default;

    // Starts a pass: a source whose device went away looks for it again here, at a bounded cost.
    virtual void BeginPass() {}
    // half: whether thermometers 2 and 3 give their half degree (the register path's choice).
    virtual std::optional<float> Temperature(int sensor, HalfDegree half) = 0;
    // After the thermometers; the register path selects bank 0 again.
    virtual void TemperaturesDone() {}
    // The divisors of fans 1 and 2 as the chip has them now; left as they are where there are none.
    virtual void ReadFanDivisors(FanDivisor& divisor) = 0;
    virtual std::optional<FanReading> Fan(int fan, const FanDivisor& divisor, const FanPulses& pulses) = 0;
    virtual std::optional<double> Voltage(VoltageChannel channel) = 0;

    // Whether a sensor stands behind the channel at all; an unmapped channel never reads and is left
    // out of metrics and alert rules.
    virtual bool Mapped(Reading channel) const = 0;
    virtual ChannelOrigin Origin(Reading channel) const = 0;
    // Whether another program's reads, interleaved with ours, could disturb them (the W83781D's
    // two-step register protocol); a source of self-contained reads never does.
    virtual bool SharesAddressLatch() const { return false; }
    // The W83781D takes every setting.
    virtual ChipControls Controls() const { return {}; }

    // Failed reads per channel, and where a channel's start and end of failing are told.
    ReadHealth& Health() { return health_; }
    const ReadHealth& Health() const { return health_; }

protected:
    // Counts the outcome of a channel's read: a value when why is empty, else none.
    template <typename T>
    std::optional<T> Outcome(Reading channel, T value, const std::string& why)
    {
        if (!why.empty()) {
            health_.Failed(channel, why);
            return std::nullopt;
        }
        health_.Succeeded(channel);
        return value;
    }

private:
    ReadHealth health_;
};

} // namespace zorva
