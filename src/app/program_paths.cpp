/*
 * Maps the program's data file names to real paths and reads single values from INI-style text
 * files. Each name first has its '\' separators turned into '/', then is made absolute against the
 * program folder, which is QUINDLE_HOME when set or else the folder of the running executable.
 * When the exact path does not exist, reading falls back to a walk through the folders that
 * matches each component without regard to case. Paths for writing are only joined, never
 * searched, since the file may not exist yet.
 */
#include "app/program_paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Only separators change and no component is checked, so "a\b.wav" becomes "a/b.wav".
std::string Convert(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

}  // namespace

// An empty QUINDLE_HOME counts as unset. For "/opt/q/bin/game" the result is "/opt/q/bin", and an
// executable directly under the root gives "/" rather than an empty string.
std::string ProgramFolderPath() {
    if (const char* home = std::getenv("QUINDLE_HOME"); home && *home) return home;
    char buffer[4096];
    // readlink does not terminate the buffer, hence the room kept for one byte and the explicit
    // length n. A failure or an empty result falls back to the current folder.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0) return ".";
    std::string exe(buffer, static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return exe.substr(0, slash);
}

std::optional<std::string> ResolveProgramFile(std::string_view name) {
    std::string path = Convert(name);
    if (path.empty()) return std::nullopt;
    if (path[0] != '/') path = JoinProgramPath(ProgramFolderPath(), path);
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) return path;
    // Match each component without regard to case.
    std::string real = "/";
    // The walk starts at the root, since the path is absolute by now. With "/opt/Q/Data/A.WAV"
    // asked for and "/opt/q/data/a.wav" on disk, each part is matched in turn and the on-disk
    // spelling is built up. When several entries differ only by case, the first one readdir yields
    // wins.
    size_t pos = 1;
    while (pos <= path.size()) {
        size_t end = path.find('/', pos);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty()) continue;
        std::string found;
        if (DIR* dir = opendir(real.c_str())) {
            while (dirent* e = readdir(dir)) {
                if (strcasecmp(e->d_name, part.c_str()) == 0) {
                    found = e->d_name;
                    break;
                }
            }
            closedir(dir);
        }
        // A part with no match, or a folder that cannot be opened, ends the lookup with no path.
        if (found.empty()) return std::nullopt;
        // Keeps the root from gaining a doubled slash.
        if (real.back() != '/') real += '/';
        real += found;
    }
    return real;
}

std::string ProgramPathForWrite(std::string_view name) {
    std::string path = Convert(name);
    if (!path.empty() && path[0] == '/') return path;
    return JoinProgramPath(ProgramFolderPath(), path);
}

std::string JoinProgramPath(const std::string& folder, const std::string& name) {
    std::string path = folder;
    // For folder "/a" and name "b\c" the result is "/a/b/c"; an empty folder gives "/" followed by
    // the name.
    if (path.empty() || path.back() != '/') path += '/';
    return path + Convert(name);
}

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

long long StreamFileSize(FILE* stream) {
    if (!stream) return -1;
    struct stat st {};
    if (fstat(fileno(stream), &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

namespace {

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// Reading stops once at least 1 MiB has been collected. Section and key names compare without
// regard to ASCII case, and lines starting with ';' are skipped. The first matching key in any
// matching section wins. A missing file, section or key gives an empty string.
std::string ReadProfileString(std::string_view section, std::string_view key, const std::string& realPath) {
    FILE* f = fopen(realPath.c_str(), "rb");
    if (!f) return {};
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof(buffer), f)) > 0 && text.size() < (1u << 20)) text.append(buffer, n);
    fclose(f);
    bool inSection = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = Trim(std::string_view(text).substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            // A header without ']' leaves no section selected until the next well-formed header.
            inSection =
                close != std::string::npos && SameIgnoringCase(Trim(line.substr(1, close - 1)), section);
            continue;
        }
        size_t eq = line.find('=');
        if (!inSection || eq == std::string::npos) continue;
        if (!SameIgnoringCase(Trim(line.substr(0, eq)), key)) continue;
        std::string value = Trim(line.substr(eq + 1));
        // One pair of surrounding quotes is removed, and the value is cut to 255 characters.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return value.substr(0, 255);
    }
    return {};
}
