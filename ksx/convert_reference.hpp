// The conversion by the reference scan alone: every character through the
// writers of its format and every pair through its lookup. The UTF-8 conversion
// takes a table-driven scan instead, which must give the same bytes; this one
// stays as the reference that the tests and the benchmarks hold it to.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ksx/convert.hpp"

namespace tarnwick {

// The conversion reads its source in pieces of this many bytes and scans each
// on its own, carrying a character or escape cut by a piece's end over to the
// next. Tests place their cuts around multiples of it.
inline constexpr std::size_t PieceSize = std::size_t{32} * 1024;

// As convertKsxFileAs and convertKsxText, by the reference scan.
int convertKsxFileByReference(const char* source, const char* target, TargetFormat format,
                              SourceRange range);
std::string convertKsxTextByReference(std::string_view text, TargetFormat format,
                                      SourceRange range);

}  // namespace tarnwick
