/*
 * Reads each W83781D channel through the register helpers and then takes the backend's pending
 * read fault. The fault therefore belongs to that one read, and Outcome turns it into a value or
 * none while updating the channel's health.
 */
#include "readings/RegisterSource.h"

#include "chip/RegisterAccess.h"

namespace zorva {

std::optional<float> RegisterSource::Temperature(int sensor, HalfDegree half)
{
    const float degrees = ReadTemperature(io_, sensor, half);
    return Outcome(ThermometerReading(sensor), degrees, io_.TakeReadFault());
}

// Writes 0 to the bank select register, so the reads that follow the thermometers start from bank
// 0 again.
void RegisterSource::TemperaturesDone() { WriteRegister(io_, reg::kBankSelect, 0); }

void RegisterSource::ReadFanDivisors(FanDivisor& divisor)
{
    // The divisors are read into a copy, so a failed read cannot leave the caller with half-read
    // values.
    FanDivisor read = divisor;
    zorva::ReadFanDivisors(io_, read);
    // A divisor that could not be read keeps the one known; the fans' own reads tell the fault.
    if (io_.TakeReadFault().empty())
        divisor = read;
}

std::optional<FanReading> RegisterSource::Fan(int fan, const FanDivisor& divisor, const FanPulses& pulses)
{
    const FanReading reading = ReadFanSpeed(io_, fan, divisor, pulses);
    return Outcome(FanSpeedReading(fan), reading, io_.TakeReadFault());
}

std::optional<double> RegisterSource::Voltage(VoltageChannel channel)
{
    const double volts = ReadVoltageExact(io_, channel);
    return Outcome(VoltageReading(channel), volts, io_.TakeReadFault());
}

} // namespace zorva
