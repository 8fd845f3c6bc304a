#include "ksx/unicode_text.hpp"

#include <array>
#include <cstdio>

#include "ksx/encoders.hpp"
#include "ksx/scan.hpp"
#include "ksx/tables/lookup.hpp"

namespace tarnwick {

namespace {

// Indexed by code; 0 where no pair gives the character. The tables give nothing
// above U+FFFF; a code there would keep its escape.
std::array<std::uint16_t, 0x10000> reversePairs;

void addPairs(unsigned firstLead, unsigned lastLead, unsigned firstTrail, unsigned lastTrail,
              bool skipMainBlock) {
    for (unsigned lead = firstLead; lead <= lastLead; ++lead) {
        for (unsigned trail = firstTrail; trail <= lastTrail; ++trail) {
            if (skipMainBlock && isMainBlockPair(lead, trail)) {
                continue;
            }
            Utf8Text text{};
            lookupPair(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail), text);
            std::int32_t code = utf8ToCode(text);
            if (code < 0x80 || code > 0xFFFF) {
                continue;
            }
            std::uint16_t& pair = reversePairs[static_cast<std::size_t>(code)];
            if (pair == 0) {
                pair = static_cast<std::uint16_t>(lead << 8 | trail);
            }
        }
    }
}

// Pairs are tried in the order of preference, and the first to give a character
// keeps it: the main block, then every other pair whose trail byte is 0x21 or
// above.
bool fillReversePairs() {
    addPairs(MainBlockFirst, MainBlockLast, MainBlockFirst, MainBlockLast, false);
    addPairs(0x80, 0xFF, 0x21, 0xFE, true);
    return true;
}

const std::array<std::uint16_t, 0x10000>& filledReversePairs() {
    static const bool filled = fillReversePairs();
    (void)filled;
    return reversePairs;
}

}  // namespace

void appendUtf8Text(std::string_view text, std::string& utf8) {
    ScanState scan = startScan(TargetFormat::Utf8, SourceRange::TwoByteCharacters);
    ScanOutput out{utf8, utf8.size(), false};
    scanText(scan, out, reinterpret_cast<const unsigned char*>(text.data()), text.size(), true);
    utf8.resize(out.used);
}

unsigned pairOfCharacter(std::int32_t code) {
    if (code < 0x80 || code > 0xFFFF) {
        return 0;
    }
    return filledReversePairs()[static_cast<std::size_t>(code)];
}

void appendEightBitForm(std::int32_t code, std::string& text) {
    if (code >= 0 && code < 0x80) {
        text.push_back(static_cast<char>(code));
        return;
    }
    unsigned pair = pairOfCharacter(code);
    if (pair != 0) {
        text.push_back(static_cast<char>(pair >> 8));
        text.push_back(static_cast<char>(pair & 0xFF));
        return;
    }
    std::array<char, 16> escape{};
    int length = std::snprintf(escape.data(), escape.size(), code <= 0xFFFF ? "U+%04X" : "&#%d;",
                               static_cast<int>(code));
    text.append(escape.data(), static_cast<std::size_t>(length));
}

}  // namespace tarnwick
