// The triangle path against the plain per-pixel one: random triangles, textures and destinations on every
// set-up the sprite blocks use and on the ones that fall back to per-pixel shading, compared pixel for pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/gfx/rasterizer.h"

namespace {

// A small linear congruential generator, seeded per case, so every run draws the same scenes.
class SceneRandom {
public:
    explicit SceneRandom(uint32_t seed) : state_(seed) {}
    uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_;
    }
    float Uniform(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(Next() >> 8) / 16777216.0f;
    }
    bool OneIn(uint32_t n) { return Next() % n == 0; }

private:
    uint32_t state_;
};

// Texture coordinates: within the texture, past its edges, far beyond the +-1e9 texel cut-off, NaN, or
// positions and coordinates on a coarse grid, so that samples land exactly on texel edges and half-steps.
enum class Coords { kInside, kBeyondEdges, kHuge, kInvalid, kGrid };

struct TriangleCase {
    const char* name;
    D3DFORMAT format;  // 0: no texture
    DWORD alphaOp;     // MODULATE or SELECTARG2 of CURRENT and TEXTURE
    bool blend;
    DWORD destBlend;  // with source alpha
    DWORD filter;
    DWORD address;
    bool perspective;
    bool gouraud;
    bool alphaTest;  // a test that rejects some pixels
    Coords coords;
};

const TriangleCase kCases[] = {
    {"AlphaBilinear", D3DFMT_A8R8G8B8, D3DTOP_MODULATE, true, D3DBLEND_INVSRCALPHA, D3DTEXF_LINEAR,
     D3DTADDRESS_CLAMP, false, false, false, Coords::kBeyondEdges},
    {"AlphaPoint", D3DFMT_A8R8G8B8, D3DTOP_MODULATE, true, D3DBLEND_INVSRCALPHA, D3DTEXF_POINT,
     D3DTADDRESS_CLAMP, false, false, false, Coords::kBeyondEdges},
    {"OpaqueBilinear", D3DFMT_A8R8G8B8, D3DTOP_MODULATE, false, D3DBLEND_INVSRCALPHA, D3DTEXF_LINEAR,
     D3DTADDRESS_CLAMP, false, false, false, Coords::kInside},
    {"AdditiveBilinear", D3DFMT_A8R8G8B8, D3DTOP_SELECTARG2, true, D3DBLEND_ONE, D3DTEXF_LINEAR,
     D3DTADDRESS_CLAMP, false, false, false, Coords::kBeyondEdges},
    {"NoAlphaTexels", D3DFMT_X8R8G8B8, D3DTOP_MODULATE, true, D3DBLEND_INVSRCALPHA, D3DTEXF_LINEAR,
     D3DTADDRESS_CLAMP, false, false, false, Coords::kBeyondEdges},
    {"NoTexture", 0, D3DTOP_MODULATE, true, D3DBLEND_INVSRCALPHA, D3DTEXF_LINEAR, D3DTADDRESS_CLAMP, false,
     false, false, Coords::kInside},
    {"PerspectiveBilinear", D3DFMT_A8R8G8B8, D3DTOP_MODULATE, true, D3DBLEND_INVSRCALPHA, D3DTEXF_LINEAR,
     D3DTADDRESS_CLAMP, true, false, false, Coords::kBeyondEdges},
    {"PerspectivePoint", D3DFMT_A8R8G8B8, D3DTOP_SELECTARG2, false, D3DBLEND_INVSRCALPHA, D3DTEXF_POINT,
     D3DTADDRESS_CLAMP, true, false, false, Coords::kBeyondEdges},
    {"HugeCoordinatesBilinear", D3DFMT_A8R8G8B8, D3DTOP_MODULATE, true, D3DBLEND_INVSRCALPHA, D3DTEXF_LINEAR,
     D3DTADDRESS_CLAMP, false, false, false, Coords::kHuge},
    {"HugeCoordinatesPoint", D3DFMT_A8R8G8B8, D3DTOP_MODULATE, false, D3DBLEND_INVSRCALPHA, D3DTEXF_POINT,
     D3DTADDRESS_CLAMP, true, false, false, Coords::kHuge},
    {"GridBilinear", D3DFMT_A8R8G8B8, D3DTOP_MODULATE, true, D3DBLEND_INVSRCALPHA, D3DTEXF_LINEAR,
     D3DTADDRESS_CLAMP, false, false, false, Coords::kGrid},
    {"GridPoint", D3DFMT_A8R8G8B8, D3DTOP_MODULATE, true, D3DBLEND_INVSRCALPHA, D3DTEXF_POINT,
     D3DTADDRESS_CLAMP, false, false, false, Coords::kGrid},
    {"InvalidCoordinates", D3DFMT_A8R8G8B8, D3DTOP_MODULATE, true, D3DBLEND_INVSRCALPHA, D3DTEXF_LINEAR,
     D3DTADDRESS_CLAMP, false, false, false, Coords::kInvalid},
    // Set-ups shaded pixel by pixel: gouraud colour, wrapping, a rejecting alpha test, a 16-bit texture.
    {"Gouraud", D3DFMT_A8R8G8B8, D3DTOP_MODULATE, true, D3DBLEND_INVSRCALPHA, D3DTEXF_LINEAR,
     D3DTADDRESS_CLAMP, true, true, false, Coords::kBeyondEdges},
    {"Wrap", D3DFMT_A8R8G8B8, D3DTOP_MODULATE, true, D3DBLEND_INVSRCALPHA, D3DTEXF_LINEAR, D3DTADDRESS_WRAP,
     false, false, false, Coords::kBeyondEdges},
    {"AlphaTested", D3DFMT_A8R8G8B8, D3DTOP_MODULATE, true, D3DBLEND_INVSRCALPHA, D3DTEXF_POINT,
     D3DTADDRESS_CLAMP, false, false, true, Coords::kInside},
    {"SixteenBit", D3DFMT_A4R4G4B4, D3DTOP_MODULATE, true, D3DBLEND_INVSRCALPHA, D3DTEXF_LINEAR,
     D3DTADDRESS_CLAMP, false, false, false, Coords::kBeyondEdges},
};

