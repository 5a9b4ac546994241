// File access of the application object: every data file is looked for in the archives first, then in
// the program folder; writes always go to the program folder.
#include <algorithm>
#include <cstring>
#include <utility>

#include "app/game_app.h"
#include "base/program_paths.h"
#include "platform/os.h"

namespace {

// The value of the last ReadIniString.
char g_iniValue[256];

std::string ProgramPath(const char* name) {
    return ResolveProgramFile(name).value_or(ProgramPathForWrite(name));
}

// A read or a write opens only a regular file, without waiting: a named pipe or a device in a file's place is
// refused as a file that cannot be opened. An update ("r+") opens as it says.
FILE* OpenPath(const std::string& path, const char* mode) {
    if (mode[0] == 'r' && !std::strchr(mode, '+')) return os::OpenStreamForReading(path);
    if (mode[0] == 'w' || mode[0] == 'a') return os::OpenStreamForWriting(path, mode);
    return fopen(path.c_str(), mode);
}

}  // namespace

FILE* GameApp::OpenFile(const char* name, const char* mode, int wholeFile) {
    if (!name || !*name || !mode) return nullptr;
    if (std::strstr(mode, "rb") && !wholeFile) {
        for (ResourceArchive* archive : {&secondArchive_, &mainArchive_})
            if (FILE* stream = archive->OpenEntry(name)) return stream;
        return OpenPath(ProgramPath(name), mode);
    }
    if (std::strchr(mode, 'w')) {
        FILE* stream = OpenPath(ProgramPathForWrite(name), mode);
        os::ForgetListings();  // a new file may have appeared
        return stream;
    }
    return OpenPath(ResolvePath(name), mode);
}

HRESULT GameApp::CloseFile(FILE* stream) {
    if (stream) fclose(stream);
    ReleaseArchiveTemps();
    return S_OK;
}

bool GameApp::ReadFileIfPresent(const char* name, std::vector<uint8_t>* bytes) {
    std::vector<uint8_t> read;
    bool present = false;
    if (name && *name) {
        bool done = false;
        for (ResourceArchive* archive : {&secondArchive_, &mainArchive_}) {
            int index = archive->IndexOf(name);
            if (index >= 0) {
                present = true;
                done = archive->ReadEntryAt(index, read);
                if (done) break;
            }
        }
        // An archived entry that cannot be read falls back to a loose copy of the same name.
        if (!done && FileSource::ReadFileIfPresent(name, &read)) present = true;
    }
    ReleaseArchiveTemps();
    if (bytes) *bytes = std::move(read);
    return present;
}

std::vector<uint8_t> GameApp::ReadWholeFile(const char* name, uint32_t* outSize) {
    std::vector<uint8_t> bytes;
    ReadFileIfPresent(name, &bytes);
    if (outSize) *outSize = static_cast<uint32_t>(bytes.size());
    return bytes;
}

int GameApp::FileExists(const char* name) {
    if (!name || !*name) return 0;
    if (mainArchive_.IndexOf(name) >= 0 || secondArchive_.IndexOf(name) >= 0) return 1;
    // Every texture load asks this, so the answer comes from the archives' directories and the cached
    // folder listings; no file is opened.
    return ResolveProgramFile(name) ? 1 : 0;
}

std::string GameApp::ResolvePath(const char* name) {
    if (!name) return {};
    for (ResourceArchive* archive : {&secondArchive_, &mainArchive_}) {
        std::string copy = archive->Extract(name, 1);
        if (!copy.empty()) return copy;
    }
    return ProgramPath(name);
}

HRESULT GameApp::ReleaseArchiveTemps() {
    secondArchive_.DeleteAllExtracted();
    mainArchive_.DeleteAllExtracted();
    return S_OK;
}

HRESULT GameApp::OpenDataArchive(const char* name) {
    return mainArchive_.Open(name);
}

const char* GameApp::ReadIniString(const char* file, const char* section, const char* key) {
    g_iniValue[0] = '\0';
    if (!file) return g_iniValue;
    // The ini file may be archived: it is read from a real path, a temporary copy when needed.
    std::string path = ResolvePath(file);
    std::string value = ReadProfileString(section ? section : "", key ? key : "", path);
    size_t n = std::min(value.size(), sizeof(g_iniValue) - 1);
    std::memcpy(g_iniValue, value.data(), n);
    g_iniValue[n] = '\0';
    ReleaseArchiveTemps();
    return g_iniValue;
}

HRESULT GameApp::WriteIniValue(const char*, const char*, const char*, const char*) {
    return S_OK;
}

HRESULT GameApp::LoadTextTable(const char* name) {
    std::vector<uint8_t> bytes = ReadWholeFile(name);
    textTable_.Load(bytes);
    return S_OK;
}
