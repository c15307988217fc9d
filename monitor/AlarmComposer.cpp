/*
 * Builds one alarm line from name, infix, the value written with sep as its separator, suffix and
 * line end, picking the texts by the code's range.
 */
#include "monitor/AlarmComposer.h"

#include "monitor/AlarmEvents.h"
#include "settings/ValueText.h"

namespace zorva {

QString AlarmLine(const AlarmStyle& style, std::uint8_t code, float value, const std::array<QString, 3>& thermoNames,
                  const std::array<QString, 3>& fanNames, QChar sep)
{
    QString line;
    if (IsThermometer(code)) {
        // Codes 11..13 index thermoNames 0..2, as 31..33 index fanNames below.
        line = thermoNames[code - 11] + style.thermometerInfix + GeneralFloat(value, sep) + style.thermometerSuffix;
    } else if (IsVoltage(code)) {
        line = VoltageName(code) + QString::fromUtf8(texts::kVoltageInfix) + GeneralFloat(value, sep) +
               QString::fromUtf8(texts::kVoltageSuffix);
    } else if (IsFan(code)) {
        // Only exactly 255 is rewritten, and only when the style asks.
        const float shown = (style.standingFanAsZero && value == 255.0f) ? 0.0f : value;
        line = fanNames[code - 31] + QString::fromUtf8(texts::kFanInfix) + GeneralFloat(shown, sep) +
               QString::fromUtf8(texts::kSpeedUnit);
    } else {
        // An unknown code gets no line end either.
        return {};
    }
    return line + QString::fromUtf8(texts::kAlarmLineEnd);
}

} // namespace zorva
