/*
 * Checks InitialiseChip on the simulated chip: which bits it changes in four configuration
 * registers and which beep registers it sets outright. It also checks the value it writes to 0x52
 * in banks 1 and 2, and the order of those writes on the bus, ending with bank 0 selected.
 */
#include "chip/ChipInit.h"

#include "tests/chipcontrol/SimChipFixture.h"

namespace zorva::test {
namespace {

using ChipInitTest = SimChipTest;

TEST_F(ChipInitTest, SetsTheStartUpState)
{
    // Each seeded value differs from what the routine leaves, so every write shows.
    chip().Poke(0x40, 0x48);
    chip().Poke(0x4A, 0xFF);
    chip().Poke(0x4C, 0xFF);
    chip().Poke(0x4D, 0xFF);
    chip().Poke(0x56, 0xDF);
    chip().Poke(0x57, 0x7F);
    chip().Poke(0x52, 0x00); // bank 0's 0x52 is not a sensor's configuration
    chip().Poke(0x52, 0x00, 1);
    chip().Poke(0x52, 0x00, 2);

    InitialiseChip(chip());

    // 0x48 becomes 0x09: bit 0 is set, bit 6 cleared and bit 3 kept.
    EXPECT_EQ(chip().Peek(0x40), 0x09);
    EXPECT_EQ(chip().Peek(0x4A), 0x77);
    EXPECT_EQ(chip().Peek(0x4C), 0xE7);
    EXPECT_EQ(chip().Peek(0x4D), 0xBF);
    // The beep registers are written whole, not masked.
    EXPECT_EQ(chip().Peek(0x56), 0x20);
    EXPECT_EQ(chip().Peek(0x57), 0x80);
    EXPECT_EQ(chip().Peek(0x52, 1), 0x18);
    EXPECT_EQ(chip().Peek(0x52, 2), 0x18);
    // Bank 0's 0x52 keeps its 0.
    EXPECT_EQ(chip().Peek(0x52), 0x00);
    EXPECT_EQ(chip().Peek(0x4E), 0);
}

// From all zeros only bit 0 of 0x40 appears; the masks on 0x4A, 0x4C and 0x4D only clear bits.
TEST_F(ChipInitTest, KeepsTheOtherBitsOfTheModifiedRegisters)
{
    chip().Poke(0x40, 0x00);
    chip().Poke(0x4A, 0x00);
    chip().Poke(0x4C, 0x00);
    chip().Poke(0x4D, 0x00);
    InitialiseChip(chip());
    EXPECT_EQ(chip().Peek(0x40), 0x01);
    EXPECT_EQ(chip().Peek(0x4A), 0x00);
    EXPECT_EQ(chip().Peek(0x4C), 0x00);
    EXPECT_EQ(chip().Peek(0x4D), 0x00);
}

// Register writes in bus order, so a bank switched too late or too early shows.
TEST_F(ChipInitTest, WritesInStartUpOrder)
{
    chip().Poke(0x40, 0x48);
    chip().Poke(0x4A, 0xFF);
    chip().Poke(0x4C, 0x01);
    chip().Poke(0x4D, 0x55);
    RecordingPortIo bus(chip());
    InitialiseChip(bus);

    std::vector<std::pair<int, int>> writes; // register, value
    int selected = -1;
    // Pairs each data write with the register selected last; reads are skipped.
    for (const PortAccess& a : bus.trace) {
        if (a.write && a.port == kAddressPort)
            selected = a.value;
        else if (a.write)
            writes.emplace_back(selected, a.value);
    }
    // 0x4C is written back as 0x01 even though it is unchanged, and each bank's 0x52 write follows
    // its own bank select.
    const std::vector<std::pair<int, int>> expected{
        {0x40, 0x09}, {0x4A, 0x77}, {0x4C, 0x01}, {0x4D, 0x15}, {0x56, 0x20}, {0x57, 0x80},
        {0x4E, 1},    {0x52, 0x18}, {0x4E, 2},    {0x52, 0x18}, {0x4E, 0},
    };
    EXPECT_EQ(writes, expected);
}

} // namespace
} // namespace zorva::test
