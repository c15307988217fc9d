/*
 * Maps a Reading to its row's value label and caption by its position in Reading: thermometers
 * first, then fans from Fan1, then voltages from Core1.
 */
#include "setup/pages/ChannelRows.h"

#include "setup/ClickableLabel.h"

namespace zorva {

ChannelLabels LabelsOf(const ChannelRows& rows, Reading reading)
{
    const auto i = static_cast<std::size_t>(reading);
    constexpr auto kFirstFan = static_cast<std::size_t>(Reading::Fan1);
    constexpr auto kFirstVoltage = static_cast<std::size_t>(Reading::Core1);
    if (i < kFirstFan)
        return {rows.thermometers[i].value, rows.thermometers[i].name};
    if (i < kFirstVoltage)
        return {rows.fans[i - kFirstFan].value, rows.fans[i - kFirstFan].name};
    // Only the voltage lookup uses at(), so a reading past the last voltage throws
    // std::out_of_range.
    const VoltageRow& voltage = rows.voltages.at(i - kFirstVoltage);
    return {voltage.value, voltage.caption};
}

} // namespace zorva
