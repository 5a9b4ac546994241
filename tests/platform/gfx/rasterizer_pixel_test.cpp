#include <cmath>

#include "platform/gfx/gfx_test_fixture.h"
#include "platform/gfx/raster_spans.h"

namespace {

// Rounded division by 255, written out here so the expectations do not borrow the code under test.
constexpr uint32_t Round255(uint32_t x) {
    return (2 * x + 255) / 510;
}

const std::vector<uint32_t> kChecker = {
    0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0,  //
    0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF,  //
    0xFF111111, 0xFF222222, 0xFF333333, 0xFF444444,  //
    0xFF808080, 0xFF010203, 0xFFFEFDFC, 0xFF000000,
};

struct MappingCase {
    const char* name;
    int block;
};

class TexelMapping : public GfxDeviceTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(TexelMapping, QuadAtMinusHalfMapsTexelsOneToOne) {
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1, 0);
    ASSERT_EQ(S_OK, blocks_.Apply(GetParam().block));
    device_->SetTexture(0, MakeTexture(4, 4, kChecker));
    DrawQuad(2 - 0.5f, 3 - 0.5f, 4, 4, 0xFFFFFFFF);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(kChecker[y * 4 + x], device_->Pixel(2 + x, 3 + y)) << "texel " << x << "," << y;
    EXPECT_EQ(0xFF00FF00u, device_->Pixel(1, 3));
    EXPECT_EQ(0xFF00FF00u, device_->Pixel(6, 3));
    EXPECT_EQ(0xFF00FF00u, device_->Pixel(2, 7));
}

INSTANTIATE_TEST_SUITE_P(Blocks, TexelMapping,
                         ::testing::Values(MappingCase{"Bilinear", kStateBlockDefault},
                                           MappingCase{"Point", kStateBlockPoint},
                                           MappingCase{"Opaque", kStateBlockOpaque}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct ShadeCase {
    const char* name;
    int block;
    uint32_t dest, texel, vertex, expected;
};

constexpr uint32_t BlendAlpha(uint32_t s, uint32_t d, uint32_t a) {
    return Round255(s * a + d * (255 - a));
}

const ShadeCase kShadeCases[] = {
    // Alpha blend: red at alpha 128 over blue.
    {"AlphaBlend", kStateBlockDefault, 0xFF0000FF, 0x80FF0000, 0xFFFFFFFF,
     (BlendAlpha(128, 255, 128) << 24) | (BlendAlpha(255, 0, 128) << 16) | BlendAlpha(0, 255, 128)},
    // Fully transparent texels leave the destination as it was.
    {"AlphaZeroKeepsDest", kStateBlockPoint, 0xFF123456, 0x00FFFFFF, 0xFFFFFFFF, 0xFF123456},
    // Opaque: the texel is written as it is, alpha and all.
    {"OpaqueIgnoresAlpha", kStateBlockOpaque, 0xFF123456, 0x10ABCDEF, 0xFFFFFFFF, 0x10ABCDEF},
    // Additive with the texture's alpha alone (the vertex alpha 0 does not matter).
    {"Additive", kStateBlockAdditive, 0x10C80010, 0x80640000 | 0xFF, 0x00FFFFFF,
     (std::min<uint32_t>(255, 0x10 + Round255(128 * 128)) << 24) |
         (std::min<uint32_t>(255, 200 + Round255(100 * 128)) << 16) |
         std::min<uint32_t>(255, 0x10 + Round255(255 * 128))},
    // Additive saturates.
    {"AdditiveSaturates", kStateBlockAdditive, 0xFFF0F0F0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
    // Modulation by the vertex colour, opaque.
    {"ModulateOpaque", kStateBlockOpaque, 0, 0xFFC8FF10, 0xFF808080,
     0xFF000000 | (Round255(200 * 128) << 16) | (Round255(255 * 128) << 8) | Round255(16 * 128)},
    // Modulation of alpha by the vertex alpha, blended.
    {"ModulateAlpha", kStateBlockDefault, 0xFF000000, 0xFFFFFFFF, 0x80FFFFFF,
     (BlendAlpha(128, 255, 128) << 24) | (BlendAlpha(255, 0, 128) * 0x010101u)},
};

class ShadeCases : public GfxDeviceTest, public ::testing::WithParamInterface<ShadeCase> {};

TEST_P(ShadeCases, OnePixelAsTheRulesSay) {
    const ShadeCase& c = GetParam();
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, c.dest, 1, 0);
    ASSERT_EQ(S_OK, blocks_.Apply(c.block));
    device_->SetTexture(0, MakeTexture(2, 2, {c.texel, c.texel, c.texel, c.texel}));
    // Unscaled, scaled up and scaled down must agree on a texture of one colour.
    DrawQuad(-0.5f, -0.5f, 2, 2, c.vertex);
    DrawQuad(4 - 0.5f, -0.5f, 7, 3, c.vertex);
    DrawQuad(12 - 0.5f, -0.5f, 1, 1, c.vertex);
    for (int x : {0, 1, 4, 10, 12}) EXPECT_EQ(c.expected, device_->Pixel(x, 0)) << std::hex << "x " << x;
    EXPECT_EQ(c.dest, device_->Pixel(2, 0));
}

INSTANTIATE_TEST_SUITE_P(Blocks, ShadeCases, ::testing::ValuesIn(kShadeCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(GfxDeviceTest, NullTextureSamplesAsOpaqueWhite) {
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
    blocks_.Apply(kStateBlockAdditive);
    device_->SetTexture(0, nullptr);
    DrawQuad(-0.5f, -0.5f, 3, 3, 0x00406080);
    EXPECT_EQ(0xFF406080u, device_->Pixel(1, 1));  // alpha from the (white) texture, colour from the vertex
}

TEST_F(GfxDeviceTest, AlphaTestRejectsAsConfigured) {
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1, 0);
    blocks_.Apply(kStateBlockOpaque);
    device_->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    device_->SetRenderState(D3DRS_ALPHAREF, 0x80);
    device_->SetTexture(0, MakeTexture(2, 1, {0x80FFFFFF, 0x81FFFFFF}));
    device_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    DrawQuad(-0.5f, -0.5f, 2, 1, 0xFFFFFFFF);
    EXPECT_EQ(0xFF000000u, device_->Pixel(0, 0));
    EXPECT_EQ(0x81FFFFFFu, device_->Pixel(1, 0));
}

// Additive one-plus-one of red 1: a pixel drawn twice reads 2.
void CountingSetup(IDirect3DDevice8* device) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
    device->SetTexture(0, nullptr);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    device->SetVertexShader(0x144);
}

TEST_F(GfxDeviceTest, TopLeftRuleDrawsSharedEdgesOnce) {
    CountingSetup(device_);
    // A rectangle cut into four triangles around an off-grid centre, plus a shared vertical edge at x = 25.
    const float x0 = 0.3f, y0 = 0.7f, x1 = 20.3f, y1 = 15.7f, cx = 10.1f, cy = 8.2f;
    SpriteVertex tris[12] = {
        {x0, y0, 0, 1, 0x00010000, 0, 0}, {x1, y0, 0, 1, 0x00010000, 0, 0}, {cx, cy, 0, 1, 0x00010000, 0, 0},
        {x1, y0, 0, 1, 0x00010000, 0, 0}, {x1, y1, 0, 1, 0x00010000, 0, 0}, {cx, cy, 0, 1, 0x00010000, 0, 0},
        {x1, y1, 0, 1, 0x00010000, 0, 0}, {x0, y1, 0, 1, 0x00010000, 0, 0}, {cx, cy, 0, 1, 0x00010000, 0, 0},
        {x0, y1, 0, 1, 0x00010000, 0, 0}, {x0, y0, 0, 1, 0x00010000, 0, 0}, {cx, cy, 0, 1, 0x00010000, 0, 0},
    };
    ASSERT_EQ(S_OK, device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 4, tris, sizeof(SpriteVertex)));
    // Pixel centres with 0.3 <= x < 20.3 and 0.7 <= y < 15.7: x 1..20, y 1..15.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint32_t expected = (x >= 1 && x <= 20 && y >= 1 && y <= 15) ? 0x00010000u : 0u;
            ASSERT_EQ(expected, device_->Pixel(x, y)) << "pixel " << x << "," << y;
        }
}

