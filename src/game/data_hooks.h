// What the catalogue and player data need from the rest of the program, gathered in one place.
//
// The application shell, the file layer and the random generator are owned elsewhere; until they are wired
// in, these hooks carry working defaults (files from the program folder, found without regard to case; the
// classic C runtime generator). Tests replace them to inject files and random draws.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct DataHooks {
    // Whole contents of a data file by its name relative to the program folder (archive first, once the
    // archive is wired in); nullopt when it cannot be found.
    std::function<std::optional<std::vector<uint8_t>>(const std::string& name)> readFile;
    // Program folder without a trailing separator.
    std::function<std::string()> programFolder;
    // 0 .. n - 1 (0 for n <= 0) and 0 .. x.
    std::function<int32_t(int32_t n)> randomInt;
    std::function<float(float x)> randomFloat;
    // Show (1) or hide (0) the system cursor.
    std::function<void(int32_t show)> showSystemCursor;
};

// The hooks in force; never null members.
DataHooks& GetDataHooks();
// Puts the defaults back.
void ResetDataHooks();

// Finds `name` (with '\\' or '/' separators) inside `folder`, matching every component without regard to
// case. Returns the full path or "" when nothing matches. Never leaves `folder`.
std::string ResolveInFolder(const std::string& folder, const std::string& name);
// The default file reader: the program folder, case-insensitive.
std::optional<std::vector<uint8_t>> ReadProgramFile(const std::string& name);
