// Where the game's data files come from: the resource archives first, then the program folder.
//
// The application answers from its archives; without one, files are read from the program folder alone.
// Tests hand in files from memory.
#pragma once

#include <cstdint>
#include <vector>

class FileSource {
public:
    virtual ~FileSource() = default;
    // Reads a whole data file into `bytes` (emptied when nothing could be read); true when the name exists,
    // even if its bytes could not be read.
    virtual bool ReadFileIfPresent(const char* name, std::vector<uint8_t>* bytes);
    // 1 when a data file of that name exists, else 0.
    virtual int FileExists(const char* name);

    // The program folder alone: the services' files while nothing else is set.
    static FileSource programFolder;
};
