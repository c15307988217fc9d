/*
 * Loads and saves the channel map as one key per reading channel in the "Sources" group of a
 * settings file, through SettingsStore. Loading turns each key's text into a SensorRef with
 * ParseSensorRef and reports text it cannot parse on stderr. Saving writes every channel's
 * SensorRefText and hands back the store's save result.
 */
#include "readings/SourcesSettings.h"

#include <cstdio>

namespace zorva {
namespace {

const QString kGroup = QStringLiteral("Sources");

} // namespace

std::optional<ChannelMap> LoadSourceMap(const QString& settingsPath)
{
    const SettingsStore store(settingsPath, kGroup);
    ChannelMap map;
    bool any = false;
    for (int i = 0; i < kReadingCount; ++i) {
        const auto channel = static_cast<Reading>(i);
        const QString key = QString::fromUtf8(ChannelKey(channel).data(),
                                              static_cast<qsizetype>(ChannelKey(channel).size()));
        const QString text = store.Read(key, {});
        // The default passed to Read is a null QString, so a null text means the store gave no
        // value for this key, and the channel is left as the default map has it.
        if (text.isNull())
            continue;
        // Any key present counts, even one that fails to parse, so a group holding only bad values
        // still returns a map rather than nullopt.
        any = true;
        const std::string utf8 = text.toStdString();
        if (const auto ref = ParseSensorRef(utf8))
            map.Set(channel, *ref);
        else
            std::fprintf(stderr, "%s: %s: [Sources] %s=%s is neither CHIP/FEATURE nor none; %s stays unmapped\n",
                         program_invocation_short_name, qPrintable(settingsPath), qPrintable(key), utf8.c_str(),
                         qPrintable(key));
    }
    if (!any)
        return std::nullopt;
    return map;
}

SaveResult SaveSourceMap(const ChannelMap& map, const QString& settingsPath)
{
    SettingsStore store(settingsPath, kGroup);
    for (int i = 0; i < kReadingCount; ++i) {
        const auto channel = static_cast<Reading>(i);
        const QString key = QString::fromUtf8(ChannelKey(channel).data(),
                                              static_cast<qsizetype>(ChannelKey(channel).size()));
        // Every channel is written, mapped or not, so a saved group always holds all kReadingCount
        // keys.
        store.Write(key, QString::fromStdString(SensorRefText(map.At(channel))));
    }
    return store.Save();
}

} // namespace zorva
