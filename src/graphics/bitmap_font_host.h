// What bitmap fonts need of the rest of the program: the application's file access, the font atlas (a
// MipMapAlphaTexture the font owns, not registered in the texture manager) and the quad queue
// (GameApp::QueueTextureRect). The application installs its own host; until one is installed the default
// host has no files and no atlas, so every font comes out empty and drawing fails. Tests install their own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

class Texture;

class BitmapFontHost {
public:
    virtual ~BitmapFontHost() = default;

    // ---- Files (reading: the resource archive first, then the program folder; writing: the folder) ----
    virtual bool ReadFile(const char* /*name*/, std::vector<uint8_t>* /*bytes*/) { return false; }
    virtual HRESULT WriteFile(const char* /*name*/, const std::vector<uint8_t>& /*bytes*/) { return E_FAIL; }

    // ---- The atlas ----
    // A MipMapAlphaTexture of that name with 1 mip level, preload 1, state tag -1, no separate file name,
    // the image's own size, no fill callback, nearest 0. Nothing is loaded. Owned by the font, which hands it
    // back through DeleteAtlas.
    virtual Texture* CreateAtlas(const char* /*name*/) { return nullptr; }
    virtual void DeleteAtlas(Texture* /*atlas*/) {}
    virtual HRESULT LoadAtlas(Texture* /*atlas*/) { return E_FAIL; }
    virtual HRESULT ReleaseAtlas(Texture* /*atlas*/) { return 0; }
    // True while the atlas holds a device texture.
    virtual bool IsAtlasLoaded(Texture* /*atlas*/) { return false; }
    virtual HRESULT UpdateAtlasColorKey(Texture* /*atlas*/) { return 0; }
    virtual HRESULT SaveAtlasAsBitmap(Texture* /*atlas*/, const char* /*fileName*/) { return E_FAIL; }

    // ---- The atlas of a font built from a face name ----
    // A blank texture of that size (preload 1, state tag -1, no file), owned by the font like the other
    // atlas.
    virtual Texture* CreateBlankAtlas(const char* /*name*/, int32_t /*width*/, int32_t /*height*/) {
        return nullptr;
    }
    // The size of the atlas's device texture; 0 x 0 while it holds none.
    virtual void GetAtlasTextureSize(Texture* /*atlas*/, int32_t* width, int32_t* height) {
        *width = 0;
        *height = 0;
    }
    // Writes width x height 0xAARRGGBB pixels (rows from the top) into the atlas's top level, converted to
    // its depth.
    virtual HRESULT WriteAtlasPixels(Texture* /*atlas*/, const uint32_t* /*pixels*/, int32_t /*width*/,
                                     int32_t /*height*/) {
        return E_FAIL;
    }

    // ---- Quad queue ----
    // GameApp::QueueTextureRect: sourceRect holds left, top, right, bottom in texels; colour is 0x00BBGGRR.
    virtual HRESULT QueueTextureRect(int32_t /*stateBlock*/, float /*x*/, float /*y*/, float /*w*/,
                                     float /*h*/, Texture* /*texture*/, const int32_t* /*sourceRect*/,
                                     uint32_t /*colour*/, float /*alpha*/) {
        return E_FAIL;
    }

private:
    // The one SetBitmapFontHost installed; null while the default answers.
    static BitmapFontHost* installed_;
    friend BitmapFontHost* GetBitmapFontHost();
    friend void SetBitmapFontHost(BitmapFontHost* host);
};

// The installed host; never null. SetBitmapFontHost(nullptr) goes back to the default host.
BitmapFontHost* GetBitmapFontHost();
void SetBitmapFontHost(BitmapFontHost* host);
