/*
 * Runs the zorva-watch program as a child process and checks the metrics it writes, how it yields
 * to another monitor, its alarm command, and the Prometheus alert rules it produces. Each test
 * starts in SetUp, which sets ZORVA_CHIP in this process so that every child inherits it, resets
 * the simulated chip through zorva-chip, and stores the user's settings. A test either runs one
 * pass with --once through RunProgram, or starts the long-running watcher in the fixture's
 * QProcess, which TearDown stops. The Prometheus checks are skipped when the Debian packages they
 * need are not installed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include "platform/PresenceLock.h"
#include "settings/SettingsStore.h"
#include "tests/chip/HwmonTree.h"
#include "tests/support/RealServers.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva::test {
namespace {

// Unlike ToolPath in the chip tool test, this uses ZORVA_BIN_DIR only, so the test harness must
// set it.
QString Program(const QString& name) { return qEnvironmentVariable("ZORVA_BIN_DIR") + "/" + name; }

// Returns an empty string when the file cannot be opened, so a missing metrics file fails the
// comparisons that follow.
QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Writes each key through one SettingsStore and saves once; the watcher then loads these values
// when it starts.
void StoreSettings(const std::vector<std::pair<QString, QString>>& values)
{
    SettingsStore store;
    for (const auto& [key, value] : values)
        store.Write(key, value);
    ASSERT_TRUE(store.Save().ok);
}

struct ProgramRun {
    int exitCode = -1;
    QString out, err;
};

// On a timeout it kills the child and waits for it, so no process is left over. A crash is
// reported as exit code -1.
ProgramRun RunProgram(const QString& program, const QStringList& args, int waitMs = 30000)
{
    QProcess process;
    process.start(program, args);
    ProgramRun run;
    if (!process.waitForFinished(waitMs)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Any command to zorva-chip that fails stops this helper with its error text.
void Chip(const QStringList& args)
{
    const ProgramRun run = RunProgram(Program("zorva-chip"), args);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
}

// The real watcher on the simulated chip, with the user's settings: CPU alarms from 60 °C, a named
// intake fan, core 1 watched; one second between passes.
class WatchProcessTest : public ::testing::Test {
protected:
    // ZORVA_CHIP goes back to sim here because OnTheKernelDriverItReadsBesideTheShadowMonitor sets
    // it to hwmon for this process and leaves it set.
    void SetUp() override
    {
        qputenv("ZORVA_CHIP", "sim");
        // Resets the simulated chip, so that readings set by one test do not carry over into the
        // next.
        Chip({"reset"});
        // clang-format off
        StoreSettings({{"t1r", " True"}, {"t1ria", "60"}, {"tnev1", "CPU"}, {"fan1r", " True"}, {"nev1", "Intake"},
                       {"f1also", "1000"}, {"co1.value", "1"}, {"fol1.value", "1"}});
        // clang-format on
        metrics = NewScratchFolder("textfile");
    }

    // The watcher runs until it is stopped, so it is asked to end first and killed only if it is
    // still running after 5 seconds.
    void TearDown() override
    {
        if (watch.state() != QProcess::NotRunning) {
            watch.terminate();
            if (!watch.waitForFinished(5000))
                watch.kill();
            watch.waitForFinished();
        }
    }

    QString metrics;
    QProcess watch;
};

TEST_F(WatchProcessTest, OncePassWritesMetricsThatPromtoolAndNodeExporterAccept)
{
    // A reading of 45 is below the alarm point of 60 that SetUp stored, so the alarm line must
    // show 0.
    Chip({"set", "temp1", "45"});
    const ProgramRun run = RunProgram(Program("zorva-watch"), {"--once", "--metrics-dir", metrics});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString text = ReadText(metrics + "/zorva.prom");
    EXPECT_TRUE(text.contains("zorva_temp_celsius{chip=\"w83781d\",sensor=\"temp1\",name=\"CPU\"} 45\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("zorva_alarm{chip=\"w83781d\",sensor=\"temp1\",name=\"CPU\"} 0\n"));
    EXPECT_TRUE(text.contains("sensor=\"in0\"")) << "core 1 is watched";
    // Thermometer 2's alarm is off: its value is there for dashboards, its alarm is not.
    EXPECT_TRUE(text.contains("zorva_temp_celsius{chip=\"w83781d\",sensor=\"temp2\",name=\"Thermo2:\"}"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("zorva_alarm{chip=\"w83781d\",sensor=\"temp2\""));
    // The failure counter is written even for a channel that has no settings.
    EXPECT_TRUE(text.contains("zorva_read_failures_total{chip=\"w83781d\",sensor=\"fan3\"} 0\n"));

    if (!Installed("promtool") || !Installed("prometheus-node-exporter"))
        GTEST_SKIP() << "the Debian packages prometheus and prometheus-node-exporter are not installed";
    QProcess promtool;
    // Passes the metrics file to promtool on standard input, and merges its output so that any
    // complaint shows in the failure message.
    promtool.setStandardInputFile(metrics + "/zorva.prom");
    promtool.setProcessChannelMode(QProcess::MergedChannels);
    promtool.start("promtool", {"check", "metrics"});
    ASSERT_TRUE(promtool.waitForFinished(30000));
    EXPECT_EQ(promtool.exitCode(), 0) << promtool.readAll().toStdString();

    const quint16 port = FreePort();
    ServerProcess exporter("prometheus-node-exporter", {"--collector.disable-defaults", "--collector.textfile",
                                                        "--collector.textfile.directory=" + metrics,
                                                        QStringLiteral("--web.listen-address=127.0.0.1:%1").arg(port)});
    ASSERT_TRUE(exporter.WaitForPort(port)) << exporter.Output();
    const QByteArray served = HttpGet(port, "/metrics");
    // The exporter sorts labels by name, so here name comes before sensor, unlike in the file the
    // watcher wrote.
    EXPECT_TRUE(served.contains("zorva_temp_celsius{chip=\"w83781d\",name=\"CPU\",sensor=\"temp1\"} 45"))
        << served.toStdString();
    // A scrape error of 0 means the exporter parsed the watcher's file.
    EXPECT_TRUE(served.contains("node_textfile_scrape_error 0")) << served.toStdString();
}

TEST_F(WatchProcessTest, YieldsToTheShadowMonitorAndSaysSo)
{
    const PresenceLock sarvel("Sarvel");
    ASSERT_TRUE(sarvel.Held()) << sarvel.Error().toStdString();
    const ProgramRun run = RunProgram(Program("zorva-watch"), {"--once", "--metrics-dir", metrics});
    // Exit code 75 together with the message shows the watcher yielded, and the missing file shows
    // it never read the chip.
    EXPECT_EQ(run.exitCode, 75);
    EXPECT_TRUE(run.err.contains("Sarvel watches the chip; waiting until it ends")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(metrics + "/zorva.prom")) << "nothing was read";
}

TEST_F(WatchProcessTest, OnTheKernelDriverItReadsBesideTheShadowMonitor)
{
    const QString sysfs = NewScratchFolder("sysfs");
    // Every file the driver shows, at rest, with thermometer 1 past its alarm point.
    std::map<std::string, std::string> tree{{"name", "w83781d"}, {"beep_mask", "0"}, {"beep_enable", "1"}};
    // Every file of the 7 voltage channels and 3 temperature and fan channels is filled, with
    // values chosen so that none of them raises an alarm.
    for (int n = 0; n < 7; ++n)
        for (const char* file : {"_input", "_min", "_max"})
            tree["in" + std::to_string(n) + file] = "2000";
    for (int n = 1; n <= 3; ++n) {
        for (const char* file : {"_input", "_max", "_max_hyst"})
            tree["temp" + std::to_string(n) + file] = "40000";
        for (const char* file : {"_input", "_min"})
            tree["fan" + std::to_string(n) + file] = "3000";
        tree["fan" + std::to_string(n) + "_div"] = "2";
    }
    // 61000 millidegrees is 61 °C, past the alarm point of 60 °C.
    tree["temp1_input"] = "61000";
    BuildHwmonTree(sysfs.toStdString(), HwmonLayout::Flat, tree);
    qputenv("ZORVA_CHIP", "hwmon");
    qputenv("ZORVA_SYSFS", sysfs.toUtf8());
    // Holding the lock shows that reading through the kernel driver does not yield to the other
    // monitor, unlike the simulated chip.
    const PresenceLock sarvel("Sarvel");
    ASSERT_TRUE(sarvel.Held());

    const ProgramRun run = RunProgram(Program("zorva-watch"), {"--once", "--metrics-dir", metrics});
    // Only ZORVA_SYSFS is removed here; the next SetUp sets ZORVA_CHIP again.
    qunsetenv("ZORVA_SYSFS");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(ReadText(metrics + "/zorva.prom")
                    .contains("zorva_alarm{chip=\"w83781d\",sensor=\"temp1\",name=\"CPU\"} 1"));
}

TEST_F(WatchProcessTest, AlarmCommandRunsOnceWhenAnAlarmBeginsAndItsFailureIsReported)
{
    const QString folder = NewScratchFolder("command");
    const QString record = folder + "/record";
    const QString script = folder + "/on alarm.sh";
    // The script appends its first argument and the four alarm variables to the record file, then
    // exits with status 3.
    WriteText(script,
              "#!/bin/sh\necho \"$1 $ZORVA_ALARM_CHANNEL $ZORVA_ALARM_NAME $ZORVA_ALARM_VALUE "
              "$ZORVA_ALARM_LIMIT\" >> \"$RECORD\"\nexit 3\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("RECORD", record.toUtf8());
    Chip({"set", "temp1", "65"});

    // The script path contains a space and is quoted as a whole; the word after it becomes the
    // script's first argument.
    watch.start(Program("zorva-watch"), {"--metrics-dir", metrics, "--on-alarm", '"' + script + '"' + " first"});
    ASSERT_TRUE(watch.waitForStarted());
    // Three passes with the alarm standing.
    int writes = 0;
    QDateTime last;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QDateTime now = QFileInfo(metrics + "/zorva.prom").lastModified();
            if (now.isValid() && now != last) {
                last = now;
                ++writes;
            }
            return writes >= 3;
        },
        20000))
        << watch.readAllStandardError().toStdString();
    // Exactly one line: first as the script's argument, temp1, the name CPU, the reading 65 and
    // the limit 60.
    EXPECT_EQ(ReadText(record), "first temp1 CPU 65 60\n");
    EXPECT_TRUE(ReadText(metrics + "/zorva.prom")
                    .contains("zorva_alarm{chip=\"w83781d\",sensor=\"temp1\",name=\"CPU\"} 1"));
    EXPECT_TRUE(QString::fromUtf8(watch.readAllStandardError()).contains("failed with exit status 3"));
}

// The fleet set-up end to end: the watcher's metrics through node_exporter into Prometheus, which
// evaluates the rules made from the user's limits every second.
TEST_F(WatchProcessTest, PrometheusFiresTheTemperatureAlertFromTheUsersLimit)
{
    if (!Installed("prometheus") || !Installed("prometheus-node-exporter"))
        GTEST_SKIP() << "the Debian packages prometheus and prometheus-node-exporter are not installed";
    const QString folder = NewScratchFolder("prometheus");
    // The rules are printed on standard output from the stored settings, which contain the 60 °C
    // limit, and are saved as a file for Prometheus.
    const ProgramRun rules = RunProgram(Program("zorva-watch"), {"--alert-rules"});
    ASSERT_EQ(rules.exitCode, 0) << rules.err.toStdString();
    WriteText(folder + "/zorva.rules.yml", rules.out.toUtf8());

    Chip({"set", "temp1", "45"});
    watch.start(Program("zorva-watch"), {"--metrics-dir", metrics});
    ASSERT_TRUE(watch.waitForStarted());
    // Waits for the first pass, so the exporter has a file to serve from the start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(metrics + "/zorva.prom"); }, 10000));

    const quint16 exporterPort = FreePort();
    ServerProcess exporter("prometheus-node-exporter",
                           {"--collector.disable-defaults", "--collector.textfile",
                            "--collector.textfile.directory=" + metrics,
                            QStringLiteral("--web.listen-address=127.0.0.1:%1").arg(exporterPort)});
    ASSERT_TRUE(exporter.WaitForPort(exporterPort)) << exporter.Output();

    // Scrapes and evaluates rules every second, so the change of the reading shows within the
    // waits below.
    WriteText(folder + "/prometheus.yml", QStringLiteral("global:\n  scrape_interval: 1s\n  evaluation_interval: 1s\n"
                                                         "rule_files:\n  - %1/zorva.rules.yml\n"
                                                         "scrape_configs:\n  - job_name: zorva\n    static_configs:\n"
                                                         "      - targets: ['127.0.0.1:%2']\n")
                                              .arg(folder)
                                              .arg(exporterPort)
                                              .toUtf8());
    const quint16 port = FreePort();
    ServerProcess prometheus("prometheus",
                             {"--config.file=" + folder + "/prometheus.yml", "--storage.tsdb.path=" + folder + "/data",
                              QStringLiteral("--web.listen-address=127.0.0.1:%1").arg(port)});
    ASSERT_TRUE(prometheus.WaitForPort(port)) << prometheus.Output();

    // Returns the summary of the first firing temperature alert, or an empty string while none
    // fires.
    const auto firing = [&] {
        const QJsonObject data = QJsonDocument::fromJson(HttpGet(port, "/api/v1/alerts")).object()["data"].toObject();
        for (const auto& item : data["alerts"].toArray()) {
            const QJsonObject alert = item.toObject();
            if (alert["labels"].toObject()["alertname"].toString() == "ZorvaTemperatureAlarm" &&
                alert["state"].toString() == "firing")
                return alert["annotations"].toObject()["summary"].toString();
        }
        return QString();
    };
    // Below the limit nothing fires; then the thermometer goes past 60 °C.
    ASSERT_TRUE(QTest::
                    qWaitFor([&] { return HttpGet(port, "/api/v1/query?query=zorva_temp_celsius").contains("\"45\""); },
                             20000))
        << prometheus.Output();
    EXPECT_EQ(firing(), "");
    Chip({"set", "temp1", "61"});
    QString summary;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(summary = firing()).isEmpty(); }, 30000)) << prometheus.Output();
    // The summary gives the name and the reading, then the scraped instance, then the limit.
    EXPECT_TRUE(summary.startsWith("CPU 61 °C on 127.0.0.1:")) << summary.toStdString();
    EXPECT_TRUE(summary.endsWith(", alarm point 60 °C")) << summary.toStdString();
}

} // namespace
} // namespace zorva::test
