/*
 * Turns alarm changes into notifications on the session bus. AlarmsChanged chooses between sending
 * and withdrawing. Notify sends without waiting and stores the server's id once the reply arrives,
 * and Withdraw closes the notification by that id. wanted_ ties the two together: if the alarms
 * clear while a Notify reply is pending, the reply handler finds wanted_ false and closes the
 * notification it has just learned of. Every failure goes through Failed, which prints only the
 * first.
 */
#include "platform/DesktopNotifier.h"

#include <cstdio>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include "settings/ValueText.h"

namespace zorva {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// The object path and interface are the fixed service names above, so only the method name varies.
QDBusMessage Call(const QString& method) { return QDBusMessage::createMethodCall(kService, kPath, kService, method); }

} // namespace

// Gives one line per standing alarm; value and limit are both formatted by GeneralFloat with sep,
// and the unit follows each of them, as in "CPU: 61 °C (limit 60 °C)".
QString NotificationBody(const std::vector<ChannelAlarm>& standing, QChar sep)
{
    QStringList lines;
    for (const ChannelAlarm& alarm : standing) {
        const QString unit = UnitOf(alarm.reading.code);
        lines << QStringLiteral("%1 %2 %3 (limit %4 %3)")
                     .arg(alarm.reading.name, GeneralFloat(alarm.reading.value, sep), unit,
                          GeneralFloat(alarm.limit, sep));
    }
    return lines.join(QLatin1Char('\n'));
}

DesktopNotifier::DesktopNotifier(const QString& program, QChar sep) : program_(program), sep_(sep) {}

void DesktopNotifier::AlarmsChanged(const AlarmChange& change)
{
    // A change without popup, or with no alarm standing, takes the notification down; Withdraw
    // runs only while one is wanted.
    if (!change.popup || change.standing.empty()) {
        if (wanted_)
            Withdraw();
        return;
    }
    // The codes are compared as an ordered list, so the same channels in another order count as a
    // change and are sent again.
    QList<std::uint8_t> codes;
    for (const ChannelAlarm& alarm : change.standing)
        codes << alarm.reading.code;
    // Only a change of the alarmed channels is news; a standing alarm is not sent again each tick.
    if (wanted_ && codes == shown_)
        return;
    shown_ = codes;
    Notify(NotificationBody(change.standing, sep_));
}

void DesktopNotifier::Notify(const QString& body)
{
    wanted_ = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        Failed(bus.lastError().message());
        return;
    }
    QDBusMessage call = Call(QStringLiteral("Notify"));
    // Urgency 2 is the critical level of the notification standard, and an expire timeout of 0
    // keeps the notification until it is closed.
    const QVariantMap hints{{QStringLiteral("urgency"), QVariant::fromValue(uchar(2))}};
    // id_ goes in as replaces_id, so the server updates the current notification instead of
    // stacking a new one; 0 asks for a new one.
    call << program_ << id_ << QStringLiteral("dialog-warning") << program_ + QStringLiteral(": alarm") << body
         << QStringList() << hints << qint32(0);
    // The watcher is parented to this object and deleted after its reply, so no call blocks the
    // event loop.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<quint32> reply = *w;
        if (reply.isError()) {
            Failed(reply.error().message());
            return;
        }
        id_ = reply.value();
        // The alarms cleared before the server answered.
        if (!wanted_)
            Withdraw();
    });
}

void DesktopNotifier::Withdraw()
{
    wanted_ = false;
    shown_.clear();
    // With no id yet there is nothing to close; a reply still pending calls Withdraw itself, since
    // wanted_ is now false.
    if (id_ == 0)
        return;
    QDBusMessage call = Call(QStringLiteral("CloseNotification"));
    call << id_;
    // Cleared before the close is sent, so the next Notify creates a fresh notification and does
    // not replace the closed one.
    id_ = 0;
    QDBusConnection::sessionBus().asyncCall(call);
}

void DesktopNotifier::Failed(const QString& why)
{
    if (told_)
        return;
    told_ = true;
    std::fprintf(stderr, "%s: alarms are not sent as desktop notifications: %s\n", qPrintable(program_),
                 qPrintable(why));
}

} // namespace zorva
