#include "settings/SetupSettings.h"

#include "settings/SettingsKeys.h"
#include "settings/ValueText.h"

#include <algorithm>
#include <type_traits>

namespace zorva {
namespace {

// Reads through the store, or straight from the defaults, with the same conversions.
class Source {
public:
    explicit Source(const SettingsStore* store) : store_(store) {}

    QString Text(Key key) const { return store_ ? store_->Read(KeyName(key), DefaultText(key)) : DefaultText(key); }
    int Whole(Key key) const { return WholeFromText(key, Text(key)); }
    bool Bool(Key key) const { return IsTrueText(Text(key)); }
    float Extreme(Key key) const { return ExtremeFromText(Text(key)); }
    // The shadow monitor's forms: a check box is set by any number but 0, and a nominal voltage is the
    // stored tenths as they stand (held within the spinner's range) over 10.
    bool NonZero(Key key) const { return ParseLeadingNumber(Text(key)) != 0.0; }
    float Volts(Key key) const
    {
        const double tenths = ParseLeadingNumber(Text(key));
        return static_cast<float>(std::clamp(tenths, double(KeyInfo(key).min), double(KeyInfo(key).max)) / 10.0);
    }

    template <typename T>
    T Whole(Key first, std::size_t offset) const
    {
        return static_cast<T>(Whole(KeyAt(first, offset)));
    }
    bool Bool(Key first, std::size_t offset) const { return Bool(KeyAt(first, offset)); }
    QString Text(Key first, std::size_t offset) const { return Text(KeyAt(first, offset)); }

    TemperatureExtremes Extremes() const
    {
        TemperatureExtremes extremes;
        for (std::size_t i = 0; i < 3; ++i) {
            extremes.lowest[i] = Extreme(KeyAt(Key::Ho1min, 2 * i));
            extremes.highest[i] = Extreme(KeyAt(Key::Ho1max, 2 * i));
        }
        return extremes;
    }

private:
    const SettingsStore* store_;
};

// The Setup program's fields, one (key, field) pair each, in key-table order: the one list that
// loading and saving both follow. Values is SettingsValues or const SettingsValues.
template <class Values, class Visit>
void ForEachSetting(Values& v, Visit&& visit)
{
    for (std::size_t i = 0; i < 3; ++i) {
        visit(KeyAt(Key::Ho1min, 2 * i), v.extremes.lowest[i]);
        visit(KeyAt(Key::Ho1max, 2 * i), v.extremes.highest[i]);
    }
    visit(Key::Hbeep, v.hbeep);
    visit(Key::Hazny, v.hazny);
    for (std::size_t i = 0; i < v.fanDivisor.size(); ++i)
        visit(KeyAt(Key::Fan1o, i), v.fanDivisor[i]);
    visit(Key::Grapanal, v.graph);
    visit(Key::Uzenet, v.popup);
    const auto each = [&](Key first, auto& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            visit(KeyAt(first, i), fields[i]);
    };
    each(Key::Nev1, v.fanName);
    each(Key::T1ria, v.tempLimit);
    each(Key::T1r, v.tempAlarm);
    each(Key::Fan1tip, v.fanPulses);
    each(Key::Tnev1, v.thermoName);
    each(Key::Fan1nom, v.nominalSpeed);
    each(Key::F1also, v.lowLimit);
    each(Key::Fan1r, v.fanAlarm);
    visit(Key::Fol1, v.period);
    visit(Key::Difup, v.tolerance);
    visit(Key::Udc1, v.udc1);
    visit(Key::Udc2, v.udc2);
    visit(Key::Udio, v.udio);
    each(Key::Co1, v.voltageAlarm);
}

SettingsValues Load(const Source& source)
{
    SettingsValues v;
    ForEachSetting(v, [&](Key key, auto& field) {
        using Field = std::remove_reference_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, float>)
            field = source.Extreme(key);
        else if constexpr (std::is_same_v<Field, bool>)
            field = source.Bool(key);
        else if constexpr (std::is_same_v<Field, QString>)
            field = source.Text(key);
        else
            field = static_cast<Field>(source.Whole(key));
    });
    return v;
}

QString Name(Key first, std::size_t offset = 0) { return KeyName(KeyAt(first, offset)); }

void WriteExtremes(SettingsStore& store, const TemperatureExtremes& extremes)
{
    for (std::size_t i = 0; i < 3; ++i) {
        store.WriteExtreme(Name(Key::Ho1min, 2 * i), extremes.lowest[i]);
        store.WriteExtreme(Name(Key::Ho1max, 2 * i), extremes.highest[i]);
    }
}

} // namespace

SettingsValues DefaultSettings() { return Load(Source(nullptr)); }

SettingsValues LoadSetupSettings(const SettingsStore& store) { return Load(Source(&store)); }

SaveResult SaveSetupSettings(SettingsStore& store, const SettingsValues& v)
{
    // In the order of the key table, which is the order new keys reach the file in.
    ForEachSetting(v, [&](Key key, const auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, float>)
            store.WriteExtreme(KeyName(key), field);
        else if constexpr (std::is_same_v<Field, bool>)
            store.WriteBool(KeyName(key), field);
        else if constexpr (std::is_same_v<Field, QString>)
            store.WriteName(KeyName(key), field);
        else
            store.WriteWhole(KeyName(key), field);
    });
    return store.Save();
}

ShadowSettings LoadShadowSettings(const SettingsStore& store)
{
    // Only the keys the shadow monitor uses: it has no chip beep switches, reads the divisors from the
    // chip, and has no graph or spread to take the graph switch and the nominal speeds.
    const Source source(&store);
    ShadowSettings s;
    s.extremes = source.Extremes();
    s.popup = source.Bool(Key::Uzenet);
    for (std::size_t i = 0; i < 3; ++i) {
        s.fanName[i] = source.Text(Key::Nev1, i);
        s.tempLimit[i] = source.Whole<std::uint8_t>(Key::T1ria, i);
        s.tempWatched[i] = source.Bool(Key::T1r, i);
        s.fanPulses[i] = source.Whole<std::uint8_t>(Key::Fan1tip, i);
        s.thermoName[i] = source.Text(Key::Tnev1, i);
        s.lowLimit[i] = source.Whole<std::int16_t>(Key::F1also, i);
        s.fanWatched[i] = source.Bool(Key::Fan1r, i);
    }
    s.period = source.Whole(Key::Fol1);
    s.tolerance = source.Whole(Key::Difup);
    s.udc1 = source.Volts(Key::Udc1);
    s.udc2 = source.Volts(Key::Udc2);
    s.udio = source.Volts(Key::Udio);
    for (std::size_t i = 0; i < s.voltageWatched.size(); ++i)
        s.voltageWatched[i] = source.NonZero(KeyAt(Key::Co1, i));
    return s;
}

SaveResult SaveTemperatureExtremes(SettingsStore& store, const TemperatureExtremes& extremes)
{
    WriteExtremes(store, extremes);
    return store.Save();
}

} // namespace zorva
