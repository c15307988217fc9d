#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "readings/Channels.h"

namespace zorva {

// Told once when a channel starts failing and once when it reads again.
class ReadFaultSink {
public:
    virtual ~ReadFaultSink() = default;
    virtual void ReadFaultChanged(const std::string& line) = 0;
};

// Each channel's failed reads since start, and whether it is failing now. A change is said once on
// stderr and to the sink (the log), so a lasting fault costs one line, not one a pass.
class ReadHealth {
public:
    void Failed(Reading channel, const std::string& why);
    void Succeeded(Reading channel);

    std::uint64_t FailedReads(Reading channel) const { return failed_[At(channel)]; }
    bool Failing(Reading channel) const { return failing_[At(channel)]; }
    void SetSink(ReadFaultSink* sink) { sink_ = sink; }

private:
    static std::size_t At(Reading channel) { return static_cast<std::size_t>(Index(channel)); }
    void Say(const std::string& line);

    std::array<std::uint64_t, kReadingCount> failed_{};
    std::array<bool, kReadingCount> failing_{};
    ReadFaultSink* sink_ = nullptr;
};

} // namespace zorva
