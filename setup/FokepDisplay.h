#pragma once
#include <QPointer>

#include "monitor/MonitorDisplay.h"
#include "setup/RiWindow.h"

class QLabel;

namespace zorva {

class Fokep;
class HistoryGraph;

// Shows each tick of the monitoring cycle on the main window and in the pop-up alarm window.
class FokepDisplay : public MonitorDisplay {
public:
    // The graph picture shows `graph`, which must outlive the window's use of it.
    FokepDisplay(Fokep& window, const HistoryGraph& graph);

    void ShowValue(ValueLabel label, const QString& text) override;
    void SetColour(ValueLabel label, LabelColour colour) override;
    void ShowExtremes(int thermometer, const QString& lowest, const QString& highest) override;
    void ShowSpread(int fan, const QString& text) override;
    void ShowDivisor(int divisor) override;
    void GraphChanged() override;
    void ShowAlarm(const QString& alarmText) override;
    void CloseAlarm() override;

    // The pop-up alarm window while it is open, else null.
    RiWindow* Alarm() const { return ri_ && ri_->isVisible() ? ri_.data() : nullptr; }

private:
    QLabel* Label(ValueLabel label) const;

    Fokep& window_;
    QPointer<RiWindow> ri_;
};

} // namespace zorva
