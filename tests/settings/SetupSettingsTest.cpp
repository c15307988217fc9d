/*
 * Tests how the Setup section maps onto the typed SettingsValues and ShadowSettings records.
 * LoadSetupSettings and LoadShadowSettings read through a SettingsStore, SaveSetupSettings writes
 * every key, and SaveTemperatureExtremes writes just the six Ho keys into a store that may hold an
 * older view of the file. StoreWith seeds raw texts and hands back a store that read them from
 * disk, so each loader sees text exactly as a file would hold it. The cases cover defaults for a
 * missing file, the exact key order and text forms written, per-field conversion and clamping, and
 * where the shadow loader keeps fractions that the Setup loader rounds.
 */
#include <gtest/gtest.h>

#include <QFile>

#include <limits>
#include <map>

#include "settings/SetupSettings.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva {
namespace {

QString ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class SetupSettingsTest : public ::testing::Test {
protected:
    // A new scratch folder per test, so no seeded file leaks between cases.
    QString path = test::NewScratchFolder(QStringLiteral("setup")) + QStringLiteral("/Telvo.ini");

    // A store holding the given Setup-section texts, saved and read back through the file.
    SettingsStore StoreWith(const std::map<QString, QString>& texts)
    {
        // The fixture's single path is written each time, so consecutive calls within one test
        // replace the earlier texts.
        SettingsStore store(path);
        for (const auto& [key, text] : texts)
            store.Write(key, text);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(store.Save().ok);
        // A fresh store reads what Save put on disk, not the writing store's own pending values.
        return SettingsStore(path);
    }
};

TEST_F(SetupSettingsTest, EmptyStoreGivesTheDefaults)
{
    // No file exists at path yet, so every field comes from its default.
    const SettingsValues v = LoadSetupSettings(SettingsStore(path));
    EXPECT_EQ(v.fanName, (std::array<QString, 3>{"FAN1:", "FAN2:", "FAN3:"}));
    EXPECT_EQ(v.thermoName, (std::array<QString, 3>{"Thermo1:", "Thermo2:", "Thermo3:"}));
    EXPECT_EQ(v.nominalSpeed, (std::array<std::int16_t, 3>{4500, 4500, 4500}));
    EXPECT_EQ(v.lowLimit, (std::array<std::int16_t, 3>{0, 0, 0}));
    EXPECT_EQ(v.tempLimit, (std::array<std::uint8_t, 3>{50, 50, 50}));
    EXPECT_EQ(v.fanDivisor, (FanDivisor{2, 2}));
    EXPECT_EQ(v.fanPulses, (FanPulses{1, 1, 1}));
    EXPECT_EQ(v.period, 2);
    EXPECT_EQ(v.tolerance, 5);
    EXPECT_EQ(v.udc1, 22);
    EXPECT_EQ(v.udc2, 22);
    EXPECT_EQ(v.udio, 35);
    EXPECT_EQ(v.hbeep, 1);
    EXPECT_EQ(v.hazny, 0);
    EXPECT_FALSE(v.graph);
    EXPECT_TRUE(v.popup);
    EXPECT_EQ(v.tempAlarm, (std::array<bool, 3>{}));
    EXPECT_EQ(v.fanAlarm, (std::array<bool, 3>{}));
    EXPECT_EQ(v.voltageAlarm, (std::array<int, 7>{}));
    EXPECT_EQ(v.extremes, TemperatureExtremes{});
    EXPECT_EQ(v, DefaultSettings());

    // The shadow record holds voltages in units ten times larger than the stored whole numbers: 22
    // gives 2.2 and 35 gives 3.5.
    const ShadowSettings s = LoadShadowSettings(SettingsStore(path));
    EXPECT_TRUE(s.popup);
    EXPECT_EQ(s.period, 2);
    EXPECT_EQ(s.tolerance, 5);
    EXPECT_FLOAT_EQ(s.udc1, 2.2f);
    EXPECT_FLOAT_EQ(s.udc2, 2.2f);
    EXPECT_FLOAT_EQ(s.udio, 3.5f);
    EXPECT_EQ(s.voltageWatched, (std::array<bool, 7>{}));
    EXPECT_EQ(s.extremes, TemperatureExtremes{});
}

TEST_F(SetupSettingsTest, SaveWritesEveryKeyInOrderAndForm)
{
    SettingsValues v = DefaultSettings();
    // Fields are changed in several groups so each one shows up under its own key in the expected
    // text.
    v.extremes.lowest = {23.5f, 40, 12.0384f};
    v.extremes.highest = {52, 20, 2.08f};
    v.fanDivisor = {8, 4};
    v.graph = true;
    v.fanName[1] = "CPU, left";
    v.lowLimit[2] = 1200;
    v.fanAlarm[0] = true;
    v.voltageAlarm[6] = 1;
    SettingsStore store(path);
    const SaveResult result = SaveSetupSettings(store, v);
    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    // Ho keys come first in their short float form, whole numbers and booleans are blank-led and
    // quoted, and only the name holding a comma is quoted among the names.
    EXPECT_EQ(ReadAll(path),
              "[Setup]\n"
              "Ho1min=23.5\nHo1max=52\nHo2min=40\nHo2max=20\nHo3min=12.0384\nHo3max=2.08\n"
              "hbeep=\" 1\"\nhazny=\" 0\"\nfan1o=\" 8\"\nfan2o=\" 4\"\n"
              "Grapanal=\" True\"\nuzenet=\" True\"\n"
              "nev1=FAN1:\nnev2=\"CPU, left\"\nnev3=FAN3:\n"
              "t1ria=\" 50\"\nt2ria=\" 50\"\nt3ria=\" 50\"\n"
              "t1r=\" False\"\nt2r=\" False\"\nt3r=\" False\"\n"
              "fan1tip=\" 1\"\nfan2tip=\" 1\"\nfan3tip=\" 1\"\n"
              "tnev1=Thermo1:\ntnev2=Thermo2:\ntnev3=Thermo3:\n"
              "fan1nom=\" 4500\"\nfan2nom=\" 4500\"\nfan3nom=\" 4500\"\n"
              "f1also=\" 0\"\nf2also=\" 0\"\nf3also=\" 1200\"\n"
              "fan1r=\" True\"\nfan2r=\" False\"\nfan3r=\" False\"\n"
              "fol1.value=\" 2\"\ndifup.value=\" 5\"\nudc1.value=\" 22\"\nudc2.value=\" 22\"\nudio.value=\" 35\"\n"
              "co1.value=\" 0\"\nco2.value=\" 0\"\niocs.value=\" 0\"\np5v.value=\" 0\"\np12v.value=\" 0\"\n"
              "n12v.value=\" 0\"\nn5v.value=\" 1\"\n");
    // Loading the saved file gives back every changed field.
    EXPECT_EQ(LoadSetupSettings(SettingsStore(path)), v);
}

TEST_F(SetupSettingsTest, ShadowMonitorReplacesOnlyTheSixExtremes)
{
    SettingsValues v = DefaultSettings();
    v.fanName[0] = "kept";
    SettingsStore setup(path);
    ASSERT_TRUE(SaveSetupSettings(setup, v).ok);
    const QString before = ReadAll(path);

    // A second store on the same file that writes only the extremes.
    SettingsStore shadow(path);
    TemperatureExtremes extremes;
    extremes.lowest = {31, 32.5f, 33};
    extremes.highest = {61, 62, 63.25f};
    ASSERT_TRUE(SaveTemperatureExtremes(shadow, extremes).ok);

    SettingsValues expected = v;
    expected.extremes = extremes;
    EXPECT_EQ(LoadSetupSettings(SettingsStore(path)), expected);
    const QString after = ReadAll(path);
    // Everything from hbeep to the end of the file is unchanged by the extremes save.
    EXPECT_EQ(after.section("hbeep=", 1), before.section("hbeep=", 1));
    EXPECT_TRUE(after.startsWith("[Setup]\nHo1min=31\nHo1max=61\nHo2min=32.5\nHo2max=62\nHo3min=33\nHo3max=63.25\n"));
}

TEST_F(SetupSettingsTest, ShadowMonitorKeepsWhatOthersSavedAfterItStarted)
{
    // Created first, so its view of the file predates both the Setup save and the hand edit below.
    SettingsStore shadow(path); // reads the file long before it saves its extremes
    SettingsValues v = DefaultSettings();
    v.fanName = {"one", "two", "three"};
    v.period = 7;
    SettingsStore setup(path);
    ASSERT_TRUE(SaveSetupSettings(setup, v).ok);
    // And another program edits the file by hand meanwhile.
    QString edited = ReadAll(path).replace("nev2=two", "nev2=\"edited, by hand\"") + "\n[Other]\nkeep=me\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(edited.toUtf8());
    }

