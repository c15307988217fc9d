#pragma once
#include "setup/Layout.h"
#include "setup/UpDown.h"
#include "setup/pages/NamedControls.h"
#include "setup/pages/TabPage.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zorva {

// The General tab: the sample period, the graph and pop-up switches, the chip's two beep switches
// and the button that clears the temperature extremes.
class GeneralPage : public TabPage {
public:
    // Adds itself to `tabs` as a page, then makes its controls.
    GeneralPage(QTabWidget* tabs, NamedControls& names);

    static void DesignSizes(Geometry& g);
    // Places the tab's controls in a tab control T twips wide and H twips high.
    static void Layout(Geometry& g, int T, int H);

    QLabel* Label10;
    QLineEdit* ido;
    UpDown* fol1;
    QGroupBox* Frame3;
    QCheckBox* Grap;
    QGroupBox* Frame4;
    QCheckBox* Riasztas;
    QCheckBox *HBeep, *Hazny;
    QPushButton* Tnull;
};

} // namespace zorva
