#pragma once
#include <memory>

#include <QString>

#include "readings/OpenReadings.h"

namespace zorva {

// The readings and chip backend that ZORVA_CHIP names, or the first the machine offers. When none
// can be used, the user learns what failed and what to do, on stderr and in a critical box
// captioned with the program's title, and gets no readings.
OpenedReadings OpenReadingsOrExplain(const QString& programTitle);
// The same message for a chip the program must not touch, with why.
void ExplainUnreachableChip(const QString& programTitle, const QString& why);

} // namespace zorva
