#pragma once
#include <cstdint>
#include <optional>

#include <QChar>
#include <QString>
#include <QStringView>

namespace zorva {

// What a speed box turns into after its edit: "20000" replaces a nominal speed that does not fit,
// "0" a low-speed limit that does not fit.
inline const QString kNominalSpeedReplacement = QStringLiteral("20000");
inline const QString kLowLimitReplacement = QStringLiteral("0");
inline constexpr std::uint8_t kHighestAlarmTemperature = 80;

// A typed speed: the leading number rounded down, then its magnitude; nothing when that does not
// fit a 16-bit signed number.
std::optional<std::int16_t> SpeedFromText(QStringView text);

// A typed alarm-on temperature: the leading number rounded down, its magnitude, at most 80.
std::uint8_t AlarmOnFromText(QStringView text);

// The alarm-off temperature shown in Riaki: its number as a whole number 0..255.
std::uint8_t AlarmOffFromText(QStringView text);

// A nominal-voltage spinner's tenths of a volt, in volts.
float NominalFromTenths(int tenths);

// A temperature extreme as its label shows it at start-up: blank-led decimal text, "." as point.
QString ExtremeLabelText(float value);

} // namespace zorva
