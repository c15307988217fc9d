#include "HwmonChip.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <fcntl.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "AttributeFile.h"
#include "RegisterAccess.h"
#include "SensorChannels.h"
#include "Sensors.h"

namespace zorva {
namespace {

constexpr long kSysfsMagic = 0x62656572;
constexpr std::uint8_t kInputFirst = 0x20;
constexpr std::uint8_t kInputLimitFirst = 0x2B; // max, min pairs for in0..in6
constexpr std::uint8_t kTemperature1Limit = 0x39;
constexpr std::uint8_t kTemperature1Release = 0x3A;
constexpr std::uint8_t kFanLimit1 = 0x3B;
constexpr std::uint8_t kAlarms1 = 0x41;
constexpr std::uint8_t kAlarms2 = 0x42;
constexpr std::uint8_t kVendorLow = 0xA3;
constexpr std::uint8_t kVendorHigh = 0x5C;
constexpr std::uint8_t kW83781dChipId = 0x10;

int InInput(int n) { return n; }
int InMin(int n) { return 7 + n; }
int InMax(int n) { return 14 + n; }
int TempInput(int s) { return 20 + s; }
int TempMax(int s) { return 23 + s; }
int TempHyst(int s) { return 26 + s; }
int FanInput(int f) { return 29 + f; }
int FanMin(int f) { return 32 + f; }
int FanDiv(int f) { return 35 + f; }
constexpr int kBeepMask = 39;
constexpr int kBeepEnable = 40;
constexpr int kAlarms = 41;

std::string AttributeName(int a)
{
    const auto n = [](int v) { return std::to_string(v); };
    if (a < 21)
        return "in" + n(a % 7) + (a < 7 ? "_input" : a < 14 ? "_min" : "_max");
    if (a < 30)
        return "temp" + n((a - 21) % 3 + 1) + (a < 24 ? "_input" : a < 27 ? "_max" : "_max_hyst");
    if (a < 39)
        return "fan" + n((a - 30) % 3 + 1) + (a < 33 ? "_input" : a < 36 ? "_min" : "_div");
    return a == kBeepMask ? "beep_mask" : a == kBeepEnable ? "beep_enable" : "alarms";
}

// What each attribute can hold: the driver's values are ints, voltages and masks never negative, a
// fan's speed -1 at most below zero (its count 0) and its divisor 1 to 128. Anything else is a fault,
// and no conversion below sees it.
std::pair<long, long> RangeOf(int a)
{
    constexpr long kIntMin = std::numeric_limits<std::int32_t>::min();
    constexpr long kIntMax = std::numeric_limits<std::int32_t>::max();
    if (a >= 21 && a < 30)
        return {kIntMin, kIntMax};
    if (a >= 30 && a < 36)
        return {-1, kIntMax};
    if (a >= 36 && a < 39)
        return {1, 128};
    return {0, a == kBeepEnable ? 1 : kIntMax};
}

std::uint8_t ClampByte(long v) { return static_cast<std::uint8_t>(std::clamp(v, 0L, 255L)); }

// The driver shows temperature 1 as the signed register in millidegrees.
std::uint8_t Temperature1Register(long millidegrees)
{
    return static_cast<std::uint8_t>(static_cast<std::int8_t>(std::clamp(millidegrees / 1000, -128L, 127L)));
}

// The driver holds -127..128 degrees; 0x80 (-128 when read) is stored only from +128.
long Temperature1Millidegrees(std::uint8_t value)
{
    return value == 0x80 ? 128000L : static_cast<std::int8_t>(value) * 1000L;
}

// Temperatures 2 and 3 are 16-bit words in half degrees from bit 7 up.
std::uint16_t HalfDegreeWord(long millidegrees)
{
    return static_cast<std::uint16_t>(std::clamp(millidegrees / 500, -256L, 255L) * 128);
}

long MillidegreesOfWord(std::uint8_t high, std::uint8_t low)
{
    const auto word = static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | (low & 0x80)));
    return word / 128 * 500;
}

