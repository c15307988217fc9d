#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include "settings/SettingsStore.h"
#include "tests/chip/HwmonTree.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva {
namespace {

// The kernel driver's files of a chip at 70 degrees with everything else quiet.
std::map<std::string, std::string> DriverFiles()
{
    std::map<std::string, std::string> files{{"name", "w83781d"},
                                             {"beep_mask", "0"},
                                             {"beep_enable", "0"},
                                             {"alarms", "0"}};
    for (int n = 0; n < 7; ++n)
        files["in" + std::to_string(n) + "_input"] = files["in" + std::to_string(n) + "_min"] =
            files["in" + std::to_string(n) + "_max"] = "2000";
    for (int n = 1; n <= 3; ++n) {
        const std::string t = "temp" + std::to_string(n), f = "fan" + std::to_string(n);
        files[t + "_input"] = "70000";
        files[t + "_max"] = files[t + "_max_hyst"] = "100000";
        files[f + "_input"] = "4500";
        files[f + "_min"] = "0";
        files[f + "_div"] = "2";
    }
    return files;
}

class HwmonProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch_ = test::NewScratchFolder("hwmon-programs");
        sysfs_ = test::BuildHwmonTree((scratch_ + "/sys").toStdString(), test::HwmonLayout::Device, DriverFiles());
        folder_ = test::AttributeFolder(sysfs_, test::HwmonLayout::Device);
        runtime_ = scratch_ + "/runtime";
        config_ = scratch_ + "/config";
        for (const QString& dir : {runtime_, config_}) {
            QDir().mkpath(dir);
            ::chmod(dir.toLocal8Bit().constData(), 0700);
        }
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("ZORVA_CHIP", "hwmon");
        env_.insert("ZORVA_SYSFS", QString::fromStdString(sysfs_));
        env_.insert("XDG_RUNTIME_DIR", runtime_);
        env_.insert("XDG_CONFIG_HOME", config_);
        env_.insert("QT_QPA_PLATFORM", "offscreen");
    }

    void Store(const QList<std::pair<QString, QString>>& values)
    {
        SettingsStore store(config_ + "/Telvo.ini");
        for (const auto& [key, text] : values)
            store.Write(key, text);
        ASSERT_TRUE(store.Save().ok);
    }
    QString Setting(const QString& key) const { return SettingsStore(config_ + "/Telvo.ini").Read(key, "<missing>"); }
    std::string File(const std::string& name) const { return test::ReadAttribute(folder_, name); }

    // Runs a program (under the given wrapper) until the condition holds, then ends it with SIGTERM.
    // Returns its error output.
    template <class Condition>
    QString RunUntil(const QStringList& command, Condition condition)
    {
        QProcess process;
        process.setProcessEnvironment(env_);
        process.start(command.first(), command.mid(1));
        EXPECT_TRUE(process.waitForStarted(5000));
        QDeadlineTimer deadline(20000);
        while (!condition() && !deadline.hasExpired() && process.state() == QProcess::Running)
            QThread::msleep(100);
        EXPECT_TRUE(condition()) << process.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        EXPECT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        return QString::fromUtf8(process.readAllStandardError());
    }

    static QString Program(const char* name) { return qEnvironmentVariable("ZORVA_BIN_DIR") + "/" + name; }

    QString scratch_, runtime_, config_;
    std::string sysfs_, folder_;
    QProcessEnvironment env_;
};

// The limits reach the driver's files as the driver stores them: count x 16 mV, whole degrees in
// millidegrees, the fan limit in rpm for the new divisor, the beep bits in beep_mask.
TEST_F(HwmonProgramTest, TheSetupProgramWritesItsLimitsIntoTheDriversFilesAndEndsOnSigterm)
{
    Store({{"fan1o", " 8"}, {"t1ria", " 60"}, {"t1r", " True"}, {"fan1r", " True"}, {"f1also", " 3000"}});
    // The limits at start-up, then a tick (two seconds apart) for the extremes.
    const QDeadlineTimer tick(3000);
    const QString err = RunUntil({Program("Zorvamonitor")},
                                 [&] { return File("in4_min") != "2000" && tick.hasExpired(); });
    EXPECT_FALSE(err.contains("cannot be written")) << err.toStdString();
    const std::pair<const char*, const char*> expected[] = {
        {"in0_max", "2304"},         {"in0_min", "2080"},  {"in2_max", "3664"},
        {"in2_min", "3312"},         {"in3_max", "3120"},  {"in3_min", "2816"},
        {"in4_max", "3312"},         {"in4_min", "2992"},  {"temp1_max", "60000"},
        {"temp1_max_hyst", "60000"}, {"fan1_div", "8"},    {"fan1_min", "3013"}, // count 56: 1350000 / (56 x 8)
        {"beep_mask", "112"},        {"beep_enable", "1"},                       // fan 1, thermometer 1 and bit 5
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(File(name), value) << name;
    EXPECT_EQ(Setting("Ho1max"), "70");
}

// An ordinary user reads the driver's files but cannot write them (root's, mode 644): both programs
// monitor all the same and say once that the limits stay the driver's.
TEST_F(HwmonProgramTest, OnAReadOnlyTreeBothProgramsMonitorAndSayItOnce)
{
    std::vector<std::string> wrapper;
    if (::geteuid() == 0) {
        if (!QFile::exists("/usr/bin/setpriv"))
            GTEST_SKIP() << "run as root without setpriv to become an ordinary user";
        // The user "nobody" gets the scratch folders; the driver's files stay root's.
        for (const QString& dir : {runtime_, config_})
            ::chown(dir.toLocal8Bit().constData(), 65534, 65534);
        for (std::filesystem::path p = folder_;
             p != std::filesystem::path(scratch_.toStdString()).parent_path().parent_path(); p = p.parent_path())
            ::chmod(p.c_str(), 0755);
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            ::chmod(entry.path().c_str(), 0644);
    } else {
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            ::chmod(entry.path().c_str(), 0444);
    }
    const auto command = [](const char* program, QStringList args) {
        if (::geteuid() == 0)
            return QStringList{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--",
                               Program(program)} +
                   args;
        return QStringList{Program(program)} + args;
    };
    const std::string before = File("in0_max");
    for (const auto& [program, args] :
         {std::pair{"Zorvamonitor", QStringList{}}, std::pair{"Sarvel", QStringList{"-hidden"}}}) {
        QFile::remove(config_ + "/Telvo.ini");
        Store({{"t1r", " True"}, {"fol1.value", " 1"}}); // thermometer 1 watched, a tick a second
        // A few ticks of either program; the highest temperature it saves on SIGTERM shows it read.
        const QDeadlineTimer ticks(10000); // generous for a loaded machine or a sanitizer build
        const QString err = RunUntil(command(program, args), [&] { return ticks.hasExpired(); });
        EXPECT_EQ(Setting("Ho1max"), "70") << program << ": " << err.toStdString();
        EXPECT_EQ(err.count("cannot be written"), program == std::string("Zorvamonitor") ? 1 : 0)
            << program << ": " << err.toStdString();
        EXPECT_EQ(File("in0_max"), before);
    }
}

} // namespace
} // namespace zorva
