#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "chip/SimulatedChip.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva::test {

// A power-on simulated chip in a file of its own, per test.
class SimChipTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto opened = SimulatedChip::Open(NewScratchFolder("chip").toStdString() + "/w83781d");
        ASSERT_TRUE(opened.port) << opened.error;
        port_ = std::move(opened.port);
        chip().Poke(0x4E, 0); // the resting bank every operation may assume
    }

    SimulatedChip& chip() { return static_cast<SimulatedChip&>(*port_); }

private:
    std::unique_ptr<PortIo> port_;
};

// One port access as seen on the bus.
struct PortAccess {
    bool write;
    std::uint16_t port;
    std::uint8_t value;
    bool operator==(const PortAccess&) const = default;
};

inline void PrintTo(const PortAccess& a, std::ostream* os)
{
    *os << (a.write ? "W " : "R ") << std::hex << "0x" << a.port << " 0x" << int(a.value);
}

// Passes every access on to a real backend and keeps the trace.
class RecordingPortIo final : public PortIo {
public:
    explicit RecordingPortIo(PortIo& inner) : inner_(inner) {}

    std::uint8_t ReadPort(std::uint16_t port) override
    {
        const std::uint8_t value = inner_.ReadPort(port);
        trace.push_back({false, port, value});
        return value;
    }
    void WritePort(std::uint16_t port, std::uint8_t value) override
    {
        trace.push_back({true, port, value});
        inner_.WritePort(port, value);
    }

    std::vector<PortAccess> trace;

private:
    PortIo& inner_;
};

} // namespace zorva::test
