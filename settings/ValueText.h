#pragma once
#include <QChar>
#include <QString>
#include <QStringView>

namespace zorva {

// The leading number of a stored text: blanks, tabs and line breaks skipped, optional sign, digits with
// at most one '.', optional exponent (E or D, either case). Only '.' separates decimals, so "1,5" reads 1.
// No leading number gives 0; an exponent beyond the double range gives +-inf (or +-0 below it).
double ParseLeadingNumber(QStringView text);

// Nearest whole number, ties to even; NaN gives 0, values beyond 64 bits saturate.
qint64 RoundHalfEven(double value);
// Rounded as above, then brought into [min, max] by clamping (never wrapped); NaN counts as 0.
int ToWhole(double value, int min, int max);

// Whole number with one leading blank for 0 and above; a minus sign takes the blank's place: " 45", "-3".
QString BlankLed(qint64 n);

// Shortest decimal text (at most 7 significant digits) that reads back as the same float, in fixed
// notation, no leading blank, no trailing zeros, sep as decimal separator: 52, 2.08, 0.5.
// Negative zero gives "0"; NaN gives "NaN", infinities "Inf" and "-Inf".
QString GeneralFloat(float value, QChar sep);

// Display pattern: '0' a digit always written, '#' a digit written only when it carries value, the first
// '.' the decimal point (written as sep), any other character copied. The value's shortest decimal text is
// rounded half away from zero to the pattern's fraction places. NaN and infinities put "NaN", "Inf" or
// "-Inf" where the number would stand.
QString FormatPattern(float value, QStringView pattern, QChar sep);

// Boolean text forms: " True" and " False". The word True in any case, with or without blanks around
// it, reads as set; every other text as clear.
QString BoolText(bool value);
bool IsTrueText(QStringView text);

// A channel's caption as a name: without blanks around it and without its trailing colon.
QString ChannelName(const QString& caption);

// What a screen reader says for a shown value: its channel's caption without the trailing colon, then
// the value without its padding blanks: ("Thermo1:", "61.00°C") gives "Thermo1: 61.00°C",
// ("FAN1:", " 4500 1/min") "FAN1: 4500 1/min". An empty caption gives the value alone.
QString SpokenValue(const QString& caption, const QString& shown);

// The decimal separator of the user's locale (LC_ALL, LC_NUMERIC, LANG).
QChar UserDecimalSeparator();

} // namespace zorva
