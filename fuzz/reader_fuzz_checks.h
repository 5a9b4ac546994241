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
#include <initializer_list>
#include <map>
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
#include "graphics/device_texture_host.h"
#include "graphics/frame_rect.h"
#include "graphics/mip_map_alpha_texture.h"
#include "graphics/mip_map_texture.h"
#include "graphics/texture.h"
#include "graphics/texture_host.h"
#include "loader/loading_panels.h"
#include "platform/byte_io.h"
#include "platform/image/image.h"
#include "platform/os.h"
#include "platform/sound/direct_sound.h"
#include "platform/sound/riff_wave_reader.h"
#include "platform/sound/sound_mixer.h"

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

// A picture file loaded into textures: a plain one, a mip-mapped one and one whose alpha comes from a companion
// picture, on a device held in memory. The first byte steers: bits 0-2 the type the file is read as (by its
// extension), bits 3-5 the one texel format the device takes, bit 6 a device that takes only square textures,
// bit 7 one that takes any width and height. The rest is two files (split as SplitTwo does): the picture,
// which is also the first mip level, and the alpha companion of the first level, also served as the second
// level, so levels and companions of another size or type than the first level are read too.
class MemoryDeviceTextureHost : public DeviceTextureHost {
public:
    static constexpr uint32_t kMaxSide = 1024;
    uint32_t format = kTexFmtA8R8G8B8;
    DWORD textureCaps = 0;
    size_t texelBytes = 0;  // every level ever made, to bound what a file can make the device hold

    bool HasDevice() override { return true; }
    TextureDeviceCaps GetCaps() override { return {textureCaps, kMaxSide, kMaxSide}; }
    HRESULT CheckDeviceFormat(uint32_t f, DWORD) override { return f == format ? 0 : E_FAIL; }
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD, uint32_t f, uint32_t,
                          IDirect3DTexture8** out) override {
        Require(width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide);
        auto texture = std::make_unique<Levels>();
        texture->bytesPerTexel = f == kTexFmtR8G8B8 ? 3 : (f == kTexFmtA8R8G8B8 || f == kTexFmtX8R8G8B8 ? 4 : 2);
        for (UINT i = 0; levels == 0 || i < levels; ++i) {
            Level level{width, height, std::vector<uint8_t>(size_t{width} * height * texture->bytesPerTexel)};
            texelBytes += level.bytes.size();
            texture->levels.push_back(std::move(level));
            if (width == 1 && height == 1) break;
            width = width > 1 ? width / 2 : 1;
            height = height > 1 ? height / 2 : 1;
        }
        texture->format = f;
        *out = reinterpret_cast<IDirect3DTexture8*>(texture.release());
        ++live_;
        return 0;
    }
    HRESULT LockTexture(IDirect3DTexture8* t, UINT level, const RECT* rect, LockedSurface* out) override {
        Levels* texture = Of(t);
        if (level >= texture->levels.size()) return E_FAIL;
        Level& l = texture->levels[level];
        const LONG w = static_cast<LONG>(l.width), h = static_cast<LONG>(l.height);
        if (rect && (rect->left < 0 || rect->top < 0 || rect->right > w || rect->bottom > h ||
                     rect->left >= rect->right || rect->top >= rect->bottom))
            return E_FAIL;
        const int pitch = static_cast<int>(l.width) * texture->bytesPerTexel;
        out->bits = l.bytes.data() + (rect ? static_cast<size_t>(rect->top) * pitch +
                                                 static_cast<size_t>(rect->left) * texture->bytesPerTexel
                                           : 0);
        out->pitch = pitch;
        return 0;
    }
    HRESULT UnlockTexture(IDirect3DTexture8*, UINT) override { return 0; }
    HRESULT GetLevelDesc(IDirect3DTexture8* t, UINT level, TextureLevelDesc* out) override {
        Levels* texture = Of(t);
        if (level >= texture->levels.size()) return E_FAIL;
        *out = {texture->format, texture->levels[level].width, texture->levels[level].height};
        return 0;
    }
    UINT GetLevelCount(IDirect3DTexture8* t) override { return static_cast<UINT>(Of(t)->levels.size()); }
    void ReleaseTexture(IDirect3DTexture8* t) override {
        delete Of(t);
        --live_;
    }
    int LiveTextures() const { return live_; }

private:
    struct Level {
        UINT width, height;
        std::vector<uint8_t> bytes;
    };
    struct Levels {
        uint32_t format = 0;
        int bytesPerTexel = 4;
        std::vector<Level> levels;
    };
    static Levels* Of(IDirect3DTexture8* t) { return reinterpret_cast<Levels*>(t); }
    int live_ = 0;
};

