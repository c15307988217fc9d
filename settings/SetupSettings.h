#pragma once
#include <QString>

#include <array>
#include <cstdint>

#include "chip/Sensors.h"
#include "settings/SettingsStore.h"

namespace zorva {

struct TemperatureExtremes {
    std::array<float, 3> lowest{40, 40, 40};
    std::array<float, 3> highest{20, 20, 20};
    friend bool operator==(const TemperatureExtremes&, const TemperatureExtremes&) = default;
};

// The 48 keys as the Setup program holds them.
struct SettingsValues {
    TemperatureExtremes extremes;                                   // Ho1min..Ho3max
    int hbeep = 1, hazny = 0;                                       // check-box states
    FanDivisor fanDivisor{2, 2};                                    // fan1o, fan2o
    bool graph = false;                                             // Grapanal
    bool popup = true;                                              // uzenet
    std::array<QString, 3> fanName;                                 // nev1..3
    std::array<std::uint8_t, 3> tempLimit{};                        // t1ria..3
    std::array<bool, 3> tempAlarm{};                                // t1r..3
    FanPulses fanPulses{};                                          // fan1tip..3
    std::array<QString, 3> thermoName;                              // tnev1..3
    std::array<std::int16_t, 3> nominalSpeed{};                     // fan1nom..3
    std::array<std::int16_t, 3> lowLimit{};                         // f1also..3
    std::array<bool, 3> fanAlarm{};                                 // fan1r..3
    int period = 2, tolerance = 5, udc1 = 22, udc2 = 22, udio = 35; // spinner values
    std::array<int, 7> voltageAlarm{}; // co1, co2, iocs, p5v, p12v, n12v, n5v (VoltageChannel order)
    friend bool operator==(const SettingsValues&, const SettingsValues&) = default;
};

SettingsValues DefaultSettings();
SettingsValues LoadSetupSettings(const SettingsStore& store);
// Writes all 48 keys in their table order and stored forms, then saves.
SaveResult SaveSetupSettings(SettingsStore& store, const SettingsValues& values);

// The settings the shadow monitor uses, read once at its start.
struct ShadowSettings {
    TemperatureExtremes extremes;
    bool popup = true;
    std::array<QString, 3> fanName;
    std::array<std::uint8_t, 3> tempLimit{};
    std::array<bool, 3> tempWatched{};
    FanPulses fanPulses{};
    std::array<QString, 3> thermoName;
    std::array<std::int16_t, 3> lowLimit{};
    std::array<bool, 3> fanWatched{};
    int period = 2;
    int tolerance = 5;
    float udc1 = 2.2f, udc2 = 2.2f, udio = 3.5f; // volts: the stored tenths / 10
    std::array<bool, 7> voltageWatched{};        // VoltageChannel order
    friend bool operator==(const ShadowSettings&, const ShadowSettings&) = default;
};

ShadowSettings LoadShadowSettings(const SettingsStore& store);
// The shadow monitor's only write: the six temperature extremes, then save.
SaveResult SaveTemperatureExtremes(SettingsStore& store, const TemperatureExtremes& extremes);

} // namespace zorva
