/*
 * Wraps POSIX file and clock calls for the program, resolving names relative to the program folder
 * part by part, with '/' or '\' as separators, and finding each part in a cached listing of its
 * folder: the exact name first, then one equal without regard to ASCII case. Listings live in one
 * process-wide map keyed by folder path and are checked against the folder's change times on each
 * use. Every write, delete, folder creation or temp file made here drops the listing of the folder
 * it touched. Reads open only regular files and stop at a size limit. Writes go through a synced
 * temp file renamed over the target, and clock, counter and message box calls can be redirected by
 * hooks.
 */
#include "platform/os.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/file_steps.h"
#include "platform/folder_lock.h"
#include "platform/write_temps.h"

namespace {

// When set, GetTickCount returns this instead of reading the clock; the counter hook below does
// the same for QueryPerformanceCounter.
std::function<uint32_t()> g_tickHook;
std::function<int64_t()> g_counterHook;
// Set by SetProgramFolderForTest; when not empty it wins over both the environment and the
// executable's folder.
std::string g_folderOverride;
// Called after the message has gone to stderr; with none set, ShowMessageBox only prints.
std::function<void(const std::string&, const std::string&)> g_messageBox;

int64_t MonotonicNanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Folded into one count of nanoseconds; a signed 64-bit count holds about 292 years of it.
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Only A to Z is folded, so bytes of non-ASCII characters compare as they are.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lower(std::string s) {
    for (char& c : s) c = LowerAscii(c);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// A lone "/" is kept so the root stays a path: "/a//" becomes "/a" and "/" stays "/".
std::string StripTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Listings of the folders looked at, checked against the folder's change times on every use so that files
// made by other programs are still found. A listing read in the same clock tick as the folder's last
// change may miss that change, so it is read again on its next use.
struct Listing {
    timespec mtime{};
    timespec ctime{};
    // Starts true, so a listing is trusted only after ListFolder has seen the clock pass both
    // folder times.
    bool racy = true;
    std::unordered_set<std::string> names;
    // Lower-cased name -> the entry; of several entries equal but for case the smallest is kept.
    std::unordered_map<std::string, std::string> byLower;
};
// Keyed by the folder path exactly as passed, so two spellings of one folder get separate
// listings.
std::map<std::string, Listing>& Listings() {
    static std::map<std::string, Listing> listings;
    return listings;
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}
bool Later(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// Returns null for a missing path or one that is not a folder. The pointer points into the map, so
// it holds only until that entry is erased, refilled or the map is cleared.
const Listing* ListFolder(const std::string& folder) {
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    auto& listings = Listings();
    auto it = listings.find(folder);
    // Reused only when neither folder time has changed and the listing was not read in the same
    // tick as them.
    if (it != listings.end() && !it->second.racy && SameTime(it->second.mtime, st.st_mtim) &&
        SameTime(it->second.ctime, st.st_ctim))
        return &it->second;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return nullptr;
    Listing listing;
    listing.mtime = st.st_mtim;
    listing.ctime = st.st_ctim;
    while (dirent* e = readdir(dir)) {
        std::string_view n = e->d_name;
        if (n == "." || n == "..") continue;
        std::string name(n);
        auto [slot, added] = listing.byLower.try_emplace(Lower(name), name);
        // Of names equal but for case, the byte-wise smallest is kept, so the pick does not depend
        // on readdir order: "Readme" and "README" both key "readme", and "README" is kept since
        // 'E' sorts before 'e'.
        if (!added && name < slot->second) slot->second = name;
        listing.names.insert(std::move(name));
    }
    closedir(dir);
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    // A change later in the same coarse tick could leave both times as they are, so such a listing
    // is read again on next use: with a folder time of 10.004 s and now also 10.004 s, racy is
    // true.
    listing.racy = !(Later(now, st.st_mtim) && Later(now, st.st_ctim));
    auto& slot = listings[folder];
    slot = std::move(listing);
    return &slot;
}

// A slash is added only when the folder does not end in one, so "/" and "a" give "/a", not "//a".
std::string Join(const std::string& folder, std::string_view name) {
    std::string out = folder;
    if (out.empty() || out.back() != '/') out += '/';
    out += name;
    return out;
}

// Finds `name` in `folder`: the exact name first, else the first entry equal without regard to case.
std::optional<std::string> FindEntry(const std::string& folder, std::string_view name) {
    const Listing* listing = ListFolder(folder);
    if (!listing) return std::nullopt;
    std::string key(name);
    if (listing->names.count(key)) return key;
    if (auto it = listing->byLower.find(Lower(key)); it != listing->byLower.end()) return it->second;
    // A file made in the same clock tick as the listing, or on a file system whose times are too coarse to
    // show the change (FAT keeps two seconds): ask the disk once for the exact name.
    struct stat st {};
    // Only the exact spelling is tried here; lstat also finds a dangling symlink. The cached
    // listing is dropped since it is now known to be stale.
    if (lstat(Join(folder, name).c_str(), &st) == 0) {
        Listings().erase(folder);
        return std::string(name);
    }
    return std::nullopt;
}

// base is "/" for an absolute name, else the program folder; parts are views into the name given
// to Split and live only as long as it does.
struct SplitName {
    std::string base;
    std::vector<std::string_view> parts;
};

// Empty parts and "." are dropped and ".." is kept for the caller: "\a//./b" gives base "/" and
// parts "a" and "b".
SplitName Split(std::string_view name) {
    SplitName out;
    bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
    out.base = absolute ? std::string("/") : os::ProgramFolder();
    size_t start = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            std::string_view part = name.substr(start, i - start);
            if (!part.empty() && part != ".") out.parts.push_back(part);
            start = i + 1;
        }
    }
    return out;
}

std::string Parent(const std::string& path) { return os::steps::FolderOf(path); }

// Our own change to a folder: its listing is read again on next use.
void ForgetFolderOf(const std::string& path) {
    Listings().erase(Parent(path));
}

}  // namespace

