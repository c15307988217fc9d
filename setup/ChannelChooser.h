#pragma once
#include <string>
#include <vector>

#include "readings/Channels.h"

namespace zorva {

// One sensor a channel may show: "chip/feature" as the settings file stores it, and how the menu
// names it (its label, where it sits and its value now).
struct SensorChoice {
    std::string sensor;
    std::string text;
    bool chosen = false;
};

// What the main window's menu needs of a source whose channels can be given another sensor.
class ChannelChooser {
public:
    virtual ~ChannelChooser() = default;
    // Every sensor of the channel's kind, the one it shows now marked.
    virtual std::vector<SensorChoice> ChoicesFor(Reading channel) = 0;
    // Gives the channel another sensor (empty: none) from the next tick on, and stores the choice.
    virtual void Choose(Reading channel, const std::string& sensor) = 0;
};

} // namespace zorva
