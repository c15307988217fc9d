#pragma once
#include <array>

#include <QObject>

#include "chip/SensorChannels.h"
#include "setup/SetupContext.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace zorva {

class PowerPage;

// The Power tab: the voltage tolerance, the nominal core and I/O voltages and the seven voltage
// alarm boxes, each mirrored into the chip's voltage limit registers and beep bits.
class PowerEditors : public QObject {
    Q_OBJECT
public:
    explicit PowerEditors(SetupContext context);

    // Start-up: the stored spinner values are applied even when a spinner already holds them.
    void RestoreTolerance(int percent);
    void RestoreNominal(VoltageChannel channel, int tenths); // Core1, Core2 or IO

    // Start-up: each channel's limits written, then its box set from its stored state
    // (VoltageChannel order); a box that changes runs its handler.
    void RestoreAlarms(const std::array<int, kVoltageChannelCount>& states);

private:
    QCheckBox* Box(VoltageChannel channel) const;
    // Core1, Core2 or IO: the spinner and the box that shows its voltage.
    QSpinBox* Spinner(VoltageChannel channel) const;
    QLineEdit* NominalBox(VoltageChannel channel) const;
    // The editor that turns light red when the channel's counts do not fit the chip's registers.
    QWidget* Editor(VoltageChannel channel) const;

    void ToleranceChanged(int percent);
    void NominalChanged(VoltageChannel channel, int tenths);
    void AlarmSwitched(VoltageChannel channel, bool on);
    void ApplyLimits(VoltageChannel channel);

    SetupContext context_;
    const PowerPage& page_;
};

} // namespace zorva
