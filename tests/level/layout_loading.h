// Reading a layout file into a level by its name, from the archives first and then the program folder, as
// the game reads its own layouts: the tests' way to load a saved or a generated shop into a level of their
// own. A file that is not there leaves the level as it was.
#pragma once

#include <cstdint>
#include <vector>

#include "base/services.h"
#include "level/level.h"

inline int32_t LoadLayoutFile(Level& level, const char* path) {
    if (!path) return 0;
    std::vector<uint8_t> bytes;
    if (!GetServices().files->ReadFileIfPresent(path, &bytes)) return 0;
    return level.LoadLayoutBytes(path, bytes);
}
