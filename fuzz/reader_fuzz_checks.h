// What the reader fuzz targets do with one input: hand it to a reader through the entry point the game
// uses, with the file served from memory, then ask the result the questions the game asks. A damaged input
// may read as anything, but never crashes, hangs or allocates out of proportion. Shared by the libFuzzer
// programs and the unit test that runs their seeds.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audio/file_access.h"
#include "audio/ogg_reader.h"
#include "audio/sound_cue_table.h"
#include "audio/sound_system.h"
#include "audio/wave_data.h"
#include "base/resource_archive.h"
#include "base/text_table.h"
#include "game/options_record.h"
#include "graphics/anim_texture.h"
#include "graphics/anim_texture_host.h"
#include "graphics/bitmap_font.h"
#include "graphics/bitmap_font_host.h"
#include "graphics/frame_rect.h"
#include "graphics/mip_map_texture.h"
#include "graphics/texture.h"
#include "graphics/texture_host.h"
#include "loader/loading_panels.h"
#include "platform/byte_io.h"
#include "platform/image/image.h"
#include "platform/os.h"
#include "platform/sound/riff_wave_reader.h"

namespace reader_fuzz {

inline void Require(bool ok) {
    if (!ok) std::abort();
}

// Splits one input into two files: the first word (modulo what follows it) is the first file's length.
struct TwoFiles {
    std::vector<uint8_t> first, second;
};
inline TwoFiles SplitTwo(const uint8_t* data, size_t size) {
    TwoFiles files;
    if (size < 4) return files;
    ByteReader r(data, size);
    uint64_t cut = r.U32() % (size - 4 + 1);
    files.first.assign(data + 4, data + 4 + cut);
    files.second.assign(data + 4 + cut, data + size);
    return files;
}

// An in-memory file with a path (/proc/self/fd/N) for the readers that open files by name.
class MemoryFile {
public:
    MemoryFile() : fd_(memfd_create("reader_fuzz", 0)) {}
    ~MemoryFile() {
        if (fd_ >= 0) close(fd_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    bool Put(const uint8_t* data, size_t size) {
        if (fd_ < 0 || ftruncate(fd_, 0) != 0) return false;
        size_t done = 0;
        while (done < size) {
            ssize_t n = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    std::string Folder() const { return "/proc/self/fd"; }
    std::string Name() const { return std::to_string(fd_); }
    std::string Path() const { return Folder() + "/" + Name(); }

private:
    int fd_;
};

// ---- Files of the base layer ----

inline void CheckArchive(const uint8_t* data, size_t size) {
    static MemoryFile file;
    if (!file.Put(data, size)) return;
    ResourceArchive archive(nullptr, 0, file.Folder());
    archive.Open(file.Name().c_str());
    const int count = archive.GetCount();
    for (int i = 0; i < count && i < 64; ++i) {
        const ArchiveEntry* entry = archive.GetEntry(i);
        Require(entry != nullptr);
        std::vector<uint8_t> bytes;
        if (archive.ReadEntryAt(i, bytes)) Require(bytes.size() <= size);
    }
    (void)archive.IndexOf("logo_desc.dat");
    (void)archive.IndexOf("");
    archive.CloseAll();
}

inline void CheckTextTable(const uint8_t* data, size_t size) {
    TextTable table;
    table.Load(std::span<const uint8_t>(data, size));
    for (int id = -2; id < 300; ++id) {
        (void)table.GetText(id);
        (void)table.GetTextStrings(id);
    }
}

inline void CheckIniReader(const uint8_t* data, size_t size) {
    static MemoryFile file;
    if (!file.Put(data, size)) return;
    for (const char* key : {"Text type index", "Sound pan factor(0-100)", "", "x"}) {
        std::string value = os::GetPrivateProfileString("Options", key, " fallback ", file.Path());
        Require(value.size() <= 255);
    }
    (void)os::GetPrivateProfileString("", "", "", file.Path());
}

// ---- Graphics: frame tables, fonts and texture caches, all through their hosts ----

class MemoryAnimHost : public AnimTextureHost {
public:
    std::vector<uint8_t> table;
    bool ReadFile(const char* name, std::vector<uint8_t>* bytes) override {
        if (std::string(name) != "FUZZ.DAT") return false;
        *bytes = table;
        return true;
    }
    int32_t AddTexture(const char*, int32_t, int32_t, int32_t, int32_t) override { return parts_++; }
    Texture* GetTexture(int32_t index) override {
        return index >= 0 && index < parts_ ? reinterpret_cast<Texture*>(&slot_) : nullptr;
    }
    bool IsOpaqueAt(Texture*, int32_t, int32_t) override { return true; }
    bool HitTest(Texture*, float, float, float, const int32_t*) override { return true; }

private:
    int32_t parts_ = 0;
    char slot_ = 0;
};

inline void CheckFrameTable(const uint8_t* data, size_t size) {
    MemoryAnimHost host;
    host.table.assign(data, data + size);
    SetAnimTextureHost(&host);
    {
        AnimTexture anim("fuzz.png", 0, 0, -1, 0, 1, 0, 0);
        const int32_t w = anim.GetFrameWidth();
        const int32_t h = anim.GetFrameHeight();
        for (float t : {0.0f, 0.5f, 1.0f}) {
            int32_t rect[4] = {};
            (void)anim.GetFrameTextureAtTime(t, rect);
            for (int32_t x : {0, 1, w / 2, WrapAdd32(w, -1), w})
                (void)anim.IsOpaqueAt(t, x, WrapAdd32(h, -1));
            (void)anim.HitTest(t, 1.5f, 2.5f, 3.0f);
        }
    }
    SetAnimTextureHost(nullptr);
}

class MemoryFontHost : public BitmapFontHost {
public:
    TwoFiles files;
    bool ReadFile(const char* name, std::vector<uint8_t>* bytes) override {
        std::string n(name);
        if (n == "fuzz.dat")
            *bytes = files.first;
        else if (n == "fuzz.dat_shift")
            *bytes = files.second;
        else
            return false;
        return true;
    }
};

inline void CheckBitmapFont(const uint8_t* data, size_t size) {
    MemoryFontHost host;
    host.files = SplitTwo(data, size);
    SetBitmapFontHost(&host);
    {
        BitmapFont font("fuzz", "fuzz.dat");
        std::string every;
        for (int c = 1; c < 256; ++c) every.push_back(static_cast<char>(c));
        every += "\nline two";
        (void)font.GetTextWidth(every.c_str());
        (void)font.GetTextHeight(every.c_str());
        (void)font.GetMaxAdvance();
    }
    SetBitmapFontHost(nullptr);
}

class MemoryTextureHost : public TextureHost {
public:
    std::vector<uint8_t> cache;
    bool ReadFile(const std::string& name, std::vector<uint8_t>* bytes) override {
        if (name != "fuzz.bmp_fast") return false;
        *bytes = cache;
        return true;
    }
    bool FileExists(const std::string& name) override { return name == "fuzz.bmp_fast"; }
};

inline void CheckFastCache(const uint8_t* data, size_t size) {
    MemoryTextureHost host;
    host.cache.assign(data, data + size);
    SetTextureHost(&host);
    {
        Texture plain("fuzz.bmp", 0, -1, nullptr, 1, 0, 0, nullptr, 0, 0, 0, 0);
        (void)plain.LoadFastCache("fuzz.bmp");
        MipMapTexture mip("fuzz.bmp", 4, 0, -1, nullptr, 0, 0, nullptr, 0);
        (void)mip.LoadFastCache("fuzz.bmp");
    }
    SetTextureHost(nullptr);
}

// ---- Pictures ----

inline void CheckImages(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    for (ImageType type : {ImageType::Unknown, ImageType::Bmp, ImageType::Jpeg, ImageType::Gif,
                           ImageType::Png, ImageType::Tga, ImageType::Pcx, ImageType::Tiff}) {
        std::optional<Image> image = DecodeImage(bytes, type);
        if (!image) continue;
        Require(image->IsValid());
        Require(image->width <= kMaxImageSide && image->height <= kMaxImageSide);
        (void)image->Pixel(image->width - 1, image->height - 1);
    }
    // Textures read an uncompressed 24-bit bitmap in place and a PNG a row at a time, never decoding the
    // whole picture first: both must read exactly what the decoder reads, and fail where it fails.
    if (const std::optional<BmpBgrRows> rows = ViewBgrBmp(bytes)) {
        const std::optional<Image> whole = DecodeImage(bytes, ImageType::Bmp);
        Require(whole && whole->width == rows->width && whole->height == rows->height);
        for (int y = 0; y < rows->height; ++y) {
            const uint8_t* row = rows->Row(y);
            Require(row >= data && row + size_t{3} * rows->width <= data + size);
            for (int x = 0; x < rows->width; ++x)
                Require((ImageColor{row[3 * x + 2], row[3 * x + 1], row[3 * x], 255}) == whole->Pixel(x, y));
        }
    }
    if (std::unique_ptr<PngRowReader> png = PngRowReader::Open(bytes)) {
        const std::optional<Image> whole = DecodeImage(bytes, ImageType::Png);
        const size_t rowBytes = size_t{4} * static_cast<size_t>(png->Width());
        std::vector<uint8_t> row(rowBytes);
        bool read = true;
        for (int y = 0; read && y < png->Height(); ++y) {
            read = png->ReadRow(row.data());
            if (read && whole) Require(std::memcmp(row.data(), whole->rgba.data() + rowBytes * y, rowBytes) == 0);
        }
        read = read && png->Finish();
        Require(read == whole.has_value());
        if (whole) {
            Require(png->Width() == whole->width && png->Height() == whole->height);
            Require(png->AlphaValid() == whole->AlphaValid());
        }
    }
}

// ---- Sounds ----

// The sound code's files, served from memory: one named file, everything else missing.
struct SoundFileServer {
    static std::string& Name() {
        static std::string name;
        return name;
    }
    static std::vector<uint8_t>& Bytes() {
        static std::vector<uint8_t> bytes;
        return bytes;
    }
    static bool Read(const char* name, std::vector<uint8_t>* out) {
        if (Name() != name) return false;
        *out = Bytes();  // handed over even when empty, as a careless reader might
        return true;
    }
    SoundFileServer(const char* name, const uint8_t* data, size_t size) {
        Name() = name;
        Bytes().assign(data, data + size);
        SetSoundFileReader(&Read);
    }
    ~SoundFileServer() { SetSoundFileReader(nullptr); }
};

inline void CheckWave(const uint8_t* data, size_t size) {
    RiffWave wave;
    if (ReadRiffWave(std::span<const uint8_t>(data, size), &wave) == RiffWaveError::kNone) {
        Require(!wave.samples.empty() && wave.samples.size() <= size);
        Require(wave.formatExtra.size() <= size);
    }
}

inline void CheckOgg(const uint8_t* data, size_t size) {
    SoundFileServer server("fuzz.ogg", data, size);
    {
        // A sound effect decodes whole. A Vorbis packet takes at least a byte and gives at most 4096 frames
        // of two 16-bit channels, so the samples stay within that for each byte of the file, whatever
        // length its last page claims.
        WaveData wave("fuzz.ogg", 1.0f, 0.0f, 0);
        Require(static_cast<uint64_t>(wave.GetSize()) <= uint64_t{4096} * 2 * 2 * size);
    }
    OggReader reader;
    if (reader.Open("fuzz.ogg") != 0) return;
    uint8_t out[4096];
    for (int pass = 0; pass < 4; ++pass) Require(reader.Read(out, sizeof out, pass & 1) == sizeof out);
    (void)reader.GetLength();
    (void)reader.GetPosition();
    reader.Rewind();
    reader.Close();
}

inline void CheckSoundTable(const uint8_t* data, size_t size) {
    SoundFileServer server(kSoundTableFile, data, size);
    SoundSystem system;
    SoundCueTable table(system);
    table.LoadSoundTable();
    for (int32_t id = -1; id < 200; ++id) {
        (void)table.GetCue(id);
        (void)table.GetCueSoundId(id, 0, 0);
        (void)table.GetCueSoundId(id, 1, 1);
    }
    for (int32_t flag = -1; flag < 4; ++flag) {
        int32_t variant = table.PickMusicVariant(flag, -1);
        (void)table.GetMusicVariantFile(flag, variant);
        (void)table.GetMusicVariantVolume(flag, variant);
    }
}

// ---- Start-up files ----

inline void CheckLogoDesc(const uint8_t* data, size_t size) {
    std::vector<LogoEntry> entries = ReadLogoDesc(std::span<const uint8_t>(data, size));
    Require(entries.size() <= size);
    for (const LogoEntry& e : entries) (void)e.Name();
}

inline void CheckOptionsRecord(const uint8_t* data, size_t size) {
    OptionsRecord options;
    ByteReader r(data, size);
    options.Read(&r);
    Require(options.customCursor_ == 0 || options.customCursor_ == 1);
    Require(options.extraFlag_ == 0 || options.extraFlag_ == 1);
    Require(options.musicVolume_ >= 0.0f && options.musicVolume_ <= 1.0f);
    Require(options.soundVolume_ >= 0.0f && options.soundVolume_ <= 1.0f);
    ByteWriter w;
    options.Write(&w);
    OptionsRecord again;
    ByteReader back(w.Bytes().data(), w.Bytes().size());
    again.Read(&back);
    Require(!back.HadBadValue());
}

}  // namespace reader_fuzz
