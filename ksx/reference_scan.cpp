// The reference scan: straightforward, one unit at a time, every character
// through the writers of its target format. The table-driven scan hands it
// every unit that it does not do itself, and the tests hold the two to the same
// bytes.
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "ksx/escapes.hpp"
#include "ksx/scan.hpp"
#include "ksx/tables/lookup.hpp"

namespace tarnwick {

namespace {

bool convertsPair(SourceRange range, unsigned lead, unsigned trail) {
    switch (range) {
        case SourceRange::None:
            return false;
        case SourceRange::AllCharacters:
        case SourceRange::TwoByteCharacters:
            return true;
        case SourceRange::Hanja:
            return !isSymbolHangulPair(lead, trail);
        case SourceRange::ExtendedHanja:
            return !isSymbolHangulPair(lead, trail) && !isHanjaPair(lead, trail);
    }
    return false;
}

// The texts of one character are short: a loop beats a call of the library.
constexpr std::size_t ShortText = 8;

void putBinary(ScanOutput& out, std::string_view bytes) {
    char* to = roomFor(out, bytes.size());
    if (bytes.size() <= ShortText) {
        for (char c : bytes) {
            *to++ = c;
        }
    } else {
        std::memcpy(to, bytes.data(), bytes.size());
    }
    out.used += bytes.size();
}

// Text: LF as CR LF when the output asks for it.
void putLongText(ScanOutput& out, std::string_view text) {
    while (out.lineFeedAsCrLf) {
        std::size_t lineEnd = text.find('\n');
        if (lineEnd == std::string_view::npos) {
            break;
        }
        putBinary(out, text.substr(0, lineEnd));
        putBinary(out, "\r\n");
        text.remove_prefix(lineEnd + 1);
    }
    putBinary(out, text);
}

inline void putText(ScanOutput& out, std::string_view text) {
    if (text.size() > ShortText) {
        putLongText(out, text);
        return;
    }
    char* start = roomFor(out, 2 * text.size());
    char* to = start;
    for (char c : text) {
        if (c == '\n' && out.lineFeedAsCrLf) {
            *to++ = '\r';
        }
        *to++ = c;
    }
    out.used += static_cast<std::size_t>(to - start);
}

void writeFormatted(ScanOutput& out, const char* format, std::int32_t value) {
    std::array<char, 32> text{};
    int length = std::snprintf(text.data(), text.size(), format, static_cast<int>(value));
    putText(out, std::string_view(text.data(), static_cast<std::size_t>(length)));
}

// A 16-bit unit, low byte first. A line feed keeps its carriage return, as text
// mode would give it, but no byte inside a unit is ever translated.
void writeUcs2Unit(ScanOutput& out, Ucs2Pair pair) {
    if (pair.low == 0x0A && pair.high == 0 && out.lineFeedAsCrLf) {
        putBinary(out, std::string_view("\x0D\x00\x0A\x00", 4));
        return;
    }
    const char bytes[2] = {static_cast<char>(pair.low), static_cast<char>(pair.high)};
    putBinary(out, std::string_view(bytes, 2));
}

void writeUtf8(ScanOutput& out, const Utf8Text& text, std::size_t length) {
    putText(out, std::string_view(text.data(), length));
}

void writePlain(const ScanState& scan, ScanOutput& out, const unsigned char* bytes,
                std::size_t length) {
    std::string_view text(reinterpret_cast<const char*>(bytes), length);
    if (scan.format == TargetFormat::Ucs2) {
        putBinary(out, text);
    } else {
        putText(out, text);
    }
}

// An ASCII byte that is not part of an escape.
void writeAscii(const ScanState& scan, ScanOutput& out, const unsigned char* byte) {
    if (scan.range == SourceRange::AllCharacters) {
        convertCharacter(out, byte, 1, scan.format);
    } else {
        writePlain(scan, out, byte, 1);
    }
}

void finishDecimal(ScanState& scan, ScanOutput& out) {
    convertDecimalEscape(out, scan.decimalValue, scan.format);
    scan.inDecimal = false;
}

// After a zero byte: the rest of the line, its line feed included, is passed
// over. Returns where the scan goes on (`size` when the line goes on past it).
std::size_t skipRestOfLine(ScanState& scan, const unsigned char* text, std::size_t i,
                           std::size_t size) {
    const void* lineFeed = std::memchr(text + i, '\n', size - i);
    if (lineFeed == nullptr) {
        return size;
    }
    scan.skippingLine = false;
    return static_cast<std::size_t>(static_cast<const unsigned char*>(lineFeed) - text) + 1;
}

// Inside a decimal escape: takes its digits and a ";" right after them. False
// when the digits may go on in the next piece.
bool takeDecimalDigits(ScanState& scan, const unsigned char* text, std::size_t& i,
                       std::size_t size) {
    while (i < size && isDecimalDigit(static_cast<char>(text[i]))) {
        scan.decimalValue = addDecimalDigit(scan.decimalValue, static_cast<char>(text[i]));
        ++i;
    }
    if (i == size) {
        return false;
    }
    if (text[i] == ';') {
        ++i;
    }
    return true;
}

}  // namespace

ScanState startScan(TargetFormat format, SourceRange range) {
    return {format, format == TargetFormat::Utf8 ? SourceRange::TwoByteCharacters : range};
}

void convertCharacter(ScanOutput& out, const unsigned char* bytes, int width, TargetFormat format) {
    if (width == 1) {
        // A byte below 0x80 is its character's value, written in every format
        // as that value from a decimal escape is.
        convertDecimalEscape(out, bytes[0], format);
        return;
    }
    Utf8Text text{};
    std::size_t length = lookupPair(bytes[0], bytes[1], text);
    switch (format) {
        case TargetFormat::UnicodeMarkup:
            writeFormatted(out, "&#%05d;", utf8ToCode(text));
            return;
        case TargetFormat::Ucs2:
            writeUcs2Unit(out, utf8ToUcs2Pair(text));
            return;
        case TargetFormat::Utf8:
            writeUtf8(out, text, length);
            return;
        case TargetFormat::Ucs2HexMarkup:
            writeFormatted(out, "U+%04X", ucs2PairToCode(utf8ToUcs2Pair(text)));
            return;
    }
}

void convertDecimalEscape(ScanOutput& out, std::int32_t value, TargetFormat format) {
    // Above the last character there is no character: the replacement mark.
    if (value < 0 || value > LastCode) {
        value = ReplacementCode;
    }
    switch (format) {
        case TargetFormat::UnicodeMarkup:
            // The scan leaves decimal escapes in the text under this format.
            writeFormatted(out, "&#%05d;", value);
            return;
        case TargetFormat::Ucs2:
            writeUcs2Unit(out, codeToUcs2Pair(value));
            return;
        case TargetFormat::Utf8: {
            Utf8Text text{};
            writeUtf8(out, text, codeToUtf8(value, text));
            return;
        }
        case TargetFormat::Ucs2HexMarkup:
            writeFormatted(out, "U+%04X", value);
            return;
    }
}

void convertHexEscape(ScanOutput& out, std::int32_t value, TargetFormat format) {
    // Four hexadecimal digits: 0 to 0xFFFF, a character that every format writes
    // as it writes the same value from a decimal escape. (The scan leaves
    // hexadecimal escapes in the text under Ucs2HexMarkup.)
    convertDecimalEscape(out, value, format);
}

std::size_t scanUnit(ScanState& scan, ScanOutput& out, const unsigned char* text, std::size_t i,
                     std::size_t size, bool final) {
    if (scan.skippingLine) {
        return skipRestOfLine(scan, text, i, size);
    }
    if (scan.inDecimal) {
        if (!takeDecimalDigits(scan, text, i, size)) {
            return i;  // the digits reach the end of the text
        }
        finishDecimal(scan, out);
        if (i == size) {
            return i;  // the ";" was the text's last byte
        }
    }

    // The byte's classes are disjoint; the lead byte, the commonest here, first.
    unsigned char byte = text[i];
    std::size_t left = size - i;
    if (byte >= 0x80) {
        if (left < 2) {
            if (!final) {
                return i;
            }
            // A lead byte with no byte after it: the replacement mark.
            convertDecimalEscape(out, ReplacementCode, scan.format);
            return i + 1;
        }
        if (convertsPair(scan.range, byte, text[i + 1])) {
            convertCharacter(out, text + i, 2, scan.format);
        } else {
            writePlain(scan, out, text + i, 2);
        }
        return i + 2;
    }
    if (byte == 0) {
        scan.skippingLine = true;
        return i + 1;
    }
    if (byte < 0x20) {
        if (scan.format == TargetFormat::Ucs2) {
            convertCharacter(out, text + i, 1, scan.format);
        } else {
            writePlain(scan, out, text + i, 1);
        }
        return i + 1;
    }
    // 0x20 to 0x7F: an escape, or an ASCII character.
    std::string_view rest(reinterpret_cast<const char*>(text + i), left);
    if (byte == 'U' && scan.format != TargetFormat::Ucs2HexMarkup) {
        if (left < 6 && !final) {
            return i;
        }
        Escape hex = matchHexEscape(rest);
        if (hex.length != 0) {
            convertHexEscape(out, hex.value, scan.format);
            return i + hex.length;
        }
    } else if (byte == '&' && scan.format != TargetFormat::UnicodeMarkup) {
        if (left < 3 && !final) {
            return i;
        }
        if (matchDecimalEscape(rest).length != 0) {
            scan.inDecimal = true;
            scan.decimalValue = 0;
            return i + 2;
        }
    }
    writeAscii(scan, out, text + i);
    return i + 1;
}

void finishScan(ScanState& scan, ScanOutput& out) {
    if (scan.inDecimal) {
        finishDecimal(scan, out);
    }
}

std::size_t scanText(ScanState& scan, ScanOutput& out, const unsigned char* text, std::size_t size,
                     bool final) {
    bool runsOfPlainBytes =
        scan.range != SourceRange::AllCharacters && scan.format != TargetFormat::Ucs2;
    std::size_t i = 0;
    while (i < size) {
        // A run of bytes that are written as they are, in one go.
        if (runsOfPlainBytes && !scan.skippingLine && !scan.inDecimal) {
            std::size_t run = i;
            while (run < size && text[run] >= 0x01 && text[run] < 0x80 && text[run] != 'U' &&
                   text[run] != '&') {
                ++run;
            }
            if (run > i) {
                writePlain(scan, out, text + i, run - i);
                i = run;
                continue;
            }
        }
        std::size_t next = scanUnit(scan, out, text, i, size, final);
        if (next == i) {
            break;
        }
        i = next;
    }
    if (final) {
        finishScan(scan, out);
    }
    return i;
}

}  // namespace tarnwick
