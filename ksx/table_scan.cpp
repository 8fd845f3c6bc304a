// The table-driven scan of the UTF-8 format, the one the page's conversion
// takes. The UTF-8 form of every pair of the main block (lead and trail
// 0xA1..0xFE) is read from the lookups once; ASCII is copied as it stands and LF
// becomes CR LF in the scan itself; where SSE2 is at hand, blocks of sixteen
// bytes that hold nothing else are converted without a branch per character.
// Every rarer unit (escapes, zero bytes, pairs outside the main block, a
// piece's cut end) goes to the reference scan's scanUnit, so both scans follow
// one set of rules.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "ksx/scan.hpp"
#include "ksx/table_scan_blocks.hpp"
#include "ksx/tables/lookup.hpp"

namespace tarnwick {

namespace {

// Filled once, from the lookups, for the pairs of the main block (94 x 94); a
// count of 0 sends any other pair to scanUnit every time, and so would a form
// that is empty or holds a LF, should a table ever give one (the block scan,
// which trusts every main-block form, is then not used). Below 0x80 (second
// byte 0) the single bytes: each itself, LF as CR LF, and the zero byte with
// nothing, which is what the second byte of a pair is given in the block scan.
// The rest of the table stays zero and untouched.
UnitForms unitForms;

std::size_t unitFormIndex(unsigned first, unsigned second) {
    return first | second << 8;
}

// True when every pair of the main block has its form.
bool fillUnitForms() {
    bool complete = true;
    for (unsigned byte = 0x01; byte < 0x80; ++byte) {
        unitForms[byte] = byte == '\n' ? UnitForm{'\r', '\n', 0, 2}
                                       : UnitForm{static_cast<unsigned char>(byte), 0, 0, 1};
    }
    for (unsigned lead = MainBlockFirst; lead <= MainBlockLast; ++lead) {
        for (unsigned trail = MainBlockFirst; trail <= MainBlockLast; ++trail) {
            Utf8Text text{};
            std::size_t length = lookupPair(static_cast<unsigned char>(lead),
                                            static_cast<unsigned char>(trail), text);
            if (length == 0 || length >= sizeof(UnitForm) ||
                std::memchr(text.data(), '\n', length) != nullptr) {
                complete = false;
                continue;
            }
            UnitForm& form = unitForms[unitFormIndex(lead, trail)];
            std::memcpy(form.data(), text.data(), length);
            form.back() = static_cast<unsigned char>(length);
        }
    }
    return complete;
}

// Fills the forms on the first call; true when the block scan may be used.
bool unitFormsComplete() {
    static const bool complete = fillUnitForms();
    return complete;
}

// The bytes that the UTF-8 scan writes as they stand: below 0x80, except the
// zero byte, LF and the first bytes of the two escapes.
constexpr std::array<bool, 256> WrittenAsTheyStand = [] {
    std::array<bool, 256> table{};
    for (unsigned byte = 0x01; byte < 0x80; ++byte) {
        table[byte] = byte != '\n' && byte != 'U' && byte != '&';
    }
    return table;
}();

// The input is taken in stretches, each with room made for it first: nothing
// that the inner loop writes for a byte of input takes more than two bytes (LF,
// a pair's form); a block may run BlockSize + 1 bytes past the stretch, and the
// last form or block stored writes a few spare bytes past its end.
constexpr std::size_t StretchSize = 4096;
constexpr std::size_t Slack = 64;

std::size_t roomNeeded(std::size_t stretch) {
    return 2 * stretch + Slack;
}

}  // namespace

std::size_t scanUtf8(ScanState& scan, ScanOutput& out, const unsigned char* text, std::size_t size,
                     bool final) {
    bool complete = unitFormsComplete();
    const UnitForms& forms = unitForms;
    char* to = out.bytes.data() + out.used;
#ifdef TARNWICK_SSE2
    // After a block that the block scan refused, up to its end unit by unit.
    std::size_t unitByUnitUntil = complete ? 0 : SIZE_MAX;
#else
    (void)complete;
#endif
    std::size_t i = 0;
    while (i < size) {
        // The common units, one after another, unless the rest of a line or
        // an escape's digits are being taken. The byte after the text is a zero
        // byte, which is no trail byte of the main block: a lead byte at the end
        // of the text goes the rarer way.
        bool rare = scan.skippingLine || scan.inDecimal;
        while (i < size && !rare) {
            std::size_t stretchEnd = i + std::min(size - i, StretchSize);
            out.used = static_cast<std::size_t>(to - out.bytes.data());
            to = roomFor(out, roomNeeded(stretchEnd - i));
            while (i < stretchEnd) {
#ifdef TARNWICK_SSE2
                if (i >= unitByUnitUntil && size - i >= BlockSize) {
                    std::size_t used = convertBlock(text + i, to, forms);
                    if (used != 0) {
                        i += used;
                        continue;
                    }
                    unitByUnitUntil = i + BlockSize;
                }
#endif
                unsigned char byte = text[i];
                if (byte >= 0x80) {
                    const UnitForm& form = forms[unitFormIndex(byte, text[i + 1])];
                    if (form.back() == 0) {
                        rare = true;
                        break;
                    }
                    std::memcpy(to, form.data(), form.size());
                    to += form.back();
                    i += 2;
                } else if (WrittenAsTheyStand[byte]) {
                    *to++ = static_cast<char>(byte);
                    ++i;
                } else if (byte == '\n') {
                    to[0] = '\r';
                    to[1] = '\n';
                    to += 2;
                    ++i;
                } else {
                    rare = true;
                    break;
                }
            }
        }
        if (i >= size) {
            break;
        }

        // A rarer unit, as the reference scan does it.
        out.used = static_cast<std::size_t>(to - out.bytes.data());
        std::size_t next = scanUnit(scan, out, text, i, size, final);
        to = out.bytes.data() + out.used;
        if (next == i) {
            break;
        }
        i = next;
    }
    out.used = static_cast<std::size_t>(to - out.bytes.data());
    if (final) {
        finishScan(scan, out);
    }
    return i;
}

}  // namespace tarnwick
