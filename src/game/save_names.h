// The one way a player's name becomes part of a file name.
//
// Lower-case letters, digits, space and '-' are kept; every other byte ('_', '%' and the upper-case letters
// included) is written as %XX with upper-case hex digits, so no name reaches outside the saves folder, the
// suffixes the game appends can never be mistaken for part of a name, and names that differ only in case
// keep different files where the file system ignores case. A stem longer than 180 bytes keeps its first 160 bytes and appends '~' and the 16 hex digits
// of a 64-bit FNV-1a hash of the whole name. The empty name has a stem of its own, kEmptyNameStem: '%'
// followed by letters that are no hex digits, which no escape of another name can produce.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr const char* kEmptyNameStem = "%empty";

std::string SafeFileStem(std::string_view name);
uint64_t Fnv1a64(std::string_view bytes);

// "saves/<stem>_<level>.qvn", relative to the program folder.
std::string CampaignSavePath(std::string_view playerName, int32_t level);
// "saves/<stem>_free_<slot>.qvn", relative to the program folder.
std::string FreePlaySavePath(std::string_view playerName, int32_t slot);
