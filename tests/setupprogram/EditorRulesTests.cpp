/*
 * Table-driven checks of the text rules behind the editors. They cover speed and alarm temperature
 * parsing, and nominal voltage and extreme label formatting. They also cover the setup window
 * title built from a chip identity and three version numbers.
 */
#include <gtest/gtest.h>

#include <optional>

#include "setup/EditorRules.h"
#include "setup/SetupTitle.h"
#include "tests/support/QtPrinters.h"

namespace zorva {
namespace {

TEST(EditorRules, SpeedFromText)
{
    // Negative speeds are made positive, trailing non-digits are dropped, and text with no leading
    // number gives 0. Values past 32767 in either sign give no value at all.
    const std::pair<const char*, std::optional<std::int16_t>> cases[] = {{" 4500", 4500},  {"-3000", 3000},
                                                                         {"-2.5", 3},      {"2.9", 2},
                                                                         {"32767", 32767}, {"32768", {}},
                                                                         {"-32768", {}},   {"1e9", {}},
                                                                         {"12abc", 12},    {"abc", 0},
                                                                         {"", 0},          {"4,5", 4}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(SpeedFromText(QString::fromUtf8(text)), expected) << text;
}

TEST(EditorRules, AlarmTemperatures)
{
    // The alarm-on value is capped at 80 and made positive; the off value is read as is, and empty
    // text gives 0.
    const std::pair<const char*, int> on[] = {{"120", 80},   {"80", 80},    {"79.9", 79},
                                              {"-45.5", 46}, {"1e300", 80}, {"x", 0}};
    for (const auto& [text, expected] : on)
        EXPECT_EQ(AlarmOnFromText(QString::fromUtf8(text)), expected) << text;
    EXPECT_EQ(AlarmOffFromText(u" 80"), 80);
    EXPECT_EQ(AlarmOffFromText(u""), 0);
}

TEST(EditorRules, NumberTexts)
{
    EXPECT_FLOAT_EQ(NominalFromTenths(22), 2.2f);
    // Non-negative values get a leading space where a minus would go, and whole numbers show no
    // decimals.
    EXPECT_EQ(ExtremeLabelText(40.0f), " 40");
    EXPECT_EQ(ExtremeLabelText(23.5f), " 23.5");
    EXPECT_EQ(ExtremeLabelText(-5.5f), "-5.5");
}

TEST(SetupTitle, NamesTheChipOrItsIdentificationThenTheVersion)
{
    ChipIdentity w83781d;
    w83781d.text = "5CA3";
    w83781d.matches = true;
    // A matching identity puts the chip's name in the title; any other shows ID: with its text.
    // The version numbers follow, separated by a dot and a space.
    EXPECT_EQ(SetupWindowTitle(w83781d, 1, 1, 3), "Zorva Darudedurovuvid W83781D [Setup] V 1. 1. 3");
    ChipIdentity foreign;
    foreign.text = "FFFF";
    EXPECT_EQ(SetupWindowTitle(foreign, 2, 0, 13), "Zorva Darudedurovuvid ID:FFFF [Setup] V 2. 0. 13");
}

} // namespace
} // namespace zorva
