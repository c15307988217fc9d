/*
 * Simulates a W83781D over a SimChipState shared through a mapped file. Writes to the address port
 * set the latch, and data-port traffic reaches Peek or a register cell in the bank that the
 * bank-select register's low bits choose. Measurement registers are computed by Measured from the
 * stored inputs at each read, unless Poke pinned a raw byte. Each pin is a bit in pinned that the
 * matching Set method clears. Present checks the magic before every data read so that a shrunken
 * file reads as 0xFF.
 */
#include "SimulatedChip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "RegisterAccess.h"
#include "SimChipFile.h"
#include "platform/RuntimeFolder.h"

namespace zorva {

namespace {

constexpr int kBankedFirst = 0x50;
constexpr int kBankedLast = 0x56;

bool IsBankedRegister(std::uint8_t reg) { return reg >= kBankedFirst && reg <= kBankedLast; }

// The measurement registers: 0x20..0x2A in every bank, 0x50/0x51 in banks 1 and 2.
int PinBit(std::uint8_t reg, int bank)
{
    // 0x20..0x2A give bits 0..10; the banked pair gives 11..14, e.g. 0x51 of bank 2 is 11 + 1·2 +
    // 1 = 14. Anything else is not a measurement register.
    if (reg >= 0x20 && reg <= 0x2A)
        return reg - 0x20;
    if ((bank == 1 || bank == 2) && (reg == reg::kBankedTemperature || reg == reg::kBankedHalfDegree))
        return 11 + (bank - 1) * 2 + (reg - reg::kBankedTemperature);
    return -1;
}

// sensor counts from 1: sensor 1 is bit 7 (0x27), and sensors 2 and 3 each release two bits, 11–12
// and 13–14.
std::uint32_t TemperaturePins(int sensor) { return sensor == 1 ? 1u << 7 : 3u << (11 + (sensor - 2) * 2); }

// A slow, gentle swing for demos: up to a degree either way in half-degree steps, and a couple of
// percent of speed.
double WobblePhase(int input)
{
    using namespace std::chrono;
    // steady_clock, so wall-clock changes never jump the swing; the period is 2π·17, about 107 s,
    // and each input's own phase offset keeps the inputs from swinging together.
    const double t = duration<double>(steady_clock::now().time_since_epoch()).count();
    return std::sin(t / 17.0 + input * 1.7);
}

// Held to the byte before rounding: lround of a value beyond long's range is undefined.
std::uint8_t ClampCount(double count)
{
    // The negated test also sends NaN to 0, along with zero and negatives.
    if (!(count > 0.0))
        return 0;
    // e.g. 127.6 gives 128, and 300.2 is held to 255 first.
    return static_cast<std::uint8_t>(std::lround(std::min(count, 255.0)));
}

} // namespace

std::string SimulatedChip::DefaultPath(std::string* error)
{
    // An empty variable counts as unset.
    if (const char* env = std::getenv("ZORVA_SIM_FILE"); env && *env)
        return env;
    const std::string folder = RuntimeFolder(error);
    // With no runtime folder the path is empty, which MapSimChipFile refuses.
    return folder.empty() ? std::string() : folder + "/w83781d";
}

PortOpenResult SimulatedChip::Open(const std::string& path, SimAccess access)
{
    PortOpenResult result;
    SimMapping mapping = MapSimChipFile(path, access);
    if (!mapping.state)
        result.error = std::move(mapping.error);
    else
        result.port.reset(new SimulatedChip(mapping.state, path));
    return result;
}

void PowerOn(SimChipState& s)
{
    // Zeroes every field, so no pins, no wobble and latch 0; the header then makes the magic valid
    // again.
    std::memset(&s, 0, sizeof s);
    s.magic = kSimMagic;
    s.version = kSimVersion;
    s.size = sizeof s;
    s.bank0[0x40] = 0x08;
    s.bank0[0x47] = 0x50;
    s.bank0[0x48] = 0x2D;
    s.bank0[0x49] = 0x02;
    s.bank0[0x4A] = 0x01;
    s.bank0[0x4B] = 0x44;
    s.bank0[0x4C] = 0x01;
    s.bank0[0x4D] = 0x15;
    s.bank0[0x4E] = 0x80;
    s.bank0[0x57] = 0x80;
    s.bank0[0x58] = 0x10;
    s.vendor[0] = 0xA3;
    s.vendor[1] = 0x5C;
    for (auto& bank : s.banked) {
        bank[0x53 - kBankedFirst] = 75;
        bank[0x55 - kBankedFirst] = 80;
    }
    const double temps[3] = {38.0, 41.5, 44.0};
    const double volts[kVoltageChannelCount] = {2.2, 2.2, 3.5, 5.0, 12.0, 12.0, 5.0};
    const std::int32_t rpm[3] = {4500, 3800, 2900};
    std::copy(std::begin(temps), std::end(temps), s.temperature);
    std::copy(std::begin(volts), std::end(volts), s.volts);
    std::copy(std::begin(rpm), std::end(rpm), s.rpm);
    // One pulse per turn, within the 1..2 that SetFanPulses keeps.
    std::fill(std::begin(s.pulses), std::end(s.pulses), std::uint8_t{1});
}

SimulatedChip::~SimulatedChip() { UnmapSimChip(state_); }

bool SimulatedChip::Present() const
{
    // A shrunk file's guarded pages read as zeros, so the magic no longer matches.
    if (state_->magic == kSimMagic)
        return true;
    if (!goneTold_)
        std::fprintf(stderr,
                     "%s: the simulated chip file %s has shrunk or changed: the simulated chip is gone and "
                     "reads as absent\n",
                     program_invocation_short_name, path_.c_str());
    // mutable so const reads can record that the notice was given once for this object.
    goneTold_ = true;
    return false;
}

int SimulatedChip::VendorByte() const { return state_->bank0[reg::kBankSelect] >> 7; }

// Low three bits give banks 0..7, but only 1 and 2 own banked cells; all others fall through to
// bank0.
int SimulatedChip::CurrentBank() const { return state_->bank0[reg::kBankSelect] & 0x07; }

std::uint8_t* SimulatedChip::Cell(std::uint8_t reg, int bank) const
{
    // e.g. bank 3's 0x52 is bank0[0x52], the same cell bank 0 shows.
    if ((bank == 1 || bank == 2) && IsBankedRegister(reg))
        return &state_->banked[bank - 1][reg - kBankedFirst];
    return &state_->bank0[reg];
}

std::uint8_t SimulatedChip::Measured(std::uint8_t reg, int bank) const
{
    const SimChipState& s = *state_;
    // A pinned register returns the poked byte untouched by inputs or wobble.
    if (const int bit = PinBit(reg, bank); bit >= 0 && (s.pinned >> bit & 1u))
        return *Cell(reg, bank);
    const auto temperature = [&](int sensor) {
        double t = s.temperature[sensor];
        if (s.wobble)
            t += 0.5 * std::round(2.0 * WobblePhase(sensor));
        // A stored input that is not a number reads as 0 degrees rather than reach the byte unchecked.
        return std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 255.5);
    };
    // Reached only for banks 1 and 2, the ones PinBit accepts, so sensors 1 and 2 are read; e.g.
    // 41.5 gives 41 and 0x80.
    if (reg == reg::kBankedTemperature || reg == reg::kBankedHalfDegree) {
        const double t = temperature(bank);
        return reg == reg::kBankedTemperature ? static_cast<std::uint8_t>(std::floor(t))
                                              : (t - std::floor(t) >= 0.5 ? 0x80 : 0x00);
    }
    if (reg == reg::kTemperature1)
        return static_cast<std::uint8_t>(std::floor(temperature(0)));
    if (reg >= 0x20 && reg <= 0x26) {
        const auto& info = kVoltageChannels[reg - 0x20];
        // Volts over volts-per-count, held to 0..255; negative rails are stored as magnitudes.
        return ClampCount(s.volts[reg - 0x20] / info.voltsPerCount);
    }
    const int fan = reg - reg::kFanCount1; // 0..2
    const std::uint8_t divisorByte = s.bank0[reg::kFanDivisor];
    // Fan 1 uses bits 4–5 and fan 2 bits 6–7 as a power of two; power-on 0x50 gives 2 for both.
    // Fan 3's divisor is fixed.
    const int divisor = fan == 0   ? 1 << ((divisorByte >> 4) & 3)
                        : fan == 1 ? 1 << ((divisorByte >> 6) & 3)
                                   : kFan3Divisor;
    double rpm = s.rpm[fan];
    if (s.wobble && rpm > 0)
        rpm *= 1.0 + 0.02 * WobblePhase(3 + fan);
    if (rpm <= 0)
        return kStoppedCount;
    const double count = kFanClock / (rpm * divisor * std::max<int>(s.pulses[fan], 1));
    // Counts that would round to 255 or more read as the stopped value; fast fans are held to at
    // least 1.
    return count >= 254.5 ? kStoppedCount : ClampCount(std::max(count, 1.0));
}