// The driver shows 1350000 / (count x divisor), -1 for count 0 and 0 for count 255; the division
// is exact enough that the count comes back whole. A speed past 1350000 / divisor is a count below
// 1, told without the product, which could overflow.
std::uint8_t FanCount(long rpm, long divisor)
{
    if (rpm == 0)
        return kStoppedCount;
    if (rpm < 0 || divisor <= 0)
        return 0;
    if (rpm > kFanClock / divisor)
        return 1;
    return static_cast<std::uint8_t>(std::clamp(kFanClock / (rpm * divisor), 1L, 254L));
}

// What to write so the driver keeps the given count: no limit is 0; count 0 has no rpm, the
// driver's smallest count 1 comes nearest.
long FanLimitRpm(std::uint8_t count, long divisor)
{
    if (count == kStoppedCount)
        return 0;
    return kFanClock / (std::max<long>(count, 1) * std::max(divisor, 1L));
}

long DivisorCodeOf(long divisor)
{
    const int code = DivisorCode(static_cast<std::uint8_t>(std::clamp(divisor, 0L, 8L)));
    return code < 0 ? 1 : code;
}

} // namespace

PortOpenResult HwmonChip::Open(const HwmonDevice& device)
{
    PortOpenResult result;
    std::unique_ptr<HwmonChip> chip(new HwmonChip(device.sysfsRoot));
    chip->kept_[reg::kConfig] = 0x01; // the driver starts monitoring when it binds
    result.error = chip->Attach(device.folder);
    if (!result.error.empty())
        return result;
    result.port = std::move(chip);
    result.device = "w83781d-" + device.name;
    result.adapter = "kernel driver, " + device.folder;
    return result;
}

// Opens every attribute in folder and reads from there on; the reason, and nothing changed, when a
// file the chip needs cannot be opened. A file that is no regular file is kept as a failing one.
std::string HwmonChip::Attach(const std::string& folder)
{
    Files files{};
    const auto close = [&files] {
        for (const File& file : files)
            if (file.fd >= 0)
                ::close(file.fd);
    };
    for (int a = 0; a < kAttributeCount; ++a) {
        const std::string path = folder + "/" + AttributeName(a);
        File& file = files[static_cast<std::size_t>(a)];
        const bool measured = a < 7 || (a >= 21 && a < 24) || (a >= 30 && a < 33) || a == kAlarms;
        AttributeOpen opened = OpenAttribute(path, measured ? O_RDONLY : O_RDWR);
        if (!measured && opened.fd < 0 && opened.error != 0) {
            file.openError = opened.error;
            opened = OpenAttribute(path, O_RDONLY);
        }
        file.fd = opened.fd;
        if (opened.fd < 0 && opened.error == 0)
            file.refused = opened.why;
        else if (opened.fd < 0 && a != kAlarms) {
            close();
            return "the kernel driver's file " + path + " cannot be read: " + std::strerror(opened.error);
        }
    }
    for (const File& file : files_)
        if (file.fd >= 0)
            ::close(file.fd);
    files_ = std::move(files);
    folder_ = folder;
    goneWhy_.clear();
    goneWriteSaid_ = false;
    struct statfs fs {};
    cutAfterWrite_ = ::statfs(folder.c_str(), &fs) == 0 && fs.f_type != kSysfsMagic;
    return {};
}

HwmonChip::~HwmonChip()
{
    for (const File& file : files_)
        if (file.fd >= 0)
            ::close(file.fd);
}

// Every read and write fails quietly from here until BeginPass finds the device again.
void HwmonChip::Gone(const std::string& why)
{
    goneWhy_ = "the w83781d at " + folder_ + " is gone (" + why + ")";
    for (File& file : files_) {
        if (file.fd >= 0)
            ::close(file.fd);
        file = File{};
    }
}

