/*
 * Owns every animated texture in a vector whose positions are the indexes handed out. Each index
 * is also filed under the upper-cased first letter of its name, and its name goes into a name
 * index for look-ups. Both Add functions build the animation and pass it through Register. Every
 * per-index getter goes through GetAnimTexture, so any index outside 0 to count-1, including -1
 * from a failed look-up, gives null. Clear empties all three stores together, so no index handed
 * out earlier stays valid.
 */
#include "graphics/anim_texture_manager.h"

#include "graphics/numbered_anim_texture.h"

AnimTextureManager::AnimTextureManager() {
    // Reserving only saves early regrowth; more entries still fit because the vectors grow.
    animations_.reserve(1000);
    buckets_.reserve(50);
}

AnimTextureManager::~AnimTextureManager() {
    Clear();
}

int32_t AnimTextureManager::AddAnimTexture(const char* name, int32_t frameCount, int32_t preload,
                                           int32_t stateTag, int32_t kind, int32_t mipLevels, int32_t pow2,
                                           int32_t nearest) {
    return Register(
        std::make_unique<AnimTexture>(name, frameCount, preload, stateTag, kind, mipLevels, pow2, nearest));
}

int32_t AnimTextureManager::AddNumberedAnimTexture(const char* name, int32_t frameCount, int32_t preload,
                                                   int32_t stateTag, int32_t kind, int32_t mipLevels,
                                                   int32_t pow2, int32_t nearest) {
    return Register(std::make_unique<NumberedAnimTexture>(name, frameCount, preload, stateTag, kind,
                                                          mipLevels, pow2, nearest));
}

int32_t AnimTextureManager::Register(std::unique_ptr<AnimTexture> animation) {
    // The key is taken before the move, because animation holds nothing afterwards.
    std::string key = AnimTexture::UpperAscii(animation->GetName());
    animations_.push_back(std::move(animation));
    int32_t index = static_cast<int32_t>(animations_.size()) - 1;
    // An empty key is filed under the letter '\0', so all such animations share one bucket.
    char letter = key.empty() ? '\0' : key[0];
    AnimTextureNameBucket* bucket = nullptr;
    // A linear scan over the buckets, of which there is one per distinct first letter.
    for (auto& b : buckets_) {
        if (b->letter == letter) {
            bucket = b.get();
            break;
        }
    }
    if (!bucket) {
        buckets_.push_back(std::make_unique<AnimTextureNameBucket>());
        bucket = buckets_.back().get();
        bucket->letter = letter;
    }
    bucket->indexes.push_back(index);
    // A repeated name still gets its own index and its own bucket entry.
    names_.Add(animations_.back()->GetName(), index);
    return index;
}

int32_t AnimTextureManager::FindAnimTexture(const char* name) const {
    // Null or empty names stop here and never reach the name index.
    if (!name || !*name) return -1;
    return names_.Find(name);
}

AnimTexture* AnimTextureManager::GetAnimTexture(int32_t index) const {
    // Example: with 3 animations, indexes 0 to 2 answer; 3 and -1 give null.
    if (index < 0 || index >= GetCount()) return nullptr;
    return animations_[index].get();
}

AnimTexture* AnimTextureManager::GetAnimTextureByName(const char* name) const {
    return GetAnimTexture(FindAnimTexture(name));
}

IDirect3DTexture8* AnimTextureManager::GetD3DTexture(int32_t index, int32_t frame) const {
    AnimTexture* a = GetAnimTexture(index);
    return a ? a->GetD3DTexture(frame) : nullptr;
}

IDirect3DTexture8* AnimTextureManager::GetD3DTextureAtTime(int32_t index, float t) const {
    AnimTexture* a = GetAnimTexture(index);
    return a ? a->GetD3DTextureAtTime(t) : nullptr;
}

Texture* AnimTextureManager::GetTexture(int32_t index, int32_t frame) const {
    AnimTexture* a = GetAnimTexture(index);
    return a ? a->GetTexture(frame) : nullptr;
}

Texture* AnimTextureManager::GetTextureAtTime(int32_t index, float t) const {
    AnimTexture* a = GetAnimTexture(index);
    return a ? a->GetTextureAtTime(t) : nullptr;
}

AnimFrame* AnimTextureManager::GetFrame(int32_t index, int32_t frame) const {
    AnimTexture* a = GetAnimTexture(index);
    return a ? a->GetFrame(frame) : nullptr;
}

AnimFrame* AnimTextureManager::GetFrameAtTime(int32_t index, float t) const {
    AnimTexture* a = GetAnimTexture(index);
    return a ? a->GetFrameAtTime(t) : nullptr;
}

Texture* AnimTextureManager::GetFrameTexture(int32_t index, int32_t frame, int32_t* rect) const {
    AnimTexture* a = GetAnimTexture(index);
    return a ? a->GetFrameTexture(frame, rect) : nullptr;
}

Texture* AnimTextureManager::GetFrameTextureAtTime(int32_t index, float t, int32_t* rect) const {
    AnimTexture* a = GetAnimTexture(index);
    return a ? a->GetFrameTextureAtTime(t, rect) : nullptr;
}

void AnimTextureManager::Clear() {
    // Once this runs, pointers taken earlier from GetAnimTexture or GetBucket point at deleted
    // objects.
    animations_.clear();
    buckets_.clear();
    names_.Clear();
}
