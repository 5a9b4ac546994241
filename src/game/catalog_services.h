// The sprite, texture and drawing services the catalogue records call.
//
// The animated-texture manager, the texture manager and the game's drawing shortcuts live in other parts of
// the program; they plug in here by deriving from CatalogServices and installing the object. With nothing
// installed every name is unknown (-1) and nothing is drawn.
#pragma once

#include <cstdint>

#include "platform/types.h"

class CatalogServices {
public:
    virtual ~CatalogServices() = default;
    // Animated-texture (sprite) id by name, without regard to case; -1 when absent.
    virtual int32_t FindAnimTexture(const char* /*name*/) { return -1; }
    // Texture id by name, without regard to case; -1 when absent.
    virtual int32_t FindTexture(const char* /*name*/) { return -1; }
    // Frame size of an animation; 0 when it names none.
    virtual int32_t GetAnimFrameWidth(int32_t /*sprite*/) { return 0; }
    virtual int32_t GetAnimFrameHeight(int32_t /*sprite*/) { return 0; }
    // Hit test of an animation frame at time t and local point (x, y) within a radius; 1 on a hit.
    virtual int32_t AnimHitTest(int32_t /*sprite*/, float /*t*/, float /*x*/, float /*y*/, float /*radius*/) {
        return 0;
    }
    // Queues one sprite frame (the game's DrawSpriteFrame shortcut).
    virtual HRESULT DrawSpriteFrame(void* /*device*/, int32_t /*stateBlock*/, float /*x*/, float /*y*/,
                                    float /*w*/, float /*h*/, int32_t /*sprite*/, float /*t*/, int32_t /*r*/,
                                    int32_t /*g*/, int32_t /*b*/, float /*alpha*/, int32_t /*flags*/) {
        return E_FAIL;
    }
    // Text measures of a font (the font manager); 0 for a font that does not exist.
    virtual float GetTextWidth(int32_t /*font*/, const char* /*text*/) { return 0.0f; }
    virtual float GetTextHeight(int32_t /*font*/, const char* /*text*/) { return 0.0f; }
    // Preloading: make sure a sprite or a texture has its pixels; ids that name nothing are ignored.
    virtual void EnsureAnimLoaded(int32_t /*sprite*/) {}
    virtual void EnsureTextureLoaded(int32_t /*texture*/) {}
};

// The services in force (never null); `services` null puts back the empty default.
CatalogServices& GetCatalogServices();
void SetCatalogServices(CatalogServices* services);