std::uint8_t SimulatedChip::ReadPort(std::uint16_t port)
{
    if (port == kDataPort)
        return Peek(state_->latch, CurrentBank());
    // Unlike data reads, the latch is still readable while absent only through this check; an
    // absent chip gives 0xFF.
    if (port == kAddressPort && Present())
        return state_->latch;
    return 0xFF;
}

void SimulatedChip::WritePort(std::uint16_t port, std::uint8_t value)
{
    if (port == kAddressPort) {
        state_->latch = value;
        return;
    }
    if (port != kDataPort)
        return;
    const std::uint8_t reg = state_->latch;
    const int bank = CurrentBank();
    // Port writes leave vendor, chip ID and every measurement register alone; only Poke changes
    // them.
    if (reg == reg::kVendorId || reg == reg::kChipId || PinBit(reg, bank) >= 0)
        return; // read-only on the real chip
    *Cell(reg, bank) = value;
}

void SimulatedChip::SetTemperature(int sensor, double celsius)
{
    // Stored in half-degree steps, e.g. 41.3 becomes 83 / 2 = 41.5.
    state_->temperature[sensor - 1] = std::round(celsius * 2.0) / 2.0;
    state_->pinned &= ~TemperaturePins(sensor);
}

void SimulatedChip::SetVoltage(VoltageChannel channel, double volts)
{
    state_->volts[Index(channel)] = volts;
    // A reading register's offset from 0x20 is its pin bit.
    state_->pinned &= ~(1u << (Info(channel).reading - 0x20));
}

