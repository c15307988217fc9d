/*
 * Converts between stored setting texts and numbers: a tolerant leading-number parser, saturating
 * ties-to-even rounding with clamping, and float formatting both as shortest text and through
 * '#'/'0' display patterns. ShortestDecimal turns a float into whole and fraction digit strings,
 * which GeneralFloat prints directly and FormatPattern rounds with RoundToPlaces and lays into the
 * pattern's slots. Parsing rebuilds the digits as normalized scientific text so std::from_chars
 * does the correctly rounded conversion. The remaining helpers give the boolean words, the
 * locale's decimal separator and spoken captions.
 */
#include "settings/ValueText.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "texts/FixedTexts.h"

namespace zorva {
namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Beyond these decimal exponents a double is certainly infinite or zero; inside them from_chars decides.
constexpr std::int64_t kOverflowExponent = 400;
constexpr std::int64_t kUnderflowExponent = -400;
// Caps the accumulated exponent so a long run of exponent digits cannot overflow int64; 1e9 lies
// far beyond both limits above.
constexpr std::int64_t kExponentCap = 1'000'000'000;

double Signed(bool negative, double magnitude) { return negative ? -magnitude : magnitude; }

// A finite float as its shortest decimal text: whole digits without leading zeros (empty below 1)
// and fraction digits without trailing zeros.
struct FixedDecimal {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

FixedDecimal ShortestDecimal(float value)
{
    FixedDecimal result;
    // Negative zero counts as non-negative, so -0.0f prints as "0".
    result.negative = std::signbit(value) && value != 0.0f;
    const float magnitude = std::fabs(value);
    if (magnitude == 0.0f)
        return result;

    // Scientific text "d.ddde+XX" with the fewest significant digits (1..7) that reads back unchanged.
    char text[64];
    std::to_chars_result written{};
    // When no count up to 7 reads back, the 7-digit text from the last pass is used.
    for (int digits = 1; digits <= 7; ++digits) {
        written = std::to_chars(text, text + sizeof text, static_cast<double>(magnitude), std::chars_format::scientific,
                                digits - 1);
        float back = 0.0f;
        const auto read = std::from_chars(text, written.ptr, back);
        if (read.ec == std::errc() && back == magnitude)
            break;
    }
    std::string mantissa;
    const char* p = text;
    for (; p != written.ptr && *p != 'e'; ++p)
        if (*p != '.')
            mantissa.push_back(*p);
    int exponent = 0;
    if (p != written.ptr) {
        ++p;
        // A '+' is skipped by hand because from_chars for integers takes '-' but not '+'.
        if (*p == '+')
            ++p;
        std::from_chars(p, written.ptr, exponent);
    }

    const auto count = static_cast<int>(mantissa.size());
    // The exponent places the point: mantissa "125" with exponent 1 gives whole "12" and fraction
    // "5"; "15" with exponent 3 pads to "1500"; "1" with exponent -2 gives fraction "01".
    if (exponent >= 0) {
        const int wholeDigits = exponent + 1;
        if (count <= wholeDigits) {
            result.whole = mantissa + std::string(static_cast<std::size_t>(wholeDigits - count), '0');
        } else {
            result.whole = mantissa.substr(0, static_cast<std::size_t>(wholeDigits));
            result.fraction = mantissa.substr(static_cast<std::size_t>(wholeDigits));
        }
    } else {
        result.fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + mantissa;
    }
    while (!result.fraction.empty() && result.fraction.back() == '0')
        result.fraction.pop_back();
    return result;
}

// Rounds to `places` fraction digits, half away from zero (the digits are a magnitude).
void RoundToPlaces(FixedDecimal& number, std::size_t places)
{
    if (number.fraction.size() <= places)
        return;
    const bool up = number.fraction[places] >= '5';
    number.fraction.resize(places);
    if (!up)
        return;
    // The carry runs over whole and fraction digits together: whole "9", fraction "96" at 1 place
    // becomes "99", then "100", so whole "10" and fraction "0".
    std::string digits = number.whole + number.fraction;
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9')
        digits[--i] = '0';
    if (i == 0)
        digits.insert(digits.begin(), '1');
    else
        ++digits[i - 1];
    const std::size_t wholeCount = digits.size() - places;
    number.whole = digits.substr(0, wholeCount);
    number.fraction = digits.substr(wholeCount);
}

std::string NonFiniteText(float value)
{
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

bool IsPlaceholder(QChar c) { return c == u'#' || c == u'0'; }

} // namespace

double ParseLeadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\r' || text[i] == u'\n'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';

