#pragma once
#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>

#include "chip/PortIo.h"
#include "chip/Sensors.h"
#include "platform/Dialogs.h"
#include "platform/PresenceMark.h"
#include "platform/PresenceProbe.h"
#include "platform/ProgramStarter.h"
#include "platform/Tone.h"
#include "readings/RegisterSource.h"
#include "readings/SensorsSource.h"
#include "settings/SettingsStore.h"
#include "shadow/ShadowCycle.h"
#include "shadow/ShadowShell.h"
#include "texts/FixedTexts.h"

namespace zorva {

inline const QString kShadowTitle = QString::fromUtf8(texts::kShadowMonitor);
inline const QString kStartTip = QString::fromUtf8(texts::kStartTip);
inline const QString kStartMessage = QStringLiteral("\r\n") + QString::fromUtf8(texts::kStartMessage);
inline constexpr int kSetupPollMs = 100;

// Only the exact argument text "-hidden" starts without the window; the arguments after the program's
// name are taken joined by blanks, as one command-line text.
bool StartsHidden(const QStringList& arguments);

// "Zorva Zuvavaravevave W83781D" or "Zorva Zuvavaravevave ID:" and the identification, then
// " [Sarvel] V" and the version numbers, each blank-led, joined by ".".
QString ShadowWindowTitle(const ChipIdentity& identity);

// The collaborators the program works with, all owned by the caller.
struct ShadowPlatform {
    PortIo& chip;
    PresenceProbe& presence;
    PresenceMark& mark; // this monitor's own presence, marked once it takes the chip over
    ProgramStarter& starter;
    Dialogs& dialogs;
    Tone& tone;
    ShadowShell& shell;
    QString settingsPath;  // empty: the user's store
    QString programFolder; // where the Setup program is looked for
    QChar decimalSeparator;
    AlarmSink* alarms = nullptr;       // the alarm log and notifications; nullptr for none
    ReadingSource* readings = nullptr; // where the values come from; nullptr: the chip's own registers
    SensorsSource* sensors = nullptr;  // readings' libsensors source, whose map is taken at take-over
};

// The shadow monitor from start-up to its end: the wait for the Setup program to go, the settings
// snapshot, the cycle, the hand-over and the shutdown that writes the temperature extremes back.
// The instance rule is the caller's: a second instance never gets this far.
class ShadowProgram : private ShadowView {
public:
    explicit ShadowProgram(ShadowPlatform platform);
    ShadowProgram(const ShadowProgram&) = delete;
    ShadowProgram& operator=(const ShadowProgram&) = delete;

    // Shows the start-up message unless hidden, then goes on once the Setup program has gone. While
    // it waits, this monitor is not marked present, so the Setup program goes on monitoring.
    void Start(const QStringList& arguments);

    // Timer1.
    void Tick();
    // Gomb and the tray icon's double-click.
    void HandOver();
    // Mbeall: the hand-over flag is set first and stays set when the start fails.
    void SetupChosen();
    // Mkilep.
    void Exit();
    // A signal or the end of the desktop session.
    void Terminate();
    // The process ends without a shutdown (the display connection is gone): writes the extremes
    // unless the shutdown did, and touches nothing of the desktop.
    void SaveBeforeExit();

    bool Monitoring() const { return cycle_.has_value(); }
    bool Ended() const { return ended_; }
    bool HandingOver() const { return handOver_; }

private:
    void WaitForSetup();
    void BeginMonitoring();
    // userPresent: a failure to write the extremes may be told in a message box, not only on stderr.
    void Shutdown(bool userPresent);
    void SaveExtremes(bool userPresent);

    // ShadowView, for the cycle.
    void SetTip(const QString& tip) override { p_.shell.SetTip(tip); }
    void ShowAlarmWindow(const QString& alarmText) override { p_.shell.ShowAlarmWindow(alarmText); }
    void HideAlarmWindow() override { p_.shell.HideAlarmWindow(); }
    void EndForSetup() override;

    ShadowPlatform p_;
    RegisterSource chipRegisters_; // the readings when the platform names no other source
    QTimer setupWait_;
    bool handOver_ = false;
    bool ended_ = false;
    // Opened once the Setup program has gone, so the snapshot holds what it saved at its close.
    std::optional<SettingsStore> store_;
    std::optional<ShadowCycle> cycle_;
};

} // namespace zorva
