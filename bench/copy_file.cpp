// The floor under the conversion: reads a file and writes a given number of
// bytes as the converter does (the same text reader, the same piece size, the
// same writer and the same temporary file put in the target's place), with no
// conversion at all. Each piece read is written once and then again in part, so
// that the output grows with the input to the size asked for:
//
//   tarnwick_copy_file SOURCE TARGET OUTPUT-SIZE SOURCE-SIZE
//
// Exits 0 when the target was written whole.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "io/files.hpp"
#include "io/text_reader.hpp"
#include "io/text_writer.hpp"
#include "ksx/convert_reference.hpp"

namespace tarnwick::bench {

namespace {

int copyFile(const char* source, const char* target, std::uint64_t outputSize,
             std::uint64_t inputSize) {
    TextReader reader;
    if (!openTextReader(reader, source)) {
        return 1;
    }
    TextWriter writer;
    std::string temporaryPath;
    if (createTemporaryBeside(writer, target, temporaryPath) != CreateResult::Created) {
        return 1;
    }
    std::vector<char> piece(PieceSize);
    std::uint64_t consumed = 0;
    std::uint64_t written = 0;
    for (;;) {
        std::size_t got = readText(reader, piece.data(), piece.size());
        if (got == 0) {
            break;
        }
        consumed += got;
        // What the output should hold by now, in proportion to the input read.
        std::uint64_t due = inputSize == 0 ? outputSize : outputSize * consumed / inputSize;
        while (written < due) {
            std::uint64_t take = std::min<std::uint64_t>(due - written, got);
            writeBinary(writer, std::string_view(piece.data(), static_cast<std::size_t>(take)));
            written += take;
        }
    }
    // Line ends came in as one byte each: what they left short is written last.
    while (written < outputSize && !piece.empty()) {
        std::uint64_t take = std::min<std::uint64_t>(outputSize - written, piece.size());
        writeBinary(writer, std::string_view(piece.data(), static_cast<std::size_t>(take)));
        written += take;
    }
    if (!closeTextWriter(writer) || reader.failed || !replaceFile(temporaryPath.c_str(), target)) {
        removeFile(temporaryPath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

}  // namespace tarnwick::bench

int main(int argc, char** argv) {
    if (argc != 5) {
        return 2;
    }
    return tarnwick::bench::copyFile(argv[1], argv[2], std::strtoull(argv[3], nullptr, 10),
                                     std::strtoull(argv[4], nullptr, 10));
}
