// The rectangle path against the plain per-pixel one: random sprites (aligned, half a texel off, scaled up
// and down, flipped, past the texture's edges) on random textures and destinations, with every tint kind,
// blend and addressing mode, drawn with the span kernels at every register width and compared pixel for
// pixel.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/raster_spans.h"
#include "platform/gfx/rasterizer.h"

namespace {

class SpriteRandom {
public:
    explicit SpriteRandom(uint32_t seed) : state_(seed) {}
    uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_;
    }
    int Int(int lo, int hi) {
        return lo + static_cast<int>((Next() >> 8) % static_cast<uint32_t>(hi - lo + 1));
    }
    float Uniform(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(Next() >> 8) / 16777216.0f;
    }

private:
    uint32_t state_;
};

// Where a sprite lies: texels 1:1 on pixel centres, the same half a texel off, texels 1:1 anywhere between
// pixel centres (mirrored now and then, the sprite's edge texels at the texture's edges or not), freely
// scaled (coordinates past the edges, flipped), or positions and coordinates on a quarter grid that lands
// samples on texel edges and half-steps.
enum class Placement { kOneToOne, kHalfTexel, kShifted, kScaled, kGrid };

struct RectCase {
    const char* name;
    D3DFORMAT format;
    DWORD alphaOp;  // MODULATE or SELECTARG2 of CURRENT and TEXTURE
    bool blend;
    DWORD destBlend;  // with source alpha
    DWORD filter;
    DWORD address;
    Placement placement;
    bool cutOut = false;  // texel alphas in runs of clear, solid or anything, as sprites have them
    bool large = false;   // shifted sprites from textures of 64 to 256 texels a side, clipped by the target
};

