#include <QApplication>

#include <cstdio>

#include "platform/AlarmLog.h"
#include "platform/ChipOpening.h"
#include "platform/DesktopNotifier.h"
#include "platform/ExitHook.h"
#include "platform/InstanceLock.h"
#include "platform/PresenceLock.h"
#include "platform/ProgramStarter.h"
#include "platform/QtDialogs.h"
#include "platform/TerminationWatcher.h"
#include "platform/Tone.h"
#include "settings/ValueText.h"
#include "shadow/SarvelWindow.h"
#include "shadow/ShadowProgram.h"
#include "shadow/ShadowTray.h"

using namespace zorva;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);

    // A second instance ends before it touches anything: no chip, no settings, no icon.
    const InstanceLock instance(kShadowTitle);
    if (instance.AnotherInstanceWasRunning())
        return 0;
    // Without its lock files nothing keeps this monitor and the Setup program off the chip at once.
    if (!instance.Error().isEmpty()) {
        ExplainUnreachableChip(kShadowTitle, QStringLiteral("without a usable runtime folder it cannot tell whether "
                                                            "Zorvamonitor watches the chip: ") +
                                                 instance.Error());
        return 1;
    }

    app.setApplicationName(kShadowTitle);
    app.setWindowIcon(MakeShadowIcon());
    app.setQuitOnLastWindowClosed(false); // the alarm window comes and goes; the tray icon stays

    OpenedReadings opened = OpenReadingsOrExplain(kShadowTitle);
    if (!opened.readings)
        return 1;

    SarvelWindow window;
    QtDialogs dialogs(&window, kShadowTitle);
    LockPresenceProbe probe;
    // Held from the take-over to the end, so that the Setup program waits until this monitor has ended.
    LockPresenceMark mark(kShadowTitle);
    SystemProgramStarter starter;
    const std::unique_ptr<Tone> tone = MakeSystemTone();
    AlarmLog alarmLog(kShadowTitle);
    DesktopNotifier notifier(kShadowTitle, UserDecimalSeparator());
    AlarmFanOut alarms({&alarmLog, &notifier});
    opened.readings->Health().SetSink(&alarmLog);
    ShadowProgram program({*opened.port, probe, mark, starter, dialogs, *tone, window, QString(),
                           QApplication::applicationDirPath(), UserDecimalSeparator(), &alarms, opened.readings.get(),
                           opened.sensors});

    QObject::connect(&window, &SarvelWindow::cycleDue, [&] { program.Tick(); });
    QObject::connect(&window, &SarvelWindow::handOverRequested, [&] { program.HandOver(); });
    QObject::connect(&window, &SarvelWindow::setupChosen, [&] { program.SetupChosen(); });
    QObject::connect(&window, &SarvelWindow::exitChosen, [&] { program.Exit(); });
    TerminationWatcher watcher;
    QObject::connect(&watcher, &TerminationWatcher::terminationRequested, [&](int) { program.Terminate(); });
    const ExitHook lastSave([&] { program.SaveBeforeExit(); });

    program.Start(arguments);
    return app.exec();
}