void HwmonChip::BeginPass()
{
    fault_.clear(); // reads between passes (limits, controls) belong to no channel
    if (goneWhy_.empty() && ::access(folder_.c_str(), F_OK) != 0)
        Gone(std::strerror(errno));
    if (goneWhy_.empty())
        return;
    const HwmonDevice device = FindW83781dHwmon(sysfsRoot_);
    if (!device.folder.empty() && Attach(device.folder).empty())
        std::fprintf(stderr, "%s: the w83781d is back, at %s\n", program_invocation_short_name, folder_.c_str());
}

std::string HwmonChip::TakeReadFault()
{
    std::string why;
    why.swap(fault_);
    return why;
}

std::optional<long> HwmonChip::Read(int attribute, std::string& why)
{
    if (!goneWhy_.empty()) {
        why = goneWhy_;
        return std::nullopt;
    }
    const File& file = files_[static_cast<std::size_t>(attribute)];
    if (file.fd < 0) {
        why = file.refused; // empty for the missing alarms file, which reads as before
        return std::nullopt;
    }
    const auto [min, max] = RangeOf(attribute);
    DecimalRead read = ReadDecimal(file.fd, folder_ + "/" + AttributeName(attribute), min, max);
    if (read.value)
        return static_cast<long>(*read.value);
    why = std::move(read.fault);
    if (read.error == ENODEV || read.error == ENOENT)
        Gone(std::strerror(read.error));
    return std::nullopt;
}

// A read for the register window: a failure is kept for TakeReadFault.
std::optional<long> HwmonChip::Measure(int attribute)
{
    std::string why;
    const std::optional<long> value = Read(attribute, why);
    if (!value && fault_.empty())
        fault_ = std::move(why);
    return value;
}

// The attribute as it stands, for a write that combines with it; when unreadable, the write is skipped.
std::optional<long> HwmonChip::Current(int attribute)
{
    std::string why;
    return Read(attribute, why);
}

void HwmonChip::Write(int attribute, long value)
{
    if (!goneWhy_.empty()) {
        if (!goneWriteSaid_)
            std::fprintf(stderr, "%s: %s; %s is not written while it is away\n", program_invocation_short_name,
                         goneWhy_.c_str(), AttributeName(attribute).c_str());
        goneWriteSaid_ = true;
        return;
    }
    File& file = files_[static_cast<std::size_t>(attribute)];
    int error = file.openError;
    if (error == 0 && file.fd >= 0) {
        char text[24];
        const int length = std::snprintf(text, sizeof text, "%ld\n", value);
        if (::pwrite(file.fd, text, static_cast<std::size_t>(length), 0) == length) {
            if (cutAfterWrite_)
                (void)::ftruncate(file.fd, length);
            return;
        }
        error = errno;
    }
    if (writeFailureSaid_)
        return;
    writeFailureSaid_ = true;
    std::fprintf(stderr,
                 "%s: the kernel driver's %s/%s cannot be written (%s); its limits and beep switches stay as "
                 "the driver has them, while monitoring and alarms go on. To let the programs set them, make "
                 "the files writable for you (a udev rule, see \"Real hardware\" in the README).\n",
                 program_invocation_short_name, folder_.c_str(), AttributeName(attribute).c_str(),
                 file.refused.empty() ? std::strerror(error) : "not a regular file");
}

std::uint8_t HwmonChip::ReadPort(std::uint16_t port)
{
    if (port == kAddressPort)
        return latch_;
    return port == kDataPort ? ReadRegister(latch_) : 0xFF;
}

void HwmonChip::WritePort(std::uint16_t port, std::uint8_t value)
{
    if (port == kAddressPort)
        latch_ = value;
    else if (port == kDataPort)
        WriteRegister(latch_, value);
}

