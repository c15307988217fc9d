#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include "monitor/AlarmEvents.h"

namespace zorva {

// The body of the notification: one line per alarmed channel, "CPU: 61 °C (limit 60 °C)".
QString NotificationBody(const std::vector<ChannelAlarm>& standing, QChar sep);

// Desktop notifications (org.freedesktop.Notifications on the session bus) for the alarms of the
// program that watches the chip: one notification when an alarm begins, replaced by the next while
// alarms stand, withdrawn when they clear. It follows the alarm window's switch. Calls never wait
// for the notification server; without one the user is told once on stderr and nothing else changes.
class DesktopNotifier : public QObject, public AlarmSink {
public:
    DesktopNotifier(const QString& program, QChar sep);

    void AlarmsChanged(const AlarmChange& change) override;

private:
    void Notify(const QString& body);
    void Withdraw();
    void Failed(const QString& why);

    const QString program_;
    const QChar sep_;
    QList<std::uint8_t> shown_; // the codes the current notification names
    quint32 id_ = 0;            // the server's id of our notification, 0 before its reply
    bool wanted_ = false;       // a notification should be up
    bool told_ = false;         // the missing server has been reported
};

} // namespace zorva
