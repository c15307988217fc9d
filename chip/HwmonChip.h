#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "HwmonDevice.h"
#include "PortIo.h"

namespace zorva {

// The W83781D's register window made from the kernel driver's sysfs files, so everything above the
// ports works unchanged and without privileges. Reads turn the driver's millivolts, millidegrees and
// rpm back into the raw registers; writes of limits, divisors and beep bits go to the matching
// files; registers the driver keeps to itself (configuration, sensor setup) are held here only.
// A file that cannot be read, or holds no value the driver could give, still gives a byte, and
// TakeReadFault says why; when the device goes away, BeginPass looks for it again.
class HwmonChip final : public PortIo {
public:
    static PortOpenResult Open(const HwmonDevice& device);
    ~HwmonChip() override;
    HwmonChip(const HwmonChip&) = delete;
    HwmonChip& operator=(const HwmonChip&) = delete;

    std::uint8_t ReadPort(std::uint16_t port) override;
    void WritePort(std::uint16_t port, std::uint8_t value) override;
    // Each process keeps its own latch; the driver serialises the chip's accesses.
    bool SharesAddressLatch() const override { return false; }
    std::string TakeReadFault() override;
    // Notices a folder that has gone, and while the device is away scans class/hwmon once to take it
    // back under whatever hwmonN it returns as.
    void BeginPass() override;

    // in0..6 input, min, max; temp1..3 input, max, max_hyst; fan1..3 input, min, div; beep_mask,
    // beep_enable, alarms.
    static constexpr int kAttributeCount = 42;

private:
    struct File {
        int fd = -1;
        int openError = 0;   // why it could not be opened for writing (0: it could)
        std::string refused; // why it is never read: it is no regular file
    };
    using Files = std::array<File, kAttributeCount>;
    explicit HwmonChip(std::string sysfsRoot) : sysfsRoot_(std::move(sysfsRoot)) {}

    std::string Attach(const std::string& folder);
    void Gone(const std::string& why);
    std::uint8_t ReadRegister(std::uint8_t reg);
    void WriteRegister(std::uint8_t reg, std::uint8_t value);
    std::optional<long> Read(int attribute, std::string& why);
    std::optional<long> Measure(int attribute);
    std::optional<long> Current(int attribute);
    void Write(int attribute, long value);
    int Bank() const { return bankSelect_ & 0x07; }

    std::string sysfsRoot_;
    std::string folder_;
    Files files_{};
    std::string fault_;          // the first failed read since TakeReadFault
    std::string goneWhy_;        // empty while the device is there
    bool cutAfterWrite_ = false; // a plain file standing in for sysfs keeps stale tails
    bool writeFailureSaid_ = false;
    bool goneWriteSaid_ = false;
    std::uint8_t latch_ = 0;
    std::uint8_t bankSelect_ = 0x80;
    std::array<std::uint8_t, 256> kept_{};                    // registers the driver does not expose
    std::array<std::array<std::uint8_t, 7>, 2> keptBanked_{}; // 0x50..0x56 of banks 1 and 2
};

} // namespace zorva
