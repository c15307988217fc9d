#pragma once
#include "setup/AnalView.h"
#include "setup/Layout.h"
#include "setup/pages/NamedControls.h"
#include "setup/pages/TabPage.h"

class QPushButton;

namespace zorva {

// The Analysis tab: the fan graph with a legend per fan, its scale, and the Explain and Clear buttons.
class AnalysisPage : public TabPage {
public:
    // Adds itself to `tabs` as a page, then makes its controls.
    AnalysisPage(QTabWidget* tabs, NamedControls& names);

    static void DesignSizes(Geometry& g);
    // Places the tab's controls in a tab control H twips high.
    static void Layout(Geometry& g, int H);

    AnalView* Anal;
    QLabel *Piros, *Kek, *Zold, *Label12;
    QPushButton *Jelm, *Torles;
};

} // namespace zorva
