#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench/ScratchChip.h"
#include "platform/testing/FakePresence.h"
#include "platform/testing/FakeProgramStarter.h"
#include "platform/testing/RecordingTone.h"
#include "platform/testing/ScriptedDialogs.h"
#include "setup/SetupProgram.h"

namespace zorva::bench {
namespace {

// Peak resident memory of this process so far, in MiB (VmHWM).
double PeakResidentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// The whole Setup program on a shown window (offscreen): one tick of Timer1's cycle with every
// channel shown, the graph and the fan alarms on, and the repaint it causes. The peak memory after at least 100 ticks
// is the program's own footprint, as Zorvamonitor is this program and a main().
void BM_SetupWindowTick(benchmark::State& state)
{
    ScratchChip chip;
    QTemporaryDir config;
    if (!chip.port() || !config.isValid()) {
        state.SkipWithError("cannot create a scratch chip or settings folder");
        return;
    }
    testing::FakePresence presence;
    testing::RecordingTone tone;
    testing::ScriptedDialogs dialogs;
    testing::FakeProgramStarter starter;
    SetupProgram program({*chip.port(), presence, tone, dialogs, starter, config.path() + "/Telvo.ini", true,
                          config.path(), QChar('.')});
    program.Start();
    program.Window().show();
    program.State().graphOn = true;
    program.State().chip.fanAlarm = {true, true, true};
    // Every tick sees new temperatures and fan speeds, so their labels and the graph repaint, as
    // with a live chip; each tick includes that repaint.
    auto* sim = static_cast<SimulatedChip*>(chip.port());
    int n = 0;
    const auto tick = [&] {
        const int step = n++ % 2;
        for (int sensor = 1; sensor <= 3; ++sensor)
            sim->SetTemperature(sensor, 40.0 + sensor + step);
        for (int fan = 1; fan <= 3; ++fan)
            sim->SetFanRpm(fan, 4000 + 300 * fan + 100 * step);
        program.Cycle().Tick();
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < 100; ++i)
        tick();
    for (auto _ : state)
        tick();
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_SetupWindowTick);

} // namespace
} // namespace zorva::bench
