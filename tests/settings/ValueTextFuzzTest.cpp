/*
 * Randomised checks of the ValueText helpers, each with a fixed seed so a run repeats the same
 * inputs. The first test generates texts from a small alphabet and compares ParseLeadingNumber
 * with strtod_l in the C locale. The second feeds special and random bit-pattern floats to
 * GeneralFloat and FormatPattern and bounds how far the printed text strays from the value. The
 * third checks that decimals of up to six digits survive GeneralFloat and parse back exactly.
 */
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <locale.h>

#include "settings/ValueText.h"

namespace zorva {
namespace {

// The C library's own reading of the same text, with 'D' exponents spelled as 'E'.
double ReferenceParse(const QString& text)
{
    // A C locale built once, so the reference reads '.' as the decimal point whatever the process
    // locale is.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    QByteArray bytes = text.toLatin1();
    // ParseLeadingNumber takes 'd' and 'D' as exponent markers and strtod does not, so they are
    // rewritten before comparing.
    bytes.replace('d', 'e').replace('D', 'E');
    return strtod_l(bytes.constData(), nullptr, c);
}

TEST(ValueTextFuzz, RandomTextsParseAsTheCLibraryReadsThem)
{
    std::mt19937 random(20240611);
    const char alphabet[] = " \t\r\n+-.eEdD0123456789,xT";
    std::uniform_int_distribution<int> length(0, 30);
    // The size minus two skips the closing null of the array, so only real alphabet characters are
    // drawn.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
    for (int n = 0; n < 5000; ++n) {
        QString text;
        for (int i = length(random); i > 0; --i)
            text += QLatin1Char(alphabet[pick(random)]);
        const double parsed = ParseLeadingNumber(text);
        ASSERT_FALSE(std::isnan(parsed)) << text.toStdString();
        // strtod would read "0x.." as hexadecimal, which the number parse does not know.
        if (!text.contains(u'x')) {
            ASSERT_EQ(parsed, ReferenceParse(text)) << text.toStdString();
        }
    }
}

TEST(ValueTextFuzz, RandomFloatsGiveSaneTexts)
{
    std::mt19937 random(7);
    // clang-format off
    const float specials[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), -0.0f};
    // clang-format on
    const char16_t* patterns[] = {u"##.00°C", u"##.#0°", u"#.## V", u"+##.## V", u"#0.#0", u"#.0", u"0", u"x#y.#z0"};
    for (int n = 0; n < 6000; ++n) {
        // The first seven rounds use the special values; after that any 32-bit pattern is taken as
        // a float, NaNs and subnormals included.
        const float value = n < 7 ? specials[n] : std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        const QString text = GeneralFloat(value, u'.');
        for (const char16_t* pattern : patterns)
            ASSERT_FALSE(FormatPattern(value, QString::fromUtf16(pattern), u',').isEmpty());
        if (!std::isfinite(value))
            continue;
        ASSERT_FALSE(text.contains(u'e') || text.startsWith(u' ')) << text.toStdString();
        // Seven digits hold the value to within half a unit of the seventh digit.
        const auto back = static_cast<float>(ParseLeadingNumber(text));
        // The bound is one millionth of the value, with denorm_min as a floor so values near zero
        // can still match.
        ASSERT_LE(std::fabs(back - value), std::max(std::fabs(value) * 1e-6f, std::numeric_limits<float>::denorm_min()))
            << text.toStdString();
        if (std::fabs(value) < 1e6f) {
            // Two decimals place the shown value within 0.005 of the true one, plus relative error
            // for larger values.
            const double shown = ParseLeadingNumber(FormatPattern(value, u"#0.00", u'.'));
            ASSERT_LE(std::fabs(shown - value), 0.005 + std::fabs(value) * 1e-6) << value;
        }
    }
}

TEST(ValueTextFuzz, SixDigitDecimalsRoundTripExactly)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> mantissa(1, 999999);
    std::uniform_int_distribution<int> exponent(-40, 32);
    for (int n = 0; n < 5000; ++n) {
        // Texts like "123456e-7": at most six digits with an exponent that reaches beyond float's
        // normal range.
        const QString decimal = QStringLiteral("%1e%2").arg(mantissa(random)).arg(exponent(random));
        const auto value = static_cast<float>(ParseLeadingNumber(decimal));
        // Zero, subnormal and infinite results are skipped, as only normal floats promise the
        // exact round trip.
        if (std::fpclassify(value) != FP_NORMAL)
            continue;
        ASSERT_EQ(static_cast<float>(ParseLeadingNumber(GeneralFloat(value, u'.'))), value) << decimal.toStdString();
    }
}

} // namespace
} // namespace zorva
