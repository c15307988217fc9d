#pragma once
#include "setup/Layout.h"
#include "setup/pages/NamedControls.h"
#include "setup/pages/TabPage.h"

namespace zorva {

// The Info tab: the program's logo, and the chips the readings come from when that is not the
// W83781D.
class InfoPage : public TabPage {
public:
    // Adds itself to `tabs` as a page, then makes its controls.
    InfoPage(QTabWidget* tabs, NamedControls& names, const Geometry& design);

    static void DesignSizes(Geometry& g);
    // Centres the logo in a tab control T twips wide and H twips high (offset a little to clear the
    // tab strip). Only start-up places it; a switch of tab leaves it where it is.
    static void Layout(Geometry& g, int T, int H);

    // Names the chips the channels come from above the logo; nothing for the W83781D.
    void ShowSources(const QString& chips);

    QLabel* Picture1;
    QLabel* Sources;
};

} // namespace zorva
