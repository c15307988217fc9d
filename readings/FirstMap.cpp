#include "readings/FirstMap.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <initializer_list>
#include <set>
#include <string_view>

namespace zorva {
namespace {

using Pick = std::function<bool(const SensorInfo&)>;

std::string Prefix(const SensorInfo& sensor) { return sensor.ref.chip.substr(0, sensor.ref.chip.find('-')); }

bool PrefixIs(const SensorInfo& sensor, std::initializer_list<std::string_view> names)
{
    const std::string prefix = Prefix(sensor);
    return std::any_of(names.begin(), names.end(), [&](std::string_view name) { return prefix == name; });
}

std::string Lower(std::string_view text)
{
    std::string lower;
    for (const char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// A rail's label without what boards add around the value: "ATX +12V" -> "+12v", "+3.3 V" -> "+3.3v",
// "3VCC" -> "3vcc".
std::string RailName(std::string_view label)
{
    std::string name;
    for (const char c : Lower(label))
        if (c != ' ' && c != '_')
            name += c;
    if (name.rfind("atx", 0) == 0)
        name.erase(0, 3);
    return name;
}

// Whether the label names one of the rails (or inputs) given, the way boards spell them: a plus sign
// may be left off, a minus sign may not.
bool LabelIsOneOf(const SensorInfo& sensor, const std::vector<std::string_view>& names)
{
    const std::string name = RailName(sensor.label);
    const std::string unsignedName = !name.empty() && name[0] == '+' ? name.substr(1) : name;
    return std::any_of(names.begin(), names.end(), [&](std::string_view wanted) {
        const std::string want = RailName(wanted);
        return want[0] == '-' ? name == want : unsignedName == want;
    });
}

bool LabelHas(const SensorInfo& sensor, std::string_view word)
{
    return Lower(sensor.label).find(word) != std::string::npos;
}

bool CpuChip(const SensorInfo& sensor)
{
    return PrefixIs(sensor, {"k10temp", "coretemp", "zenpower", "k8temp", "via_cputemp", "cpu_thermal"});
}
bool GpuChip(const SensorInfo& sensor) { return PrefixIs(sensor, {"amdgpu", "radeon", "nouveau", "i915"}); }
bool DriveChip(const SensorInfo& sensor) { return PrefixIs(sensor, {"nvme", "drivetemp"}); }
bool Chipset(const SensorInfo& sensor)
{
    return Prefix(sensor).rfind("pch_", 0) == 0 || LabelHas(sensor, "pch") || LabelHas(sensor, "chipset");
}

// A board's own monitor: a chip with supply rails that is neither a CPU's, a drive's nor a GPU's.
std::set<std::string> BoardChips(const std::vector<SensorInfo>& catalog)
{
    std::set<std::string> chips;
    for (const SensorInfo& sensor : catalog)
        if (sensor.kind == ReadingKind::Voltage && !CpuChip(sensor) && !GpuChip(sensor) && !DriveChip(sensor))
            chips.insert(sensor.ref.chip);
    return chips;
}

// An unconnected board input reads a fixed extreme (-128, 127, 0); one in between is a thermometer.
bool Plausible(const SensorInfo& sensor) { return sensor.value && *sensor.value > 0 && *sensor.value < 125; }

class Chooser {
public:
    explicit Chooser(const std::vector<SensorInfo>& catalog) : catalog_(catalog) {}

    // The first sensor of the kind, not taken yet, that a rule picks, trying the rules in order.
    void Take(ChannelMap& map, Reading channel, std::initializer_list<Pick> rules)
    {
        for (const Pick& rule : rules)
            for (const SensorInfo& sensor : catalog_)
                if (sensor.kind == KindOf(channel) && !Taken(sensor) && rule(sensor)) {
                    map.Set(channel, sensor.ref);
                    taken_.push_back(sensor.ref);
                    return;
                }
    }

private:
    bool Taken(const SensorInfo& sensor) const
    {
        return std::find(taken_.begin(), taken_.end(), sensor.ref) != taken_.end();
    }

    const std::vector<SensorInfo>& catalog_;
    std::vector<SensorRef> taken_;
};

} // namespace

ChannelMap FirstMap(const std::vector<SensorInfo>& catalog)
{
    ChannelMap map;
    Chooser chooser(catalog);
    const std::set<std::string> boards = BoardChips(catalog);
    const auto onBoard = [&](const SensorInfo& sensor) { return boards.count(sensor.ref.chip) > 0; };
    const auto labelled = [](std::initializer_list<std::string_view> names) {
        return [list = std::vector<std::string_view>(names)](const SensorInfo& sensor) {
            return LabelIsOneOf(sensor, list);
        };
    };
    // The CPU as a board chip sees it: an input wired to it, or the CPU's own PECI reading.
    const auto cpuInput = [](const SensorInfo& s) { return LabelHas(s, "cpu") || LabelHas(s, "peci"); };

    // The CPU package: the die sensor where the CPU's own driver has one (Tdie is the true die
    // temperature, Tctl may carry a fan-control offset), else a board input wired to the CPU.
    chooser.Take(map, Reading::Temp1,
                 {[](const SensorInfo& s) {
                      return PrefixIs(s, {"k10temp", "zenpower"}) && s.label == "Tdie";
                  },
                  [](const SensorInfo& s) {
                      return PrefixIs(s, {"k10temp", "zenpower"}) && s.label == "Tctl";
                  },
                  [](const SensorInfo& s) {
                      return PrefixIs(s, {"coretemp"}) && (s.label == "Package id 0" || s.label == "Physical id 0");
                  },
                  [](const SensorInfo& s) {
                      return PrefixIs(s, {"k10temp", "zenpower", "k8temp"});
                  },
                  [&](const SensorInfo& s) { return onBoard(s) && LabelHas(s, "cpu"); },
                  [&](const SensorInfo& s) { return onBoard(s) && LabelHas(s, "peci"); },
                  [](const SensorInfo& s) {
                      return PrefixIs(s, {"coretemp", "via_cputemp", "cpu_thermal"});
                  }});
    // The board: a system input by its label, else the board chip's first thermometer that reads,
    // else the firmware's thermal zone.
    const auto systemLabel = [](const SensorInfo& s) {
        return LabelHas(s, "sys") || LabelHas(s, "m/b") || LabelHas(s, "board") || LabelIsOneOf(s, {"mb", "mbtemp"});
    };
    chooser.Take(map, Reading::Temp2,
                 {[&](const SensorInfo& s) { return onBoard(s) && systemLabel(s); },
                  [&](const SensorInfo& s) { return onBoard(s) && !cpuInput(s) && Plausible(s); },
                  [](const SensorInfo& s) { return PrefixIs(s, {"acpitz"}); }});
    // A third: a drive or the chipset, which say what they measure, before another board input
    // (not the CPU's again).
    chooser.Take(map, Reading::Temp3,
                 {[](const SensorInfo& s) { return DriveChip(s) && s.label == "Composite"; },
                  [](const SensorInfo& s) { return DriveChip(s); }, [](const SensorInfo& s) { return Chipset(s); },
                  [&](const SensorInfo& s) { return onBoard(s) && !cpuInput(s) && Plausible(s); }});

    for (const Reading fan : {Reading::Fan1, Reading::Fan2, Reading::Fan3})
        chooser.Take(map, fan, {[](const SensorInfo& s) { return s.value && *s.value > 0; }});

    chooser.Take(map, Reading::Core1,
                 {labelled({"vcore", "vcore1", "vcorea", "cpu core", "cpucore", "cpu core voltage"})});
    // The W83781D's second core input served a second CPU; only a second core label means the same.
    chooser.Take(map, Reading::Core2, {labelled({"vcore2", "vcoreb", "cpu2 core", "cpu2core"})});
    chooser.Take(map, Reading::IO, {labelled({"3.3v", "3.3vcc", "3vcc", "vcc3", "3v3", "vcc3.3v", "vcc3v"})});
    chooser.Take(map, Reading::P5, {labelled({"5v", "5vcc", "vcc5", "vcc5v"})});
    chooser.Take(map, Reading::P12, {labelled({"12v", "12vcc", "vcc12", "vcc12v"})});
    chooser.Take(map, Reading::N12, {labelled({"-12v", "-12vcc"})});
    chooser.Take(map, Reading::N5, {labelled({"-5v", "-5vcc"})});
    return map;
}

} // namespace zorva
