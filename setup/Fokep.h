#pragma once
#include <map>
#include <string>

#include <QWidget>

#include "setup/AnalView.h"
#include "setup/ClickableLabel.h"
#include "setup/Layout.h"
#include "setup/UpDown.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace zorva {

// Every control of the main window, named as the window names them.
struct FokepControls {
    // Overview column: temperatures.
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

    QTabWidget* Tabla;
    // Tab 0, Cooling.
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
    // Tab 1, Temperature.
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
    // Tab 2, Power.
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
    // Tab 3, General.
    QLabel* Label10;
    QLineEdit* ido;
    UpDown* fol1;
    QGroupBox* Frame3;
    QCheckBox* Grap;
    QGroupBox* Frame4;
    QCheckBox* Riasztas;
    QCheckBox *HBeep, *Hazny;
    QPushButton* Tnull;
    // Tab 4, Analysis.
    AnalView* Anal;
    QLabel *Piros, *Kek, *Zold, *Label12;
    QPushButton *Jelm, *Torles;
    // Tab 5, Info.
    QLabel* Picture1;

    QLabel* Csere; // hidden, sized like Anal
    QTimer* Timer1;
};

// The Setup program's main window: the overview column of current values on the left and the
// tab control with the editors, the analysis graph and the information page on the right.
// It lays itself out on every resize and on every switch of tab; what the controls do is wired
// on from outside through Controls().
class Fokep : public QWidget {
    Q_OBJECT
public:
    explicit Fokep(QWidget* parent = nullptr);

    const FokepControls& Controls() const { return c_; }
    const Geometry& CurrentGeometry() const { return geometry_; }

    // Gives the window its start-up size (its position kept) and centres the logo in the Info tab.
    void SizeToDesign();

    // Background of a value label: dark purple within limits, light red in alarm.
    static void SetValueColour(QLabel* label, bool alarm);

signals:
    // A click on the window itself, not on one of its controls.
    void backgroundClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class W, class... Args>
    W* Add(QWidget* parent, const char* name, Args&&... args);
    QLabel* Caption(QWidget* parent, const char* name, const QString& text, Qt::Alignment align);
    ClickableLabel* ValueLabel(const char* name, const QString& text);

    void BuildOverview();
    void BuildCooling(QWidget* page);
    void BuildTemperature(QWidget* page);
    void BuildPower(QWidget* page);
    void BuildGeneral(QWidget* page);
    void BuildAnalysis(QWidget* page);
    void BuildInfo(QWidget* page);
    void ConnectKeyboard();
    void PaintPictures();
    // Each check box as wide as its mark and caption, in the design sizes the rules start from.
    void FitCheckBoxesToCaptions();

    void LayOutTab(int index);
    void ApplyGeometry();

    FokepControls c_{};
    Geometry geometry_;
    std::map<std::string, QWidget*, std::less<>> byName_;
    QWidget* pageStack_ = nullptr; // holds the tab pages inside Tabla
};

} // namespace zorva
