#include "game/data_hooks.h"

#include <dirent.h>
#include <strings.h>

#include <cstdio>
#include <cstdlib>

namespace {

uint32_t g_randState = 1;

int32_t ClassicRand() {
    g_randState = g_randState * 214013u + 2531011u;
    return static_cast<int32_t>((g_randState >> 16) & 0x7FFF);
}

std::string DefaultProgramFolder() {
    const char* home = std::getenv("QUINDLE_HOME");
    if (home && *home) {
        std::string folder = home;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        return folder;
    }
    return ".";
}

DataHooks MakeDefaults() {
    DataHooks h;
    h.readFile = ReadProgramFile;
    h.programFolder = DefaultProgramFolder;
    h.randomInt = [](int32_t n) { return n > 0 ? ClassicRand() % n : 0; };
    h.randomFloat = [](float x) { return static_cast<float>(ClassicRand()) * x / 32767.0f; };
    h.showSystemCursor = [](int32_t) {};
    return h;
}

DataHooks& Hooks() {
    static DataHooks hooks = MakeDefaults();
    return hooks;
}

}  // namespace

DataHooks& GetDataHooks() {
    return Hooks();
}

void ResetDataHooks() {
    Hooks() = MakeDefaults();
}

std::string ResolveInFolder(const std::string& folder, const std::string& name) {
    std::string path = folder;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") {
            if (end == name.size()) break;
            continue;
        }
        if (part == "..") return "";
        DIR* dir = opendir(path.c_str());
        if (!dir) return "";
        std::string found;
        while (dirent* entry = readdir(dir)) {
            if (strcasecmp(entry->d_name, part.c_str()) == 0) {
                found = entry->d_name;
                if (found == part) break;  // an exact match wins over a case-folded one
            }
        }
        closedir(dir);
        if (found.empty()) return "";
        path += "/" + found;
        if (end == name.size()) break;
    }
    return path;
}

std::optional<std::vector<uint8_t>> ReadProgramFile(const std::string& name) {
    std::string path = ResolveInFolder(GetDataHooks().programFolder(), name);
    if (path.empty()) return std::nullopt;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return bytes;
}
