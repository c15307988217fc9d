#pragma once
#include <string_view>

#include <QSize>

#include "setup/Layout.h"

namespace zorva {

// Placement rules the window's parts share.

int Round(double twips);

// Puts c's vertical middle on the vertical middle of x.
void CentreOn(TwipRect& c, const TwipRect& x);

// A spinner shows only its arrows, so it sits against the right edge of the box that shows its value.
void SpinnerBeside(Geometry& g, std::string_view spinner, std::string_view buddy);

// The selector row of the Cooling and Temperature tabs: the list beside the icon, the name box
// ending 550 from the tab's right edge with its label before it.
void SelectorRow(Geometry& g, std::string_view icon, std::string_view list, std::string_view label,
                 std::string_view box, int T);

// The size of a picture drawn for a control: its design size in pixels.
QSize PixelSize(const Geometry& g, std::string_view name);

} // namespace zorva
