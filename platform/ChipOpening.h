#pragma once
#include <memory>

#include <QString>

#include "chip/PortIo.h"

namespace zorva {

// The chip backend that ZORVA_CHIP names. When it cannot be used, the user learns what failed and
// what to do, on stderr and in a critical box captioned with the program's title, and gets nullptr.
std::unique_ptr<PortIo> OpenChipOrExplain(const QString& programTitle);
// The same message for a chip the program must not touch, with why.
void ExplainUnreachableChip(const QString& programTitle, const QString& why);

} // namespace zorva
