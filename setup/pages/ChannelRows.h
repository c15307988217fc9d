#pragma once
#include <array>

#include "readings/Channels.h"

class QLabel;

namespace zorva {

class ClickableLabel;

// The labels of one channel across the window, thermometer or fan n at [n - 1], voltages in
// VoltageChannel order. Made once by the window; a label of a channel is hidden or shown with its row.
struct ThermometerRow {
    QLabel* name;          // Termo1..3
    ClickableLabel* value; // Hof1..3
    QLabel* lowest;        // T1min..
    QLabel* highest;       // T1max..
};

struct FanRow {
    QLabel* name;           // F1..3
    ClickableLabel* value;  // Ertek, ert2, ert3
    ClickableLabel* spread; // Szor1..3
    QLabel* legend;         // Piros, Kek, Zold on the Analysis tab
};

struct VoltageRow {
    QLabel* caption;       // Label2..Label8
    ClickableLabel* value; // Core1 .. VN12
};

struct ChannelRows {
    std::array<ThermometerRow, kThermometerCount> thermometers;
    std::array<FanRow, kFanCount> fans;
    std::array<VoltageRow, kVoltageChannelCount> voltages;
};

// The label that shows a channel's value and the caption that names it.
struct ChannelLabels {
    QLabel* value;
    QLabel* caption;
};
ChannelLabels LabelsOf(const ChannelRows& rows, Reading reading);

} // namespace zorva
