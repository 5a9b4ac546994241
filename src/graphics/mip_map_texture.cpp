#include "graphics/mip_map_texture.h"

#include <cstdio>

#include "graphics/texel_fill.h"
#include "platform/byte_io.h"
#include "platform/image/image.h"

namespace {

// One level record of a mip cache.
struct CacheLevel {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
};

// A mip cache: the image's size and a record a level.
struct MipCache {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<CacheLevel> levels;
};

// Reads a mip cache's records. Every count and size is checked against the bytes left before anything is
// made: nullopt for a cache whose numbers do not fit its bytes.
std::optional<MipCache> ReadMipCache(const std::vector<uint8_t>& bytes) {
    ByteReader reader(bytes);
    MipCache cache;
    const int32_t count = reader.I32();
    cache.width = reader.I32();
    cache.height = reader.I32();
    reader.I32();  // texture size: computed again from the image size
    reader.I32();
    if (reader.Overrun() || count < 1 || cache.width <= 0 || cache.height <= 0 || !reader.CanHold(count, 8))
        return std::nullopt;
    cache.levels.resize(static_cast<size_t>(count));
    for (CacheLevel& level : cache.levels) {
        level.width = reader.I32();
        level.height = reader.I32();
        if (reader.Overrun() || level.width <= 0 || level.height <= 0 ||
            !reader.CanHold(static_cast<uint64_t>(level.width) * static_cast<uint64_t>(level.height), 4)) {
            return std::nullopt;
        }
        level.pixels.resize(static_cast<size_t>(level.width) * static_cast<size_t>(level.height));
        ReadPixels(reader, &level.pixels);
    }
    return cache;
}

// Reads the descriptions of the texture's first `descs->size()` levels; false when one cannot be read or,
// for records `direct`ly copied without sampling, when a record is not its level's exact size.
bool CacheFitsLevels(TextureHost* host, IDirect3DTexture8* texture, const std::vector<CacheLevel>& levels,
                     bool direct, std::vector<TextureLevelDesc>* descs) {
    if (descs->empty()) return false;
    for (UINT l = 0; l < descs->size(); ++l) {
        TextureLevelDesc& desc = (*descs)[l];
        if (FAILED(host->GetLevelDesc(texture, l, &desc))) return false;
        if (direct && (desc.width != static_cast<UINT>(levels[l].width) ||
                       desc.height != static_cast<UINT>(levels[l].height)))
            return false;
    }
    return true;
}

// The level pictures of `file` from level 0 up to the first that is missing or unreadable (or, when
// `decodeFirst`, that did not decode whole), at most `maxLevels`; with `companions`, each level's alpha
// companion beside it (empty where it is missing).
void LoadLevelPictures(TextureHost* host, const std::string& file, int32_t maxLevels, bool companions,
                       bool decodeFirst, std::vector<TexturePicture>* images,
                       std::vector<std::optional<TexturePicture>>* alphas) {
    for (int i = 0; i < maxLevels; ++i) {
        std::optional<std::string> levelName = MipLevelFileName(file, i, false);
        if (!levelName) break;
        std::optional<TexturePicture> image = host->LoadPicture(*levelName);
        if (!image || !image->IsValid()) break;
        if (decodeFirst && !image->png.empty() && !image->Decoded()) break;
        images->push_back(std::move(*image));
        if (companions) alphas->push_back(host->LoadPicture(*MipLevelFileName(file, i, true)));
    }
}

// Fills a locked level from its picture and, when `alpha` is given, the alpha companion it holds (or
// none); the picture's and the companion's decoder bytes go as soon as the level is filled. False when the
// picture turned out damaged as it was converted.
bool FillLevelTexels(const TexelTarget& target, TexturePicture& picture, std::optional<TexturePicture>* alpha,
                     bool scaledX, bool scaledY) {
    bool converted = true;
    if (alpha) {
        converted = FillTexelsFromPicture(target, picture, scaledX, scaledY, TexelAlpha::kFromCompanion,
                                          *alpha ? &**alpha : nullptr);
        alpha->reset();
    } else {
        converted = FillTexelsFromPicture(target, picture, scaledX, scaledY);
    }
    picture = {};
    return converted;
}

}  // namespace