constexpr RectCase kCases[] = {
    {.name = "AlignedAlpha",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_MODULATE,
     .blend = true,
     .destBlend = D3DBLEND_INVSRCALPHA,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_CLAMP,
     .placement = Placement::kOneToOne},
    {.name = "AlignedAdditive",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_SELECTARG2,
     .blend = true,
     .destBlend = D3DBLEND_ONE,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_CLAMP,
     .placement = Placement::kOneToOne},
    {.name = "AlignedOpaqueNoAlphaTexels",
     .format = D3DFMT_X8R8G8B8,
     .alphaOp = D3DTOP_MODULATE,
     .blend = false,
     .destBlend = D3DBLEND_INVSRCALPHA,
     .filter = D3DTEXF_POINT,
     .address = D3DTADDRESS_CLAMP,
     .placement = Placement::kOneToOne},
    {.name = "HalfTexelClamp",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_MODULATE,
     .blend = true,
     .destBlend = D3DBLEND_INVSRCALPHA,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_CLAMP,
     .placement = Placement::kHalfTexel},
    {.name = "HalfTexelWrap",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_MODULATE,
     .blend = true,
     .destBlend = D3DBLEND_INVSRCALPHA,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_WRAP,
     .placement = Placement::kHalfTexel},
    {.name = "ScaledClamp",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_MODULATE,
     .blend = true,
     .destBlend = D3DBLEND_INVSRCALPHA,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_CLAMP,
     .placement = Placement::kScaled},
    {.name = "ScaledWrap",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_MODULATE,
     .blend = true,
     .destBlend = D3DBLEND_INVSRCALPHA,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_WRAP,
     .placement = Placement::kScaled},
    {.name = "ScaledMirror",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_SELECTARG2,
     .blend = true,
     .destBlend = D3DBLEND_ONE,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_MIRROR,
     .placement = Placement::kScaled},
    {.name = "ScaledOpaqueNoAlphaTexels",
     .format = D3DFMT_X8R8G8B8,
     .alphaOp = D3DTOP_MODULATE,
     .blend = false,
     .destBlend = D3DBLEND_INVSRCALPHA,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_WRAP,
     .placement = Placement::kScaled},
    {.name = "ScaledPointWrap",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_MODULATE,
     .blend = true,
     .destBlend = D3DBLEND_INVSRCALPHA,
     .filter = D3DTEXF_POINT,
     .address = D3DTADDRESS_WRAP,
     .placement = Placement::kScaled},
    {.name = "GridBilinearWrap",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_MODULATE,
     .blend = true,
     .destBlend = D3DBLEND_INVSRCALPHA,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_WRAP,
     .placement = Placement::kGrid},
    {.name = "GridBilinearClamp",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_MODULATE,
     .blend = false,
     .destBlend = D3DBLEND_INVSRCALPHA,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_CLAMP,
     .placement = Placement::kGrid},
    {.name = "AlignedAlphaCutOut",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_MODULATE,
     .blend = true,
     .destBlend = D3DBLEND_INVSRCALPHA,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_CLAMP,
     .placement = Placement::kOneToOne,
     .cutOut = true},
    {.name = "AlignedAdditiveCutOut",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_SELECTARG2,
     .blend = true,
     .destBlend = D3DBLEND_ONE,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_CLAMP,
     .placement = Placement::kOneToOne,
     .cutOut = true},
    {.name = "ScaledCutOut",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_MODULATE,
     .blend = true,
     .destBlend = D3DBLEND_INVSRCALPHA,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_CLAMP,
     .placement = Placement::kScaled,
     .cutOut = true},
    {.name = "ShiftedCutOut",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_MODULATE,
     .blend = true,
     .destBlend = D3DBLEND_INVSRCALPHA,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_CLAMP,
     .placement = Placement::kShifted,
     .cutOut = true},
    // Larger than the texel rows read ahead of the first row can cover at once.
    {.name = "ShiftedLargeCutOut",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_MODULATE,
     .blend = true,
     .destBlend = D3DBLEND_INVSRCALPHA,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_WRAP,
     .placement = Placement::kShifted,
     .cutOut = true,
     .large = true},
    // Unblended: clear texels are drawn too, so the shifted row may not pass over them.
    {.name = "ShiftedOpaqueMirrorCutOut",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_MODULATE,
     .blend = false,
     .destBlend = D3DBLEND_INVSRCALPHA,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_MIRROR,
     .placement = Placement::kShifted,
     .cutOut = true},
    {.name = "ShiftedAdditiveWrapCutOut",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_SELECTARG2,
     .blend = true,
     .destBlend = D3DBLEND_ONE,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_WRAP,
     .placement = Placement::kShifted,
     .cutOut = true},
    {.name = "ShiftedPointCutOut",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_MODULATE,
     .blend = true,
     .destBlend = D3DBLEND_INVSRCALPHA,
     .filter = D3DTEXF_POINT,
     .address = D3DTADDRESS_MIRROR,
     .placement = Placement::kShifted,
     .cutOut = true},
    // Shaded pixel by pixel on both sides: the border colour.
    {.name = "ScaledBorder",
     .format = D3DFMT_A8R8G8B8,
     .alphaOp = D3DTOP_MODULATE,
     .blend = true,
     .destBlend = D3DBLEND_INVSRCALPHA,
     .filter = D3DTEXF_LINEAR,
     .address = D3DTADDRESS_BORDER,
     .placement = Placement::kScaled},
};

// Sets a 32-bit level's texel alphas in runs along its rows: clear, solid, or anything.
void CutOut(GfxTextureLevel& level, SpriteRandom& rng) {
    uint8_t alpha = 0;
    int left = 0;
    for (uint32_t y = 0; y < level.height; ++y)
        for (uint32_t x = 0; x < level.width; ++x) {
            if (left-- <= 0) {
                left = rng.Int(1, 40);
                const int kind = rng.Int(0, 2);
                alpha = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<uint8_t>(rng.Next() >> 24);
            }
            level.bits[static_cast<size_t>(y) * static_cast<size_t>(level.pitch) + x * 4 + 3] = alpha;
        }
}

// Untinted, faded (the colour white), coloured, and anything.
constexpr uint32_t kTints[] = {0xFFFFFFFFu, 0x80FFFFFFu, 0xFFFF8040u, 0x40C0E0FFu};

