#pragma once
#include <memory>

#include <QWidget>

#include "setup/Layout.h"
#include "setup/pages/AnalysisPage.h"
#include "setup/pages/ChannelRows.h"
#include "setup/pages/CoolingPage.h"
#include "setup/pages/GeneralPage.h"
#include "setup/pages/InfoPage.h"
#include "setup/pages/NamedControls.h"
#include "setup/pages/OverviewColumn.h"
#include "setup/pages/PowerPage.h"
#include "setup/pages/TemperaturePage.h"

class QLabel;
class QTabWidget;
class QTimer;

namespace zorva {

// The Setup program's main window: the overview column of current values on the left and the
// tab control Tabla with one page per tab on the right. It lays itself out on every resize and on
// every switch of tab; what the controls do is wired on from outside.
class Fokep : public QWidget {
    Q_OBJECT
public:
    explicit Fokep(QWidget* parent = nullptr);

    const OverviewColumn& Overview() const { return *overview_; }
    CoolingPage& Cooling() const { return *cooling_; }
    TemperaturePage& Temperature() const { return *temperature_; }
    PowerPage& Power() const { return *power_; }
    GeneralPage& General() const { return *general_; }
    AnalysisPage& Analysis() const { return *analysis_; }
    InfoPage& Info() const { return *info_; }
    QTabWidget* Tabla() const { return tabla_; }
    // Runs the monitoring cycle; started by the program.
    QTimer* Timer1() const { return timer1_; }
    // Each channel's labels across the window.
    const ChannelRows& Rows() const { return rows_; }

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
    // Each check box as wide as its mark and caption, in the design sizes the rules start from.
    void FitCheckBoxesToCaptions();
    void MakeRows();

    void LayOutTab(int index);
    void ApplyGeometry();

    Geometry geometry_;
    NamedControls names_;
    std::unique_ptr<OverviewColumn> overview_;
    QTabWidget* tabla_ = nullptr;
    CoolingPage* cooling_ = nullptr;
    TemperaturePage* temperature_ = nullptr;
    PowerPage* power_ = nullptr;
    GeneralPage* general_ = nullptr;
    AnalysisPage* analysis_ = nullptr;
    InfoPage* info_ = nullptr;
    QTimer* timer1_ = nullptr;
    ChannelRows rows_{};
    QWidget* pageStack_ = nullptr; // holds the tab pages inside Tabla
};

} // namespace zorva