TEST_F(GfxDeviceTest, PixelCentresOnTheEdgeFollowTheTopLeftRule) {
    CountingSetup(device_);
    // Edges exactly on pixel centres: left and top edges are in, right and bottom edges out.
    DrawQuad(2, 3, 4, 2, 0x00010000);
    int drawn = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) drawn += device_->Pixel(x, y) != 0;
    EXPECT_EQ(8, drawn);
    EXPECT_EQ(0x00010000u, device_->Pixel(2, 3));
    EXPECT_EQ(0x00010000u, device_->Pixel(5, 4));
    EXPECT_EQ(0u, device_->Pixel(6, 3));
    EXPECT_EQ(0u, device_->Pixel(2, 5));
}

TEST_F(GfxDeviceTest, HugeAndInvalidPositionsDrawSafely) {
    CountingSetup(device_);
    const float nan = std::nanf("");
    SpriteVertex tris[6] = {{-1e30f, -1e30f, 0, 1, 0x00010000, 0, 0}, {1e30f, -1e30f, 0, 1, 0x00010000, 0, 0},
                            {0, 1e30f, 0, 1, 0x00010000, 0, 0},       {nan, 0, 0, 1, 0x00010000, 0, 0},
                            {5, nan, 0, 1, 0x00010000, 0, 0},         {9, 9, 0, 1, 0x00010000, 0, 0}};
    ASSERT_EQ(S_OK, device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, tris, sizeof(SpriteVertex)));
    EXPECT_EQ(0x00010000u, device_->Pixel(16, 16));  // the huge triangle covers the screen once
}

