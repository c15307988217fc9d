/*
 * Lists the libsensors sensors that match a channel's reading kind for the choice menu. A choice
 * remaps the channel in the source and writes the map to the settings file.
 */
#include "setup/SensorsChooser.h"

#include <cstdio>

#include "readings/SourcesSettings.h"

namespace zorva {
namespace {

// Formats the current value by kind, e.g. 3.3 V as "3.30 V" and 2412.6 as "2413 1/min"; a sensor
// without a value shows "no reading".
std::string ValueText(const SensorInfo& sensor)
{
    if (!sensor.value)
        return "no reading";
    char text[32];
    switch (sensor.kind) {
    case ReadingKind::Temperature: std::snprintf(text, sizeof text, "%.1f °C", *sensor.value); break;
    case ReadingKind::Voltage: std::snprintf(text, sizeof text, "%.2f V", *sensor.value); break;
    case ReadingKind::Fan: std::snprintf(text, sizeof text, "%.0f 1/min", *sensor.value); break;
    }
    return text;
}

} // namespace

std::vector<SensorChoice> SensorsChooser::ChoicesFor(Reading channel)
{
    const std::optional<SensorRef>& shown = source_.Map().At(channel);
    std::vector<SensorChoice> choices;
    for (const SensorInfo& sensor : source_.Catalog()) {
        if (sensor.kind != KindOf(channel))
            continue;
        // The entry is checked when the channel's current mapping equals this sensor, so an
        // unmapped channel checks none.
        choices.push_back({SensorRefText(sensor.ref),
                           sensor.label + " (" + sensor.ref.chip + " " + sensor.ref.feature + "): " + ValueText(sensor),
                           shown == sensor.ref});
    }
    return choices;
}

void SensorsChooser::Choose(Reading channel, const std::string& sensor)
{
    // An empty name is read as no sensor. An empty outer result means the text did not parse, and
    // the choice is dropped without touching the map.
    const std::optional<std::optional<SensorRef>> ref = ParseSensorRef(sensor.empty() ? "none" : sensor);
    if (!ref)
        return;
    source_.SetMapping(channel, *ref);
    const SaveResult saved = SaveSourceMap(source_.Map(), path_);
    if (!saved.ok)
        std::fprintf(stderr, "%s: the choice of sensor holds until the program ends, but cannot be kept: %s: %s\n",
                     program_invocation_short_name, qPrintable(saved.path), qPrintable(saved.reason));
}

} // namespace zorva
