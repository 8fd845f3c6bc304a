// The table-driven scan of the UTF-8 format, the one the page's conversion
// takes. One table, indexed by the two bytes at a unit's start, gives every
// common unit's form, its length and how far it moves the input: the pairs of
// the main block (lead and trail 0xA1..0xFE), read from the lookups once, ASCII
// as it stands and LF as CR LF. So a unit costs three loads, a store, a shift
// and two adds, with no branch on what kind of unit it is. Every rarer unit (escapes, zero bytes,
// pairs outside the main block, a piece's cut end) goes to the reference
// scan's scanUnit, so both scans follow one set of rules.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "ksx/scan.hpp"
#include "ksx/table_scan_blocks.hpp"
#include "ksx/tables/lookup.hpp"

namespace tarnwick {

namespace {

// Filled once, from the lookups, for the pairs of the main block (94 x 94);
// every single byte below 0x80 that is written as it stands is itself whatever
// byte follows it, LF is CR LF. Every other entry takes no byte and goes to
// scanUnit: the zero byte, the first bytes of the escapes, the pairs outside
// the main block, a lead byte before anything but a main-block trail byte (the
// zero byte after the text among them), and a pair whose form is empty, longer
// than three bytes or holds a LF, should a table ever give one.
UnitTable unitTable;

std::size_t unitIndex(unsigned first, unsigned second) {
    return first | second << 8;
}

// The forms of the single bytes, the same whatever byte follows them: below
// 0x80 each itself, LF as CR LF; the zero byte and the first bytes of the
// escapes none.
struct SingleByteForms {
    std::array<UnitForm, 128> forms{};
    std::array<unsigned char, 128> formBytes{};
};
constexpr SingleByteForms SingleBytes = [] {
    SingleByteForms single;
    for (unsigned byte = 0x01; byte < 0x80; ++byte) {
        if (byte != 'U' && byte != '&') {
            single.forms[byte] = {static_cast<unsigned char>(byte), 0, 0, 1};
            single.formBytes[byte] = 1;
        }
    }
    single.forms['\n'] = {'\r', '\n', 0, 1};
    single.formBytes['\n'] = 2;
    return single;
}();

bool fillUnitTable() {
    for (unsigned second = 0; second < 256; ++second) {
        std::size_t row = unitIndex(0, second);
        std::memcpy(&unitTable.forms[row], SingleBytes.forms.data(), sizeof SingleBytes.forms);
        std::memcpy(&unitTable.formBytes[row], SingleBytes.formBytes.data(),
                    sizeof SingleBytes.formBytes);
    }
    for (unsigned lead = MainBlockFirst; lead <= MainBlockLast; ++lead) {
        for (unsigned trail = MainBlockFirst; trail <= MainBlockLast; ++trail) {
            Utf8Text text{};
            std::size_t length = lookupPair(static_cast<unsigned char>(lead),
                                            static_cast<unsigned char>(trail), text);
            if (length == 0 || length >= sizeof(UnitForm) ||
                std::memchr(text.data(), '\n', length) != nullptr) {
                continue;
            }
            std::size_t index = unitIndex(lead, trail);
            std::memcpy(unitTable.forms[index].data(), text.data(), length);
            unitTable.forms[index].back() = 2;
            unitTable.formBytes[index] = static_cast<unsigned char>(length);
        }
    }
    return true;
}

// Fills the table on the first call.
const UnitTable& filledUnitTable() {
    static const bool filled = fillUnitTable();
    (void)filled;
    return unitTable;
}

// The input is taken in stretches, each with room made for it first: nothing
// that the inner loop writes for a byte of input takes more than two bytes (LF,
// a pair's form); a pair may run one byte past the stretch, and the
// last form or block stored writes a few spare bytes past its end.
constexpr std::size_t StretchSize = 4096;
constexpr std::size_t Slack = 64;

std::size_t roomNeeded(std::size_t stretch) {
    return 2 * stretch + Slack;
}

}  // namespace

std::size_t scanUtf8(ScanState& scan, ScanOutput& out, const unsigned char* text, std::size_t size,
                     bool final) {
    const UnitTable& table = filledUnitTable();
    char* to = out.bytes.data() + out.used;
    std::size_t i = 0;
    while (i < size) {
        // The common units, one after another, unless the rest of a line or
        // an escape's digits are being taken.
        bool rare = scan.skippingLine || scan.inDecimal;
        while (i < size && !rare) {
            std::size_t stretchEnd = i + std::min(size - i, StretchSize);
            out.used = static_cast<std::size_t>(to - out.bytes.data());
            to = roomFor(out, roomNeeded(stretchEnd - i));
            i = walkUnits(text, i, stretchEnd, to, table);
            while (i < stretchEnd) {
                if (convertUnit(text, i, to, table) == 0) {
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
