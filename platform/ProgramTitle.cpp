/*
 * Builds the window caption from the name, a chip part chosen by identity.matches, the role and
 * the version numbers.
 */
#include "platform/ProgramTitle.h"

#include "texts/FixedTexts.h"

namespace zorva {

QString ProgramTitle(const QString& name, const ChipIdentity& identity, const QString& role, ProgramVersion version)
{
    const QString chip = identity.matches
                             ? QString::fromUtf8(texts::kTitleChip)
                             : QString::fromUtf8(texts::kTitleForeignChip) + QString::fromStdString(identity.text);
    // Version 1, 2, 3 ends the caption with "V 1. 2. 3".
    return QStringLiteral("%1 %2 [%3] V %4. %5. %6")
        .arg(name, chip, role)
        .arg(version.major)
        .arg(version.minor)
        .arg(version.patch);
}

} // namespace zorva
