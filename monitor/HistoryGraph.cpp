#include "monitor/HistoryGraph.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QPainter>

namespace zorva {

namespace {

// The picture holds six colours, so it keeps one byte per pixel: an index into this table.
enum Ink : uchar { kWhite, kBlack, kScale, kFirstFan };
const QList<QRgb> kInks{qRgb(255, 255, 255), qRgb(0, 0, 0),   qRgb(200, 42, 254),
                        qRgb(255, 0, 0),     qRgb(0, 0, 255), qRgb(0, 255, 0)};

constexpr int kScaleLineColumn = 15; // the scale line is two columns wide: 15 and 16
constexpr int kTickFirstColumn = 11;
constexpr int kTickLastColumn = 27;
constexpr int kTickFirstRow = 13;
constexpr int kTickSpacing = 10;
constexpr int kPixelsPerPercent = 5;

// The scale marks are tiny pixel glyphs rather than font text, so the picture looks the same
// whatever fonts the machine has.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
using Glyph = std::array<const char*, kGlyphHeight>;
constexpr Glyph kPercentGlyph{"##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"};
constexpr Glyph kZeroGlyph{".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
constexpr int kGlyphColumn = 6; // leaves the glyphs left of the scale line

void DrawGlyph(QImage& image, const Glyph& glyph, int left, int top, uchar ink)
{
    for (int row = 0; row < kGlyphHeight; ++row)
        for (int column = 0; column < kGlyphWidth; ++column)
            if (glyph[row][column] == '#')
                image.setPixel(left + column, top + row, ink);
}

QImage DrawBackground(int width, int height)
{
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable(kInks);
    image.fill(kWhite);
    for (int row = 0; row < height; ++row) {
        image.setPixel(kScaleLineColumn, row, kScale);
        image.setPixel(kScaleLineColumn + 1, row, kScale);
    }
    for (int row = kTickFirstRow; row < height; row += kTickSpacing)
        for (int column = kTickFirstColumn; column <= kTickLastColumn; ++column)
            image.setPixel(column, row, kScale);
    DrawGlyph(image, kPercentGlyph, kGlyphColumn, 1, kBlack);
    for (int fan = 0; fan < HistoryGraph::kFanCount; ++fan) {
        const int baseline = HistoryGraph::kBaselineRows[fan];
        DrawGlyph(image, kZeroGlyph, kGlyphColumn, baseline - kGlyphHeight / 2, static_cast<uchar>(kFirstFan + fan));
        for (int column = kScaleLineColumn + 2; column < width; ++column)
            image.setPixel(column, baseline, kBlack);
    }
    return image;
}

bool IsFan(int fan) { return fan >= 1 && fan <= HistoryGraph::kFanCount; }

} // namespace

HistoryGraph::HistoryGraph()
    : image_(DrawBackground(kDesignedWidth, kDesignedHeight)), width_(image_.width()), height_(image_.height()),
      curvePositions_(kBaselineRows)
{
}

void HistoryGraph::SetPixel(int x, int y, uchar ink) { image_.scanLine(y)[x] = ink; }

void HistoryGraph::Scroll()
{
    // Row by row in place: the plot area moves one column left (old column 28 drops out) and the
    // newest column opens white with the three baseline points.
    const int newest = width_ - 1;
    const auto moved = static_cast<std::size_t>(newest - kMarginColumns);
    for (int row = 0; row < height_; ++row) {
        uchar* line = image_.scanLine(row);
        std::memmove(line + kMarginColumns, line + kMarginColumns + 1, moved);
        line[newest] = kWhite;
    }
    for (const int baseline : kBaselineRows)
        image_.scanLine(baseline)[newest] = kBlack;
}

void HistoryGraph::PlotFan(int fan, std::int16_t speed, std::int16_t nominal)
{
    if (!IsFan(fan))
        return;
    const int index = fan - 1;
    const int divisor = std::max<int>(nominal, 1);
    // Formed in int, so no speed/nominal pair can wrap; for the speeds the cycle delivers
    // (0..32767) and nominals 1..32767 this is the same 16-bit difference the curve is defined on.
    const int difference = divisor - speed;
    const float deviation = static_cast<float>(difference) / static_cast<float>(divisor) * 100.0f;
    const int row = static_cast<int>(std::floor(deviation * kPixelsPerPercent)) + kBaselineRows[index];
    const int y = std::clamp(row, 0, height_ - 1);

    // The segment spans the two newest columns: the old point and the rows nearer it in the older
    // column, the new point and the rows nearer it in the newest, so the curve has no gap.
    const auto colour = static_cast<uchar>(kFirstFan + index);
    const int from = curvePositions_[index];
    const int steps = std::abs(y - from);
    const int direction = y >= from ? 1 : -1;
    SetPixel(width_ - 2, from, colour);
    SetPixel(width_ - 1, y, colour);
    for (int i = 1; i < steps; ++i)
        SetPixel(2 * i < steps ? width_ - 2 : width_ - 1, from + direction * i, colour);
    curvePositions_[index] = y;
}

void HistoryGraph::Clear() { image_ = DrawBackground(width_, height_); }

int HistoryGraph::CurvePosition(int fan) const { return IsFan(fan) ? curvePositions_[fan - 1] : -1; }

} // namespace zorva
