#include <benchmark/benchmark.h>

#include "bench/CountingPort.h"
#include "bench/OtherBackends.h"
#include "bench/ScratchChip.h"
#include "chip/RegisterAccess.h"
#include "chip/Sensors.h"

namespace zorva::bench {
namespace {

// Temperature 1, then 2 and 3 with their bank select and half-degree byte, the bank reset, the
// divisor register (one selection, two reads), three fans and seven voltages.
constexpr std::int64_t kAccessesPerPass = 2 + 2 * (2 + 2 + 2) + 2 + 3 + 3 * 2 + 7 * 2;

// The reading half of one monitoring cycle, in its order.
void ReadPass(PortIo& io, FanDivisor& divisor, const FanPulses& pulses)
{
    for (int sensor = 1; sensor <= kThermometerCount; ++sensor)
        benchmark::DoNotOptimize(ReadTemperature(io, sensor, HalfDegree::Read));
    WriteRegister(io, reg::kBankSelect, 0);
    ReadFanDivisors(io, divisor);
    for (int fan = 1; fan <= kFanCount; ++fan)
        benchmark::DoNotOptimize(ReadFanSpeed(io, fan, divisor, pulses));
    for (const VoltageChannel channel : kCycleVoltageOrder)
        benchmark::DoNotOptimize(ReadVoltage(io, channel));
}

void BM_CycleReadPass(benchmark::State& state)
{
    ScratchChip chip;
    if (!chip.port()) {
        state.SkipWithError("cannot create a scratch simulated chip");
        return;
    }
    CountingPort counted(*chip.port());
    FanDivisor divisor{2, 2};
    const FanPulses pulses{1, 1, 1};
    for (auto _ : state)
        ReadPass(counted, divisor, pulses);
    state.counters["accesses/pass"] = benchmark::Counter(static_cast<double>(counted.accesses()),
                                                         benchmark::Counter::kAvgIterations);
    if (counted.accesses() != kAccessesPerPass * static_cast<std::int64_t>(state.iterations()))
        state.SkipWithError("the read pass made other port accesses than its registers need");
}
BENCHMARK(BM_CycleReadPass);

// The same pass on the kernel driver's files (one pread each) and through zorva-port (one round
// trip for the pass, three bank selects sent without waiting).
template <class Backend>
void BM_CycleReadPassOn(benchmark::State& state)
{
    Backend backend;
    if (!backend.port()) {
        state.SkipWithError("cannot set up the backend");
        return;
    }
    FanDivisor divisor{2, 2};
    const FanPulses pulses{1, 1, 1};
    for (auto _ : state) {
        backend.StartTick(state);
        ReadPass(*backend.port(), divisor, pulses);
    }
}
BENCHMARK(BM_CycleReadPassOn<ScratchHwmon>)->Name("BM_CycleReadPass/hwmon");
BENCHMARK(BM_CycleReadPassOn<ScratchHelper>)->Name("BM_CycleReadPass/helper");

} // namespace
} // namespace zorva::bench
