#pragma once
#include "chip/PortIo.h"
#include "readings/ReadingSource.h"

namespace zorva {

// The W83781D through any of its backends (simulated chip, port helper, kernel driver files): each
// channel read by its registers in the order the cycle asks, with the chip's own conversions, so
// the accesses stay exactly those of a register pass. A read the backend reports as failed gives no
// reading for that channel.
class RegisterSource final : public ReadingSource {
public:
    explicit RegisterSource(PortIo& io) : io_(io) {}

    void BeginPass() override { io_.BeginPass(); }
    std::optional<float> Temperature(int sensor, HalfDegree half) override;
    void TemperaturesDone() override;
    void ReadFanDivisors(FanDivisor& divisor) override;
    std::optional<FanReading> Fan(int fan, const FanDivisor& divisor, const FanPulses& pulses) override;
    std::optional<double> Voltage(VoltageChannel channel) override;

    bool Mapped(Reading) const override { return true; }
    ChannelOrigin Origin(Reading) const override { return {}; }
    bool SharesAddressLatch() const override { return io_.SharesAddressLatch(); }

private:
    PortIo& io_;
};

} // namespace zorva
