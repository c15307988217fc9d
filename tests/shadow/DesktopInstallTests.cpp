#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "tests/support/ScratchEnvironment.h"

namespace zorva::test {
namespace {

// The Exec line of an installed desktop entry, or what went wrong.
QString ExecLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "missing: " + path;
    const auto match =
        QRegularExpression("^Exec=(.*)$", QRegularExpression::MultilineOption).match(QString::fromUtf8(file.readAll()));
    return match.hasMatch() ? match.captured(1) : "no Exec line in " + path;
}

// Installed with another prefix and into a staging folder, as a package build does: the entries name
// the programs where they will finally be, without the staging folder.
TEST(DesktopInstall, EntriesStartTheProgramsFromTheInstallPrefix)
{
    const QString stage = NewScratchFolder("stage");
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DESTDIR", stage);
    install.setProcessEnvironment(environment);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(ZORVA_CMAKE, {"--install", ZORVA_BUILD_DIR, "--component", "desktop", "--prefix", "/opt/zorva"});
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    EXPECT_EQ(ExecLine(stage + "/opt/zorva/share/applications/zorvamonitor.desktop"), "/opt/zorva/bin/Zorvamonitor");
    EXPECT_EQ(ExecLine(stage + "/opt/zorva/share/zorvamonitor/sarvel.desktop"), "/opt/zorva/bin/Sarvel -hidden");
    EXPECT_TRUE(QFile::exists(stage + "/opt/zorva/share/icons/hicolor/scalable/apps/zorvamonitor.svg"));
}

} // namespace
} // namespace zorva::test
