// Paths of the program's own files: every data file name is relative to the program folder and may use '\'
// as its folder separator, as the game's names do.
#pragma once

#include <cstdio>
#include <string>

// The program folder (no trailing separator).
std::string ProgramFolderPath();

// folder + "/" + name, with every '\' of the name turned into '/'. Missing files keep the name as given.
std::string JoinProgramPath(const std::string& folder, const std::string& name);

// True when the name is a plain file name: not empty, no separator, not "." or "..".
bool IsPlainFileName(const std::string& name);

// Size of an open stream's file, -1 when it cannot be told.
long long StreamFileSize(FILE* stream);
