/*
 * Starts the user's alarm command as a child process whenever an alarm begins, and reports
 * processes that cannot start, that crash or that exit non-zero. AlarmEnvironment builds the extra
 * variables that describe the alarm, AlarmsChanged starts one QProcess for each begun alarm, and
 * WaitForAll waits for those still running. Each process is a child of the AlarmCommand object and
 * deletes itself later, once it has finished or has failed to start.
 */
#include "watch/AlarmCommand.h"

#include <cstdio>

#include <algorithm>

#include <QDeadlineTimer>
#include <QProcess>

#include "platform/AlarmLog.h"
#include "settings/ValueText.h"
#include "texts/FixedTexts.h"

namespace zorva {

QStringList AlarmEnvironment(const ChannelAlarm& alarm)
{
    // The dot is passed explicitly so value and limit always use it as the decimal separator.
    const QLatin1Char dot('.');
    const auto variable = [](const char* name, const QString& value) {
        return QString::fromUtf8(name) + QLatin1Char('=') + value;
    };
    return {variable(texts::kAlarmEnvChannel, SensorId(alarm.reading.code)),
            variable(texts::kAlarmEnvName, alarm.reading.name),
            variable(texts::kAlarmEnvValue, GeneralFloat(alarm.reading.value, dot)),
            variable(texts::kAlarmEnvLimit, GeneralFloat(alarm.limit, dot)),
            variable(texts::kAlarmEnvUnit, UnitOf(alarm.reading.code))};
}

AlarmCommand::AlarmCommand(const QString& commandLine, AlarmLog& log)
    : command_(QProcess::splitCommand(commandLine)), log_(log)
{
}

void AlarmCommand::AlarmsChanged(const AlarmChange& change)
{
    for (const ChannelAlarm& alarm : change.begun) {
        auto* process = new QProcess(this);
        // first() needs a non-empty command, which is what Valid() reports.
        process->setProgram(command_.first());
        process->setArguments(command_.mid(1));
        // The alarm variables are appended after the inherited environment.
        process->setEnvironment(QProcess::systemEnvironment() + AlarmEnvironment(alarm));
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        const QString what =
            QStringLiteral("the alarm command for %1 (%2)").arg(SensorId(alarm.reading.code), command_.first());
        connect(process, &QProcess::errorOccurred, this, [this, process, what](QProcess::ProcessError error) {
            // Only a failed start is handled here: Qt emits no finished signal in that case, so
            // this is the only place such a process is deleted, and every other error still ends
            // in finished below.
            if (error != QProcess::FailedToStart)
                return;
            Report(what + QStringLiteral(" cannot start: ") + process->errorString());
            process->deleteLater();
        });
        connect(process, &QProcess::finished, this, [this, process, what](int code, QProcess::ExitStatus status) {
            if (status == QProcess::CrashExit)
                Report(what + QStringLiteral(" crashed"));
            else if (code != 0)
                Report(what + QStringLiteral(" failed with exit status %1").arg(code));
            process->deleteLater();
        });
        process->start();
    }
}

void AlarmCommand::WaitForAll(int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    // All children share one deadline, so waitMs bounds the whole wait rather than each process;
    // each wait is given at least 1 ms.
    for (QProcess* process : findChildren<QProcess*>()) {
        if (process->state() != QProcess::NotRunning &&
            !process->waitForFinished(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1))))
            Report(QStringLiteral("the alarm command %1 still runs and is ended").arg(process->program()));
    }
}

void AlarmCommand::Report(const QString& line)
{
    std::fprintf(stderr, "zorva-watch: %s\n", qPrintable(line));
    log_.Note(line);
}

} // namespace zorva
