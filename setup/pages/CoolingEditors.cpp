#include "setup/pages/CoolingEditors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "readings/FanPulsesTaker.h"
#include "settings/ValueText.h"
#include "setup/AnalysisControls.h"
#include "setup/ChipControlsShown.h"
#include "setup/ClickableLabel.h"
#include "setup/EditorRules.h"
#include "setup/FitMark.h"
#include "setup/OptionGroup.h"
#include "setup/pages/CoolingPage.h"

namespace zorva {

CoolingEditors::CoolingEditors(SetupContext context) : context_(context), page_(context.window.Cooling())
{
    const CoolingPage& c = page_;
    connect(c.Nev, &QLineEdit::textChanged, this, &CoolingEditors::NameChanged);
    connect(c.Hnorma, &QLineEdit::textChanged, this, &CoolingEditors::NominalChanged);
    connect(c.Also, &QLineEdit::textChanged, this, &CoolingEditors::LowLimitChanged);
    connect(c.HutRia, &QCheckBox::toggled, this, &CoolingEditors::AlarmSwitched);
    // An option's handler runs when it becomes the chosen one, by a click or by the refresh; the
    // cycle's own marking of the chip's divisor keeps the options' signals blocked.
    connect(c.Tip, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked)
            return;
        context_.state.chip.fanPulses[Index()] = static_cast<std::uint8_t>(id);
        // A driver that counts the pulses itself takes them; the W83781D has no register for them.
        if (auto* taker = dynamic_cast<FanPulsesTaker*>(&context_.chip))
            taker->TakeFanPulses(context_.state.chip.fanPulses);
    });
    connect(c.Oszto, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            SetFanDivisor(context_.chip, context_.state.chip, Fan(), static_cast<std::uint8_t>(id));
    });
}

void CoolingEditors::Refresh()
{
    const CoolingPage& c = page_;
    const MonitoringState& s = context_.state;
    const std::size_t i = Index();
    c.Nev->setText(s.fanName[i]);
    c.Hnorma->setText(BlankLed(s.nominalSpeed[i]));
    c.Also->setText(BlankLed(s.lowLimit[i]));
    c.HutRia->setChecked(s.chip.fanAlarm[i]);
    c.Hnorma->setEnabled(c.HutRia->isChecked());
    c.Label11->setEnabled(c.HutRia->isChecked());
    CheckOption(c.Oszto, DivisorOf(s.chip.fanDivisor, Fan()));
    CheckOption(c.Tip, s.chip.fanPulses[i]);
    const ChipControls taken = context_.readings.Controls();
    EnableWhereTaken(c.Frame2, taken.noDivisor[i]);
    EnableWhereTaken(c.Frame1, taken.noPulses[i]);
}

const FanRow& CoolingEditors::Row(int fan) const
{
    return context_.window.Rows().fans[static_cast<std::size_t>(fan - 1)];
}

void CoolingEditors::ShowName(int fan, const QString& name)
{
    QLabel* label = Row(fan).name;
    if (label->text() == name)
        return;
    label->setText(name);
    NameLabelChanged(fan);
}

void CoolingEditors::NameChanged(const QString& text)
{
    context_.state.fanName[Index()] = text;
    Row(Fan()).legend->setText(text);
    ShowName(Fan(), text);
}

void CoolingEditors::NominalChanged(const QString& text)
{
    const std::optional<std::int16_t> nominal = SpeedFromText(text);
    if (!nominal) {
        // The replacement is a change of its own, which stores it.
        page_.Hnorma->setText(kNominalSpeedReplacement);
        return;
    }
    context_.state.nominalSpeed[Index()] = *nominal;
}

void CoolingEditors::LowLimitChanged(const QString& text)
{
    const CoolingPage& c = page_;
    const std::optional<std::int16_t> limit = SpeedFromText(text);
    if (!limit) {
        c.Also->setText(kLowLimitReplacement);
        return;
    }
    std::optional<std::int16_t> nominal = SpeedFromText(c.Hnorma->text());
    if (!nominal) {
        c.Hnorma->setText(kNominalSpeedReplacement);
        nominal = context_.state.nominalSpeed[Index()];
    }
    if (*limit > *nominal) {
        // The copied text reads as the nominal speed and comes back here as a change of its own.
        c.Also->setText(c.Hnorma->text());
        return;
    }
    context_.state.lowLimit[Index()] = *limit;
    ApplyLowLimit();
}

void CoolingEditors::AlarmSwitched(bool on)
{
    const CoolingPage& c = page_;
    context_.state.chip.fanAlarm[Index()] = on;
    c.Hnorma->setEnabled(on);
    c.Label11->setEnabled(on);
    EnableSpreadLabels(context_);
    // The fan's beep bit follows its switch only through the limit write.
    ApplyLowLimit();
}

void CoolingEditors::ApplyLowLimit()
{
    MonitoringState& s = context_.state;
    MarkFit(page_.Also, SetFanLowLimit(context_.chip, s.chip, Fan(), s.lowLimit[Index()]));
}

void CoolingEditors::NameLabelChanged(int fan)
{
    const FanRow& row = Row(fan);
    const bool named = !row.name->text().isEmpty();
    if (!named) {
        // A fan without a name is not watched: its own switch goes off, and the box with it when
        // the box shows this fan.
        context_.state.chip.fanAlarm[static_cast<std::size_t>(fan - 1)] = false;
        if (fan == Fan())
            page_.HutRia->setChecked(false);
        EnableSpreadLabels(context_);
    }
    for (QLabel* label : std::initializer_list<QLabel*>{row.name, row.value, row.spread, row.legend})
        label->setVisible(named);
}

} // namespace zorva
