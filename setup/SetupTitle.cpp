#include "setup/SetupTitle.h"

#include "settings/ValueText.h"

namespace zorva {

QString SetupWindowTitle(const ChipIdentity& identity, int major, int minor, int patch)
{
    QString title = QStringLiteral("Zorva Darudedurovuvid ");
    title += identity.matches ? QStringLiteral("W83781D") : QStringLiteral("ID:") + QString::fromStdString(identity.text);
    return title + QStringLiteral(" [Setup] V") + BlankLed(major) + u'.' + BlankLed(minor) + u'.' + BlankLed(patch);
}

QString SetupWindowTitle(const ChipIdentity& identity)
{
    return SetupWindowTitle(identity, ZORVA_VERSION_MAJOR, ZORVA_VERSION_MINOR, ZORVA_VERSION_PATCH);
}

} // namespace zorva
