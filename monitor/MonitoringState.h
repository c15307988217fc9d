#pragma once
#include <array>
#include <cstdint>

#include <QString>

#include "chip/ChipControl.h"
#include "monitor/FanSpread.h"
#include "monitor/HistoryGraph.h"
#include "settings/SetupSettings.h"

namespace zorva {

// The Setup program's per-window data: read by each tick, changed by the editors between ticks.
struct MonitoringState {
    QString alarmText;
    TemperatureExtremes extremes;
    FanSpread fanSpread;
    HistoryGraph graph;

    // A channel takes part in the cycle while it has a name (its labels are shown).
    std::array<QString, kThermometerCount> thermoName{"Thermo1:", "Thermo2:", "Thermo3:"};
    std::array<QString, kFanCount> fanName{"FAN1:", "FAN2:", "FAN3:"};

    std::array<std::uint8_t, kThermometerCount> tempLimit{50, 50, 50};
    std::array<bool, kThermometerCount> tempAlarm{};
    std::array<std::int16_t, kFanCount> nominalSpeed{4500, 4500, 4500};
    std::array<std::int16_t, kFanCount> lowLimit{};
    ChipSettings chip; // fan alarm switches, divisors, pulses, voltage switches and windows

    bool graphOn = false; // "Grapanal"
    bool popupOn = true;  // "uzenet"
    // The rest of what a save writes; the tolerance and the voltage alarm switches are held in `chip`.
    bool hardwareBeep = true;                     // "hbeep"
    bool caseOpenBeep = false;                    // "hazny"
    int period = 2;                               // seconds between ticks
    std::array<int, 3> nominalTenths{22, 22, 35}; // Core 1, Core 2, I/O as their spinners hold them
    int selectedFan = 1;                          // the fan chosen in the Cooling tab, 1..3
};

} // namespace zorva
