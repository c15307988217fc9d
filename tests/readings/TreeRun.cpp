/*
 * Runs programs under scripts/with-hwmon-tree.sh, so they see a recorded hwmon tree in place of
 * the machine's devices, and lets a gtest test run itself again inside such a tree. InsideTree
 * tells a child from a parent by ZORVA_HWMON_TREE, which is set in the child's environment. A
 * recorded tree named without a path is first copied to a scratch folder, because the programs
 * write into it. ParseSensorsJ turns sensors -j output into the (chip, feature) map the tests
 * compare with.
 */
#include "tests/readings/TreeRun.h"

#include "tests/support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

namespace zorva::test {
namespace {

// The exit status RunOnTree's script gives when it cannot make a namespace. Callers turn it into a
// skip.
constexpr int kNoNamespace = 77;

// Each environment entry is NAME=VALUE, split at the first '=' and laid over the system
// environment, so "ZORVA_CHIP=" sets an empty value.
TreeRun Run(const QString& program, const QStringList& args, const QStringList& environment)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment)
        env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    process.setProcessEnvironment(env);
    process.start(program, args);
    TreeRun run;
    // After 90 seconds, or on a crash, the child is killed and exitCode stays -1, with err saying
    // the command did not finish.
    if (!process.waitForFinished(90000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        run.err = program + " " + args.join(' ') + " did not finish";
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

QString TreePath(const QString& name) { return QStringLiteral(ZORVA_SOURCE_DIR "/tests/readings/trees/") + name; }
QString BoardConfig() { return QStringLiteral(ZORVA_SOURCE_DIR "/tests/readings/board.conf"); }
QString ZorvaChip() { return qEnvironmentVariable("ZORVA_BIN_DIR") + "/zorva-chip"; }

TreeRun RunOnTree(const QString& tree, const QStringList& command, const QString& config,
                  const QStringList& environment)
{
    QStringList args;
    if (!config.isEmpty())
        args << "--config" << config;
    // A tree given with a '/' is used as a path, and a bare name is looked up under the recorded
    // trees. "--" separates the script's arguments from the command.
    args << (tree.contains('/') ? tree : TreePath(tree)) << "--" << command;
    return Run(QStringLiteral(ZORVA_SOURCE_DIR "/scripts/with-hwmon-tree.sh"), args, environment);
}

namespace {

// A scratch copy of the recorded tree NAME, which a test may write and spoil.
QString CopyOfTree(const QString& name)
{
    const QString copy = NewScratchFolder("tree-" + name);
    QProcess cp;
    // "/." copies the folder's contents, hidden files included, into the scratch copy.
    cp.start("cp", {"-a", TreePath(name) + "/.", copy});
    cp.waitForFinished();
    EXPECT_EQ(cp.exitCode(), 0) << "cannot copy the tree " << name.toStdString();
    return copy;
}

} // namespace

bool InsideTree(const QString& tree, const QString& config)
{
    // Set only inside the script's child, so this process already sees a tree and the test body
    // should run.
    if (qEnvironmentVariableIsSet("ZORVA_HWMON_TREE"))
        return true;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QString::fromUtf8(test->test_suite_name()) + "." + test->name();
    // The Setup program writes its limits into the drivers' files: never into the recorded ones.
    const QString copy = tree.contains('/') ? tree : CopyOfTree(tree);
    // Runs this same test binary again, filtered to exactly the current test, inside the tree.
    const TreeRun run = RunOnTree(copy, {QCoreApplication::applicationFilePath(), "--gtest_filter=" + name}, config);
    if (run.exitCode == kNoNamespace) {
        // The skip GTEST_SKIP records, from a function that returns a value.
        GTEST_MESSAGE_(("skipped: " + run.err.toStdString()).c_str(), testing::TestPartResult::kSkip);
        return false;
    }
    EXPECT_EQ(run.exitCode, 0) << "on the tree " << tree.toStdString() << ":\n"
                               << run.out.toStdString() << run.err.toStdString();
    // Also requires that the filter ran exactly one test, so a child that matched no test cannot
    // pass by exiting 0.
    EXPECT_TRUE(run.out.contains("[  PASSED  ] 1 test")) << run.out.toStdString();
    // False even after a successful child run, so the caller's body never runs in the parent.
    return false;
}

SensorsJ ParseSensorsJ(const QString& json)
{
    SensorsJ found;
    const QJsonObject chips = QJsonDocument::fromJson(json.toUtf8()).object();
    // Only keys like temp1_input count, and the captured group gives the feature name, e.g.
    // "temp1". A chip's non-object entries, such as its adapter text, become empty objects and
    // give nothing.
    static const QRegularExpression input(QStringLiteral("^([a-z]+[0-9]+)_input$"));
    for (const QString& chip : chips.keys()) {
        const QJsonObject features = chips.value(chip).toObject();
        for (const QString& label : features.keys()) {
            const QJsonObject subs = features.value(label).toObject();
            for (const QString& sub : subs.keys())
                if (const QRegularExpressionMatch match = input.match(sub); match.hasMatch())
                    found[{chip.toStdString(), match.captured(1).toStdString()}] =
                        {label.toStdString(), QString::asprintf("%.3f", subs.value(sub).toDouble()).toStdString()};
        }
    }
    return found;
}

SensorsJ SensorsJHere()
{
    // Runs sensors directly, so it reads whatever tree this process already sees.
    const TreeRun run = Run("sensors", {"-j"}, {});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return ParseSensorsJ(run.out);
}

} // namespace zorva::test
