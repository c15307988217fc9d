#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTest>

#include "chip/SimulatedChip.h"
#include "platform/PresenceLock.h"
#include "settings/IniText.h"
#include "settings/SettingsStore.h"

namespace zorva::test {
namespace {

// The programs' folder from ZORVA_BIN_DIR, else the program this test binary was built with.
QString SarvelPath()
{
    const QString folder = qEnvironmentVariable("ZORVA_BIN_DIR");
    return folder.isEmpty() ? QStringLiteral(ZORVA_SARVEL) : folder + "/Sarvel";
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The real program, on the simulated chip and the scratch folders of this test run.
class SarvelProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("ZORVA_CHIP", "sim");
        auto opened = SimulatedChip::Open(SimulatedChip::DefaultPath());
        ASSERT_TRUE(opened.port) << opened.error;
        chip_ = std::move(opened.port);
    }

    void TearDown() override
    {
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished();
        }
    }

    // The address latch moves once the program has started reading the chip, which it does only
    // after the Setup program is gone; the settings are read in the same step.
    bool WaitUntilMonitoring()
    {
        return QTest::qWaitFor([&] { return chip_->ReadPort(kAddressPort) != 0x00; }, 10000);
    }

    QProcess first;
    std::unique_ptr<PortIo> chip_;
};

TEST_F(SarvelProcessTest, SecondInstanceEndsAtOnceAndTheFirstWritesOnlyTheExtremesAtItsEnd)
{
    const QString settings = SettingsStore::DefaultPath();
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Setup]\nHo1max=25.50\nHo2min=37.5\nnev1=Intake\n");
    file.close();
    chip_->WritePort(kAddressPort, 0x00);

    first.start(SarvelPath(), {"-hidden"});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(WaitUntilMonitoring()) << first.readAllStandardError().toStdString();
    ASSERT_TRUE(PresenceLock::IsPresent("Sarvel"));
    const QByteArray stored = ReadAll(settings);

    QProcess second;
    second.start(SarvelPath(), {"-hidden"});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(ReadAll(settings), stored) << "a second instance writes nothing";
    EXPECT_EQ(first.state(), QProcess::Running);

    // Ended by a signal, as at the end of the desktop session: the extremes are written all the same.
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    const QList<IniSection> after = ParseIni(ReadAll(settings));
    ASSERT_EQ(after.size(), 1);
    const QMap<QString, QString> expected{{"Ho1min", "40"}, {"Ho1max", "25.5"}, {"Ho2min", "37.5"}, {"Ho2max", "20"},
                                          {"Ho3min", "40"}, {"Ho3max", "20"},   {"nev1", "Intake"}};
    QMap<QString, QString> written;
    for (const auto& [key, text] : after[0].entries)
        written.insert(key, text);
    EXPECT_EQ(written, expected);
    EXPECT_FALSE(PresenceLock::IsPresent("Sarvel"));
}

} // namespace
} // namespace zorva::test
