/*
 * Tests the checks that decide whether the chip's I/O ports may be used directly, and ZORVA_CHIP's
 * choice of backend in OpenChip. PortOwner is fed ioports-style listings as text. PortsClaimedBy
 * gets a scratch sysfs root plus a listing file, and ChipChoice sets ZORVA_CHIP for one test and
 * restores it when the test ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include <QByteArray>
#include <QDir>
#include <QFile>

#include "chip/DriverCheck.h"
#include "chip/OpenChip.h"
#include "tests/support/ScratchEnvironment.h"

namespace zorva {
namespace {

void WriteAll(const std::string& path, const QByteArray& bytes)
{
    QFile file(QString::fromStdString(path));
    // An ASSERT failure here returns only from this helper; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(PortOwner, OnlyADriverClaimCounts)
{
    // A claim counts when its range covers ports inside 0295-0296. The below/above pair stop just
    // short on each side and give no owner, as do bus windows, pnp entries, zeroed addresses and
    // unparsable lines.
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
    for (const auto& [text, owner] : cases)
        EXPECT_EQ(PortOwner(text), owner) << text;
}

// What keeps the port path off the chip, wherever a driver shows itself.
TEST(PortsClaimedBy, ALoadedDriverAnOwnerOrAListingThatCannotTellRefuses)
{
    // Holds only a bus window and a pnp entry, so on its own it gives no refusal.
    const std::string clean = "0000-0cf7 : PCI Bus 0000:00\n  0290-029f : pnp 00:0b\n";
    struct Case {
        const char* sysfsEntry; // a folder made under the sysfs root, or ""
        const char* ioports;    // the listing's text, or nullptr for an unreadable one
        const char* expected;   // a piece of the refusal, or "" for none
    };
    const Case cases[] = {
        {"", clean.c_str(), ""},
        {"bus/i2c/drivers/w83781d", clean.c_str(), "w83781d is loaded"},
        {"bus/isa/drivers/w83781d", clean.c_str(), "w83781d is loaded"},
        {"module/w83781d", clean.c_str(), "w83781d is loaded"},
        {"", "0000-0cf7 : PCI Bus 0000:00\n  0295-0296 : w83627hf\n", "\"w83627hf\" owns"},
        {"", "0000-0000 : PCI Bus 0000:00\n  0000-0000 : keyboard\n", "shows no addresses"},
        {"", nullptr, "cannot be read"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh folder, so one case's driver folder cannot reach the next.
        const std::string root = test::NewScratchFolder("sysfs").toStdString();
        if (*c.sysfsEntry)
            QDir().mkpath(QString::fromStdString(root + "/" + c.sysfsEntry));
        const std::string ioports = root + "/ioports";
        // A null listing writes no file, so PortsClaimedBy meets an unreadable path.
        if (c.ioports)
            WriteAll(ioports, c.ioports);
        const std::string refusal = PortsClaimedBy(root, ioports);
        if (!*c.expected) {
            EXPECT_EQ(refusal, "");
            continue;
        }
        EXPECT_NE(refusal.find(c.expected), std::string::npos) << refusal;
        // When the listing is unreadable or starts with zeroed addresses, it cannot answer, so the
        // refusal must also ask for a check by hand.
        if (!c.ioports || std::string(c.ioports).find("0000-0000") == 0) {
            EXPECT_NE(refusal.find("check by hand"), std::string::npos) << refusal;
        }
    }
}

// ZORVA_CHIP for one test, put back afterwards.
class ChipChoice {
public:
    explicit ChipChoice(const char* value)
    {
        // The old value is copied into a string before setenv runs, because setenv may invalidate
        // the pointer getenv returned.
        if (const char* old = std::getenv("ZORVA_CHIP"))
            saved_ = old;
        ::setenv("ZORVA_CHIP", value, 1);
    }
    ~ChipChoice()
    {
        // Puts back the value found at construction, or removes the variable if there was none.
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
    const PortOpenResult opened = OpenChip();
    EXPECT_FALSE(opened.port);
    EXPECT_NE(opened.error.find("ZORVA_CHIP=bogus"), std::string::npos) << opened.error;
}

TEST(OpenChip, SimOpensTheSimulatedChip)
{
    ChipChoice choice("sim");
    const PortOpenResult opened = OpenChip();
    ASSERT_TRUE(opened.port) << opened.error;
    // Writes an index to the address port and expects the simulated chip's value for it on the
    // data port.
    opened.port->WritePort(kAddressPort, 0x58);
    EXPECT_EQ(opened.port->ReadPort(kDataPort), 0x10);
}

} // namespace
} // namespace zorva
