// The table-driven scan's inner walk over units, and its table of forms; where
// SSE2 is at hand (and the build is not the portable one, which tests the scan
// without it), runs of ASCII sixteen bytes at a time. Inline, for the scan's
// inner loop; only table_scan.cpp includes this.
#pragma once

#if !defined(TARNWICK_PORTABLE) && (defined(__SSE2__) || defined(_M_X64))
#include <emmintrin.h>
#define TARNWICK_BLOCK_SCAN 1
#endif

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tarnwick {

// A unit's UTF-8 form in the file: up to three bytes, then in the last byte the
// bytes of input it takes (1 or 2; 0 leaves the unit to the reference scan).
using UnitForm = std::array<unsigned char, 4>;

// Indexed by the two bytes at a unit's start, the first plus 256 times the
// second: a pair's form, or a single byte's form whatever byte follows it; and
// apart, how many bytes of the form count (0 for a unit left to the reference
// scan), so that neither needs a mask to be taken from the other.
struct UnitTable {
    std::array<UnitForm, 65536> forms;
    std::array<unsigned char, 65536> formBytes;
};

// The place of the bytes taken in a form read as one 32-bit word.
constexpr unsigned TakenShift = std::endian::native == std::endian::little ? 24 : 0;

// One unit: its form stored (four bytes, of which formBytes count), the output
// and the input moved on. Returns the bytes of input taken: 0 for a unit left
// to the reference scan, which moves nothing, so that walking on stays there.
inline unsigned convertUnit(const unsigned char* text, std::size_t& i, char*& to,
                            const UnitTable& table) {
    std::uint16_t index;
    std::memcpy(&index, text + i, sizeof index);
    if constexpr (std::endian::native != std::endian::little) {
        index = static_cast<std::uint16_t>(index >> 8 | index << 8);
    }
    std::uint32_t form;
    std::memcpy(&form, table.forms[index].data(), sizeof form);
    std::memcpy(to, &form, sizeof form);
    unsigned taken = form >> TakenShift & 0xFFu;
    to += table.formBytes[index];
    i += taken;
    return taken;
}

// Units taken sixteen at a time without a test between them: a unit left to
// the reference scan stops the walk where it stands, and the rest of the turn
// stays there with it.
constexpr std::size_t UnitsPerTurn = 16;

#ifdef TARNWICK_BLOCK_SCAN
constexpr std::size_t BlockSize = 16;

enum class AsciiBlock { HighBytes, Stopped, Copied };

// Copies the ASCII at text[i] with one store of sixteen bytes, up to the first
// byte of them that is not written as it stands (LF, the zero byte, "U", "&"):
// Stopped there, or Copied whole. Nothing is moved when the block holds a byte
// of 0x80 or above.
inline AsciiBlock copyAsciiBlock(const unsigned char* text, std::size_t& i, char*& to) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    if (_mm_movemask_epi8(bytes) != 0) {
        return AsciiBlock::HighBytes;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
    auto kept = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()),
                                                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                                       _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('U')),
                                                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8('&'))))));
    if (kept == 0) {
        to += BlockSize;
        i += BlockSize;
        return AsciiBlock::Copied;
    }
    auto copied = static_cast<std::size_t>(std::countr_zero(kept));
    to += copied;
    i += copied;
    return AsciiBlock::Stopped;
}
#endif

// Converts the units from text[i] while enough bytes are left before `end`
// (text[end] must be readable) for a block of ASCII and a turn of units, up to
// a unit left to the reference scan; returns where the walk stopped. A block
// of ASCII cut by LF or another byte goes on with that one unit; one with a
// byte of 0x80 or above, with a whole turn.
inline std::size_t walkUnits(const unsigned char* text, std::size_t i, std::size_t end, char*& to,
                             const UnitTable& table) {
    constexpr std::size_t turnBytes = 2 * UnitsPerTurn;
#ifdef TARNWICK_BLOCK_SCAN
    constexpr std::size_t needed = BlockSize + turnBytes;
#else
    constexpr std::size_t needed = turnBytes;
#endif
    while (end - i >= needed) {
#ifdef TARNWICK_BLOCK_SCAN
        AsciiBlock block = copyAsciiBlock(text, i, to);
        if (block == AsciiBlock::Copied) {
            continue;
        }
        if (block == AsciiBlock::Stopped) {
            if (convertUnit(text, i, to, table) == 0) {
                break;
            }
            continue;
        }
#endif
        unsigned taken = 0;
        for (std::size_t unit = 0; unit < UnitsPerTurn; ++unit) {
            taken = convertUnit(text, i, to, table);
        }
        if (taken == 0) {
            break;
        }
    }
    return i;
}

}  // namespace tarnwick
