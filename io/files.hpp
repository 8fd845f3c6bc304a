// Operations on whole files: a temporary file beside a target that takes the
// target's place once complete, removal, what a target is, and the bytes of a
// whole file as they stand.
#pragma once

#include <string>
#include <vector>

#include "io/text_writer.hpp"

namespace tarnwick {

// Creates a new file with an unused name beside `target` and gives its path.
CreateResult createTemporaryBeside(TextWriter& writer, const std::string& target,
                                   std::string& temporaryPath);

bool removeFile(const char* path);
// Puts `from` in the place of `to`, replacing an existing `to`.
bool replaceFile(const char* from, const char* to);

enum class TargetState { Missing, Writable, NotWritable };
// Whether a file we are about to replace may be written: a read-only file or
// anything that is not a regular file may not.
TargetState targetState(const char* path);

enum class WholeFileResult { Read, NotFound, Folder, ReadError };
// Appends the bytes of the file as they stand: CR LF stays CR LF and 0x1A is a
// byte like any other (for what must see the whole file before the text-mode
// rules apply, such as a plan's encoding). Folder when the path names a folder,
// NotFound when it names no file that can be opened or not a regular file.
WholeFileResult readWholeFile(const char* path, std::vector<unsigned char>& bytes);

}  // namespace tarnwick
