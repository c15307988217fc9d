#pragma once
#include "setup/Layout.h"
#include "setup/UpDown.h"
#include "setup/pages/NamedControls.h"
#include "setup/pages/TabPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace zorva {

// The Temperature tab: the thermometer chosen in Termocsat with its name, alarm switch and
// alarm-on temperature, and the alarm-off temperature that follows it.
class TemperaturePage : public TabPage {
public:
    // Adds itself to `tabs` as a page, then makes its controls.
    TemperaturePage(QTabWidget* tabs, NamedControls& names, const Geometry& design);

    static void DesignSizes(Geometry& g);
    // Places the tab's controls in a tab control T twips wide and H twips high.
    static void Layout(Geometry& g, int T, int H);

    QLabel* Image5;
    QComboBox* Termocsat;
    QLabel* Label9;
    QLineEdit* Tnev;
    QGroupBox* Frame8;
    QCheckBox* Thriaeng;
    QLabel* Label13;
    QLineEdit* Thria;
    UpDown* fol_le1;
    QLabel* Label14;
    QLabel* Riaki;
};

} // namespace zorva
