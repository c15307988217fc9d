#pragma once
#include <memory>

#include <QString>

#include "platform/PresenceProbe.h"
#include "readings/ReadingSource.h"
#include "settings/SetupSettings.h"
#include "shadow/ShadowCycle.h"
#include "shadow/ShadowView.h"
#include "watch/Metrics.h"

namespace zorva {

class AlarmLog;

// The headless watcher: the shadow monitor's cycle with no window, tone or icon, its alarms going
// to the log (and the user's command), every channel's reading to a metrics file. Where the chip is reached
// through its address latch it stays off the chip while the Setup program or the shadow monitor
// runs, and says so once each time it yields and resumes.
class Watcher : private ShadowView {
public:
    enum class Pass { Done, Yielded, MetricsFailed };

    // metricsDir: empty for no metrics file. sink: alarm beginnings and ends beside the log.
    Watcher(ReadingSource& source, PresenceProbe& presence, const ShadowSettings& settings, AlarmLog& log,
            AlarmSink* sink, QString metricsDir);
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    Pass RunPass();

private:
    // Which program holds the chip, or empty.
    QString ProgramOnChip();
    void Say(const QString& line);

    // ShadowView: the watcher shows nothing.
    void SetTip(const QString&) override {}
    void ShowAlarmWindow(const QString&) override {}
    void HideAlarmWindow() override {}
    void EndForSetup() override { yieldedInTick_ = true; }

    class Nobody : public PresenceProbe {
    public:
        bool IsPresent(const QString&) override { return false; }
    };
    class Silence;

    ReadingSource& source_;
    Nobody nobody_;
    PresenceProbe& presence_; // nobody_ where reading cannot disturb the programs
    std::unique_ptr<Tone> silence_;
    AlarmLog& log_;
    std::unique_ptr<AlarmFanOut> alarms_;
    const QString metricsDir_;
    ShadowCycle cycle_;
    SeenExtremes extremes_;

    QString yieldedTo_; // the program the watcher is waiting for, else empty
    bool yieldedInTick_ = false;
    QString metricsError_; // the last failure told, so a lasting one is told once
};

} // namespace zorva
