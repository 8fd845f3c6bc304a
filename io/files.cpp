/*
 * Builds whole-file operations on the calls of io/platform.hpp. createTemporaryBeside probes names
 * formed from the target, ".tmp", the process id and an attempt number until exclusive creation
 * stops reporting a taken name; replaceFile can then move that file over the target, and
 * removeFile can discard it otherwise. targetState and readWholeFile sort paths through pathKind,
 * and readWholeFile reads through a raw descriptor, so no text-mode translation touches its bytes.
 */
#include "io/files.hpp"

#include <cerrno>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

#include "io/platform.hpp"

namespace tarnwick {

CreateResult createTemporaryBeside(TextWriter& writer, const std::string& target,
                                   std::string& temporaryPath) {
    // A name nobody else is likely to use, tried until one is free.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // With target "out.txt", process 412 and attempt 3 the name is "out.txt.tmp412-3".
        temporaryPath = target;
        temporaryPath += ".tmp";
        temporaryPath += std::to_string(processId());
        temporaryPath += '-';
        temporaryPath += std::to_string(attempt);
        CreateResult result = createTextWriter(writer, temporaryPath.c_str());
        // Only a taken name moves on to the next number; Created and Failed return at once, so a
        // permission error is not retried a thousand times.
        if (result != CreateResult::Exists) {
            return result;
        }
    }
    return CreateResult::Failed;
}

bool removeFile(const char* path) {
    return std::remove(path) == 0;
}

bool replaceFile(const char* from, const char* to) {
#ifdef _WIN32
    // Windows' rename refuses an existing destination, so MoveFileEx with
    // MOVEFILE_REPLACE_EXISTING gives the replacement that rename gives elsewhere.
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING) != 0;
#else
    return std::rename(from, to) == 0;
#endif
}

TargetState targetState(const char* path) {
    switch (pathKind(path)) {
        case PathKind::Missing:
            return TargetState::Missing;
        case PathKind::Regular:
            return mayWrite(path) ? TargetState::Writable : TargetState::NotWritable;
        // Anything that is not a regular file, or cannot be examined, counts as not writable.
        case PathKind::Unreachable:
        case PathKind::Folder:
        case PathKind::Other:
            break;
    }
    return TargetState::NotWritable;
}

WholeFileResult readWholeFile(const char* path, std::vector<unsigned char>& bytes) {
    int fd = openForReading(path);
    // A descriptor opened on a folder or device is closed and handled as a failed open.
    if (fd >= 0 && !isRegularFile(fd)) {
        closeFile(fd);
        fd = -1;
    }
    if (fd < 0) {
        // Some systems open a folder for reading, others refuse: either way it
        // is named as what it is.
        return pathKind(path) == PathKind::Folder ? WholeFileResult::Folder
                                                  : WholeFileResult::NotFound;
    }
    // Grows by the size of one read until a read gives nothing.
    constexpr std::size_t ReadSize = std::size_t{64} * 1024;
    WholeFileResult result = WholeFileResult::Read;
    for (;;) {
        std::size_t used = bytes.size();
        bytes.resize(used + ReadSize);
        long long got = readSome(fd, bytes.data() + used, ReadSize);
        // A failed or empty read adds nothing, so `bytes` keeps only what was read, after anything
        // it held before.
        bytes.resize(used + (got > 0 ? static_cast<std::size_t>(got) : 0));
        if (got == 0) {
            break;
        }
        // An interrupted read is retried; any other error stops the loop.
        if (got < 0 && errno != EINTR) {
            result = WholeFileResult::ReadError;
            break;
        }
    }
    closeFile(fd);
    return result;
}

}  // namespace tarnwick
