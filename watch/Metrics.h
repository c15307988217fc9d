#pragma once
#include <array>
#include <map>
#include <utility>
#include <vector>

#include <QString>

#include "monitor/AlarmEvents.h"
#include "readings/ReadingSource.h"

namespace zorva {

// The lowest and highest reading of each channel since the watcher started.
class SeenExtremes {
public:
    void Add(const std::vector<ChannelReading>& readings);
    // {lowest, highest} in the metrics' signs; nullptr for a channel never read.
    const std::pair<float, float>* Of(std::uint8_t code) const;

private:
    std::map<std::uint8_t, std::pair<float, float>> seen_;
};

// Where each channel comes from and how often its read failed, for the metrics' labels and counters.
struct ChannelSources {
    std::array<bool, kReadingCount> mapped{};
    std::array<ChannelOrigin, kReadingCount> origin{};
    std::array<std::uint64_t, kReadingCount> failedReads{};
};
ChannelSources SourcesOf(const ReadingSource& source);

// A reading as the metrics carry it: the negative rails with their sign.
float SignedValue(const ChannelReading& reading);

// One pass in the Prometheus text format, named like node_exporter's hwmon metrics:
// zorva_temp_celsius, zorva_in_volts, zorva_fan_rpm for every channel read this pass (thermometers
// and fans without a name are switched off and left out), with labels
// chip, sensor and name (and source_chip, source_feature for a channel of another chip than the
// W83781D), the lowest and highest values seen, zorva_alarm (1 while the alarm of a channel whose
// alarm is on stands), and zorva_read_failures_total for every mapped channel. A channel without a
// reading this pass has no sample.
QString MetricsText(const std::vector<ChannelReading>& readings, const std::vector<ChannelAlarm>& alarms,
                    const SeenExtremes& extremes, const ChannelSources& sources);

// Replaces DIR/zorva.prom atomically (a temporary file in DIR, then a rename), so the textfile
// collector never reads half a pass. The reason on failure, else empty.
QString WriteMetricsFile(const QString& dir, const QString& text);

} // namespace zorva
