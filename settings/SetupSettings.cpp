#include "settings/SetupSettings.h"

#include "settings/SettingsKeys.h"
#include "settings/ValueText.h"

#include <algorithm>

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
    T Whole(Key first, std::size_t offset) const { return static_cast<T>(Whole(KeyAt(first, offset))); }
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

SettingsValues Load(const Source& source)
{
    SettingsValues v;
    v.extremes = source.Extremes();
    v.hbeep = source.Whole(Key::Hbeep);
    v.hazny = source.Whole(Key::Hazny);
    for (std::size_t i = 0; i < v.fanDivisor.size(); ++i)
        v.fanDivisor[i] = source.Whole<std::uint8_t>(Key::Fan1o, i);
    v.graph = source.Bool(Key::Grapanal);
    v.popup = source.Bool(Key::Uzenet);
    for (std::size_t i = 0; i < 3; ++i) {
        v.fanName[i] = source.Text(Key::Nev1, i);
        v.tempLimit[i] = source.Whole<std::uint8_t>(Key::T1ria, i);
        v.tempAlarm[i] = source.Bool(Key::T1r, i);
        v.fanPulses[i] = source.Whole<std::uint8_t>(Key::Fan1tip, i);
        v.thermoName[i] = source.Text(Key::Tnev1, i);
        v.nominalSpeed[i] = source.Whole<std::int16_t>(Key::Fan1nom, i);
        v.lowLimit[i] = source.Whole<std::int16_t>(Key::F1also, i);
        v.fanAlarm[i] = source.Bool(Key::Fan1r, i);
    }
    v.period = source.Whole(Key::Fol1);
    v.tolerance = source.Whole(Key::Difup);
    v.udc1 = source.Whole(Key::Udc1);
    v.udc2 = source.Whole(Key::Udc2);
    v.udio = source.Whole(Key::Udio);
    for (std::size_t i = 0; i < v.voltageAlarm.size(); ++i)
        v.voltageAlarm[i] = source.Whole(KeyAt(Key::Co1, i));
    return v;
}

QString Name(Key first, std::size_t offset = 0)
{
    return KeyName(KeyAt(first, offset));
}

void WriteExtremes(SettingsStore& store, const TemperatureExtremes& extremes)
{
    for (std::size_t i = 0; i < 3; ++i) {
        store.WriteExtreme(Name(Key::Ho1min, 2 * i), extremes.lowest[i]);
        store.WriteExtreme(Name(Key::Ho1max, 2 * i), extremes.highest[i]);
    }
}

} // namespace

SettingsValues DefaultSettings()
{
    return Load(Source(nullptr));
}

SettingsValues LoadSetupSettings(const SettingsStore& store)
{
    return Load(Source(&store));
}

SaveResult SaveSetupSettings(SettingsStore& store, const SettingsValues& v)
{
    // In the order of the key table, which is the order they reach the file in.
    WriteExtremes(store, v.extremes);
    store.WriteWhole(Name(Key::Hbeep), v.hbeep);
    store.WriteWhole(Name(Key::Hazny), v.hazny);
    for (std::size_t i = 0; i < v.fanDivisor.size(); ++i)
        store.WriteWhole(Name(Key::Fan1o, i), v.fanDivisor[i]);
    store.WriteBool(Name(Key::Grapanal), v.graph);
    store.WriteBool(Name(Key::Uzenet), v.popup);
    for (std::size_t i = 0; i < 3; ++i)
        store.WriteName(Name(Key::Nev1, i), v.fanName[i]);
    for (std::size_t i = 0; i < 3; ++i)
        store.WriteWhole(Name(Key::T1ria, i), v.tempLimit[i]);
    for (std::size_t i = 0; i < 3; ++i)
        store.WriteBool(Name(Key::T1r, i), v.tempAlarm[i]);
    for (std::size_t i = 0; i < 3; ++i)
        store.WriteWhole(Name(Key::Fan1tip, i), v.fanPulses[i]);
    for (std::size_t i = 0; i < 3; ++i)
        store.WriteName(Name(Key::Tnev1, i), v.thermoName[i]);
    for (std::size_t i = 0; i < 3; ++i)
        store.WriteWhole(Name(Key::Fan1nom, i), v.nominalSpeed[i]);
    for (std::size_t i = 0; i < 3; ++i)
        store.WriteWhole(Name(Key::F1also, i), v.lowLimit[i]);
    for (std::size_t i = 0; i < 3; ++i)
        store.WriteBool(Name(Key::Fan1r, i), v.fanAlarm[i]);
    store.WriteWhole(Name(Key::Fol1), v.period);
    store.WriteWhole(Name(Key::Difup), v.tolerance);
    store.WriteWhole(Name(Key::Udc1), v.udc1);
    store.WriteWhole(Name(Key::Udc2), v.udc2);
    store.WriteWhole(Name(Key::Udio), v.udio);
    for (std::size_t i = 0; i < v.voltageAlarm.size(); ++i)
        store.WriteWhole(Name(Key::Co1, i), v.voltageAlarm[i]);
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
