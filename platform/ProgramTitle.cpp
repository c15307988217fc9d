#include "platform/ProgramTitle.h"

namespace zorva {

QString ProgramTitle(const QString& name, const ChipIdentity& identity, const QString& role, ProgramVersion version)
{
    const QString chip = identity.matches ? QStringLiteral("W83781D") : "ID:" + QString::fromStdString(identity.text);
    return QStringLiteral("%1 %2 [%3] V %4. %5. %6")
        .arg(name, chip, role)
        .arg(version.major)
        .arg(version.minor)
        .arg(version.patch);
}

} // namespace zorva
