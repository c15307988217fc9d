#include "setup/TemperatureEditors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "setup/ClickableLabel.h"
#include "setup/EditorRules.h"
#include "setup/UpDown.h"
#include "settings/ValueText.h"

namespace zorva {

TemperatureEditors::TemperatureEditors(SetupContext context) : context_(context)
{
    const FokepControls& c = context_.c;
    connect(c.Tnev, &QLineEdit::textChanged, this, &TemperatureEditors::NameChanged);
    connect(c.Thria, &QLineEdit::textChanged, this, &TemperatureEditors::AlarmOnTextChanged);
    connect(c.fol_le1, &QSpinBox::valueChanged, this, &TemperatureEditors::AlarmOnChanged);
    connect(c.Thriaeng, &QCheckBox::toggled, this, &TemperatureEditors::AlarmSwitched);
}

int TemperatureEditors::Thermometer() const
{
    return context_.c.Termocsat->currentIndex() + 1;
}

void TemperatureEditors::Refresh()
{
    const FokepControls& c = context_.c;
    const MonitoringState& s = context_.state;
    const std::size_t i = Index();
    c.Tnev->setText(s.thermoName[i]);
    c.fol_le1->setValue(s.tempLimit[i]);
    c.Thriaeng->setChecked(s.tempAlarm[i]);
}

void TemperatureEditors::ShowName(int thermometer, const QString& name)
{
    QLabel* const labels[] = {context_.c.Termo1, context_.c.Termo2, context_.c.Termo3};
    QLabel* label = labels[thermometer - 1];
    if (label->text() == name)
        return;
    label->setText(name);
    NameLabelChanged(thermometer);
}

void TemperatureEditors::ShowLimit(std::uint8_t limit)
{
    context_.c.fol_le1->setValue(limit);
    // A spinner that held the value already ran nothing; its text boxes still need it.
    context_.c.Thria->setText(BlankLed(limit));
}

void TemperatureEditors::NameChanged(const QString& text)
{
    context_.state.thermoName[Index()] = text;
    ShowName(Thermometer(), text);
}

void TemperatureEditors::AlarmOnTextChanged(const QString& text)
{
    const std::uint8_t on = AlarmOnFromText(text);
    // The alarm-off temperature first: the spinner's handler hands it to the chip.
    context_.c.Riaki->setText(BlankLed(on));
    context_.c.fol_le1->setValue(on);
    // A typed number above the cap shows as the cap, also when the spinner held it already.
    if (on == kHighestAlarmTemperature)
        context_.c.Thria->setText(BlankLed(on));
}

void TemperatureEditors::AlarmOnChanged(int value)
{
    context_.c.Thria->setText(BlankLed(value));
    context_.state.tempLimit[Index()] = static_cast<std::uint8_t>(value);
    ApplyLimit();
}

void TemperatureEditors::AlarmSwitched(bool on)
{
    context_.state.tempAlarm[Index()] = on;
    ApplyLimit();
}

void TemperatureEditors::ApplyLimit()
{
    const FokepControls& c = context_.c;
    SetTemperatureLimit(context_.chip, Thermometer(), context_.state.tempLimit[Index()],
                        AlarmOffFromText(c.Riaki->text()), c.Thriaeng->isChecked());
}

void TemperatureEditors::NameLabelChanged(int thermometer)
{
    const FokepControls& c = context_.c;
    const auto i = static_cast<std::size_t>(thermometer - 1);
    QLabel* const names[] = {c.Termo1, c.Termo2, c.Termo3};
    QLabel* const values[] = {c.Hof1, c.Hof2, c.Hof3};
    QLabel* const lowest[] = {c.T1min, c.T2min, c.T3min};
    QLabel* const highest[] = {c.T1max, c.T2max, c.T3max};
    const bool named = !names[i]->text().isEmpty();
    if (!named) {
        // A thermometer without a name is not watched: its own switch goes off, and the box with
        // it when the box shows this thermometer.
        context_.state.tempAlarm[i] = false;
        if (thermometer == Thermometer())
            c.Thriaeng->setChecked(false);
    }
    for (QLabel* label : {names[i], values[i], lowest[i], highest[i]})
        label->setVisible(named);
}

} // namespace zorva
