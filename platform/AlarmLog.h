#pragma once
#include <QString>

#include "monitor/AlarmEvents.h"
#include "readings/ReadHealth.h"

namespace zorva {

// "alarm begins: temp1 "CPU" 61 °C, limit 60 °C" and "alarm ends: ...": the channel, the user's
// name, the value and the limit of one alarm.
QString AlarmLogLine(bool begins, const ChannelAlarm& alarm);

// Writes each alarm's beginning and end as one line to the system log (the journal where systemd
// runs), under the program's name, and so each channel's start and end of failing to read.
class AlarmLog : public AlarmSink, public ReadFaultSink {
public:
    explicit AlarmLog(const QString& program);
    ~AlarmLog() override;
    AlarmLog(const AlarmLog&) = delete;
    AlarmLog& operator=(const AlarmLog&) = delete;

    void AlarmsChanged(const AlarmChange& change) override;
    // Any other line worth keeping beside the alarms (the watcher's waits and command failures).
    void Note(const QString& line);
    void ReadFaultChanged(const std::string& line) override { Note(QString::fromStdString(line)); }

private:
    QByteArray ident_; // syslog keeps the pointer
};

} // namespace zorva
