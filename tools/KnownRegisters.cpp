/*
 * Builds, once per process, the table of registers the programs use, each with a readable name.
 * Bank 0 comes first: readings, fan counts, limits and control registers. Then come the temp2 and
 * temp3 registers of banks 1 and 2. VoltageLabel supplies the lm-sensors names shared by this
 * table and the sensors report.
 */
#include "tools/KnownRegisters.h"

#include <array>

#include "chip/RegisterAccess.h"

namespace zorva::tools {
namespace {

// The list keeps the order of the add calls. For bank 0 to stay in register order as the header
// states, a new register must be added where its index falls.
std::vector<KnownRegister> Build()
{
    std::vector<KnownRegister> list;
    const auto add = [&list](int index, int bank, std::string name) {
        list.push_back({static_cast<std::uint8_t>(index), bank, std::move(name)});
    };
    for (const VoltageChannelInfo& info : kVoltageChannels)
        add(info.reading, 0, std::string(VoltageLabel(info.channel)) + " reading");
    add(reg::kTemperature1, 0, "temp1 reading");
    for (int fan = 1; fan <= kFanCount; ++fan)
        add(reg::kFanCount1 + fan - 1, 0, "fan" + std::to_string(fan) + " count");
    for (const VoltageChannelInfo& info : kVoltageChannels) {
        add(info.upperLimit, 0, std::string(VoltageLabel(info.channel)) + " upper limit");
        add(info.lowerLimit, 0, std::string(VoltageLabel(info.channel)) + " lower limit");
    }
    // The two temp1 limits use bare indices.
    add(0x39, 0, "temp1 alarm-on limit");
    add(0x3A, 0, "temp1 alarm-off limit");
    // The fan count limits follow them: 0x3A + fan gives 0x3B, 0x3C and 0x3D for fans 1 to 3.
    for (int fan = 1; fan <= kFanCount; ++fan)
        add(0x3A + fan, 0, "fan" + std::to_string(fan) + " count limit");
    add(reg::kConfig, 0, "configuration");
    add(reg::kFanDivisor, 0, "fan divisors");
    add(reg::kTempSensorSetup, 0, "temperature sensor setup");
    add(reg::kPin, 0, "pin control");
    add(reg::kIrq, 0, "interrupt control");
    add(reg::kBankSelect, 0, "bank select");
    add(reg::kVendorId, 0, "vendor ID byte (high with 0x4E bit 7 set)");
    add(reg::kBeepControl1, 0, "beep control 1");
    add(reg::kBeepControl2, 0, "beep control 2");
    add(reg::kChipId, 0, "chip ID");
    // Bank 1 describes temp2 and bank 2 describes temp3, using the same register indices in each
    // bank.
    for (int bank = 1; bank <= 2; ++bank) {
        const std::string temp = "temp" + std::to_string(bank + 1);
        add(reg::kBankedTemperature, bank, temp + " whole degrees");
        add(reg::kBankedHalfDegree, bank, temp + " half degree");
        add(reg::kBankedConfig, bank, temp + " configuration");
        add(reg::kBankedHysteresis, bank, temp + " alarm-off limit");
        add(reg::kBankedHysteresisLow, bank, temp + " alarm-off limit low byte");
        add(reg::kBankedOverTemp, bank, temp + " alarm-on limit");
        add(reg::kBankedOverTempLow, bank, temp + " alarm-on limit low byte");
    }
    return list;
}

} // namespace

const char* VoltageLabel(VoltageChannel channel)
{
    // The entries must stay in the order of Index(channel), which indexes this array directly.
    static constexpr std::array<const char*, kVoltageChannelCount> kLabels{"in0 (Core1)", "in1 (Core2)", "in2 (I/O)",
                                                                           "in3 (+5V)",   "in4 (+12V)",  "in5 (-12V)",
                                                                           "in6 (-5V)"};
    return kLabels[static_cast<std::size_t>(Index(channel))];
}

const std::vector<KnownRegister>& KnownRegisters()
{
    // Built on first use under C++ static initialisation, so concurrent first calls build it once.
    // The returned reference stays valid until the program ends.
    static const std::vector<KnownRegister> list = Build();
    return list;
}

} // namespace zorva::tools
