/*
 * Table-driven tests that pin exact results of the ValueText helpers: leading-number parsing,
 * half-even rounding, clamped conversion to whole numbers, blank-led and boolean texts,
 * GeneralFloat and FormatPattern. Each test loops over its cases and prints the failing input
 * alongside the mismatch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "settings/ValueText.h"

namespace zorva {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ParseLeadingNumber, TakesTheLeadingNumberOnly)
{
    // clang-format off
    const struct { const char16_t* text; double expected; } cases[] = {
        {u"", 0}, {u"false", 0}, {u" True", 0}, {u".", 0}, {u"-", 0}, {u"- 5", 0}, {u"+-1", 0}, {u"0x10", 0},
        {u" 45", 45}, {u"\t\r\n 12", 12}, {u"-3", -3}, {u"+2.5", 2.5}, {u"00012", 12},
        {u"1,5", 1}, {u"23,5", 23}, {u"1.2.3", 1.2}, {u".5", 0.5}, {u"5.", 5}, {u"12abc", 12},
        {u"4500.5", 4500.5}, {u"-.5e1", -5}, {u"1e3", 1000}, {u"1E+2", 100}, {u"1d2", 100}, {u"2D-1", 0.2},
        {u"1e", 1}, {u"1e+", 1}, {u"1ex", 1}, {u"3e2.5", 300}, {u"0.0000000001e10", 1},
        {u"1e400", kInf}, {u"-1e400", -kInf}, {u"1e99999999999999999999", kInf}, {u"1e-400", 0},
        {u"0.000000000000000000000000000000000000000000000000000000000001e60", 1},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ParseLeadingNumber(QString::fromUtf16(c.text)), c.expected)
            << QString::fromUtf16(c.text).toStdString();
}

// Ties go to the even neighbour, NaN gives 0, and values beyond the qint64 range stop at its
// limits.
TEST(RoundHalfEven, RoundsTiesToEvenAndSaturates)
{
    // clang-format off
    const struct { double value; qint64 expected; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {4500.5, 4500}, {4501.5, 4502}, {4500.7, 4501},
        {std::nan(""), 0}, {kInf, std::numeric_limits<qint64>::max()}, {-kInf, std::numeric_limits<qint64>::min()},
        {1e300, std::numeric_limits<qint64>::max()},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
}

// NaN gives 0 when 0 lies in range, else the lower bound; 22.5 gives 22 by half-even rounding
// before the clamp.
TEST(ToWhole, ClampsInsteadOfWrapping)
{
    // clang-format off
    const struct { double value; int min, max, expected; } cases[] = {
        {300, 0, 255, 255}, {-5, 0, 255, 0}, {255.4, 0, 255, 255}, {0, 1, 30, 1}, {99, 1, 30, 30},
        {std::nan(""), 1, 30, 1}, {std::nan(""), -10, 10, 0}, {70000, -32768, 32767, 32767},
        {-1e300, -32768, 32767, -32768}, {22.5, 10, 40, 22},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ToWhole(c.value, c.min, c.max), c.expected) << c.value;
}

TEST(TextForms, BlankLedWholeNumbersAndBooleans)
{
    // Non-negative numbers get one leading blank; negatives keep only the minus sign.
    EXPECT_EQ(BlankLed(45), " 45");
    EXPECT_EQ(BlankLed(0), " 0");
    EXPECT_EQ(BlankLed(-3), "-3");
    EXPECT_EQ(BoolText(true), " True");
    EXPECT_EQ(BoolText(false), " False");
    // Blanks and tabs around the word are ignored and case does not matter, but text inside or
    // after the word breaks the match.
    for (const char16_t* text : {u" True", u"True", u"true", u" TRUE ", u"\ttrue"})
        EXPECT_TRUE(IsTrueText(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
    for (const char16_t* text : {u"", u"false", u" False", u"1", u"-1", u"True1", u"T rue", u"yes"})
        EXPECT_FALSE(IsTrueText(QString::fromUtf16(text))) << QString::fromUtf16(text).toStdString();
}

TEST(GeneralFloat, ShortestTextWithAtMostSevenDigits)
{
    // clang-format off
    const struct { float value; const char* expected; } cases[] = {
        {52, "52"}, {52.5f, "52.5"}, {2.08f, "2.08"}, {12.0384f, "12.0384"}, {0.5f, "0.5"}, {40, "40"},
        {23.5f, "23.5"}, {-2.25f, "-2.25"}, {0.1f, "0.1"}, {1.0f / 3, "0.3333333"}, {1234567, "1234567"},
        {0.0f, "0"}, {-0.0f, "0"}, {1e10f, "10000000000"}, {1e-5f, "0.00001"},
        // More than seven digits would be needed: the seven-digit text is the closest it gets.
        {16777216, "16777220"},
        {std::numeric_limits<float>::max(), "340282300000000000000000000000000000000"},
        {std::numeric_limits<float>::denorm_min(),
         "0.000000000000000000000000000000000000000000001"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Inf"},
        {-std::numeric_limits<float>::infinity(), "-Inf"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(GeneralFloat(c.value, u'.'), c.expected) << c.value;
    // The given separator replaces the point.
    EXPECT_EQ(GeneralFloat(23.5f, u','), "23,5");
    EXPECT_EQ(GeneralFloat(-0.5f, u','), "-0,5");
}

TEST(FormatPattern, DisplayPatterns)
{
    const struct {
        float value;
        const char16_t* pattern;
        const char16_t* expected;
    } cases[] = {
        {45, u"##.00°C", u"45.00°C"},
        {40.5f, u"##.#0°C", u"40.50°C"},
        {40, u"##.#0°", u"40.00°"},
        {30, u"##.#0°", u"30.00°"},
        {0.5f, u"##.#0°", u".50°"},
        {1.712f, u"#.## V", u"1.71 V"},
        {2, u"#.## V", u"2. V"},
        {1.7f, u"#.## V", u"1.7 V"},
        {1.05f, u"#.## V", u"1.05 V"},
        {2.08f, u"#.## V", u"2.08 V"},
        {12.0384f, u"+##.## V", u"+12.04 V"},
        {5.02f, u"+#.## V", u"+5.02 V"},
        {11.94f, u"-##.## V", u"-11.94 V"},
        {4.97f, u"-#.## V", u"-4.97 V"},
        {2.5f, u"#0.#0", u"2.50"},
        {0, u"#0.#0", u"0.00"},
        {0.004f, u"#0.#0", u"0.00"},
        {2.2f, u"#.0", u"2.2"},
        {0.5f, u"#.0", u".5"},
        {123, u"##.00", u"123.00"},
        {5, u"00.0", u"05.0"},
        {12.5f, u".00", u"12.50"},
        {0.004f, u"#.##", u"."},
        {9.999f, u"#.##", u"10."},
        // Ties round away from zero on the value's shortest decimal text.
        {1.005f, u"#.##", u"1.01"},
        {0.125f, u"#.##", u".13"},
        {-0.125f, u"#.##", u"-.13"},
        {2.5f, u"#0", u"3"},
        {-2.5f, u"#0.#0", u"-2.50"},
        {-0.001f, u"#0.00", u"0.00"}, // rounds to zero: no minus sign
        {7, u"", u""},
        {7, u"V", u"V"},
        {std::numeric_limits<float>::quiet_NaN(), u"##.00°C", u"NaN°C"},
        {std::numeric_limits<float>::infinity(), u"+#.## V", u"+Inf V"},
        {-std::numeric_limits<float>::infinity(), u"#0.#0 %", u"-Inf %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPattern(c.value, QString::fromUtf16(c.pattern), u'.'), QString::fromUtf16(c.expected))
            << c.value << " in " << QString::fromUtf16(c.pattern).toStdString();
}

TEST(FormatPattern, UsesTheGivenSeparator)
{
    EXPECT_EQ(FormatPattern(45, u"##.00°C", u','), QString::fromUtf16(u"45,00°C"));
    // The separator is kept even when no fraction digits follow.
    EXPECT_EQ(FormatPattern(2, u"#.## V", u','), "2, V");
    EXPECT_EQ(FormatPattern(2.5f, u"#0.#0", u','), "2,50");
}

} // namespace
} // namespace zorva
