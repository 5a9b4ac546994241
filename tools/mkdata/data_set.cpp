/*
 * Keeps generated files in a map keyed by upper-cased name with '/' separators, so adding a name
 * again under another case or separator replaces the earlier entry. The map's key order is the
 * fixed order of Files, ArchiveFiles and WriteTo. WriteTo writes the loose files first, then hands
 * the archive files to the packer and writes its bytes as data.grp.
 */
#include "mkdata/data_set.h"

#include <filesystem>
#include <fstream>

#include "mkdata/file_names.h"

namespace mkdata {

// For example "sounds\Beep.wav" and "SOUNDS/beep.wav" both give the key "SOUNDS/BEEP.WAV".
std::string DataSet::Key(std::string_view name) {
    std::string key = ToUpper(name);
    for (char& c : key)
        if (c == '\\') c = '/';
    return key;
}

void DataSet::Add(std::string_view name, std::vector<uint8_t> bytes, Placement placement) {
    std::string clean(name);
    for (char& c : clean)
        if (c == '\\') c = '/';
    // The stored name keeps the case it was given but takes '/' separators; replacing an entry
    // also replaces its placement.
    files_[Key(name)] = DataFile{std::move(clean), std::move(bytes), placement};
}

void DataSet::Add(std::string_view name, std::string_view text, Placement placement) {
    Add(name, std::vector<uint8_t>(text.begin(), text.end()), placement);
}

bool DataSet::Contains(std::string_view name) const {
    return files_.count(Key(name)) != 0;
}

const DataFile* DataSet::Find(std::string_view name) const {
    auto it = files_.find(Key(name));
    return it == files_.end() ? nullptr : &it->second;
}

uint64_t DataSet::TotalBytes() const {
    uint64_t total = 0;
    for (const auto& [key, file] : files_) total += file.bytes.size();
    return total;
}

std::vector<const DataFile*> DataSet::Files() const {
    std::vector<const DataFile*> out;
    out.reserve(files_.size());
    for (const auto& [key, file] : files_) out.push_back(&file);
    return out;
}

namespace {

bool HasFolderPart(const std::string& name) {
    return name.find('/') != std::string::npos;
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    // A failure to create folders is ignored here; it shows as the stream failing to open.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

std::vector<const DataFile*> DataSet::ArchiveFiles() const {
    std::vector<const DataFile*> out;
    for (const auto& [key, file] : files_)
        if (file.placement == Placement::Archive && !HasFolderPart(file.name)) out.push_back(&file);
    return out;
}

bool DataSet::WriteTo(const std::string& folder) const {
    return WriteTo(folder, nullptr);
}

bool DataSet::WriteTo(const std::string& folder, const ArchivePacker& pack) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const auto& [key, file] : files_) {
        // This test matches ArchiveFiles, so a file skipped here is packed instead and each file
        // is written exactly once.
        bool packed = pack && file.placement == Placement::Archive && !HasFolderPart(file.name);
        if (packed) continue;
        if (!WriteFile(fs::path(folder) / file.name, file.bytes)) return false;
    }
    if (!pack) return true;
    // If the packer fails, WriteTo returns false, but the loose files already on disk stay there.
    std::optional<std::vector<uint8_t>> archive = pack(ArchiveFiles());
    if (!archive) return false;
    return WriteFile(fs::path(folder) / kArchiveName, *archive);
}

}  // namespace mkdata
