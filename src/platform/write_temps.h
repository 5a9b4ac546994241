// The temporary files of os::WriteFileAtomic: how they are named, and clearing away the ones a write that
// was cut off (the program killed, a power cut) left behind.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace os {

// A temporary file is this prefix and six letters or digits, in the folder of the file it replaces.
inline constexpr const char* kWriteTempPrefix = ".tmp_write_";
inline constexpr size_t kTempNameSuffixLength = 6;

// True for a name os::WriteFileAtomic gives its temporary files.
bool IsWriteTempName(std::string_view name);
// Deletes such files from a folder; other files, and folders of any name, stay. Returns how many went.
int RemoveStaleWriteTemps(const std::string& folder);

}  // namespace os