void SimulatedChip::SetFanRpm(int fan, int rpm)
{
    // A negative speed is stored as 0, which reads as a stopped fan.
    state_->rpm[fan - 1] = std::max(rpm, 0);
    state_->pinned &= ~(1u << (reg::kFanCount1 - 0x20 + fan - 1));
}

void SimulatedChip::SetFanPulses(int fan, int pulses)
{
    // Only 1 or 2 pulses per turn are kept.
    state_->pulses[fan - 1] = static_cast<std::uint8_t>(std::clamp(pulses, 1, 2));
    state_->pinned &= ~(1u << (reg::kFanCount1 - 0x20 + fan - 1));
}

void SimulatedChip::SetWobble(bool on) { state_->wobble = on ? 1 : 0; }

std::uint8_t SimulatedChip::Peek(std::uint8_t reg, int bank) const
{
    if (!Present())
        return 0xFF; // what an absent chip's bus gives
    if (reg == reg::kVendorId)
        return state_->vendor[VendorByte()];
    if (PinBit(reg, bank) >= 0)
        return Measured(reg, bank);
    return *Cell(reg, bank);
}

void SimulatedChip::Poke(std::uint8_t reg, std::uint8_t value, int bank)
{
    if (reg == reg::kVendorId) {
        state_->vendor[VendorByte()] = value;
        return;
    }
    *Cell(reg, bank) = value;
    if (const int bit = PinBit(reg, bank); bit >= 0)
        state_->pinned |= 1u << bit;
}

// Rewrites the whole shared state, including latch, pins and wobble, for every process that maps
// the file.
void SimulatedChip::Reset() { PowerOn(*state_); }

} // namespace zorva
