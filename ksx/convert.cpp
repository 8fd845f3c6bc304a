// The conversion's driver: opens the files, writes the byte-order mark and the
// settings lines, reads the source a piece at a time and has each piece scanned
// into memory, whose bytes then go to the target. The output is written to a
// new file beside the target, which takes the target's place only when all of
// it was written (or is left there for a caller that finishes the page first).
// The rules of the scan are in scan.hpp.
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "io/files.hpp"
#include "io/text_reader.hpp"
#include "io/text_writer.hpp"
#include "ksx/convert_reference.hpp"
#include "ksx/scan.hpp"

namespace tarnwick {

namespace {

// The longest look-ahead of the scan: "U+" and four digits less the first byte.
constexpr std::size_t LongestCarry = 5;

const char* formatLabel(TargetFormat format) {
    switch (format) {
        case TargetFormat::UnicodeMarkup:
            return "KSX -> UniCode MarkUp: &#00000;";
        case TargetFormat::Ucs2:
            return "KSX -> UCS2 Big-Ending";
        case TargetFormat::Utf8:
            return "KSX -> UTF8";
        case TargetFormat::Ucs2HexMarkup:
            return "KSX -> UCS2 Hexa Value MarkUp";
    }
    return "";
}

const char* rangeLabel(SourceRange range) {
    switch (range) {
        case SourceRange::None:
            return "None";
        case SourceRange::AllCharacters:
            return "All Characters";
        case SourceRange::TwoByteCharacters:
            return "2 Byte Characters";
        case SourceRange::Hanja:
            return "Hanja";
        case SourceRange::ExtendedHanja:
            return "Extended Hanja";
    }
    return "";
}

const char* byteOrderMark(TargetFormat format) {
    switch (format) {
        case TargetFormat::Ucs2:
            return "\xFF\xFE";
        case TargetFormat::Utf8:
            return "\xEF\xBB\xBF";
        case TargetFormat::UnicodeMarkup:
        case TargetFormat::Ucs2HexMarkup:
            break;
    }
    return "";
}

enum class ScanPath { Reference, TableDriven };

// Converts all that `reader` gives into `out`, a piece at a time. With a
// writer, each piece's bytes go to it and `out` is emptied for the next piece;
// without one they stay in `out`.
void convertPieces(TextReader& reader, ScanState& scan, ScanPath path, ScanOutput& out,
                   TextWriter* writer) {
    // One byte more than a piece holds: the table-driven scan reads the byte
    // after the text, which is always zero.
    std::vector<unsigned char> piece(PieceSize + LongestCarry + 1);
    bool tableDriven = path == ScanPath::TableDriven && scan.format == TargetFormat::Utf8;
    std::size_t carried = 0;
    for (;;) {
        std::size_t got =
            readText(reader, reinterpret_cast<char*>(piece.data() + carried), PieceSize);
        bool final = got == 0;
        std::size_t size = carried + got;
        piece[size] = 0;
        std::size_t used = tableDriven ? scanUtf8(scan, out, piece.data(), size, final)
                                       : scanText(scan, out, piece.data(), size, final);
        if (writer != nullptr) {
            writeBinary(*writer, std::string_view(out.bytes.data(), out.used));
            out.used = 0;
            if (writer->failed) {
                return;
            }
        }
        if (final) {
            return;
        }
        carried = size - used;
        std::memmove(piece.data(), piece.data() + used, carried);
    }
}

enum class Written { Whole, CreationError, ReadError, WriteError };

// Converts what `reader` gives into a new file beside the target, whose path
// is given back; the settings lines are printed once it exists. The new file is
// closed when this returns, whatever happened.
Written writeBeside(TextReader& reader, ScanState& scan, ScanPath path, const char* target,
                    std::string& temporaryPath) {
    TextWriter writer;
    if (targetState(target) == TargetState::NotWritable ||
        createTemporaryBeside(writer, target, temporaryPath) != CreateResult::Created) {
        return Written::CreationError;
    }
    writeBinary(writer, byteOrderMark(scan.format));
    std::printf("Source Range : %s\n", rangeLabel(scan.range));
    std::printf("Target Format: %s\n", formatLabel(scan.format));

    // What one piece gives. Reserved for a piece of the UTF-8 format (at most
    // two bytes for each byte read), but touched only as far as it is written.
    std::string bytes;
    bytes.reserve(2 * (PieceSize + LongestCarry) + 128);
    ScanOutput out{bytes, 0, true};
    convertPieces(reader, scan, path, out, &writer);
    if (reader.failed) {
        return Written::ReadError;
    }
    return closeTextWriter(writer) ? Written::Whole : Written::WriteError;
}

// With `convertedPath`, the complete output is left in its new file, whose path
// it receives, instead of taking the target's place.
int convertFile(const char* source, const char* target, TargetFormat format, SourceRange range,
                ScanPath path, std::string* convertedPath = nullptr) {
    ScanState scan = startScan(format, range);
    TextReader reader;
    if (!openTextReader(reader, source)) {
        std::printf("\nInput File %s Not Found!\n", source);
        return -1;
    }
    std::string temporaryPath;
    Written written = writeBeside(reader, scan, path, target, temporaryPath);
    if (written == Written::CreationError) {
        std::printf("\nOutput File %s Creation Error!\n", target);
        return -1;  // nothing was created
    }
    if (written == Written::Whole && convertedPath != nullptr) {
        *convertedPath = temporaryPath;
        return 0;
    }
    if (written == Written::Whole && replaceFile(temporaryPath.c_str(), target)) {
        return 0;
    }
    removeFile(temporaryPath.c_str());
    if (written == Written::ReadError) {
        std::printf("\nInput File %s Read Error!\n", source);
    } else if (written == Written::WriteError) {
        std::printf("\nOutput File %s Write Error!\n", target);
    } else {
        std::printf("\nOutput File %s Creation Error!\n", target);
    }
    return -1;
}

std::string convertText(std::string_view text, TargetFormat format, SourceRange range,
                        ScanPath path) {
    ScanState scan = startScan(format, range);
    TextReader reader;
    openTextReader(reader,
                   std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    std::string bytes;
    ScanOutput out{bytes, 0, true};
    std::string_view mark = byteOrderMark(format);
    std::memcpy(roomFor(out, mark.size()), mark.data(), mark.size());
    out.used += mark.size();
    convertPieces(reader, scan, path, out, nullptr);
    bytes.resize(out.used);
    return bytes;
}

}  // namespace

int convertKsxFileAs(const char* source, const char* target, TargetFormat format,
                     SourceRange range) {
    return convertFile(source, target, format, range, ScanPath::TableDriven);
}

int convertKsxFileByReference(const char* source, const char* target, TargetFormat format,
                              SourceRange range) {
    return convertFile(source, target, format, range, ScanPath::Reference);
}

int convertKsxFile(const char* source, const char* target) {
    return convertKsxFileAs(source, target, TargetFormat::Utf8, SourceRange::TwoByteCharacters);
}

int convertKsxFileBeside(const char* source, const char* target, std::string& convertedPath) {
    return convertFile(source, target, TargetFormat::Utf8, SourceRange::TwoByteCharacters,
                       ScanPath::TableDriven, &convertedPath);
}

std::string convertKsxText(std::string_view text, TargetFormat format, SourceRange range) {
    return convertText(text, format, range, ScanPath::TableDriven);
}

std::string convertKsxTextByReference(std::string_view text, TargetFormat format,
                                      SourceRange range) {
    return convertText(text, format, range, ScanPath::Reference);
}

}  // namespace tarnwick