    // Significant digits (leading zeros dropped) and the decimal exponent of the first of them.
    std::string significant;
    std::int64_t wholeDigits = 0;     // significant digits before the point
    std::int64_t zerosAfterPoint = 0; // zeros between the point and the first significant digit
    bool anyDigit = false;
    bool point = false;
    // One point is taken; a second point or any other non-digit ends the number, so "1.2.3" reads
    // as 1.2 and "12abc" as 12.
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (!IsDigit(c))
            break;
        anyDigit = true;
        // Leading zeros only shift the exponent: before the point they are dropped, after it they
        // are counted.
        if (significant.empty() && c == u'0') {
            if (point)
                ++zerosAfterPoint;
            continue;
        }
        significant.push_back(static_cast<char>(c.unicode()));
        if (!point)
            ++wholeDigits;
    }
    // No digit at all, as in "abc" or ".", reads as 0.
    if (!anyDigit)
        return 0.0;

    std::int64_t exponent = 0;
    // 'd' and 'D' are taken as exponent markers too; a marker with no digits after it adds
    // exponent 0.
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        qsizetype j = i + 1;
        bool negativeExponent = false;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            negativeExponent = text[j++] == u'-';
        for (; j < n && IsDigit(text[j]); ++j)
            exponent = std::min(exponent * 10 + (text[j].unicode() - u'0'), kExponentCap);
        if (negativeExponent)
            exponent = -exponent;
    }

    if (significant.empty())
        return Signed(negative, 0.0);
    // scale is the decimal exponent of the first significant digit. Example "0.05e2": one zero
    // after the point gives leading -2, plus exponent 2 is scale 0, so the text built is "5e0";
    // "123.4" becomes "1.234e2".
    const std::int64_t leading = wholeDigits > 0 ? wholeDigits - 1 : -(zerosAfterPoint + 1);
    const std::int64_t scale = exponent + leading;
    // Far outside the double range the result is decided without building text.
    if (scale > kOverflowExponent)
        return Signed(negative, std::numeric_limits<double>::infinity());
    if (scale < kUnderflowExponent)
        return Signed(negative, 0.0);

    std::string normal = significant.substr(0, 1);
    // GCC 12 at -O3 reports an overlapping copy inside libstdc++'s operator+(const char*, string&&)
    // that cannot happen; a false -Wrestrict known of that compiler. Clang has no such warning.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    if (significant.size() > 1)
        normal += "." + significant.substr(1);
    normal += "e" + std::to_string(scale);
#pragma GCC diagnostic pop
    double value = 0.0;
    const auto read = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // from_chars reports both overflow and underflow as result_out_of_range; a positive scale
    // means overflow, otherwise underflow to zero.
    if (read.ec == std::errc::result_out_of_range)
        value = scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return Signed(negative, value);
}

qint64 RoundHalfEven(double value)
{
    // NaN gives 0 and values beyond qint64 saturate; 2^63 is exact as a double, so the comparisons
    // are exact and -2^63 itself still converts. Ties go to even: 2.5 gives 2, 3.5 gives 4.
    if (std::isnan(value))
        return 0;
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (value >= kTwoTo63)
        return std::numeric_limits<qint64>::max();
    if (value < -kTwoTo63)
        return std::numeric_limits<qint64>::min();
    // The default rounding mode rounds ties to even.
    return static_cast<qint64>(std::nearbyint(value));
}

int ToWhole(double value, int min, int max)
{
    // The clamp runs before rounding, and since min and max are whole, rounding an in-range value
    // cannot leave the range: 254.5 with max 255 gives 254, and 0.4 with min 1 gives 1.
    if (std::isnan(value))
        value = 0.0;
    if (value < min)
        return min;
    if (value > max)
        return max;
    return static_cast<int>(RoundHalfEven(value));
}

// Non-negative numbers get a leading blank: 5 becomes " 5", while -5 stays "-5".
QString BlankLed(qint64 n) { return n >= 0 ? QStringLiteral(" ") + QString::number(n) : QString::number(n); }

QString GeneralFloat(float value, QChar sep)
{
    // Infinities and NaN print as "Inf", "-Inf" and "NaN"; a value below 1 gets a single "0"
    // before the separator.
    if (!std::isfinite(value))
        return QString::fromLatin1(NonFiniteText(value));
    const FixedDecimal number = ShortestDecimal(value);
    QString text;
    if (number.negative)
        text += u'-';
    text += number.whole.empty() ? QStringLiteral("0") : QString::fromLatin1(number.whole);
    if (!number.fraction.empty())
        text += sep + QString::fromLatin1(number.fraction);
    return text;
}

