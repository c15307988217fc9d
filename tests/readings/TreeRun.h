#pragma once
#include <map>
#include <string>
#include <utility>

#include <QString>
#include <QStringList>

namespace zorva::test {

// A recorded tree of hwmon devices (tests/readings/trees/NAME), and the board configuration the
// recorded boards are read with.
QString TreePath(const QString& name);
QString BoardConfig();

struct TreeRun {
    int exitCode = -1;
    QString out;
    QString err;
};
// COMMAND run with TREE in place of the machine's devices (scripts/with-hwmon-tree.sh), with
// CONFIG over /etc/sensors3.conf unless empty. Exit status 77: no namespace can be made here.
TreeRun RunOnTree(const QString& tree, const QStringList& command, const QString& config = BoardConfig(),
                  const QStringList& environment = {});
QString ZorvaChip();

// Whether this process already runs on a tree. Outside one, the current test is run again on
// TREE (as a child of the script; a recorded tree given by name runs as a copy, as the programs
// write limits into it) and its outcome becomes this test's (skipped where no private mount
// namespace can be made); the caller then returns.
bool InsideTree(const QString& tree, const QString& config = BoardConfig());

// sensors -j of the tree this process runs on: (chip, feature) -> the label and the _input as
// sensors prints it ("%.3f").
struct SensorsJValue {
    std::string label;
    std::string input;
};
using SensorsJ = std::map<std::pair<std::string, std::string>, SensorsJValue>;
SensorsJ ParseSensorsJ(const QString& json);
SensorsJ SensorsJHere();

} // namespace zorva::test
