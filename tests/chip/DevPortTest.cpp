/*
 * Tests DevPort, which reaches I/O ports through a file in which byte n is port n. Also tests
 * PortOwner, which reads an ioports listing, and OpenChip, which picks a backend from ZORVA_CHIP.
 * Each DevPortTest gets a scratch folder holding a 0x400-byte device file filled with 0xAB and a
 * listing that claims no chip port. The tests show that only the address and data ports are
 * written and that other ports read 0xFF. They also show that a claiming driver or a missing
 * device stops Open with an error naming it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include <QByteArray>
#include <QFile>

#include "chip/DevPort.h"
#include "chip/OpenChip.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva {
namespace {

QByteArray ReadAll(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void WriteAll(const std::string& path, const QByteArray& bytes)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A regular file stands in for /dev/port: byte n is port n.
class DevPortTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string folder = test::NewScratchFolder("devport").toStdString();
        device = folder + "/port";
        ioports = folder + "/ioports";
        // 0x400 bytes cover every port the tests touch, up to 0x3FF, and the 0xAB fill shows any
        // stray write as a changed byte.
        WriteAll(device, QByteArray(0x400, '\xAB'));
        // Only a bus window and an unrelated entry appear, so Open finds no owner and goes ahead.
        WriteAll(ioports, "0000-0cf7 : PCI Bus 0000:00\n  0060-0060 : keyboard\n");
    }
    std::string device, ioports;
};

TEST_F(DevPortTest, TouchesOnlyTheChipPorts)
{
    PortOpenResult opened = DevPort::Open(device, ioports);
    ASSERT_TRUE(opened.port) << opened.error;
    PortIo& io = *opened.port;
    io.WritePort(kAddressPort, 0x4E);
    io.WritePort(kDataPort, 0x80);
    QByteArray expected(0x400, '\xAB');
    expected[kAddressPort] = '\x4E';
    expected[kDataPort] = '\x80';
    EXPECT_EQ(ReadAll(device), expected);
    EXPECT_EQ(io.ReadPort(kAddressPort), 0x4E);
    EXPECT_EQ(io.ReadPort(kDataPort), 0x80);

    // Ports other than the chip's two: each write is dropped and each read answers 0xFF.
    for (const std::uint16_t port : std::initializer_list<std::uint16_t>{0x0, 0x80, 0x294, 0x297, 0x3FF}) {
        io.WritePort(port, 0x01);
        EXPECT_EQ(io.ReadPort(port), 0xFF) << "port " << port; // refused, as a dead bus
    }
    // The file still matches expected, so the refused writes never reached it.
    EXPECT_EQ(ReadAll(device), expected);
}

TEST_F(DevPortTest, RefusesWhenADriverOwnsThePorts)
{
    // A driver entry nested under the bus window makes Open fail. The error quotes the driver's
    // name and names ZORVA_CHIP=sim as the way round it.
    WriteAll(ioports, "0000-0cf7 : PCI Bus 0000:00\n  0290-0297 : w83781d\n");
    const PortOpenResult opened = DevPort::Open(device, ioports);
    EXPECT_FALSE(opened.port);
    EXPECT_NE(opened.error.find("\"w83781d\""), std::string::npos) << opened.error;
    EXPECT_NE(opened.error.find("ZORVA_CHIP=sim"), std::string::npos) << opened.error;
}

TEST_F(DevPortTest, MissingDeviceIsAnError)
{
    const PortOpenResult opened = DevPort::Open(device + ".missing", ioports);
    EXPECT_FALSE(opened.port);
    EXPECT_NE(opened.error.find(device + ".missing"), std::string::npos) << opened.error;
}

TEST(PortOwner, OnlyADriverClaimCounts)
{
    // Each pair is a listing and the owner PortOwner must return, with an empty string meaning no
    // claim. A range stopping at 0294 and another starting at 0297 leave 0295 to 0296 free and
    // give no owner, while 0296-0296 counts. With nested entries, the innermost name is returned.
    const std::pair<const char*, const char*> cases[] = {
        {"0000-0cf7 : PCI Bus 0000:00\n  0290-0297 : w83781d\n", "w83781d"},
        {"0000-0cf7 : PCI Bus 0000:00\n  0290-029f : pnp 00:0b\n    0295-0296 : w83627hf\n", "w83627hf"},
        {"0296-0296 : probe\n", "probe"},
        // Bus windows and firmware reservations cover the ports on ordinary machines.
        {"0000-0cf7 : PCI Bus 0000:00\n  0290-029f : pnp 00:0b\n0d00-ffff : PCI Bus 0000:00\n", ""},
        {"  0290-0294 : below\n  0297-029f : above\n", ""},
        {"0000-0000 : PCI Bus 0000:00\n  0000-0000 : w83781d\n", ""}, // what non-root readers see
        {"zz-yy : x\nno range here\n", ""},
    };
    // The listing is printed on failure so the failing case can be seen.
    for (const auto& [text, owner] : cases)
        EXPECT_EQ(PortOwner(text), owner) << text;
}

// ZORVA_CHIP for one test, put back afterwards.
class ChipChoice {
public:
    // The earlier value is saved so the destructor can put it back, or unset the variable if there
    // was none.
    explicit ChipChoice(const char* value)
    {
        if (const char* old = std::getenv("ZORVA_CHIP"))
            saved_ = old;
        ::setenv("ZORVA_CHIP", value, 1);
    }
    ~ChipChoice()
    {
        if (saved_)
            ::setenv("ZORVA_CHIP", saved_->c_str(), 1);
        else
            ::unsetenv("ZORVA_CHIP");
    }

private:
    std::optional<std::string> saved_;
};

TEST(OpenChip, UnknownBackendIsNamedInTheError)
{
    ChipChoice choice("bogus");
    // OpenChip reads ZORVA_CHIP; an unknown value gives no port and an error that repeats the
    // setting.
    const PortOpenResult opened = OpenChip();
    EXPECT_FALSE(opened.port);
    EXPECT_NE(opened.error.find("ZORVA_CHIP=bogus"), std::string::npos) << opened.error;
}

TEST(OpenChip, SimOpensTheSimulatedChip)
{
    ChipChoice choice("sim");
    const PortOpenResult opened = OpenChip();
    ASSERT_TRUE(opened.port) << opened.error;
    // A register read through the address and data ports has to reach the simulated chip's
    // register file for the expected value to come back.
    opened.port->WritePort(kAddressPort, 0x58);
    EXPECT_EQ(opened.port->ReadPort(kDataPort), 0x10);
}

} // namespace
} // namespace zorva
