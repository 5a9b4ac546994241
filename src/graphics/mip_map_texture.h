// A texture with several mip levels, each filled from an image file of its own: level i comes from the
// texture's file name with "_mm" and the two-digit level number put in front of the extension. The levels are
// searched from 00 upwards and stop at the first missing file.
#pragma once

#include <optional>
#include <string>

#include "graphics/texture.h"

// The name of level `level` of an image file: the upper-cased name cut at its image extension, then
// "_mm%02i", then "_a" for an alpha companion, then the extension. Nothing when the name holds no image
// extension (".JPG", ".JPEG", ".GIF", ".PNG", ".TGA", ".PCX", ".BMP", looked for in that order).
std::optional<std::string> MipLevelFileName(const std::string& fileName, int level, bool alphaCompanion);
// The image extension found in the upper-cased name, as above; empty when there is none.
std::string FindImageExtensionUpper(const std::string& fileName);

class MipMapTexture : public Texture {
public:
    MipMapTexture(const char* name, int32_t mipLevels, int32_t preload, int32_t stateTag,
                  const char* fileName, int32_t width, int32_t height, TextureFillCallback fillCallback,
                  int32_t nearest);
    ~MipMapTexture() override = default;

    HRESULT SaveFastCache(const char* fileName) override;
    HRESULT LoadFastCache(const char* fileName) override;
    HRESULT Load() override;

    int32_t GetMipLevelCount() const { return mipLevels_; }

private:
    // One go at LoadLevels: decodeFirst decodes every held PNG before the texture is made; otherwise a PNG
    // level that turns out damaged while it fills sets *damaged and ends the go (the texture half made).
    HRESULT LoadLevelsFrom(bool alphaCompanions, bool decodeFirst, bool* damaged);
    // Fills each level of the made device texture from its picture (and its alpha companion, when given);
    // a level that cannot be described or locked is passed over. The count filled, or -1 when a picture
    // did not convert and *damaged was asked for (then set).
    int32_t FillLevels(TextureHost* host, std::vector<TexturePicture>& images,
                       std::vector<std::optional<TexturePicture>>* alphas, bool* damaged);

protected:
    // The shared loading of both mip classes; alphaCompanions reads an "_a" image beside each level.
    HRESULT LoadLevels(bool alphaCompanions);
    HRESULT LoadMipFastCacheBytes(const std::vector<uint8_t>& bytes);

    int32_t mipLevels_ = 0;
    // The constructor's level count: a load that found no level searches this many again next time.
    int32_t requestedMipLevels_ = 0;
};
