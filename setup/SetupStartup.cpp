#include "setup/SetupProgram.h"

#include <algorithm>

#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "chip/ChipInit.h"
#include "platform/PresenceProbe.h"
#include "readings/DriverWriteHold.h"
#include "settings/ValueText.h"
#include "setup/EditorRules.h"
#include "setup/SetupTitle.h"

namespace zorva {

bool SetupProgram::Start()
{
    // A second instance closes at once through the close path; answering No keeps it running,
    // though it never saves.
    if (p_.anotherInstanceWasRunning && CloseRequested())
        return false;
    WaitForShadowMonitor();
    if (terminating_)
        return false;
    started_ = true;

    store_.emplace(p_.settingsPath.isEmpty() ? SettingsStore::DefaultPath() : p_.settingsPath);
    const SettingsValues values = LoadSetupSettings(*store_);
    LoadState(values);

    window_.SizeToDesign();
    window_.setWindowTitle(SetupWindowTitle(CheckChipIdentity(p_.chip)));
    // Another chip's board keeps its own limits and switches until the user changes one: the
    // defaults meant for a W83781D (a 2.2 V core, its beeper on) would be wrong there.
    auto* hold = dynamic_cast<DriverWriteHold*>(&p_.chip);
    if (hold)
        hold->HoldDriverWrites(true);
    InitialiseChip(p_.chip);
    RestoreControls(values);
    if (hold)
        hold->HoldDriverWrites(false);
    ShowSources();
    window_.Timer1()->start();
    return true;
}

void SetupProgram::WaitForShadowMonitor()
{
    // The shadow monitor ends itself once it sees this program; events go on meanwhile.
    while (!terminating_ && p_.presence.IsPresent(kSarvelTitle)) {
        QEventLoop pause;
        QTimer::singleShot(kShadowPollMs, &pause, &QEventLoop::quit);
        pause.exec();
    }
}

void SetupProgram::LoadState(const SettingsValues& v)
{
    // The controls restored below start from these values; the spinners, the beep switches and the
    // voltage boxes bring in the rest through their handlers.
    MonitoringState& s = state_;
    s.extremes = v.extremes;
    s.chip.fanDivisor = v.fanDivisor;
    s.graphOn = v.graph;
    s.popupOn = v.popup;
    s.fanName = v.fanName;
    // The alarm-on spinner goes no higher; a limit beyond it would show one value and test another.
    for (std::size_t i = 0; i < s.tempLimit.size(); ++i)
        s.tempLimit[i] = std::min(v.tempLimit[i], kHighestAlarmTemperature);
    s.tempAlarm = v.tempAlarm;
    s.chip.fanPulses = v.fanPulses;
    s.thermoName = v.thermoName;
    s.nominalSpeed = v.nominalSpeed;
    s.lowLimit = v.lowLimit;
    s.chip.fanAlarm = v.fanAlarm;
}

void SetupProgram::RestoreControls(const SettingsValues& v)
{
    const ChannelRows& rows = window_.Rows();
    for (std::size_t i = 0; i < rows.thermometers.size(); ++i) {
        rows.thermometers[i].lowest->setText(ExtremeLabelText(v.extremes.lowest[i]));
        rows.thermometers[i].highest->setText(ExtremeLabelText(v.extremes.highest[i]));
    }

    editors_.General().RestoreBeeps(v.hbeep != 0, v.hazny != 0);
    window_.General().Grap->setChecked(v.graph);
    window_.General().Riasztas->setChecked(v.popup);

    for (int n = 1; n <= kFanCount; ++n)
        editors_.Cooling().ShowName(n, v.fanName[static_cast<std::size_t>(n - 1)]);
    editors_.Temperature().ShowLimit(state_.tempLimit[0]);
    for (std::size_t i = 0; i < rows.fans.size(); ++i)
        rows.fans[i].legend->setText(v.fanName[i]);

    window_.Cooling().Hnorma->setText(BlankLed(v.nominalSpeed[0]));
    window_.Cooling().Also->setText(BlankLed(v.lowLimit[0]));
    for (int n = 1; n <= kThermometerCount; ++n)
        editors_.Temperature().ShowName(n, v.thermoName[static_cast<std::size_t>(n - 1)]);

    // The refresh selects fan 1's divisor option, which writes the saved divisor into the chip;
    // from then on the chip's divisors are the ones held.
    editors_.SelectFan(1);
    readings_.ReadFanDivisors(state_.chip.fanDivisor);
    EnableSpreadLabels(context_);
    editors_.SelectThermometer(1);

    editors_.General().RestorePeriod(v.period);
    editors_.Power().RestoreTolerance(v.tolerance);
    editors_.Power().RestoreNominal(VoltageChannel::Core1, v.udc1);
    editors_.Power().RestoreNominal(VoltageChannel::Core2, v.udc2);
    editors_.Power().RestoreNominal(VoltageChannel::IO, v.udio);
    editors_.Power().RestoreAlarms(v.voltageAlarm);
}

} // namespace zorva
