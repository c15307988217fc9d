#pragma once
#include <map>
#include <utility>
#include <vector>

#include <QString>

#include "monitor/AlarmEvents.h"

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

// A reading as the metrics carry it: the negative rails with their sign.
float SignedValue(const ChannelReading& reading);

// One pass in the Prometheus text format, named like node_exporter's hwmon metrics:
// zorva_temp_celsius, zorva_in_volts, zorva_fan_rpm with labels chip, sensor and name, zorva_alarm
// (1 while the channel's alarm stands), and the lowest and highest values seen. Thermometers and
// fans without a name are not watched and left out.
QString MetricsText(const std::vector<ChannelReading>& readings, const std::vector<ChannelAlarm>& alarms,
                    const SeenExtremes& extremes);

// Replaces DIR/zorva.prom atomically (a temporary file in DIR, then a rename), so the textfile
// collector never reads half a pass. The reason on failure, else empty.
QString WriteMetricsFile(const QString& dir, const QString& text);

} // namespace zorva
