/*
 * Ties the Power tab's spinners and alarm boxes to the shared setup state and the chip. A
 * tolerance change stores the percentage and clears every alarm box. A nominal change clears that
 * channel's box, stores the value both in tenths and as a voltage, shows it and rewrites the
 * channel's limits. Toggling a box sets or clears the channel's alarm on the chip. Each chip write
 * marks the channel's editor by whether its counts fit.
 */
#include "setup/pages/PowerEditors.h"

#include <QCheckBox>
#include <QLineEdit>

#include "settings/ValueText.h"
#include "setup/ControlRestore.h"
#include "setup/EditorRules.h"
#include "setup/FitMark.h"
#include "setup/UpDown.h"
#include "setup/pages/PowerPage.h"

namespace zorva {
namespace {

// Only these three channels have a row in NominalRows, so only they get a valueChanged connection.
constexpr std::array<VoltageChannel, 3> kNominalChannels{VoltageChannel::Core1, VoltageChannel::Core2,
                                                         VoltageChannel::IO};
// A tolerance change clears the boxes in this order.
constexpr std::array<VoltageChannel, kVoltageChannelCount> kClearOrder{VoltageChannel::Core1, VoltageChannel::Core2,
                                                                       VoltageChannel::IO,    VoltageChannel::P5,
                                                                       VoltageChannel::N5,    VoltageChannel::P12,
                                                                       VoltageChannel::N12};

} // namespace

PowerEditors::PowerEditors(SetupContext context) : context_(context), page_(context.window.Power())
{
    connect(page_.Difup, &QSpinBox::valueChanged, this, &PowerEditors::ToleranceChanged);
    for (VoltageChannel channel : kNominalChannels)
        connect(Spinner(channel), &QSpinBox::valueChanged, this,
                [this, channel](int tenths) { NominalChanged(channel, tenths); });
    for (const VoltageChannelInfo& info : kVoltageChannels)
        connect(Box(info.channel), &QCheckBox::toggled, this,
                [this, channel = info.channel](bool on) { AlarmSwitched(channel, on); });
}

QCheckBox* PowerEditors::Box(VoltageChannel channel) const
{
    // Index(channel) selects the box, so the page's AlarmBoxes order decides which box belongs to
    // which channel.
    return page_.AlarmBoxes()[static_cast<std::size_t>(Index(channel))];
}

QSpinBox* PowerEditors::Spinner(VoltageChannel channel) const
{
    return page_.NominalRows()[static_cast<std::size_t>(Index(channel))].spinner;
}

QLineEdit* PowerEditors::NominalBox(VoltageChannel channel) const
{
    return page_.NominalRows()[static_cast<std::size_t>(Index(channel))].shown;
}

QWidget* PowerEditors::Editor(VoltageChannel channel) const
{
    const bool userNominal = channel == VoltageChannel::Core1 || channel == VoltageChannel::Core2 ||
                             channel == VoltageChannel::IO;
    // Channels with a user nominal mark their voltage box; the others mark their alarm box.
    return userNominal ? static_cast<QWidget*>(NominalBox(channel)) : Box(channel);
}

void PowerEditors::RestoreTolerance(int percent)
{
    // The handler is passed along because QSpinBox emits valueChanged only when the value actually
    // changes.
    RestoreSpinner(page_.Difup, percent, [this](int value) { ToleranceChanged(value); });
}

void PowerEditors::RestoreNominal(VoltageChannel channel, int tenths)
{
    RestoreSpinner(Spinner(channel), tenths, [this, channel](int value) { NominalChanged(channel, value); });
}

void PowerEditors::RestoreAlarms(const std::array<int, kVoltageChannelCount>& states)
{
    for (const VoltageChannelInfo& info : kVoltageChannels) {
        ApplyLimits(info.channel);
        // setChecked emits toggled only on a change, so a box already in its stored state runs no
        // AlarmSwitched; ApplyLimits has already marked its editor.
        Box(info.channel)->setChecked(states[static_cast<std::size_t>(Index(info.channel))] != 0);
    }
}

void PowerEditors::ToleranceChanged(int percent)
{
    page_.DifT->setText(BlankLed(percent));
    // The cast keeps only the low byte; Difup's range of 0 to 10 fits inside it.
    context_.state.chip.tolerance = static_cast<std::uint8_t>(percent);
    // Every voltage alarm goes off; a box that was set writes its limits with the new tolerance.
    for (VoltageChannel channel : kClearOrder)
        Box(channel)->setChecked(false);
}

void PowerEditors::NominalChanged(VoltageChannel channel, int tenths)
{
    // The box goes off first, so an alarm set against the old nominal is cleared before the
    // nominal changes.
    Box(channel)->setChecked(false);
    const auto index = static_cast<std::size_t>(Index(channel));
    context_.state.nominalTenths[index] = tenths;
    const float nominal = NominalFromTenths(tenths);
    context_.state.chip.nominal[index] = nominal;
    // Shown with one decimal place and the user's decimal separator.
    NominalBox(channel)->setText(FormatPattern(nominal, u"#.0", context_.decimalSeparator));
    ApplyLimits(channel);
}

void PowerEditors::AlarmSwitched(VoltageChannel channel, bool on)
{
    // The result of the chip write decides the editor's fit mark.
    MarkFit(Editor(channel), SetVoltageAlarm(context_.chip, context_.state.chip, channel, on));
}

void PowerEditors::ApplyLimits(VoltageChannel channel)
{
    MarkFit(Editor(channel), SetVoltageLimits(context_.chip, context_.state.chip, channel));
}

} // namespace zorva
