/*
 * Connects the Power tab's tolerance spinner, its three nominal-voltage spinners and its seven
 * alarm check boxes to the chip settings held in context_.state.chip. A toggled box writes that
 * channel's alarm through SetVoltageAlarm, and the channel's editor turns red when the chip cannot
 * hold the value. A tolerance change clears every box, and a nominal change clears its own box, so
 * alarms must be switched on again after either. The Restore methods pass their values and the
 * matching handlers to RestoreSpinner.
 */
#include "setup/PowerEditors.h"

#include <QCheckBox>
#include <QLineEdit>

#include "setup/EditorRules.h"
#include "setup/FitMark.h"
#include "setup/ControlRestore.h"
#include "setup/UpDown.h"
#include "settings/ValueText.h"

namespace zorva {
namespace {

// Spinner and NominalBox index three-element arrays by Index, so only these channels may be passed
// to them.
constexpr std::array<VoltageChannel, 3> kNominalChannels{VoltageChannel::Core1, VoltageChannel::Core2,
                                                         VoltageChannel::IO};
// A tolerance change clears the boxes in this order.
constexpr std::array<VoltageChannel, kVoltageChannelCount> kClearOrder{
    VoltageChannel::Core1, VoltageChannel::Core2, VoltageChannel::IO, VoltageChannel::P5,
    VoltageChannel::N5, VoltageChannel::P12, VoltageChannel::N12};

} // namespace

PowerEditors::PowerEditors(SetupContext context) : context_(context)
{
    connect(context_.c.Difup, &QSpinBox::valueChanged, this, &PowerEditors::ToleranceChanged);
    for (VoltageChannel channel : kNominalChannels)
        connect(Spinner(channel), &QSpinBox::valueChanged, this,
                [this, channel](int tenths) { NominalChanged(channel, tenths); });
    for (const VoltageChannelInfo& info : kVoltageChannels)
        connect(Box(info.channel), &QCheckBox::toggled, this,
                [this, channel = info.channel](bool on) { AlarmSwitched(channel, on); });
}

QCheckBox* PowerEditors::Box(VoltageChannel channel) const
{
    const FokepControls& c = context_.c;
    // Ordered by Index: Core1, Core2, IO, P5, P12, N12, N5.
    QCheckBox* const boxes[] = {c.Co1, c.Co2, c.Iocs, c.P5v, c.P12v, c.N12v, c.N5v};
    return boxes[Index(channel)];
}

QSpinBox* PowerEditors::Spinner(VoltageChannel channel) const
{
    const FokepControls& c = context_.c;
    QSpinBox* const spinners[] = {c.Udc1, c.Udc2, c.Udio};
    return spinners[Index(channel)];
}

QLineEdit* PowerEditors::NominalBox(VoltageChannel channel) const
{
    const FokepControls& c = context_.c;
    QLineEdit* const boxes[] = {c.Co1a, c.Co2a, c.Ioa};
    return boxes[Index(channel)];
}

QWidget* PowerEditors::Editor(VoltageChannel channel) const
{
    // These three channels show the fit mark on their nominal text box; the others show it on
    // their check box.
    const bool userNominal = channel == VoltageChannel::Core1 || channel == VoltageChannel::Core2 ||
                             channel == VoltageChannel::IO;
    return userNominal ? static_cast<QWidget*>(NominalBox(channel)) : Box(channel);
}

void PowerEditors::RestoreTolerance(int percent)
{
    RestoreSpinner(context_.c.Difup, percent, [this](int value) { ToleranceChanged(value); });
}

void PowerEditors::RestoreNominal(VoltageChannel channel, int tenths)
{
    RestoreSpinner(Spinner(channel), tenths, [this, channel](int value) { NominalChanged(channel, value); });
}

void PowerEditors::RestoreAlarms(const std::array<int, kVoltageChannelCount>& states)
{
    for (const VoltageChannelInfo& info : kVoltageChannels) {
        // Limits are applied before setChecked can fire AlarmSwitched for the channel.
        ApplyLimits(info.channel);
        Box(info.channel)->setChecked(states[static_cast<std::size_t>(Index(info.channel))] != 0);
    }
}

void PowerEditors::ToleranceChanged(int percent)
{
    context_.c.DifT->setText(BlankLed(percent));
    context_.state.chip.tolerance = static_cast<std::uint8_t>(percent);
    // Every voltage alarm goes off; a box that was set writes its limits with the new tolerance.
    for (VoltageChannel channel : kClearOrder)
        Box(channel)->setChecked(false);
}

void PowerEditors::NominalChanged(VoltageChannel channel, int tenths)
{
    // The alarm goes off before the nominal changes; ApplyLimits then sends limits worked out from
    // the new value.
    Box(channel)->setChecked(false);
    const auto index = static_cast<std::size_t>(Index(channel));
    context_.state.nominalTenths[index] = tenths;
    const float nominal = NominalFromTenths(tenths);
    context_.state.chip.nominal[index] = nominal;
    // Shown with one decimal in the user's decimal separator.
    NominalBox(channel)->setText(FormatPattern(nominal, u"#.0", context_.decimalSeparator));
    ApplyLimits(channel);
}

void PowerEditors::AlarmSwitched(VoltageChannel channel, bool on)
{
    MarkFit(Editor(channel), SetVoltageAlarm(context_.chip, context_.state.chip, channel, on));
}

void PowerEditors::ApplyLimits(VoltageChannel channel)
{
    MarkFit(Editor(channel), SetVoltageLimits(context_.chip, context_.state.chip, channel));
}

} // namespace zorva
