/*
 * Keeps every test's files under one QTemporaryDir, made on first use and removed when the program
 * ends. UseScratchEnvironment points the runtime, config and simulated-chip variables into it and
 * selects the simulated chip. NewScratchFolder hands out fresh owner-only folders below the same
 * root.
 */
#include "tests/support/ScratchEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

namespace zorva::test {
namespace {

QTemporaryDir& Root()
{
    static QTemporaryDir root;
    return root;
}

QString MakePrivateFolder(const QString& path)
{
    QDir().mkpath(path);
    // Owner-only (0700), as XDG_RUNTIME_DIR is required to be.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

} // namespace

void UseScratchEnvironment()
{
    const QString root = Root().path();
    qputenv("XDG_RUNTIME_DIR", MakePrivateFolder(root + "/runtime").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", MakePrivateFolder(root + "/config").toLocal8Bit());
    // The simulated chip file sits in the runtime folder made just above, which must exist before
    // the path is used.
    qputenv("ZORVA_SIM_FILE", (root + "/runtime/w83781d").toLocal8Bit());
    qputenv("ZORVA_CHIP", "sim");
}

QString NewScratchFolder(const QString& name)
{
    // The UUID suffix, 32 hex digits without braces, makes two requests for the same name give
    // distinct folders.
    return MakePrivateFolder(Root().path() + "/" + name + "-" + QUuid::createUuid().toString(QUuid::Id128));
}

} // namespace zorva::test
