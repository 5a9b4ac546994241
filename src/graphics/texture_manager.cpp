/*
 * Owns every registered texture and hands out its position in the list as its index. Entries are
 * only appended, so an index stays valid until Clear. Registration files the index twice: in the
 * bucket for the name's upper-cased first letter, and in the name index that FindTexture searches.
 * The list is walked whole to release device objects when the device is lost and reload them
 * afterwards, to load or release textures as the application state changes, and to refresh colour
 * keys. Null entries keep their place and are skipped by every walk.
 */
#include "graphics/texture_manager.h"

#include <string>

#include "graphics/mip_map_alpha_texture.h"
#include "graphics/mip_map_texture.h"

namespace {

// Upper-casing of names: only ASCII letters change.
std::string UpperName(const char* name) {
    // "grass" becomes "GRASS" and is filed under 'G'; non-ASCII bytes stay as they are.
    std::string s(name);
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

}  // namespace

TextureManager::TextureManager() {
    // Only capacity is reserved; GetCount stays 0 until something registers.
    textures_.reserve(1000);
    buckets_.reserve(50);
}

TextureManager::~TextureManager() {
    Clear();
}

int32_t TextureManager::Register(std::unique_ptr<Texture> texture) {
    int32_t index = static_cast<int32_t>(textures_.size());
    Texture* added = texture.get();
    textures_.push_back(std::move(texture));
    // A null texture still takes an index, for which GetTexture returns null, but it is filed
    // under no name.
    if (!added) return index;
    std::string upper = UpperName(added->GetName().c_str());
    // An empty name is filed in the bucket keyed '\0'.
    char letter = upper.empty() ? '\0' : upper[0];
    TextureNameBucket* bucket = const_cast<TextureNameBucket*>(FindBucket(letter));
    if (!bucket) {
        buckets_.push_back(std::make_unique<TextureNameBucket>());
        bucket = buckets_.back().get();
        bucket->letter = letter;
    }
    bucket->indexes.push_back(index);
    names_.Add(added->GetName(), index);
    return index;
}

const TextureNameBucket* TextureManager::FindBucket(char letter) const {
    // A linear scan, since buckets are few and kept in order of first use.
    for (const auto& bucket : buckets_) {
        if (bucket->letter == letter) return bucket.get();
    }
    return nullptr;
}

int32_t TextureManager::AddTexture(const char* name, int32_t preload, int32_t stateTag, const char* fileName,
                                   int32_t useFile, int32_t width, int32_t height,
                                   TextureFillCallback fillCallback, int32_t pow2, int32_t renderTarget,
                                   int32_t ignored, int32_t nearest) {
    return Register(std::make_unique<Texture>(name, preload, stateTag, fileName, useFile, width, height,
                                              fillCallback, pow2, renderTarget, ignored, nearest));
}

int32_t TextureManager::AddMipMapTexture(const char* name, int32_t mipLevels, int32_t preload,
                                         int32_t stateTag, const char* fileName, int32_t width,
                                         int32_t height, TextureFillCallback fillCallback, int32_t nearest) {
    return Register(std::make_unique<MipMapTexture>(name, mipLevels, preload, stateTag, fileName, width,
                                                    height, fillCallback, nearest));
}

int32_t TextureManager::AddMipMapAlphaTexture(const char* name, int32_t mipLevels, int32_t preload,
                                              int32_t stateTag, const char* fileName, int32_t width,
                                              int32_t height, TextureFillCallback fillCallback,
                                              int32_t nearest) {
    return Register(std::make_unique<MipMapAlphaTexture>(name, mipLevels, preload, stateTag, fileName, width,
                                                         height, fillCallback, nearest));
}

int32_t TextureManager::FindTexture(const char* name) const {
    // Null and empty names give -1 without a lookup.
    if (!name || !*name) return -1;
    return names_.Find(name);
}

Texture* TextureManager::GetTexture(int32_t index) const {
    // This also covers the -1 from a failed lookup, so the ByName calls return null for unknown
    // names.
    if (index < 0 || index >= GetCount()) return nullptr;
    return textures_[static_cast<size_t>(index)].get();
}

IDirect3DTexture8* TextureManager::GetD3DTexture(int32_t index) const {
    Texture* texture = GetTexture(index);
    return texture ? texture->GetD3DTexture() : nullptr;
}

IDirect3DTexture8* TextureManager::GetD3DTextureByName(const char* name) const {
    return GetD3DTexture(FindTexture(name));
}

HRESULT TextureManager::InvalidateDeviceObjects() {
    for (auto& texture : textures_) {
        if (texture) texture->Release();
    }
    return 0;
}

HRESULT TextureManager::RestoreDeviceObjects() {
    for (auto& texture : textures_) {
        if (texture) texture->Reload();
    }
    return 0;
}

void TextureManager::Clear() {
    // Device objects are released before the textures are destroyed. After this, indexes handed
    // out earlier no longer refer to anything.
    InvalidateDeviceObjects();
    textures_.clear();
    buckets_.clear();
    names_.Clear();
}

HRESULT TextureManager::UpdateForAppState() {
    int state = GetTextureHost()->GetAppState();
    for (auto& texture : textures_) {
        if (!texture) continue;
        int32_t tag = texture->GetStateTag();
        // A tag of -1 belongs to every state. With state 2, a tag of -1 or 2 loads a preload
        // texture that is not yet loaded, and a tag of 3 is released. Matching textures without
        // preload are not loaded here.
        if (tag < 0 || tag == state) {
            if (texture->GetPreload() && !texture->IsLoaded()) texture->Load();
        } else {
            texture->Release();
        }
    }
    return 0;
}

HRESULT TextureManager::UpdateColorKeys() {
    for (auto& texture : textures_) {
        if (texture) texture->UpdateColorKey();
    }
    return 0;
}
