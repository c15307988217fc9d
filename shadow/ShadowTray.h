#pragma once
#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>

class QMenu;

namespace zorva {

// The program's own icon: a light fan wheel on a red disc, drawn for the usual icon sizes.
QIcon MakeShadowIcon();

// The notification-area icon. Right button: the menu; double-click: doubleClicked(); a single click
// does nothing. Where the desktop offers no notification area the icon is left out (said once on
// stderr) and the program watches and alarms all the same.
class ShadowTray : public QObject {
    Q_OBJECT
public:
    ShadowTray(QMenu* menu, QObject* parent);

    void Add(const QString& tip);
    void SetTip(const QString& tip);
    void Remove();

signals:
    void doubleClicked();

private:
    QSystemTrayIcon* icon_;
};

} // namespace zorva
