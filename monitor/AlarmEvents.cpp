/*
 * Sorts alarm codes into three ranges, 11..13 thermometers, 21..27 voltages and 31..33 fans, and
 * derives each code's sensor id, unit and voltage name.
 */
#include "monitor/AlarmEvents.h"

#include "texts/FixedTexts.h"

namespace zorva {

bool IsThermometer(std::uint8_t code) { return code >= 11 && code <= 13; }
bool IsVoltage(std::uint8_t code) { return code >= 21 && code <= 27; }
bool IsFan(std::uint8_t code) { return code >= 31 && code <= 33; }

QString SensorId(std::uint8_t code)
{
    // Thermometers and fans are numbered from 1 (temp1, fan1), voltages from 0 (in0 for code 21).
    if (IsThermometer(code))
        return QStringLiteral("temp%1").arg(code - 10);
    if (IsVoltage(code))
        return QStringLiteral("in%1").arg(code - 21);
    if (IsFan(code))
        return QStringLiteral("fan%1").arg(code - 30);
    return {};
}

QString UnitOf(std::uint8_t code)
{
    if (IsThermometer(code))
        return QStringLiteral("°C");
    if (IsVoltage(code))
        return QStringLiteral("V");
    // Every code outside the other two ranges, unknown ones included, gets the fan unit.
    return QStringLiteral("1/min");
}

QString VoltageName(std::uint8_t code)
{
    return IsVoltage(code) ? QString::fromUtf8(texts::kVoltageInputs[code - 21]) : QString();
}

} // namespace zorva
