/*
 * Turns a command line for the simulated chip into a SimCommand: each argument is parsed and
 * range-checked first, and the result is either an error text or a closure that later runs against
 * a SimulatedChip and an output stream. ParseSimCommand dispatches on args[0]; set, get and put
 * have their own parsers, while dump and reset take no arguments. The closures capture only values
 * that have already been checked, so running one cannot fail on its arguments. Each command also
 * carries a SimAccess that tells the caller whether it only reads, drives inputs or resets the
 * chip.
 */
#include "tools/SimCommands.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include "chip/RegisterAccess.h"
#include "tools/KnownRegisters.h"
#include "tools/NumberText.h"

namespace zorva::tools {
namespace {

using Action = std::function<void(SimulatedChip&, std::ostream&)>;

// An error result has an empty run, which is how callers tell it from a good one.
SimCommand Bad(std::string error) { return {{}, std::move(error)}; }
SimCommand Good(Action action, SimAccess access = SimAccess::Drive) { return {std::move(action), {}, access}; }

// Formats a byte as two upper-case hex digits, e.g. 10 gives "0x0A"; the eight-byte buffer fits
// any value from 0 to 255.
std::string Hex(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

struct VoltageInput {
    const char* name;       // this tool's own name
    const char* sensorName; // the name sensors prints
    VoltageChannel channel;
};

// Each voltage input answers to two names, this tool's own and the one sensors prints, and
// ParseSet accepts either.
constexpr std::array<VoltageInput, kVoltageChannelCount> kVoltageInputs{{
    {"core1", "in0", VoltageChannel::Core1},
    {"core2", "in1", VoltageChannel::Core2},
    {"io", "in2", VoltageChannel::IO},
    {"p5v", "in3", VoltageChannel::P5},
    {"p12v", "in4", VoltageChannel::P12},
    {"n12v", "in5", VoltageChannel::N12},
    {"n5v", "in6", VoltageChannel::N5},
}};

// "fan2" -> 2 for prefix "fan" and suffix ""; 0 when name is not one of the three.
int Numbered(const std::string& name, const std::string& prefix, const std::string& suffix)
{
    // Only 1 to 3 are tried, so "fan4" or "fan01" give 0, which callers use as false.
    for (int n = 1; n <= 3; ++n)
        if (name == prefix + std::to_string(n) + suffix)
            return n;
    return 0;
}

SimCommand ParseSet(const std::vector<std::string>& args)
{
    if (args.size() != 3)
        return Bad("set takes NAME VALUE");
    const std::string& name = args[1];
    const std::string& text = args[2];

    if (const int sensor = Numbered(name, "temp", "")) {
        const auto degrees = ParseDecimal(text);
        if (!degrees)
            return Bad("not a number: " + text);
        if (*degrees < 0 || *degrees > 255)
            return Bad(name + " takes 0 to 255 degrees, not " + text);
        // The first sensor's register holds whole degrees only; the other two have a half-degree bit.
        if (sensor == 1 && std::floor(*degrees) != *degrees)
            return Bad(name + " takes whole degrees (the first sensor has no half-degree step), not " + text);
        // Doubling turns the half-degree rule into a whole-number test: 40.5 doubles to 81 and
        // passes for temp2 and temp3, while 40.25 doubles to 80.5 and is refused for every sensor.
        if (std::floor(*degrees * 2) != *degrees * 2)
            return Bad(name + " takes half-degree steps, not " + text);
        return Good([sensor, d = *degrees](SimulatedChip& chip, std::ostream&) { chip.SetTemperature(sensor, d); });
    }
    for (const VoltageInput& input : kVoltageInputs) {
        const bool sensorName = name == input.sensorName;
        if (name != input.name && !sensorName)
            continue;
        auto volts = ParseDecimal(text);
        if (!volts)
            return Bad("not a number: " + text);
        // Under the name sensors prints, a negative rail also takes the value as sensors prints it.
        if (sensorName && Info(input.channel).negative && *volts < 0)
            volts = -*volts;
        // So "in5 -12" is stored as 12, while "n12v -12" is refused here, because the tool's own
        // names take magnitudes only.
        if (*volts < 0)
            return Bad(name + " takes 0 volts or more (the negative rails as magnitudes), not " + text);
        return Good([c = input.channel, v = *volts](SimulatedChip& chip, std::ostream&) { chip.SetVoltage(c, v); });
    }
    if (const int fan = Numbered(name, "fan", "")) {
        const auto rpm = ParseInteger(text);
        if (!rpm)
            return Bad("not a whole number: " + text);
        // The upper bound keeps the value within int, so the cast in the closure cannot overflow.
        if (*rpm < 0 || *rpm > std::numeric_limits<std::int32_t>::max())
            return Bad(name + " takes 0 rpm or more (0 = stopped), not " + text);
        return Good([fan, r = static_cast<int>(*rpm)](SimulatedChip& chip, std::ostream&) { chip.SetFanRpm(fan, r); });
    }
    // Pulse names are tried after plain fan names: "fan2-pulses" fails the test above and returns
    // 2 here.
    if (const int fan = Numbered(name, "fan", "-pulses")) {
        const auto pulses = ParseInteger(text);
        if (!pulses)
            return Bad("not a whole number: " + text);
        if (*pulses != 1 && *pulses != 2)
            return Bad(name + " takes 1 or 2, not " + text);
        return Good([fan, p = static_cast<int>(*pulses)](SimulatedChip& chip, std::ostream&) {
            chip.SetFanPulses(fan, p);
        });
    }
    if (name == "wobble") {
        // The match is exact, so "On" or "1" is refused.
        if (text != "on" && text != "off")
            return Bad("wobble takes on or off, not " + text);
        return Good([on = text == "on"](SimulatedChip& chip, std::ostream&) { chip.SetWobble(on); });
    }
    return Bad("unknown input \"" + name + "\" (see zorva-chip --help)");
}

// A byte-sized number: a register index or a register value.
std::optional<std::uint8_t> ParseByte(const std::string& text, const char* what, std::string& error)
{
    // error is written only on failure; callers check the optional, not the string.
    const auto value = ParseInteger(text);
    if (!value)
        error = "not a whole number: " + text;
    else if (*value < 0 || *value > 0xFF)
        error = std::string(what) + " must be 0 to 255 (0x00 to 0xFF), not " + text;
    else
        return static_cast<std::uint8_t>(*value);
    return std::nullopt;
}

// The register and bank of get and put: banks 1 and 2 only hold the second and third sensor's
// registers, everything else lives in bank 0.
bool ParseAddress(const std::string& regText, const std::string* bankText, std::uint8_t& reg, int& bank,
                  std::string& error)
{
    const auto index = ParseByte(regText, "register", error);
    if (!index)
        return false;
    reg = *index;
    bank = 0;
    if (bankText) {
        const auto value = ParseInteger(*bankText);
        if (!value) {
            error = "not a whole number: " + *bankText;
            return false;
        }
        if (*value < 0 || *value > 2) {
            error = "bank must be 0, 1 or 2, not " + *bankText;
            return false;
        }
        bank = static_cast<int>(*value);
    }
    // Checked after the bank is parsed, so a non-zero bank is refused with any register outside
    // the banked range, even when both numbers are valid on their own.
    if (bank != 0 && (reg < reg::kBankedTemperature || reg > reg::kBankedOverTempLow)) {
        error = "banks 1 and 2 hold only registers 0x50 to 0x56, not " + Hex(reg);
        return false;
    }
    return true;
}

SimCommand ParseGet(const std::vector<std::string>& args)
{
    if (args.size() != 2 && args.size() != 3)
        return Bad("get takes REG [BANK]");
    std::uint8_t reg = 0;
    int bank = 0;
    std::string error;
    // The bank is the optional third word here; put expects it fourth, after the value.
    if (!ParseAddress(args[1], args.size() == 3 ? &args[2] : nullptr, reg, bank, error))
        return Bad(error);
    // Tagged Read so the caller knows get leaves the chip unchanged.
    return Good([reg, bank](SimulatedChip& chip, std::ostream& out) { out << Hex(chip.Peek(reg, bank)) << '\n'; },
                SimAccess::Read);
}

SimCommand ParsePut(const std::vector<std::string>& args)
{
    if (args.size() != 3 && args.size() != 4)
        return Bad("put takes REG VALUE [BANK]");
    std::uint8_t reg = 0;
    int bank = 0;
    std::string error;
    if (!ParseAddress(args[1], args.size() == 4 ? &args[3] : nullptr, reg, bank, error))
        return Bad(error);
    const auto value = ParseByte(args[2], "value", error);
    if (!value)
        return Bad(error);
    return Good([reg, bank, v = *value](SimulatedChip& chip, std::ostream&) { chip.Poke(reg, v, bank); });
}

// Walks the known registers in their listed order and prints a "bank N" header whenever the bank
// differs from the previous register's; starting at -1 makes the first register always open a
// header.
void Dump(SimulatedChip& chip, std::ostream& out)
{
    int bank = -1;
    for (const KnownRegister& r : KnownRegisters()) {
        if (r.bank != bank) {
            bank = r.bank;
            out << "bank " << bank << '\n';
        }
        out << "  " << Hex(r.index) << "  " << Hex(chip.Peek(r.index, r.bank)) << "  " << r.name << '\n';
    }
}

} // namespace

bool IsSimCommand(const std::string& name)
{
    // Must name the same commands ParseSimCommand handles, or a name would pass here and be
    // refused there.
    return name == "set" || name == "get" || name == "put" || name == "dump" || name == "reset";
}

SimCommand ParseSimCommand(const std::vector<std::string>& args)
{
    // at(0) throws std::out_of_range on an empty vector, so callers must pass at least the command
    // name.
    const std::string& command = args.at(0);
    if (command == "set")
        return ParseSet(args);
    if (command == "get")
        return ParseGet(args);
    if (command == "put")
        return ParsePut(args);
    // Reached only by commands other than set, get and put, so an unknown command given arguments
    // gets "takes no arguments" rather than "unknown command".
    if (args.size() != 1)
        return Bad(command + " takes no arguments");
    if (command == "dump")
        return Good(Dump, SimAccess::Read);
    if (command == "reset")
        return Good([](SimulatedChip& chip, std::ostream&) { chip.Reset(); }, SimAccess::Reset);
    return Bad("unknown command \"" + command + "\" (see zorva-chip --help)");
}

} // namespace zorva::tools
