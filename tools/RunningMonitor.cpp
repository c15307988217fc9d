#include "tools/RunningMonitor.h"

#include "platform/LockFile.h"

namespace zorva::tools {

std::string RunningMonitor()
{
    for (const char* title : {"Zorvamonitor", "Sarvel"})
        if (IsPresenceHeld(title))
            return title;
    return {};
}

} // namespace zorva::tools
