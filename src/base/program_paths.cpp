/*
 * Thin wrappers over the os layer for program-folder paths, plus small string and stream helpers;
 * resolving and writing refuse any name os::StaysInProgramFolder rejects before it reaches os.
 */
#include "base/program_paths.h"

#include <sys/stat.h>

#include "platform/os.h"

std::string ProgramFolderPath() {
    return os::ProgramFolder();
}

std::optional<std::string> ResolveProgramFile(std::string_view name) {
    if (!os::StaysInProgramFolder(name)) return std::nullopt;
    return os::ResolveFile(name);
}

std::string ProgramPathForWrite(std::string_view name) {
    if (!os::StaysInProgramFolder(name)) return {};
    return os::PathForWrite(name);
}

std::string JoinProgramPath(const std::string& folder, const std::string& name) {
    std::string path = folder;
    // A separator is added only when missing: "dir/" with "a\b" gives "dir/a/b".
    if (path.empty() || path.back() != '/') path += '/';
    for (char c : name) path += (c == '\\') ? '/' : c;
    return path;
}

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

long long StreamFileSize(FILE* stream) {
    if (!stream) return -1;
    struct stat st {};
    // The size comes from the stream's descriptor, so the stream's position is left unchanged.
    if (fstat(fileno(stream), &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

std::string ReadProfileString(std::string_view section, std::string_view key, const std::string& realPath) {
    return os::GetPrivateProfileString(section, key, "", realPath);
}
