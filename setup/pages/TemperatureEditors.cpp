#include "setup/pages/TemperatureEditors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "settings/ValueText.h"
#include "setup/ClickableLabel.h"
#include "setup/EditorRules.h"
#include "setup/UpDown.h"
#include "setup/pages/TemperaturePage.h"

namespace zorva {

TemperatureEditors::TemperatureEditors(SetupContext context) : context_(context), page_(context.window.Temperature())
{
    const TemperaturePage& c = page_;
    connect(c.Tnev, &QLineEdit::textChanged, this, &TemperatureEditors::NameChanged);
    connect(c.Thria, &QLineEdit::textChanged, this, &TemperatureEditors::AlarmOnTextChanged);
    connect(c.fol_le1, &QSpinBox::valueChanged, this, &TemperatureEditors::AlarmOnChanged);
    connect(c.Thriaeng, &QCheckBox::toggled, this, &TemperatureEditors::AlarmSwitched);
}

int TemperatureEditors::Thermometer() const { return page_.Termocsat->currentIndex() + 1; }

void TemperatureEditors::Refresh()
{
    const TemperaturePage& c = page_;
    const MonitoringState& s = context_.state;
    const std::size_t i = Index();
    c.Tnev->setText(s.thermoName[i]);
    c.fol_le1->setValue(s.tempLimit[i]);
    c.Thriaeng->setChecked(s.tempAlarm[i]);
}

const ThermometerRow& TemperatureEditors::Row(int thermometer) const
{
    return context_.window.Rows().thermometers[static_cast<std::size_t>(thermometer - 1)];
}

void TemperatureEditors::ShowName(int thermometer, const QString& name)
{
    QLabel* label = Row(thermometer).name;
    if (label->text() == name)
        return;
    label->setText(name);
    NameLabelChanged(thermometer);
}

void TemperatureEditors::ShowLimit(std::uint8_t limit)
{
    page_.fol_le1->setValue(limit);
    // A spinner that held the value already ran nothing; its text boxes still need it.
    page_.Thria->setText(BlankLed(limit));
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
    page_.Riaki->setText(BlankLed(on));
    page_.fol_le1->setValue(on);
    // A typed number above the cap shows as the cap, also when the spinner held it already.
    if (on == kHighestAlarmTemperature)
        page_.Thria->setText(BlankLed(on));
}

void TemperatureEditors::AlarmOnChanged(int value)
{
    page_.Thria->setText(BlankLed(value));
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
    SetTemperatureLimit(context_.chip, Thermometer(), context_.state.tempLimit[Index()],
                        AlarmOffFromText(page_.Riaki->text()), page_.Thriaeng->isChecked());
}

void TemperatureEditors::NameLabelChanged(int thermometer)
{
    const ThermometerRow& row = Row(thermometer);
    const bool named = !row.name->text().isEmpty();
    if (!named) {
        // A thermometer without a name is not watched: its own switch goes off, and the box with
        // it when the box shows this thermometer.
        context_.state.tempAlarm[static_cast<std::size_t>(thermometer - 1)] = false;
        if (thermometer == Thermometer())
            page_.Thriaeng->setChecked(false);
    }
    for (QLabel* label : std::initializer_list<QLabel*>{row.name, row.value, row.lowest, row.highest})
        label->setVisible(named);
}

} // namespace zorva
