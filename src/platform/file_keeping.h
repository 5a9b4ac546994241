// Keeping a copy of a file under a second name without reading it whole and without ever replacing what
// stands under that name, and telling whether a file is such a copy: what the game needs to keep a damaged
// file of any size beside itself.
#pragma once

#include <string>

namespace os {

// How one attempt to keep a file under a name went.
enum class KeepStep {
    kKept,        // the name now holds the file's bytes
    kNameTaken,   // something stands under the name (also one that came there just now): left as it is
    kCannotRead,  // the file itself is gone, cannot be opened or is no regular file
    kNotWritten,  // the copy could not be made (`error` holds the system's reason); nothing is left of it
};

struct KeepAttempt {
    KeepStep step = KeepStep::kNotWritten;
    int error = 0;
};

// Copies the regular file at `from` to the real path `to`, never replacing anything at `to`: a file of its
// own (never a second name of the same file), written in bounded pieces and flushed to disk before the
// answer. Where the file system has files without a name the copy is written into one and named `to` only
// when whole, so no part of a copy is ever seen under the name; elsewhere it is written into a file that is
// only created when no file of that name exists. The file is opened without waiting, so a named pipe or a
// device is refused at once.
KeepAttempt KeepFileAs(const std::string& from, const std::string& to);

// True when the real path `copy` is a copy of the regular file `file`: a regular file of its own under that
// very name (not a symbolic link, not `file` itself under a second name) holding the same bytes, compared in
// bounded pieces. False when either cannot be read.
bool IsCopyOf(const std::string& copy, const std::string& file);

}  // namespace os
