/*
 * Reads the mapped channels through libsensors and writes limits, divisors, pulses and beep
 * switches to their drivers. Open starts the library and resolves the channel map, and Rebind then
 * resolves each channel once into a per-channel slot that the reads use. When a chip has gone,
 * BeginPass restarts the library at most once per interval, resolves the map again and rebinds.
 * Setting, reading back and switching look the feature up afresh on each call. A map change is
 * only noted, and it takes effect at the next BeginPass, between passes.
 */
#include "readings/SensorsSource.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <sensors/error.h>
#include <sensors/sensors.h>

#include "readings/FirstMap.h"

namespace zorva {
namespace {

// A chip that went away is looked for again at most this often (a new scan reads the configuration
// and every hwmon folder).
constexpr std::chrono::seconds kReloadInterval{3};

// The kernel's attributes hold a long in milli-units (fans: plain rpm); anything beyond came from a
// broken file, not from a driver.
constexpr double kLargestMilli = static_cast<double>(LONG_MAX) / 1000.0;
// Fan inputs are plain rpm, so their bound is the full long range rather than the milli-unit one.
constexpr double kLargestRpm = static_cast<double>(LONG_MAX);

// Guards against a second SensorsSource, whose init or cleanup would act on the same process-wide
// library state; the destructor and a reload reset it.
bool open_ = false; // libsensors keeps one state per process

// Returns an empty name when libsensors cannot format it, and an empty name matches no stored
// chip.
std::string ChipName(const sensors_chip_name* chip)
{
    char name[256];
    if (sensors_snprintf_chip_name(name, sizeof name, chip) < 0)
        return {};
    return name;
}

// Falls back to the raw feature name when libsensors gives no label. The returned buffer is the
// caller's to free.
std::string LabelOf(const sensors_chip_name* chip, const sensors_feature* feature)
{
    char* label = sensors_get_label(chip, feature);
    std::string text = label ? label : feature->name;
    std::free(label);
    return text;
}

// Any feature type other than temperature, voltage or fan (beep, intrusion and others) gives none,
// so the catalog skips it.
std::optional<ReadingKind> KindOf(sensors_feature_type type)
{
    switch (type) {
    case SENSORS_FEATURE_TEMP: return ReadingKind::Temperature;
    case SENSORS_FEATURE_IN: return ReadingKind::Voltage;
    case SENSORS_FEATURE_FAN: return ReadingKind::Fan;
    default: return std::nullopt;
    }
}

sensors_subfeature_type InputOf(ReadingKind kind)
{
    switch (kind) {
    case ReadingKind::Temperature: return SENSORS_SUBFEATURE_TEMP_INPUT;
    case ReadingKind::Voltage: return SENSORS_SUBFEATURE_IN_INPUT;
    case ReadingKind::Fan: return SENSORS_SUBFEATURE_FAN_INPUT;
    }
    // Reached only by a value outside the enum.
    return SENSORS_SUBFEATURE_TEMP_INPUT;
}

std::string PathOf(const sensors_chip_name* chip, const sensors_subfeature* sub)
{
    // A chip without a path gives an empty path, which NotRegular reports as a missing file.
    return chip->path ? std::string(chip->path) + "/" + sub->name : std::string();
}

// libsensors opens attributes blocking; only a regular file is sure never to hang the pass (a FIFO
// left in a tree of files would). Empty when it is one, else why not; gone tells a missing file.
std::string NotRegular(const std::string& path, bool* gone = nullptr)
{
    struct stat info {};
    // stat is used rather than open because opening a FIFO could block the pass, which is what
    // this check avoids.
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        // An empty path is reported as ENOENT, so it counts as gone.
        const int error = path.empty() ? ENOENT : errno;
        // gone is set only when stat fails, never for a file of the wrong type.
        if (gone)
            *gone = error == ENOENT;
        return path + ": " + std::strerror(error);
    }
    // For example, a FIFO at the path gives "<path> is not a regular file".
    return S_ISREG(info.st_mode) ? std::string() : path + " is not a regular file";
}

bool OnSysfs(const sensors_chip_name* chip)
{
    // The filesystem type is compared with sysfs's magic number.
    constexpr long kSysfsMagic = 0x62656572;
    struct statfs fs {};
    // A failed statfs, or a chip without a path, counts as not on sysfs, so its files keep the
    // per-read check.
    return chip->path && ::statfs(chip->path, &fs) == 0 && fs.f_type == kSysfsMagic;
}

bool RegularFile(const sensors_chip_name* chip, const sensors_subfeature* sub)
{
    return NotRegular(PathOf(chip, sub)).empty();
}

// A linear scan over the detected chips by formatted name; it returns null when none matches, for
// example after the chip went away.
const sensors_chip_name* FindChip(const std::string& name)
{
    int nr = 0;
    while (const sensors_chip_name* chip = sensors_get_detected_chips(nullptr, &nr))
        if (ChipName(chip) == name)
            return chip;
    return nullptr;
}

const sensors_feature* FindFeature(const sensors_chip_name* chip, const std::string& name)
{
    int nr = 0;
    while (const sensors_feature* feature = sensors_get_features(chip, &nr))
        if (name == feature->name)
            return feature;
    return nullptr;
}

// Lists the detected chips' names in libsensors' order; ResolveMap uses them to rebind stored
// references.
std::vector<std::string> PresentChips()
{
    std::vector<std::string> names;
    int nr = 0;
    while (const sensors_chip_name* chip = sensors_get_detected_chips(nullptr, &nr))
        names.push_back(ChipName(chip));
    return names;
}

// Pairs a setting with its libsensors subfeature type and the attribute suffix used in messages.
struct SettingInfo {
    sensors_subfeature_type type;
    const char* suffix; // the attribute's name after the feature's
};

SettingInfo InfoOf(FeatureSetting setting, ReadingKind kind)
{
    switch (setting) {
    case FeatureSetting::Input: return {InputOf(kind), "_input"};
    case FeatureSetting::TempMax: return {SENSORS_SUBFEATURE_TEMP_MAX, "_max"};
    case FeatureSetting::TempMaxHyst: return {SENSORS_SUBFEATURE_TEMP_MAX_HYST, "_max_hyst"};
    case FeatureSetting::InMin: return {SENSORS_SUBFEATURE_IN_MIN, "_min"};
    case FeatureSetting::InMax: return {SENSORS_SUBFEATURE_IN_MAX, "_max"};
    case FeatureSetting::FanMin: return {SENSORS_SUBFEATURE_FAN_MIN, "_min"};
    case FeatureSetting::FanDiv: return {SENSORS_SUBFEATURE_FAN_DIV, "_div"};
    case FeatureSetting::FanPulseCount: return {SENSORS_SUBFEATURE_FAN_PULSES, "_pulses"};
    }
    // Reached only by a value outside the enum; it reads as the input.
    return {InputOf(kind), "_input"};
}

// A subfeature to write, or why there is none to write.
struct Target {
    const sensors_chip_name* chip = nullptr;
    const sensors_subfeature* sub = nullptr;
    std::string why;
    bool lacking = false; // the chip and feature are there, the file is not
};

// Empty when this process may write the subfeature: libsensors' own reckoning from the file's mode,
// then the file itself (a regular file, open to us), so a refusal is told before anything is tried.
std::string NotWritable(const std::string& chipName, const Target& target)
{
    // The first check is libsensors' flag taken from the file mode, which needs no system call.
    if (!(target.sub->flags & SENSORS_MODE_W))
        return chipName + ": " + target.sub->name + " is read-only";
    const std::string path = PathOf(target.chip, target.sub);
    if (std::string why = NotRegular(path); !why.empty())
        return chipName + ": " + why;
    // access checks the process's real ids; a failure is told with errno's text, for example
    // "Permission denied".
    if (::access(path.c_str(), W_OK) != 0)
        return chipName + ": " + target.sub->name + " cannot be written (" + std::strerror(errno) + ")";
    return {};
}

std::string Written(const std::string& chipName, const Target& target, double value)
{
    // errno is cleared first, so a value left over from an earlier call is not appended to this
    // failure's message.
    errno = 0;
    // A failure reads, for example, "chip: temp1_max cannot be written (<libsensors reason>:
    // <errno reason>)", and the errno part is present only when errno was set.
    if (const int err = sensors_set_value(target.chip, target.sub->number, value); err < 0) {
        const int cause = errno;
        return chipName + ": " + target.sub->name + " cannot be written (" + sensors_strerror(err) +
               (cause != 0 ? std::string(": ") + std::strerror(cause) : std::string()) + ")";
    }
    return {};
}

Target SwitchOf(const std::string& chipName, ChipSwitch which)
{
    Target target;
    target.chip = FindChip(chipName);
    // This name is used only in the "has no" message.
    const char* name = which == ChipSwitch::Beep ? "beep_enable" : "intrusion0_beep";
    if (!target.chip) {
        target.why = "the chip " + chipName + " is not there";
        return target;
    }
    int nr = 0;
    // Stops at the first feature that gives the wanted subfeature. The beep switch takes any
    // beep-enable feature, and the case-open switch takes only the feature named intrusion0.
    while (const sensors_feature* feature = sensors_get_features(target.chip, &nr)) {
        if (which == ChipSwitch::Beep && feature->type == SENSORS_FEATURE_BEEP_ENABLE)
            target.sub = sensors_get_subfeature(target.chip, feature, SENSORS_SUBFEATURE_BEEP_ENABLE);
        else if (which == ChipSwitch::CaseOpenBeep && feature->type == SENSORS_FEATURE_INTRUSION &&
                 std::strcmp(feature->name, "intrusion0") == 0)
            target.sub = sensors_get_subfeature(target.chip, feature, SENSORS_SUBFEATURE_INTRUSION_BEEP);
        if (target.sub)
            return target;
    }
    // Reached when no feature matched, for example on a chip without intrusion detection.
    target.why = chipName + " has no " + name;
    return target;
}

// Looks the channel's feature up afresh: after a reload or a chip's move the bound pointers are gone.
Target Find(const ChannelMap& map, Reading channel, FeatureSetting setting)
{
    // sub stays null on every failure, and callers test sub before using chip.
    Target target;
    const std::optional<SensorRef>& ref = map.At(channel);
    if (!ref) {
        target.why = std::string("no sensor is chosen for ") + std::string(ChannelKey(channel));
        return target;
    }
    target.chip = FindChip(ref->chip);
    const sensors_feature* feature = target.chip ? FindFeature(target.chip, ref->feature) : nullptr;
    // The subfeature type comes from the channel's kind, so Input picks temp, in or fan input as
    // the channel is.
    const SettingInfo info = InfoOf(setting, KindOf(channel));
    if (!target.chip)
        target.why = "the chip " + ref->chip + " is not there";
    else if (!feature)
        target.why = ref->chip + "/" + ref->feature + " is not there";
    else if (target.sub = sensors_get_subfeature(target.chip, feature, info.type); !target.sub) {
        // For example, "nct6775-isa-0290 has no fan2_div" when the feature exists but its driver
        // lacks that file.
        target.why = ref->chip + " has no " + ref->feature + info.suffix;
        // Only this case counts as lacking; Controls then gives the kind-specific reason instead
        // of a plain stop.
        target.lacking = true;
    }
    return target;
}

// For example, {"a", "b"} gives "a, b", and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace

// One channel's lookup, made by Rebind and kept until the next rebind. The chip pointer is valid
// only until sensors_cleanup.
struct SensorsSource::Bound {
    const sensors_chip_name* chip = nullptr;
    // -1 means the input cannot be read, and missing then says why.
    int input = -1;
    std::string inputPath;
    // -1 means the feature has no readable divisor, and ReadFanDivisors then uses the kept one.
    int divisor = -1;
    std::string divisorPath;
    bool onSysfs = false; // sysfs holds only attributes: no file there can block a read
    std::string label;
    std::string missing; // why the mapped sensor cannot be read, when it cannot
};

SensorsSource::SensorsSource() = default;

// Ends the process-wide library state, so no other libsensors user may still hold chip pointers.
SensorsSource::~SensorsSource()
{
    sensors_cleanup();
    open_ = false;
}

std::unique_ptr<SensorsSource> SensorsSource::Open(const std::optional<ChannelMap>& stored, std::string* error)
{
    // Only one source may hold the library at a time.
    if (open_) {
        *error = "libsensors is already in use by this program";
        return nullptr;
    }
    std::unique_ptr<SensorsSource> source(new SensorsSource());
    // When Init or the chip check fails, the partly made source is destroyed, and its destructor
    // releases the library again.
    if (!source->Init(error))
        return nullptr;
    // An empty chip list is refused here, so a source that opens always had at least one chip at
    // start.
    if (PresentChips().empty()) {
        *error =
            "no sensor chip found: libsensors sees no hwmon device (load the drivers lm-sensors' "
            "sensors-detect names)";
        return nullptr;
    }
    // A stored map is resolved against the present chips. Without one, FirstMap chooses from the
    // catalog, whose channel fields are all empty because map_ is still unset.
    source->map_ = stored ? ResolveMap(*stored, PresentChips()) : FirstMap(source->Catalog());
    // Resolves the chosen map into slots before the first pass reads them.
    source->Rebind();
    return source;
}

// With a null error, as in a reload, the failure is only returned.
bool SensorsSource::Init(std::string* error)
{
    // nullptr: /etc/sensors3.conf and /etc/sensors.d, exactly as sensors reads them.
    if (const int err = sensors_init(nullptr); err != 0) {
        if (error)
            *error = std::string("libsensors cannot start: ") + sensors_strerror(err) +
                     " (see /etc/sensors3.conf and /etc/sensors.d)";
        return false;
    }
    // Set only on success, so a failed start leaves the library free for the next attempt.
    open_ = true;
    return true;
}

// Resolves each channel of map_ into bound_, one entry per channel in channel order, so
// bound_[Index(channel)] is that channel's slot.
void SensorsSource::Rebind()
{
    // The old slots may point into a libsensors state that is gone, so they are dropped first.
    bound_.clear();
    // Only a missing chip marks the device as lost; a missing feature or wrong kind is a mapping
    // problem that reloading would not change.
    deviceLost_ = false;
    for (int i = 0; i < kReadingCount; ++i) {
        const auto channel = static_cast<Reading>(i);
        const std::optional<SensorRef>& ref = map_.At(channel);
        if (!ref) {
            // An unmapped channel keeps a null slot, so the positions still line up.
            bound_.push_back(nullptr);
            continue;
        }
        auto bound = std::make_unique<Bound>();
        const std::string name = ref->chip + "/" + ref->feature;
        bound->chip = FindChip(ref->chip);
        const sensors_feature* feature = bound->chip ? FindFeature(bound->chip, ref->feature) : nullptr;
        if (!bound->chip) {
            bound->missing = "the chip " + ref->chip + " is not there";
            deviceLost_ = true;
        } else if (!feature) {
            bound->missing = name + " is not there (or the configuration ignores it)";
        } else if (KindOf(feature->type) != zorva::KindOf(channel)) {
            bound->missing = name + " is not a " + KindWord(zorva::KindOf(channel)) + " input";
        } else {
            bound->label = LabelOf(bound->chip, feature);
            const sensors_subfeature* input = sensors_get_subfeature(bound->chip, feature, InputOf(KindOf(channel)));
            // An input that cannot be read leaves input at -1, and ReadInput then reports missing
            // on every pass.
            if (!input || !(input->flags & SENSORS_MODE_R))
                bound->missing = name + " has no input to read";
            else if (!RegularFile(bound->chip, input))
                bound->missing = name + ": " + input->name + " is not a regular file";
            else {
                bound->input = input->number;
                bound->inputPath = PathOf(bound->chip, input);
                // Whether the chip is on sysfs is worked out once here, so reads there skip the
                // per-read stat.
                bound->onSysfs = OnSysfs(bound->chip);
            }
            // The divisor is looked up even when the input is unusable. Only fan features have
            // one, so other kinds keep -1.
            if (const sensors_subfeature* div = sensors_get_subfeature(bound->chip, feature,
                                                                       SENSORS_SUBFEATURE_FAN_DIV);
                div && (div->flags & SENSORS_MODE_R)) {
                bound->divisor = div->number;
                bound->divisorPath = PathOf(bound->chip, div);
            }
        }
        bound_.push_back(std::move(bound));
    }
}

// Called at the start of each pass; this is the only place where a changed map or a lost device is
// acted on.
void SensorsSource::BeginPass()
{
    if (mapChanged_) {
        mapChanged_ = false;
        Rebind();
    }
    // While every chip is present, a pass costs nothing more here.
    if (!deviceLost_)
        return;
    const auto now = std::chrono::steady_clock::now();
    // The first reload runs at once because lastReload_ starts at the epoch. After a loss at t=0,
    // a pass at t=1s is skipped and one at t=3s reloads again.
    if (lastReload_ != std::chrono::steady_clock::time_point{} && now - lastReload_ < kReloadInterval)
        return;
    // The time is taken before the attempt, so a failing restart is also limited to one try per
    // interval.
    lastReload_ = now;
    // Every chip pointer dies with the old state; the map is resolved again, so a chip that came
    // back under another hwmonN or address is taken back.
    sensors_cleanup();
    open_ = false;
    // A restart that fails leaves every slot null and deviceLost_ set, so mapped channels read as
    // "cannot be read" and a later pass tries again.
    if (!Init(nullptr)) {
        bound_.clear();
        bound_.resize(kReadingCount);
        deviceLost_ = true;
        return;
    }
    // The map is resolved against the current chips, so a chip that came back under another name
    // is taken back before rebinding.
    map_ = ResolveMap(map_, PresentChips());
    Rebind();
}

// Reads one channel's input and passes every outcome through Outcome, so each failure or recovery
// reaches the channel's health.
std::optional<double> SensorsSource::ReadInput(Reading channel)
{
    const std::size_t slot = static_cast<std::size_t>(Index(channel));
    // An unmapped channel gives none without touching health, so it is never counted as failing.
    if (!map_.At(channel))
        return std::nullopt;
    // The size check covers a bound_ that has not yet been built.
    const Bound* bound = slot < bound_.size() ? bound_[slot].get() : nullptr;
    const std::string name = SensorRefText(map_.At(channel));
    // The slot's own reason is preferred, for example "the chip X is not there"; otherwise a
    // general one is given.
    if (!bound || bound->input < 0)
        return Outcome<double>(channel, 0,
                               bound && !bound->missing.empty() ? bound->missing : name + " cannot be read");
    // Checked before each read in a tree of plain files: a file replaced since the map was bound must
    // not block the pass.
    bool gone = false;
    // On sysfs no check is needed. Elsewhere the file is checked before each read, so a file
    // replaced by a FIFO is refused rather than blocking.
    if (const std::string why = bound->onSysfs ? std::string() : NotRegular(bound->inputPath, &gone); !why.empty()) {
        // A vanished file triggers a reload on the next pass, while a file of the wrong type does
        // not.
        deviceLost_ |= gone; // the driver went away, or the device moved
        return Outcome<double>(channel, 0, why);
    }
    double value = 0;
    // This reads through libsensors rather than the file directly, so the configuration's compute
    // lines apply to the value.
    if (const int err = sensors_get_value(bound->chip, bound->input, &value); err < 0) {
        // Only a kernel error marks the device as lost; other errors fail just this read.
        if (err == -SENSORS_ERR_KERNEL)
            deviceLost_ = true; // the attribute is gone: the driver went away or the device moved
        return Outcome<double>(channel, 0, name + ": " + sensors_strerror(err));
    }
    // For example, a temperature of 1e300 or NaN fails here as not a reading, instead of reaching
    // the display and alarms.
    const double largest = zorva::KindOf(channel) == ReadingKind::Fan ? kLargestRpm : kLargestMilli;
    if (!std::isfinite(value) || std::fabs(value) > largest)
        return Outcome<double>(channel, 0, name + " gives " + std::to_string(value) + ", not a reading");
    // A negative temperature or voltage is valid, but a negative fan speed is not.
    if (zorva::KindOf(channel) == ReadingKind::Fan && value < 0)
        return Outcome<double>(channel, 0, name + " gives a negative speed");
    // An empty reason marks a success, so a channel that was failing is reported as reading again.
    return Outcome(channel, value, {});
}

// The half-degree choice is ignored because libsensors already gives the driver's full resolution.
std::optional<float> SensorsSource::Temperature(int sensor, HalfDegree)
{
    const std::optional<double> value = ReadInput(ThermometerReading(sensor));
    return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
}

void SensorsSource::ReadFanDivisors(FanDivisor& divisor)
{
    // Only fans 1 and 2 have divisors in the register layout; fan 3 is never touched here.
    for (int fan = 1; fan <= 2; ++fan) {
        const std::size_t slot = static_cast<std::size_t>(Index(FanSpeedReading(fan)));
        const Bound* bound = slot < bound_.size() ? bound_[slot].get() : nullptr;
        double value = 0;
        // With no divisor in the driver, the value from KeepFanDivisor is used, so control sees
        // the divisor it last wrote.
        if (!bound || bound->divisor < 0) {
            // No divisor in the driver: the one chip control last set, as the register keeps it.
            divisor[static_cast<std::size_t>(fan - 1)] = keptDivisor_[static_cast<std::size_t>(fan - 1)];
            continue;
        }
        // A divisor that cannot be checked or read leaves the caller's value as it was, with no
        // health change; the fan's own read reports faults.
        if ((!bound->onSysfs && !NotRegular(bound->divisorPath).empty()) ||
            sensors_get_value(bound->chip, bound->divisor, &value) < 0)
            continue;
        // Only the divisors the W83781D's controls know; another stays as it was.
        if (value == 1 || value == 2 || value == 4 || value == 8)
            divisor[static_cast<std::size_t>(fan - 1)] = static_cast<std::uint8_t>(value);
    }
}

// The divisor and pulses are ignored because the driver already reports rpm.
std::optional<FanReading> SensorsSource::Fan(int fan, const FanDivisor&, const FanPulses&)
{
    const std::optional<double> value = ReadInput(FanSpeedReading(fan));
    if (!value)
        return std::nullopt;
    FanReading reading;
    // The value is rounded and capped, because kLargestRpm allows values beyond int32. For
    // example, 1234.6 gives 1235.
    reading.rpm = static_cast<std::int32_t>(std::min(std::round(*value), static_cast<double>(INT32_MAX)));
    reading.stopped = reading.rpm == 0;
    // The count is meaningful only for a stopped fan; a running fan gets 0 because libsensors
    // gives no count.
    reading.count = reading.stopped ? kStoppedCount : 0;
    return reading;
}

std::optional<double> SensorsSource::Voltage(VoltageChannel channel)
{
    const std::optional<double> value = ReadInput(VoltageReading(channel));
    // Rails are carried as magnitudes, so a -12.1 V reading gives 12.1.
    return value ? std::optional<double>(std::fabs(*value)) : std::nullopt;
}

// True for a mapped channel even when its chip is missing, so the channel still shows as failing
// instead of vanishing.
bool SensorsSource::Mapped(Reading channel) const { return map_.At(channel).has_value(); }

ChannelOrigin SensorsSource::Origin(Reading channel) const
{
    const std::optional<SensorRef>& ref = map_.At(channel);
    if (!ref)
        return {};
    const std::size_t slot = static_cast<std::size_t>(Index(channel));
    const Bound* bound = slot < bound_.size() ? bound_[slot].get() : nullptr;
    // The label falls back to the feature name when the channel is unbound or had no label at bind
    // time.
    return {ref->chip, ref->feature, bound && !bound->label.empty() ? bound->label : ref->feature};
}

// Lists every temperature, voltage and fan feature of every detected chip, with a fresh value
// where it can be read safely.
std::vector<SensorInfo> SensorsSource::Catalog() const
{
    std::vector<SensorInfo> catalog;
    int chipNr = 0;
    while (const sensors_chip_name* chip = sensors_get_detected_chips(nullptr, &chipNr)) {
        const std::string chipName = ChipName(chip);
        int featureNr = 0;
        while (const sensors_feature* feature = sensors_get_features(chip, &featureNr)) {
            const std::optional<ReadingKind> kind = KindOf(feature->type);
            // Features of other types are skipped, so only these kinds can be offered for mapping.
            if (!kind)
                continue;
            SensorInfo info{{chipName, feature->name}, LabelOf(chip, feature), *kind, std::nullopt, std::nullopt};
            const sensors_subfeature* input = sensors_get_subfeature(chip, feature, InputOf(*kind));
            double value = 0;
            // The value is read only from a readable regular file, so listing cannot block on a
            // FIFO; otherwise it stays empty.
            if (input && (input->flags & SENSORS_MODE_R) && RegularFile(chip, input) &&
                sensors_get_value(chip, input->number, &value) >= 0)
                info.value = value;
            // If several channels share one reference, the highest channel index is the one
            // reported.
            for (int i = 0; i < kReadingCount; ++i)
                if (map_.At(static_cast<Reading>(i)) == info.ref)
                    info.channel = static_cast<Reading>(i);
            catalog.push_back(std::move(info));
        }
    }
    return catalog;
}

// Only notes the change; the slots are rebuilt at the next BeginPass, so a pass never sees them
// change midway.
void SensorsSource::SetMapping(Reading channel, std::optional<SensorRef> ref)
{
    map_.Set(channel, std::move(ref));
    mapChanged_ = true;
}

// Resolves the stored map against the present chips now, and rebinds at the next pass.
void SensorsSource::TakeMap(const ChannelMap& stored)
{
    map_ = ResolveMap(stored, PresentChips());
    mapChanged_ = true;
}

// Lists each distinct chip of the mapped channels once, in the order its first channel appears.
std::vector<std::string> SensorsSource::SourceChips() const
{
    std::vector<std::string> chips;
    for (int i = 0; i < kReadingCount; ++i)
        if (const std::optional<SensorRef>& ref = map_.At(static_cast<Reading>(i)))
            if (std::find(chips.begin(), chips.end(), ref->chip) == chips.end())
                chips.push_back(ref->chip);
    return chips;
}

std::string SensorsSource::AdapterOf(const std::string& chip) const
{
    const sensors_chip_name* found = FindChip(chip);
    const char* adapter = found ? sensors_get_adapter_name(&found->bus) : nullptr;
    // Returns an empty string when the chip or its adapter name is not found.
    return adapter ? adapter : "";
}

// Returns an empty string when the setting can be written now; otherwise it gives the reason from
// the lookup or the write checks.
std::string SensorsSource::CannotSet(Reading channel, FeatureSetting setting) const
{
    const Target target = Find(map_, channel, setting);
    return target.sub ? NotWritable(map_.At(channel)->chip, target) : target.why;
}

// Gives none for anything that cannot be read, including non-finite values, so callers compare
// only real numbers.
std::optional<double> SensorsSource::Value(Reading channel, FeatureSetting setting) const
{
    const Target target = Find(map_, channel, setting);
    double value = 0;
    if (!target.sub || !(target.sub->flags & SENSORS_MODE_R) || !RegularFile(target.chip, target.sub) ||
        sensors_get_value(target.chip, target.sub->number, &value) < 0 || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool SensorsSource::Set(Reading channel, FeatureSetting setting, double value, std::string* error)
{
    const Target target = Find(map_, channel, setting);
    // The write checks come first, so a refusal is reported without trying the write.
    std::string why = target.sub ? NotWritable(map_.At(channel)->chip, target) : target.why;
    if (why.empty())
        why = Written(map_.At(channel)->chip, target, value);
    // error receives an empty string on success.
    if (error)
        *error = why;
    return why.empty();
}

// Returns an empty string when the chip's switch exists and can be written; otherwise it gives the
// reason.
std::string SensorsSource::CannotSwitch(const std::string& chip, ChipSwitch which) const
{
    const Target target = SwitchOf(chip, which);
    return target.sub ? NotWritable(chip, target) : target.why;
}

// The switch is written as 1 or 0 through libsensors.
bool SensorsSource::Switch(const std::string& chip, ChipSwitch which, bool on, std::string* error)
{
    const Target target = SwitchOf(chip, which);
    std::string why = target.sub ? NotWritable(chip, target) : target.why;
    if (why.empty())
        why = Written(chip, target, on ? 1 : 0);
    if (error)
        *error = why;
    return why.empty();
}

// Divisors for fans other than 1 and 2 are ignored, matching ReadFanDivisors.
void SensorsSource::KeepFanDivisor(int fan, std::uint8_t divisor)
{
    if (fan == 1 || fan == 2)
        keptDivisor_[static_cast<std::size_t>(fan - 1)] = divisor;
}

// Gives an empty reason for each control the mapped driver can take, and a sentence for each one
// it cannot.
ChipControls SensorsSource::Controls() const
{
    // Each control is the driver's own where the mapped feature has its file and we may write it.
    ChipControls controls;
    // Runs for all three fans, unlike the divisor read, so fan 3's pulses and divisor also get
    // reasons.
    for (int fan = 1; fan <= kFanCount; ++fan) {
        const auto i = static_cast<std::size_t>(fan - 1);
        const Reading channel = FanSpeedReading(fan);
        if (!Mapped(channel)) {
            // An unmapped fan gets the same reason for both controls.
            controls.noDivisor[i] = controls.noPulses[i] = "No sensor is chosen for this fan.";
            continue;
        }
        // A driver without the file needs none; any other reason is told as it is.
        const auto whyNot = [&](FeatureSetting setting, const char* because) -> std::string {
            // Looks the setting up afresh, so the reasons match the chips as they are now.
            const Target target = Find(map_, channel, setting);
            // A missing file ends the sentence with the kind-specific reason, and any other lookup
            // failure ends with a full stop.
            if (!target.sub)
                return target.why + (target.lacking ? because : ".");
            // An empty result means the control is usable, so no full stop is added to it.
            const std::string why = NotWritable(map_.At(channel)->chip, target);
            return why.empty() ? why : why + ".";
        };
        controls.noDivisor[i] = whyNot(FeatureSetting::FanDiv, ": it counts the speed itself.");
        controls.noPulses[i] = whyNot(FeatureSetting::FanPulseCount, ": it gives the speed in rpm itself.");
    }
    // A switch is usable if any source chip can take it.
    const auto noSwitch = [this](ChipSwitch which) -> std::string {
        std::vector<std::string> whys;
        for (const std::string& chip : SourceChips()) {
            std::string why = CannotSwitch(chip, which);
            // The first chip that can take the switch makes the control usable, and the reasons
            // from the other chips are dropped.
            if (why.empty())
                return {};
            whys.push_back(std::move(why));
        }
        // With no mapped chip this gives a fixed sentence; otherwise every chip's reason is
        // joined, for example "a has no beep_enable, b has no beep_enable."
        return whys.empty() ? "No channel has a sensor." : Joined(whys) + ".";
    };
    controls.noHardwareBeep = noSwitch(ChipSwitch::Beep);
    controls.noCaseOpenBeep = noSwitch(ChipSwitch::CaseOpenBeep);
    return controls;
}

} // namespace zorva
