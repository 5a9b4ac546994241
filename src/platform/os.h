// Operating-system services the game relies on: the millisecond tick, the performance counter, the program
// folder, case-insensitive file lookup, opening files for reading (regular ones only, never waiting),
// whole-file reads and safe writes, temporary files, the user's name, message boxes and the private ini
// reader. The folder lock is in platform/folder_lock.h, the small steps the file code shares in
// platform/file_steps.h.
//
// Nothing here knows SDL; the SDL layer installs its message box through os::SetMessageBoxHandler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Milliseconds of a monotonic clock, wrapping at 2^32. The first value of a run is at least 1.
uint32_t GetTickCount();
void Sleep(uint32_t ms);
// A monotonic counter in ticks of QueryPerformanceFrequency (nanoseconds). Both return true.
bool QueryPerformanceCounter(int64_t* out);
bool QueryPerformanceFrequency(int64_t* out);

namespace os {

// Replaces the tick source of GetTickCount; a null hook restores the real clock.
void SetTickHook(std::function<uint32_t()> hook);
// Replaces the source of QueryPerformanceCounter (same units as its frequency); null restores the real one.
void SetPerformanceCounterHook(std::function<int64_t()> hook);

// The folder of the executable (or $QUINDLE_HOME when set): absolute, without a trailing slash.
std::string ProgramFolder();
// Overrides ProgramFolder for tests; an empty string removes the override.
void SetProgramFolderForTest(std::string folder);

// Finds an existing file or folder by a name relative to the program folder (or absolute). Both '\' and
// '/' separate components, and every component matches whatever ASCII case the file system has. Returns
// the real path, or nothing when some component does not exist.
std::optional<std::string> ResolveFile(std::string_view name);
// The real path at which to create (or overwrite) the named file: existing folders are matched without
// regard to case, an existing file of the same name in any case is reused, otherwise the last component
// is kept as given.
std::string PathForWrite(std::string_view name);
// True when a name given by the game or read from a data file stays inside the program folder: not empty,
// relative (no leading separator, no drive or other ':'), no NUL byte and no ".." part; '\' and '/' both
// separate parts. The one check every such name passes before it reaches a path.
bool StaysInProgramFolder(std::string_view name);
// Drops every cached folder listing. Our own writes, deletes and new folders do this already.
void ForgetListings();

// How far a data file of the game's own (pictures, sounds, tables, texts) is read at most: far more than any
// of them holds, and still no more memory than the game can spare.
inline constexpr size_t kDataFileReadLimit = size_t{256} << 20;

// Opens the file at `realPath` for reading, and only a regular file: the open never waits (a named pipe
// with no writer, a device or a socket is refused at once), and what was opened is checked before a byte is
// read from it. Every file the game reads is opened here; the lock file a FolderLock of this process holds is
// refused (EBUSY), as its first close would let the lock go. Returns the descriptor (close-on-exec, its reads
// blocking as a regular file's never wait), or -1 with errno set: the system's reason, or ENODEV when what
// stands there is no regular file.
int OpenForReading(const std::string& realPath);
// The same as a stream opened "rb"; null with errno set.
std::FILE* OpenStreamForReading(const std::string& realPath);

// Opens a file for writing as fopen's "w", "a" (with "b" or "+" as fopen takes them) would, but only a
// regular file or a new one, without waiting: a named pipe with no reader, a device or a socket in its place
// is refused at once, and so is the lock file this process holds. Null with errno set (ENODEV for what is no
// file, EBUSY for the lock file).
std::FILE* OpenStreamForWriting(const std::string& realPath, const char* mode);

// Why a read gave no bytes.
enum class ReadRefusal {
    kNone,
    kCannotOpen,  // not there, or not to be opened (`error` holds the system's reason)
    kNotAFile,    // a folder, a named pipe, a device or a socket: refused without waiting
    kTooLarge,    // more bytes than the limit: not read further
    kReadFailed,  // the system failed part-way (`error`)
};

struct FileBytes {
    std::vector<uint8_t> bytes;  // the whole file when refusal is kNone, else empty
    ReadRefusal refusal = ReadRefusal::kNone;
    int error = 0;
};

// Reads a whole regular file of at most `limit` bytes. Only a regular file is read: the file is opened
// without waiting (a named pipe with no writer or a device never holds the game up) and checked before a
// byte is read. The limit is checked while reading, so no file costs more memory than `limit` bytes, however
// large it is or keeps growing.
FileBytes ReadFileWithin(const std::string& realPath, size_t limit);
// The bytes of ReadFileWithin, or nothing when the read was refused.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& realPath, size_t limit);
// Writes a temporary file beside the target, flushes it to disk, renames it over the target and then
// flushes the folder, so that neither the contents nor the new name can be lost to a power cut. On any
// failure before the rename the old file is left as it was and the result is false; `whyNot`, when given,
// then receives the system's words for the step that failed ("No space left on device").
bool WriteFileAtomic(const std::string& realPath, std::span<const uint8_t> bytes, std::string* whyNot = nullptr);
bool DeleteFile(const std::string& realPath);
// Creates one folder; true when it exists afterwards.
bool CreateFolder(const std::string& realPath);
// Creates an empty, uniquely named file "<folder>/<prefix>XXXXXX" and returns its path; "" on failure.
std::string MakeTempFile(const std::string& folder, const std::string& prefix);

// The login name of the user running the game; "" when none can be found.
std::string UserName();

// Writes "title: text" on standard error, then shows the box through the installed handler. Both are UTF-8
// and shown as they stand: a caller converts the game's own Windows-1252 texts, never a path.
void ShowMessageBox(const std::string& title, const std::string& text);
// Replaces the message box; null restores the default, which is the line on standard error alone.
void SetMessageBoxHandler(std::function<void(const std::string&, const std::string&)> handler);

// Reads one value from an ini file the way the game expects: section and key match without regard to
// case, the value is trimmed (and loses one pair of surrounding quotes), at most 255 characters are
// returned, and `def` (trimmed at its end) is returned when the file, section or key is missing.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view def,
                                    const std::string& realPath);

}  // namespace os
