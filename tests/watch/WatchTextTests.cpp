/*
 * Tests the text-making parts of the watcher directly, without running any program. It covers the
 * Prometheus text format that MetricsText builds from readings, limits, seen extremes and channel
 * sources, how WriteMetricsFile replaces the file, the alarm log line, notification and command
 * environment, the command-line parser, and the alert rules made from stored settings. Each test
 * builds its own inputs, and only the promtool check depends on an installed program.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/AlarmLog.h"
#include "platform/DesktopNotifier.h"
#include "settings/SettingsStore.h"
#include "tests/support/RealServers.h"
#include "tests/support/ScratchEnvironment.h"
#include "watch/AlarmCommand.h"
#include "watch/AlertRules.h"
#include "watch/Metrics.h"
#include "watch/WatchOptions.h"

namespace zorva::test {
namespace {

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The numbers 11, 12, 21, 26 and 31 stand for temp1, temp2, in0, in5 and fan1, as the expected
// labels show. The temp2 reading, with an empty name, has no line in the expected text.
TEST(MetricsTextTest, OnePassInTheTextFormat)
{
    // -12 V's alarm is off: read for the metrics, without an alarm line.
    const std::vector<ChannelReading> readings{{11, "CPU \"hot\"", 61},
                                               {12, "", 30},
                                               {21, "Core1", 2.08f},
                                               {26, "-12V", 12.1f, false},
                                               {31, "Intake", 0}};
    SeenExtremes extremes;
    // An earlier reading of 40 makes temp1's lowest 40 and its highest 61 once the current
    // readings are added.
    extremes.Add({{11, "CPU", 40}});
    extremes.Add(readings);
    // Only the readings paired with a limit can alarm: temp1 at 61 against 60 and fan1 at 0
    // against 1000 give 1, while in0 with no limit gives 0.
    const QString text = MetricsText(readings, {{readings[0], 60}, {readings[4], 1000}}, extremes, ChannelSources{});
    EXPECT_EQ(text.toStdString(),
              "# HELP zorva_temp_celsius W83781D temperature as last read.\n"
              "# TYPE zorva_temp_celsius gauge\n"
              "zorva_temp_celsius{chip=\"w83781d\",sensor=\"temp1\",name=\"CPU \\\"hot\\\"\"} 61\n"
              "# HELP zorva_temp_lowest_celsius Lowest W83781D temperature since the watcher started.\n"
              "# TYPE zorva_temp_lowest_celsius gauge\n"
              "zorva_temp_lowest_celsius{chip=\"w83781d\",sensor=\"temp1\",name=\"CPU \\\"hot\\\"\"} 40\n"
              "# HELP zorva_temp_highest_celsius Highest W83781D temperature since the watcher started.\n"
              "# TYPE zorva_temp_highest_celsius gauge\n"
              "zorva_temp_highest_celsius{chip=\"w83781d\",sensor=\"temp1\",name=\"CPU \\\"hot\\\"\"} 61\n"
              "# HELP zorva_in_volts W83781D supply voltage as last read.\n"
              "# TYPE zorva_in_volts gauge\n"
              "zorva_in_volts{chip=\"w83781d\",sensor=\"in0\",name=\"Core1\"} 2.08\n"
              "zorva_in_volts{chip=\"w83781d\",sensor=\"in5\",name=\"-12V\"} -12.1\n"
              "# HELP zorva_in_lowest_volts Lowest W83781D supply voltage since the watcher started.\n"
              "# TYPE zorva_in_lowest_volts gauge\n"
              "zorva_in_lowest_volts{chip=\"w83781d\",sensor=\"in0\",name=\"Core1\"} 2.08\n"
              "zorva_in_lowest_volts{chip=\"w83781d\",sensor=\"in5\",name=\"-12V\"} -12.1\n"
              "# HELP zorva_in_highest_volts Highest W83781D supply voltage since the watcher started.\n"
              "# TYPE zorva_in_highest_volts gauge\n"
              "zorva_in_highest_volts{chip=\"w83781d\",sensor=\"in0\",name=\"Core1\"} 2.08\n"
              "zorva_in_highest_volts{chip=\"w83781d\",sensor=\"in5\",name=\"-12V\"} -12.1\n"
              "# HELP zorva_fan_rpm W83781D fan speed, 0 for a standing fan as last read.\n"
              "# TYPE zorva_fan_rpm gauge\n"
              "zorva_fan_rpm{chip=\"w83781d\",sensor=\"fan1\",name=\"Intake\"} 0\n"
              "# HELP zorva_fan_lowest_rpm Lowest W83781D fan speed, 0 for a standing fan since the watcher started.\n"
              "# TYPE zorva_fan_lowest_rpm gauge\n"
              "zorva_fan_lowest_rpm{chip=\"w83781d\",sensor=\"fan1\",name=\"Intake\"} 0\n"
              "# HELP zorva_fan_highest_rpm Highest W83781D fan speed, 0 for a standing fan since the watcher "
              "started.\n"
              "# TYPE zorva_fan_highest_rpm gauge\n"
              "zorva_fan_highest_rpm{chip=\"w83781d\",sensor=\"fan1\",name=\"Intake\"} 0\n"
              "# HELP zorva_alarm 1 while the channel's alarm stands, else 0.\n"
              "# TYPE zorva_alarm gauge\n"
              "zorva_alarm{chip=\"w83781d\",sensor=\"temp1\",name=\"CPU \\\"hot\\\"\"} 1\n"
              "zorva_alarm{chip=\"w83781d\",sensor=\"in0\",name=\"Core1\"} 0\n"
              "zorva_alarm{chip=\"w83781d\",sensor=\"fan1\",name=\"Intake\"} 1\n");
}

TEST(MetricsTextTest, AnotherChipsChannelsNameTheirSourceAndEveryMappedChannelCountsItsFailedReads)
{
    ChannelSources sources;
    sources.mapped[Index(Reading::Temp1)] = true;
    // The chip label is taken from the source chip name up to its first dash, so k10temp-pci-00c3
    // gives k10temp.
    sources.origin[Index(Reading::Temp1)] = {"k10temp-pci-00c3", "temp1", "Tctl"};
    sources.mapped[Index(Reading::Fan2)] = true;
    sources.origin[Index(Reading::Fan2)] = {"nct6775-isa-0290", "fan2", "fan2"};
    // Fan 2 has a source and 3 failed reads but no reading, so it gets a counter line but no
    // fan_rpm line.
    sources.failedReads[Index(Reading::Fan2)] = 3;
    // Fan 2's read failed this pass: no sample, only its count.
    const std::vector<ChannelReading> readings{{11, "CPU", 45.5f}};
    SeenExtremes extremes;
    extremes.Add(readings);
    const QString text = MetricsText(readings, {}, extremes, sources);
    EXPECT_TRUE(text
                    .contains("zorva_temp_celsius{chip=\"k10temp\",sensor=\"temp1\",source_chip=\"k10temp-pci-00c3\","
                              "source_feature=\"temp1\",name=\"CPU\"} 45.5\n"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("zorva_fan_rpm"));
    EXPECT_TRUE(text
                    .contains("# TYPE zorva_read_failures_total counter\n"
                              "zorva_read_failures_total{chip=\"k10temp\",sensor=\"temp1\",source_chip=\"k10temp-pci-"
                              "00c3\","
                              "source_feature=\"temp1\"} 0\n"
                              "zorva_read_failures_total{chip=\"nct6775\",sensor=\"fan2\",source_chip=\"nct6775-isa-"
                              "0290\","
                              "source_feature=\"fan2\"} 3\n"));
}

TEST(MetricsFileTest, ReplacesTheFileAndNeverFollowsALink)
{
    const QString dir = NewScratchFolder("metrics");
    const QString victim = NewScratchFolder("victim") + "/kept";
    QFile keep(victim);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("mine");
    keep.close();
    // The target name is made a link to another user's file before the write.
    ASSERT_TRUE(QFile::link(victim, dir + "/zorva.prom"));

    // An empty string means success. The link is replaced by a regular file, and the file it
    // pointed to stays untouched.
    EXPECT_EQ(WriteMetricsFile(dir, "zorva_alarm 0\n"), "");
    EXPECT_EQ(ReadText(dir + "/zorva.prom"), "zorva_alarm 0\n");
    EXPECT_FALSE(QFileInfo(dir + "/zorva.prom").isSymLink());
    EXPECT_EQ(ReadText(victim), "mine");
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"zorva.prom"}) << "no temporary left";

    // A missing folder gives an error that names the full path and the operation that failed.
    EXPECT_TRUE(WriteMetricsFile(dir + "/missing", "x")
                    .startsWith("cannot write " + dir + "/missing/zorva.prom: open"));
}

TEST(AlarmTextsTest, LogLineNotificationAndCommandEnvironmentNameChannelValueAndLimit)
{
    const ChannelAlarm temp{{11, "CPU\nfake line", 61.5f}, 60};
    const ChannelAlarm core{{21, "Core1", 2.08f}, 2.09f};
    // The log line turns the newline in the name into a space, so one name cannot add a second log
    // line.
    EXPECT_EQ(AlarmLogLine(true, temp), "alarm begins: temp1 \"CPU fake line\" 61.5 °C, limit 60 °C");
    EXPECT_EQ(AlarmLogLine(false, core), "alarm ends: in0 \"Core1\" 2.08 V, limit 2.09 V");
    // The notification keeps the name's newline and uses the decimal separator it is given, so
    // 61.5 becomes 61,5.
    EXPECT_EQ(NotificationBody({temp, core}, QLatin1Char(',')),
              "CPU\nfake line 61,5 °C (limit 60 °C)\nCore1 2,08 V (limit 2,09 V)");
    // Fan values are given in 1/min, which ZORVA_ALARM_UNIT reports.
    EXPECT_EQ(AlarmEnvironment({{31, "Intake", 0}, 1000}),
              (QStringList{"ZORVA_ALARM_CHANNEL=fan1", "ZORVA_ALARM_NAME=Intake", "ZORVA_ALARM_VALUE=0",
                           "ZORVA_ALARM_LIMIT=1000", "ZORVA_ALARM_UNIT=1/min"}));
}

TEST(WatchOptionsTest, BadCommandLinesAreNamed)
{
    const struct {
        QStringList args;
        QString error;
    } cases[] = {
        {{"--metrics-dir"}, "--metrics-dir needs a value"},
        {{"--on-alarm", ""}, "--on-alarm needs a value"},
        {{"--once", "--bogus"}, "unknown argument: --bogus"},
        {{"--once", "--metrics-dir", "/tmp", "--on-alarm", "poweroff"}, ""},
    };
    // An empty error means the command line was accepted, as in the last case.
    for (const auto& c : cases)
        EXPECT_EQ(ParseWatchOptions(c.args).error, c.error) << c.args.join(' ').toStdString();
}

// Limits as the user stored them; rules only for channels whose alarm is on.
ShadowSettings StoredLimits()
{
    // Uses a settings file of its own path instead of the default store, so these limits never
    // reach other tests.
    const QString path = NewScratchFolder("rules") + "/Telvo.ini";
    SettingsStore store(path);
    // clang-format off
    for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{
             {"t1r", " True"}, {"t1ria", "60"}, {"tnev1", "CPU {{ danger }} \"x\""},
             {"t2r", " False"},
             {"fan1r", " True"}, {"f1also", "0"}, {"nev1", "Intake"},
             {"fan2r", " True"}, {"f2also", "2500"}, {"nev2", "Exhaust"},
             {"co1.value", "1"}, {"n12v.value", "1"}})
        store.Write(key, value);
    // clang-format on
    EXPECT_TRUE(store.Save().ok);
    // Reloads the limits from the saved file, so the rules are built from what was written to
    // disk.
    return LoadShadowSettings(SettingsStore(path));
}

TEST(AlertRulesTest, RulesFromTheStoredLimitsPassPromtool)
{
    const QString rules = AlertRules(StoredLimits());
    EXPECT_TRUE(rules.contains("expr: \"zorva_temp_celsius{sensor=\\\"temp1\\\"} >= 60\""));
    EXPECT_FALSE(rules.contains("temp2"));
    // A limit of 0 becomes below 1, so a fan that stands still always alarms.
    EXPECT_TRUE(rules.contains("expr: \"zorva_fan_rpm{sensor=\\\"fan1\\\"} < 1\"")) << "a standing fan always alarms";
    EXPECT_TRUE(rules.contains("expr: \"zorva_fan_rpm{sensor=\\\"fan2\\\"} < 2500\""));
    // Turning on the -12 V rail gives a window from -12.6 to -11.4, that is 0.6 V either side of
    // -12 V.
    EXPECT_TRUE(rules
                    .contains("zorva_in_volts{sensor=\\\"in5\\\"} < -12.6 or zorva_in_volts{sensor=\\\"in5\\\"} > "
                              "-11.4"));
    EXPECT_TRUE(rules.contains("summary: \"Intake {{ $value }} 1/min"));

    // The same limits where thermometer 1 and the -12 V rail have no sensor behind them.
    MappedChannels mapped = kEveryChannel;
    mapped[Index(Reading::Temp1)] = false;
    mapped[Index(Reading::N12)] = false;
    const QString fewer = AlertRules(StoredLimits(), mapped);
    EXPECT_FALSE(fewer.contains("temp1"));
    EXPECT_FALSE(fewer.contains("in5"));
    EXPECT_TRUE(fewer.contains("sensor=\\\"fan2\\\"")) << fewer.toStdString();

    if (!Installed("promtool"))
        GTEST_SKIP() << "promtool (Debian package prometheus) is not installed";
    const QString file = NewScratchFolder("rules-file") + "/zorva.rules.yml";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(rules.toUtf8());
    out.close();
    QProcess promtool;
    promtool.setProcessChannelMode(QProcess::MergedChannels);
    promtool.start("promtool", {"check", "rules", file});
    ASSERT_TRUE(promtool.waitForFinished(30000));
    // On failure, promtool's output and the rules text are both printed.
    EXPECT_EQ(promtool.exitCode(), 0) << promtool.readAll().toStdString() << rules.toStdString();
}

} // namespace
} // namespace zorva::test
