#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "tests/support/ScratchEnvironment.h"

namespace zorva {
namespace {

// Without its runtime folder a program cannot see the other one, so it must not touch the chip:
// it says so as for a chip it cannot reach and never opens the simulated chip.
class RuntimeFolderTest : public ::testing::TestWithParam<const char*> {};

TEST_P(RuntimeFolderTest, NoUsableRuntimeFolderMeansNoChip)
{
    const QString program = QString::fromLatin1(GetParam());
    const QString scratch = test::NewScratchFolder("noruntime");
    const QString notAFolder = scratch + "/file";
    QFile(notAFolder).open(QIODevice::WriteOnly);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", notAFolder);
    env.insert("ZORVA_CHIP", "sim");
    env.insert("ZORVA_SIM_FILE", scratch + "/chip");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(qEnvironmentVariable("ZORVA_BIN_DIR") + "/" + program, {"-hidden"});
    ASSERT_TRUE(process.waitForStarted(5000));

    // The message box that follows waits for a user; the error output comes first.
    QByteArray err;
    QDeadlineTimer deadline(15000);
    const QByteArray said = program.toLatin1() + ": cannot reach the sensor chip: ";
    while (!err.contains(said) && !deadline.hasExpired() && process.state() == QProcess::Running) {
        process.waitForReadyRead(100);
        err += process.readAllStandardError();
    }
    process.kill();
    process.waitForFinished(5000);
    EXPECT_TRUE(err.contains(said)) << err.toStdString();
    EXPECT_TRUE(err.contains("runtime folder")) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(scratch + "/chip"));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, RuntimeFolderTest, ::testing::Values("Zorvamonitor", "Sarvel"));

} // namespace
} // namespace zorva