class RectPath : public ::testing::TestWithParam<RectCase> {
protected:
    void TearDown() override { raster::AllowWideSpans(true); }
};

TEST_P(RectPath, MatchesThePerPixelPath) {
    const RectCase& c = GetParam();
    constexpr int kWidth = 80, kHeight = 60;
    SpriteRandom rng(static_cast<uint32_t>(std::hash<std::string>{}(c.name)));
    std::vector<uint32_t> fast, plain;
    RasterTarget target;
    target.width = kWidth, target.height = kHeight, target.pitch = kWidth;
    target.clipX0 = 1, target.clipY0 = 2, target.clipX1 = kWidth - 2, target.clipY1 = kHeight - 1;

    PixelSetup s;
    s.colorOp = D3DTOP_MODULATE, s.colorArg1 = D3DTA_CURRENT, s.colorArg2 = D3DTA_TEXTURE;
    s.alphaOp = c.alphaOp, s.alphaArg1 = D3DTA_CURRENT, s.alphaArg2 = D3DTA_TEXTURE;
    s.magFilter = s.minFilter = c.filter;
    s.addressU = s.addressV = c.address;
    s.borderColor = 0x80402010u;
    s.blend = c.blend, s.srcBlend = D3DBLEND_SRCALPHA, s.destBlend = c.destBlend;
    s.cullMode = D3DCULL_NONE;

    int drawn = 0;  // rounds that changed the destination
    for (int round = 0; round < 48; ++round) {
        // Shifted sprites lie in power-of-two textures at positions on a 1/256 grid, so that their texture
        // coordinates step exactly one texel a pixel, as the game's do.
        const bool shifted = c.placement == Placement::kShifted;
        const int lowest = c.large ? 6 : 0, highest = c.large ? 8 : 5;
        const int tw = shifted ? 1 << rng.Int(lowest, highest) : rng.Int(1, 45),
                  th = shifted ? 1 << rng.Int(lowest, highest) : rng.Int(1, 30);
        IDirect3DTexture8* texture = new IDirect3DTexture8(tw, th, 1, 0, c.format, D3DPOOL_MANAGED);
        for (uint8_t& b : texture->Level(0).bits) b = static_cast<uint8_t>(rng.Next() >> 24);
        if (c.cutOut) CutOut(texture->Level(0), rng);
        s.texture = texture;
        float x, y, w, h, u0, v0, u1, v1;
        if (c.placement == Placement::kOneToOne || c.placement == Placement::kHalfTexel) {
            const int n = rng.Int(1, tw), m = rng.Int(1, th);
            const int tx = rng.Int(0, tw - n), ty = rng.Int(0, th - m);
            const float half = c.placement == Placement::kHalfTexel ? 0.5f : 0.0f;
            x = static_cast<float>(rng.Int(-4, kWidth - 8)) - 0.5f,
            y = static_cast<float>(rng.Int(-4, kHeight - 8)) - 0.5f;
            w = static_cast<float>(n), h = static_cast<float>(m);
            u0 = (tx + half) / tw, v0 = (ty + half) / th, u1 = (tx + n + half) / tw,
            v1 = (ty + m + half) / th;
        } else if (c.placement == Placement::kShifted) {
            const int n = rng.Int(1, tw), m = rng.Int(1, th);
            const int tx = rng.Int(0, tw - n), ty = rng.Int(0, th - m);
            x = rng.Int(-6 * 256, (kWidth - 4) * 256) / 256.0f, y = rng.Int(-6 * 256, (kHeight - 4) * 256) / 256.0f;
            w = static_cast<float>(n), h = static_cast<float>(m);
            const float du = rng.Int(-180, 180) / 256.0f, dv = rng.Int(-180, 180) / 256.0f;
            u0 = (tx + du) / tw, v0 = (ty + dv) / th, u1 = (tx + n + du) / tw, v1 = (ty + m + dv) / th;
            if (rng.Int(0, 2) == 0) std::swap(u0, u1);
            if (rng.Int(0, 3) == 0) std::swap(v0, v1);
        } else if (c.placement == Placement::kScaled) {
            x = rng.Uniform(-10, kWidth - 5), y = rng.Uniform(-10, kHeight - 5);
            w = rng.Uniform(1, 70), h = rng.Uniform(1, 50);
            u0 = rng.Uniform(-1.5f, 1.5f), v0 = rng.Uniform(-1.5f, 1.5f);
            u1 = rng.Uniform(-1.5f, 2.5f), v1 = rng.Uniform(-1.5f, 2.5f);
        } else {
            x = rng.Int(-8, 4 * kWidth) / 4.0f, y = rng.Int(-8, 4 * kHeight) / 4.0f;
            w = rng.Int(1, 160) / 4.0f, h = rng.Int(1, 120) / 4.0f;
            u0 = rng.Int(-8 * tw, 8 * tw) / (4.0f * tw), u1 = rng.Int(-8 * tw, 8 * tw) / (4.0f * tw);
            v0 = rng.Int(-8 * th, 8 * th) / (4.0f * th), v1 = rng.Int(-8 * th, 8 * th) / (4.0f * th);
        }
        const uint32_t tint = round % 5 == 4 ? rng.Next() : kTints[round % 5 % 4];
        RasterVertex v[4];
        const float corners[4][4] = {
            {x, y, u0, v0}, {x, y + h, u0, v1}, {x + w, y, u1, v0}, {x + w, y + h, u1, v1}};
        for (int i = 0; i < 4; ++i)
            v[i].x = corners[i][0], v[i].y = corners[i][1], v[i].u = corners[i][2], v[i].v = corners[i][3],
            v[i].color = tint;
        std::vector<uint32_t> dest(kWidth * kHeight);
        for (uint32_t& p : dest) p = rng.Next();
        plain = dest;
        target.pixels = plain.data();
        Rasterizer::DrawQuadStripPerPixel(target, s, v);
        for (int bits : {128, 256, 512}) {
            raster::LimitSpanWidth(bits);
            fast = dest;
            target.pixels = fast.data();
            Rasterizer::DrawQuadStrip(target, s, v);
            int differ = 0, first = -1;
            for (int i = 0; i < kWidth * kHeight; ++i)
                if (fast[i] != plain[i]) differ += 1, first = first < 0 ? i : first;
            ASSERT_EQ(0, differ) << "round " << round << " width " << bits << " tint " << std::hex << tint
                                 << std::dec << " texture " << tw << "x" << th << " first at "
                                 << first % kWidth << "," << first / kWidth << " of " << x << "," << y << " "
                                 << w << "x" << h;
        }
        drawn += dest != plain;
        texture->Release();
    }
    EXPECT_GT(drawn, 24);
}