class TrianglePath : public ::testing::TestWithParam<TriangleCase> {};

TEST_P(TrianglePath, MatchesThePerPixelPath) {
    const TriangleCase& c = GetParam();
    constexpr int kWidth = 72, kHeight = 56;
    SceneRandom rng(static_cast<uint32_t>(std::hash<std::string>{}(c.name)));
    std::vector<uint32_t> fast(kWidth * kHeight), plain(kWidth * kHeight);
    RasterTarget target;
    target.width = kWidth, target.height = kHeight, target.pitch = kWidth;
    target.clipX0 = 2, target.clipY0 = 1, target.clipX1 = kWidth - 3, target.clipY1 = kHeight - 2;

    PixelSetup s;
    s.colorOp = D3DTOP_MODULATE, s.colorArg1 = D3DTA_CURRENT, s.colorArg2 = D3DTA_TEXTURE;
    s.alphaOp = c.alphaOp, s.alphaArg1 = D3DTA_CURRENT, s.alphaArg2 = D3DTA_TEXTURE;
    s.magFilter = s.minFilter = c.filter;
    s.addressU = s.addressV = c.address;
    s.alphaTest = true;
    s.alphaFunc = c.alphaTest ? D3DCMP_GREATER : D3DCMP_ALWAYS;
    s.alphaRef = 0x60;
    s.blend = c.blend, s.srcBlend = D3DBLEND_SRCALPHA, s.destBlend = c.destBlend;
    s.cullMode = D3DCULL_NONE;

    for (int round = 0; round < 60; ++round) {
        IDirect3DTexture8* texture = nullptr;
        if (c.format != 0) {
            UINT w = 1 + rng.Next() % 23, h = 1 + rng.Next() % 19;
            if (c.coords == Coords::kGrid) w = 1u << (rng.Next() % 5), h = 1u << (rng.Next() % 5);
            texture = new IDirect3DTexture8(w, h, 1, 0, c.format, D3DPOOL_MANAGED);
            for (uint8_t& b : texture->Level(0).bits) b = static_cast<uint8_t>(rng.Next() >> 24);
        }
        s.texture = texture;
        for (uint32_t& p : fast) p = rng.Next();
        plain = fast;
        RasterVertex v[3];
        const uint32_t colour = rng.OneIn(3) ? 0xFFFFFFFFu : rng.Next();
        // Big triangles, thin slivers and ones a pixel or two across, some with corners on pixel centres.
        const float extent = round % 3 == 0 ? 3.0f : (round % 3 == 1 ? 30.0f : 90.0f);
        const float cx = rng.Uniform(-5, kWidth + 5), cy = rng.Uniform(-5, kHeight + 5);
        const float uvLo = c.coords == Coords::kInside ? 0.0f : -0.7f;
        const float uvHi = c.coords == Coords::kInside ? 1.0f : 1.7f;
        for (RasterVertex& p : v) {
            p.x = cx + rng.Uniform(-extent, extent), p.y = cy + rng.Uniform(-extent, extent);
            if (rng.OneIn(4)) p.x = std::floor(p.x), p.y = std::floor(p.y) + 0.5f * (rng.Next() % 2);
            p.u = rng.Uniform(uvLo, uvHi), p.v = rng.Uniform(uvLo, uvHi);
            p.rhw = c.perspective ? rng.Uniform(0.25f, 2.0f) : 1.0f;
            p.color = c.gouraud ? rng.Next() : colour;
        }
        // Texel coordinates on both sides of the +-1e9 cut-off.
        const float w = texture ? static_cast<float>(texture->Level(0).width) : 1.0f;
        if (c.coords == Coords::kHuge)
            v[rng.Next() % 3].u = (rng.OneIn(2) ? 1e9f : -1e9f) * rng.Uniform(0.3f, 3) / w;
        if (c.coords == Coords::kGrid) {
            // Half a rectangle of a power-of-two texture, scaled by a power of two, mirrored at random, on
            // the half-pixel grid, offset by whole 1/512 texels: bilinear positions fall on exact half-steps.
            const float h = texture ? static_cast<float>(texture->Level(0).height) : 1.0f;
            const float scales[] = {0.5f, 1, 2, 4};
            const float sx = scales[rng.Next() % 4] * w * (rng.OneIn(2) ? 1 : -1),
                        sy = scales[rng.Next() % 4] * h * (rng.OneIn(2) ? 1 : -1);
            const float x0 = std::round(cx) - 0.5f * (rng.Next() % 2),
                        y0 = std::round(cy) - 0.5f * (rng.Next() % 2);
            const float u0 = static_cast<float>(static_cast<int>(rng.Next() % 1025) - 512) / (w * 512),
                        v0 = static_cast<float>(static_cast<int>(rng.Next() % 1025) - 512) / (h * 512);
            v[0].x = x0, v[0].y = y0, v[0].u = u0, v[0].v = v0;
            v[1].x = x0 + sx, v[1].y = y0, v[1].u = u0 + 1, v[1].v = v0;
            v[2].x = x0, v[2].y = y0 + sy, v[2].u = u0, v[2].v = v0 + 1;
        }
        if (c.coords == Coords::kInvalid) v[rng.Next() % 3].v = std::numeric_limits<float>::quiet_NaN();
        target.pixels = fast.data();
        Rasterizer::DrawTriangle(target, s, v[0], v[1], v[2]);
        target.pixels = plain.data();
        Rasterizer::DrawTrianglePerPixel(target, s, v[0], v[1], v[2]);
        if (texture) texture->Release();
        for (int i = 0; i < kWidth * kHeight; ++i)
            ASSERT_EQ(plain[i], fast[i])
                << std::hex << "round " << std::dec << round << " pixel " << i % kWidth << "," << i / kWidth;
    }
}

