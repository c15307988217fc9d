#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include "monitor/AlarmEvents.h"

namespace zorva {

class AlarmLog;

// The environment a command run for an alarm gets beside the watcher's own: ZORVA_ALARM_CHANNEL
// (temp1 ... in0 ... fan1 ...), ZORVA_ALARM_NAME, ZORVA_ALARM_VALUE, ZORVA_ALARM_LIMIT and
// ZORVA_ALARM_UNIT.
QStringList AlarmEnvironment(const ChannelAlarm& alarm);

// Runs the user's command once when an alarm begins, never again while it stands. The command line
// is split into a program and its arguments (quotes group, no shell is involved); a command that
// cannot start, fails or crashes is reported on stderr and in the log.
class AlarmCommand : public QObject, public AlarmSink {
public:
    AlarmCommand(const QString& commandLine, AlarmLog& log);
    // A command line that names no program.
    bool Valid() const { return !command_.isEmpty(); }

    void AlarmsChanged(const AlarmChange& change) override;
    // Waits until the commands started so far have ended, at most waitMs.
    void WaitForAll(int waitMs);

private:
    void Report(const QString& line);

    QStringList command_;
    AlarmLog& log_;
};

} // namespace zorva
