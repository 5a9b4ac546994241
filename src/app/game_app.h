// The application object: owns the window, the display device, the application clock and state, the
// resource archives and the text table, and the managers every other part of the game reaches through
// g_app. Exactly one exists; main constructs it before the game object.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/resource_archive.h"
#include "app/text_table.h"
#include "platform/types.h"

class GameApp {
public:
    GameApp();
    virtual ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // ---- Files: the archives first, then the program folder (game_app_files.cpp) ----

    // A stream on the named file. "rb" without the whole-file flag may be a stream on an archive entry,
    // which does not end where the entry ends; any mode with "w" writes to the program folder. Close it
    // with CloseFile.
    FILE* OpenFile(const char* name, const char* mode, int wholeFile);
    HRESULT CloseFile(FILE* stream);
    // The file's bytes; empty when the file is missing or empty.
    std::vector<uint8_t> ReadWholeFile(const char* name, uint32_t* outSize = nullptr);
    int FileExists(const char* name);
    // A real path for the file: a temporary copy of an archive entry (gone at the next
    // ReleaseArchiveTemps), else the program-folder path.
    std::string ResolvePath(const char* name);
    HRESULT ReleaseArchiveTemps();
    HRESULT OpenDataArchive(const char* name);
    ResourceArchive& GetDataArchive() { return mainArchive_; }
    // The value of a key of an ini file (the file may be archived); "" when missing. The returned buffer
    // is shared and overwritten by the next call.
    const char* ReadIniString(const char* file, const char* section, const char* key);
    HRESULT WriteIniValue(const char* file, const char* section, const char* key, const char* value);

    // ---- Texts ----

    // Loads the text table; a missing file leaves it empty. Returns 0.
    HRESULT LoadTextTable(const char* name);
    const char* GetText(int id) const { return textTable_.GetText(id); }
    const std::vector<std::string>* GetTextStrings(int id) const { return textTable_.GetTextStrings(id); }
    TextTable& GetTextTable() { return textTable_; }

private:
    ResourceArchive mainArchive_;
    ResourceArchive secondArchive_;  // never opened; asked before the main one
    TextTable textTable_;
};

extern GameApp* g_app;
