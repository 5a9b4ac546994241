// An animated texture: a sequence of equally sized frames cut out of one or more part images (sprite sheets).
// A frame table next to the image (the upper-cased image name without its extension, followed by ".DAT")
// gives the frame size, the number of part images and each frame's top-left corner in its part. Each part
// image is an ordinary texture of the texture manager, registered one after the other so that the parts have
// consecutive indexes. Frames are chosen by index or by a time fraction from 0 to 1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/texture_kind.h"
#include "platform/types.h"

class Texture;
class IDirect3DTexture8;

struct AnimFrame {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;   // left + frame width
    int32_t bottom = 0;  // top + frame height
    int32_t part = 0;    // part image number, 0-based
};

class AnimTexture {
public:
    // Longest name, and longest derived file name, the animated textures handle (with the terminator).
    static constexpr size_t kNameBufferSize = 260;

    // frameCount and mipLevels are not used by this kind; preload, stateTag, pow2 and nearest go to the part
    // textures. kind kTexturePlain or kTextureMipMap: plain textures; kTextureMipMapAlpha: mip-mapped alpha
    // textures with one level; other: none.
    AnimTexture(const char* name, int32_t frameCount, int32_t preload, int32_t stateTag, int32_t kind,
                int32_t mipLevels, int32_t pow2, int32_t nearest);
    virtual ~AnimTexture();
    AnimTexture(const AnimTexture&) = delete;
    AnimTexture& operator=(const AnimTexture&) = delete;

    virtual bool IsOpaqueAt(float t, int32_t x, int32_t y);
    virtual bool HitTest(float t, float x, float y, float radius);
    virtual IDirect3DTexture8* GetD3DTexture(int32_t frame);
    virtual IDirect3DTexture8* GetD3DTextureAtTime(float t);
    // Null for this kind: callers use GetFrameTexture, which also gives the rectangle.
    virtual Texture* GetTexture(int32_t frame);
    virtual Texture* GetTextureAtTime(float t);
    virtual void EnsureLoaded();
    virtual void Release();
    virtual int32_t GetFrameCount();

    const char* GetName() const { return name_.c_str(); }
    int32_t GetFrameWidth() const { return frameWidth_; }
    int32_t GetFrameHeight() const { return frameHeight_; }
    int32_t GetFirstPartTexture() const { return firstPart_; }
    int32_t GetPartCount() const { return partCount_; }

    AnimFrame* GetFrame(int32_t index);
    AnimFrame* GetFrameAtTime(float t);
    // rect (may be null) receives left, top, right, bottom of the frame.
    Texture* GetFrameTexture(int32_t index, int32_t* rect);
    Texture* GetFrameTextureAtTime(float t, int32_t* rect);

    // ---- Shared helpers of both kinds ----
    // Frame index for an index with n frames: below 0 gives 0, n or more gives n - 1.
    static int32_t ClampFrameIndex(int32_t index, int32_t n);
    // Frame index for a time with n frames: below 0 or NaN counts as 0, above 1 as 1; n x t truncated, and
    // n or more gives n - 1.
    static int32_t FrameIndexAtTime(float t, int32_t n);
    // ASCII upper-casing, as the C library does it in its default locale.
    static std::string UpperAscii(const std::string& s);
    // The first of ".JPG", ".JPEG", ".GIF", ".PNG", ".TGA", ".PCX", ".BMP" that occurs anywhere in the
    // upper-cased name, and where it first occurs; npos and an empty extension when none occurs.
    static size_t FindImageExtension(const std::string& upper, std::string* extension);
    // The frame table's name for an image name ("shop_fx.png" gives "SHOP_FX.DAT"); empty when the name
    // has no known extension or a derived name would not fit.
    static std::string FrameTableName(const char* name);
    // The file of part p ("MOUSE01" and ".BMP" give "MOUSE01_PART00.BMP").
    static std::string PartFileName(const std::string& base, int32_t part, const std::string& extension);
    // Starts the "UnknownAnimTexture%03i" numbering again at 0 (tests).
    static void ResetUnknownCounter();

protected:
    // The name given, or the next "UnknownAnimTexture%03i".
    static std::string MakeName(const char* name);
    void ReadFrameTable(const std::vector<uint8_t>& bytes);
    // The part texture of a frame and its rectangle; null when there is none.
    Texture* FrameTexture(AnimFrame* frame, int32_t* rect);
    IDirect3DTexture8* FrameD3DTexture(AnimFrame* frame);

    int32_t frameWidth_ = 0;
    int32_t frameHeight_ = 0;
    int32_t firstPart_ = -1;
    int32_t partCount_ = 0;
    std::vector<std::unique_ptr<AnimFrame>> frames_;
    std::string name_;

    // Only for the numbered kind, which builds itself.
    struct NoFrameTable {};
    AnimTexture(NoFrameTable, const char* name);

private:
    // Numbers the animated textures made without a name, across both kinds.
    static int unknownCounter_;
};
