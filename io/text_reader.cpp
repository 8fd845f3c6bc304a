#include "io/text_reader.hpp"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "io/byte_words.hpp"
#include "io/platform.hpp"
#include "io/sse2.hpp"

namespace tarnwick {

namespace {

constexpr unsigned char Cr = 0x0D;
constexpr unsigned char Lf = 0x0A;
constexpr unsigned char EndOfText = 0x1A;

bool isTextModeByte(unsigned char byte, bool stopAtLf) {
    return byte == Cr || byte == EndOfText || (stopAtLf && byte == Lf);
}

// The run from `length` on, byte by byte: the end of a run that a wider step
// could not finish.
std::size_t finishRun(const unsigned char* bytes, std::size_t available, bool stopAtLf,
                      char* copyTo, std::size_t length) {
    while (length < available && !isTextModeByte(bytes[length], stopAtLf)) {
        if (copyTo != nullptr) {
            copyTo[length] = static_cast<char>(bytes[length]);
        }
        ++length;
    }
    return length;
}

// plainRun below copies the run to `copyTo` as it goes when that is not null,
// and may then write up to `available` bytes there, past the run's end too.
#ifdef TARNWICK_SSE2
// The length of the run of bytes that text mode passes unchanged (all but CR and
// 0x1A, and LF too when `stopAtLf`), sixteen at a time while none is near.
std::size_t plainRun(const unsigned char* bytes, std::size_t available, bool stopAtLf,
                     char* copyTo) {
    const __m128i cr = _mm_set1_epi8(static_cast<char>(Cr));
    const __m128i endOfText = _mm_set1_epi8(static_cast<char>(EndOfText));
    const __m128i lf = stopAtLf ? _mm_set1_epi8(static_cast<char>(Lf)) : cr;
    std::size_t length = 0;
    while (available - length >= 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + length));
        if (copyTo != nullptr) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(copyTo + length), block);
        }
        __m128i found =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)),
                         _mm_cmpeq_epi8(block, endOfText));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(found));
        if (mask != 0) {
            return length + static_cast<std::size_t>(std::countr_zero(mask));
        }
        length += 16;
    }
    return finishRun(bytes, available, stopAtLf, copyTo, length);
}
#else
// The length of the run of bytes that text mode passes unchanged (all but CR and
// 0x1A, and LF too when `stopAtLf`), eight at a time while none is near.
std::size_t plainRun(const unsigned char* bytes, std::size_t available, bool stopAtLf,
                     char* copyTo) {
    std::size_t length = 0;
    while (available - length >= sizeof(std::uint64_t)) {
        std::uint64_t word = loadWord(bytes + length);
        std::uint64_t found = bytesEqual(word, Cr) | bytesEqual(word, EndOfText);
        if (stopAtLf) {
            found |= bytesEqual(word, Lf);
        }
        if (found != 0) {
            break;
        }
        if (copyTo != nullptr) {
            std::memcpy(copyTo + length, &word, sizeof word);
        }
        length += sizeof word;
    }
    return finishRun(bytes, available, stopAtLf, copyTo, length);
}
#endif

// True when at least one raw byte is waiting.
bool fillReader(TextReader& reader) {
    if (reader.position < reader.end) {
        return true;
    }
    if (reader.exhausted || reader.failed) {
        return false;
    }
    if (reader.fd < 0) {
        reader.exhausted = true;  // memory input is handed over whole
        return false;
    }
    for (;;) {
        long long got = readSome(reader.fd, reader.buffer.data(), reader.buffer.size());
        if (got > 0) {
            reader.data = reader.buffer.data();
            reader.position = 0;
            reader.end = static_cast<std::size_t>(got);
            return true;
        }
        if (got == 0) {
            reader.exhausted = true;
            return false;
        }
        if (errno != EINTR) {
            reader.failed = true;
            return false;
        }
    }
}

// The next translated byte, or -1 at the end of the input.
int readByte(TextReader& reader) {
    if (reader.pendingCr) {
        reader.pendingCr = false;
        if (fillReader(reader) && reader.data[reader.position] == Lf) {
            ++reader.position;
            return Lf;
        }
        return Cr;
    }
    if (!fillReader(reader)) {
        return -1;
    }
    unsigned char byte = reader.data[reader.position++];
    if (byte == EndOfText) {
        reader.exhausted = true;
        reader.position = reader.end;
        return -1;
    }
    if (byte == Cr) {
        reader.pendingCr = true;
        return readByte(reader);
    }
    return byte;
}

// Closed and at its start, with nothing to read.
void resetReader(TextReader& reader) {
    closeTextReader(reader);
    reader.data = nullptr;
    reader.position = 0;
    reader.end = 0;
    reader.exhausted = false;
    reader.pendingCr = false;
    reader.failed = false;
}

}  // namespace

TextReader::~TextReader() {
    closeTextReader(*this);
}

bool openTextReader(TextReader& reader, const char* path) {
    resetReader(reader);
    int fd = openForReading(path);
    if (fd < 0) {
        return false;
    }
    if (!isRegularFile(fd)) {
        closeFile(fd);
        return false;
    }
    reader.fd = fd;
    reader.buffer.resize(ReadBufferSize);
    reader.data = reader.buffer.data();
    return true;
}

void openTextReader(TextReader& reader, std::span<const unsigned char> bytes) {
    resetReader(reader);
    reader.data = bytes.data();
    reader.end = bytes.size();
}

void closeTextReader(TextReader& reader) {
    if (reader.fd >= 0) {
        closeFile(reader.fd);
        reader.fd = -1;
    }
}

std::size_t readText(TextReader& reader, char* out, std::size_t capacity) {
    std::size_t count = 0;
    while (count < capacity) {
        if (reader.pendingCr) {
            out[count++] = static_cast<char>(readByte(reader));
            continue;
        }
        if (!fillReader(reader)) {
            break;
        }
        // Copy the run up to the next byte that needs attention in one go.
        const unsigned char* run = reader.data + reader.position;
        std::size_t available = reader.end - reader.position;
        if (available > capacity - count) {
            available = capacity - count;
        }
        // The runs and the common line ends between them, CR LF within the
        // buffer, without the byte reader. The text written is never longer
        // than the bytes taken.
        std::size_t taken = 0;
        for (;;) {
            std::size_t length = plainRun(run + taken, available - taken, false, out + count);
            count += length;
            taken += length;
            if (taken + 1 < available && run[taken] == Cr && run[taken + 1] == Lf) {
                out[count++] = static_cast<char>(Lf);
                taken += 2;
                continue;
            }
            break;
        }
        reader.position += taken;
        if (taken < available) {
            int byte = readByte(reader);
            if (byte < 0) {
                break;
            }
            out[count++] = static_cast<char>(byte);
        }
    }
    return count;
}

bool readLine(TextReader& reader, std::string& line) {
    line.clear();
    for (;;) {
        if (!reader.pendingCr && fillReader(reader)) {
            const unsigned char* run = reader.data + reader.position;
            std::size_t available = reader.end - reader.position;
            std::size_t length = plainRun(run, available, true, nullptr);
            line.append(reinterpret_cast<const char*>(run), length);
            reader.position += length;
            if (length == available) {
                continue;
            }
        }
        int byte = readByte(reader);
        if (byte < 0) {
            return !line.empty();
        }
        line.push_back(static_cast<char>(byte));
        if (byte == Lf) {
            return true;
        }
    }
}

}  // namespace tarnwick
