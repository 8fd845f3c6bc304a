// Text scanned eight bytes at a time: one 64-bit word holds eight bytes, and a
// few integer steps mark those that matter. The reader, the plan's field
// splitter and the page's quoting all skip long runs of ordinary bytes this way.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tarnwick {

constexpr std::uint64_t ByteOnes = 0x0101010101010101ull;
constexpr std::uint64_t ByteHighs = 0x8080808080808080ull;

// The eight bytes at `bytes`, in memory order.
inline std::uint64_t loadWord(const void* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// 0x80 in the place of each byte below `bound` (at most 0x80). A mark after the
// first may be false; the first is always right.
constexpr std::uint64_t bytesBelow(std::uint64_t word, unsigned char bound) {
    return (word - ByteOnes * bound) & ~word & ByteHighs;
}

// 0x80 in the place of each byte equal to `byte`, the first mark right as above.
constexpr std::uint64_t bytesEqual(std::uint64_t word, unsigned char byte) {
    return bytesBelow(word ^ (ByteOnes * byte), 1);
}

// How many bytes come before the first marked one; nonzero `marks` only. A
// big-endian machine is told 0, which sends the caller byte by byte.
inline std::size_t bytesBeforeMark(std::uint64_t marks) {
    if constexpr (std::endian::native == std::endian::little) {
        return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    }
    return 0;
}

}  // namespace tarnwick
