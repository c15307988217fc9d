#pragma once
#include <optional>

#include <QChar>
#include <QObject>
#include <QString>

#include "chip/PortIo.h"
#include "monitor/MonitoringCycle.h"
#include "monitor/MonitoringState.h"
#include "readings/RegisterSource.h"
#include "settings/SettingsStore.h"
#include "settings/SetupSettings.h"
#include "setup/AnalysisControls.h"
#include "setup/ChannelChooser.h"
#include "setup/Editors.h"
#include "setup/Fokep.h"
#include "setup/FokepDisplay.h"
#include "setup/SetupContext.h"
#include "setup/TabShortcuts.h"
#include "texts/FixedTexts.h"

namespace zorva {

class Dialogs;
class PresenceProbe;
class ProgramStarter;
class TerminationWatcher;
class Tone;

inline const QString kZorvamonitorTitle = QString::fromUtf8(texts::kSetupProgram);
inline const QString kSarvelTitle = QString::fromUtf8(texts::kShadowMonitor);
inline const QString kCloseQuestion = QString::fromUtf8(texts::kCloseQuestion);
inline const QString kHandOverQuestion = QString::fromUtf8(texts::kHandOverQuestion);
inline const QString kShadowMissing = QString::fromUtf8(texts::kShadowMonitorMissing);
inline constexpr int kShadowPollMs = 100;

// What the Setup program works with, all owned by the caller.
struct SetupPlatform {
    PortIo& chip;
    PresenceProbe& presence;
    Tone& tone;
    Dialogs& dialogs;
    ProgramStarter& starter;
    QString settingsPath;           // empty: the user's store
    bool anotherInstanceWasRunning; // fixed at start: such an instance never saves
    QString programFolder;          // where the shadow monitor is looked for
    QChar decimalSeparator;
    AlarmSink* alarms = nullptr;       // the alarm log and notifications; nullptr for none
    ReadingSource* readings = nullptr; // where the values come from; nullptr: the chip's own registers
    ChannelChooser* chooser = nullptr; // gives channels other sensors (a right-click menu); nullptr: fixed
};

// The Setup program from its start-up to its close: the main window with its editors and
// buttons, the monitoring state and the cycle that Timer1 runs, the close with its question and
// the saving of the settings, and the hand-over to the shadow monitor.
class SetupProgram : public QObject {
    Q_OBJECT
public:
    explicit SetupProgram(SetupPlatform platform);
    ~SetupProgram() override;
    SetupProgram(const SetupProgram&) = delete;
    SetupProgram& operator=(const SetupProgram&) = delete;

    // Everything up to the first tick, before the window is shown. False when this instance ends
    // at once: a second instance whose close went through, or a request to end during the wait
    // for the shadow monitor.
    bool Start();

    // Hatter: starts the shadow monitor unless it runs, then closes without the question.
    void HandOver();
    // A termination signal or the end of the desktop session: closes without the question, saving
    // as every close does, and takes the pop-up alarm window with it.
    void Terminate();
    // Every request to end that the watcher reports ends the program through Terminate().
    void WatchTermination(const TerminationWatcher& watcher);
    // The process ends without a close (the display connection is gone): saves what the close
    // would save, unless a close already did, and shows nothing.
    void SaveBeforeExit();

    Fokep& Window() { return window_; }
    MonitoringState& State() { return state_; }
    MonitoringCycle& Cycle() { return cycle_; }
    FokepDisplay& Display() { return display_; }
    bool Closed() const { return closed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Start-up steps.
    void WaitForShadowMonitor();
    void LoadState(const SettingsValues& values);
    void RestoreControls(const SettingsValues& values);

    // The close: asks unless handing over or ending, saves in a first instance whatever the
    // answer. True when the window may close.
    bool CloseRequested();
    void Save();

    // The chips the channels come from on the Info tab, and which of the chip's settings the
    // controls may change: at start-up and after each choice of a sensor.
    void ShowSources();

    SetupPlatform p_;
    RegisterSource chipRegisters_; // the readings when the platform names no other source
    ReadingSource& readings_;
    Fokep window_;
    MonitoringState state_;
    FokepDisplay display_;
    MonitoringCycle cycle_;
    SetupContext context_;
    Editors editors_;
    AnalysisControls analysis_;
    TabShortcuts shortcuts_;
    // Opened once the shadow monitor has gone, so that it holds the extremes that monitor saved.
    std::optional<SettingsStore> store_;

    bool started_ = false;     // past the wait for the shadow monitor
    bool handingOver_ = false; // the hand-over flag
    bool terminating_ = false;
    bool closing_ = false; // the close question is open
    bool closed_ = false;
    QString lastSaveFailure_; // told once; cleared by a save that succeeds
};

} // namespace zorva
