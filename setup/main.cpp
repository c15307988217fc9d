#include <cstdio>
#include <optional>

#include <QApplication>
#include <QTimer>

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
#include "settings/SettingsStore.h"
#include "settings/ValueText.h"
#include "setup/SensorsChooser.h"
#include "setup/SetupProgram.h"

using namespace zorva;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(kZorvamonitorTitle);

    // Without its lock files nothing keeps this program and the shadow monitor off the chip at once.
    const InstanceLock instance(kZorvamonitorTitle);
    if (!instance.Error().isEmpty()) {
        ExplainUnreachableChip(kZorvamonitorTitle, QStringLiteral("without a usable runtime folder it cannot tell "
                                                                  "whether Sarvel watches the chip: ") +
                                                       instance.Error());
        return 1;
    }
    // Held for the whole run and taken before the wait for the shadow monitor, which ends itself
    // when it sees this program.
    PresenceLock presence(kZorvamonitorTitle);
    if (!presence.Held() && !instance.AnotherInstanceWasRunning())
        std::fprintf(stderr, "Zorvamonitor: the shadow monitor cannot see this program running: %s\n",
                     qPrintable(presence.Error()));

    OpenedReadings opened = OpenReadingsOrExplain(kZorvamonitorTitle);
    if (!opened.readings)
        return 1;

    LockPresenceProbe probe;
    const std::unique_ptr<Tone> tone = MakeSystemTone();
    QtDialogs dialogs(nullptr, kZorvamonitorTitle);
    SystemProgramStarter starter;
    AlarmLog alarmLog(kZorvamonitorTitle);
    DesktopNotifier notifier(kZorvamonitorTitle, UserDecimalSeparator());
    AlarmFanOut alarms({&alarmLog, &notifier});
    opened.readings->Health().SetSink(&alarmLog);
    std::optional<SensorsChooser> chooser;
    if (opened.sensors)
        chooser.emplace(*opened.sensors, SettingsStore::DefaultPath());
    SetupProgram program({*opened.port, probe, *tone, dialogs, starter, QString(), instance.AnotherInstanceWasRunning(),
                          QApplication::applicationDirPath(), UserDecimalSeparator(), &alarms, opened.readings.get(),
                          chooser ? &*chooser : nullptr});

    TerminationWatcher watcher;
    program.WatchTermination(watcher);
    const ExitHook lastSave([&] { program.SaveBeforeExit(); });

    if (!program.Start())
        return 0;
    // A second instance that runs on takes over the mark once the first has gone, so a shadow
    // monitor started later still sees the Setup program and stays off the chip.
    QTimer retake;
    QObject::connect(&retake, &QTimer::timeout, [&] {
        if (presence.Retake())
            retake.stop();
    });
    if (!presence.Held())
        retake.start(1000);
    program.Window().show();
    return app.exec();
}
