/*
 * Runs the shadow monitor from start to end. It polls every kSetupPollMs until the Setup program
 * is gone and this monitor has marked itself present. It then opens the settings store, builds a
 * ShadowCycle over the chosen reading source and starts the cycle timer. Exit, the hand-over and
 * termination all go through Shutdown, which ended_ lets run once: it stops the timers, saves the
 * temperature extremes and asks the shell to quit. The program itself is the cycle's ShadowView
 * and passes those calls on to the shell.
 */
#include "shadow/ShadowProgram.h"

#include <cstdio>

#include "chip/Sensors.h"
#include "platform/ProgramTitle.h"
#include "readings/SourcesSettings.h"
#include "texts/FixedTexts.h"

namespace zorva {

// {"-hidden"} matches, but {"-hidden", "x"} joins to "-hidden x" and does not.
bool StartsHidden(const QStringList& arguments)
{
    return arguments.join(QLatin1Char(' ')) == QString::fromUtf8(texts::kHiddenSwitch);
}

QString ShadowWindowTitle(const ChipIdentity& identity)
{
    return ProgramTitle(QString::fromUtf8(texts::kShadowTitleName), identity,
                        QString::fromUtf8(texts::kShadowTitleRole));
}

// chipRegisters_ uses p_.chip after the move, which holds because p_ is declared first.
ShadowProgram::ShadowProgram(ShadowPlatform platform) : p_(std::move(platform)), chipRegisters_(p_.chip)
{
    setupWait_.setInterval(kSetupPollMs);
    setupWait_.callOnTimeout([this] { WaitForSetup(); });
}

void ShadowProgram::Start(const QStringList& arguments)
{
    if (!StartsHidden(arguments))
        p_.shell.ShowAlarmWindow(kStartMessage);
    // The first look happens at once rather than after one poll period.
    WaitForSetup();
}

void ShadowProgram::WaitForSetup()
{
    // Once ended, polling stops for good.
    if (ended_)
        return;
    if (!p_.presence.IsPresent(kSetupTitle)) {
        // Marked first and looked again after: a Setup program starting at this very moment either
        // sees the mark and waits, or is seen here, so the two never both take the chip.
        const bool marked = p_.mark.Mark();
        if (!p_.presence.IsPresent(kSetupTitle)) {
            // A failed mark only gets a line on stderr; monitoring still begins.
            if (!marked)
                std::fprintf(stderr, "Sarvel: the Setup program cannot see this monitor running: %s\n",
                             qPrintable(p_.mark.Error()));
            setupWait_.stop();
            BeginMonitoring();
            return;
        }
        // Setup showed up between the two looks, so the mark is withdrawn and polling goes on.
        p_.mark.Unmark();
    }
    setupWait_.start();
}

void ShadowProgram::BeginMonitoring()
{
    p_.shell.AddTrayIcon(TipField(kStartTip));
    p_.shell.SetTitle(ShadowWindowTitle(CheckChipIdentity(p_.chip)));
    // An empty path means the user's default store.
    store_.emplace(p_.settingsPath.isEmpty() ? SettingsStore() : SettingsStore(p_.settingsPath));
    ShadowSettings settings = LoadShadowSettings(*store_);
    // The Setup program may have given channels other sensors while this monitor waited.
    if (p_.sensors)
        TakeStoredMap(*p_.sensors, store_->Path());
    // The period is in seconds; 5 gives 5000 ms.
    const int periodMs = settings.period * 1000;
    ShadowView& view = *this;
    cycle_.emplace(p_.readings ? *p_.readings : chipRegisters_, p_.presence, p_.tone, view, std::move(settings),
                   p_.decimalSeparator);
    cycle_->SetAlarmSink(p_.alarms);
    p_.shell.StartCycleTimer(periodMs);
}

void ShadowProgram::Tick()
{
    // Ticks before monitoring begins or after the end do nothing.
    if (cycle_ && !ended_)
        cycle_->Tick();
}

void ShadowProgram::HandOver()
{
    if (ended_)
        return;
    // If Setup is already running, nothing is started; if the start fails, the monitor keeps
    // running.
    if (!p_.presence.IsPresent(kSetupTitle) &&
        !StartForHandOver(p_.starter, p_.dialogs, p_.programFolder + QLatin1Char('/') + kSetupTitle, {},
                          QString::fromUtf8(texts::kSetupProgramMissing) + QLatin1Char('\n') +
                              QString::fromUtf8(texts::kPathPrefix) + p_.programFolder))
        return;
    handOver_ = true;
    Shutdown(true);
}

void ShadowProgram::SetupChosen()
{
    // If HandOver returns early, the flag stays set, so a later Shutdown leaves the tray icon in
    // place.
    handOver_ = true;
    HandOver();
}

void ShadowProgram::Exit() { Shutdown(true); }

// After a signal or the session's end, there is no message box, only stderr.
void ShadowProgram::Terminate() { Shutdown(false); }

void ShadowProgram::EndForSetup()
{
    handOver_ = true;
    Shutdown(true);
}

void ShadowProgram::Shutdown(bool userPresent)
{
    if (ended_)
        return;
    // ended_ is set before anything else, so a nested or later call returns at once.
    ended_ = true;
    setupWait_.stop();
    p_.shell.StopCycleTimer();
    SaveExtremes(userPresent);
    // Ending for the Setup program leaves the icon.
    if (!handOver_)
        p_.shell.RemoveTrayIcon();
    p_.shell.Quit();
}

void ShadowProgram::SaveBeforeExit()
{
    if (ended_)
        return;
    // A later Shutdown then does nothing, so the extremes are not saved twice and the desktop is
    // left untouched.
    ended_ = true;
    SaveExtremes(false);
}

void ShadowProgram::SaveExtremes(bool userPresent)
{
    // Without a cycle, monitoring never began and there are no extremes; store_ is set whenever
    // cycle_ is.
    if (!cycle_)
        return;
    const SaveResult saved = SaveTemperatureExtremes(*store_, cycle_->Extremes());
    if (saved.ok)
        return;
    const QString text =
        QStringLiteral("The temperature extremes could not be saved to %1: %2").arg(saved.path, saved.reason);
    std::fprintf(stderr, "Sarvel: %s\n", qPrintable(text));
    if (userPresent)
        p_.dialogs.Critical(text);
}

} // namespace zorva
