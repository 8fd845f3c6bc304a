// Conversion of 8-bit Korean text (ASCII, KS X 1001 double-byte characters and
// the extended Hanja area) into Unicode text, resolving the "U+XXXX" and "&#N;"
// escapes on the way.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// What a converted character is written as.
enum class TargetFormat {
    UnicodeMarkup = 0,  // "&#%05d;"
    Ucs2 = 1,           // two bytes, low byte first, after FF FE
    Utf8 = 2,           // UTF-8 after EF BB BF
    Ucs2HexMarkup = 3,  // "U+" and four upper-case hex digits
};

// Which characters are converted; the others are written unchanged.
enum class SourceRange {
    None = 0,
    AllCharacters = 1,
    TwoByteCharacters = 2,
    Hanja = 3,
    ExtendedHanja = 4,
};

// The page's conversion: UTF-8 with a byte-order mark, double-byte characters
// and escapes converted. 0 on success, -1 on failure (reported on stdout).
int convertKsxFile(const char* source, const char* target);
// The same with any pair of settings.
int convertKsxFileAs(const char* source, const char* target, TargetFormat format,
                     SourceRange range);
// The page's conversion, checked and reported on as for `target`, but left
// complete in a new file beside the target, whose path is given, for the caller
// to finish and put in the target's place (or remove). 0 or -1 as above; on -1
// no such file is left.
int convertKsxFileBeside(const char* source, const char* target, std::string& convertedPath);

// The bytes that convertKsxFileAs would write for a source file holding `text`,
// byte-order mark and CR LF line ends included; nothing is printed.
std::string convertKsxText(std::string_view text, TargetFormat format, SourceRange range);

}  // namespace tarnwick
