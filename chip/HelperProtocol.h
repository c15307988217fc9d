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
inline constexpr std::uint8_t kReady = 'R';
inline constexpr std::uint8_t kRefused = 'E';
inline constexpr int kMaxRequest = 4096;

} // namespace zorva::helper
