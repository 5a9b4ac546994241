// The bitmap fonts' host over the texture classes and the quad queue: each atlas is a one-level mip-mapped
// alpha texture owned by its font, and text is queued as textured rectangles. The application supplies its
// file reader and writer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "graphics/bitmap_font_host.h"

class QuadQueue;

class TextureFontHost : public BitmapFontHost {
public:
    explicit TextureFontHost(QuadQueue* queue) : queue_(queue) {}

    bool ReadFile(const char* name, std::vector<uint8_t>* bytes) override;
    HRESULT WriteFile(const char* name, const std::vector<uint8_t>& bytes) override;
    Texture* CreateAtlas(const char* name) override;
    void DeleteAtlas(Texture* atlas) override;
    HRESULT LoadAtlas(Texture* atlas) override;
    HRESULT ReleaseAtlas(Texture* atlas) override;
    bool IsAtlasLoaded(Texture* atlas) override;
    HRESULT UpdateAtlasColorKey(Texture* atlas) override;
    HRESULT SaveAtlasAsBitmap(Texture* atlas, const char* fileName) override;
    Texture* CreateBlankAtlas(const char* name, int32_t width, int32_t height) override;
    void GetAtlasTextureSize(Texture* atlas, int32_t* width, int32_t* height) override;
    HRESULT WriteAtlasPixels(Texture* atlas, const uint32_t* pixels, int32_t width, int32_t height) override;
    HRESULT QueueTextureRect(int32_t stateBlock, float x, float y, float w, float h, Texture* texture,
                             const int32_t* sourceRect, uint32_t colour, float alpha) override;

    std::function<bool(const std::string& name, std::vector<uint8_t>* bytes)> readWholeFile;
    std::function<HRESULT(const std::string& name, const std::vector<uint8_t>& bytes)> writeFile;

private:
    QuadQueue* queue_;
};
