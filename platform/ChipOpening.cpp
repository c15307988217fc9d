#include "platform/ChipOpening.h"

#include <cstdio>

#include <QMessageBox>

#include "chip/OpenChip.h"

namespace zorva {

std::unique_ptr<PortIo> OpenChipOrExplain(const QString& programTitle)
{
    PortOpenResult chip = OpenChip();
    if (!chip.port) {
        const QString error = QString::fromStdString(chip.error);
        std::fprintf(stderr, "%s: cannot reach the sensor chip: %s\n", qPrintable(programTitle), qPrintable(error));
        QMessageBox::critical(nullptr, programTitle, QStringLiteral("Cannot reach the sensor chip:\n") + error);
    }
    return std::move(chip.port);
}

} // namespace zorva
