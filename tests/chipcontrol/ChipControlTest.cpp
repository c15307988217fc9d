/*
 * Checks the chip-control setters, which turn ChipSettings into limit counts, divisor bits and
 * beep bits on the chip and store what they computed back into the settings. Each runs against the
 * simulated chip from SimChipTest, with registers seeded by Poke and checked with Peek. A
 * recording bus pins the port sequence where a setter reads and rewrites one register. The limit
 * setters return whether the computed count fit in a byte, and a count that did not fit is still
 * written, held at 0 or 255.
 */
#include "chip/ChipControl.h"

#include "tests/chipcontrol/SimChipFixture.h"

namespace zorva::test {
namespace {

using ChipControlTest = SimChipTest;

TEST(VoltageWindowTest, NominalWidenedByTolerance)
{
    // The tolerance is a percentage: 2.2 V ± 5% is 2.09 to 2.31 V.
    const VoltageWindow core = ComputeVoltageWindow(5, 2.2f);
    EXPECT_FLOAT_EQ(core.upper, 2.31f);
    EXPECT_FLOAT_EQ(core.lower, 2.09f);
    // Zero tolerance gives a window of the nominal voltage alone.
    const VoltageWindow exact = ComputeVoltageWindow(0, 3.5f);
    EXPECT_EQ(exact.upper, 3.5f);
    EXPECT_EQ(exact.lower, 3.5f);
}

TEST(VoltageWindowTest, NominalPerChannel)
{
    ChipSettings settings;
    // Only the first three channels take their nominal from settings. The +5 and +12 V rails and
    // both negative rails are fixed, the negative ones as magnitudes.
    settings.nominal = {1.5f, 1.8f, 3.3f};
    EXPECT_EQ(NominalVoltage(settings, VoltageChannel::Core1), 1.5f);
    EXPECT_EQ(NominalVoltage(settings, VoltageChannel::Core2), 1.8f);
    EXPECT_EQ(NominalVoltage(settings, VoltageChannel::IO), 3.3f);
    EXPECT_EQ(NominalVoltage(settings, VoltageChannel::P5), 5.0f);
    EXPECT_EQ(NominalVoltage(settings, VoltageChannel::N5), 5.0f);
    EXPECT_EQ(NominalVoltage(settings, VoltageChannel::P12), 12.0f);
    EXPECT_EQ(NominalVoltage(settings, VoltageChannel::N12), 12.0f);
}

TEST_F(ChipControlTest, VoltageLimitCountsRoundDownAndHoldAtTheByteEnds)
{
    struct Case {
        VoltageChannel channel;
        std::uint8_t tolerance;
        float nominal; // Core 1, Core 2 and I/O only
        std::uint8_t upperReg, upper, lowerReg, lower;
        bool fits;
    };
    // Each count is the window bound divided by the channel's scale, rounded down: +12 V at 5% is
    // 12.6 V, or 207.24 counts, written as 207. I/O at 4.2 V and 5% needs 275.6 counts, so 255 is
    // written. A tolerance of 250 drives the lower bound below zero, held at 0.
    const Case cases[] = {
        {VoltageChannel::Core1, 5, 2.2f, 0x2B, 144, 0x2C, 130, true},
        {VoltageChannel::P12, 5, 0, 0x33, 207, 0x34, 187, true}, // Int(207.24), Int(187.5)
        {VoltageChannel::N12, 10, 0, 0x35, 237, 0x36, 194, true},
        {VoltageChannel::Core1, 0, 2.2f, 0x2B, 137, 0x2C, 137, true},
        {VoltageChannel::IO, 5, 4.2f, 0x2F, 255, 0x30, 249, false}, // 275.6 held at 255
        {VoltageChannel::Core1, 3, 4.0f, 0x2B, 255, 0x2C, 242, false},
        {VoltageChannel::Core2, 250, 2.2f, 0x2D, 255, 0x2E, 0, false}, // a stray stored tolerance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << Index(c.channel) << " p=" << int(c.tolerance));
        ChipSettings settings;
        settings.tolerance = c.tolerance;
        settings.nominal = {c.nominal, c.nominal, c.nominal};
        // The flag is false in each case here where a count was held at 0 or 255.
        EXPECT_EQ(SetVoltageLimits(chip(), settings, c.channel), c.fits);
        EXPECT_EQ(chip().Peek(c.upperReg), c.upper);
        EXPECT_EQ(chip().Peek(c.lowerReg), c.lower);
        // The settings keep the volt window, not the held counts, so I/O still shows 4.41 V where
        // 255 was written.
        const VoltageWindow expected = ComputeVoltageWindow(c.tolerance, NominalVoltage(settings, c.channel));
        EXPECT_EQ(settings.voltageLimits[Index(c.channel)].upper, expected.upper);
        EXPECT_EQ(settings.voltageLimits[Index(c.channel)].lower, expected.lower);
    }
}

TEST_F(ChipControlTest, VoltageAlarmWritesLimitsSwitchAndOnlyItsBeepBit)
{
    struct Case {
        VoltageChannel channel;
        std::uint8_t upperReg, upper, lowerReg, lower, beepReg, mask;
    };
    // Default settings: p = 5, Core 2.2 V, I/O 3.5 V.
    const Case cases[] = {
        {VoltageChannel::Core1, 0x2B, 144, 0x2C, 130, 0x56, 0x01},
        {VoltageChannel::Core2, 0x2D, 144, 0x2E, 130, 0x56, 0x02},
        {VoltageChannel::IO, 0x2F, 229, 0x30, 207, 0x56, 0x04},
        {VoltageChannel::P5, 0x31, 195, 0x32, 176, 0x56, 0x08},
        {VoltageChannel::P12, 0x33, 207, 0x34, 187, 0x57, 0x01},
        {VoltageChannel::N12, 0x35, 226, 0x36, 205, 0x57, 0x02},
        {VoltageChannel::N5, 0x37, 218, 0x38, 197, 0x57, 0x04},
    };
    // Default settings write 144 and 130 for both cores. The first four channels beep through bits
    // 0–3 of 0x56 and the last three through bits 0–2 of 0x57.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << Index(c.channel));
        // The beep registers start at 0x20 and 0x80, so a set bit shows against a known
        // background.
        chip().Poke(0x56, 0x20);
        chip().Poke(0x57, 0x80);
        chip().Poke(c.upperReg, 0);
        chip().Poke(c.lowerReg, 0);
        ChipSettings settings;
        // The other beep register must come through unchanged.
        const std::uint8_t otherReg = c.beepReg == 0x56 ? 0x57 : 0x56;
        const std::uint8_t other = chip().Peek(otherReg);
        const std::uint8_t before = chip().Peek(c.beepReg);

        EXPECT_TRUE(SetVoltageAlarm(chip(), settings, c.channel, true));
        EXPECT_EQ(chip().Peek(c.upperReg), c.upper);
        EXPECT_EQ(chip().Peek(c.lowerReg), c.lower);
        EXPECT_TRUE(settings.voltageAlarm[Index(c.channel)]);
        EXPECT_EQ(chip().Peek(c.beepReg), before | c.mask);
        EXPECT_EQ(chip().Peek(otherReg), other);

        // Switching off clears just that bit, restoring the register's earlier value.
        EXPECT_TRUE(SetVoltageAlarm(chip(), settings, c.channel, false));
        EXPECT_FALSE(settings.voltageAlarm[Index(c.channel)]);
        EXPECT_EQ(chip().Peek(c.beepReg), before);
    }
}

TEST_F(ChipControlTest, VoltageAlarmReportsALimitThatDidNotFit)
{
    ChipSettings settings;
    // nominal[2] is I/O; 4.41 V is beyond the upper count's range.
    settings.nominal[2] = 4.2f;
    // Returns false, yet the switch is recorded as on and the held 255 is written.
    EXPECT_FALSE(SetVoltageAlarm(chip(), settings, VoltageChannel::IO, true));
    EXPECT_EQ(chip().Peek(0x2F), 255);
    EXPECT_TRUE(settings.voltageAlarm[Index(VoltageChannel::IO)]);
}

TEST_F(ChipControlTest, FanLowLimitCount)
{
    struct Case {
        int fan;
        std::uint8_t divisor; // of fans 1 and 2
        std::uint8_t pulses;
        std::int16_t limit;
        std::uint8_t count;
        bool fits;
    };
    // The count is 1350000 / (limit × divisor × pulses), rounded down, and fits below 256. 3000
    // rpm at divisor 2 gives 225; 2637 gives 255.97, still fitting as 255, while 2636 gives 256.07
    // and does not. A limit of 0 or below writes 255 and counts as fitting. A zero pulse factor or
    // divisor writes 255 and reports false.
    const Case cases[] = {
        {1, 2, 1, 3000, 225, true},  {1, 2, 1, 2000, 255, false},
        {1, 2, 1, 0, 255, true}, // no limit
        {1, 2, 1, -100, 255, true},  {1, 8, 2, 4000, 21, true},
        {1, 2, 1, 2637, 255, true},                              // 1350000 / 5274 just under 256
        {1, 2, 1, 2636, 255, false},                             // 1350000 / 5272 just over
        {2, 4, 1, 3000, 112, true},  {3, 8, 1, 3000, 225, true}, // fan 3 always divides by 2
        {1, 2, 0, 3000, 255, false},                             // a pulse factor of 0 gives no count
        {1, 0, 1, 3000, 255, false}, {2, 8, 2, 32767, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fan " << c.fan << " limit " << c.limit);
        // Fan n's limit register is 0x3A + n, seeded with 0x11 so a missed write shows.
        const auto reg = static_cast<std::uint8_t>(0x3A + c.fan);
        chip().Poke(reg, 0x11);
        ChipSettings settings;
        settings.fanDivisor = {c.divisor, c.divisor};
        settings.fanPulses = {c.pulses, c.pulses, c.pulses};
        EXPECT_EQ(SetFanLowLimit(chip(), settings, c.fan, c.limit), c.fits);
        EXPECT_EQ(chip().Peek(reg), c.count);
    }
}

TEST_F(ChipControlTest, FanLowLimitBeepBitFollowsTheFanAlarmSwitch)
{
    struct Case {
        int fan;
        std::uint8_t beepReg, mask;
    };
    // Fans 1 and 2 beep through bits 6 and 7 of 0x56, fan 3 through bit 3 of 0x57.
    const Case cases[] = {{1, 0x56, 0x40}, {2, 0x56, 0x80}, {3, 0x57, 0x08}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fan " << c.fan);
        chip().Poke(0x56, 0x20);
        chip().Poke(0x57, 0x80);
        const std::uint8_t before = chip().Peek(c.beepReg);
        ChipSettings settings;
        settings.fanAlarm[static_cast<std::size_t>(c.fan - 1)] = true;
        // Each call sets or clears the bit from settings.fanAlarm.
        SetFanLowLimit(chip(), settings, c.fan, 3000);
        EXPECT_EQ(chip().Peek(c.beepReg), before | c.mask);
        settings.fanAlarm[static_cast<std::size_t>(c.fan - 1)] = false;
        SetFanLowLimit(chip(), settings, c.fan, 3000);
        EXPECT_EQ(chip().Peek(c.beepReg), before);
    }
}

TEST_F(ChipControlTest, TemperatureLimitOfBankedSensors)
{
    struct Case {
        int sensor;
        bool enabled;
        std::uint8_t hysteresis, overTemp;
    };
    // Sensors 2 and 3 sit in banks 1 and 2. When enabled, hysteresis 50 goes to 0x53 and limit 55
    // to 0x55; when disabled, both become 80.
    const Case cases[] = {{2, true, 50, 55}, {2, false, 80, 80}, {3, true, 50, 55}, {3, false, 80, 80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sensor " << c.sensor << (c.enabled ? " enabled" : " disabled"));
        const int bank = c.sensor - 1;
        // With banks 1 and 2, 3 - bank is the other one.
        const int otherBank = 3 - bank;
        // Fills 0x53–0x56 of both banks with 0xAA so a write to the wrong bank shows.
        for (std::uint8_t r = 0x53; r <= 0x56; ++r) {
            chip().Poke(r, 0xAA, 1);
            chip().Poke(r, 0xAA, 2);
        }
        chip().Poke(0x56, 0x35); // beep control 1 in bank 0

        SetTemperatureLimit(chip(), c.sensor, 55, 50, c.enabled);
        EXPECT_EQ(chip().Peek(0x53, bank), c.hysteresis);
        // 0x54 and this bank's 0x56 are cleared either way.
        EXPECT_EQ(chip().Peek(0x54, bank), 0);
        EXPECT_EQ(chip().Peek(0x55, bank), c.overTemp);
        EXPECT_EQ(chip().Peek(0x56, bank), 0);
        EXPECT_EQ(chip().Peek(0x53, otherBank), 0xAA);
        EXPECT_EQ(chip().Peek(0x56, otherBank), 0xAA);
        // Bank 0's register at the same address is untouched, and bank select is left at 0.
        EXPECT_EQ(chip().Peek(0x56), 0x35);
        EXPECT_EQ(chip().Peek(0x4E), 0);
    }
}

TEST_F(ChipControlTest, TemperatureLimitOfSensor1WritesLimitsEitherWay)
{
    chip().Poke(0x56, 0xFF);
    // Sensor 1 uses 0x39 and 0x3A in bank 0 and writes both even when disabled. Disabling clears
    // bit 4 of 0x56, so 0xFF becomes 0xEF.
    SetTemperatureLimit(chip(), 1, 55, 50, false);
    EXPECT_EQ(chip().Peek(0x39), 55);
    EXPECT_EQ(chip().Peek(0x3A), 50);
    EXPECT_EQ(chip().Peek(0x56), 0xEF);

    chip().Poke(0x56, 0x20);
    // Enabling sets bit 4: 0x20 becomes 0x30.
    SetTemperatureLimit(chip(), 1, 60, 57, true);
    EXPECT_EQ(chip().Peek(0x39), 60);
    EXPECT_EQ(chip().Peek(0x3A), 57);
    EXPECT_EQ(chip().Peek(0x56), 0x30);
    EXPECT_EQ(chip().Peek(0x4E), 0);
}

TEST_F(ChipControlTest, FanDivisorReplacesOnlyThatFansBits)
{
    struct Case {
        int fan;
        std::uint8_t divisor, after;
        FanDivisor stored;
    };
    // From 0x5A, fan 1's bits 4–5 go from 01 to 10 for divisor 4, giving 0x6A; fan 2's bits 6–7
    // become 11 for 8, giving 0xDA. Fan 3, and divisors 3 and 0, change neither the register nor
    // the stored {2, 2}.
    const Case cases[] = {
        {1, 4, 0x6A, {4, 2}}, {2, 8, 0xDA, {2, 8}}, {1, 1, 0x4A, {1, 2}}, {3, 8, 0x5A, {2, 2}}, // fan 3 is fixed at 2
        {1, 3, 0x5A, {2, 2}},                                                                   // no such divisor
        {2, 0, 0x5A, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fan " << c.fan << " divisor " << int(c.divisor));
        chip().Poke(0x47, 0x5A);
        ChipSettings settings;
        SetFanDivisor(chip(), settings, c.fan, c.divisor);
        EXPECT_EQ(chip().Peek(0x47), c.after);
        EXPECT_EQ(settings.fanDivisor, c.stored);
    }
}

TEST_F(ChipControlTest, FanDivisorSelectsOnceForReadAndWrite)
{
    chip().Poke(0x47, 0x5A);
    RecordingPortIo bus(chip());
    ChipSettings settings;
    SetFanDivisor(bus, settings, 1, 4);
    // One select, the read of 0x5A, then the new value written straight back to the data port.
    const std::vector<PortAccess> expected{{true, kAddressPort, 0x47},
                                           {false, kDataPort, 0x5A},
                                           {true, kDataPort, 0x6A}};
    EXPECT_EQ(bus.trace, expected);
}

TEST_F(ChipControlTest, BeepSwitchesTouchOnlyTheirBit)
{
    struct Case {
        void (*set)(PortIo&, bool);
        std::uint8_t mask;
    };
    // Both switches live in 0x57: the hardware beep in bit 7 and the case-open beep in bit 4.
    const Case cases[] = {{SetHardwareBeep, 0x80}, {SetCaseOpenBeep, 0x10}};
    for (const Case& c : cases) {
        // Starting from all clear, all set and a mixed pattern shows that no other bit moves.
        for (const std::uint8_t start : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x6B}}) {
            SCOPED_TRACE(testing::Message() << "mask " << int(c.mask) << " from " << int(start));
            chip().Poke(0x56, 0x20);
            chip().Poke(0x57, start);
            c.set(chip(), true);
            EXPECT_EQ(chip().Peek(0x57), start | c.mask);
            c.set(chip(), false);
            EXPECT_EQ(chip().Peek(0x57), start & ~c.mask);
            EXPECT_EQ(chip().Peek(0x56), 0x20);
        }
    }
}

TEST_F(ChipControlTest, BeepBitIsReadModifyWriteWithSecondSelection)
{
    chip().Poke(0x57, 0x80);
    RecordingPortIo bus(chip());
    SetCaseOpenBeep(bus, true);
    // Unlike SetFanDivisor, this setter selects 0x57 again before writing back the value it read,
    // with bit 4 set.
    const std::vector<PortAccess> expected{{true, kAddressPort, 0x57},
                                           {false, kDataPort, 0x80},
                                           {true, kAddressPort, 0x57},
                                           {true, kDataPort, 0x90}};
    EXPECT_EQ(bus.trace, expected);
}

} // namespace
} // namespace zorva::test
