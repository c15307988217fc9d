/*
 * Shared twip arithmetic for placing controls: rounding, vertical centring, spinner and
 * selector-row placement, and design sizes converted to pixels.
 */
#include "setup/pages/LayoutRules.h"

#include <cmath>
#include <string>

namespace zorva {

// std::lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
int Round(double twips) { return static_cast<int>(std::lround(twips)); }

void CentreOn(TwipRect& c, const TwipRect& x) { c.top = Round(x.top + (x.height - c.height) / 2.0); }

void SpinnerBeside(Geometry& g, std::string_view spinner, std::string_view buddy)
{
    const TwipRect& b = g.at(std::string(buddy));
    TwipRect& s = g.at(std::string(spinner));
    s.left = b.Right();
    s.top = b.top;
    s.height = b.height;
}

void SelectorRow(Geometry& g, std::string_view icon, std::string_view list, std::string_view label,
                 std::string_view box, int T)
{
    TwipRect& i = g.at(std::string(icon));
    TwipRect& c = g.at(std::string(list));
    TwipRect& l = g.at(std::string(label));
    TwipRect& n = g.at(std::string(box));
    i.left = 200;
    i.top = 700;
    c.left = i.Right() + 200;
    CentreOn(c, i);
    // Example: T=9000, a 1000-wide label and a 600-wide box put the label at 6800 and the box at
    // 7850, ending at 8450.
    l.left = T - 600 - l.width - n.width;
    l.top = Round(c.top + l.height / 4.0);
    n.left = l.Right() + 50;
    n.top = c.top;
}

QSize PixelSize(const Geometry& g, std::string_view name)
{
    const TwipRect& r = g.at(std::string(name));
    return {TwipsToPixels(r.width), TwipsToPixels(r.height)};
}

} // namespace zorva
