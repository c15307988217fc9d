#pragma once
#include <array>
#include <cstdint>

#include <QChar>
#include <QString>

#include "texts/FixedTexts.h"

namespace zorva {

// Texts of the alarm lines that differ between the two programs.
struct AlarmStyle {
    QString thermometerInfix;  // between the name and the value
    QString thermometerSuffix; // after the value
    bool standingFanAsZero;    // a fan value of exactly 255 (a standing fan) written as 0
};
inline const AlarmStyle kSetupAlarmStyle{QString::fromUtf8(texts::kSetupThermoInfix),
                                         QString::fromUtf8(texts::kSetupThermoSuffix), true};
inline const AlarmStyle kShadowAlarmStyle{QString::fromUtf8(texts::kShadowThermoInfix),
                                          QString::fromUtf8(texts::kShadowThermoSuffix), false};

// One alarm line (CR LF included) for an alarm code and its value; empty for an unknown code.
QString AlarmLine(const AlarmStyle& style, std::uint8_t code, float value, const std::array<QString, 3>& thermoNames,
                  const std::array<QString, 3>& fanNames, QChar sep);

} // namespace zorva