inline void CheckPictureTexture(const uint8_t* data, size_t size) {
    constexpr const char* kExtensions[] = {".BMP", ".PNG", ".JPG", ".GIF", ".TGA", ".PCX", ".TIF", ".BMP"};
    constexpr uint32_t kFormats[] = {kTexFmtA8R8G8B8, kTexFmtA4R4G4B4, kTexFmtA1R5G5B5, kTexFmtA8R3G3B2,
                                     kTexFmtX8R8G8B8, kTexFmtX1R5G5B5, kTexFmtR5G6B5,   kTexFmtR8G8B8};
    if (size < 1) return;
    const uint8_t steer = data[0];
    const std::string ext = kExtensions[steer & 7];
    const TwoFiles files = SplitTwo(data + 1, size - 1);
    MemoryDeviceTextureHost host;
    host.format = kFormats[(steer >> 3) & 7];
    host.textureCaps = ((steer & 0x40) ? kTexCapsSquareOnly : 0) | ((steer & 0x80) ? kTexCapsNonPow2Conditional : 0);
    const std::map<std::string, const std::vector<uint8_t>*> served = {
        {"FUZZ" + ext, &files.first},
        {"FUZZ_MM00" + ext, &files.first},
        {"FUZZ_MM00_A" + ext, &files.second},
        {"FUZZ_MM01" + ext, &files.second},
    };
    host.readWholeFile = [&served](const std::string& name, std::vector<uint8_t>* bytes) {
        const auto it = served.find(name);
        if (it == served.end()) return false;
        *bytes = *it->second;
        return true;
    };
    host.fileExists = [&served](const std::string& name) { return served.count(name) != 0; };
    SetTextureHost(&host);
    {
        const std::string file = "FUZZ" + ext;
        Texture plain("fuzz", 0, -1, file.c_str(), 1, 0, 0, nullptr, 0, 0, 0, 0);
        MipMapTexture mip("fuzz_mip", 2, 0, -1, file.c_str(), 0, 0, nullptr, 0);
        MipMapAlphaTexture alpha("fuzz_alpha", 2, 0, -1, file.c_str(), 0, 0, nullptr, 0);
        for (Texture* texture : std::initializer_list<Texture*>{&plain, &mip, &alpha}) {
            (void)texture->Load();
            if (!texture->IsLoaded()) continue;
            // The picture's size is what its header says, and never beyond what a decoder accepts.
            const int32_t w = texture->GetWidth(), h = texture->GetHeight();
            Require(w >= 1 && h >= 1 && w <= kMaxImageSide && h <= kMaxImageSide);
            for (int32_t x : {0, w / 2, w - 1, w})
                for (int32_t y : {0, h / 2, h - 1, h}) (void)texture->IsOpaqueAt(x, y);
            (void)texture->HitTest(0.5f * w, 0.5f * h, 2.0f, nullptr);
            (void)texture->Reload();
        }
        // Each texture is sized by the device's largest side, however large the picture claims to be: the three
        // loaded twice (a damaged mip level loads once more) make at most a few largest textures in all.
        Require(host.texelBytes <= size_t{16} * 4 * MemoryDeviceTextureHost::kMaxSide *
                                        MemoryDeviceTextureHost::kMaxSide);
    }
    Require(host.LiveTextures() == 0);
    SetTextureHost(nullptr);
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

// The file as the game plays it, headless: once and looping as a sound effect, and (when `asMusic`) as a
// looping music stream, mixed a few blocks with the sound system stepped between them.
inline void PlayThroughSoundSystem(const char* name, bool asMusic) {
    constexpr size_t kMixFrames = 512;
    SoundMixer::SetOutputOpener(nullptr);
    SoundSystem system;
    if (system.Init(nullptr, DSSCL_PRIORITY, 2, 22050, 16) != 0) return;
    const int32_t wave = system.AddWave(name, 1.0f, 0.0f, 0);
    (void)system.Play(wave, 0, -1, nullptr);
    (void)system.Play(wave, 1, -1, nullptr);
    if (asMusic) (void)system.PlayMusic(name, 1, -1, nullptr);
    std::vector<int16_t> out(2 * kMixFrames);
    for (int block = 0; block < 6; ++block) {
        system.GetDirectSound()->Mixer()->Mix(out.data(), kMixFrames);
        (void)system.Update();
    }
    system.StopAllSounds();
    system.StopAllMusic();
}

inline void CheckWave(const uint8_t* data, size_t size) {
    RiffWave wave;
    if (ReadRiffWave(std::span<const uint8_t>(data, size), &wave) == RiffWaveError::kNone) {
        Require(!wave.samples.empty() && wave.samples.size() <= size);
        Require(wave.formatExtra.size() <= size);
    }
    SoundFileServer server("fuzz.wav", data, size);
    PlayThroughSoundSystem("fuzz.wav", false);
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
    PlayThroughSoundSystem("fuzz.ogg", true);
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
