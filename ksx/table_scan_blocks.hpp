// The table-driven scan's blocks of sixteen bytes, where SSE2 is at hand (and
// the build is not the portable one, which tests the scan without them).
// Inline, for the scan's inner loop; only table_scan.cpp includes this.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "io/sse2.hpp"
#include "ksx/tables/lookup.hpp"

namespace tarnwick {

// A unit's UTF-8 form in the file: its bytes, then their count in the last byte.
using UnitForm = std::array<unsigned char, 4>;
// Indexed by a unit's first byte plus 256 times its second.
using UnitForms = std::array<UnitForm, 65536>;

#ifdef TARNWICK_SSE2
// Sixteen bytes at a time, without a branch per unit: where the units start is
// worked out for the whole block from its high bits, and each of the sixteen
// positions writes the form of its unit (a pair's second byte writes nothing).
constexpr std::size_t BlockSize = 16;

// The lead bytes of a block from its high bytes, when every lead byte has a
// high byte after it within the block or as its last byte; 0 when a lead byte
// stands before ASCII (and for a block without high bytes, which has no leads).
// A run of high bytes starts with a lead byte and alternates: its lead bytes
// lie at the positions whose parity is that of the run's start. Adding the
// starts at even positions clears the runs that they start.
constexpr std::uint16_t leadsOf(unsigned high) {
    unsigned runStarts = high & ~(high << 1);
    unsigned oddRuns = (high + (runStarts & 0x5555u)) & high;
    unsigned leads = ((high & ~oddRuns) & 0x5555u) | (oddRuns & 0xAAAAu);
    return ((leads << 1) & ~high & 0xFFFFu) != 0 ? 0 : static_cast<std::uint16_t>(leads);
}

// leadsOf for every mask of sixteen high bits, worked out when the program is
// built: one load in the block scan in place of a dozen operations.
inline constexpr std::array<std::uint16_t, 65536> LeadsOfHighBytes = [] {
    std::array<std::uint16_t, 65536> table{};
    for (unsigned high = 0; high < 65536; ++high) {
        table[high] = leadsOf(high);
    }
    return table;
}();

// Eight bytes, 0xFF where the corresponding bit of an 8-bit mask is set.
inline constexpr std::array<std::uint64_t, 256> BytesOfBits = [] {
    std::array<std::uint64_t, 256> table{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        for (unsigned bit = 0; bit < 8; ++bit) {
            if ((bits >> bit & 1u) != 0) {
                table[bits] |= std::uint64_t{0xFF} << (8 * bit);
            }
        }
    }
    return table;
}();

// One byte of the vector per bit of `mask`: 0xFF where the bit is set.
inline __m128i spreadBits(unsigned mask) {
    return _mm_set_epi64x(static_cast<long long>(BytesOfBits[mask >> 8]),
                          static_cast<long long>(BytesOfBits[mask & 0xFF]));
}

// Converts the block at `text`, and the byte after it when the block ends in a
// lead byte, if it holds only pairs of the main block and ASCII other than the
// zero byte, "U" and "&". Returns the bytes used, or 0 when the block must be
// scanned unit by unit. The block starts at the start of a unit.
inline std::size_t convertBlock(const unsigned char* text, char*& out, const UnitForms& forms) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    // As signed bytes, 0x80..0xA0 are -128..-96 and 0xFF is -1: the high bytes
    // outside the main block.
    __m128i refused =
        _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(-95)),
                                  _mm_cmpeq_epi8(bytes, _mm_set1_epi8(-1))),
                     _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()),
                                  _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('U')),
                                               _mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')))));
    if (_mm_movemask_epi8(refused) != 0) {
        return 0;
    }
    auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
    if (high == 0 && _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))) == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
        out += BlockSize;
        return BlockSize;
    }

    unsigned leads = LeadsOfHighBytes[high];
    if (leads == 0 && high != 0) {
        return 0;
    }
    std::size_t used = BlockSize;
    if ((leads & 0x8000u) != 0) {
        if (static_cast<unsigned>(text[BlockSize] - MainBlockFirst) >
            MainBlockLast - MainBlockFirst) {
            return 0;
        }
        used = BlockSize + 1;
    }

    // Each position's index into the forms: a lead byte with its trail byte, a
    // single byte alone, a trail byte 0 (the empty form).
    __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 1));
    __m128i leadBytes = spreadBits(leads);
    __m128i keptBytes = _mm_or_si128(leadBytes, _mm_cmpgt_epi8(bytes, _mm_set1_epi8(-1)));
    alignas(16) std::array<std::uint16_t, BlockSize> index;
    _mm_store_si128(
        reinterpret_cast<__m128i*>(index.data()),
        _mm_and_si128(_mm_unpacklo_epi8(bytes, next), _mm_unpacklo_epi8(keptBytes, leadBytes)));
    _mm_store_si128(
        reinterpret_cast<__m128i*>(index.data() + 8),
        _mm_and_si128(_mm_unpackhi_epi8(bytes, next), _mm_unpackhi_epi8(keptBytes, leadBytes)));
    // x86 is little-endian: the count, the form's last byte, is the word's top.
    for (std::uint16_t position : index) {
        std::uint32_t form;
        std::memcpy(&form, forms[position].data(), sizeof form);
        std::memcpy(out, &form, sizeof form);
        out += form >> 24;
    }
    return used;
}
#endif

}  // namespace tarnwick
