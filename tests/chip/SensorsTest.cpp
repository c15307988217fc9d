/*
 * Checks the sensor readers, which select chip registers through a PortIo and turn raw bytes into
 * fan speeds, divisors, temperatures, voltages and a chip identity. The pure conversions are
 * tested straight from byte values. The readers are then run against a bus that answers 0xFF to
 * every read, and against a simulated chip whose raw readings are pinned with Poke. A recording
 * bus captures each port access, so the exact select-then-read sequence of every reader is
 * checked, including that the identity check ends in bank 0 and that banked temperature reads
 * write the bank select first.
 */
#include <gtest/gtest.h>

#include "chip/RegisterAccess.h"
#include "chip/Sensors.h"
#include "tests/chip/ChipTestSupport.h"
#include "tests/chipcontrol/SimChipFixture.h"

namespace zorva {
namespace {

// Speed is 1350000 / (count × pulses × divisor), rounded down: count 100, pulses 2 and divisor 2
// give 1350000 / 400 = 3375. A count of 255 or 0, or a pulse factor of 0, reports stopped with rpm
// 0. Each case gets its raw count back unchanged.
TEST(FanSpeedFromCount, ConvertsOrReportsStopped)
{
    struct Case {
        std::uint8_t count;
        int pulses;
        int divisor;
        bool stopped;
        std::int32_t rpm;
    };
    const Case cases[] = {
        {254, 1, 8, false, 664},                                                   // 1350000 / 2032, rounded down
        {100, 2, 2, false, 3375}, {1, 1, 1, false, 1350000}, {255, 1, 2, true, 0}, // no pulses counted
        {0, 1, 2, true, 0},                                                        // would divide by zero
        {100, 0, 2, true, 0},                                                      // pulse factor 0 likewise
        {0, 0, 8, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << int(c.count) << " pulses " << c.pulses << " divisor "
                                        << c.divisor);
        const FanReading r = FanSpeedFromCount(c.count, c.pulses, c.divisor);
        EXPECT_EQ(r.stopped, c.stopped);
        EXPECT_EQ(r.rpm, c.rpm);
        EXPECT_EQ(r.count, c.count);
    }
}

// The two bytes form a signed 16-bit value, so 0xFF,0xFF is -1 and 0x80,0x00 is -32768. The text
// is that value in uppercase hex without leading zeros, printed as 32 bits when negative. Only
// 0x5C,0xA3 matches.
TEST(IdentityFromBytes, SignedValueHexTextAndMatch)
{
    struct Case {
        std::uint8_t high, low;
        std::int32_t value;
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {0x5C, 0xA3, 0x5CA3, "5CA3", true},      {0x00, 0xA3, 0xA3, "A3", false}, {0xFF, 0xFF, -1, "FFFFFFFF", false},
        {0x80, 0x00, -32768, "FFFF8000", false}, {0x00, 0x00, 0, "0", false},
    };
    for (const Case& c : cases) {
        const ChipIdentity id = IdentityFromBytes(c.high, c.low);
        EXPECT_EQ(id.value, c.value) << c.text;
        EXPECT_EQ(id.text, c.text);
        EXPECT_EQ(id.matches, c.matches) << c.text;
    }
}

// What an absent chip gives: 0xFF on every read, writes lost.
class DeadBus final : public PortIo {
public:
    // Any port, address or data, reads 0xFF.
    std::uint8_t ReadPort(std::uint16_t) override { return 0xFF; }
    void WritePort(std::uint16_t, std::uint8_t) override {}
};

TEST(DeadBus, EveryReaderTakesItsAbsentChipPath)
{
    DeadBus bus;
    const ChipIdentity id = CheckChipIdentity(bus);
    EXPECT_EQ(id.value, -1);
    EXPECT_EQ(id.text, "FFFFFFFF");
    EXPECT_FALSE(id.matches);

    // Starts at {2, 2} so the check proves the reader overwrote it: 0xFF has 11 in both divisor
    // fields, giving 8 and 8.
    FanDivisor divisor{2, 2};
    ReadFanDivisors(bus, divisor);
    EXPECT_EQ(divisor, (FanDivisor{8, 8}));
    for (int fan = 1; fan <= kFanCount; ++fan) {
        // Every count reads 255, which means stopped.
        const FanReading r = ReadFanSpeed(bus, fan, divisor, FanPulses{1, 1, 1});
        EXPECT_TRUE(r.stopped) << "fan " << fan;
        EXPECT_EQ(r.rpm, 0);
    }
    for (int sensor = 1; sensor <= kThermometerCount; ++sensor)
        EXPECT_EQ(ReadTemperature(bus, sensor, HalfDegree::Read), 255.0f) << "sensor " << sensor;
    for (const VoltageChannelInfo& info : kVoltageChannels)
        EXPECT_FLOAT_EQ(ReadVoltage(bus, info.channel), static_cast<float>(255 * info.voltsPerCount));
}

// The readers against the simulated chip, with raw readings pinned where a case needs them.
class SensorsOnChip : public testing::Test {
protected:
    // Each test gets a fresh chip file at power-on; io is the same object seen through the port
    // interface the readers take.
    std::unique_ptr<SimulatedChip> chip = test::OpenSimulatedChip(test::NewChipPath());
    PortIo& io = *chip;
};

// The power-on divisor register is 0x50. One selection serves both data reads, and the divisor
// reader relies on this: it reads the data port twice after a single select, as traced below.
TEST_F(SensorsOnChip, TheLatchServesBothDivisorReads)
{
    SelectRegister(io, reg::kFanDivisor);
    EXPECT_EQ(ReadData(io), 0x50);
    EXPECT_EQ(ReadData(io), 0x50);
}

// Fan 1's divisor is 1 << bits 4–5 and fan 2's is 1 << bits 6–7; the low nibble is ignored. For
// 0x9F, bits 4–5 are 01 (2) and bits 6–7 are 10 (4), giving {2, 4}.
TEST_F(SensorsOnChip, DivisorsComeFromTheirOwnBitsOnly)
{
    struct Case {
        std::uint8_t value;
        FanDivisor expected;
    };
    const Case cases[] = {{0x00, {1, 1}}, {0xF0, {8, 8}}, {0x5F, {2, 2}}, {0x9F, {2, 4}}, {0x60, {4, 2}}};
    for (const Case& c : cases) {
        WriteRegister(io, reg::kFanDivisor, c.value);
        FanDivisor divisor{};
        ReadFanDivisors(io, divisor);
        EXPECT_EQ(divisor, c.expected) << "0x47 = " << int(c.value);
    }
}

TEST_F(SensorsOnChip, HalfDegreeOnlyForExactly0x80)
{
    // Sensor 2's whole degrees live in bank 1's banked temperature register.
    chip->Poke(reg::kBankedTemperature, 41, 1);
    // Only a half byte of exactly 0x80 adds 0.5. 0x81 and 0xFF have bit 7 set but do not add it.
    const std::pair<std::uint8_t, float> cases[] = {{0x80, 41.5f}, {0xFF, 41.0f}, {0x81, 41.0f}, {0x00, 41.0f}};
    for (const auto& [half, expected] : cases) {
        chip->Poke(reg::kBankedHalfDegree, half, 1);
        EXPECT_EQ(ReadTemperature(io, 2, HalfDegree::Read), expected) << "0x51 = " << int(half);
    }
    chip->Poke(reg::kBankedHalfDegree, 0x80, 1);
    // Skip does not read the half byte at all, so even 0x80 gives a whole degree.
    EXPECT_EQ(ReadTemperature(io, 2, HalfDegree::Skip), 41.0f);
}

TEST_F(SensorsOnChip, TemperaturesAreUnsignedWholeDegrees)
{
    // 200 must not come back as -56, because readings are unsigned. Sensor 3's reading sits in
    // bank 2.
    chip->Poke(reg::kTemperature1, 200);
    chip->Poke(reg::kBankedTemperature, 200, 2);
    EXPECT_EQ(ReadTemperature(io, 1, HalfDegree::Read), 200.0f);
    EXPECT_EQ(ReadTemperature(io, 3, HalfDegree::Read), 200.0f);
}

TEST_F(SensorsOnChip, NegativeRailIsAMagnitude)
{
    chip->Poke(Info(VoltageChannel::N12).reading, 255);
    // Full scale, 255 counts, on the negative 12 V rail gives a positive 14.1576 V.
    EXPECT_NEAR(ReadVoltage(io, VoltageChannel::N12), 14.1576f, 1e-5f);
}

TEST_F(SensorsOnChip, FanSpeedUsesTheDivisorsJustRead)
{
    // 0x30 puts 11 in bits 4–5 (fan 1: 8) and 00 in bits 6–7 (fan 2: 1).
    WriteRegister(io, reg::kFanDivisor, 0x30); // fan 1 divisor 8, fan 2 divisor 1
    chip->Poke(reg::kFanCount1, 254);
    chip->Poke(reg::kFanCount1 + 1, 100);
    chip->Poke(reg::kFanCount1 + 2, 0);
    FanDivisor divisor{};
    ReadFanDivisors(io, divisor);
    const FanPulses pulses{1, 2, 1};
    // 1350000 / (254 × 1 × 8) = 664.4, rounded down.
    EXPECT_EQ(ReadFanSpeed(io, 1, divisor, pulses).rpm, 664);
    EXPECT_EQ(ReadFanSpeed(io, 2, divisor, pulses).rpm, 6750); // divisor 1, pulses 2
    // A count of 0 is reported stopped rather than divided by.
    EXPECT_TRUE(ReadFanSpeed(io, 3, divisor, pulses).stopped);
}

// Each reader's port traffic exactly: a select before every register, none between the two divisor reads.
TEST_F(SensorsOnChip, ReadersTouchTheirRegistersInOrder)
{
    using A = test::PortAccess;
    // Each access is {write, port, value}; a read records the value it returned.
    constexpr std::uint16_t addr = kAddressPort, data = kDataPort;
    test::RecordingPortIo bus(io);
    // Clears the recording, runs one reader and returns only that reader's accesses.
    const auto traceOf = [&bus](auto&& read) {
        bus.trace.clear();
        read();
        return bus.trace;
    };
    FanDivisor divisor{};
    // clang-format off
    EXPECT_EQ(traceOf([&] { CheckChipIdentity(bus); }),
              (std::vector<A>{{true, addr, 0x4E}, {true, data, 0x80}, {true, addr, 0x4F}, {false, data, 0x5C},
                              {true, addr, 0x4E}, {true, data, 0x00}, {true, addr, 0x4F}, {false, data, 0xA3}}));
    // Sensor 3 writes 2 to 0x4E, then reads the whole degrees at 0x50 (44 at power-on) and the
    // half byte at 0x51. The bank is not restored afterwards.
    EXPECT_EQ(traceOf([&] { ReadTemperature(bus, 3, HalfDegree::Read); }),
              (std::vector<A>{{true, addr, 0x4E}, {true, data, 2}, {true, addr, 0x50}, {false, data, 44},
                              {true, addr, 0x51}, {false, data, 0x00}}));
    // clang-format on
    EXPECT_EQ(traceOf([&] { ReadTemperature(bus, 2, HalfDegree::Skip); }),
              (std::vector<A>{{true, addr, 0x4E}, {true, data, 1}, {true, addr, 0x50}, {false, data, 41}}));
    // The readers below select no bank, so bank 0 is set directly on the chip, outside the
    // recording.
    WriteRegister(io, reg::kBankSelect, 0);
    // One address select, then two data reads with no reselect.
    EXPECT_EQ(traceOf([&] { ReadFanDivisors(bus, divisor); }),
              (std::vector<A>{{true, addr, 0x47}, {false, data, 0x50}, {false, data, 0x50}}));
    // Fan 3 needs only its count register, 0x2A: the divisors are passed in, not read.
    EXPECT_EQ(traceOf([&] {
                  ReadFanSpeed(bus, 3, divisor, FanPulses{1, 1, 1});
              }),
              (std::vector<A>{{true, addr, 0x2A}, {false, data, 233}}));
    // Likewise a voltage is a single select and read, here 0x26.
    EXPECT_EQ(traceOf([&] { ReadVoltage(bus, VoltageChannel::N5); }),
              (std::vector<A>{{true, addr, 0x26}, {false, data, 208}}));
}

TEST_F(SensorsOnChip, IdentityCheckMatchesAndLeavesBankZero)
{
    // ASSERT, because the later check for 0 would prove nothing if bank select already held 0.
    ASSERT_EQ(chip->Peek(reg::kBankSelect), 0x80); // power-on value
    const ChipIdentity id = CheckChipIdentity(io);
    EXPECT_TRUE(id.matches);
    EXPECT_EQ(id.text, "5CA3");
    // The identity check's last bank-select write, 0x00, stays in place.
    EXPECT_EQ(chip->Peek(reg::kBankSelect), 0);
}

} // namespace
} // namespace zorva
