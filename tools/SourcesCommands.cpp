/*
 * Lists the sensors the machine reports and edits the stored channel map. RunSources opens the
 * sensors source with the stored map, takes its catalog and prints it either as JSON, built by
 * SourcesJson and JsonString, or as a table sized to the longest names. RunMap checks the channel
 * and target texts first, then, for a real sensor, that it exists and has the channel's kind, and
 * saves the whole map with that one entry changed. Both return ChipTool exit codes: Refuse for bad
 * input, Unavailable for a missing source or a failed save.
 */
#include "tools/SourcesCommands.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "readings/SensorsSource.h"
#include "readings/SourcesSettings.h"
#include "tools/ChipTool.h"

namespace zorva::tools {
namespace {

// A missing value becomes JSON null, and a present one gets three decimals, e.g. 45 prints
// "45.000".
std::string ValueText(const std::optional<double>& value)
{
    if (!value)
        return "null";
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", *value);
    return text;
}

// The length of the UTF-8 sequence starting at text[i], or 0 when it is not one.
std::size_t Utf8Length(const std::string& text, std::size_t i)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    // The lead byte fixes the length: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx 3 and 11110xxx 4,
    // while a continuation byte 10xxxxxx in lead position gives 0.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    // 0xC0 and 0xC1 can only start overlong two-byte forms, and leads above 0xF4 go past U+10FFFF;
    // a sequence cut off by the end of the text is refused as well.
    if (length == 0 || i + length > text.size() || lead == 0xC0 || lead == 0xC1 || lead > 0xF4)
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    // Overlong three- and four-byte forms and UTF-16 surrogates are not UTF-8 either.
    if ((lead == 0xE0 && byte(i + 1) < 0xA0) || (lead == 0xED && byte(i + 1) >= 0xA0) ||
        (lead == 0xF0 && byte(i + 1) < 0x90) || (lead == 0xF4 && byte(i + 1) >= 0x90))
        return 0;
    return length;
}

std::unique_ptr<SensorsSource> OpenSensors(std::string* error) { return SensorsSource::Open(LoadSourceMap(), error); }

} // namespace

std::string JsonString(const std::string& text)
{
    std::string json = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const std::size_t length = Utf8Length(text, i);
        if (length == 0) {
            json += "\\ufffd";
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            json += escaped;
        } else {
            json.append(text, i, length);
        }
        i += length;
    }
    return json + "\"";
}

std::string SourcesJson(const std::vector<SensorInfo>& catalog)
{
    std::string json = "[";
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        const SensorInfo& s = catalog[i];
        json += std::string(i ? ",\n " : "\n ") + "{\"chip\": " + JsonString(s.ref.chip) +
                ", \"feature\": " + JsonString(s.ref.feature) + ", \"label\": " + JsonString(s.label) +
                ", \"kind\": \"" + KindName(s.kind) + "\", \"value\": " + ValueText(s.value);
        if (s.channel)
            json += ", \"channel\": \"" + std::string(ChannelKey(*s.channel)) + "\"";
        json += "}";
    }
    // An empty catalog prints "[]" on one line; otherwise each object gets its own line after a
    // space, and the closing bracket gets a line of its own.
    return json + (catalog.empty() ? "]\n" : "\n]\n");
}

int RunSources(bool json, std::ostream& out, std::ostream& err)
{
    std::string error;
    const std::unique_ptr<SensorsSource> sensors = OpenSensors(&error);
    if (!sensors)
        return Unavailable(err, error);
    const std::vector<SensorInfo> catalog = sensors->Catalog();
    if (json) {
        out << SourcesJson(catalog);
        return kExitDone;
    }
    // Widths start at the heading lengths, "SENSOR" and "LABEL", so headings always fit; the
    // sensor column shows chip, a slash and feature, hence the +1.
    std::size_t sensorWidth = 6;
    std::size_t labelWidth = 5;
    for (const SensorInfo& s : catalog) {
        sensorWidth = std::max(sensorWidth, s.ref.chip.size() + 1 + s.ref.feature.size());
        labelWidth = std::max(labelWidth, s.label.size());
    }
    char line[512];
    std::snprintf(line, sizeof line, "%-*s  %-*s  %-4s  %12s  %s\n", int(sensorWidth), "SENSOR", int(labelWidth),
                  "LABEL", "KIND", "VALUE", "CHANNEL");
    out << line;
    for (const SensorInfo& s : catalog) {
        // In the table a missing value shows as "---", where JSON prints null.
        const std::string value = s.value ? ValueText(s.value) : "---";
        std::snprintf(line, sizeof line, "%-*s  %-*s  %-4s  %12s  %s\n", int(sensorWidth),
                      (s.ref.chip + "/" + s.ref.feature).c_str(), int(labelWidth), s.label.c_str(), KindName(s.kind),
                      value.c_str(), s.channel ? std::string(ChannelKey(*s.channel)).c_str() : "");
        out << line;
    }
    return kExitDone;
}

int RunMap(const std::string& channelName, const std::string& target, std::ostream& err)
{
    const std::optional<Reading> channel = ChannelNamed(channelName);
    if (!channel)
        return Refuse(err, "\"" + channelName + "\" is not a channel: use temp1..temp3, fan1..fan3 or in0..in6");
    // The outer optional is empty when the text cannot be parsed; an empty inner one is the target
    // none, which unmaps the channel.
    const std::optional<std::optional<SensorRef>> ref = ParseSensorRef(target);
    if (!ref)
        return Refuse(err,
                      "\"" + target + "\" names no sensor: use CHIP/FEATURE as zorva-chip sources lists it, or none");

    std::string error;
    const std::unique_ptr<SensorsSource> sensors = OpenSensors(&error);
    // Only a real sensor needs the source; none is accepted even when the sensors cannot be
    // opened.
    if (*ref) {
        if (!sensors)
            return Refuse(err, "cannot map " + channelName + " to " + target + ": " + error);
        const std::vector<SensorInfo> catalog = sensors->Catalog();
        const auto found = std::find_if(catalog.begin(), catalog.end(),
                                        [&](const SensorInfo& s) { return s.ref == **ref; });
        if (found == catalog.end())
            return Refuse(err, "there is no sensor " + target + " (zorva-chip sources lists them)");
        // For example, a temperature channel cannot take a fan or voltage input.
        if (found->kind != KindOf(*channel))
            return Refuse(err, channelName + " takes a " + KindWord(KindOf(*channel)) + " input, and " + target +
                                   " is a " + KindWord(found->kind) + " input");
    }
    // The map as the programs would use it now: stored, else the first map, else (no chip) empty.
    ChannelMap map = sensors ? sensors->Map() : LoadSourceMap().value_or(ChannelMap{});
    // Every other entry of the map is saved back unchanged.
    map.Set(*channel, *ref);
    const SaveResult saved = SaveSourceMap(map);
    if (!saved.ok)
        return Unavailable(err,
                           "cannot save the map in " + saved.path.toStdString() + ": " + saved.reason.toStdString());
    return kExitDone;
}

} // namespace zorva::tools
