#pragma once
#include "setup/ClickableLabel.h"
#include "setup/Layout.h"
#include "setup/pages/NamedControls.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace zorva {

// The main window's left column: the thermometers with their extremes, the fans with their
// spreads, the voltages, and the hand-over button Hatter. Its controls sit on the window itself.
class OverviewColumn {
public:
    OverviewColumn(QWidget* window, NamedControls& names, const Geometry& design);

    static void DesignSizes(Geometry& g);
    // Places the column and Hatter for a window whose inner width is W twips.
    static void Layout(Geometry& g, int W);

    // Temperatures.
    ClickableLabel* Image4;
    QLabel *Termo1, *Termo2, *Termo3;
    ClickableLabel *Hof1, *Hof2, *Hof3;
    QGroupBox* Frame7;
    QLabel *T1min, *T1max, *T2min, *T2max, *T3min, *T3max;
    // Fans.
    ClickableLabel* Image3;
    QLabel *F1, *F2, *F3;
    ClickableLabel *Ertek, *ert2, *ert3;
    QGroupBox* Frame6;
    ClickableLabel *Szor1, *Szor2, *Szor3;
    // Voltages.
    ClickableLabel* Image2;
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8;
    ClickableLabel *Core1, *Core2, *IO, *VP5, *VN5, *VP12, *VN12;
    QPushButton* Hatter;
};

} // namespace zorva
