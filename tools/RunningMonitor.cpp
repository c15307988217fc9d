/*
 * Tests the setup program's lock first, then the shadow monitor's, and returns the first title
 * found held.
 */
#include "tools/RunningMonitor.h"

#include "platform/LockFile.h"
#include "texts/FixedTexts.h"

namespace zorva::tools {

std::string RunningMonitor()
{
    for (const char* title : {texts::kSetupProgram, texts::kShadowMonitor})
        if (IsPresenceHeld(title))
            return title;
    return {};
}

} // namespace zorva::tools
