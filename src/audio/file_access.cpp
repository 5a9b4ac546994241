/*
 * Routes sound file reads and path lookups through hooks installed in the shared services. When no
 * hook is set, it falls back to plain reads under the program folder. Each name is first reduced
 * to a relative path, and any name that os::StaysInProgramFolder rejects gives an empty path. The
 * program folder comes from SetSoundProgramFolder once that has been called, otherwise from the OS
 * layer.
 */
#include "audio/file_access.h"

#include <unistd.h>

#include <optional>
#include <utility>

#include "base/services.h"
#include "platform/os.h"

namespace {

SoundHooks& Hooks() {
    return GetServices().soundHooks;
}

// An empty relative path means the name was refused. The file is opened and closed only to show
// that it can be read.
std::string PlainResolve(const char* name) {
    std::string rel = SafeRelativeSoundPath(name);
    if (rel.empty()) return {};
    std::string path = SoundProgramFolder() + "/" + rel;
    // Only a regular file that opens: a named pipe or a device in its place is refused at once.
    const int fd = os::OpenForReading(path);
    if (fd < 0) return {};
    close(fd);
    return path;
}

bool PlainRead(const char* name, std::vector<uint8_t>* out) {
    std::string path = PlainResolve(name);
    if (path.empty()) return false;
    // The read is capped at os::kDataFileReadLimit.
    std::optional<std::vector<uint8_t>> bytes = os::ReadFile(path, os::kDataFileReadLimit);
    // An empty file holds no sound: it fails here as it does through the application's file access.
    if (!bytes || bytes->empty()) return false;
    *out = std::move(*bytes);
    return true;
}

}  // namespace

void SetSoundFileReader(SoundFileReader reader) {
    Hooks().readFile = reader;
}
void SetSoundPathResolver(SoundPathResolver resolver) {
    Hooks().resolvePath = resolver;
}

bool ReadSoundFile(const char* name, std::vector<uint8_t>* out) {
    // Cleared first, so a refused name never leaves earlier bytes behind.
    out->clear();
    if (!name || !*name) return false;
    return Hooks().readFile ? Hooks().readFile(name, out) : PlainRead(name, out);
}

std::string ResolveSoundPath(const char* name) {
    if (!name || !*name) return {};
    return Hooks().resolvePath ? Hooks().resolvePath(name) : PlainResolve(name);
}

void SetSoundProgramFolder(const std::string& folder) {
    Hooks().programFolder = folder;
    // The flag lets an empty folder string count as set.
    Hooks().programFolderSet = true;
}

std::string SoundProgramFolder() {
    return Hooks().programFolderSet ? Hooks().programFolder : os::ProgramFolder();
}

// For "sfx\.\music//a.ogg" the result is "sfx/music/a.ogg": backslashes become '/', and empty and
// "." parts drop out.
std::string SafeRelativeSoundPath(const char* name) {
    if (!name || !*name) return {};
    if (!os::StaysInProgramFolder(name)) return {};
    std::string s(name);
    for (char& c : s)
        if (c == '\\') c = '/';
    std::string out;
    size_t start = 0;
    // The "<=" also processes the part after the last slash.
    while (start <= s.size()) {
        size_t end = s.find('/', start);
        if (end == std::string::npos) end = s.size();
        std::string part = s.substr(start, end - start);
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        start = end + 1;
    }
    return out;
}
