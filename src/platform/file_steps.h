// The small steps the platform's file code shares (os.cpp and file_keeping.cpp): the folder of a path,
// flushing a folder's entries, writing a whole buffer, and keeping an opened file only when it is a regular one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace os::steps {

// The folder of a real path ("/" for a file at the root).
std::string FolderOf(const std::string& path);
// Flushes a folder's entries to disk, so that a new name inside it survives a power cut. Best effort: some
// file systems cannot sync a folder, and a file itself is written either way.
void SyncFolder(const std::string& folder);
// Writes all `size` bytes; false with errno set when the system fails (ENOSPC when it writes nothing).
bool WriteAll(int fd, const uint8_t* bytes, size_t size);
// `fd`, opened without waiting, when it is a regular file: the waiting is turned back on for its reads and
// writes. Else it is closed and the answer is -1 with errno ENODEV.
int RegularOrClose(int fd);
// A stream on `fd` in `mode`; null with errno set and `fd` closed when none can be made.
std::FILE* StreamOrClose(int fd, const char* mode);

}  // namespace os::steps
