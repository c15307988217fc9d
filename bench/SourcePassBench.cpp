#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/SourcePass.h"

namespace zorva::bench {
namespace {

// A whole monitoring pass over the thirteen channels through the readings seam, wall and CPU time,
// on the simulated chip in this process, on the w83781d driver's files and through libsensors.
// bench/pass-cost.sh puts them beside their system calls per pass.
template <class Backend>
void BM_SourcePass(benchmark::State& state)
{
    Backend backend;
    ReadingSource* source = backend.source();
    if (!source) {
        state.SkipWithError(backend.why().c_str());
        return;
    }
    FanDivisor divisor{2, 2};
    const FanPulses pulses{1, 1, 1};
    // Untimed: the first pass binds a map set after opening.
    int fewest = SourcePass(*source, divisor, pulses);
    for (auto _ : state)
        fewest = std::min(fewest, SourcePass(*source, divisor, pulses));
    if (fewest != kReadingCount)
        state.SkipWithError("a pass left a channel without a reading, so it measured less than thirteen reads");
}
BENCHMARK(BM_SourcePass<SimulatedPass>)->Name("BM_SourcePass/simulated");
BENCHMARK(BM_SourcePass<DriverPass>)->Name("BM_SourcePass/w83781d-driver");
BENCHMARK(BM_SourcePass<SensorsPass>)->Name("BM_SourcePass/libsensors");

} // namespace
} // namespace zorva::bench
