/*
 * Counts each channel's failed reads and reports only changes of state: the first failure and the
 * first success after it each print one line to stderr and, when a sink is set, pass the same line
 * to it.
 */
#include "readings/ReadHealth.h"

#include <cerrno>
#include <cstdio>

namespace zorva {

void ReadHealth::Failed(Reading channel, const std::string& why)
{
    // The count grows on every failed read, including those made while the fault is already
    // reported.
    ++failed_[At(channel)];
    if (failing_[At(channel)])
        return;
    failing_[At(channel)] = true;
    Say(std::string(ChannelKey(channel)) + ": no reading (" + why + "); shown as --- until it reads again");
}

void ReadHealth::Succeeded(Reading channel)
{
    if (!failing_[At(channel)])
        return;
    failing_[At(channel)] = false;
    Say(std::string(ChannelKey(channel)) + ": reads again");
}

void ReadHealth::Say(const std::string& line)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
    if (sink_)
        sink_->ReadFaultChanged(line);
}

} // namespace zorva
