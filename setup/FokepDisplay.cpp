#include "setup/FokepDisplay.h"

#include <vector>

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include "monitor/HistoryGraph.h"
#include "settings/ValueText.h"
#include "setup/AnalView.h"
#include "setup/ClickableLabel.h"
#include "setup/Fokep.h"
#include "setup/OptionGroup.h"
#include "setup/RiWindow.h"

namespace zorva {
namespace {

// Set only on a change: each change is an event a screen reader may announce.
void SetSpokenName(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void SetSpokenAlarm(QWidget* widget, bool alarm)
{
    const QString description = alarm ? QStringLiteral("alarm") : QString();
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

} // namespace

FokepDisplay::FokepDisplay(Fokep& window, const HistoryGraph& graph) : window_(window)
{
    window_.Analysis().Anal->SetImage(&graph.Image());
}

QString FokepDisplay::FanCaption(int fan) const
{
    return ChannelName(window_.Rows().fans[static_cast<std::size_t>(fan - 1)].name->text());
}

QString FokepDisplay::ThermometerCaption(int thermometer) const
{
    return ChannelName(window_.Rows().thermometers[static_cast<std::size_t>(thermometer - 1)].name->text());
}

void FokepDisplay::ShowValue(Reading reading, const QString& text)
{
    const ChannelLabels shown = LabelsOf(window_.Rows(), reading);
    shown.value->setText(text);
    SetSpokenName(shown.value, SpokenValue(shown.caption->text(), text));
}

void FokepDisplay::SetColour(Reading reading, LabelColour colour)
{
    QLabel* value = LabelsOf(window_.Rows(), reading).value;
    const bool alarm = colour == LabelColour::Alarm;
    Fokep::SetValueColour(value, alarm);
    SetSpokenAlarm(value, alarm);
}

void FokepDisplay::ShowExtremes(int thermometer, const QString& lowest, const QString& highest)
{
    if (thermometer < 1 || thermometer > kThermometerCount)
        return;
    const QString caption = ThermometerCaption(thermometer);
    const ThermometerRow& row = window_.Rows().thermometers[static_cast<std::size_t>(thermometer - 1)];
    QLabel* low = row.lowest;
    QLabel* high = row.highest;
    low->setText(lowest);
    high->setText(highest);
    SetSpokenName(low, SpokenValue(caption + QStringLiteral(" min"), lowest));
    SetSpokenName(high, SpokenValue(caption + QStringLiteral(" max"), highest));
}

void FokepDisplay::ShowSpread(int fan, const QString& text)
{
    if (fan < 1 || fan > kFanCount)
        return;
    QLabel* spread = window_.Rows().fans[static_cast<std::size_t>(fan - 1)].spread;
    spread->setText(text);
    SetSpokenName(spread, SpokenValue(FanCaption(fan) + QStringLiteral(" spread"), text));
}

void FokepDisplay::ShowDivisor(int divisor)
{
    // Only shows the chip's divisor: the option handlers, which would write it back, stay quiet.
    const CoolingPage& cooling = window_.Cooling();
    QButtonGroup* group = cooling.Oszto;
    const QSignalBlocker groupBlocker(group);
    const QList<QAbstractButton*> options = group->buttons();
    std::vector<QSignalBlocker> optionBlockers;
    optionBlockers.reserve(static_cast<std::size_t>(options.size()));
    for (QAbstractButton* option : options)
        optionBlockers.emplace_back(option);
    CheckOption(group, divisor);
    const int fan = cooling.Csatorna->currentIndex() + 1;
    if (fan >= 1 && fan <= 3)
        SetSpokenName(cooling.Frame2,
                      SpokenValue(FanCaption(fan) + QStringLiteral(" divisor"), QString::number(divisor)));
}

void FokepDisplay::GraphChanged() { window_.Analysis().Anal->update(); }

void FokepDisplay::ShowAlarm(const QString& alarmText)
{
    // Not parented to the main window: an open alarm outlives the window's close.
    // A closed window only waits for its deletion; it is never shown again.
    if (ri_ && !ri_->isVisible())
        ri_ = nullptr;
    // A new window takes the focus; one that stands comes to the front without taking it from
    // another program the user is typing in.
    const bool appearing = !ri_;
    if (appearing) {
        ri_ = new RiWindow;
        ri_->PlaceBeside(window_);
    }
    ri_->SetAlarmText(alarmText);
    ri_->show();
    ri_->raise();
    if (appearing)
        ri_->activateWindow();
}

void FokepDisplay::CloseAlarm()
{
    if (ri_)
        ri_->close();
}

} // namespace zorva
