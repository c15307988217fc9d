#include "setup/SetupProgram.h"

#include <cstdio>

#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>

#include "platform/Dialogs.h"
#include "platform/PresenceProbe.h"
#include "platform/ProgramStarter.h"
#include "platform/TerminationWatcher.h"
#include "platform/Tone.h"
#include "setup/SourceMenu.h"
#include "setup/UpDown.h"

namespace zorva {
namespace {

// What a save writes: every value as the editors and the cycle last put it into the state.
SettingsValues SavedValues(const MonitoringState& s)
{
    SettingsValues v;
    v.extremes = s.extremes;
    v.hbeep = s.hardwareBeep ? 1 : 0;
    v.hazny = s.caseOpenBeep ? 1 : 0;
    v.fanDivisor = s.chip.fanDivisor;
    v.graph = s.graphOn;
    v.popup = s.popupOn;
    v.fanName = s.fanName;
    v.tempLimit = s.tempLimit;
    v.tempAlarm = s.tempAlarm;
    v.fanPulses = s.chip.fanPulses;
    v.thermoName = s.thermoName;
    v.nominalSpeed = s.nominalSpeed;
    v.lowLimit = s.lowLimit;
    v.fanAlarm = s.chip.fanAlarm;
    v.period = s.period;
    v.tolerance = s.chip.tolerance;
    v.udc1 = s.nominalTenths[0];
    v.udc2 = s.nominalTenths[1];
    v.udio = s.nominalTenths[2];
    for (std::size_t i = 0; i < v.voltageAlarm.size(); ++i)
        v.voltageAlarm[i] = s.chip.voltageAlarm[i] ? 1 : 0;
    return v;
}

} // namespace

SetupProgram::SetupProgram(SetupPlatform platform)
    : p_(std::move(platform)), chipRegisters_(p_.chip), readings_(p_.readings ? *p_.readings : chipRegisters_),
      display_(window_, state_.graph),
      cycle_(readings_, state_, display_, p_.presence, p_.tone, p_.decimalSeparator), context_{window_, state_, p_.chip,
                                                                                               p_.decimalSeparator,
                                                                                               readings_},
      editors_(context_), analysis_(context_, p_.dialogs), shortcuts_(window_, editors_)
{
    window_.installEventFilter(this);
    cycle_.SetAlarmSink(p_.alarms);
    if (p_.chooser)
        connect(new SourceMenu(window_, *p_.chooser), &SourceMenu::chosen, this, &SetupProgram::ShowSources);
    connect(window_.Timer1(), &QTimer::timeout, this, [this] { cycle_.Tick(); });
    connect(window_.Overview().Hatter, &QPushButton::clicked, this, &SetupProgram::HandOver);
}

SetupProgram::~SetupProgram() { window_.removeEventFilter(this); }

void SetupProgram::HandOver()
{
    if (state_.graphOn && !p_.dialogs.AskYesNo(kHandOverQuestion))
        return;
    // The program may have been told to end while the question was open.
    if (closed_)
        return;
    if (!p_.presence.IsPresent(kSarvelTitle) &&
        !StartForHandOver(p_.starter, p_.dialogs, p_.programFolder + QLatin1Char('/') + kSarvelTitle,
                          {QString::fromUtf8(texts::kHiddenSwitch)},
                          kShadowMissing + QLatin1Char('\n') + QString::fromUtf8(texts::kPathPrefix) +
                              p_.programFolder))
        return;
    handingOver_ = true;
    // The shadow monitor waits for this program to end; a pop-up left open would keep it alive and
    // nothing would watch the chip. The shadow monitor raises a standing alarm itself.
    display_.CloseAlarm();
    window_.close();
}

void SetupProgram::Terminate()
{
    terminating_ = true;
    // A question or message box waiting for an answer would keep the program from ending.
    p_.dialogs.DismissOpen();
    // The wait for the shadow monitor and an open close question look at the flag themselves.
    if (!started_ || closing_)
        return;
    display_.CloseAlarm();
    if (!closed_)
        window_.close();
}

void SetupProgram::WatchTermination(const TerminationWatcher& watcher)
{
    connect(&watcher, &TerminationWatcher::terminationRequested, this, &SetupProgram::Terminate);
}

void SetupProgram::SaveBeforeExit()
{
    if (closed_ || !started_ || p_.anotherInstanceWasRunning)
        return;
    terminating_ = true;
    closed_ = true;
    Save();
}

bool SetupProgram::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && event->type() == QEvent::Close && !CloseRequested()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool SetupProgram::CloseRequested()
{
    if (closed_)
        return true;
    closing_ = true;
    bool cancel = false;
    if (!handingOver_ && !terminating_)
        cancel = !p_.dialogs.AskYesNo(kCloseQuestion);
    // A request to end that came while the question was open wins over its answer.
    if (terminating_)
        cancel = false;
    if (!p_.anotherInstanceWasRunning)
        Save();
    closing_ = false;
    if (cancel)
        return false;
    // The pop-up alarm window may stay open after this, but nothing ticks any more.
    window_.Timer1()->stop();
    closed_ = true;
    return true;
}

void SetupProgram::Save()
{
    if (!store_)
        return;
    const SaveResult result = SaveSetupSettings(*store_, SavedValues(state_));
    if (result.ok) {
        lastSaveFailure_.clear();
        return;
    }
    const QString message = QStringLiteral("The settings could not be saved to ") + result.path +
                            QStringLiteral(":\n") + result.reason;
    if (message == lastSaveFailure_)
        return;
    lastSaveFailure_ = message;
    std::fprintf(stderr, "Zorvamonitor: %s\n", qPrintable(message));
    // No box while the program is being ended from outside: nobody may be there to answer it.
    if (!terminating_)
        p_.dialogs.Critical(message);
}

void SetupProgram::ShowSources()
{
    QStringList chips;
    for (int i = 0; i < kReadingCount; ++i) {
        const auto channel = static_cast<Reading>(i);
        const QString chip = QString::fromStdString(readings_.Origin(channel).chip);
        if (readings_.Mapped(channel) && !chip.isEmpty() && !chips.contains(chip))
            chips << chip;
    }
    window_.Info().ShowSources(chips.join(QStringLiteral(", ")));
    editors_.Cooling().Refresh();
}

} // namespace zorva
