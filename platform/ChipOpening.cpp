#include "platform/ChipOpening.h"

#include <cstdio>

#include <QMessageBox>

#include "chip/OpenChip.h"

namespace zorva {

std::unique_ptr<PortIo> OpenChipOrExplain(const QString& programTitle)
{
    PortOpenResult chip = OpenChip();
    if (!chip.port)
        ExplainUnreachableChip(programTitle, QString::fromStdString(chip.error));
    return std::move(chip.port);
}

void ExplainUnreachableChip(const QString& programTitle, const QString& why)
{
    std::fprintf(stderr, "%s: cannot reach the sensor chip: %s\n", qPrintable(programTitle), qPrintable(why));
    QMessageBox::critical(nullptr, programTitle, QStringLiteral("Cannot reach the sensor chip:\n") + why);
}

} // namespace zorva
