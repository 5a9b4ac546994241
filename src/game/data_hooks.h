// What the catalogue and player data need from parts of the program that are wired in later.
//
// Until the application object plugs in its archive-first file reader and its system cursor, these hooks
// carry working defaults (files from the program folder, found without regard to case; a cursor that does
// nothing). Tests replace them to serve files from memory and to watch the cursor.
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
    // Show (1) or hide (0) the system cursor.
    std::function<void(int32_t show)> showSystemCursor;
};

// The hooks in force; never null members.
DataHooks& GetDataHooks();
// Puts the defaults back.
void ResetDataHooks();

// The default file reader: the program folder, names matched without regard to case.
std::optional<std::vector<uint8_t>> ReadProgramFile(const std::string& name);
