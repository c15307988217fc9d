#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chip/SimulatedChip.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva::test {

// A chip file of its own for each test, so no test sees another's registers.
inline std::string NewChipPath() { return (NewScratchFolder("chip") + "/w83781d").toStdString(); }

inline std::unique_ptr<SimulatedChip> OpenSimulatedChip(const std::string& path)
{
    PortOpenResult opened = SimulatedChip::Open(path);
    EXPECT_TRUE(opened.port) << opened.error;
    return std::unique_ptr<SimulatedChip>(static_cast<SimulatedChip*>(opened.port.release()));
}

} // namespace zorva::test
