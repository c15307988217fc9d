#pragma once
#include <QString>
#include <QStringList>

namespace zorva {

struct StartResult {
    enum Kind { Started, Missing, Failed };
    Kind kind = Failed;
    qint64 pid = 0;
    QString reason; // empty when started
};

// Starts a program detached from this one; it inherits the environment (ZORVA_CHIP included).
// A path that does not exist gives Missing, one that is no executable file Failed, both without any
// start attempt.
StartResult StartProgram(const QString& path, const QStringList& args);

// The program start, replaceable in tests. Bringing the started program forward is left to the
// desktop, which focuses new windows itself.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    virtual StartResult Start(const QString& path, const QStringList& args) = 0;
};

class Dialogs;

// The start step of a hand-over to the other program. A missing program file is told in a critical
// box with missingText; any other failure only on stderr, since monitoring simply goes on here.
// True once the program has started.
bool StartForHandOver(ProgramStarter& starter, Dialogs& dialogs, const QString& path, const QStringList& args,
                      const QString& missingText);

class SystemProgramStarter : public ProgramStarter {
public:
    StartResult Start(const QString& path, const QStringList& args) override { return StartProgram(path, args); }
};

} // namespace zorva
