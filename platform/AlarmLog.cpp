/*
 * Turns alarm changes into system log lines under the ident opened in the constructor. Begun
 * alarms go out at LOG_WARNING; ended alarms, notes and read-fault lines at LOG_NOTICE.
 */
#include "platform/AlarmLog.h"

#include <syslog.h>

#include "settings/ValueText.h"
#include "texts/FixedTexts.h"

namespace zorva {

namespace {

// A name is the user's text: no line breaks or other control characters reach the log.
QString OneLine(QString text)
{
    // Each control character becomes a space, so one alarm stays one log line.
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return text;
}

} // namespace

QString AlarmLogLine(bool begins, const ChannelAlarm& alarm)
{
    const ChannelReading& r = alarm.reading;
    const QString unit = UnitOf(r.code);
    // The log always uses a dot as decimal separator, whatever separator the display uses.
    const QLatin1Char dot('.');
    return QString::fromUtf8(begins ? texts::kLogAlarmBegins : texts::kLogAlarmEnds) +
           QStringLiteral("%1 \"%2\" %3 %4, limit %5 %4")
               .arg(SensorId(r.code), OneLine(r.name), GeneralFloat(r.value, dot), unit,
                    GeneralFloat(alarm.limit, dot));
}

AlarmLog::AlarmLog(const QString& program) : ident_(program.toUtf8())
{
    // LOG_PID adds the process id to each line. The ident must be a member because openlog keeps
    // its pointer.
    openlog(ident_.constData(), LOG_PID, LOG_USER);
}

AlarmLog::~AlarmLog() { closelog(); }

void AlarmLog::AlarmsChanged(const AlarmChange& change)
{
    for (const ChannelAlarm& alarm : change.begun)
        syslog(LOG_WARNING, "%s", AlarmLogLine(true, alarm).toUtf8().constData());
    for (const ChannelAlarm& alarm : change.ended)
        syslog(LOG_NOTICE, "%s", AlarmLogLine(false, alarm).toUtf8().constData());
}

void AlarmLog::Note(const QString& line) { syslog(LOG_NOTICE, "%s", line.toUtf8().constData()); }

} // namespace zorva
