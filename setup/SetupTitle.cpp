#include "setup/SetupTitle.h"

#include "platform/ProgramTitle.h"

namespace zorva {

QString SetupWindowTitle(const ChipIdentity& identity, int major, int minor, int patch)
{
    return ProgramTitle(QStringLiteral("Zorva Darudedurovuvid"), identity, QStringLiteral("Setup"),
                        {major, minor, patch});
}

QString SetupWindowTitle(const ChipIdentity& identity)
{
    return ProgramTitle(QStringLiteral("Zorva Darudedurovuvid"), identity, QStringLiteral("Setup"));
}

} // namespace zorva
