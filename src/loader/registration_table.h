// The start-up registration list: every sprite, animation and texture the game later draws through a
// stored id or finds by name, in one fixed order.
//
// The list is one table shared by the game's loader (which forwards each registration to the texture and
// animated-texture managers) and the placeholder data tool (which learns from it which files to write), so
// the two can never drift apart. Walking it registers 895 animated sprites, 652 alpha textures and 10 plain
// textures, and the 119 environment textures at their fixed point in the list.
#pragma once

#include <cstdint>
#include <functional>

#include "graphics/texture_kind.h"

enum class RegistrationKind : uint8_t {
    Animation,     // AnimTextureManager::AddAnimTexture
    AlphaTexture,  // TextureManager::AddMipMapAlphaTexture
    PlainTexture,  // TextureManager::AddTexture
};

// The fill callbacks the list can name. The table holds no function pointer so that the data tool, which
// has no level, can share it; the loader maps LevelBackground to LevelBackgroundTextureCallback.
enum class TextureFill : uint8_t { None, LevelBackground };

// Arguments that every registration of the list passes unchanged.
inline constexpr int32_t kRegistrationStateTag = -1;  // any application state
inline constexpr int32_t kRegistrationMipLevels = 1;
inline constexpr int32_t kRegistrationPow2 = 0;
inline constexpr int32_t kRegistrationRenderTarget = 0;
inline constexpr int32_t kRegistrationNearest = 0;

// Part kinds of an animated sprite: how its part images are registered.
inline constexpr int32_t kPartsAsPlainTextures = kTexturePlain;
inline constexpr int32_t kPartsAsAlphaTextures = kTextureMipMapAlpha;

inline constexpr int kRegistrationRunCount = 52;
// Room for a formatted name, terminator included. No name of the list comes near it.
inline constexpr int kRegistrationNameSize = 64;

// One registration as the list describes it.
struct RegistrationEntry {
    int run = 0;  // 1 .. kRegistrationRunCount, the run of the list it belongs to
    RegistrationKind kind = RegistrationKind::AlphaTexture;
    const char* name = nullptr;  // the formatted name, valid only during the visit
    int32_t frameCount = 0;      // animations: the frame count passed on
    int32_t preload = 0;         // 1: created by the loader's texture batches
    int32_t partKind = 0;        // animations: kPartsAsAlphaTextures or kPartsAsPlainTextures
    int32_t useFile = 1;         // plain textures: 0 for a blank texture with no image file
    int32_t width = 0;           // textures: 0 takes the image's size
    int32_t height = 0;
    TextureFill fill = TextureFill::None;
    int32_t* idSlot = nullptr;  // where the returned id is stored; null when the id is not kept
};

// What the loader and the data tool implement. Each call returns the registered index (-1 for none);
// whatever it returns is stored when the entry keeps its id.
class RegistrationSink {
public:
    virtual ~RegistrationSink() = default;

    // Forwarded as AnimTextureManager::AddAnimTexture(name, frameCount, preload, stateTag, partKind,
    // mipLevels, pow2, nearest).
    struct AnimationRequest {
        const char* name = nullptr;
        int32_t frameCount = 0;
        int32_t preload = 0;
        int32_t stateTag = kRegistrationStateTag;
        int32_t partKind = 0;
        int32_t mipLevels = kRegistrationMipLevels;
        int32_t pow2 = kRegistrationPow2;
        int32_t nearest = kRegistrationNearest;
    };
    virtual int32_t RegisterAnimation(const AnimationRequest& a) const = 0;

    // kind AlphaTexture: TextureManager::AddMipMapAlphaTexture(name, mipLevels, preload, stateTag, fileName,
    // width, height, fill, nearest). kind PlainTexture: TextureManager::AddTexture(name, preload, stateTag,
    // fileName, useFile, width, height, fill, pow2, renderTarget, 0, nearest). fileName is null throughout
    // the list: the name is the file.
    struct TextureRequest {
        RegistrationKind kind = RegistrationKind::AlphaTexture;
        const char* name = nullptr;
        int32_t preload = 0;
        int32_t stateTag = kRegistrationStateTag;
        const char* fileName = nullptr;
        int32_t useFile = 1;
        int32_t mipLevels = kRegistrationMipLevels;
        int32_t width = 0;
        int32_t height = 0;
        TextureFill fill = TextureFill::None;
        int32_t pow2 = kRegistrationPow2;
        int32_t renderTarget = kRegistrationRenderTarget;
        int32_t nearest = kRegistrationNearest;
    };
    virtual int32_t RegisterTexture(const TextureRequest& t) const = 0;
};

// Runs the whole list in order through the sink, stores each kept id into its variable (stored_sprite_ids.h)
// and, right after the environment textures, sets g_envTextureCount to the name table's count.
void WalkRegistrations(const RegistrationSink& sink);

// Visits every entry of the list in order without registering or storing anything.
void ForEachRegistration(const std::function<void(const RegistrationEntry&)>& visit);

// Puts every stored id back to -1 and the environment count to 0, as at program start.
void ResetStoredSpriteIds();
