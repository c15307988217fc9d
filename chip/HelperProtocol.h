#pragma once
#include <cstdint>

namespace zorva::helper {

// One request is one datagram of (operation, value) byte pairs; it is answered by one datagram
// holding a byte for each read, in order, or not at all when it holds no read. Before the first
// request the helper sends kReady, or kRefused followed by why.
inline constexpr std::uint8_t kWriteAddress = 'a';
inline constexpr std::uint8_t kWriteData = 'd';
inline constexpr std::uint8_t kReadAddress = 'A';
inline constexpr std::uint8_t kReadData = 'D';
// The reading half of a monitoring cycle in one go: the bank select, then 0x20..0x2A and 0x47, then
// 0x50 and 0x51 of banks 1 and 2, read with the cycle's own accesses; the bank select and the
// address latch are put back as they were.
inline constexpr std::uint8_t kReadPass = 'P';
inline constexpr int kPassSize = 1 + 11 + 1 + 4;
inline constexpr std::uint8_t kReady = 'R';
inline constexpr std::uint8_t kRefused = 'E';
inline constexpr int kMaxRequest = 4096;

} // namespace zorva::helper