uint32_t GetTickCount() {
    if (g_tickHook) return g_tickHook();
    // Counted from the first unhooked call; the +1 keeps that first value nonzero, and the 32-bit
    // result wraps after about 49.7 days.
    static const int64_t start = MonotonicNanoseconds() / 1000000;
    int64_t now = MonotonicNanoseconds() / 1000000;
    return static_cast<uint32_t>(now - start + 1);
}

void Sleep(uint32_t ms) {
    timespec ts{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    // nanosleep writes the unslept rest back into ts, so after a signal the wait resumes for only
    // what is left.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

// Nanoseconds, matching the frequency of one billion below; false only for a null out.
bool QueryPerformanceCounter(int64_t* out) {
    if (!out) return false;
    *out = g_counterHook ? g_counterHook() : MonotonicNanoseconds();
    return true;
}

bool QueryPerformanceFrequency(int64_t* out) {
    if (!out) return false;
    *out = 1000000000;
    return true;
}

namespace os {

void SetTickHook(std::function<uint32_t()> hook) {
    g_tickHook = std::move(hook);
}
void SetPerformanceCounterHook(std::function<int64_t()> hook) {
    g_counterHook = std::move(hook);
}

std::string ProgramFolder() {
    if (!g_folderOverride.empty()) return g_folderOverride;
    // The environment folder is read on every call; a relative one is made absolute against the
    // current directory, and stays relative if getcwd fails.
    if (const char* home = std::getenv("QUINDLE_HOME"); home && *home) {
        std::string path = home;
        if (path[0] != '/') {
            char cwd[4096];
            if (getcwd(cwd, sizeof cwd)) path = Join(cwd, path);
        }
        return StripTrailingSlashes(path);
    }
    // Computed once: the folder of the running executable, else the current directory, else "/".
    static const std::string exeFolder = [] {
        char buf[4096];
        ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n <= 0) {
            char cwd[4096];
            return std::string(getcwd(cwd, sizeof cwd) ? cwd : "/");
        }
        return Parent(std::string(buf, static_cast<size_t>(n)));
    }();
    return exeFolder;
}

void SetProgramFolderForTest(std::string folder) {
    g_folderOverride = StripTrailingSlashes(std::move(folder));
}

// Builds the path from each part's on-disk spelling and gives nullopt when any part is missing;
// ".." takes the parent of the path built so far and is not looked up.
std::optional<std::string> ResolveFile(std::string_view name) {
    SplitName split = Split(name);
    std::string path = split.base;
    // A first part looked up in the folder checks the folder itself.
    struct stat st {};
    // With no parts, or ".." first, no lookup would touch the base, so a missing base is caught
    // here.
    if ((split.parts.empty() || split.parts.front() == "..") && stat(path.c_str(), &st) != 0) return std::nullopt;
    for (std::string_view part : split.parts) {
        if (part == "..") {
            path = Parent(path);
            continue;
        }
        auto found = FindEntry(path, part);
        if (!found) return std::nullopt;
        path = Join(path, *found);
    }
    return path;
}

// Never fails: from the first part not found on, the rest are joined as given, since nothing can
// exist below a missing entry. "Save/New/x.dat" with only "save" on disk gives the base, then
// "save/New/x.dat".
std::string PathForWrite(std::string_view name) {
    SplitName split = Split(name);
    std::string path = split.base;
    bool exists = true;
    for (std::string_view part : split.parts) {
        if (part == "..") {
            path = Parent(path);
            continue;
        }
        std::optional<std::string> found;
        if (exists) found = FindEntry(path, part);
        if (found) {
            path = Join(path, *found);
        } else {
            exists = false;
            path = Join(path, part);
        }
    }
    return path;
}

// A name passes when it is not empty, is relative, holds no ':' or NUL byte and no part is exactly
// ".."; parts such as "..." or "a..b" pass.
bool StaysInProgramFolder(std::string_view name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.find_first_of(std::string_view(":\0", 2)) != std::string_view::npos) return false;
    size_t start = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            if (name.substr(start, i - start) == "..") return false;
            start = i + 1;
        }
    }
    return true;
}

