#pragma once
#include <map>
#include <string>

#include "platform/Twips.h"

namespace zorva {

// Position and size of one control in twips, relative to what it sits on: the window for the
// overview column and Tabla, the tab control (tab strip included) for a tab's own controls, and
// the frame for a control inside a frame.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const TwipRect&) const = default;
};

struct TwipSize {
    int width = 0;
    int height = 0;
};

// Control name -> its rectangle. Every control of the main window that is placed has an entry.
using Geometry = std::map<std::string, TwipRect, std::less<>>;

// The design sizes of every control and the design positions of the controls that no rule moves.
Geometry DesignGeometry();

// Places the overview column, Hatter and Tabla for a window whose inner (client) width is W twips.
void LayoutWindow(Geometry& g, int W);

// Places the controls of tab `index` of a tab control T twips wide and H twips high.
// The Info tab (5) and unknown indices move nothing.
void LayoutTab(Geometry& g, int index, int T, int H);

// The window's start-up size in twips, from the design sizes of the controls it must hold.
TwipSize InitialWindowSize(const Geometry& g);

// Centres the logo picture in Tabla (offset a little to clear the tab strip).
void CentrePicture1(Geometry& g);

} // namespace zorva
