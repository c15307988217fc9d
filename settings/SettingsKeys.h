#pragma once
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

namespace zorva {

// How a key's text is written and read back.
//  Extreme:     temperature extreme, general float text with '.'; read as a float, held inside the
//               finite float range.
//  Whole:       blank-led whole number; read rounded (ties to even) and clamped to [min, max].
//  Speed:       fan speed in 1/min, written as Whole; read as Whole but, as the speed editors take a
//               typed speed, by its magnitude before the clamp (a hand-written -4000 is 4000).
//  Divisor:     fan clock divisor; anything but 1, 2, 4 or 8 reads as the default (a clamped divisor
//               would mean nothing).
//  PulseFactor: fan type factor; anything outside [min, max] reads as the default.
//  CheckBox:    check-box state written as " 0" / " 1"; read rounded, any non-zero whole number as 1.
//  Bool:        " True" / " False"; set by the word True in any case, blanks around it or not.
//  Name:        the text as typed.
enum class SettingKind { Extreme, Whole, Speed, Divisor, PulseFactor, CheckBox, Bool, Name };

struct SettingKey {
    const char* name;
    const char* defaultText;
    SettingKind kind;
    int min = 0;
    int max = 0;
};

// Every key of the store, in the order the Setup program writes them at its close.
// clang-format off
enum class Key : std::size_t {
    Ho1min, Ho1max, Ho2min, Ho2max, Ho3min, Ho3max,
    Hbeep, Hazny,
    Fan1o, Fan2o,
    Grapanal, Uzenet,
    Nev1, Nev2, Nev3,
    T1ria, T2ria, T3ria,
    T1r, T2r, T3r,
    Fan1tip, Fan2tip, Fan3tip,
    Tnev1, Tnev2, Tnev3,
    Fan1nom, Fan2nom, Fan3nom,
    F1also, F2also, F3also,
    Fan1r, Fan2r, Fan3r,
    Fol1, Difup, Udc1, Udc2, Udio,
    Co1, Co2, Iocs, P5v, P12v, N12v, N5v,
    Count
};
// clang-format on
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// Ranges: temperature limits are bytes (0..255; the editor's own cap is its business); speeds 0..32767,
// the magnitudes a 16-bit signed number holds; the
// spinners their own ranges (period 1..30 s, tolerance 0..10 %, core voltages 1.0..4.0 V, I/O 1.0..5.0 V).
inline constexpr std::array<SettingKey, kKeyCount> kSettingKeys{{
    {"Ho1min", "40", SettingKind::Extreme},
    {"Ho1max", "20", SettingKind::Extreme},
    {"Ho2min", "40", SettingKind::Extreme},
    {"Ho2max", "20", SettingKind::Extreme},
    {"Ho3min", "40", SettingKind::Extreme},
    {"Ho3max", "20", SettingKind::Extreme},
    {"hbeep", "1", SettingKind::CheckBox, 0, 1},
    {"hazny", "0", SettingKind::CheckBox, 0, 1},
    {"fan1o", "2", SettingKind::Divisor, 1, 8},
    {"fan2o", "2", SettingKind::Divisor, 1, 8},
    {"Grapanal", "false", SettingKind::Bool},
    {"uzenet", " True", SettingKind::Bool},
    {"nev1", "FAN1:", SettingKind::Name},
    {"nev2", "FAN2:", SettingKind::Name},
    {"nev3", "FAN3:", SettingKind::Name},
    {"t1ria", "50", SettingKind::Whole, 0, 255},
    {"t2ria", "50", SettingKind::Whole, 0, 255},
    {"t3ria", "50", SettingKind::Whole, 0, 255},
    {"t1r", "false", SettingKind::Bool},
    {"t2r", "false", SettingKind::Bool},
    {"t3r", "false", SettingKind::Bool},
    {"fan1tip", "1", SettingKind::PulseFactor, 1, 2},
    {"fan2tip", "1", SettingKind::PulseFactor, 1, 2},
    {"fan3tip", "1", SettingKind::PulseFactor, 1, 2},
    {"tnev1", "Thermo1:", SettingKind::Name},
    {"tnev2", "Thermo2:", SettingKind::Name},
    {"tnev3", "Thermo3:", SettingKind::Name},
    {"fan1nom", "4500", SettingKind::Speed, 0, 32767},
    {"fan2nom", "4500", SettingKind::Speed, 0, 32767},
    {"fan3nom", "4500", SettingKind::Speed, 0, 32767},
    {"f1also", "0", SettingKind::Speed, 0, 32767},
    {"f2also", "0", SettingKind::Speed, 0, 32767},
    {"f3also", "0", SettingKind::Speed, 0, 32767},
    {"fan1r", "false", SettingKind::Bool},
    {"fan2r", "false", SettingKind::Bool},
    {"fan3r", "false", SettingKind::Bool},
    {"fol1.value", "2", SettingKind::Whole, 1, 30},
    {"difup.value", "5", SettingKind::Whole, 0, 10},
    {"udc1.value", "22", SettingKind::Whole, 10, 40},
    {"udc2.value", "22", SettingKind::Whole, 10, 40},
    {"udio.value", "35", SettingKind::Whole, 10, 50},
    {"co1.value", "false", SettingKind::CheckBox, 0, 1},
    {"co2.value", "false", SettingKind::CheckBox, 0, 1},
    {"iocs.value", "false", SettingKind::CheckBox, 0, 1},
    {"p5v.value", "false", SettingKind::CheckBox, 0, 1},
    {"p12v.value", "false", SettingKind::CheckBox, 0, 1},
    {"n12v.value", "false", SettingKind::CheckBox, 0, 1},
    {"n5v.value", "false", SettingKind::CheckBox, 0, 1},
}};

constexpr const SettingKey& KeyInfo(Key key) { return kSettingKeys[static_cast<std::size_t>(key)]; }
// The key `offset` places after `first` in the table, for the numbered runs (nev1..nev3 and so on).
constexpr Key KeyAt(Key first, std::size_t offset)
{
    return static_cast<Key>(static_cast<std::size_t>(first) + offset);
}

QString KeyName(Key key);
QString DefaultText(Key key);

// The value a stored text stands for under the key's kind: a whole number for Whole, Divisor,
// PulseFactor and CheckBox keys, a float for Extreme keys.
int WholeFromText(Key key, QStringView text);
float ExtremeFromText(QStringView text);

} // namespace zorva
