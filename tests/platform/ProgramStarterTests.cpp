/*
 * Checks StartProgram's outcomes Started, Missing and Failed on scratch files written with chosen
 * permissions and contents. Only a path that does not exist counts as Missing. Anything present
 * that cannot run is Failed, with a reason. A started program runs detached, so the test waits for
 * the file it writes rather than for the process.
 */
#include "platform/ProgramStarter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "tests/support/ScratchEnvironment.h"

namespace zorva {
namespace {

// Returns the path, so a case table can write its file inline.
QString WriteFile(const QString& path, const QByteArray& text, QFile::Permissions permissions)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    file.setPermissions(permissions);
    return path;
}

constexpr auto kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

TEST(StartProgram, OnlyAPathThatDoesNotExistIsMissing)
{
    // A file that is there but cannot be run is a failure with its reason, not a missing program.
    const QString folder = test::NewScratchFolder("start");
    // The cases are a missing file, a script without the execute bit and a directory. Only the
    // first is Missing, and every reason names the path.
    const std::pair<QString, StartResult::Kind> cases[] = {
        {folder + "/Sarvel", StartResult::Missing},
        {WriteFile(folder + "/plain", "#!/bin/sh\n", QFile::ReadOwner | QFile::WriteOwner), StartResult::Failed},
        {folder, StartResult::Failed},
    };
    for (const auto& [path, kind] : cases) {
        const StartResult result = StartProgram(path, {"-hidden"});
        EXPECT_EQ(result.kind, kind) << path.toStdString();
        EXPECT_TRUE(result.reason.contains(path)) << result.reason.toStdString();
    }
}

// When an executable's interpreter does not exist, exec also reports a missing file. StartProgram
// must still call this Failed, because the path itself exists.
TEST(StartProgram, ExecutableThatCannotRunFailsRatherThanMissing)
{
    const QString folder = test::NewScratchFolder("start");
    const QString path = WriteFile(folder + "/broken", "#!/no/such/interpreter\n", kExecutable);
    const StartResult result = StartProgram(path, {});
    EXPECT_EQ(result.kind, StartResult::Failed);
    EXPECT_FALSE(result.reason.isEmpty());
}

TEST(StartProgram, StartsDetachedWithTheEnvironment)
{
    EXPECT_EQ(StartProgram("/bin/true", {}).kind, StartResult::Started);

    const QString folder = test::NewScratchFolder("start");
    const QString out = folder + "/chip";
    // sh -c takes out as $0 and writes the started program's ZORVA_CHIP value there. The test
    // needs ZORVA_CHIP to be non-empty in its own environment, since it waits for a non-empty
    // file.
    const StartResult result = StartProgram("/bin/sh", {"-c", "printf %s \"$ZORVA_CHIP\" > \"$0\"", out});
    ASSERT_EQ(result.kind, StartResult::Started) << result.reason.toStdString();
    EXPECT_GT(result.pid, 0);

    QFile written(out);
    // Allows up to 10 s for the detached program to write.
    QTRY_VERIFY_WITH_TIMEOUT(written.exists() && written.size() > 0, 10000);
    written.open(QIODevice::ReadOnly);
    EXPECT_EQ(written.readAll(), qgetenv("ZORVA_CHIP"));
}

} // namespace
} // namespace zorva
