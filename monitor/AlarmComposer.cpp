#include "monitor/AlarmComposer.h"

#include "settings/ValueText.h"

namespace zorva {

QString AlarmLine(const AlarmStyle& style, std::uint8_t code, float value,
                  const std::array<QString, 3>& thermoNames, const std::array<QString, 3>& fanNames, QChar sep)
{
    static const char* const kVoltagePrefix[] = {"Core1", "Core2", "I/O", "+5V", "+12V", "-12V", "-5V"};
    QString line;
    if (code >= 11 && code <= 13) {
        line = thermoNames[code - 11] + style.thermometerInfix + GeneralFloat(value, sep) + style.thermometerSuffix;
    } else if (code >= 21 && code <= 27) {
        line = QString::fromLatin1(kVoltagePrefix[code - 21]) + " Alarm:" + GeneralFloat(value, sep) + " V!";
    } else if (code >= 31 && code <= 33) {
        const float shown = (style.standingFanAsZero && value == 255.0f) ? 0.0f : value;
        line = fanNames[code - 31] + " (Cooling) Alarm:" + GeneralFloat(shown, sep) + " 1/min";
    } else {
        return {};
    }
    return line + "\r\n";
}

} // namespace zorva
