/*
 * Opens the sensor readings. When that gives none, it reports the reason on stderr and in a modal
 * critical box with no parent widget, captioned with the given title.
 */
#include "platform/ChipOpening.h"

#include <cstdio>

#include <QMessageBox>

namespace zorva {

OpenedReadings OpenReadingsOrExplain(const QString& programTitle)
{
    OpenedReadings opened = OpenReadings();
    // A null readings pointer is the only sign of failure; the result is returned either way with
    // its error text.
    if (!opened.readings)
        ExplainUnreachableChip(programTitle, QString::fromStdString(opened.error));
    return opened;
}

void ExplainUnreachableChip(const QString& programTitle, const QString& why)
{
    std::fprintf(stderr, "%s: cannot reach the sensor chip: %s\n", qPrintable(programTitle), qPrintable(why));
    QMessageBox::critical(nullptr, programTitle, QStringLiteral("Cannot reach the sensor chip:\n") + why);
}

} // namespace zorva
