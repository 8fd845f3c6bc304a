// From a double-byte pair to the UTF-8 text of its character, through the code
// tables. Every call writes one character and a zero byte at the start of the
// caller's buffer, whatever it held: a character of the tables or the
// replacement mark U+25A3.
#pragma once

#include <cstddef>

#include "ksx/encoders.hpp"

namespace tarnwick {

// The areas of a pair, by its lead byte and the trail byte after it. The
// symbol and Hangul area and the Hanja area; every other pair whose lead byte is
// 0x80 or above lies in the extended Hanja area.
constexpr bool isSymbolHangulPair(unsigned lead, unsigned trail) {
    return lead >= 0xA1 && lead <= 0xC8 && trail >= 0xA1;
}
constexpr bool isHanjaPair(unsigned lead, unsigned trail) {
    return lead >= 0xCA && trail >= 0xA1;
}

// The main block of KS X 1001: lead and trail bytes both 0xA1 to 0xFE.
inline constexpr unsigned MainBlockFirst = 0xA1;
inline constexpr unsigned MainBlockLast = 0xFE;
constexpr bool isMainBlockPair(unsigned lead, unsigned trail) {
    return lead >= MainBlockFirst && lead <= MainBlockLast && trail >= MainBlockFirst &&
           trail <= MainBlockLast;
}

// The running number of a pair of the Hanja and extended Hanja areas: 0, or 1 to
// 19,877.
int hanjaIndex(unsigned lead, unsigned trail);

// Pairs whose lead byte is 0xA1 to 0xC8 and whose trail byte is 0xA1 or above.
// Returns the number of bytes written.
std::size_t lookupSymbolHangul(unsigned char lead, unsigned char trail, Utf8Text& text);
// Every other pair whose lead byte is 0x80 or above.
std::size_t lookupHanja(unsigned char lead, unsigned char trail, Utf8Text& text);
// Whichever of the two serves the pair, as the conversion chooses.
std::size_t lookupPair(unsigned char lead, unsigned char trail, Utf8Text& text);

}  // namespace tarnwick
