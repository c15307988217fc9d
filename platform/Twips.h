#pragma once
#include <cmath>

namespace zorva {

// Windows are designed in twips; the screen shows 15 twips per pixel.
inline constexpr int kTwipsPerPixel = 15;

// The nearest whole pixel.
inline int TwipsToPixels(int twips)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}
inline int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

} // namespace zorva
