#pragma once
#include "setup/Layout.h"
#include "setup/pages/NamedControls.h"
#include "setup/pages/TabPage.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace zorva {

// The Cooling tab: the fan chosen in Csatorna with its name, divisor, type, alarm switch, nominal
// speed and low-speed limit.
class CoolingPage : public TabPage {
public:
    // Adds itself to `tabs` as a page, then makes its controls.
    CoolingPage(QTabWidget* tabs, NamedControls& names, const Geometry& design);

    static void DesignSizes(Geometry& g);
    // Places the tab's controls in a tab control T twips wide and H twips high.
    static void Layout(Geometry& g, int T, int H);

    QLabel* Image1;
    QComboBox* Csatorna;
    QLabel* Label1;
    QLineEdit* Nev;
    QGroupBox* Frame2;
    QRadioButton *Oszto1, *Oszto2, *Oszto4, *Oszto8;
    QButtonGroup* Oszto; // ids 1, 2, 4, 8
    QGroupBox* Frame1;
    QRadioButton *Tip1, *Tip2;
    QButtonGroup* Tip; // ids 1, 2
    QGroupBox* Frame5;
    QCheckBox* HutRia;
    QLabel* Label11;
    QLineEdit* Hnorma;
    QLabel* Alsosz;
    QLineEdit* Also;
};

} // namespace zorva