std::uint8_t HwmonChip::ReadRegister(std::uint8_t reg)
{
    // A file that cannot be read gives what a dead bus gives.
    const auto from = [this](int attribute, auto convert) -> std::uint8_t {
        const std::optional<long> v = Measure(attribute);
        return v ? convert(*v) : std::uint8_t{0xFF};
    };
    const auto millivolts = [](long mv) { return ClampByte(mv / 16); };

    if (const int bank = Bank();
        (bank == 1 || bank == 2) && reg >= reg::kBankedTemperature && reg <= reg::kBankedOverTempLow) {
        const int sensor = bank + 1;
        const auto high = [](long md) { return static_cast<std::uint8_t>(HalfDegreeWord(md) >> 8); };
        const auto low = [](long md) { return static_cast<std::uint8_t>(HalfDegreeWord(md) & 0x80); };
        switch (reg) {
        case reg::kBankedTemperature: return from(TempInput(sensor), high);
        case reg::kBankedHalfDegree: return from(TempInput(sensor), low);
        case reg::kBankedHysteresis: return from(TempHyst(sensor), high);
        case reg::kBankedHysteresisLow: return from(TempHyst(sensor), low);
        case reg::kBankedOverTemp: return from(TempMax(sensor), high);
        case reg::kBankedOverTempLow: return from(TempMax(sensor), low);
        default: return keptBanked_[static_cast<std::size_t>(bank - 1)][reg - reg::kBankedTemperature];
        }
    }
    if (reg >= kInputFirst && reg < kInputFirst + kVoltageChannelCount)
        return from(InInput(reg - kInputFirst), millivolts);
    if (reg >= kInputLimitFirst && reg < kInputLimitFirst + 2 * kVoltageChannelCount) {
        const int n = (reg - kInputLimitFirst) / 2;
        return from((reg - kInputLimitFirst) % 2 == 0 ? InMax(n) : InMin(n), millivolts);
    }
    if (reg >= reg::kFanCount1 && reg < reg::kFanCount1 + kFanCount) {
        const int fan = reg - reg::kFanCount1 + 1;
        const long divisor = Measure(FanDiv(fan)).value_or(2);
        return from(FanInput(fan), [divisor](long rpm) { return FanCount(rpm, divisor); });
    }
    if (reg >= kFanLimit1 && reg < kFanLimit1 + kFanCount) {
        const int fan = reg - kFanLimit1 + 1;
        const long divisor = Measure(FanDiv(fan)).value_or(2);
        return from(FanMin(fan), [divisor](long rpm) { return FanCount(rpm, divisor); });
    }
    switch (reg) {
    case reg::kTemperature1: return from(TempInput(1), Temperature1Register);
    case kTemperature1Limit: return from(TempMax(1), Temperature1Register);
    case kTemperature1Release: return from(TempHyst(1), Temperature1Register);
    case kAlarms1: return from(kAlarms, [](long v) { return static_cast<std::uint8_t>(v & 0xFF); });
    case kAlarms2: return from(kAlarms, [](long v) { return static_cast<std::uint8_t>(v >> 8 & 0xFF); });
    case reg::kFanDivisor: {
        // The low four bits are the VID pins, which nothing here uses.
        const long fan1 = Measure(FanDiv(1)).value_or(2);
        const long fan2 = Measure(FanDiv(2)).value_or(2);
        return static_cast<std::uint8_t>(DivisorCodeOf(fan1) << 4 | DivisorCodeOf(fan2) << 6);
    }
    case reg::kBankSelect: return bankSelect_;
    case reg::kVendorId: return (bankSelect_ & 0x80) ? kVendorHigh : kVendorLow;
    case reg::kChipId: return kW83781dChipId;
    case reg::kBeepControl1: return from(kBeepMask, [](long v) { return static_cast<std::uint8_t>(v & 0xFF); });
    case reg::kBeepControl2: {
        const std::optional<long> mask = Measure(kBeepMask);
        const std::optional<long> enable = Measure(kBeepEnable);
        if (!mask || !enable)
            return 0xFF;
        return static_cast<std::uint8_t>((*mask >> 8 & 0x7F) | (*enable ? 0x80 : 0));
    }
    default: return kept_[reg];
    }
}