INSTANTIATE_TEST_SUITE_P(SetUps, TrianglePath, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Rows longer than the sampler's chunk are sampled a chunk at a time with no seam between chunks.
TEST(TrianglePathRows, LongRowsMatchThePerPixelPath) {
    constexpr int kWidth = 700, kHeight = 12;
    SceneRandom rng(99);
    std::vector<uint32_t> fast(kWidth * kHeight), plain(kWidth * kHeight);
    RasterTarget target;
    target.width = target.pitch = target.clipX1 = kWidth;
    target.height = target.clipY1 = kHeight;
    IDirect3DTexture8* texture = new IDirect3DTexture8(37, 5, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
    for (uint8_t& b : texture->Level(0).bits) b = static_cast<uint8_t>(rng.Next() >> 24);
    for (DWORD filter : {D3DTEXF_POINT, D3DTEXF_LINEAR}) {
        PixelSetup s;
        s.texture = texture;
        s.colorOp = D3DTOP_MODULATE, s.colorArg1 = D3DTA_CURRENT, s.colorArg2 = D3DTA_TEXTURE;
        s.alphaOp = D3DTOP_MODULATE, s.alphaArg1 = D3DTA_CURRENT, s.alphaArg2 = D3DTA_TEXTURE;
        s.magFilter = s.minFilter = filter;
        s.addressU = s.addressV = D3DTADDRESS_CLAMP;
        s.blend = true, s.srcBlend = D3DBLEND_SRCALPHA, s.destBlend = D3DBLEND_INVSRCALPHA;
        s.cullMode = D3DCULL_NONE;
        for (int round = 0; round < 8; ++round) {
            for (uint32_t& p : fast) p = rng.Next();
            plain = fast;
            RasterVertex v[3];
            v[0].x = rng.Uniform(-30, 5), v[0].y = rng.Uniform(-2, 3), v[0].u = -0.2f, v[0].v = 0;
            v[1].x = rng.Uniform(kWidth - 5, kWidth + 30), v[1].y = rng.Uniform(-2, 3), v[1].u = 1.3f,
            v[1].v = 0.1f;
            v[2].x = rng.Uniform(0, kWidth), v[2].y = rng.Uniform(kHeight - 1, kHeight + 4), v[2].u = 0.4f,
            v[2].v = 1.1f;
            for (RasterVertex& p : v) p.color = 0xC0FFE0A0u;
            target.pixels = fast.data();
            Rasterizer::DrawTriangle(target, s, v[0], v[1], v[2]);
            target.pixels = plain.data();
            Rasterizer::DrawTrianglePerPixel(target, s, v[0], v[1], v[2]);
            ASSERT_EQ(plain, fast) << "filter " << filter << " round " << round;
        }
    }
    texture->Release();
}

// Row runs at the edges of the fill rule: triangles whose edges pass exactly through pixel centres, in every
// orientation, cover exactly the pixels the per-pixel edge test covers.
TEST(TrianglePathEdges, ExactCentresFollowThePerPixelTest) {
    constexpr int kSize = 24;
    std::vector<uint32_t> fast(kSize * kSize), plain(kSize * kSize);
    RasterTarget target;
    target.width = target.height = target.pitch = kSize;
    target.clipX1 = target.clipY1 = kSize;
    PixelSetup s;  // no texture, opaque: each triangle writes one colour
    s.alphaOp = D3DTOP_SELECTARG2, s.alphaArg2 = D3DTA_TEXTURE;
    s.cullMode = D3DCULL_NONE;
    const float points[][2] = {{2, 2}, {20, 2}, {20, 20}, {2, 20}, {11, 2}, {2, 11}, {11, 11}, {7.5f, 15}};
    const int count = static_cast<int>(std::size(points));
    uint32_t colour = 1;
    for (int a = 0; a < count; ++a)
        for (int b = 0; b < count; ++b)
            for (int c = 0; c < count; ++c) {
                RasterVertex va{points[a][0], points[a][1]}, vb{points[b][0], points[b][1]},
                    vc{points[c][0], points[c][1]};
                va.color = vb.color = vc.color = 0xFF000000u | ++colour;
                target.pixels = fast.data();
                Rasterizer::DrawTriangle(target, s, va, vb, vc);
                target.pixels = plain.data();
                Rasterizer::DrawTrianglePerPixel(target, s, va, vb, vc);
                ASSERT_EQ(plain, fast) << "corners " << a << " " << b << " " << c;
            }
}

}  // namespace
