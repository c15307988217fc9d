/*
 * Checks the fan history graph image pixel by pixel. It covers the fixed background of margin,
 * violet scale and three black baselines, and how PlotFan places each fan's point in the newest
 * column and joins it to the previous one. It also covers how Scroll, Clear and fan numbers
 * outside 1 to 3 change the image and the remembered curve positions. Several tests compare
 * against a freshly built HistoryGraph, so any change to the background drawing shows up in each
 * of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "monitor/HistoryGraph.h"

namespace zorva {
namespace {

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kViolet = 0xffc82afe; // (200, 42, 254)
// Curve colours of fans 1 to 3 in order, indexed by fan minus one.
constexpr QRgb kFanColours[] = {0xffff0000, 0xff0000ff, 0xff00ff00};
// Baseline rows of fans 1, 2 and 3, 60 rows apart; a fan at its nominal speed sits on its own
// baseline.
constexpr int kBaselines[] = {53, 113, 173};
// Rightmost column of the 337-wide image, where the newest point is drawn after each Scroll.
constexpr int kNewest = 336;

// True for the three baseline rows, which the background draws black across the plot area.
bool IsBaselineRow(int row)
{
    return std::find(std::begin(kBaselines), std::end(kBaselines), row) != std::end(kBaselines);
}

// A plot-area column as the background holds it: white, black on the three baselines.
::testing::AssertionResult IsBackgroundColumn(const QImage& image, int column)
{
    // Every row of the column is checked, so a stray pixel anywhere fails with its coordinates.
    for (int row = 0; row < image.height(); ++row) {
        const QRgb expected = IsBaselineRow(row) ? kBlack : kWhite;
        if (image.pixel(column, row) != expected)
            return ::testing::AssertionFailure() << "column " << column << " row " << row;
    }
    return ::testing::AssertionSuccess();
}

// The segment from the previous point in column 335 to the new one in column 336 leaves no gap.
::testing::AssertionResult JoinsPoints(const QImage& image, int fan, int from, int to)
{
    const QRgb colour = kFanColours[fan - 1];
    if (image.pixel(kNewest - 1, from) != colour)
        return ::testing::AssertionFailure() << "previous point (335, " << from << ") not drawn";
    if (image.pixel(kNewest, to) != colour)
        return ::testing::AssertionFailure() << "new point (336, " << to << ") not drawn";
    // Each row between the two heights must be coloured in at least one of the two columns; which
    // of the two holds it is left open.
    for (int row = std::min(from, to); row <= std::max(from, to); ++row)
        if (image.pixel(kNewest - 1, row) != colour && image.pixel(kNewest, row) != colour)
            return ::testing::AssertionFailure() << "gap at row " << row;
    return ::testing::AssertionSuccess();
}

TEST(HistoryGraphTest, BackgroundHasTheDesignedScaleAndABlankPlotArea)
{
    const HistoryGraph graph;
    const QImage& image = graph.Image();
    ASSERT_EQ(image.size(), QSize(337, 227));
    EXPECT_EQ(graph.Width(), 337);
    EXPECT_EQ(graph.Height(), 227);

    // Columns 15 and 16 form the two-pixel scale line over the full height.
    for (int row = 0; row < 227; ++row) {
        EXPECT_EQ(image.pixel(15, row), kViolet) << row;
        EXPECT_EQ(image.pixel(16, row), kViolet) << row;
    }
    // Tick marks every ten rows from 13 to 223 reach from column 11 to 27; the baselines 53, 113
    // and 173 are all 13 plus a multiple of ten, and there the black baseline wins in column 27.
    for (int row = 13; row <= 223; row += 10) {
        EXPECT_EQ(image.pixel(11, row), kViolet) << row;
        EXPECT_EQ(image.pixel(27, row), IsBaselineRow(row) ? kBlack : kViolet) << row;
    }
    EXPECT_EQ(image.pixel(27, 18), kWhite) << "no tick between the tick rows";
    EXPECT_EQ(image.pixel(17, 53), kBlack) << "baseline starts right of the scale line";

    // Each baseline carries a "0" in its fan's colour inside the margin, left of the scale line.
    for (int fan = 0; fan < 3; ++fan) {
        // Counts pixels in the fan's colour within six rows of its baseline, left of the scale
        // line; one pixel is enough, so the glyph's exact shape is not fixed.
        int marks = 0;
        for (int row = kBaselines[fan] - 6; row <= kBaselines[fan] + 6; ++row)
            for (int column = 0; column < 15; ++column)
                marks += image.pixel(column, row) == kFanColours[fan] ? 1 : 0;
        EXPECT_GT(marks, 0) << "fan " << fan + 1;
    }
    int percentMarks = 0;
    // Any non-white pixel in the top twelve rows of the margin counts as a percent mark.
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 15; ++column)
            percentMarks += image.pixel(column, row) == kWhite ? 0 : 1;
    EXPECT_GT(percentMarks, 0);

    // From column 28 on, with nothing plotted, every column must be plain background.
    for (int column = 28; column <= kNewest; ++column)
        ASSERT_TRUE(IsBackgroundColumn(image, column));
}

// One plotting case: the fan, its speed and nominal speed, and the row its point must land on.
struct CurveCase {
    const char* name;
    int fan;
    std::int16_t speed;
    std::int16_t nominal;
    int row;
};

class FanCurveTest : public ::testing::TestWithParam<CurveCase> {};

TEST_P(FanCurveTest, PlotsTheDeviationRowJoinedToTheBaseline)
{
    const CurveCase& c = GetParam();
    HistoryGraph graph;
    // Scrolling first puts the point into a fresh newest column, with its segment starting from
    // the baseline in column 335.
    graph.Scroll();
    graph.PlotFan(c.fan, c.speed, c.nominal);

    EXPECT_EQ(graph.CurvePosition(c.fan), c.row);
    EXPECT_TRUE(JoinsPoints(graph.Image(), c.fan, kBaselines[c.fan - 1], c.row));
}

// The expected rows agree with baseline plus five rows per percent below nominal, rounded down and
// held within 0 to 226. Fan 1 at 4000 of 4500 is 11.1 % slow, so 53 + 55.6 gives 108. Fan 2 at
// 4800 is 6.7 % fast, so 113 - 33.3 gives 79.7, rounded down to 79. A speed of 5000 would land
// above row 0, and 255 below row 226.
INSTANTIATE_TEST_SUITE_P(Rows, FanCurveTest,
                         ::testing::Values(CurveCase{"AtNominalOnBaseline", 1, 4500, 4500, 53},
                                           CurveCase{"Fan1SlowBelow", 1, 4000, 4500, 108},
                                           CurveCase{"Fan2FastFloorsTowardsMinusInfinity", 2, 4800, 4500, 79},
                                           CurveCase{"StandingFanOnLastRow", 1, 255, 4500, 226},
                                           CurveCase{"StandingFan3OnLastRow", 3, 255, 4500, 226},
                                           CurveCase{"FarTooFastOnRowZero", 1, 5000, 4500, 0},
                                           CurveCase{"NominalZeroTakenAsOne", 1, 1, 0, 53},
                                           CurveCase{"NegativeNominalTakenAsOne", 3, 1, -5, 173},
                                           CurveCase{"ExtremeDifferenceDoesNotWrap", 2, -32768, 32767, 226}),
                         [](const ::testing::TestParamInfo<CurveCase>& param) { return param.param.name; });

TEST(HistoryGraphTest, EachSegmentStartsAtThePreviousPointAfterAScroll)
{
    HistoryGraph graph;
    graph.Scroll();
    // The second point's segment starts from 108, where the first ended, now shifted into column
    // 335 by the scroll.
    graph.PlotFan(1, 4000, 4500);
    graph.Scroll();
    graph.PlotFan(1, 4500, 4500);
    EXPECT_TRUE(JoinsPoints(graph.Image(), 1, 108, 53));
    EXPECT_EQ(graph.CurvePosition(1), 53);
    EXPECT_EQ(graph.CurvePosition(2), 113) << "other fans keep their positions";
}

TEST(HistoryGraphTest, ScrollMovesThePlotLeftAndOpensABlankNewestColumn)
{
    HistoryGraph graph;
    graph.Scroll();
    graph.PlotFan(2, 4800, 4500);
    // copy() keeps a snapshot of the image to compare against after the scroll.
    const QImage before = graph.Image().copy();

    graph.Scroll();
    const QImage& after = graph.Image();
    // Every plot column must hold what its right neighbour held before, which means a shift by
    // exactly one column.
    for (int column = 28; column < kNewest; ++column)
        for (int row = 0; row < 227; ++row)
            ASSERT_EQ(after.pixel(column, row), before.pixel(column + 1, row)) << "column " << column << " row " << row;
    EXPECT_TRUE(IsBackgroundColumn(after, kNewest));
    // The 28 margin columns, with the scale and labels, do not move.
    EXPECT_EQ(after.copy(0, 0, 28, 227), before.copy(0, 0, 28, 227)) << "margin untouched";
}

TEST(HistoryGraphTest, CurvesLeaveThePlotAreaAndTheBackgroundStaysIntact)
{
    HistoryGraph graph;
    // 400 ticks, more than the plot's width, with fan 3 switching between standing and nominal so
    // that it draws a tall segment on every tick.
    for (int tick = 0; tick < 400; ++tick) {
        graph.Scroll();
        graph.PlotFan(1, static_cast<std::int16_t>(4000 + tick), 4500);
        graph.PlotFan(2, static_cast<std::int16_t>(4900 - tick), 4500);
        graph.PlotFan(3, tick % 2 == 0 ? 255 : 4500, 4500);
    }
    // The plot area spans 309 columns; a column more and the last segment's start is gone too.
    for (int tick = 0; tick < 310; ++tick)
        graph.Scroll();
    // After 310 blank scrolls nothing of the curves remains, so the image must equal a new
    // graph's.
    EXPECT_EQ(graph.Image(), HistoryGraph().Image());
}

TEST(HistoryGraphTest, ClearRestoresTheBackgroundButKeepsCurvePositions)
{
    HistoryGraph graph;
    graph.Scroll();
    graph.PlotFan(1, 4000, 4500);
    graph.PlotFan(2, 4800, 4500);

    // Clear redraws only the background; the last plotted positions 108 and 79 stay, and so does
    // fan 3's untouched baseline 173.
    graph.Clear();
    EXPECT_EQ(graph.Image(), HistoryGraph().Image());
    EXPECT_EQ(graph.CurvePosition(1), 108);
    EXPECT_EQ(graph.CurvePosition(2), 79);
    EXPECT_EQ(graph.CurvePosition(3), 173);

    graph.Scroll();
    graph.PlotFan(1, 4500, 4500);
    EXPECT_TRUE(JoinsPoints(graph.Image(), 1, 108, 53)) << "the curve continues from its last height";
}

TEST(HistoryGraphTest, FansOutsideOneToThreeDrawNothing)
{
    HistoryGraph graph;
    graph.Scroll();
    // Fan numbers 0 and 4 fall outside 1 to 3: nothing is drawn and CurvePosition reports -1 for
    // them.
    graph.PlotFan(0, 255, 4500);
    graph.PlotFan(4, 255, 4500);
    EXPECT_EQ(graph.Image(), HistoryGraph().Image());
    EXPECT_EQ(graph.CurvePosition(0), -1);
    EXPECT_EQ(graph.CurvePosition(4), -1);
}

} // namespace
} // namespace zorva
