// The files of a generated data set, gathered in memory and written out in a fixed order.
//
// A file is either meant for the resource archive or must lie loose in the program folder (the game reads
// those with a folder part, such as the sound table, or before the archive is open). The archive files go
// through a packer (the game's archive writer, see GameArchivePacker) into data.grp; without a packer they
// are written loose as well, and the game finds them in the folder then.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mkdata {

enum class Placement : uint8_t { Archive, Loose };

inline constexpr const char* kArchiveName = "data.grp";

struct DataFile {
    std::string name;  // relative to the program folder, '/' between folders
    std::vector<uint8_t> bytes;
    Placement placement = Placement::Archive;
};

// Packs files into the bytes of one resource archive; nullopt when it cannot.
using ArchivePacker = std::function<std::optional<std::vector<uint8_t>>(const std::vector<const DataFile*>&)>;

class DataSet {
public:
    // Adds or replaces a file. Names are compared without regard to case and with '\' and '/' alike, as the
    // game looks them up.
    void Add(std::string_view name, std::vector<uint8_t> bytes, Placement placement = Placement::Archive);
    void Add(std::string_view name, std::string_view text, Placement placement = Placement::Archive);
    bool Contains(std::string_view name) const;
    const DataFile* Find(std::string_view name) const;
    size_t Count() const { return files_.size(); }
    uint64_t TotalBytes() const;

    // Every file in the order of its key (the upper-cased name).
    std::vector<const DataFile*> Files() const;

    // Writes every file below `folder`, creating folders as needed. False on the first failed write.
    bool WriteTo(const std::string& folder) const;
    // The same, but the archive files go through `pack` into data.grp. The archive keeps file names only,
    // so a file whose name has a folder part stays loose whatever its placement. Without a packer every
    // file is written loose.
    bool WriteTo(const std::string& folder, const ArchivePacker& pack) const;

    // The files the packer takes: archive placement and no folder part, in key order.
    std::vector<const DataFile*> ArchiveFiles() const;

private:
    static std::string Key(std::string_view name);
    std::map<std::string, DataFile> files_;
};

}  // namespace mkdata
