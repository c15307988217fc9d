#include "platform/ProgramStarter.h"

#include <QFileInfo>
#include <QProcess>

namespace zorva {

StartResult StartProgram(const QString& path, const QStringList& args)
{
    const QFileInfo file(path);
    if (!file.exists())
        return {StartResult::Missing, 0, path + QStringLiteral(" does not exist")};
    if (!file.isFile() || !file.isExecutable())
        return {StartResult::Missing, 0, path + QStringLiteral(" is not an executable file")};

    QProcess process;
    process.setProgram(path);
    process.setArguments(args);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return {StartResult::Failed, 0, process.errorString()};
    return {StartResult::Started, pid, {}};
}

} // namespace zorva
