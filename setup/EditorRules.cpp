/*
 * Turns typed editor texts into stored speeds and temperatures and formats extreme labels, all
 * through the shared number parsing and formatting.
 */
#include "setup/EditorRules.h"

#include <cmath>
#include <limits>

#include "settings/ValueText.h"

namespace zorva {

std::optional<std::int16_t> SpeedFromText(QStringView text)
{
    // Rounds down before taking the magnitude, so "-3.5" gives 4, not 3.
    const double magnitude = std::fabs(std::floor(ParseLeadingNumber(text)));
    // A NaN fails the comparison too.
    if (!(magnitude <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return static_cast<std::int16_t>(magnitude);
}

std::uint8_t AlarmOnFromText(QStringView text)
{
    const double magnitude = std::fabs(std::floor(ParseLeadingNumber(text)));
    // Anything above 80, or NaN, becomes 80: "95" gives 80.
    if (!(magnitude <= kHighestAlarmTemperature))
        return kHighestAlarmTemperature;
    return static_cast<std::uint8_t>(magnitude);
}

std::uint8_t AlarmOffFromText(QStringView text)
{
    return static_cast<std::uint8_t>(ToWhole(ParseLeadingNumber(text), 0, 255));
}

// Divides in double, then narrows: 125 tenths gives 12.5.
float NominalFromTenths(int tenths) { return static_cast<float>(tenths / 10.0); }

QString ExtremeLabelText(float value)
{
    const QString text = GeneralFloat(value, u'.');
    return text.startsWith(u'-') ? text : QStringLiteral(" ") + text;
}

} // namespace zorva
