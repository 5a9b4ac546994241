// Paths of the program's own files. Every data file name is relative to the program folder and may use
// '\' as its folder separator, as the game's names do; names match files whatever their case.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// The program folder, without a trailing separator.
std::string ProgramFolderPath();

// The real path of an existing file named relative to the program folder; nothing when it does not exist
// or when the name would lead out of the folder (absolute, a drive, a ".." part).
std::optional<std::string> ResolveProgramFile(std::string_view name);

// The real path at which to create or overwrite the named file; "" when the name would lead out of the
// program folder.
std::string ProgramPathForWrite(std::string_view name);

// folder + "/" + name, with every '\' of the name turned into '/'.
std::string JoinProgramPath(const std::string& folder, const std::string& name);

// True when the name is a plain file name: not empty, no separator, not "." or "..".
bool IsPlainFileName(const std::string& name);

// Size of an open stream's file, -1 when it cannot be told.
long long StreamFileSize(FILE* stream);

// The value of a key in an ini file at a real path: section and key match without regard to case, the
// value is trimmed, "" when the file, the section or the key is missing.
std::string ReadProfileString(std::string_view section, std::string_view key, const std::string& realPath);
