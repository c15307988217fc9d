/*
 * Connects the General tab's controls to the monitoring state and the chip. The period spinner
 * updates the state's period, the shown seconds and the timer interval. The pop-up box sets its
 * flag, and each beep box writes both the state and the chip's bit. The Restore calls let start-up
 * push stored values through these same handlers.
 */
#include "setup/pages/GeneralEditors.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include "settings/ValueText.h"
#include "setup/ChipControlsShown.h"
#include "setup/ControlRestore.h"
#include "setup/UpDown.h"
#include "setup/pages/GeneralPage.h"

namespace zorva {

GeneralEditors::GeneralEditors(SetupContext context) : context_(context), page_(context.window.General())
{
    const GeneralPage& c = page_;
    connect(c.fol1, &QSpinBox::valueChanged, this, &GeneralEditors::PeriodChanged);
    connect(c.Riasztas, &QCheckBox::toggled, this, [this](bool on) { context_.state.popupOn = on; });
    connect(c.HBeep, &QCheckBox::toggled, this, &GeneralEditors::HardwareBeepSwitched);
    connect(c.Hazny, &QCheckBox::toggled, this, &GeneralEditors::CaseOpenBeepSwitched);
}

void GeneralEditors::RestorePeriod(int seconds)
{
    RestoreSpinner(page_.fol1, seconds, [this](int value) { PeriodChanged(value); });
}

void GeneralEditors::RestoreBeeps(bool hardware, bool caseOpen)
{
    // The chip's start-up sequence leaves the master beep on whatever the box shows.
    RestoreCheckBox(page_.HBeep, hardware, [this](bool on) { HardwareBeepSwitched(on); });
    RestoreCheckBox(page_.Hazny, caseOpen, [this](bool on) { CaseOpenBeepSwitched(on); });
    // After restoring, each beep box's enabled state follows what the readings report in Controls
    // for that beep.
    const ChipControls taken = context_.readings.Controls();
    EnableWhereTaken(page_.HBeep, taken.noHardwareBeep);
    EnableWhereTaken(page_.Hazny, taken.noCaseOpenBeep);
}

void GeneralEditors::PeriodChanged(int seconds)
{
    // The spinner is made with range 1..30, so the timer interval stays between 1000 and 30000
    // milliseconds.
    context_.state.period = seconds;
    page_.ido->setText(BlankLed(seconds));
    // A running timer goes on at the new period.
    context_.window.Timer1()->setInterval(seconds * 1000);
}

void GeneralEditors::HardwareBeepSwitched(bool on)
{
    // The state is stored before the chip write, so it records the switch whatever the write does.
    context_.state.hardwareBeep = on;
    SetHardwareBeep(context_.chip, on);
}

void GeneralEditors::CaseOpenBeepSwitched(bool on)
{
    context_.state.caseOpenBeep = on;
    SetCaseOpenBeep(context_.chip, on);
}

} // namespace zorva
