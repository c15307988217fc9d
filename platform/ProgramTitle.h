#pragma once
#include <QString>

#include "chip/Sensors.h"

namespace zorva {

struct ProgramVersion {
    int major, minor, patch;
};
inline constexpr ProgramVersion kProgramVersion{ZORVA_VERSION_MAJOR, ZORVA_VERSION_MINOR, ZORVA_VERSION_PATCH};

// The caption both programs show: "<name> W83781D", or "<name> ID:" and the identification of a
// foreign chip, then " [<role>] V" and the version numbers, each blank-led, joined by ".".
QString ProgramTitle(const QString& name, const ChipIdentity& identity, const QString& role,
                     ProgramVersion version = kProgramVersion);

} // namespace zorva
