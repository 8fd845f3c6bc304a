// The shape of the generated code tables, and their agreement with the C
// library's own KS X 1001 mapping.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "hanja_index_ranges.hpp"
#include "ksx/encoders.hpp"
#include "ksx/tables/lookup.hpp"
#include "ksx/tables/tables.hpp"

#if defined(__has_include)
#if __has_include(<iconv.h>) && !defined(_WIN32)
#include <iconv.h>
#define TARNWICK_TEST_ICONV 1
#endif
#endif

namespace tarnwick {
namespace {

using namespace hanja_index;

// Every nonzero entry lies in 4E00 to 9F9C; the 268 zeros match the 268 cells that the reference
// test below finds mapped into F900 to FA0B and requires to be zero here.
TEST(TableShape, HanjaTableZerosAndCodes) {
    int zeros = 0;
    for (std::int32_t code : HanjaTable) {
        if (code == 0) {
            ++zeros;
        } else {
            EXPECT_TRUE(code >= 0x4E00 && code <= 0x9F9C) << std::hex << code;
        }
    }
    EXPECT_EQ(zeros, 268);
    // No fallback pair has an index in the first of the index ranges.
    EXPECT_EQ(fallbackPairsIn(IndexRanges[0]), 0);
}

TEST(TableShape, HangulTableAscendsThroughTheSyllables) {
    // Entries are UCS-2 pairs, turned into codes by ucs2PairToCode; strictly rising codes also
    // mean no code appears twice.
    EXPECT_EQ(ucs2PairToCode(HangulTable.front()), 0xAC00);
    EXPECT_EQ(ucs2PairToCode(HangulTable.back()), 0xD79D);
    for (std::size_t i = 1; i < HangulTable.size(); ++i) {
        ASSERT_LT(ucs2PairToCode(HangulTable[i - 1]), ucs2PairToCode(HangulTable[i])) << i;
    }
}

TEST(TableShape, SymbolTableQuestionMarksAndNarrowCharacters) {
    struct Run {
        unsigned lead;
        unsigned first;
        unsigned last;
    };
    // Cells expected to hold ?, given as a lead byte and a run of trail bytes; a cell's index is
    // (lead − A1) × 94 + (trail − A1), so A2 E6 is 94 + 69 = 163.
    const Run runs[] = {
        {0xA2, 0xE6, 0xFE}, {0xA5, 0xAB, 0xAF}, {0xA5, 0xBA, 0xC0}, {0xA5, 0xD9, 0xE0},
        {0xA5, 0xF9, 0xFE}, {0xA6, 0xE5, 0xFE}, {0xA7, 0xF0, 0xFE}, {0xA8, 0xA5, 0xA5},
        {0xA8, 0xA7, 0xA7}, {0xA8, 0xB0, 0xB0}, {0xAA, 0xF4, 0xFE}, {0xAB, 0xF7, 0xFE},
        {0xAC, 0xC2, 0xD0}, {0xAC, 0xF2, 0xFE},
    };
    std::set<std::size_t> listed;
    for (const Run& run : runs) {
        for (unsigned trail = run.first; trail <= run.last; ++trail) {
            listed.insert((run.lead - 0xA1) * 94 + (trail - 0xA1));
        }
    }
    // 142 is the sum of the fourteen runs' lengths, so the set's size also shows that no two runs
    // overlap.
    ASSERT_EQ(listed.size(), 142u);
    int narrow = 0;
    for (std::size_t i = 0; i < SymbolTable.size(); ++i) {
        std::int32_t code = ucs2PairToCode(SymbolTable[i]);
        // An entry is ? exactly when its cell is listed, so the table has no other ? and no listed
        // cell holds anything else.
        EXPECT_EQ(code == 0x3F, listed.count(i) == 1) << "entry " << i;
        // Counts the entries below 0x800, the codes that UTF-8 writes in one or two bytes.
        narrow += code < 0x800;
    }
    EXPECT_EQ(narrow, 313);
}

TEST(TableShape, ExtendedHanjaAndFallbackPairs) {
    std::set<std::int32_t> hanja(HanjaTable.begin(), HanjaTable.end());
    for (std::size_t i = 0; i < ExtendedHanjaTable.size(); ++i) {
        std::int32_t code = ExtendedHanjaTable[i];
        // Only the first 2856 entries must be filled; later ones may be zero, but any nonzero
        // entry must be in range and absent from HanjaTable.
        if (i < 2856) {
            EXPECT_NE(code, 0) << "block 1 entry " << i;
        }
        if (code != 0) {
            EXPECT_TRUE(code >= 0x4E0C && code <= 0x9FA5) << "entry " << i;
            EXPECT_EQ(hanja.count(code), 0u) << "entry " << i << " is a HanjaTable code";
        }
    }
    for (std::size_t i = 0; i < FallbackPairs.size(); ++i) {
        const FallbackPair& pair = FallbackPairs[i];
        if (i > 0) {
            // Strictly rising indexes keep the pairs sorted with no index twice.
            EXPECT_LT(FallbackPairs[i - 1].hanjaIndex, pair.hanjaIndex);
        }
        EXPECT_TRUE(pair.hanjaIndex >= 7745 && pair.hanjaIndex <= 18853) << pair.hanjaIndex;
        // Each pair sits at an index where tableEntry gives 0.
        EXPECT_EQ(tableEntry(pair.hanjaIndex), 0) << pair.hanjaIndex;
        EXPECT_TRUE(pair.code >= 0x3540 && pair.code <= 0x9E81) << pair.hanjaIndex;
    }
    EXPECT_EQ(fallbackPairsIn({7745, 10784}), 41);
    EXPECT_EQ(fallbackPairsIn({10785, 14941}), 1);
    EXPECT_EQ(fallbackPairsIn({14942, 16805}), 32);
    EXPECT_EQ(fallbackPairsIn(IndexRanges[5]), 18);
}

#ifdef TARNWICK_TEST_ICONV
// The C library's EUC-KR decoder, an independent KS X 1001 mapping: the code
// of one pair, or -1 where it has none.
std::int32_t referenceCode(iconv_t decoder, unsigned lead, unsigned trail) {
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    unsigned char out[8] = {};
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    // Calling iconv with no input resets the decoder's shift state, so one pair's result does not
    // depend on the pair before it.
    iconv(decoder, nullptr, nullptr, nullptr, nullptr);
    if (iconv(decoder, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        sizeof out - outLeft != 4) {
        return -1;
    }
    // The bytes are assembled little-endian because the decoder was opened for UTF-32LE.
    return static_cast<std::int32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}
#endif

// SymbolTable, HangulTable and HanjaTable against the C library's mapping,
// with the system's own differences written out here.
TEST(TableReference, AgreesWithTheCLibraryMapping) {
#ifndef TARNWICK_TEST_ICONV
    GTEST_SKIP() << "no iconv";
#else
    iconv_t decoder = iconv_open("UTF-32LE", "EUC-KR");
    if (decoder == reinterpret_cast<iconv_t>(-1)) {
        GTEST_SKIP() << "no EUC-KR decoder";
    }
    int differ = 0;
    for (unsigned lead = 0xA1; lead <= 0xAC; ++lead) {
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            // Symbol cells run from lead A1 to AC and index SymbolTable the same way as the runs
            // in the shape test.
            std::int32_t code = ucs2PairToCode(SymbolTable[(lead - 0xA1) * 94 + (trail - 0xA1)]);
            std::int32_t reference = referenceCode(decoder, lead, trail);
            // The one symbol cell where this table and iconv differ is checked by value instead of
            // being counted.
            if (lead == 0xA1 && trail == 0xAD) {
                EXPECT_EQ(reference, 0x223C);
                EXPECT_EQ(code, 0x7E);
            } else if (code != 0x3F) {  // the question marks are checked on their own
                differ += code != reference;
            }
        }
    }
    for (unsigned lead = 0xB0; lead <= 0xC8; ++lead) {
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            std::size_t i = (lead - 0xB0) * 94 + (trail - 0xA1);
            differ += ucs2PairToCode(HangulTable[i]) != referenceCode(decoder, lead, trail);
        }
    }
    int compatibility = 0;
    for (unsigned lead = 0xCA; lead <= 0xFD; ++lead) {
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            std::int32_t code = HanjaTable[(lead - 0xCA) * 94 + (trail - 0xA1)];
            std::int32_t reference = referenceCode(decoder, lead, trail);
            // Cells that iconv maps into F900 to FA0B must be zero in HanjaTable, and there must
            // be 268 of them.
            if (reference >= 0xF900 && reference <= 0xFA0B) {
                ++compatibility;
                differ += code != 0;
            } else if (lead == 0xCD && trail == 0xE7) {
                EXPECT_EQ(reference, 0x6C68);
                EXPECT_EQ(code, 0x6C69);
            } else {
                differ += code != reference;
            }
        }
    }
    iconv_close(decoder);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(compatibility, 268);
#endif
}

}  // namespace
}  // namespace tarnwick
