#pragma once
#include <QString>

namespace zorva {

// Everything the shadow monitor's program logic asks of its window, tray icon, timer and event loop.
// (Ending for the Setup program is the program's own business, not the shell's.)
class ShadowShell {
public:
    virtual ~ShadowShell() = default;
    virtual void SetTip(const QString& tip) = 0;
    virtual void ShowAlarmWindow(const QString& alarmText) = 0;
    virtual void HideAlarmWindow() = 0;
    virtual void SetTitle(const QString& title) = 0;
    virtual void AddTrayIcon(const QString& tip) = 0;
    virtual void RemoveTrayIcon() = 0;
    virtual void StartCycleTimer(int periodMs) = 0;
    virtual void StopCycleTimer() = 0;
    // Leaves the event loop once the current event is done.
    virtual void Quit() = 0;
};

} // namespace zorva