TEST_F(GfxDeviceTest, RotatedQuadCoversItsAreaOnce) {
    CountingSetup(device_);
    // A 12 x 12 square turned by 30 degrees about (16, 16), drawn as a strip.
    const float c = std::cos(0.5235988f), s = std::sin(0.5235988f);
    SpriteVertex v[4];
    const float corners[4][2] = {{-6, -6}, {-6, 6}, {6, -6}, {6, 6}};
    for (int i = 0; i < 4; ++i)
        v[i] = {16 + corners[i][0] * c - corners[i][1] * s,
                16 + corners[i][0] * s + corners[i][1] * c,
                0,
                1,
                0x00010000,
                0,
                0};
    ASSERT_EQ(S_OK, device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(SpriteVertex)));
    int drawn = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint32_t p = device_->Pixel(x, y);
            ASSERT_TRUE(p == 0 || p == 0x00010000u) << "pixel " << x << "," << y << " drawn twice";
            drawn += p != 0;
        }
    EXPECT_NEAR(144, drawn, 12);
    EXPECT_EQ(0x00010000u, device_->Pixel(16, 16));
    EXPECT_EQ(0u, device_->Pixel(10, 10));  // an unturned square would cover this corner
}

// The rectangle path (with the four- and, where the processor has them, eight- and sixteen-pixel kernels)
// gives the triangle path's pixels: a 4 x 4 texture and a 24 x 20 one whose rows are wider than a vector.
TEST_F(GfxDeviceTest, RectanglePathMatchesTrianglePath) {
    std::vector<uint32_t> small(16), wide(24 * 20);
    for (int i = 0; i < 16; ++i) small[i] = 0x80000000u | (i * 0x0F0B07u);
    uint32_t seed = 7;
    for (uint32_t& t : wide) t = seed = seed * 1664525u + 1013904223u;
    // The wide texture is drawn filtered only: point sampling exactly on a texel edge may pick either
    // neighbour on the two paths, and its rows go through no vector kernel of their own.
    const struct {
        int w, h;
        const std::vector<uint32_t>* texels;
        bool point;
    } textures[] = {{4, 4, &small, true}, {24, 20, &wide, false}};
    // Scaled up, scaled down, mirrored in u and off the texture's edge, on three blocks.
    const struct {
        float x, y, w, h, u0, v0, u1, v1;
    } quads[] = {{1.37f, 2.61f, 13.3f, 9.8f, 0, 0, 1, 1},
                 {3.2f, 4.9f, 2.7f, 1.6f, 0, 0, 1, 1},
                 {0.5f, 1.25f, 20.0f, 7.5f, 1, 0, 0, 1},
                 {5.1f, 0.3f, 9.9f, 25.2f, -0.3f, 0.2f, 1.4f, 0.9f},
                 {0.3f, 0.7f, 31.0f, 30.4f, 0.1f, 0.05f, 0.93f, 0.97f},
                 {0.3f, 0.6f, 17.3f, 29.1f, 0, 0, 1, 1}};
    for (int bits : {512, 256, 128}) {
        raster::LimitSpanWidth(bits);
        for (const auto& texture : textures) {
            for (int block : {kStateBlockDefault, kStateBlockPoint, kStateBlockAdditive}) {
                if (block == kStateBlockPoint && !texture.point) continue;
                for (const auto& q : quads) {
                    blocks_.Apply(block);
                    device_->SetTexture(0, MakeTexture(texture.w, texture.h, *texture.texels));
                    const uint32_t col = 0xC0FF8040;
                    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF203040, 1, 0);
                    DrawQuad(q.x, q.y, q.w, q.h, col, {q.u0, q.v0, q.u1, q.v1});
                    std::vector<uint32_t> rect(device_->BackBuffer(), device_->BackBuffer() + 32 * 32);
                    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF203040, 1, 0);
                    SpriteVertex tl{q.x, q.y, 10, 1, col, q.u0, q.v0},
                        bl{q.x, q.y + q.h, 10, 1, col, q.u0, q.v1},
                        tr{q.x + q.w, q.y, 10, 1, col, q.u1, q.v0},
                        br{q.x + q.w, q.y + q.h, 10, 1, col, q.u1, q.v1};
                    SpriteVertex list[6] = {tl, bl, tr, tr, bl, br};
                    device_->SetVertexShader(0x144);
                    ASSERT_EQ(S_OK,
                              device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, list, sizeof(SpriteVertex)));
                    int differ = 0, drawn = 0;
                    for (int i = 0; i < 32 * 32; ++i) {
                        differ += rect[i] != device_->BackBuffer()[i];
                        drawn += rect[i] != 0xFF203040u;
                    }
                    EXPECT_EQ(0, differ) << "block " << block << " quad at " << q.x << "," << q.y
                                         << " texture " << texture.w << " register width " << bits;
                    EXPECT_GT(drawn, 0);
                }
            }
        }
    }
    raster::AllowWideSpans(true);
}

}  // namespace
