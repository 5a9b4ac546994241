/*
 * Carries the bitmap-font host's requests over to textures. Atlases are created, loaded, released
 * and sized through Texture, their pixels are written under the installed texture host's lock, and
 * text quads go to the queue given at construction. File reading and writing go through the two
 * callbacks the application sets. Each method checks its own null inputs and answers with false,
 * E_FAIL or 0 instead of calling on.
 */
#include "graphics/texture_font_host.h"

#include "base/utility.h"
#include "graphics/mip_map_alpha_texture.h"
#include "graphics/quad_queue.h"

bool TextureFontHost::ReadFile(const char* name, std::vector<uint8_t>* bytes) {
    // False when the name is null or no reader has been set; the name reaches the callback as a
    // std::string.
    return name && readWholeFile && readWholeFile(name, bytes);
}

HRESULT TextureFontHost::WriteFile(const char* name, const std::vector<uint8_t>& bytes) {
    if (!name || !writeFile) return E_FAIL;
    return writeFile(name, bytes);
}

Texture* TextureFontHost::CreateAtlas(const char* name) {
    // One mip level, preloaded, with no state tag, no file, no size and no fill callback.
    return new MipMapAlphaTexture(name, 1, 1, -1, nullptr, 0, 0, nullptr, 0);
}

void TextureFontHost::DeleteAtlas(Texture* atlas) {
    delete atlas;
}

HRESULT TextureFontHost::LoadAtlas(Texture* atlas) {
    return atlas ? atlas->Load() : E_FAIL;
}

HRESULT TextureFontHost::ReleaseAtlas(Texture* atlas) {
    return atlas ? atlas->Release() : 0;
}

bool TextureFontHost::IsAtlasLoaded(Texture* atlas) {
    return atlas && atlas->IsLoaded();
}

HRESULT TextureFontHost::UpdateAtlasColorKey(Texture* atlas) {
    return atlas ? atlas->UpdateColorKey() : 0;
}

HRESULT TextureFontHost::SaveAtlasAsBitmap(Texture* atlas, const char* fileName) {
    return atlas ? atlas->SaveAsBitmap(fileName) : E_FAIL;
}

Texture* TextureFontHost::CreateBlankAtlas(const char* name, int32_t width, int32_t height) {
    // Preloaded, with no state tag and no file name, not read from a file (useFile 0), at the
    // given size and with no fill callback.
    return new Texture(name, 1, -1, nullptr, 0, width, height, nullptr, 0, 0, 0, 0);
}

void TextureFontHost::GetAtlasTextureSize(Texture* atlas, int32_t* width, int32_t* height) {
    *width = 0;
    *height = 0;
    if (!atlas || !atlas->IsLoaded()) return;
    *width = static_cast<int32_t>(atlas->GetTextureWidth());
    *height = static_cast<int32_t>(atlas->GetTextureHeight());
}

// `pixels` holds width by height ARGB values row by row, with a stride of `width` rather than the
// texture's width. They land in the texture's top-left corner, each converted to the atlas format.
// A region wider or taller than the texture fails before anything is locked.
HRESULT TextureFontHost::WriteAtlasPixels(Texture* atlas, const uint32_t* pixels, int32_t width,
                                          int32_t height) {
    if (!atlas || !pixels || !atlas->IsLoaded()) return E_FAIL;
    if (width > static_cast<int32_t>(atlas->GetTextureWidth()) ||
        height > static_cast<int32_t>(atlas->GetTextureHeight())) {
        return E_FAIL;
    }
    IDirect3DTexture8* texture = atlas->GetD3DTexture();
    TextureHost* host = GetTextureHost();
    LockedSurface locked;
    if (!texture || FAILED(host->LockTexture(texture, 0, nullptr, &locked))) return E_FAIL;
    const int format = static_cast<int>(atlas->GetFormat());
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            BYTE a, r, g, b;
            UnpackARGB(pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)],
                       &a, &r, &g, &b);
            WriteSurfacePixel(x, y, locked, format, atlas->GetBitsPerPixel(), a, r, g, b);
        }
    }
    host->UnlockTexture(texture, 0);
    return 0;
}

HRESULT TextureFontHost::QueueTextureRect(int32_t stateBlock, float x, float y, float w, float h,
                                          Texture* texture, const int32_t* sourceRect, uint32_t colour,
                                          float alpha) {
    // Without a queue there is nowhere to send the quad, so the call fails.
    if (!queue_) return E_FAIL;
    return queue_->QueueTextureRect(stateBlock, x, y, w, h, texture, sourceRect, colour, alpha);
}
