/*
 * Checks that KeptRegisters identifies as a W83781D and keeps written values, banked where the
 * chip banks them.
 */
#include <gtest/gtest.h>

#include "chip/RegisterAccess.h"
#include "chip/Sensors.h"
#include "readings/KeptRegisters.h"

namespace zorva {
namespace {

TEST(KeptRegisters, AnswersAsAW83781dAndKeepsWhatIsWritten)
{
    KeptRegisters chip;
    const ChipIdentity identity = CheckChipIdentity(chip);
    EXPECT_TRUE(identity.matches);
    EXPECT_EQ(identity.text, "5CA3");
    EXPECT_EQ(ReadRegister(chip, 0x58), 0x10);
    WriteRegister(chip, 0x58, 0x30); // the identity is not the program's to change
    EXPECT_EQ(ReadRegister(chip, 0x58), 0x10);

    WriteRegister(chip, 0x39, 60); // temp1 limit
    // Register 0x53 keeps a separate value under each bank select, while 0x47 is one register in
    // every bank.
    WriteRegister(chip, reg::kBankSelect, 1);
    WriteRegister(chip, 0x53, 75);   // temp2 limit, bank 1
    WriteRegister(chip, 0x47, 0x50); // bank 0's, whatever the bank
    WriteRegister(chip, reg::kBankSelect, 2);
    WriteRegister(chip, 0x53, 80);
    EXPECT_EQ(ReadRegister(chip, 0x47), 0x50);
    // Bank 2 reads its own 80; switching back to banks 1 and 0 shows 75 and 60 were kept.
    EXPECT_EQ(ReadRegister(chip, 0x53), 80);
    WriteRegister(chip, reg::kBankSelect, 1);
    EXPECT_EQ(ReadRegister(chip, 0x53), 75);
    WriteRegister(chip, reg::kBankSelect, 0);
    EXPECT_EQ(ReadRegister(chip, 0x39), 60);
    EXPECT_FALSE(chip.SharesAddressLatch());
}

} // namespace
} // namespace zorva