    TemperatureExtremes extremes;
    extremes.lowest = {31, 32.5f, 33};
    extremes.highest = {61, 62, 63.25f};
    ASSERT_TRUE(SaveTemperatureExtremes(shadow, extremes).ok);

    const QString after = ReadAll(path);
    EXPECT_TRUE(after.startsWith("[Setup]\nHo1min=31\nHo1max=61\nHo2min=32.5\nHo2max=62\nHo3min=33\nHo3max=63.25\n"));
    // After the shadow save, the text from hbeep on matches the hand-edited file, [Other]
    // included.
    EXPECT_EQ(after.section("hbeep=", 1).toStdString(), edited.section("hbeep=", 1).toStdString());
    v.fanName[1] = "edited, by hand";
    v.extremes = extremes;
    EXPECT_EQ(LoadSetupSettings(SettingsStore(path)), v);
}

TEST_F(SetupSettingsTest, BooleanIsSetByTheWordTrueInAnyCase)
{
    // Only the word true counts, in any case and with blanks around it; "1" and the empty text are
    // false.
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {" True", true}, {"True", true},   {"true", true},    {" TRUE ", true},
        {"", false},     {"false", false}, {" False", false}, {"1", false},
    };
    for (const auto& c : cases) {
        // The same text goes to two boolean keys, uzenet feeding popup and t2r feeding
        // tempAlarm[1].
        const SettingsValues v = LoadSetupSettings(StoreWith({{"uzenet", c.text}, {"t2r", c.text}}));
        EXPECT_EQ(v.popup, c.expected) << c.text;
        EXPECT_EQ(v.tempAlarm[1], c.expected) << c.text;
    }
}