void ForgetListings() {
    Listings().clear();
}

int OpenForReading(const std::string& realPath) {
    // The folder's lock goes with the first close of any open of its file, so that file is opened nowhere else.
    if (IsHeldFolderLockFile(realPath)) {
        errno = EBUSY;
        return -1;
    }
    // Non-blocking, so that opening a named pipe returns at once; the check then refuses it.
    return steps::RegularOrClose(open(realPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

std::FILE* OpenStreamForReading(const std::string& realPath) {
    return steps::StreamOrClose(OpenForReading(realPath), "rb");
}

std::FILE* OpenStreamForWriting(const std::string& realPath, const char* mode) {
    // Only modes starting with 'w', which truncates, or 'a', which appends, are taken; a '+' opens
    // for reading as well.
    if (!mode || (mode[0] != 'w' && mode[0] != 'a')) {
        errno = EINVAL;
        return nullptr;
    }
    if (IsHeldFolderLockFile(realPath)) {
        errno = EBUSY;
        return nullptr;
    }
    // A new file gets mode 0666 less the process umask.
    int flags = (std::strchr(mode, '+') ? O_RDWR : O_WRONLY) | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    flags |= mode[0] == 'w' ? O_TRUNC : O_APPEND;
    // Non-blocking, so that a named pipe without a reader is refused at once (ENXIO) rather than waited on.
    return steps::StreamOrClose(steps::RegularOrClose(open(realPath.c_str(), flags, 0666)), mode);
}

FileBytes ReadFileWithin(const std::string& realPath, size_t limit) {
    FileBytes out;
    // Each refusal returns empty bytes with their memory given back, with the reason and errno; a
    // size refusal carries error 0.
    const auto refuse = [&out](ReadRefusal why, int error) {
        out.bytes.clear();
        out.bytes.shrink_to_fit();
        out.refusal = why;
        out.error = error;
        return std::move(out);
    };
    const int fd = OpenForReading(realPath);
    if (fd < 0) {
        // ENXIO: a socket, or a device with nothing behind it.
        const bool notAFile = errno == ENODEV || errno == ENXIO;
        return refuse(notAFile ? ReadRefusal::kNotAFile : ReadRefusal::kCannotOpen, errno);
    }
    struct stat st {};
    fstat(fd, &st);
    // What the file says it holds, up to one byte past the limit; a file that grows meanwhile is still
    // stopped by the limit.
    const uint64_t stated = static_cast<uint64_t>(st.st_size > 0 ? st.st_size : 0);
    // Refused before any read when the stated size passes the limit; a size equal to the limit is
    // read.
    if (stated > limit) {
        close(fd);
        return refuse(ReadRefusal::kTooLarge, 0);
    }
    out.bytes.reserve(static_cast<size_t>(stated));
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            close(fd);
            return refuse(ReadRefusal::kReadFailed, error);
        }
        if (n == 0) break;
        // Held bytes never pass the limit, so the subtraction cannot wrap: with limit 100, 90 held
        // and a chunk of 20, the read is refused.
        if (static_cast<size_t>(n) > limit - out.bytes.size()) {
            close(fd);
            return refuse(ReadRefusal::kTooLarge, 0);
        }
        out.bytes.insert(out.bytes.end(), chunk, chunk + n);
    }
    close(fd);
    return out;
}

// Any refusal, whatever its reason, becomes nullopt.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& realPath, size_t limit) {
    FileBytes read = ReadFileWithin(realPath, limit);
    if (read.refusal != ReadRefusal::kNone) return std::nullopt;
    return std::move(read.bytes);
}

