// Reading text as text mode gives it, the same on every platform: files are
// opened in binary mode and, on reading, CR LF arrives as LF, a lone CR stays
// and a byte 0x1A ends the input.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace tarnwick {

// The bytes taken from the file in one read.
inline constexpr std::size_t ReadBufferSize = std::size_t{64} * 1024;

// Closes its file when it goes out of scope; closeTextReader closes it earlier.
struct TextReader {
    TextReader() = default;
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;
    ~TextReader();

    int fd = -1;  // negative when reading from memory, or closed
    std::vector<unsigned char> buffer;
    const unsigned char* data = nullptr;  // bytes not yet taken: data[position, end)
    std::size_t position = 0;
    std::size_t end = 0;
    bool exhausted = false;  // end of file, or a 0x1A, was reached
    bool pendingCr = false;  // a CR whose next byte has not been seen yet
    bool failed = false;     // a read error; the input is not complete
};

// False when the file cannot be opened or is not a regular file (a directory,
// say). A file the reader held before is closed first.
bool openTextReader(TextReader& reader, const char* path);
// Reads the given bytes, which must outlive the reading, as if they were a file's.
void openTextReader(TextReader& reader, std::span<const unsigned char> bytes);
void closeTextReader(TextReader& reader);

// Up to `capacity` bytes of translated text; 0 only at the end of the input.
std::size_t readText(TextReader& reader, char* out, std::size_t capacity);

// One whole line, its LF included when it has one, whatever its length. False at
// the end of the input (and on a read error, which `reader.failed` tells).
bool readLine(TextReader& reader, std::string& line);

}  // namespace tarnwick
