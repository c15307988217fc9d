/*
 * Runs one monitoring tick unless the shadow monitor's window is present. It opens a TickAlarms
 * tick, then reads the named thermometers, the fans and every voltage in kCycleVoltageOrder
 * through the ReadingSource. Each value, colour, extreme, spread and graph change goes to the
 * MonitorDisplay. Every reading is recorded with alarms_.Read before its limit test, and a breach
 * calls Raise, so Finish receives the tick's readings and alarms in cycle order. The text Finish
 * returns is stored in the state and either shown in the pop-up or, when empty, closes it.
 */
#include "monitor/MonitoringCycle.h"

#include <algorithm>

#include "platform/PresenceProbe.h"
#include "settings/ValueText.h"
#include "texts/FixedTexts.h"

namespace zorva {
namespace {

// Looked for every tick.
const QString kShadowTitle = QString::fromUtf8(texts::kShadowMonitor);

// The ±5 V and ±12 V rails get a pattern with an explicit sign and room for their size. Every
// other channel falls to the default, with one integer digit.
const char16_t* VoltagePattern(VoltageChannel channel)
{
    switch (channel) {
    case VoltageChannel::P5: return u"+#.## V";
    case VoltageChannel::N5: return u"-#.## V";
    case VoltageChannel::P12: return u"+##.## V";
    case VoltageChannel::N12: return u"-##.## V";
    default: return u"#.## V";
    }
}

// The fan extremes and the curve are 16-bit fields.
std::int16_t To16(std::int32_t speed) { return static_cast<std::int16_t>(std::clamp(speed, -32768, 32767)); }

} // namespace

// alarms_ writes its lines in the Setup program's style. It uses the same decimal separator as the
// value labels.
MonitoringCycle::MonitoringCycle(ReadingSource& source, MonitoringState& state, MonitorDisplay& display,
                                 PresenceProbe& presence, Tone& tone, QChar decimalSeparator)
    : source_(source), state_(state), display_(display), presence_(presence), sep_(decimalSeparator),
      alarms_(kSetupAlarmStyle, tone, decimalSeparator)
{
}

void MonitoringCycle::Tick()
{
    // While the shadow monitor runs it owns the chip: nothing at all happens here.
    if (presence_.IsPresent(kShadowTitle))
        return;
    // Begin must come before any Read or Raise. It moves last tick's alarms aside, so Finish can
    // tell which began and which ended. It also takes this tick's names, so renamed channels
    // appear under their new names.
    alarms_.Begin(state_.thermoName, state_.fanName, state_.popupOn);
    // BeginPass opens the source's pass before any read, and TemperaturesDone closes the
    // temperature part before fans and voltages are read.
    source_.BeginPass();

    // An unnamed thermometer is not read at all. If it was in alarm last tick, that alarm ends at
    // Finish, keeping the last reading it had.
    for (int n = 1; n <= kThermometerCount; ++n)
        if (!state_.thermoName[static_cast<std::size_t>(n - 1)].isEmpty())
            Thermometer(n);
    source_.TemperaturesDone();

    const bool anyFanAlarm = std::any_of(state_.chip.fanAlarm.begin(), state_.chip.fanAlarm.end(),
                                         [](bool on) { return on; });
    // The graph scrolls once per tick, before any fan plots, so each PlotFan draws into the
    // freshly opened newest column. With no fan alarm switched on, the graph stands still,
    // matching Fan, which plots only fans whose alarm is on.
    if (anyFanAlarm && state_.graphOn) {
        state_.graph.Scroll();
        display_.GraphChanged();
    }

    // Divisors are read before the fans because Fan passes state_.chip.fanDivisor to the source.
    source_.ReadFanDivisors(state_.chip.fanDivisor);
    display_.ShowDivisor(DivisorOf(state_.chip.fanDivisor, state_.selectedFan));

    for (int n = 1; n <= kFanCount; ++n)
        if (!state_.fanName[static_cast<std::size_t>(n - 1)].isEmpty())
            Fan(n);

    // Voltages have no name test: every channel in the order is read each tick.
    for (VoltageChannel channel : kCycleVoltageOrder)
        Voltage(channel);

    state_.alarmText = alarms_.Finish();
    if (!state_.alarmText.isEmpty()) {
        display_.ShowAlarm(state_.alarmText);
    } else {
        display_.CloseAlarm();
    }
}

void MonitoringCycle::Thermometer(int n)
{
    const auto i = static_cast<std::size_t>(n - 1);
    const Reading which = ThermometerReading(n);
    const std::optional<float> read = source_.Temperature(n, HalfDegree::Read);
    if (!read)
        return ShowNoValue(which);
    const float t = *read;
    alarms_.Read(TemperatureAlarmCode(n), t);
    display_.ShowValue(which, FormatPattern(t, n == 1 ? u"##.00°C" : u"##.#0°C", sep_));

    // Extremes follow every successful read, whether or not the alarm is on. Example: highest 45,
    // t 47 gives highest 47.
    float& highest = state_.extremes.highest[i];
    float& lowest = state_.extremes.lowest[i];
    if (t > highest)
        highest = t;
    if (t < lowest)
        lowest = t;
    display_.ShowExtremes(n, FormatPattern(lowest, u"##.#0°", sep_), FormatPattern(highest, u"##.#0°", sep_));

    // The test includes the limit: with limit 50, a reading of exactly 50.0 raises. With the alarm
    // switch off, the label is shown Normal even above the limit.
    if (t >= state_.tempLimit[i] && state_.tempAlarm[i]) {
        display_.SetColour(which, LabelColour::Alarm);
        alarms_.Raise(TemperatureAlarmCode(n), t, state_.tempLimit[i]);
    } else {
        display_.SetColour(which, LabelColour::Normal);
    }
}

void MonitoringCycle::Fan(int n)
{
    const auto i = static_cast<std::size_t>(n - 1);
    const Reading which = FanSpeedReading(n);
    const std::optional<FanReading> read = source_.Fan(n, state_.chip.fanDivisor, state_.chip.fanPulses);
    if (!read)
        return ShowNoValue(which);
    const FanReading& reading = *read;
    std::int32_t speed = reading.rpm;
    // The alarm record gets the rpm as the source delivered it, before a stopped fan is replaced
    // by kStoppedCount below.
    alarms_.Read(FanAlarmCode(n), static_cast<float>(speed));
    // A stopped fan's label turns Alarm here whatever its alarm switch, and no later branch in
    // this method sets it back to Normal.
    if (reading.stopped) {
        // A standing fan enters the spread, curve and limit test as 255.
        speed = kStoppedCount;
        display_.ShowValue(which, QString::fromUtf8(texts::kFanStopped));
        display_.SetColour(which, LabelColour::Alarm);
    } else {
        display_.ShowValue(which, BlankLed(speed) + QString::fromUtf8(texts::kSpeedUnit));
    }

    // With the fan's alarm off, it takes no part in spread, graph or limit test.
    if (!state_.chip.fanAlarm[i]) {
        if (!reading.stopped)
            display_.SetColour(which, LabelColour::Normal);
        return;
    }
    if (state_.graphOn) {
        const std::int16_t nominal = state_.nominalSpeed[i];
        const float spread = state_.fanSpread.Update(n, speed, nominal);
        // A fan without a nominal speed has no spread; its extremes are kept for when it gets one.
        display_.ShowSpread(n, nominal > 0
                                   ? FormatPattern(spread, u"#0.#0", sep_) + QString::fromUtf8(texts::kSpreadUnit)
                                   : kNoSpreadText);
        // To16 clamps the speed to the 16-bit range, e.g. 40000 becomes 32767.
        state_.graph.PlotFan(n, To16(speed), nominal);
        display_.GraphChanged();
    }
    // A stopped fan is tested as 255. A low limit of 300 raises with 255 as the line value, while
    // a low limit of 0 raises nothing.
    if (speed < state_.lowLimit[i]) {
        display_.SetColour(which, LabelColour::Alarm);
        alarms_.Raise(FanAlarmCode(n), static_cast<float>(speed), state_.lowLimit[i]);
    } else if (!reading.stopped) {
        display_.SetColour(which, LabelColour::Normal);
    }
}

void MonitoringCycle::Voltage(VoltageChannel channel)
{
    const Reading which = VoltageReading(channel);
    const std::optional<double> read = source_.Voltage(channel);
    if (!read)
        return ShowNoValue(which);
    const auto v = static_cast<float>(*read);
    // The value is recorded before the alarm switch is checked, so a voltage with its alarm off
    // still appears among the tick's readings.
    alarms_.Read(Info(channel).alarmCode, v);
    display_.ShowValue(which, FormatPattern(v, VoltagePattern(channel), sep_));
    if (!state_.chip.voltageAlarm[static_cast<std::size_t>(Index(channel))])
        return;
    const VoltageWindow& window = state_.chip.voltageLimits[static_cast<std::size_t>(Index(channel))];
    // The window is exclusive: a value exactly at a bound is normal. The limit passed is the side
    // that was left, e.g. upper 5.25 with v 5.4 gives 5.25.
    if (v > window.upper || v < window.lower) {
        display_.SetColour(which, LabelColour::Alarm);
        alarms_.Raise(Info(channel).alarmCode, v, v > window.upper ? window.upper : window.lower);
    } else {
        display_.SetColour(which, LabelColour::Normal);
    }
}

// Resets the colour, so an Alarm colour from an earlier tick does not stay on a label that now has
// no value.
void MonitoringCycle::ShowNoValue(Reading which)
{
    display_.ShowValue(which, kNoValueText);
    display_.SetColour(which, LabelColour::Normal);
}

} // namespace zorva
