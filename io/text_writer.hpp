// Writing text as text mode gives it, the same on every platform: every LF
// leaves as CR LF. A file is only ever created new, never opened over another.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tarnwick {

// The bytes gathered before they go to the file.
inline constexpr std::size_t WriteBufferSize = std::size_t{64} * 1024;

// Flushed and closed when it goes out of scope, when closeTextWriter has not
// done so already; only closeTextWriter tells whether every byte got there.
struct TextWriter {
    TextWriter() = default;
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    ~TextWriter();

    int fd = -1;
    std::vector<char> buffer;
    std::size_t used = 0;
    bool failed = false;
};

enum class CreateResult { Created, Exists, Failed };

// Creates a new file; an existing file of that name is never opened or changed.
// A file the writer held before is closed first.
CreateResult createTextWriter(TextWriter& writer, const char* path);

// Text: every LF leaves as CR LF.
void writeText(TextWriter& writer, std::string_view text);
// Bytes exactly as given (units of two-byte formats, say).
void writeBinary(TextWriter& writer, std::string_view bytes);
// Flushes and closes; false when any write or the close failed, or when the
// writer was not open.
bool closeTextWriter(TextWriter& writer);

}  // namespace tarnwick
