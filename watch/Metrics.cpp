/*
 * Renders the current channel readings as Prometheus text and writes them atomically into a folder
 * read by a collector. MetricsText groups temperatures, voltages and fans through the kFamilies
 * table and adds the lowest and highest values kept by SeenExtremes. It then adds alarm states and
 * per-channel read-failure counters taken from a ChannelSources snapshot built by SourcesOf.
 * SeenExtremes::Add must be given every pass of readings for its extremes to cover the whole run.
 * WriteMetricsFile writes the text to a hidden temporary file and renames it over the metrics
 * file.
 */
#include "watch/Metrics.h"

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "chip/SensorChannels.h"
#include "settings/ValueText.h"
#include "texts/FixedTexts.h"

namespace zorva {
namespace {

// member selects the family's channels by code; the three metric names share the same labels.
struct Family {
    bool (*member)(std::uint8_t code);
    const char* name;    // zorva_<kind>_<unit>
    const char* lowest;  // its lowest seen
    const char* highest; // its highest seen
    const char* help;
};

const Family kFamilies[] = {
    {IsThermometer, texts::kTemperatureMetric, texts::kTemperatureLowestMetric, texts::kTemperatureHighestMetric,
     "temperature"},
    {IsVoltage, texts::kVoltageMetric, texts::kVoltageLowestMetric, texts::kVoltageHighestMetric, "supply voltage"},
    {IsFan, texts::kFanMetric, texts::kFanLowestMetric, texts::kFanHighestMetric, "fan speed, 0 for a standing fan"},
};

// Escapes the three characters a label value must escape, backslash first so that the backslashes
// added for quotes and newlines are not doubled.
QString LabelValue(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return text;
}

// The optional is dereferenced unchecked, so every code passed in must have a SensorId that
// ChannelNamed knows.
Reading ChannelOf(std::uint8_t code) { return *ChannelNamed(SensorId(code).toStdString()); }

// Reverses ChannelOf: the channel's offset from Temp1, Fan1 or Core1 gives the sensor number or
// the table entry, e.g. the third temperature gives TemperatureAlarmCode(3).
std::uint8_t CodeOf(Reading channel)
{
    switch (KindOf(channel)) {
    case ReadingKind::Temperature: return TemperatureAlarmCode(Index(channel) - Index(Reading::Temp1) + 1);
    case ReadingKind::Fan: return FanAlarmCode(Index(channel) - Index(Reading::Fan1) + 1);
    case ReadingKind::Voltage: break;
    }
    return kVoltageChannels[static_cast<std::size_t>(Index(channel) - Index(Reading::Core1))].alarmCode;
}

// chip, sensor and, given, name; a channel of another chip names its source chip and feature too.
QString Labels(std::uint8_t code, const QString* name, const ChannelSources& sources)
{
    const ChannelOrigin& origin = sources.origin[static_cast<std::size_t>(Index(ChannelOf(code)))];
    QString labels;
    // A channel without an origin chip gets only the fixed chip label and its sensor label.
    if (origin.chip.empty()) {
        labels = QStringLiteral("chip=\"w83781d\",sensor=\"%1\"").arg(SensorId(code));
    } else {
        const QString chip = QString::fromStdString(origin.chip);
        // The chip label keeps only the text before the first '-', e.g. "abc-isa-0000" gives
        // "abc", while source_chip keeps the whole name.
        labels = QStringLiteral("chip=\"%1\",sensor=\"%2\",source_chip=\"%3\",source_feature=\"%4\"")
                     .arg(LabelValue(chip.section(QLatin1Char('-'), 0, 0)), SensorId(code), LabelValue(chip),
                          LabelValue(QString::fromStdString(origin.feature)));
    }
    if (name)
        labels += QStringLiteral(",name=\"%1\"").arg(LabelValue(*name));
    return QLatin1Char('{') + labels + QLatin1Char('}');
}

// A thermometer or fan without a name is switched off in the Setup program.
bool Named(const ChannelReading& r) { return IsVoltage(r.code) || !r.name.isEmpty(); }

QString Number(float value) { return GeneralFloat(value, QLatin1Char('.')); }

void Gauge(QString& out, const char* name, const QString& help)
{
    out += QStringLiteral("# HELP %1 %2\n# TYPE %1 gauge\n").arg(QLatin1String(name), help);
}

} // namespace

float SignedValue(const ChannelReading& reading)
{
    // Negative rails are reported with their sign, so a magnitude of 12 on such a rail becomes
    // -12; a fixed offset turns the code into a table index.
    return IsVoltage(reading.code) && kVoltageChannels[reading.code - 21].negative ? -reading.value : reading.value;
}

void SeenExtremes::Add(const std::vector<ChannelReading>& readings)
{
    for (const ChannelReading& r : readings) {
        const float v = SignedValue(r);
        // The first sighting of a code stores its value as both lowest and highest, and later ones
        // only widen the pair.
        const auto [it, fresh] = seen_.try_emplace(r.code, v, v);
        if (!fresh)
            it->second = {std::min(it->second.first, v), std::max(it->second.second, v)};
    }
}

const std::pair<float, float>* SeenExtremes::Of(std::uint8_t code) const
{
    const auto it = seen_.find(code);
    // nullptr for a code that was never added, which MetricsText takes as no lowest and highest
    // lines.
    return it == seen_.end() ? nullptr : &it->second;
}

ChannelSources SourcesOf(const ReadingSource& source)
{
    ChannelSources sources;
    // Relies on Reading values running from 0 to kReadingCount-1, with all three arrays indexed
    // the same way.
    for (int i = 0; i < kReadingCount; ++i) {
        const auto channel = static_cast<Reading>(i);
        const auto at = static_cast<std::size_t>(i);
        sources.mapped[at] = source.Mapped(channel);
        sources.origin[at] = source.Origin(channel);
        sources.failedReads[at] = source.Health().FailedReads(channel);
    }
    return sources;
}

QString MetricsText(const std::vector<ChannelReading>& readings, const std::vector<ChannelAlarm>& alarms,
                    const SeenExtremes& extremes, const ChannelSources& sources)
{
    const auto labels = [&](const ChannelReading& r) { return Labels(r.code, &r.name, sources); };
    QString out;
    // Each family's samples are gathered first, so a family with no named channel writes no HELP
    // or TYPE lines.
    for (const Family& family : kFamilies) {
        const QString what = QString::fromLatin1(family.help);
        QString values, lowest, highest;
        for (const ChannelReading& r : readings) {
            if (!family.member(r.code) || !Named(r))
                continue;
            values += QLatin1String(family.name) + labels(r) + QLatin1Char(' ') + Number(SignedValue(r)) +
                      QLatin1Char('\n');
            if (const auto* seen = extremes.Of(r.code)) {
                lowest += QLatin1String(family.lowest) + labels(r) + QLatin1Char(' ') + Number(seen->first) +
                          QLatin1Char('\n');
                highest += QLatin1String(family.highest) + labels(r) + QLatin1Char(' ') + Number(seen->second) +
                           QLatin1Char('\n');
            }
        }
        if (values.isEmpty())
            continue;
        Gauge(out, family.name, QStringLiteral("W83781D %1 as last read.").arg(what));
        out += values;
        // The lowest and highest headers are written even when no extremes line was gathered for
        // this family.
        Gauge(out, family.lowest, QStringLiteral("Lowest W83781D %1 since the watcher started.").arg(what));
        out += lowest;
        Gauge(out, family.highest, QStringLiteral("Highest W83781D %1 since the watcher started.").arg(what));
        out += highest;
    }
    QString alarmLines;
    for (const ChannelReading& r : readings) {
        // Each watched, named channel gets an alarm line, set to 1 when any alarm in the list
        // carries its code.
        if (!r.watched || !Named(r))
            continue;
        const bool on = std::any_of(alarms.begin(), alarms.end(),
                                    [&](const ChannelAlarm& a) { return a.reading.code == r.code; });
        alarmLines += QLatin1String(texts::kAlarmMetric) + labels(r) +
                      (on ? QStringLiteral(" 1\n") : QStringLiteral(" 0\n"));
    }
    if (!alarmLines.isEmpty()) {
        Gauge(out, texts::kAlarmMetric, QStringLiteral("1 while the channel's alarm stands, else 0."));
        out += alarmLines;
    }
    QString failures;
    // Failure counters cover every mapped channel, named or not, and carry no name label.
    for (int i = 0; i < kReadingCount; ++i)
        if (sources.mapped[static_cast<std::size_t>(i)])
            failures += QLatin1String(texts::kReadFailuresMetric) +
                        Labels(CodeOf(static_cast<Reading>(i)), nullptr, sources) + QLatin1Char(' ') +
                        QString::number(sources.failedReads[static_cast<std::size_t>(i)]) + QLatin1Char('\n');
    if (!failures.isEmpty()) {
        out += QStringLiteral(
                   "# HELP %1 Reads of the channel that gave no value since the watcher started.\n"
                   "# TYPE %1 counter\n")
                   .arg(QLatin1String(texts::kReadFailuresMetric));
        out += failures;
    }
    return out;
}

QString WriteMetricsFile(const QString& dir, const QString& text)
{
    const auto failed = [&](const char* step) {
        return QStringLiteral("cannot write %1/%2: %3 (%4)")
            .arg(dir, QLatin1String(texts::kMetricsFile), QLatin1String(step),
                 QString::fromLocal8Bit(std::strerror(errno)));
    };
    // The folder may be shared with other services: no link is followed, neither for the folder nor
    // for the files in it, and the rename replaces whatever zorva.prom was, a link included.
    const int folder = open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // The folder stays open, and every later step works relative to this descriptor.
    if (folder < 0)
        return failed("open the folder");
    // A hidden name that does not end in .prom: the collector never reads a half-written pass.
    const QByteArray temporary = '.' + QByteArray(texts::kMetricsFile) + '.' + QByteArray::number(getpid());
    // Removes a leftover from an earlier run with the same process id, which O_EXCL below would
    // otherwise refuse.
    unlinkat(folder, temporary.constData(), 0);
    const int fd = openat(folder, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        const QString why = failed("create a temporary file");
        close(folder);
        return why;
    }
    const QByteArray bytes = text.toUtf8();
    qsizetype done = 0;
    // Loops because write may accept only part of the buffer; EINTR retries, while any other error
    // or a zero-byte write stops the loop and leaves done short.
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    // No fsync: the file is made anew every pass, and a pass lost to a crash costs nothing.
    QString why;
    if (done != bytes.size())
        why = failed("write");
    close(fd);
    // The rename happens only after a complete write, and because both names are in one folder it
    // swaps the file in one step, so readers see either the old text or the new.
    if (why.isEmpty() && renameat(folder, temporary.constData(), folder, texts::kMetricsFile) != 0)
        why = failed("rename");
    // After any failure the temporary file is removed, so hidden leftovers do not pile up.
    if (!why.isEmpty())
        unlinkat(folder, temporary.constData(), 0);
    close(folder);
    // An empty string means success; otherwise the text names the failed step and the errno
    // message.
    return why;
}

} // namespace zorva
