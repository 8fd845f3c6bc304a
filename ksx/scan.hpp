// What the conversion's driver and its two scans share: where a scan writes,
// its state from one piece of the input to the next, and the scans themselves.
//
// A scan takes the text byte by byte, tested in this order:
//   0x00         ends the line: the rest of it, line feed included, is dropped
//   0x01..0x1F   control byte: a two-byte unit under Ucs2, else written as it is
//   0x20..0x7F   "U+XXXX" and "&#N;" escapes (unless the format leaves them in
//                the text), else an ASCII character
//   0x80..0xFF   lead byte; with the byte after it, a double-byte character,
//                converted through lookupPair when the source range covers its
//                area, else written as its two bytes
// A character or escape cut by the end of a piece is carried over to the next,
// so the output is the same as scanning whole lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ksx/convert.hpp"
#include "ksx/encoders.hpp"

namespace tarnwick {

// Where a scan writes: bytes[0, used) is written, the rest of `bytes` is room.
// With lineFeedAsCrLf every LF of text leaves as CR LF, as a text-mode file has
// it; the bytes inside a two-byte unit are never translated.
struct ScanOutput {
    std::string& bytes;
    std::size_t used;
    bool lineFeedAsCrLf;
};

// Room for `size` more bytes after those written; returns where it starts.
// `bytes` grows only as far as it is written (its capacity grows by doubling),
// so that no more memory is touched than the output needs.
inline char* roomFor(ScanOutput& out, std::size_t size) {
    if (out.bytes.size() - out.used < size) {
        out.bytes.resize(out.used + size);
    }
    return out.bytes.data() + out.used;
}

struct ScanState {
    TargetFormat format;
    SourceRange range;
    bool skippingLine = false;  // after a zero byte, up to and with the line feed
    bool inDecimal = false;     // inside the digits of a decimal escape
    std::int32_t decimalValue = 0;
};

// A scan's state at the start of the input. The UTF-8 format converts every
// double-byte character, whatever range was asked for.
ScanState startScan(TargetFormat format, SourceRange range);

// The reference scan: every character through the writers below, every pair
// through its lookup. Scans text[0, size) and returns how much of it was used;
// unless `final`, a character or escape that may go on past `size` is left for
// the next call.
std::size_t scanText(ScanState& scan, ScanOutput& out, const unsigned char* text, std::size_t size,
                     bool final);

// The unit that starts at text[i] (i < size), as the reference scan does it.
// Returns where the scan goes on: `i` itself only when the unit may go on past
// `size` and the text is not final.
std::size_t scanUnit(ScanState& scan, ScanOutput& out, const unsigned char* text, std::size_t i,
                     std::size_t size, bool final);

// At the end of the input: a decimal escape whose digits ran to it is written.
// The scans call it when they are given the final text.
void finishScan(ScanState& scan, ScanOutput& out);

// The table-driven scan of the UTF-8 format, which gives the reference scan's
// bytes: as scanText, for a scan started with TargetFormat::Utf8. text[size]
// must be readable and zero.
std::size_t scanUtf8(ScanState& scan, ScanOutput& out, const unsigned char* text, std::size_t size,
                     bool final);

// Writers of one character in the target format. `width` is 1 for a byte below
// 0x80 and 2 for a lead byte and its trail byte.
void convertCharacter(ScanOutput& out, const unsigned char* bytes, int width, TargetFormat format);
void convertHexEscape(ScanOutput& out, std::int32_t value, TargetFormat format);
void convertDecimalEscape(ScanOutput& out, std::int32_t value, TargetFormat format);

}  // namespace tarnwick