void HwmonChip::WriteRegister(std::uint8_t reg, std::uint8_t value)
{
    if (const int bank = Bank();
        (bank == 1 || bank == 2) && reg >= reg::kBankedTemperature && reg <= reg::kBankedOverTempLow) {
        const int sensor = bank + 1;
        keptBanked_[static_cast<std::size_t>(bank - 1)][reg - reg::kBankedTemperature] = value;
        const bool hysteresis = reg == reg::kBankedHysteresis || reg == reg::kBankedHysteresisLow;
        if (!hysteresis && reg != reg::kBankedOverTemp && reg != reg::kBankedOverTempLow)
            return; // the sensor's configuration is the driver's
        // The limit is a word written a byte at a time: combine with the other byte as it stands
        // and write only a change, so the low byte's 0 after the high byte costs nothing.
        const int attribute = hysteresis ? TempHyst(sensor) : TempMax(sensor);
        const std::optional<long> current = Current(attribute);
        if (!current)
            return;
        const std::uint16_t word = HalfDegreeWord(*current);
        const bool isHigh = reg == reg::kBankedHysteresis || reg == reg::kBankedOverTemp;
        const long wanted = isHigh ? MillidegreesOfWord(value, static_cast<std::uint8_t>(word & 0xFF))
                                   : MillidegreesOfWord(static_cast<std::uint8_t>(word >> 8), value);
        if (wanted != *current)
            Write(attribute, wanted);
        return;
    }
    if (reg >= kInputLimitFirst && reg < kInputLimitFirst + 2 * kVoltageChannelCount) {
        const int n = (reg - kInputLimitFirst) / 2;
        Write((reg - kInputLimitFirst) % 2 == 0 ? InMax(n) : InMin(n), value * 16L);
        return;
    }
    if (reg >= kFanLimit1 && reg < kFanLimit1 + kFanCount) {
        const int fan = reg - kFanLimit1 + 1;
        Write(FanMin(fan), FanLimitRpm(value, Current(FanDiv(fan)).value_or(2)));
        return;
    }
    switch (reg) {
    case kTemperature1Limit: Write(TempMax(1), Temperature1Millidegrees(value)); return;
    case kTemperature1Release: Write(TempHyst(1), Temperature1Millidegrees(value)); return;
    case reg::kBankSelect: bankSelect_ = value; return;
    case reg::kFanDivisor:
        // The driver keeps a fan's limit in rpm and re-rounds it for a new divisor; the chip keeps the
        // count. Write the count back, as the register would have kept it. An unchanged divisor is
        // not written at all, as even that re-rounds the limit.
        for (int fan = 1; fan <= 2; ++fan) {
            const long divisor = DivisorFromCode(value >> (fan == 1 ? 4 : 6));
            const std::optional<long> old = Current(FanDiv(fan));
            if (old == divisor)
                continue;
            const std::optional<long> limit = Current(FanMin(fan));
            Write(FanDiv(fan), divisor);
            if (limit && old)
                Write(FanMin(fan), FanLimitRpm(FanCount(*limit, *old), divisor));
        }
        return;
    case reg::kBeepControl1:
    case reg::kBeepControl2: {
        const std::optional<long> mask = Current(kBeepMask);
        const std::optional<long> enable = Current(kBeepEnable);
        if (!mask || !enable)
            return;
        long wanted = reg == reg::kBeepControl1 ? (*mask & 0x7F00) | value : (*mask & 0xFF) | (value & 0x7F) << 8;
        if (wanted != (*mask & 0x7FFF))
            Write(kBeepMask, wanted);
        if (reg == reg::kBeepControl2 && (*enable != 0) != ((value & 0x80) != 0))
            Write(kBeepEnable, value >> 7);
        return;
    }
    default: kept_[reg] = value; // configuration and sensor setup stay the driver's
    }
}

} // namespace zorva
