/*
 * Checks FanSpread, which keeps the highest and lowest speed seen for each fan and returns their
 * difference as a percentage of the nominal speed. The starting extremes are 0 and 20000, so the
 * first speed of a fan becomes both its highest and lowest and gives a spread of zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "monitor/FanSpread.h"

namespace zorva {
namespace {

TEST(FanSpreadTest, FirstSpeedSetsBothExtremesAndGivesZero)
{
    FanSpread spread;
    EXPECT_EQ(spread.Highest(1), 0);
    EXPECT_EQ(spread.Lowest(1), 20000);

    EXPECT_FLOAT_EQ(spread.Update(1, 4500, 4500), 0.0f);
    EXPECT_EQ(spread.Highest(1), 4500);
    EXPECT_EQ(spread.Lowest(1), 4500);
}

TEST(FanSpreadTest, ExtremesFollowEachFansOwnSpeeds)
{
    FanSpread spread;
    spread.Update(1, 2000, 2000);
    EXPECT_FLOAT_EQ(spread.Update(3, 3000, 4500), 0.0f);
    EXPECT_EQ(spread.Lowest(3), 3000) << "fan 1's speed does not enter fan 3's extremes";

    // The lowest falls to 2910 while the highest stays at 3000, so the spread is (3000 - 2910) /
    // 4500 x 100 = 2 %; then 3045 gives (3045 - 2910) / 4500 x 100 = 3 %.
    EXPECT_FLOAT_EQ(spread.Update(3, 2910, 4500), 90.0f / 4500.0f * 100.0f);
    EXPECT_FLOAT_EQ(spread.Update(3, 3045, 4500), 135.0f / 4500.0f * 100.0f);
    EXPECT_FLOAT_EQ(spread.Update(3, 3000, 4500), 135.0f / 4500.0f * 100.0f) << "a speed inside keeps the spread";
    EXPECT_EQ(spread.Highest(3), 3045);
    EXPECT_EQ(spread.Lowest(3), 2910);
    EXPECT_EQ(spread.Highest(1), 2000);
}

TEST(FanSpreadTest, StandingFanEntersAs255)
{
    FanSpread spread;
    spread.Update(2, 4500, 4500);
    // 255 counts like any other speed: (4500 - 255) / 4500 x 100.
    EXPECT_FLOAT_EQ(spread.Update(2, 255, 4500), 4245.0f / 4500.0f * 100.0f);
    EXPECT_EQ(spread.Lowest(2), 255);
}

TEST(FanSpreadTest, SpeedAboveTheSixteenBitRangeIsHeldAtItsTop)
{
    FanSpread spread;
    // 40000 is held at 32767, which becomes the highest; the lowest stays at its starting 20000
    // because 32767 lies above it.
    spread.Update(1, 40000, 4500);
    EXPECT_EQ(spread.Highest(1), 32767);
    EXPECT_EQ(spread.Lowest(1), 20000) << "no wrap into a negative lowest speed";
    EXPECT_FLOAT_EQ(spread.Update(1, 4500, 4500), 28267.0f / 4500.0f * 100.0f);
}

TEST(FanSpreadTest, NominalBelowOneIsTakenAsOne)
{
    FanSpread spread;
    // With the nominal taken as 1, 4500 followed by 4400 gives (4500 - 4400) / 1 x 100 = 10000.
    EXPECT_FLOAT_EQ(spread.Update(1, 4500, 0), 0.0f);
    const float result = spread.Update(1, 4400, 0);
    EXPECT_TRUE(std::isfinite(result));
    EXPECT_FLOAT_EQ(result, 10000.0f);
    EXPECT_FLOAT_EQ(spread.Update(1, 4400, -3), 10000.0f);
}

TEST(FanSpreadTest, ResetBringsBackTheStartingExtremes)
{
    FanSpread spread;
    for (int fan = 1; fan <= 3; ++fan) {
        spread.Update(fan, 4000, 4500);
        spread.Update(fan, 4600, 4500);
    }
    // Reset returns every fan to the starting extremes of 0 and 20000.
    spread.Reset();
    for (int fan = 1; fan <= 3; ++fan) {
        EXPECT_EQ(spread.Highest(fan), 0);
        EXPECT_EQ(spread.Lowest(fan), 20000);
    }
    EXPECT_FLOAT_EQ(spread.Update(2, 4300, 4500), 0.0f) << "the next speed sets both extremes again";
}

} // namespace
} // namespace zorva
