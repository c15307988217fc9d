#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "settings/SettingsStore.h"
#include "tests/support/RealServers.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva::test {
namespace {

QString Program(const QString& name) { return qEnvironmentVariable("ZORVA_BIN_DIR") + "/" + name; }

// Runs a short command in the test's session and gives what it printed ("failed" on failure).
QString Output(const QProcessEnvironment& env, const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("failed");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A desktop session of its own: a session bus, an X server and the dunst notification server, all
// started here and ended with the test. The shadow monitor runs in it on the simulated chip.
TEST(SarvelNotificationTest, AnAlarmIsOneNotificationWithdrawnWhenItClears)
{
    for (const QString program : {"dbus-daemon", "Xvfb", "dunst", "dunstctl"})
        if (!Installed(program))
            GTEST_SKIP() << program.toStdString() << " is not installed (Debian packages dbus, xvfb, dunst)";

    const QString folder = NewScratchFolder("session");
    const QString bus = "unix:path=" + folder + "/bus";
    ServerProcess daemon("dbus-daemon", {"--session", "--nofork", "--address=" + bus});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder + "/bus"); }, 10000)) << daemon.Output();

    ServerProcess xvfb("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"});
    // Its display number comes as a line of its own once it accepts clients, among any warnings.
    QByteArray printed, display;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            printed += xvfb.Process().readAll();
            const QRegularExpressionMatch number =
                QRegularExpression("^(\\d+)$", QRegularExpression::MultilineOption).match(QString::fromUtf8(printed));
            display = number.captured(1).toUtf8();
            return number.hasMatch();
        },
        10000))
        << printed.toStdString();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus);
    env.insert("DISPLAY", ":" + QString::fromLatin1(display.trimmed()));
    env.insert("ZORVA_CHIP", "sim");
    ServerProcess dunst("dunst", {}, env);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return Output(env, "dunstctl", {"count", "displayed"}) == "0";
        },
        10000))
        << dunst.Output();

    SettingsStore settings;
    for (const auto& [key, value] : {std::pair{"t1r", " True"}, {"t1ria", "60"}, {"tnev1", "CPU"}, {"fol1.value", "1"}})
        settings.Write(key, value);
    ASSERT_TRUE(settings.Save().ok);
    ASSERT_EQ(Output(env, Program("zorva-chip"), {"set", "temp1", "65"}), "");

    env.insert("QT_QPA_PLATFORM", "offscreen");
    ServerProcess sarvel(Program("Sarvel"), {"-hidden"}, env);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return Output(env, "dunstctl", {"count", "displayed"}) == "1";
        },
        15000))
        << sarvel.Output();
    // Standing ticks replace it rather than adding more.
    QTest::qWait(2500);
    EXPECT_EQ(Output(env, "dunstctl", {"count", "displayed"}), "1");

    ASSERT_EQ(Output(env, Program("zorva-chip"), {"set", "temp1", "40"}), "");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return Output(env, "dunstctl", {"count", "displayed"}) == "0";
        },
        15000))
        << "withdrawn once the alarm clears";
    const QString history = Output(env, "dunstctl", {"history"});
    EXPECT_TRUE(history.contains("CPU 65 °C (limit 60 °C)")) << history.toStdString();
    EXPECT_TRUE(history.contains("Sarvel: alarm")) << history.toStdString();
}

} // namespace
} // namespace zorva::test
