// The few calls of the operating system that the text streams and the file
// operations need, the same on every platform. Files are opened in binary mode:
// text mode is emulated above this layer. errno tells why a call failed.
#pragma once

#include <cstddef>

namespace tarnwick {

// An open file's descriptor; negative when it did not open.
int openForReading(const char* path);
// Creates a new file for writing; fails with EEXIST when the name is taken.
int openExclusive(const char* path);
// The bytes read, 0 at the end of the file, negative on an error.
long long readSome(int fd, void* out, std::size_t size);
// The bytes written, negative on an error.
long long writeSome(int fd, const void* bytes, std::size_t size);
int closeFile(int fd);

// Whether the open file is a regular file (not a directory, say).
bool isRegularFile(int fd);
enum class PathKind { Missing, Unreachable, Regular, Folder, Other };
// What the path names; Unreachable when it cannot be examined for another
// reason than that nothing is there.
PathKind pathKind(const char* path);
// Whether this process may write the file at `path`.
bool mayWrite(const char* path);
int processId();

}  // namespace tarnwick
