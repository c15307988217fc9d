#pragma once
#include <QWidget>

#include "shadow/ShadowShell.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace zorva {

class ShadowTray;

// The alarm window `Sarvel` with its tray icon, menu `M1` and cycle timer `Timer1`. It only shows
// what the program tells it and passes the user's requests on as signals. Closing the window only
// puts the alarm away (the next tick with alarm lines brings it back); "Exit" ends the program.
class SarvelWindow : public QWidget, public ShadowShell {
    Q_OBJECT
public:
    explicit SarvelWindow(QWidget* parent = nullptr);

    // ShadowShell
    void SetTip(const QString& tip) override;
    void ShowAlarmWindow(const QString& alarmText) override;
    void HideAlarmWindow() override;
    void SetTitle(const QString& title) override;
    void AddTrayIcon(const QString& tip) override;
    void RemoveTrayIcon() override;
    void StartCycleTimer(int periodMs) override;
    void StopCycleTimer() override;
    void Quit() override;

signals:
    void handOverRequested(); // Gomb, the icon's double-click
    void setupChosen();       // Mbeall
    void exitChosen();        // Mkilep
    void cycleDue();          // Timer1

private:
    QLabel* label1_;
    QPlainTextEdit* szov_;
    QPushButton* gomb_;
    QTimer* timer1_;
    QMenu* m1_;
    ShadowTray* tray_;
};

} // namespace zorva