// A temp name is the prefix followed by exactly kTempNameSuffixLength ASCII letters or digits.
bool IsWriteTempName(std::string_view name) {
    const std::string_view prefix = kWriteTempPrefix;
    if (name.size() != prefix.size() + kTempNameSuffixLength || name.substr(0, prefix.size()) != prefix)
        return false;
    for (char c : name.substr(prefix.size()))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// Names come from the cached listing; lstat keeps symlinks and folders of such names, and only
// regular files actually unlinked are counted.
int RemoveStaleWriteTemps(const std::string& folder) {
    const Listing* listing = ListFolder(folder);
    if (!listing) return 0;
    std::vector<std::string> stale;
    for (const std::string& name : listing->names)
        if (IsWriteTempName(name)) stale.push_back(Join(folder, name));
    int removed = 0;
    for (const std::string& path : stale) {
        struct stat st {};
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0) ++removed;
    }
    // Joining the prefix gives a path inside folder, so it is folder's own listing that is
    // dropped.
    if (!stale.empty()) ForgetFolderOf(Join(folder, kWriteTempPrefix));
    return removed;
}

// Writes a fresh temp file in the target's folder, syncs it and renames it over the target, so a
// reader sees either the old file or the whole new one. whyNot gets the system text for the first
// failed step's errno, or EIO when none was set.
bool WriteFileAtomic(const std::string& realPath, std::span<const uint8_t> bytes, std::string* whyNot) {
    // The system's words for the first step that failed.
    int error = 0;
    const auto failed = [&error] {
        if (error == 0) error = errno != 0 ? errno : EIO;
        return false;
    };
    const auto result = [&](bool ok) {
        if (!ok && whyNot) *whyNot = std::strerror(error != 0 ? error : EIO);
        return ok;
    };
    if (realPath.empty()) {
        error = ENOENT;
        return result(false);
    }
    // Cleared so that a temp file failure that sets no errno is reported as EIO.
    errno = 0;
    std::string temp = MakeTempFile(Parent(realPath), kWriteTempPrefix);
    if (temp.empty()) return result(failed());
    int fd = open(temp.c_str(), O_WRONLY | O_CLOEXEC);
    bool ok = fd >= 0 || failed();
    if (ok) ok = steps::WriteAll(fd, bytes.data(), bytes.size()) || failed();
    if (ok) {
        struct stat st {};
        // Keeps the permission bits of the file being replaced; a new file gets 0644.
        mode_t mode = stat(realPath.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
        fchmod(fd, mode);
        ok = fsync(fd) == 0 || failed();
    }
    // A failed close counts as a failure too, but after an earlier failure it does not replace the
    // first error.
    if (fd >= 0 && close(fd) != 0) ok = ok && failed();
    if (ok) ok = std::rename(temp.c_str(), realPath.c_str()) == 0 || failed();
    // Syncs the folder so the rename itself is on disk; the result of that step is not checked.
    if (ok) steps::SyncFolder(Parent(realPath));
    if (!ok) unlink(temp.c_str());
    // Done on success and failure alike, since the temp file was made, and maybe removed, in that
    // folder.
    ForgetFolderOf(realPath);
    return result(ok);
}

bool DeleteFile(const std::string& realPath) {
    bool ok = unlink(realPath.c_str()) == 0;
    ForgetFolderOf(realPath);
    return ok;
}

bool CreateFolder(const std::string& realPath) {
    // An existing entry counts only when the stat below finds a folder there, so a file of that
    // name gives false.
    bool ok = mkdir(realPath.c_str(), 0755) == 0 || errno == EEXIST;
    ForgetFolderOf(StripTrailingSlashes(realPath));
    struct stat st {};
    return ok && stat(realPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string MakeTempFile(const std::string& folder, const std::string& prefix) {
    // mkstemp fills the trailing six X's in place, so the pattern is copied into a writable
    // NUL-ended buffer. The file is created empty and closed at once; the caller reopens it by
    // name, and "" means none was made.
    std::string pattern = Join(folder, prefix) + "XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    int fd = mkstemp(buf.data());
    if (fd < 0) return "";
    close(fd);
    std::string path(buf.data());
    ForgetFolderOf(path);
    return path;
}

// Tries the login name, then the password entry of the real user id, then USER, and gives "" when
// none has a value.
std::string UserName() {
    char buf[256];
    if (getlogin_r(buf, sizeof buf) == 0 && buf[0]) return buf;
    struct passwd pw {};
    struct passwd* result = nullptr;
    char pwbuf[4096];
    if (getpwuid_r(getuid(), &pw, pwbuf, sizeof pwbuf, &result) == 0 && result && result->pw_name &&
        result->pw_name[0])
        return result->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "";
}

void ShowMessageBox(const std::string& title, const std::string& text) {
    // The line comes first: a start from a terminal or a script sees it even while the box waits.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
    if (g_messageBox) g_messageBox(title, text);
}

void SetMessageBoxHandler(std::function<void(const std::string&, const std::string&)> handler) {
    g_messageBox = std::move(handler);
}

namespace {

// Strips spaces, tabs, CR and LF, so CRLF line ends leave no '\r' in section names, keys or
// values.
std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return s.substr(b, e - b);
}

// Applies to the default as well as to values from the file.
constexpr size_t kIniValueMax = 255;

std::string CutIniValue(std::string_view v) {
    return std::string(v.substr(0, std::min(v.size(), kIniValueMax)));
}

}  // namespace

// Reads the whole file on each call and returns the value of the first line with that key in any
// section of that name; names and keys match without regard to ASCII case after trimming. A
// missing file, section or key gives the default, with trailing spaces and tabs removed but
// leading ones kept.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view def,
                                    const std::string& realPath) {
    std::string_view wantSection = Trim(section);
    std::string_view wantKey = Trim(key);
    size_t defEnd = def.size();
    while (defEnd > 0 && (def[defEnd - 1] == ' ' || def[defEnd - 1] == '\t')) --defEnd;
    std::string fallback = CutIniValue(def.substr(0, defEnd));

    auto bytes = ReadFile(realPath, kDataFileReadLimit);
    if (!bytes) return fallback;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    // A UTF-8 byte order mark is skipped so that a header on the first line still starts with '['.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    bool inSection = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        // A last line without a newline is still read, and pos past the end stops the loop.
        pos = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            // A header without ']' takes the rest of the line as its name: "[Game" opens section
            // "Game".
            std::string_view name =
                Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            inSection = EqualsNoCase(name, wantSection);
            continue;
        }
        if (!inSection) continue;
        size_t eq = line.find('=');
        std::string_view lineKey = Trim(line.substr(0, eq));
        if (!EqualsNoCase(lineKey, wantKey)) continue;
        // A line that is only the key, with no '=', gives an empty string, not the default.
        if (eq == std::string_view::npos) return "";
        std::string_view value = Trim(line.substr(eq + 1));
        // One pair of matching quotes around the value is removed and the spaces inside them are
        // kept, so a quoted " a " stays " a ".
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return CutIniValue(value);
    }
    return fallback;
}

}  // namespace os
