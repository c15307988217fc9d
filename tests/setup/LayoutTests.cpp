/*
 * Tests the twip geometry rules by comparing whole Geometry maps. LaidOut repeats the window's
 * order of steps: LayoutWindow, then CentrePicture1, then LayoutTab for each tab at Tabla's size.
 * The tests show that laying out is idempotent and takes positions only from other controls. They
 * also show that widening the window shifts controls by fixed fractions, and that the info tab and
 * out-of-range indices move nothing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "setup/Layout.h"

namespace zorva {
namespace {

constexpr int kTabCount = 6;

// The design geometry laid out as the window does it: the window at width W, then every tab.
Geometry LaidOut(Geometry g, int W)
{
    LayoutWindow(g, W);
    CentrePicture1(g);
    const TwipRect tabla = g.at("Tabla");
    // Tabla is read after the window pass, so each tab is laid out at the tab control's final
    // size.
    for (int tab = 0; tab < kTabCount; ++tab)
        LayoutTab(g, tab, tabla.width, tabla.height);
    return g;
}

// These names keep their left edge in the scramble below, so only their top is disturbed.
const std::set<std::string> kKeptLeft{"T1min", "T1max", "T2min", "T2max", "T3min", "T3max", "Szor1", "Szor2", "Szor3"};

TEST(Layout, LayingOutAgainFromAnyPositionGivesTheSamePositions)
{
    const int W = PixelsToTwips(800);
    const Geometry design = DesignGeometry();
    const Geometry once = LaidOut(design, W);
    EXPECT_EQ(LaidOut(once, W), once);

    // Every placed control must be placed from the others, never from where it stood before.
    Geometry scrambled = design;
    // Lefts move by 7777 and tops by -3333, so any rule that reads a control's own old position
    // would land it somewhere else.
    for (auto& [name, rect] : scrambled) {
        if (!kKeptLeft.contains(name))
            rect.left += 7777;
        rect.top -= 3333;
    }
    const Geometry again = LaidOut(scrambled, W);
    for (const auto& [name, rect] : once) {
        if (rect == design.at(name))
            continue; // not placed by any rule
        EXPECT_EQ(again.at(name), rect) << name;
    }
}

TEST(Layout, WideningTheWindowShiftsTheColumnByOnePercentAndHatterByAQuarter)
{
    const int W = 12000;
    const int N = 4000;
    const Geometry narrow = LaidOut(DesignGeometry(), W);
    const Geometry wide = LaidOut(DesignGeometry(), W + N);
    const std::set<std::string> onWindow{"Image4", "Termo1", "Termo2", "Termo3", "Hof1",  "Hof2",  "Hof3", "Frame7",
                                         "Image3", "F1",     "F2",     "F3",     "Ertek", "ert2",  "ert3", "Frame6",
                                         "Image2", "Label2", "Label3", "Label4", "Core1", "Core2", "IO",   "Label5",
                                         "Label6", "Label7", "Label8", "VP5",    "VN5",   "VP12",  "VN12", "Tabla"};
    for (const auto& [name, before] : narrow) {
        const TwipRect& after = wide.at(name);
        int shift = 0;
        // With N = 4000 twips, the listed column moves by 40 and Hatter by 1000. Every other
        // control keeps its left, and no control changes its top or size.
        if (onWindow.contains(name))
            shift = N / 100;
        if (name == "Hatter")
            shift = N / 4;
        EXPECT_EQ(after.left - before.left, shift) << name;
        EXPECT_EQ(after.top, before.top) << name;
        EXPECT_EQ(after.width, before.width) << name;
        EXPECT_EQ(after.height, before.height) << name;
    }
}

// The graph is lifted by the buttons' height plus 200 twips, and the buttons hang 100 under it,
// so they end 100 twips above the tab control's bottom edge.
TEST(Layout, AnalysisTabPutsTheGraphAboveItsButtonsAtTheBottom)
{
    Geometry g = DesignGeometry();
    const int T = 6000;
    const int H = 5400;
    // Index 4 is the analysis tab. With H = 5400 and Jelm of height h, Anal ends at 5200 - h, Jelm
    // starts at 5300 - h, and Jelm ends at 5300.
    LayoutTab(g, 4, T, H);
    const TwipRect& anal = g.at("Anal");
    const TwipRect& jelm = g.at("Jelm");
    EXPECT_EQ(anal.Bottom(), H - jelm.height - 200);
    EXPECT_EQ(jelm.top, anal.Bottom() + 100);
    EXPECT_EQ(jelm.Bottom(), H - 100);
    EXPECT_EQ(g.at("Torles").Right(), anal.Right());
    EXPECT_EQ(g.at("Torles").top, jelm.top);
    EXPECT_EQ(g.at("Piros").Bottom(), anal.top - 20);
    EXPECT_EQ(g.at("Zold").Right(), anal.Right());
}

TEST(Layout, InfoTabAndUnknownTabsMoveNothing)
{
    const Geometry design = DesignGeometry();
    // Index 5 is the info tab, 6 lies past the last of the kTabCount tabs and -1 lies before the
    // first. All three must leave the geometry equal to the design.
    for (int index : {5, 6, -1}) {
        Geometry g = design;
        LayoutTab(g, index, 5000, 5000);
        EXPECT_EQ(g, design) << index;
    }
}

TEST(Layout, SpinnersSitAgainstTheBoxesThatShowTheirValues)
{
    const Geometry g = LaidOut(DesignGeometry(), 12000);
    const std::pair<const char*, const char*> pairs[] = {{"fol_le1", "Thria"}, {"Udc1", "Co1a"},  {"Udc2", "Co2a"},
                                                         {"Udio", "Ioa"},      {"Difup", "DifT"}, {"fol1", "ido"}};
    for (const auto& [spinner, box] : pairs) {
        // Each spinner starts where its box ends and matches the box's top and height.
        EXPECT_EQ(g.at(spinner).left, g.at(box).Right()) << spinner;
        EXPECT_EQ(g.at(spinner).top, g.at(box).top) << spinner;
        EXPECT_EQ(g.at(spinner).height, g.at(box).height) << spinner;
    }
}

TEST(Layout, StartUpSizeHoldsTheOverviewColumnAndTheTabControl)
{
    Geometry g = DesignGeometry();
    // The size is taken from the design geometry, and only the window pass runs before the checks
    // that Tabla and Hatter fit inside it.
    const TwipSize size = InitialWindowSize(g);
    LayoutWindow(g, size.width);
    const TwipRect& tabla = g.at("Tabla");
    EXPECT_LE(tabla.Right(), size.width);
    EXPECT_LE(tabla.Bottom(), size.height);
    EXPECT_LE(g.at("Hatter").Bottom(), size.height);
    EXPECT_LT(g.at("Frame6").Right(), tabla.left);
    EXPECT_LT(g.at("VP5").Right(), tabla.left);
}

} // namespace
} // namespace zorva