INSTANTIATE_TEST_SUITE_P(SetUps, RectPath, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The set-up of the kept-sprite tests: a blended, filtered, modulated sprite drawn on a target of that size.
RasterTarget KeptTarget(int width, int height) {
    RasterTarget target;
    target.width = width, target.height = height, target.pitch = width;
    target.clipX0 = target.clipY0 = 0, target.clipX1 = width, target.clipY1 = height;
    return target;
}

PixelSetup KeptSpriteSetup(IDirect3DTexture8* texture) {
    PixelSetup s;
    s.colorOp = D3DTOP_MODULATE, s.colorArg1 = D3DTA_CURRENT, s.colorArg2 = D3DTA_TEXTURE;
    s.alphaOp = D3DTOP_MODULATE, s.alphaArg1 = D3DTA_CURRENT, s.alphaArg2 = D3DTA_TEXTURE;
    s.magFilter = s.minFilter = D3DTEXF_LINEAR;
    s.addressU = s.addressV = D3DTADDRESS_CLAMP;
    s.blend = true, s.srcBlend = D3DBLEND_SRCALPHA, s.destBlend = D3DBLEND_INVSRCALPHA;
    s.cullMode = D3DCULL_NONE;
    s.texture = texture;
    return s;
}

// Draws the whole texture as a w x h sprite at (x, y) over random pixels, through the per-pixel path and the
// fast one at each span width: both must give the same pixels, and the sprite must change some.
void ExpectFastPathAsPerPixel(RasterTarget& target, const PixelSetup& s, float x, float y, float w, float h,
                              SpriteRandom& rng, const char* when) {
    RasterVertex v[4];
    const float corners[4][4] = {{x, y, 0, 0}, {x, y + h, 0, 1}, {x + w, y, 1, 0}, {x + w, y + h, 1, 1}};
    for (int i = 0; i < 4; ++i)
        v[i].x = corners[i][0], v[i].y = corners[i][1], v[i].u = corners[i][2], v[i].v = corners[i][3],
        v[i].color = 0xE0FFC080u;
    std::vector<uint32_t> dest(static_cast<size_t>(target.width) * target.height);
    for (uint32_t& p : dest) p = rng.Next();
    for (int bits : {128, 256, 512}) {
        raster::LimitSpanWidth(bits);
        std::vector<uint32_t> plain = dest, fast = dest;
        target.pixels = plain.data();
        Rasterizer::DrawQuadStripPerPixel(target, s, v);
        target.pixels = fast.data();
        Rasterizer::DrawQuadStrip(target, s, v);
        EXPECT_EQ(plain, fast) << when << ", width " << bits;
        EXPECT_NE(dest, fast) << when << ", width " << bits;
    }
    raster::AllowWideSpans(true);
}

// A shrunk sprite's filtered texels are kept between draws: drawing it again, at other fractions of a pixel,
// and after its texture's texels change (through a lock, or through writable access to the level) must give
// what the per-pixel path gives from the texels as they are then.
TEST(RectPathKept, ShrunkSpritesFollowTheirTexture) {
    constexpr int kWidth = 64, kHeight = 48, kSide = 96;
    SpriteRandom rng(37);
    RasterTarget target = KeptTarget(kWidth, kHeight);
    IDirect3DTexture8* texture = new IDirect3DTexture8(kSide, kSide, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
    PixelSetup s = KeptSpriteSetup(texture);
    auto fill = [&](uint8_t* bits, int pitch) {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide * 4; ++x) bits[y * pitch + x] = static_cast<uint8_t>(rng.Next() >> 24);
    };
    fill(texture->Level(0).bits.data(), texture->Level(0).pitch);
    // A third of the picture's size, at a position on the 1/256 grid.
    auto draw = [&](float x, float y, const char* when) {
        ExpectFastPathAsPerPixel(target, s, x, y, kSide / 3.0f, kSide / 3.0f, rng, when);
    };
    draw(5.25f, 3.5f, "first draw");
    draw(5.25f, 3.5f, "drawn again");
    draw(5.5f, 3.5f, "a quarter pixel to the right");
    D3DLOCKED_RECT locked;
    ASSERT_EQ(S_OK, texture->LockRect(0, &locked, nullptr, 0));
    fill(static_cast<uint8_t*>(locked.pBits), locked.Pitch);
    ASSERT_EQ(S_OK, texture->UnlockRect(0));
    draw(5.25f, 3.5f, "after a lock");
    fill(texture->Level(0).bits.data(), texture->Level(0).pitch);
    draw(5.25f, 3.5f, "after writing the level");
    texture->Release();
}

// The store of filtered texels has a budget: past it the longest unused sprites leave it and the others are
// found again in what is left. Many pictures, each drawn once (more than the budget holds) and then again
// from the last drawn back (the first of them found still kept, the rest filtered anew), must each give what
// the per-pixel path gives from their own texels.
TEST(RectPathKept, SpritesPastTheStoresBudgetKeepTheirOwnTexels) {
    constexpr int kWidth = 72, kHeight = 70, kSide = 256, kPictures = 48;
    SpriteRandom rng(71);
    RasterTarget target = KeptTarget(kWidth, kHeight);
    std::vector<IDirect3DTexture8*> textures;
    for (int k = 0; k < kPictures; ++k) {
        auto* texture = new IDirect3DTexture8(kSide, kSide, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
        GfxTextureLevel& level = texture->Level(0);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide * 4; ++x)
                level.bits[static_cast<size_t>(y) * level.pitch + x] = static_cast<uint8_t>(rng.Next() >> 24);
        textures.push_back(texture);
    }
    // A quarter of the picture's size: sixteen texels a pixel, so kept from the first draw.
    auto draw = [&](int k, const char* when) {
        SCOPED_TRACE(k);
        ExpectFastPathAsPerPixel(target, KeptSpriteSetup(textures[static_cast<size_t>(k)]), 3.25f, 2.5f,
                                 kSide / 4.0f, kSide / 4.0f, rng, when);
    };
    for (int k = 0; k < kPictures; ++k) draw(k, "first draw");
    for (int k = kPictures - 1; k >= 0; --k) draw(k, "drawn again");
    for (IDirect3DTexture8* texture : textures) texture->Release();
}

// Sprites that read fewer texels than that are kept from their second draw at the same place: the first,
// the second (filtered into the store), the third (shaded from the store), one at another fraction of a
// pixel and one after the texels change must all give what the per-pixel path gives. Among them a sprite at
// its picture's size shifted by a fraction of a pixel, which has a path of its own until it is kept.
struct RepeatedSprite {
    const char* name;
    int pictureW, pictureH;  // texels
    float w, h;              // drawn size in pixels
    float x, y;              // drawn at
};
constexpr RepeatedSprite kRepeated[] = {
    {"ShrunkALittle", 60, 60, 46, 46, 3.25f, 2.5f},
    {"Magnified", 20, 20, 30, 28, 4.75f, 1.125f},
    {"ShiftedByAFraction", 40, 44, 40, 44, 7.5f, 2.25f},
    {"ShrunkAcrossOnly", 90, 12, 60, 12, 1.5f, 3.75f},
};

TEST(RectPathKept, RepeatedSpritesFollowTheirTexture) {
    constexpr int kWidth = 64, kHeight = 48;
    for (const RepeatedSprite& sprite : kRepeated) {
        SCOPED_TRACE(sprite.name);
        SpriteRandom rng(53);
        RasterTarget target = KeptTarget(kWidth, kHeight);
        IDirect3DTexture8* texture =
            new IDirect3DTexture8(static_cast<UINT>(sprite.pictureW), static_cast<UINT>(sprite.pictureH), 1,
                                  0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
        PixelSetup s = KeptSpriteSetup(texture);
        auto fill = [&](uint8_t* bits, int pitch) {
            for (int y = 0; y < sprite.pictureH; ++y)
                for (int x = 0; x < sprite.pictureW * 4; ++x)
                    bits[y * pitch + x] = static_cast<uint8_t>(rng.Next() >> 24);
        };
        fill(texture->Level(0).bits.data(), texture->Level(0).pitch);
        auto draw = [&](float x, float y, const char* when) {
            ExpectFastPathAsPerPixel(target, s, x, y, sprite.w, sprite.h, rng, when);
        };
        draw(sprite.x, sprite.y, "first draw");
        draw(sprite.x, sprite.y, "second draw");
        draw(sprite.x, sprite.y, "third draw");
        draw(sprite.x + 0.25f, sprite.y, "a quarter pixel to the right");
        D3DLOCKED_RECT locked;
        ASSERT_EQ(S_OK, texture->LockRect(0, &locked, nullptr, 0));
        fill(static_cast<uint8_t*>(locked.pBits), locked.Pitch);
        ASSERT_EQ(S_OK, texture->UnlockRect(0));
        draw(sprite.x, sprite.y, "after a lock");
        draw(sprite.x, sprite.y, "after a lock, again");
        texture->Release();
    }
}

}  // namespace
