#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/SourcePass.h"

// Runs a fixed number of monitoring passes on one backend, for counting what a pass costs from
// outside (bench/pass-cost.sh runs it under strace):
//
//   zorva_pass_loop simulated|w83781d-driver|libsensors PASSES
namespace {

template <class Backend>
int Loop(long passes)
{
    using namespace zorva;
    Backend backend;
    ReadingSource* source = backend.source();
    if (!source) {
        std::fprintf(stderr, "zorva_pass_loop: %s\n", backend.why().c_str());
        return 1;
    }
    FanDivisor divisor{2, 2};
    const FanPulses pulses{1, 1, 1};
    bench::SourcePass(*source, divisor, pulses); // binds a map set after opening
    for (long pass = 0; pass < passes; ++pass)
        if (bench::SourcePass(*source, divisor, pulses) != kReadingCount) {
            std::fprintf(stderr, "zorva_pass_loop: a pass left a channel without a reading\n");
            return 1;
        }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    char* end = nullptr;
    const long passes = argc == 3 ? std::strtol(argv[2], &end, 10) : -1;
    if (argc != 3 || *end != '\0' || passes < 0) {
        std::fprintf(stderr, "usage: zorva_pass_loop simulated|w83781d-driver|libsensors PASSES\n");
        return 2;
    }
    const std::string backend = argv[1];
    if (backend == "simulated")
        return Loop<zorva::bench::SimulatedPass>(passes);
    if (backend == "w83781d-driver")
        return Loop<zorva::bench::DriverPass>(passes);
    if (backend == "libsensors")
        return Loop<zorva::bench::SensorsPass>(passes);
    std::fprintf(stderr, "zorva_pass_loop: no backend %s\n", backend.c_str());
    return 2;
}