std::string FindImageExtensionUpper(const std::string& fileName) {
    return std::string(FindImageExtension(fileName).extension);
}

std::optional<std::string> MipLevelFileName(const std::string& fileName, int level, bool alphaCompanion) {
    ImageExtension found = FindImageExtension(fileName);
    if (found.position == std::string_view::npos) return std::nullopt;
    std::string upper(fileName);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_mm%02i", level);
    std::string name = upper.substr(0, found.position) + suffix;
    if (alphaCompanion) name += "_a";
    return name + std::string(found.extension);
}

MipMapTexture::MipMapTexture(const char* name, int32_t mipLevels, int32_t preload, int32_t stateTag,
                             const char* fileName, int32_t width, int32_t height,
                             TextureFillCallback fillCallback, int32_t nearest)
    : Texture(name, preload, stateTag, fileName, 1, width, height, fillCallback, 1, 0, 0, nearest),
      mipLevels_(mipLevels),
      requestedMipLevels_(mipLevels) {
    kind_ = kTextureMipMap;
}

HRESULT MipMapTexture::SaveFastCache(const char* /*fileName*/) {
    return 0;
}

HRESULT MipMapTexture::LoadFastCache(const char* fileName) {
    if (!fileName) return E_FAIL;
    std::vector<uint8_t> bytes;
    if (!GetTextureHost()->ReadFile(std::string(fileName) + "_fast", &bytes)) return E_FAIL;
    return LoadMipFastCacheBytes(bytes);
}

HRESULT MipMapTexture::LoadMipFastCacheBytes(const std::vector<uint8_t>& bytes) {
    TextureHost* host = GetTextureHost();
    // A rejected cache leaves the texture to its level images.
    std::optional<MipCache> cache = ReadMipCache(bytes);
    if (!cache) return E_FAIL;
    const int32_t width = cache->width, height = cache->height;
    const auto count = static_cast<UINT>(cache->levels.size());

    DWORD usage = renderTarget_ ? kTexUsageRenderTarget : 0;
    uint32_t pool = renderTarget_ ? kTexPoolDefault : kTexPoolManaged;
    int32_t oldWidth = imageWidth_, oldHeight = imageHeight_;
    imageWidth_ = width;
    imageHeight_ = height;
    SizeTexture(width, height);
    IDirect3DTexture8* created = nullptr;
    HRESULT hr =
        host->CreateTexture(surfaceWidth_, surfaceHeight_, count, usage, surfaceFormat_, pool, &created);
    if (FAILED(hr) || !created) return FAILED(hr) ? hr : E_FAIL;
    d3dTexture_ = created;
    bool direct = surfaceWidth_ == static_cast<UINT>(width) && surfaceHeight_ == static_cast<UINT>(height);
    UINT usable = host->GetLevelCount(d3dTexture_);
    if (usable > count) usable = count;
    std::vector<TextureLevelDesc> descs(usable);
    if (!CacheFitsLevels(host, d3dTexture_, cache->levels, direct, &descs)) {
        host->ReleaseTexture(d3dTexture_);
        d3dTexture_ = nullptr;
        imageWidth_ = oldWidth;
        imageHeight_ = oldHeight;
        return E_FAIL;
    }
    for (UINT l = 0; l < usable; ++l) {
        TexelTarget target;
        hr = LockLevel(l, descs[l].width, descs[l].height, &target);
        if (FAILED(hr)) {
            RefillSurfaceDesc();
            host->ReleaseTexture(d3dTexture_);
            d3dTexture_ = nullptr;
            return hr;
        }
        const CacheLevel& level = cache->levels[l];
        if (direct) {
            CopyTexelsFromArgb(target, level.pixels.data());
        } else {
            FillTexelsFromArgb(target, level.pixels.data(), level.width, level.height, scaledX_ != 0,
                               scaledY_ != 0);
        }
        host->UnlockTexture(d3dTexture_, l);
    }
    mipLevels_ = static_cast<int32_t>(usable);
    RefillSurfaceDesc();
    return 0;
}

HRESULT MipMapTexture::Load() {
    return LoadLevels(false);
}

