/*
 * Starts another program as a detached process after checking its file, and wraps that start for a
 * hand-over so that each outcome reaches the user in its own way. StartProgram sorts the result
 * into Started, Missing or Failed. StartForHandOver takes any ProgramStarter, so tests can replace
 * the real start.
 */
#include "platform/ProgramStarter.h"

#include <cstdio>

#include <QFileInfo>
#include <QProcess>

#include "platform/Dialogs.h"

namespace zorva {

StartResult StartProgram(const QString& path, const QStringList& args)
{
    const QFileInfo file(path);
    if (!file.exists())
        return {StartResult::Missing, 0, path + QStringLiteral(" does not exist")};
    // There but not runnable (no run bit, a folder) is a failure to tell, not a missing program.
    if (!file.isFile() || !file.isExecutable())
        return {StartResult::Failed, 0, path + QStringLiteral(" is not an executable file")};

    QProcess process;
    process.setProgram(path);
    process.setArguments(args);
    qint64 pid = 0;
    // The detached child outlives this process, and pid receives its process id; a start error's
    // text becomes the reason.
    if (!process.startDetached(&pid))
        return {StartResult::Failed, 0, process.errorString()};
    return {StartResult::Started, pid, {}};
}

bool StartForHandOver(ProgramStarter& starter, Dialogs& dialogs, const QString& path, const QStringList& args,
                      const QString& missingText)
{
    const StartResult started = starter.Start(path, args);
    if (started.kind == StartResult::Missing)
        dialogs.Critical(missingText);
    else if (started.kind == StartResult::Failed)
        std::fprintf(stderr, "%s did not start: %s\n", qPrintable(path), qPrintable(started.reason));
    return started.kind == StartResult::Started;
}

} // namespace zorva
