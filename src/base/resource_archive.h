// The resource archive data.grp: many named files stored one after another, followed by a directory.
//
// Layout (32-bit little-endian): entry count N, data size D, D bytes of entry contents, then N directory
// records {name length L counting the zero byte, L name bytes, content offset from the file start, size}.
// The reader opens the archive read-only and never changes it; only AddFile and Remove write to it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/name_index.h"
#include "platform/types.h"

struct ArchiveEntry {
    std::string name;
    uint32_t offset = 0;
    uint32_t size = 0;
    int extracted = 0;
    std::string extractedPath;  // empty while not extracted
};

class ResourceArchive {
public:
    // Without a name the archive stays empty. With the open flag the archive file is opened at once and kept
    // open between operations. The folder is where the archive and its extracted copies live; empty for
    // the program folder.
    explicit ResourceArchive(const char* name = nullptr, int openFlag = 0, std::string folder = {});
    virtual ~ResourceArchive();
    ResourceArchive(const ResourceArchive&) = delete;
    ResourceArchive& operator=(const ResourceArchive&) = delete;

    // An empty folder stands for the program folder.
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    std::string GetFolder() const;

    // Replaces the path with folder + name (null clears it) and loads the directory.
    HRESULT Open(const char* name);
    // Reads the header and the directory. A damaged directory keeps the records before the first bad one;
    // bytes after the records the header counts are damage too, and are not read.
    HRESULT LoadDirectory();
    HRESULT CloseAll();

    // The first entry with the name in any ASCII case, -1 when there is none. Takes the same time however
    // many entries there are.
    int IndexOf(const char* name) const;
    const ArchiveEntry* GetEntry(int index) const;
    int GetCount() const { return static_cast<int>(entries_.size()); }
    uint32_t GetDataSize() const { return dataSize_; }

    // A stream on the archive file positioned at the entry's first byte; the caller closes it. The stream
    // does not stop at the entry's end.
    FILE* OpenEntry(const char* name, uint32_t* outSize = nullptr);
    FILE* OpenEntryAt(int index, uint32_t* outSize = nullptr);
    // The entry's bytes; false when the entry is absent, larger than the data files' limit or cannot be
    // read whole. The archive file stays open for the next read until the archive is written, its directory
    // loaded again, or it is closed.
    bool ReadEntryAt(int index, std::vector<uint8_t>& out);

    // Path of a copy of the entry on disk; empty on failure. With the temporary-name flag the copy gets a
    // fresh unique "ru" name in the folder, else the entry's own name (refused when that is not a plain
    // name).
    std::string Extract(const char* name, int tempName);
    std::string ExtractAt(int index, int tempName);
    HRESULT ExtractAll(int tempName);
    HRESULT DeleteExtracted(const char* name);
    HRESULT DeleteExtractedAt(int index);
    HRESULT DeleteAllExtracted();

    // The bytes of a whole archive holding the given files in order, as AddFile would build it file by
    // file; each entry is named by the file-name part of its name. Nothing when a name is empty or
    // repeated (in any case) or the contents do not fit the format's 32-bit sizes.
    struct PackedFile {
        std::string name;
        std::span<const uint8_t> bytes;
    };
    static std::optional<std::vector<uint8_t>> Pack(std::span<const PackedFile> files);

    // Writing: appends a file from disk under its file-name part; returns the new index, -1 on failure.
    int AddFile(const char* path);
    HRESULT Remove(const char* name);
    HRESULT RemoveAt(int index);

    // The archive's full path, null when none was given.
    const char* GetPath() const { return path_.empty() ? nullptr : path_.c_str(); }

    HRESULT OpenHandle(int keep);
    HRESULT CloseHandle(int keep);

private:
    // Makes the entry at `index` findable by name unless an earlier one has the name already.
    void IndexName(int index);
    void RebuildNameIndex();
    // Adds an entry for each of up to `count` directory records of the `dirSize` bytes at dirStart in `file`
    // that is whole and lies in the data area (which ends at dirStart); the first damaged record ends the
    // reading. Reads no byte past the records, nor past the data files' limit.
    void ReadDirectory(FILE* file, uint32_t count, uint64_t dirStart, uint64_t dirSize);
    bool WriteDirectory(FILE* file) const;
    FILE* OpenForWriting();
    void CloseReader();

    // The index of the first entry of each name.
    NameIndex nameIndex_;
    int openFlag_ = 0;
    FILE* handle_ = nullptr;
    int reader_ = -1;  // the descriptor ReadEntryAt reads through; -1 until its first read
    std::string path_;
    std::string folder_;
    std::vector<ArchiveEntry*> entries_;
    int extractedCount_ = 0;  // entries with a copy on disk
    uint32_t dataSize_ = 0;
};

// Upper-cases a-z only, as the archive and the texture names compare.
std::string UpperAscii(const std::string& s);
