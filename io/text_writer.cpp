/*
 * Gathers output in the writer's buffer and sends it to a descriptor that createTextWriter opened
 * exclusively. writeText splits text at each LF and passes the bytes before it and then CR LF to
 * putBytes; writeBinary passes bytes on unchanged. Once a write fails, `failed` stays set, later
 * writes are dropped, and closeTextWriter reports false, so a caller may check just once.
 */
#include "io/text_writer.hpp"

#include <cerrno>
#include <cstring>

#include "io/platform.hpp"

namespace tarnwick {

namespace {

bool writeToFile(TextWriter& writer, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    // A write may take fewer bytes than asked; the loop resumes from `done`.
    while (done < size && !writer.failed) {
        long long wrote = writeSome(writer.fd, bytes + done, size - done);
        if (wrote > 0) {
            done += static_cast<std::size_t>(wrote);
        } else if (wrote < 0 && errno == EINTR) {
            continue;
        } else {
            // A write of zero bytes counts as a failure too, so the loop cannot spin.
            writer.failed = true;
        }
    }
    return !writer.failed;
}

bool flushWriter(TextWriter& writer) {
    writeToFile(writer, writer.buffer.data(), writer.used);
    // The buffer is emptied even after a failure; `failed` records the loss.
    writer.used = 0;
    return !writer.failed;
}

void putBytes(TextWriter& writer, const char* bytes, std::size_t size) {
    // The common case, a few bytes that fit: straight into the buffer.
    std::size_t capacity = writer.buffer.size();
    // With a 65536-byte buffer, 100 bytes and 65500 used do not fit, so they go to the loop below:
    // 36 fill the buffer, it is flushed, and the other 64 follow.
    if (size < capacity / 2 && size <= capacity - writer.used && !writer.failed) {
        std::memcpy(writer.buffer.data() + writer.used, bytes, size);
        writer.used += size;
        return;
    }
    // A block of half the buffer or more goes to the file as it is, not copied.
    if (size >= writer.buffer.size() / 2 && !writer.failed) {
        if (flushWriter(writer)) {
            writeToFile(writer, bytes, size);
        }
        return;
    }
    while (size > 0 && !writer.failed) {
        // The buffer is written only when completely full.
        if (writer.used == writer.buffer.size() && !flushWriter(writer)) {
            return;
        }
        std::size_t room = writer.buffer.size() - writer.used;
        std::size_t take = size < room ? size : room;
        std::memcpy(writer.buffer.data() + writer.used, bytes, take);
        writer.used += take;
        bytes += take;
        size -= take;
    }
}

}  // namespace

TextWriter::~TextWriter() {
    closeTextWriter(*this);
}

CreateResult createTextWriter(TextWriter& writer, const char* path) {
    // The old file gets its buffered bytes before `used` and `failed` are cleared.
    closeTextWriter(writer);
    writer.used = 0;
    writer.failed = false;
    int fd = openExclusive(path);
    if (fd < 0) {
        return errno == EEXIST ? CreateResult::Exists : CreateResult::Failed;
    }
    writer.fd = fd;
    writer.buffer.resize(WriteBufferSize);
    return CreateResult::Created;
}

void writeText(TextWriter& writer, std::string_view text) {
    static constexpr char CrLf[] = {'\r', '\n'};
    while (!text.empty()) {
        // "a\nb" gives 'a', CR LF and 'b', with no line end added after 'b'; a CR already before
        // an LF stays, giving CR CR LF.
        std::size_t lineEnd = text.find('\n');
        if (lineEnd == std::string_view::npos) {
            putBytes(writer, text.data(), text.size());
            return;
        }
        putBytes(writer, text.data(), lineEnd);
        putBytes(writer, CrLf, sizeof CrLf);
        text.remove_prefix(lineEnd + 1);
    }
}

void writeBinary(TextWriter& writer, std::string_view bytes) {
    putBytes(writer, bytes.data(), bytes.size());
}

bool closeTextWriter(TextWriter& writer) {
    if (writer.fd < 0) {
        // A writer never opened or already closed reports false and leaves `failed` as it was.
        return false;
    }
    flushWriter(writer);
    if (closeFile(writer.fd) != 0) {
        writer.failed = true;
    }
    // Cleared even after a failed close, so the destructor does not close the descriptor again.
    writer.fd = -1;
    return !writer.failed;
}

}  // namespace tarnwick