QString FormatPattern(float value, QStringView pattern, QChar sep)
{
    // Only the first '.' is the point; any later '.' is copied as literal text.
    const qsizetype pointAt = pattern.indexOf(u'.');
    const qsizetype wholeEnd = pointAt < 0 ? pattern.size() : pointAt;

    // A non-finite value replaces the whole numeric run with one text and keeps the literals:
    // "#0.0 V" with NaN gives "NaN V".
    if (!std::isfinite(value)) {
        QString text;
        bool numberWritten = false;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const bool numeric = IsPlaceholder(pattern[i]) || i == pointAt;
            if (!numeric)
                text += pattern[i];
            else if (!numberWritten)
                text += QString::fromLatin1(NonFiniteText(value));
            numberWritten = numberWritten || numeric;
        }
        return text;
    }

    // Places are the placeholders after the point; the value is rounded to them and then
    // zero-padded.
    std::size_t places = 0;
    for (qsizetype i = wholeEnd + 1; i < pattern.size(); ++i)
        places += IsPlaceholder(pattern[i]) ? 1 : 0;
    FixedDecimal number = ShortestDecimal(value);
    RoundToPlaces(number, places);
    number.fraction.resize(places, '0');

    std::size_t wholeSlots = 0;
    std::size_t forcedWhole = 0; // slots from the first '0' up to the point
    // From the first '0' slot on, every whole slot must show a digit, so "#0.#" prints 0.5 as
    // "0.5" while "##.#" prints it as ".5".
    for (qsizetype i = 0; i < wholeEnd; ++i) {
        if (!IsPlaceholder(pattern[i]))
            continue;
        ++wholeSlots;
        if (pattern[i] == u'0' || forcedWhole > 0)
            ++forcedWhole;
    }
    std::string whole = number.whole;
    if (whole.size() < forcedWhole)
        whole.insert(0, forcedWhole - whole.size(), '0');

    // Fraction digits are written up to the last '0' slot or the last non-zero digit, whichever is later.
    std::size_t fractionShown = number.fraction.find_last_not_of('0') + 1; // npos + 1 == 0
    // So 0.5 under "0.00" shows "0.50", and under "0.##" shows "0.5".
    std::size_t slot = 0;
    for (qsizetype i = wholeEnd + 1; i < pattern.size(); ++i) {
        if (!IsPlaceholder(pattern[i]))
            continue;
        ++slot;
        if (pattern[i] == u'0')
            fractionShown = std::max(fractionShown, slot);
    }

    // A minus appears only when some shown digit is non-zero, so -0.001 under "0.00" prints
    // "0.00".
    const bool showMinus = number.negative && (whole.find_first_not_of('0') != std::string::npos ||
                                               number.fraction.find_first_not_of('0') != std::string::npos);
    QString text;
    bool signWritten = !showMinus;
    std::size_t wholeSlot = 0;
    std::size_t fractionSlot = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const bool numeric = IsPlaceholder(c) || i == pointAt;
        // The sign goes right before the first placeholder or point, after any leading literal
        // text.
        if (numeric && !signWritten) {
            text += u'-';
            signWritten = true;
        }
        if (i == pointAt) {
            // With no whole slot at all the whole digits still stand before the point.
            if (wholeSlots == 0)
                text += QString::fromLatin1(whole);
            text += sep;
        } else if (!IsPlaceholder(c)) {
            text += c;
        } else if (i < wholeEnd) {
            // Digits are laid out from the right; the leftmost slot takes every digit left over.
            const std::size_t slotsRight = wholeSlots - ++wholeSlot;
            if (wholeSlot == 1) {
                if (whole.size() > slotsRight)
                    text += QString::fromLatin1(whole.substr(0, whole.size() - slotsRight));
            } else if (whole.size() > slotsRight) {
                text += QLatin1Char(whole[whole.size() - slotsRight - 1]);
            }
        } else if (fractionSlot < fractionShown) {
            text += QLatin1Char(number.fraction[fractionSlot++]);
        }
    }
    return text;
}

QString BoolText(bool value) { return QString::fromUtf8(value ? texts::kTrueText : texts::kFalseText); }

bool IsTrueText(QStringView text)
{
    // The file's plain values lose their leading blank, so " True" written by hand reads as "True".
    return text.trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
}

QChar UserDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

QString ChannelName(const QString& caption)
{
    QString name = caption.trimmed();
    // Colons are stripped only while they end the text: "Thermo1:" gives "Thermo1", and a blank
    // between colons stops the stripping before the final trim.
    while (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

QString SpokenValue(const QString& caption, const QString& shown)
{
    const QString name = ChannelName(caption);
    const QString value = shown.trimmed();
    // A caption that reduces to nothing leaves just the trimmed value; otherwise "FAN1:" and "
    // 4500" give "FAN1: 4500".
    return name.isEmpty() ? value : name + QStringLiteral(": ") + value;
}

} // namespace zorva
