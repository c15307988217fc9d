#pragma once
#include <array>

#include "chip/SensorChannels.h"
#include "setup/Layout.h"
#include "setup/UpDown.h"
#include "setup/pages/NamedControls.h"
#include "setup/pages/TabPage.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace zorva {

// One of the voltages whose nominal value the user sets (Core1, Core2, IO): its alarm box, the box
// that shows the nominal voltage and the spinner that changes it.
struct NominalVoltageRow {
    QCheckBox* alarm;
    QLineEdit* shown;
    UpDown* spinner;
};

// The Power tab: the nominal core and I/O voltages, the voltage tolerance and the seven voltage
// alarm boxes.
class PowerPage : public TabPage {
public:
    // Adds itself to `tabs` as a page, then makes its controls.
    PowerPage(QTabWidget* tabs, NamedControls& names, const Geometry& design);

    static void DesignSizes(Geometry& g);
    // Places the tab's controls in a tab control T twips wide and H twips high.
    static void Layout(Geometry& g, int T, int H);

    // Each voltage's alarm box, in VoltageChannel order.
    const std::array<QCheckBox*, kVoltageChannelCount>& AlarmBoxes() const { return alarmBoxes_; }
    // Core1, Core2 and IO, in that order.
    const std::array<NominalVoltageRow, 3>& NominalRows() const { return nominalRows_; }

    QLabel* Image6;
    QGroupBox* Frame9;
    QCheckBox *Co1, *Co2, *Iocs;
    QLineEdit *Co1a, *Co2a, *Ioa;
    UpDown *Udc1, *Udc2, *Udio;
    QLabel* Label18;
    QLineEdit* DifT;
    UpDown* Difup;
    QGroupBox* Frame10;
    QCheckBox *P5v, *N5v, *P12v, *N12v;

private:
    std::array<QCheckBox*, kVoltageChannelCount> alarmBoxes_;
    std::array<NominalVoltageRow, 3> nominalRows_;
};

} // namespace zorva
