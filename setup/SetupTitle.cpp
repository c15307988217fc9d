/*
 * Builds the Setup window's title through ProgramTitle from the fixed name and role texts and the
 * chip identity, with either the given version numbers or this build's own.
 */
#include "setup/SetupTitle.h"

#include "platform/ProgramTitle.h"
#include "texts/FixedTexts.h"

namespace zorva {

QString SetupWindowTitle(const ChipIdentity& identity, int major, int minor, int patch)
{
    return ProgramTitle(QString::fromUtf8(texts::kSetupTitleName), identity, QString::fromUtf8(texts::kSetupTitleRole),
                        {major, minor, patch});
}

QString SetupWindowTitle(const ChipIdentity& identity)
{
    return ProgramTitle(QString::fromUtf8(texts::kSetupTitleName), identity, QString::fromUtf8(texts::kSetupTitleRole));
}

} // namespace zorva
