// The registry of every animated texture of the program. Everything else refers to an animation by its index
// here (-1 for none), found once by name and kept. Names are filed under their upper-cased first letter, as
// the texture manager does. Per-index shortcuts answer null for an index that names no animation.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/name_index.h"
#include "graphics/anim_texture.h"

class AnimTextureNameBucket {
public:
    AnimTextureNameBucket() { indexes.reserve(50); }
    virtual ~AnimTextureNameBucket() = default;

    char letter = 0;
    std::vector<int32_t> indexes;  // in order of registration
};

class AnimTextureManager {
public:
    AnimTextureManager();
    virtual ~AnimTextureManager();
    AnimTextureManager(const AnimTextureManager&) = delete;
    AnimTextureManager& operator=(const AnimTextureManager&) = delete;

    int32_t AddAnimTexture(const char* name, int32_t frameCount, int32_t preload, int32_t stateTag,
                           int32_t kind, int32_t mipLevels, int32_t pow2, int32_t nearest);
    int32_t AddNumberedAnimTexture(const char* name, int32_t frameCount, int32_t preload, int32_t stateTag,
                                   int32_t kind, int32_t mipLevels, int32_t pow2, int32_t nearest);
    // -1 when absent, and for a null or empty name; the first registered wins.
    int32_t FindAnimTexture(const char* name) const;
    AnimTexture* GetAnimTexture(int32_t index) const;
    AnimTexture* GetAnimTextureByName(const char* name) const;
    int32_t GetCount() const { return static_cast<int32_t>(animations_.size()); }

    IDirect3DTexture8* GetD3DTexture(int32_t index, int32_t frame) const;
    IDirect3DTexture8* GetD3DTextureAtTime(int32_t index, float t) const;
    Texture* GetTexture(int32_t index, int32_t frame) const;
    Texture* GetTextureAtTime(int32_t index, float t) const;
    AnimFrame* GetFrame(int32_t index, int32_t frame) const;
    AnimFrame* GetFrameAtTime(int32_t index, float t) const;
    Texture* GetFrameTexture(int32_t index, int32_t frame, int32_t* rect) const;
    Texture* GetFrameTextureAtTime(int32_t index, float t, int32_t* rect) const;

    // Deletes every animation and every bucket.
    void Clear();

    size_t GetBucketCount() const { return buckets_.size(); }
    const AnimTextureNameBucket* GetBucket(size_t i) const {
        return i < buckets_.size() ? buckets_[i].get() : nullptr;
    }

private:
    int32_t Register(std::unique_ptr<AnimTexture> animation);

    std::vector<std::unique_ptr<AnimTexture>> animations_;
    std::vector<std::unique_ptr<AnimTextureNameBucket>> buckets_;
    NameIndex names_;  // the first index of each name, for look-ups
};
