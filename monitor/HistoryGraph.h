#pragma once

#include <array>
#include <cstdint>

#include <QImage>

namespace zorva {

// Strip chart of the fans' deviation from their nominal speeds: one pixel column per tick,
// newest at the right, 5 rows per percent, slower fans below their baseline.
class HistoryGraph {
public:
    static constexpr int kFanCount = 3;
    static constexpr int kDesignedWidth = 337;
    static constexpr int kDesignedHeight = 227;
    static constexpr int kMarginColumns = 28; // columns 0..27 hold the scale and are never plotted on
    static constexpr std::array<int, kFanCount> kBaselineRows{53, 113, 173};

    HistoryGraph();

    // Moves the plot area one column to the left and opens a blank newest column.
    void Scroll();
    // Draws fan (1..3)'s segment from its last point in the second-newest column to the new point
    // in the newest column. A fan outside 1..3 draws nothing.
    void PlotFan(int fan, std::int16_t speed, std::int16_t nominal);
    // Wipes the curves; the curve positions are kept so each curve continues from its last height.
    void Clear();

    const QImage& Image() const { return image_; }
    // Row of fan (1..3)'s last plotted point; -1 for a fan outside 1..3.
    int CurvePosition(int fan) const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void SetPixel(int x, int y, uchar ink);

    QImage image_;
    int width_;
    int height_;
    std::array<int, kFanCount> curvePositions_;
};

} // namespace zorva