TEST_F(SetupSettingsTest, StoredTextsConvertAndOutOfRangeValuesAreBroughtIntoRange)
{
    // clang-format off
    const struct { const char* key; const char* text; int expected; } cases[] = {
        {"fan1nom", "", 0}, {"fan1nom", "4500.5", 4500}, {"fan1nom", "4500.7", 4501}, {"fan1nom", "-100", 100},
        {"fan1nom", "99999", 32767}, {"fan1nom", "-99999", 32767}, {"f1also", "", 0}, {"f1also", "-40000", 32767},
        {"f1also", " -250", 250},
        {"t1ria", "", 0}, {"t1ria", "300", 255}, {"t1ria", "-5", 0}, {"t1ria", " 45", 45},
        {"fol1.value", "0", 1}, {"fol1.value", "99", 30}, {"fol1.value", "", 1}, {"difup.value", "11", 10},
        {"udc1.value", "900", 40}, {"udio.value", "5", 10},
        {"fan1tip", "0", 1}, {"fan1tip", "7", 1}, {"fan1tip", " 2", 2}, {"fan1tip", "2.4", 2},
        {"fan1o", "3", 2}, {"fan1o", " 8", 8}, {"fan1o", "16", 2}, {"fan1o", "0", 2}, {"fan1o", "1", 1},
        {"co1.value", "false", 0}, {"co1.value", " 1", 1}, {"co1.value", "2", 1}, {"co1.value", "-1", 1},
        {"co1.value", "0.3", 0}, {"co1.value", "0.7", 1}, {"hbeep", " 0", 0}, {"hbeep", "5", 1}, {"hbeep", "", 0},
        {"hazny", "0.5", 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Each case stores a single key, so the other fields keep their defaults and only the
        // looked-up field is checked.
        const SettingsValues v = LoadSetupSettings(StoreWith({{c.key, c.text}}));
        const std::map<QString, int> got = {
            {"fan1nom", v.nominalSpeed[0]},   {"f1also", v.lowLimit[0]},    {"t1ria", v.tempLimit[0]},
            {"fol1.value", v.period},         {"difup.value", v.tolerance}, {"udc1.value", v.udc1},
            {"udio.value", v.udio},           {"fan1tip", v.fanPulses[0]},  {"fan1o", v.fanDivisor[0]},
            {"co1.value", v.voltageAlarm[0]}, {"hbeep", v.hbeep},           {"hazny", v.hazny},
        };
        // at() throws if a case key is missing from the map, so a typo in the table cannot pass
        // unnoticed.
        EXPECT_EQ(got.at(c.key), c.expected) << c.key << "=" << c.text;
    }
}

TEST_F(SetupSettingsTest, ExtremesReadOnlyThePointFraction)
{
    // "37,5" stops at the comma and gives 37, an empty Ho2min gives 0, values beyond float range
    // clamp to the float limits, and Ho3max is not stored so it keeps its default of 20.
    const SettingsValues v = LoadSetupSettings(StoreWith({{"Ho1min", "37,5"},
                                                          {"Ho1max", "37.5"},
                                                          {"Ho2min", ""},
                                                          {"Ho2max", "1e300"},
                                                          {"Ho3min", "-1e300"}}));
    EXPECT_EQ(v.extremes.lowest[0], 37.0f);
    EXPECT_EQ(v.extremes.highest[0], 37.5f);
    EXPECT_EQ(v.extremes.lowest[1], 0.0f);
    EXPECT_EQ(v.extremes.highest[1], std::numeric_limits<float>::max());
    EXPECT_EQ(v.extremes.lowest[2], std::numeric_limits<float>::lowest());
    EXPECT_EQ(v.extremes.highest[2], 20.0f);
}

TEST_F(SetupSettingsTest, NamesWithSpecialCharactersRoundTrip)
{
    SettingsValues v = DefaultSettings();
    // The names carry edge blanks, separators, quotes, '=', '#', a backslash, '@' and the empty
    // text, each of which must come back unchanged.
    v.fanName = {" CPU ", "a, b; \"c\" = #d", QString::fromUtf8("Ventilátor:")};
    v.thermoName = {"", "\\x41", "@Thermo"};
    SettingsStore store(path);
    ASSERT_TRUE(SaveSetupSettings(store, v).ok);
    const SettingsValues back = LoadSetupSettings(SettingsStore(path));
    EXPECT_EQ(back.fanName, v.fanName);
    EXPECT_EQ(back.thermoName, v.thermoName);
}

TEST_F(SetupSettingsTest, ShadowConvertsSpinnersAndCheckBoxes)
{
    // clang-format off
    const ShadowSettings s = LoadShadowSettings(StoreWith({{"udc1.value", " 30"}, {"udio.value", "50"},
                                                           {"fol1.value", "0"}, {"co1.value", " 1"},
                                                           {"n5v.value", "2"}, {"p5v.value", " 0"},
                                                           {"fan2r", " True"}, {"f3also", " 1200"}}));
    // clang-format on
    EXPECT_FLOAT_EQ(s.udc1, 3.0f);
    EXPECT_FLOAT_EQ(s.udio, 5.0f);
    EXPECT_EQ(s.period, 1);
    EXPECT_EQ(s.voltageWatched, (std::array<bool, 7>{true, false, false, false, false, false, true}));
    EXPECT_EQ(s.fanWatched, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(s.lowLimit[2], 1200);
}

// The shadow monitor takes the stored numbers as they stand where the Setup program rounds them.
TEST_F(SetupSettingsTest, ShadowKeepsFractionsTheSetupProgramRounds)
{
    // From the same stored texts, the shadow loader gives udc2 2.25, udc1 clamped to 4.0 and co2
    // watched, while the Setup loader gives 22 and 0 after rounding.
    const SettingsStore store = StoreWith({{"udc2.value", "22.5"}, {"udc1.value", "900"}, {"co2.value", "0.3"}});
    const ShadowSettings s = LoadShadowSettings(store);
    EXPECT_FLOAT_EQ(s.udc2, 2.25f);
    EXPECT_FLOAT_EQ(s.udc1, 4.0f);
    EXPECT_TRUE(s.voltageWatched[1]);
    const SettingsValues v = LoadSetupSettings(store);
    EXPECT_EQ(v.udc2, 22);
    EXPECT_EQ(v.voltageAlarm[1], 0);
}

} // namespace
} // namespace zorva
