#pragma once
#include <QPointer>

#include "monitor/MonitorDisplay.h"
#include "setup/RiWindow.h"

class QLabel;

namespace zorva {

class Fokep;
class HistoryGraph;

// Shows each tick of the monitoring cycle on the main window and in the pop-up alarm window. Each
// label it writes also tells assistive technology its channel and value ("Thermo1: 61.00°C") and,
// by its description "alarm", that it shows the alarm colour; a change of either is announced.
class FokepDisplay : public MonitorDisplay {
public:
    // The graph picture shows `graph`, which must outlive the window's use of it.
    FokepDisplay(Fokep& window, const HistoryGraph& graph);

    void ShowValue(Reading reading, const QString& text) override;
    void SetColour(Reading reading, LabelColour colour) override;
    void ShowExtremes(int thermometer, const QString& lowest, const QString& highest) override;
    void ShowSpread(int fan, const QString& text) override;
    void ShowDivisor(int divisor) override;
    void GraphChanged() override;
    void ShowAlarm(const QString& alarmText) override;
    void CloseAlarm() override;

    // The pop-up alarm window while it is open, else null.
    RiWindow* Alarm() const { return ri_ && ri_->isVisible() ? ri_.data() : nullptr; }

private:
    // The caption of fan 1..3 or thermometer 1..3, as the overview column shows it.
    QString FanCaption(int fan) const;
    QString ThermometerCaption(int thermometer) const;

    Fokep& window_;
    QPointer<RiWindow> ri_;
};

} // namespace zorva
