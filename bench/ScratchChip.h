#pragma once
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "chip/SimulatedChip.h"

namespace zorva::bench {

// A chip file of the benchmark's own, so the user's simulated chip is left alone.
class ScratchChip {
public:
    ScratchChip()
    {
        char folder[] = "/tmp/zorva-bench-XXXXXX";
        if (!::mkdtemp(folder))
            return;
        folder_ = folder;
        path_ = folder_ + "/w83781d";
        port_ = SimulatedChip::Open(path_).port;
    }
    ~ScratchChip()
    {
        port_.reset();
        if (!folder_.empty()) {
            ::unlink(path_.c_str());
            ::rmdir(folder_.c_str());
        }
    }
    PortIo* port() const { return port_.get(); }
    const std::string& path() const { return path_; }

private:
    std::string folder_, path_;
    std::unique_ptr<PortIo> port_;
};

} // namespace zorva::bench
