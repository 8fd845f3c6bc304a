// The Hanja index's ranges, for the tests of the lookups and of the tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "ksx/tables/tables.hpp"

namespace tarnwick::hanja_index {

// Index ranges of lookupHanja: first and last Hanja index.
struct IndexRange {
    int first;
    int last;
};
constexpr std::array<IndexRange, 7> IndexRanges = {{
    {1, 4888},
    {4889, 7744},
    {7745, 10784},
    {10785, 14941},
    {14942, 16805},
    {16806, 18853},
    {18854, 20901},
}};

inline std::int32_t tableEntry(int index) {
    if (index <= 4888) {
        return HanjaTable[static_cast<std::size_t>(index - 1)];
    }
    if (index <= 16805) {
        return ExtendedHanjaTable[static_cast<std::size_t>(index - 4889)];
    }
    return 0;
}

inline int fallbackPairsIn(const IndexRange& range) {
    int count = 0;
    for (const FallbackPair& pair : FallbackPairs) {
        count += pair.hanjaIndex >= range.first && pair.hanjaIndex <= range.last;
    }
    return count;
}

}  // namespace tarnwick::hanja_index
