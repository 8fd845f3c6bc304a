/*
 * Implements each io/platform.hpp call twice, once over the Windows C runtime and once over POSIX.
 * File-local helpers hide the different stat structures, so pathKind is written only once for
 * both. Windows opens in _O_BINARY, so its runtime never translates CR LF; POSIX opens with
 * O_CLOEXEC, so descriptors do not pass to programs this process starts.
 */
#include "io/platform.hpp"

#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarnwick {

#ifdef _WIN32
namespace {
using StatBuffer = struct _stat64;
bool isRegular(const StatBuffer& info) {
    return (info.st_mode & _S_IFMT) == _S_IFREG;
}
bool isFolder(const StatBuffer& info) {
    return (info.st_mode & _S_IFMT) == _S_IFDIR;
}
int statPath(const char* path, StatBuffer* info) {
    return _stat64(path, info);
}
}  // namespace

int openForReading(const char* path) {
    return _open(path, _O_RDONLY | _O_BINARY);
}
int openExclusive(const char* path) {
    // _O_EXCL makes the call fail with EEXIST when the name exists, which createTextWriter turns
    // into CreateResult::Exists; the new file is made readable and writable.
    return _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
long long readSome(int fd, void* out, std::size_t size) {
    // The Windows runtime takes the count as unsigned, hence the cast.
    return _read(fd, out, static_cast<unsigned>(size));
}
long long writeSome(int fd, const void* bytes, std::size_t size) {
    return _write(fd, bytes, static_cast<unsigned>(size));
}
int closeFile(int fd) {
    return _close(fd);
}
bool isRegularFile(int fd) {
    StatBuffer info{};
    return _fstat64(fd, &info) == 0 && isRegular(info);
}
bool mayWrite(const char* path) {
    // Mode 2 asks for write permission, as W_OK does.
    return _access(path, 2) == 0;
}
int processId() {
    return _getpid();
}
#else
namespace {
using StatBuffer = struct stat;
bool isRegular(const StatBuffer& info) {
    return S_ISREG(info.st_mode);
}
bool isFolder(const StatBuffer& info) {
    return S_ISDIR(info.st_mode);
}
int statPath(const char* path, StatBuffer* info) {
    return ::stat(path, info);
}
}  // namespace

int openForReading(const char* path) {
    return ::open(path, O_RDONLY | O_CLOEXEC);
}
int openExclusive(const char* path) {
    // 0666 less the umask: the ordinary permissions of a new file.
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
long long readSome(int fd, void* out, std::size_t size) {
    return ::read(fd, out, size);
}
long long writeSome(int fd, const void* bytes, std::size_t size) {
    return ::write(fd, bytes, size);
}
int closeFile(int fd) {
    return ::close(fd);
}
bool isRegularFile(int fd) {
    StatBuffer info{};
    return ::fstat(fd, &info) == 0 && isRegular(info);
}
bool mayWrite(const char* path) {
    return ::access(path, W_OK) == 0;
}
int processId() {
    return static_cast<int>(::getpid());
}
#endif

PathKind pathKind(const char* path) {
    StatBuffer info{};
    if (statPath(path, &info) != 0) {
        // errno is that of the failed stat: ENOENT means nothing is there; any other error, a
        // folder on the way that may not be searched, say, gives Unreachable.
        return errno == ENOENT ? PathKind::Missing : PathKind::Unreachable;
    }
    if (isRegular(info)) {
        return PathKind::Regular;
    }
    // Devices, pipes, sockets and the like are Other.
    return isFolder(info) ? PathKind::Folder : PathKind::Other;
}

}  // namespace tarnwick
