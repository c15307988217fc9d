#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <string>
#include <unistd.h>

#include "platform/AlarmLog.h"
#include "platform/LockFile.h"
#include "platform/PresenceLock.h"
#include "readings/OpenReadings.h"
#include "settings/SettingsStore.h"
#include "settings/SetupSettings.h"
#include "watch/AlarmCommand.h"
#include "watch/AlertRules.h"
#include "watch/WatchOptions.h"
#include "watch/Watcher.h"

using namespace zorva;

namespace {

// --once: a command started for an alarm gets this long before the watcher ends it with itself.
constexpr int kCommandWaitMs = 60000;
// A yielded --once pass: nothing was read, try again later.
constexpr int kExitYielded = 75;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("zorva-watch"));
    const WatchOptions options = ParseWatchOptions(app.arguments().mid(1));
    if (options.help) {
        std::fputs(kWatchUsage, stdout);
        return 0;
    }
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "zorva-watch: %s\n%s", qPrintable(options.error), kWatchUsage);
        return 2;
    }

    const SettingsStore store;
    const ShadowSettings settings = LoadShadowSettings(store);
    if (options.alertRules) {
        // Where any chip is read through libsensors, only its mapped channels get rules; the
        // W83781D's ports are not touched for rules.
        MappedChannels mapped = kEveryChannel;
        if (const ChipChoice choice = ChooseChip(); choice.backend == ChipBackend::Sensors)
            if (const OpenedReadings opened = OpenReadings(choice); opened.readings)
                for (int i = 0; i < kReadingCount; ++i)
                    mapped[static_cast<std::size_t>(i)] = opened.readings->Mapped(static_cast<Reading>(i));
        std::fputs(AlertRules(settings, mapped).toUtf8().constData(), stdout);
        return 0;
    }

    AlarmLog log(QStringLiteral("zorva-watch"));
    std::optional<AlarmCommand> command;
    if (!options.onAlarm.isEmpty()) {
        command.emplace(options.onAlarm, log);
        if (!command->Valid()) {
            std::fprintf(stderr, "zorva-watch: --on-alarm names no program\n");
            return 2;
        }
    }

    OpenedReadings opened = OpenReadings();
    if (!opened.readings) {
        std::fprintf(stderr, "zorva-watch: cannot reach the sensor chip: %s\n", opened.error.c_str());
        return 1;
    }
    if (opened.readings->SharesAddressLatch()) {
        // Without the runtime folder's presence marks nothing keeps the watcher off a desktop
        // program's register accesses.
        std::string error;
        const int folder = OpenRuntimeFolder(&error);
        if (folder < 0) {
            std::fprintf(stderr, "zorva-watch: cannot tell whether Zorvamonitor or Sarvel watches the chip: %s\n",
                         error.c_str());
            return 1;
        }
        close(folder);
    }
    LockPresenceProbe presence;
    opened.readings->Health().SetSink(&log);
    Watcher watcher(*opened.readings, presence, settings, log, command ? &*command : nullptr, options.metricsDir);

    if (options.once) {
        const Watcher::Pass pass = watcher.RunPass();
        if (command)
            command->WaitForAll(kCommandWaitMs);
        return pass == Watcher::Pass::Done ? 0 : pass == Watcher::Pass::Yielded ? kExitYielded : 1;
    }
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &app, [&] { watcher.RunPass(); });
    timer.start(settings.period * 1000);
    watcher.RunPass();
    return app.exec();
}