HRESULT MipMapTexture::LoadLevels(bool alphaCompanions) {
    // PNG levels are converted into the texture as they decode. One whose file turns out damaged part-way
    // sends the load back to the start, this time with every picture decoded before the texture is made,
    // so that a damaged level counts as missing as it always has.
    const int32_t mipLevels = mipLevels_, pow2 = pow2_, width = imageWidth_, height = imageHeight_;
    const bool fileMissing = fileMissing_;
    bool damaged = false;
    const HRESULT result = LoadLevelsFrom(alphaCompanions, false, &damaged);
    if (!damaged) return result;
    Release();
    mipLevels_ = mipLevels;
    pow2_ = pow2;
    imageWidth_ = width;
    imageHeight_ = height;
    fileMissing_ = fileMissing;
    return LoadLevelsFrom(alphaCompanions, true, nullptr);
}

int32_t MipMapTexture::FillLevels(TextureHost* host, std::vector<TexturePicture>& images,
                                  std::vector<std::optional<TexturePicture>>* alphas, bool* damaged) {
    const UINT levelCount = host->GetLevelCount(d3dTexture_);
    int32_t filled = 0;
    for (size_t l = 0; l < images.size() && l < levelCount; ++l) {
        const auto level = static_cast<UINT>(l);
        TextureLevelDesc desc;
        TexelTarget target;
        if (FAILED(host->GetLevelDesc(d3dTexture_, level, &desc))) continue;
        if (FAILED(LockLevel(level, desc.width, desc.height, &target))) continue;
        const bool converted = FillLevelTexels(target, images[l], alphas ? &(*alphas)[l] : nullptr,
                                               scaledX_ != 0, scaledY_ != 0);
        host->UnlockTexture(d3dTexture_, level);
        if (!converted && damaged) {
            *damaged = true;
            return -1;
        }
        ++filled;
    }
    return filled;
}

HRESULT MipMapTexture::LoadLevelsFrom(bool alphaCompanions, bool decodeFirst, bool* damaged) {
    if (d3dTexture_) Release();
    TextureHost* host = GetTextureHost();
    if (!host->HasDevice()) return E_FAIL;
    ChooseFormat(0);
    scaledX_ = scaledY_ = 0;
    if (!fileName_) return E_FAIL;
    const std::string& file = *fileName_;
    std::optional<std::string> firstLevel = MipLevelFileName(file, 0, false);
    if (fileMissing_ && firstLevel && !host->FileExists(*firstLevel) && !host->FileExists(file + "_fast")) {
        return E_FAIL;
    }
    if (LoadFastCache(file.c_str()) >= 0) {
        fileMissing_ = false;
        return 0;
    }
    // A texture that found no level last time searches as many as it was made with again.
    if (mipLevels_ < 1) mipLevels_ = requestedMipLevels_;
    if (mipLevels_ < 1) return E_FAIL;

    bool companions = alphaCompanions && FindImageExtensionUpper(file) != ".PNG";
    std::vector<TexturePicture> images;
    std::vector<std::optional<TexturePicture>> alphas;
    LoadLevelPictures(host, file, mipLevels_, companions, decodeFirst, &images, &alphas);
    int32_t found = static_cast<int32_t>(images.size());
    mipLevels_ = found;
    pow2_ = found == 1 ? 0 : 1;
    if (found == 0) {
        fileMissing_ = firstLevel && !host->FileExists(*firstLevel);
        return E_FAIL;
    }
    fileMissing_ = false;
    if (imageWidth_ == 0) imageWidth_ = images[0].Width();
    if (imageHeight_ == 0) imageHeight_ = images[0].Height();
    SizeTexture(imageWidth_, imageHeight_);

    IDirect3DTexture8* created = nullptr;
    HRESULT hr = host->CreateTexture(surfaceWidth_, surfaceHeight_, static_cast<UINT>(found), 0,
                                     surfaceFormat_, kTexPoolManaged, &created);
    if (FAILED(hr) || !created) {
        mipLevels_ = 0;
        return FAILED(hr) ? hr : E_FAIL;
    }
    d3dTexture_ = created;
    const int32_t filled = FillLevels(host, images, companions ? &alphas : nullptr, damaged);
    if (filled < 0) return E_FAIL;
    RefillSurfaceDesc();
    SaveFastCache(file.c_str());
    mipLevels_ = filled;
    return FinishLoad(0);
}
