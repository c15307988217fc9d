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

using KeyTexts = std::array<QString, kKeyCount>;

QString& At(KeyTexts& texts, Key first, std::size_t offset = 0)
{
    return texts[static_cast<std::size_t>(KeyAt(first, offset))];
}

void PutExtremes(KeyTexts& texts, const TemperatureExtremes& extremes)
{
    for (std::size_t i = 0; i < 3; ++i) {
        At(texts, Key::Ho1min, 2 * i) = GeneralFloat(extremes.lowest[i], u'.');
        At(texts, Key::Ho1max, 2 * i) = GeneralFloat(extremes.highest[i], u'.');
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
    KeyTexts texts;
    PutExtremes(texts, v.extremes);
    At(texts, Key::Hbeep) = BlankLed(v.hbeep);
    At(texts, Key::Hazny) = BlankLed(v.hazny);
    for (std::size_t i = 0; i < v.fanDivisor.size(); ++i)
        At(texts, Key::Fan1o, i) = BlankLed(v.fanDivisor[i]);
    At(texts, Key::Grapanal) = BoolText(v.graph);
    At(texts, Key::Uzenet) = BoolText(v.popup);
    for (std::size_t i = 0; i < 3; ++i) {
        At(texts, Key::Nev1, i) = v.fanName[i];
        At(texts, Key::T1ria, i) = BlankLed(v.tempLimit[i]);
        At(texts, Key::T1r, i) = BoolText(v.tempAlarm[i]);
        At(texts, Key::Fan1tip, i) = BlankLed(v.fanPulses[i]);
        At(texts, Key::Tnev1, i) = v.thermoName[i];
        At(texts, Key::Fan1nom, i) = BlankLed(v.nominalSpeed[i]);
        At(texts, Key::F1also, i) = BlankLed(v.lowLimit[i]);
        At(texts, Key::Fan1r, i) = BoolText(v.fanAlarm[i]);
    }
    At(texts, Key::Fol1) = BlankLed(v.period);
    At(texts, Key::Difup) = BlankLed(v.tolerance);
    At(texts, Key::Udc1) = BlankLed(v.udc1);
    At(texts, Key::Udc2) = BlankLed(v.udc2);
    At(texts, Key::Udio) = BlankLed(v.udio);
    for (std::size_t i = 0; i < v.voltageAlarm.size(); ++i)
        At(texts, Key::Co1, i) = BlankLed(v.voltageAlarm[i]);

    for (std::size_t i = 0; i < kKeyCount; ++i)
        store.Write(QString::fromLatin1(kSettingKeys[i].name), texts[i]);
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
    KeyTexts texts;
    PutExtremes(texts, extremes);
    for (std::size_t i = static_cast<std::size_t>(Key::Ho1min); i <= static_cast<std::size_t>(Key::Ho3max); ++i)
        store.Write(QString::fromLatin1(kSettingKeys[i].name), texts[i]);
    return store.Save();
}

} // namespace zorva
