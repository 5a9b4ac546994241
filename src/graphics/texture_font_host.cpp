#include "graphics/texture_font_host.h"

#include "graphics/mip_map_alpha_texture.h"
#include "graphics/quad_queue.h"

bool TextureFontHost::ReadFile(const char* name, std::vector<uint8_t>* bytes) {
    return name && readWholeFile && readWholeFile(name, bytes);
}

HRESULT TextureFontHost::WriteFile(const char* name, const std::vector<uint8_t>& bytes) {
    if (!name || !writeFile) return E_FAIL;
    return writeFile(name, bytes);
}

Texture* TextureFontHost::CreateAtlas(const char* name) {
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

HRESULT TextureFontHost::QueueTextureRect(int32_t stateBlock, float x, float y, float w, float h,
                                          Texture* texture, const int32_t* sourceRect, uint32_t colour,
                                          float alpha) {
    if (!queue_) return E_FAIL;
    return queue_->QueueTextureRect(stateBlock, x, y, w, h, texture, sourceRect, colour, alpha);
}
