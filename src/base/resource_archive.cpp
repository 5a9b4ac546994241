/*
 * Reads and edits a packed archive: a header of two 32-bit words (entry count, data size), the
 * entries' bytes one after another, then a directory of records (name length, zero-terminated
 * name, offset, size). LoadDirectory parses header and directory into heap-allocated ArchiveEntry
 * objects plus a NameIndex; name look-ups go through that index, and reads go by offset through a
 * fresh stream or a kept descriptor. Extract copies an entry to a file on disk, deleted again by
 * DeleteExtracted or CloseAll. AddFile and RemoveAt edit the file in place, rewriting header, data
 * area and then the directory, after which the file is truncated.
 */
#include "base/resource_archive.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/program_paths.h"
#include "platform/byte_io.h"
#include "platform/os.h"

namespace {

// Entry data starts right after these 8 bytes, so every valid offset is at least 8.
constexpr size_t kHeaderSize = 8;
// The smallest directory record: the name length, a name of only its zero byte, the offset and the size.
constexpr size_t kMinRecordSize = 4 + 1 + 4 + 4;
// 64 KiB per step when RemoveAt moves data down.
constexpr size_t kCopyChunk = 1 << 16;

// A short read counts as failure: exactly n bytes or false.
bool ReadAt(FILE* file, uint64_t offset, void* out, size_t n) {
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    return fread(out, 1, n, file) == n;
}

// Writes the word low byte first, whatever the host's byte order.
bool WriteU32At(FILE* file, uint64_t offset, uint32_t value) {
    uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                    static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    return fwrite(b, 1, 4, file) == 4;
}

// Keeps what follows the last '/' or '\': "a\b/c.ini" gives "c.ini", and a path ending in a
// separator gives "", which callers reject.
std::string FileNamePart(const std::string& path) {
    size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

// Only a-z change, the same folding NameIndex applies, so Pack's duplicate test agrees with later
// look-ups.
std::string UpperAscii(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

ResourceArchive::ResourceArchive(const char* name, int openFlag, std::string folder)
    : folder_(std::move(folder)) {
    entries_.reserve(1000);
    // An unresolved name leaves path_ empty here, so the OpenHandle below fails; Open then sets
    // path_ again and loads the directory.
    if (name && *name) path_ = os::ResolveFile(JoinProgramPath(GetFolder(), name)).value_or("");
    // Opening here sets openFlag_, so LoadDirectory reopens the stream after its CloseAll and
    // leaves it open.
    if (openFlag) OpenHandle(0);
    Open(name);
}

ResourceArchive::~ResourceArchive() {
    CloseAll();
    openFlag_ = 0;
    CloseHandle(0);
}

// An empty folder_ stands for the program folder.
std::string ResourceArchive::GetFolder() const {
    return folder_.empty() ? ProgramFolderPath() : folder_;
}

// Here a name that does not resolve keeps its joined path, so OpenForWriting can later create the
// archive there; an empty name clears the path and LoadDirectory returns E_FAIL.
HRESULT ResourceArchive::Open(const char* name) {
    if (name && *name) {
        std::string joined = JoinProgramPath(GetFolder(), name);
        path_ = os::ResolveFile(joined).value_or(joined);
    } else {
        path_.clear();
    }
    return LoadDirectory();
}

// keep = 0 marks the stream to stay open across calls through openFlag_; keep = 1 opens it only
// for the current task. Once openFlag_ is set, further calls change nothing, and callers test
// handle_ itself after opening.
HRESULT ResourceArchive::OpenHandle(int keep) {
    if (openFlag_) return S_OK;
    if (path_.empty()) return E_FAIL;
    if (handle_) fclose(handle_);
    handle_ = os::OpenStreamForReading(path_);  // read-only: the game never changes its archive
    if (!keep) openFlag_ = 1;
    return S_OK;
}

// keep = 1 closes the stream but leaves openFlag_ as it was.
HRESULT ResourceArchive::CloseHandle(int keep) {
    if (handle_) fclose(handle_);
    handle_ = nullptr;
    if (!keep) openFlag_ = 0;
    return S_OK;
}

// Closes the descriptor ReadEntryAt keeps; reader_ is -1 when none is open.
void ResourceArchive::CloseReader() {
    if (reader_ >= 0) close(reader_);
    reader_ = -1;
}

// Extracted copies are deleted while the entries still hold their paths, and only then are the
// entries freed; the stream is closed only when it was kept open.
HRESULT ResourceArchive::CloseAll() {
    CloseReader();
    DeleteAllExtracted();
    if (openFlag_) CloseHandle(0);
    for (ArchiveEntry* entry : entries_) delete entry;
    entries_.clear();
    nameIndex_.Clear();
    dataSize_ = 0;
    return S_OK;
}

// A name already filed keeps its first index, so a repeated directory record stays in entries_ but
// is reachable by name only through the earlier one.
void ResourceArchive::IndexName(int index) {
    nameIndex_.Add(entries_[static_cast<size_t>(index)]->name, index);
}

void ResourceArchive::RebuildNameIndex() {
    nameIndex_.Clear();
    nameIndex_.Reserve(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) IndexName(static_cast<int>(i));
}

void ResourceArchive::ReadDirectory(FILE* file, uint32_t count, uint64_t dirStart, uint64_t dirSize) {
    // The directory is read record by record, no further than its records reach and never past the data
    // files' limit: a directory larger than the records it declares is damage, and what follows them (or
    // the limit) is never read.
    uint64_t left = std::min<uint64_t>(dirSize, os::kDataFileReadLimit);
    if (fseeko(file, static_cast<off_t>(dirStart), SEEK_SET) != 0) return;
    // Each word is charged against left, so no read runs past the directory or the limit.
    const auto readWord = [file, &left](uint32_t& word) {
        uint8_t b[4];
        if (left < 4 || fread(b, 1, 4, file) != 4) return false;
        left -= 4;
        ByteReader r(b, 4);
        word = r.U32();
        return true;
    };
    // The reservation is capped by how many minimal records fit: 130 bytes left allow at most 10,
    // whatever count the header declares.
    entries_.reserve(static_cast<size_t>(std::min<uint64_t>(count, left / kMinRecordSize)));
    nameIndex_.Reserve(entries_.capacity());
    // Any bad record ends the read, keeping the entries before it.
    for (uint32_t i = 0; i < count; ++i) {
        if (left < kMinRecordSize) break;
        uint32_t nameLength = 0;
        // The name must be at least 1 byte and still leave 8 bytes for offset and size after it.
        if (!readWord(nameLength) || nameLength == 0 || nameLength > left || left - nameLength < 8) break;
        std::string raw(nameLength, '\0');
        if (fread(raw.data(), 1, nameLength, file) != nameLength) break;
        left -= nameLength;
        // The name ends at its first zero byte; bytes after it are dropped, and a record with no
        // zero stops the read.
        const size_t zero = raw.find('\0');
        if (zero == std::string::npos) break;
        uint32_t offset = 0, size = 0;
        if (!readWord(offset) || !readWord(size)) break;
        // Each entry must lie between the header and the directory: offset 8 with size 100 needs
        // dirStart of at least 108.
        if (offset < kHeaderSize || offset > dirStart || size > dirStart - offset) break;
        auto* entry = new ArchiveEntry;
        entry->name = raw.substr(0, zero);
        entry->offset = offset;
        entry->size = size;
        entries_.push_back(entry);
        IndexName(static_cast<int>(entries_.size()) - 1);
    }
}

// Reloads from scratch: CloseAll empties everything, then a stream that was kept open is reopened
// so openFlag_ survives; otherwise a stream is opened only for this read and closed at the end.
HRESULT ResourceArchive::LoadDirectory() {
    int wasOpen = openFlag_;
    CloseAll();
    if (wasOpen) OpenHandle(0);
    if (path_.empty()) return E_FAIL;
    if (!openFlag_) OpenHandle(1);
    if (handle_) {
        long long fileSize = StreamFileSize(handle_);
        uint8_t header[kHeaderSize] = {};
        uint32_t count = 0;
        uint32_t dataSize = 0;
        // A file shorter than the header leaves count and dataSize at 0, so nothing loads.
        if (fileSize >= static_cast<long long>(kHeaderSize) && ReadAt(handle_, 0, header, kHeaderSize)) {
            ByteReader h(header, kHeaderSize);
            count = h.U32();
            dataSize = h.U32();
        }
        // A data area that does not fit the file means the header is damaged: nothing in it can be trusted.
        uint64_t dirStart = kHeaderSize + static_cast<uint64_t>(dataSize);
        // A data size of 0 loads nothing. Example: a 1000-byte file with data size 900 gives
        // dirStart 908 and a 92-byte directory.
        if (dataSize != 0 && dirStart <= static_cast<uint64_t>(fileSize)) {
            dataSize_ = dataSize;
            ReadDirectory(handle_, count, dirStart, static_cast<uint64_t>(fileSize) - dirStart);
        }
    }
    if (!openFlag_) CloseHandle(1);
    // S_OK whether or not any entry was read; GetCount tells how many were.
    return S_OK;
}

int ResourceArchive::IndexOf(const char* name) const {
    if (!name || !*name) return -1;
    return nameIndex_.Find(name);
}

const ArchiveEntry* ResourceArchive::GetEntry(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    return entries_[static_cast<size_t>(index)];
}

FILE* ResourceArchive::OpenEntry(const char* name, uint32_t* outSize) {
    return OpenEntryAt(IndexOf(name), outSize);
}

// Each call opens a new stream at the entry's first byte; the caller closes it and reads no more
// than outSize bytes, as the stream runs on into the following data.
FILE* ResourceArchive::OpenEntryAt(int index, uint32_t* outSize) {
    const ArchiveEntry* entry = GetEntry(index);
    if (!entry || path_.empty()) return nullptr;
    FILE* stream = os::OpenStreamForReading(path_);
    if (!stream) return nullptr;
    if (fseeko(stream, static_cast<off_t>(entry->offset), SEEK_SET) != 0) {
        fclose(stream);
        return nullptr;
    }
    if (outSize) *outSize = entry->size;
    return stream;
}

bool ResourceArchive::ReadEntryAt(int index, std::vector<uint8_t>& out) {
    out.clear();
    const ArchiveEntry* entry = GetEntry(index);
    // An entry larger than any data file may be is damage: it is not read into memory.
    if (!entry || path_.empty() || entry->size > os::kDataFileReadLimit) return false;
    // One positioned read straight into the caller's bytes: no stream buffer to fill and copy from. The
    // file is opened once for all reads (a start-up reads a couple of thousand entries).
    if (reader_ < 0) reader_ = os::OpenForReading(path_);
    const int fd = reader_;
    if (fd < 0) return false;
    out.resize(entry->size);
    size_t done = 0;
    // pread may return fewer bytes than asked, so the loop resumes at done, retries on EINTR and
    // stops on end of file or error.
    while (done < out.size()) {
        const ssize_t got = pread(fd, out.data() + done, out.size() - done,
                                  static_cast<off_t>(entry->offset) + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    // A partial read empties out, so callers get the whole entry or nothing.
    const bool ok = done == out.size();
    if (!ok) out.clear();
    return ok;
}

std::string ResourceArchive::Extract(const char* name, int tempName) {
    return ExtractAt(IndexOf(name), tempName);
}

// An entry is extracted once: a later call returns the same path without touching disk. tempName
// makes a new file in the folder with the "ru" prefix; otherwise the copy takes the entry's own
// name.
std::string ResourceArchive::ExtractAt(int index, int tempName) {
    if (index < 0 || index >= GetCount()) return {};
    ArchiveEntry* entry = entries_[static_cast<size_t>(index)];
    if (entry->extracted) return entry->extractedPath;
    std::vector<uint8_t> bytes;
    if (!ReadEntryAt(index, bytes)) return {};

    std::string path;
    if (tempName) {
        path = os::MakeTempFile(GetFolder(), "ru");
        if (path.empty()) return {};
    } else {
        // The copy keeps the entry's own name, which must not lead out of the folder.
        if (!IsPlainFileName(entry->name)) return {};
        path = JoinProgramPath(GetFolder(), entry->name);
    }
    FILE* out = fopen(path.c_str(), "wb");
    if (!out) {
        // Only a file made by MakeTempFile is removed here; a named file that could not be opened
        // is left as it was.
        if (tempName) os::DeleteFile(path);
        return {};
    }
    bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose's result counts because buffered bytes are written there; on any failure the partial
    // copy is deleted.
    ok = (fclose(out) == 0) && ok;
    if (!ok) {
        os::DeleteFile(path);
        return {};
    }
    // extractedCount_ lets DeleteAllExtracted stop as soon as every copy is gone.
    entry->extracted = 1;
    entry->extractedPath = path;
    ++extractedCount_;
    return path;
}

// Entries that fail to extract are skipped; the result is always S_OK.
HRESULT ResourceArchive::ExtractAll(int tempName) {
    for (int i = 0; i < GetCount(); ++i) ExtractAt(i, tempName);
    return S_OK;
}

HRESULT ResourceArchive::DeleteExtracted(const char* name) {
    int index = IndexOf(name);
    if (index < 0) return E_FAIL;
    return DeleteExtractedAt(index);
}

// An entry without a copy is left alone and still gives S_OK.
HRESULT ResourceArchive::DeleteExtractedAt(int index) {
    if (index < 0 || index >= GetCount()) return E_FAIL;
    ArchiveEntry* entry = entries_[static_cast<size_t>(index)];
    if (entry->extracted) {
        os::DeleteFile(entry->extractedPath);
        entry->extracted = 0;
        entry->extractedPath.clear();
        --extractedCount_;
    }
    return S_OK;
}

HRESULT ResourceArchive::DeleteAllExtracted() {
    // Called after every archived ini read: with nothing extracted there is no walk over the entries.
    for (int i = 0; i < GetCount() && extractedCount_ > 0; ++i) DeleteExtractedAt(i);
    return S_OK;
}

// Builds the directory in memory from entries_, with name lengths counting the terminating zero as
// ReadDirectory expects, and writes it right after the data area. fflush comes before ftruncate so
// buffered bytes reach the file first, and truncation drops the tail of an older, longer
// directory.
bool ResourceArchive::WriteDirectory(FILE* file) const {
    ByteWriter w;
    for (const ArchiveEntry* entry : entries_) {
        w.U32(static_cast<uint32_t>(entry->name.size() + 1));
        w.Write(entry->name.c_str(), entry->name.size() + 1);
        w.U32(entry->offset);
        w.U32(entry->size);
    }
    uint64_t end = kHeaderSize + static_cast<uint64_t>(dataSize_);
    if (fseeko(file, static_cast<off_t>(end), SEEK_SET) != 0) return false;
    if (w.Size() && fwrite(w.Bytes().data(), 1, w.Size(), file) != w.Size()) return false;
    if (fflush(file) != 0) return false;
    return ftruncate(fileno(file), static_cast<off_t>(end + w.Size())) == 0;
}

// Opens the existing archive for update, or creates one with count 0 and data size 0, so the first
// AddFile writes its data at offset 8.
FILE* ResourceArchive::OpenForWriting() {
    if (path_.empty()) return nullptr;
    // A file made anew below would not be the one the kept descriptor reads.
    CloseReader();
    FILE* file = fopen(path_.c_str(), "r+b");
    if (file) return file;
    file = fopen(path_.c_str(), "w+b");
    if (!file) return nullptr;
    if (!WriteU32At(file, 0, 0) || !WriteU32At(file, 4, 0)) {
        fclose(file);
        return nullptr;
    }
    return file;
}

// Builds a whole archive in memory without touching disk. Names are cut to their file-name part;
// an empty or case-insensitively repeated name, or data too large for 32-bit offsets, gives
// nothing. Example: files of 5 and 3 bytes get offsets 8 and 13 and data size 8.
std::optional<std::vector<uint8_t>> ResourceArchive::Pack(std::span<const PackedFile> files) {
    uint64_t dataSize = 0;
    std::vector<std::string> names;
    std::vector<std::string> seen;
    for (const PackedFile& file : files) {
        std::string name = FileNamePart(file.name);
        std::string upper = UpperAscii(name);
        if (name.empty() || std::find(seen.begin(), seen.end(), upper) != seen.end()) return std::nullopt;
        seen.push_back(upper);
        names.push_back(name);
        dataSize += file.bytes.size();
        // Bounds the total so every offset, 8 plus the data before it, fits in 32 bits.
        if (dataSize > UINT32_MAX - kHeaderSize) return std::nullopt;
    }
    ByteWriter w;
    w.U32(static_cast<uint32_t>(files.size()));
    w.U32(static_cast<uint32_t>(dataSize));
    for (const PackedFile& file : files) w.Write(file.bytes.data(), file.bytes.size());
    uint32_t offset = kHeaderSize;
    for (size_t i = 0; i < files.size(); ++i) {
        w.U32(static_cast<uint32_t>(names[i].size() + 1));
        w.Write(names[i].c_str(), names[i].size() + 1);
        w.U32(offset);
        w.U32(static_cast<uint32_t>(files[i].bytes.size()));
        offset += static_cast<uint32_t>(files[i].bytes.size());
    }
    return std::move(w.Bytes());
}

// Appends the file's bytes at the end of the data area, over the start of the old directory, then
// writes the directory anew after them. The entry is added in memory only after the header and
// data writes succeed; the result is the new index or -1.
int ResourceArchive::AddFile(const char* path) {
    if (!path || !*path) return -1;
    std::string name = FileNamePart(path);
    // A name clashing case-insensitively with an entry already held is refused.
    if (name.empty() || IndexOf(name.c_str()) >= 0) return -1;

    FILE* source = os::OpenStreamForReading(path);
    if (!source) return -1;
    std::vector<uint8_t> bytes;
    long long sourceSize = StreamFileSize(source);
    // The source must fit the data area's remaining 32-bit room.
    bool ok = sourceSize >= 0 && static_cast<uint64_t>(sourceSize) <= UINT32_MAX - dataSize_;
    if (ok) {
        bytes.resize(static_cast<size_t>(sourceSize));
        ok = bytes.empty() || fread(bytes.data(), 1, bytes.size(), source) == bytes.size();
    }
    fclose(source);
    if (!ok) return -1;

    FILE* file = OpenForWriting();
    if (!file) return -1;
    uint32_t offset = static_cast<uint32_t>(kHeaderSize + dataSize_);
    ok = WriteU32At(file, 0, static_cast<uint32_t>(entries_.size() + 1)) &&
         WriteU32At(file, 4, dataSize_ + static_cast<uint32_t>(bytes.size())) &&
         fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 &&
         (bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    if (ok) {
        dataSize_ += static_cast<uint32_t>(bytes.size());
        auto* entry = new ArchiveEntry;
        entry->name = name;
        entry->offset = offset;
        entry->size = static_cast<uint32_t>(bytes.size());
        entries_.push_back(entry);
        IndexName(static_cast<int>(entries_.size()) - 1);
        ok = WriteDirectory(file);
    }
    ok = (fclose(file) == 0) && ok;
    return ok ? static_cast<int>(entries_.size()) - 1 : -1;
}

HRESULT ResourceArchive::Remove(const char* name) {
    int index = IndexOf(name);
    if (index < 0) return E_FAIL;
    return RemoveAt(index);
}

// Example: removing a 10-byte entry at offset 8 from a 30-byte data area copies bytes 18 to 37
// down to 8 to 27 and lowers the offset of each higher-indexed entry by 10.
HRESULT ResourceArchive::RemoveAt(int index) {
    if (entries_.empty() || index < 0 || index >= GetCount()) return E_FAIL;
    FILE* file = OpenForWriting();
    if (!file) return E_FAIL;
    ArchiveEntry* removed = entries_[static_cast<size_t>(index)];
    uint32_t removedSize = removed->size;
    uint64_t from = static_cast<uint64_t>(removed->offset) + removedSize;
    uint64_t dataEnd = kHeaderSize + static_cast<uint64_t>(dataSize_);
    bool ok = WriteU32At(file, 0, static_cast<uint32_t>(entries_.size() - 1)) &&
              WriteU32At(file, 4, dataSize_ - removedSize);
    // Move the rest of the data area down over the removed contents, a chunk at a time.
    std::vector<uint8_t> chunk(kCopyChunk);
    uint64_t to = removed->offset;
    while (ok && from < dataEnd) {
        size_t n = static_cast<size_t>(std::min<uint64_t>(kCopyChunk, dataEnd - from));
        ok = ReadAt(file, from, chunk.data(), n) && fseeko(file, static_cast<off_t>(to), SEEK_SET) == 0 &&
             fwrite(chunk.data(), 1, n, file) == n;
        from += n;
        to += n;
    }
    if (ok) {
        for (size_t i = static_cast<size_t>(index) + 1; i < entries_.size(); ++i)
            entries_[i]->offset -= removedSize;
        dataSize_ -= removedSize;
        // The extracted copy is deleted before the entry is freed, while its path is still known.
        DeleteExtractedAt(index);
        delete removed;
        entries_.erase(entries_.begin() + index);
        // Indexes after the erased entry drop by one, so the name index is rebuilt in full.
        RebuildNameIndex();
        // The directory goes at the new, smaller end of data, and truncation removes what lay
        // beyond it.
        ok = WriteDirectory(file);
    }
    ok = (fclose(file) == 0) && ok;
    return ok ? S_OK : E_FAIL;
}
