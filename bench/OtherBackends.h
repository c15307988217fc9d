#pragma once
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench/ScratchChip.h"
#include "chip/HelperPort.h"
#include "chip/HwmonChip.h"

namespace zorva::bench {

// The kernel driver's files, as plain files in a scratch sysfs tree holding every attribute.
class ScratchHwmon {
public:
    ScratchHwmon()
    {
        char folder[] = "/tmp/zorva-bench-hwmon-XXXXXX";
        if (!::mkdtemp(folder))
            return;
        root_ = folder;
        const std::string device = root_ + "/class/hwmon/hwmon0";
        std::filesystem::create_directories(device);
        const auto put = [&](const std::string& name, const char* value) {
            std::ofstream(device + "/" + name) << value << '\n';
        };
        put("name", "w83781d");
        for (int n = 0; n < 7; ++n)
            for (const char* role : {"_input", "_min", "_max"})
                put("in" + std::to_string(n) + role, "2208");
        for (int n = 1; n <= 3; ++n) {
            for (const char* role : {"_input", "_max", "_max_hyst"})
                put("temp" + std::to_string(n) + role, "41500");
            put("fan" + std::to_string(n) + "_input", "4500");
            put("fan" + std::to_string(n) + "_min", "3000");
            put("fan" + std::to_string(n) + "_div", "2");
        }
        put("beep_mask", "0");
        put("beep_enable", "1");
        put("alarms", "0");
        port_ = HwmonChip::Open(FindW83781dHwmon(root_)).port;
    }
    ~ScratchHwmon()
    {
        port_.reset();
        if (!root_.empty())
            std::filesystem::remove_all(root_);
    }
    PortIo* port() const { return port_.get(); }
    void StartTick(benchmark::State&) {}

private:
    std::string root_;
    std::unique_ptr<PortIo> port_;
};

// zorva-port, built beside the benchmark, serving a scratch simulated chip.
class ScratchHelper {
public:
    ScratchHelper()
    {
        if (!chip_.port())
            return;
        char folder[] = "/tmp/zorva-bench-machine-XXXXXX";
        if (!::mkdtemp(folder))
            return;
        machine_ = folder;
        std::filesystem::create_directories(machine_ + "/sys");
        std::ofstream(machine_ + "/ioports") << "0000-0cf7 : PCI Bus 0000:00\n";
        port_ = HelperPort::Start(HelperPort::DefaultPath(), {"--sim-file", chip_.path(), "--sysfs", machine_ + "/sys",
                                                              "--ioports", machine_ + "/ioports"})
                    .port;
    }
    ~ScratchHelper()
    {
        port_.reset();
        if (!machine_.empty())
            std::filesystem::remove_all(machine_);
    }
    PortIo* port() const { return port_.get(); }
    // Ticks are a second apart, beyond the life of the helper's cycle reading; a write (to a
    // register nothing reads) makes the next pass fetch afresh as a real tick does. Untimed.
    void StartTick(benchmark::State& state)
    {
        state.PauseTiming();
        port_->WritePort(kAddressPort, 0x3E);
        port_->WritePort(kDataPort, 0);
        state.ResumeTiming();
    }

private:
    ScratchChip chip_;
    std::string machine_;
    std::unique_ptr<PortIo> port_;
};

} // namespace zorva::bench
