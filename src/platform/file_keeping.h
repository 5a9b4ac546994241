// Keeping a file under a second name without reading it whole and without ever replacing what stands under
// that name, and telling whether two files hold the same bytes: what the game needs to keep a damaged file
// of any size beside itself.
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

// Gives the regular file at `from` the real path `to` as well, never replacing anything at `to`: a hard link
// where the file system allows one, else a copy written in bounded pieces into a file that is only created
// when no file of that name exists, flushed to disk before the answer. The file is opened without waiting,
// so a named pipe or a device is refused at once.
KeepAttempt KeepFileAs(const std::string& from, const std::string& to);

// True when both real paths are regular files holding the same bytes, compared in bounded pieces; false when
// either cannot be read.
bool SameFileBytes(const std::string& a, const std::string& b);

}  // namespace os
