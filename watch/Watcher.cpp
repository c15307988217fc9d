/*
 * Runs the shadow monitor's cycle headless. Each RunPass first asks whether the Setup program or
 * the shadow monitor holds the chip and, if so, skips the tick. Otherwise it ticks the cycle,
 * folds the tick's readings into the seen extremes and writes the metrics file. Yielding, resuming
 * and metrics failures go through Say to stderr and the alarm log, each told only when it changes.
 */
#include "watch/Watcher.h"

#include <cstdio>

#include "platform/AlarmLog.h"
#include "platform/Tone.h"
#include "texts/FixedTexts.h"

namespace zorva {
namespace {

const QString kSetupProgram = QString::fromUtf8(texts::kSetupProgram);
const QString kShadowMonitor = QString::fromUtf8(texts::kShadowMonitor);

} // namespace

// No speaker on a headless machine: the log and the metrics carry the alarm.
class Watcher::Silence : public Tone {
public:
    void Play(int, int) override {}
};

// presence_ is the real probe only where the source shares the address latch; otherwise it is
// nobody_, which never reports a program, so the watcher never yields. The alarm fan-out always
// carries the log and adds sink when one is given. cycle_ is declared after presence_ and
// silence_, so both exist when it is built from them.
Watcher::Watcher(ReadingSource& source, PresenceProbe& presence, const ShadowSettings& settings, AlarmLog& log,
                 AlarmSink* sink, QString metricsDir)
    : source_(source), presence_(source.SharesAddressLatch() ? presence : static_cast<PresenceProbe&>(nobody_)),
      silence_(std::make_unique<Silence>()), log_(log),
      alarms_(std::make_unique<AlarmFanOut>(sink ? std::vector<AlarmSink*>{&log, sink}
                                                 : std::vector<AlarmSink*>{&log})),
      metricsDir_(std::move(metricsDir)), cycle_(source, presence_, *silence_, *this, settings, QLatin1Char('.'))
{
    cycle_.SetAlarmSink(alarms_.get());
    cycle_.ReadEveryChannel();
}

QString Watcher::ProgramOnChip()
{
    if (!source_.SharesAddressLatch())
        return {};
    for (const QString& program : {kSetupProgram, kShadowMonitor})
        if (presence_.IsPresent(program))
            return program;
    return {};
}

void Watcher::Say(const QString& line)
{
    std::fprintf(stderr, "zorva-watch: %s\n", qPrintable(line));
    log_.Note(line);
}

Watcher::Pass Watcher::RunPass()
{
    const QString holder = ProgramOnChip();
    if (!holder.isEmpty()) {
        if (yieldedTo_ != holder)
            Say(QStringLiteral("%1 watches the chip; waiting until it ends").arg(holder));
        yieldedTo_ = holder;
        return Pass::Yielded;
    }
    // Reset before each Tick so only an EndForSetup call made during this Tick makes the pass
    // count as yielded.
    yieldedInTick_ = false;
    cycle_.Tick();
    if (yieldedInTick_) {
        // The Setup program came between the look above and the cycle's own.
        if (yieldedTo_ != kSetupProgram)
            Say(QStringLiteral("%1 watches the chip; waiting until it ends").arg(kSetupProgram));
        yieldedTo_ = kSetupProgram;
        return Pass::Yielded;
    }
    if (!yieldedTo_.isEmpty()) {
        Say(QStringLiteral("%1 has ended; watching the chip again").arg(yieldedTo_));
        yieldedTo_.clear();
    }
    // Without a metrics directory the extremes are not gathered either.
    if (metricsDir_.isEmpty())
        return Pass::Done;
    const TickAlarms& tick = cycle_.LastTick();
    extremes_.Add(tick.Readings());
    const QString error = WriteMetricsFile(metricsDir_,
                                           MetricsText(tick.Readings(), tick.Alarms(), extremes_, SourcesOf(source_)));
    if (error.isEmpty()) {
        metricsError_.clear();
        return Pass::Done;
    }
    if (error != metricsError_)
        Say(error);
    metricsError_ = error;
    return Pass::MetricsFailed;
}

} // namespace zorva
