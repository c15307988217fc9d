#pragma once
#include <QIcon>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>

class QMenu;
class QTimer;

namespace zorva {

// The program's own icon: a light fan wheel on a red disc, drawn for the usual icon sizes.
QIcon MakeShadowIcon();

// The notification-area icon. Right button: the menu; double-click: doubleClicked(); a single click
// does nothing. Where the desktop offers no notification area yet (a panel that starts after this
// program at login), the program watches and alarms all the same, says so once on stderr, and the
// icon appears as soon as a notification area does.
class ShadowTray : public QObject {
    Q_OBJECT
public:
    using Availability = std::function<bool()>;
    static constexpr int kLookAgainMs = 1000;

    ShadowTray(QMenu* menu, QObject* parent, Availability trayAvailable = &QSystemTrayIcon::isSystemTrayAvailable);

    void Add(const QString& tip);
    void SetTip(const QString& tip);
    void Remove();

signals:
    void doubleClicked();

private:
    void ShowIfAvailable();

    QMenu* menu_;
    Availability trayAvailable_;
    QTimer* lookAgain_;
    // Made only once a notification area exists: the platform picks its kind of tray icon when the
    // icon is made, so one made too early would never reach a tray that comes later.
    QSystemTrayIcon* icon_ = nullptr;
    QString tip_;
    bool toldMissing_ = false;
};

} // namespace zorva
