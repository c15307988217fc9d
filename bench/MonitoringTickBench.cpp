#include <benchmark/benchmark.h>

#include <type_traits>

#include "bench/OtherBackends.h"
#include "bench/ScratchChip.h"
#include "monitor/MonitoringCycle.h"
#include "platform/testing/FakePresence.h"
#include "platform/testing/RecordingTone.h"
#include "readings/RegisterSource.h"

namespace zorva::bench {
namespace {

// Keeps only what a window would have to render, so the tick itself is measured.
class NullDisplay final : public MonitorDisplay {
public:
    void ShowValue(Reading, const QString& text) override { benchmark::DoNotOptimize(text.size()); }
    void SetColour(Reading, LabelColour) override {}
    void ShowExtremes(int, const QString&, const QString&) override {}
    void ShowSpread(int, const QString&) override {}
    void ShowDivisor(int) override {}
    void GraphChanged() override {}
    void ShowAlarm(const QString&) override {}
    void CloseAlarm() override {}
};

// One full tick with every channel named, the graph and every fan and voltage alarm switched on, on
// the simulated chip in this process, on the kernel driver's files and through zorva-port.
template <class Backend>
void BM_MonitoringTick(benchmark::State& state)
{
    Backend chip;
    if (!chip.port()) {
        state.SkipWithError("cannot create a scratch simulated chip");
        return;
    }
    MonitoringState monitoring;
    monitoring.graphOn = true;
    monitoring.chip.fanAlarm = {true, true, true};
    monitoring.chip.voltageAlarm.fill(true);
    monitoring.chip.voltageLimits.fill({20.0f, 0.0f});
    NullDisplay display;
    testing::FakePresence presence;
    testing::RecordingTone tone;
    RegisterSource source(*chip.port());
    MonitoringCycle cycle(source, monitoring, display, presence, tone, QChar('.'));
    for (auto _ : state) {
        if constexpr (!std::is_same_v<Backend, ScratchChip>)
            chip.StartTick(state);
        cycle.Tick();
    }
}
BENCHMARK(BM_MonitoringTick<ScratchChip>)->Name("BM_MonitoringTick");
BENCHMARK(BM_MonitoringTick<ScratchHwmon>)->Name("BM_MonitoringTick/hwmon");
BENCHMARK(BM_MonitoringTick<ScratchHelper>)->Name("BM_MonitoringTick/helper");

} // namespace
} // namespace zorva::bench
