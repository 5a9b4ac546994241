#include "app/program_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

std::string ProgramFolderPath() {
    if (const char* home = std::getenv("QUINDLE_HOME"); home && *home) return home;
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0) return ".";
    std::string exe(buffer, static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return exe.substr(0, slash);
}

std::string JoinProgramPath(const std::string& folder, const std::string& name) {
    std::string path = folder;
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
    if (fstat(fileno(stream), &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}
