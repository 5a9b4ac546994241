/*
 * Tests for the game's textured-quad builders, each of which queues one quad of four vertices in
 * the test world. The vertices come in strip order: top-left, bottom-left, top-right,
 * bottom-right. DrawTest loads a 64 x 32 picture and reads back the single queued quad, so tests
 * clear the queue between draws. The cases check vertex colour from opacity and components, the
 * half-pixel offset, mirroring flags, texture sub-rectangles, rotation about the centre and aspect
 * fitting, plus the failures that queue nothing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game_shell_test_support.h"

namespace shell_test {
namespace {

class DrawTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Loaded here so its size and UV conversion are real; a picture that is not yet loaded
        // reads 0 x 0.
        texture_ = World().AddPicture("pic.png", 64, 32);
        texture_->Load();
    }
    const TexturedQuad& OnlyQuad() {
        // Copies the queue into a member so the reference returned below stays valid after the
        // call.
        quads_ = World().Quads();
        // Each check expects exactly one quad; on failure the static empty quad still gives a
        // valid reference.
        EXPECT_EQ(quads_.size(), 1u);
        static TexturedQuad none;
        return quads_.empty() ? none : quads_.back();
    }
    void ClearQuads() { World().ClearQuads(); }
    // Corners as (x, y) pairs in strip order.
    std::vector<std::pair<float, float>> Corners() {
        std::vector<std::pair<float, float>> out;
        for (const QuadVertex& v : OnlyQuad().vertices) out.emplace_back(v.x, v.y);
        return out;
    }
    std::vector<std::pair<float, float>> Uvs() {
        std::vector<std::pair<float, float>> out;
        for (const QuadVertex& v : OnlyQuad().vertices) out.emplace_back(v.u, v.v);
        return out;
    }

    Texture* texture_ = nullptr;  // 64 x 32
    std::vector<TexturedQuad> quads_;
    // device() only has to be a non-null address: DrawTextureRectRotated returns E_FAIL for a null
    // device, as MissingPicturesQueueNothing shows.
    int device_ = 0;
    IDirect3DDevice8* device() { return reinterpret_cast<IDirect3DDevice8*>(&device_); }
};

using Points = std::vector<std::pair<float, float>>;

// Texture coordinates of points given in texels of a (loaded) texture.
Points Texels(const Texture* texture, const Points& texels) {
    Points out;
    // Converts through the texture's own PixelToU and PixelToV, truncating each texel to an
    // integer first, so expected UVs follow whatever mapping the texture uses.
    for (auto [x, y] : texels)
        out.emplace_back(texture->PixelToU(static_cast<int32_t>(x)),
                         texture->PixelToV(static_cast<int32_t>(y)));
    return out;
}
std::pair<float, float> Texel(const Texture* texture, std::pair<float, float> texel) {
    return Texels(texture, {texel})[0];
}

// ---- Colours ----

struct ColourCase {
    const char* name;
    // The state block id is copied to the quad, and block 3 also scales the components by opacity,
    // as the additive cases show.
    int32_t block;
    float alpha;
    int32_t r, g, b;
    // The expected colour of every vertex, as 0xAARRGGBB.
    uint32_t colour;
};

// Names the parameter in the test output instead of dumping its bytes.
void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}

class ColourTest : public DrawTest, public testing::WithParamInterface<ColourCase> {};

TEST_P(ColourTest, VertexColourFromOpacityAndComponents) {
    const ColourCase& c = GetParam();
    ASSERT_EQ(game_->DrawTexture(nullptr, c.block, 0, 0, 8, 8, texture_, c.r, c.g, c.b, c.alpha, 0), 0);
    const TexturedQuad& q = OnlyQuad();
    EXPECT_EQ(q.stateBlock, c.block);
    for (const QuadVertex& v : q.vertices) {
        EXPECT_EQ(v.colour, c.colour) << std::hex << v.colour;
        // Every vertex gets depth 10 and rhw 1.
        EXPECT_EQ(v.z, 10.0f);
        EXPECT_EQ(v.rhw, 1.0f);
    }
    // The rotated builder colours the same way.
    ClearQuads();
    ASSERT_EQ(
        game_->DrawTextureFitted(device(), c.block, 50, 50, 8, 0.0f, texture_, c.r, c.g, c.b, 0, c.alpha), 0);
    EXPECT_EQ(OnlyQuad().vertices[2].colour, c.colour);
}

// Alpha is opacity times 255, truncated: 0.5 gives 127 = 0x7F and 2.0 gives 510, low byte 0xFE.
// Block 3 also gives red 255 × 0.5 → 0x7F. Components keep their low byte: 257 → 0x01, -1 → 0xFF,
// 512 → 0x00.
INSTANTIATE_TEST_SUITE_P(
    Draw, ColourTest,
    testing::Values(ColourCase{"half_red", 0, 0.5f, 255, 0, 0, 0x7FFF0000u},
                    ColourCase{"half_red_additive_scales_colour", 3, 0.5f, 255, 0, 0, 0x7F7F0000u},
                    ColourCase{"opaque_mix", 1, 1.0f, 0, 128, 255, 0xFF0080FFu},
                    ColourCase{"invisible", 2, 0.0f, 1, 2, 3, 0x00010203u},
                    ColourCase{"components_keep_their_low_byte", 0, 1.0f, 257, -1, 512, 0xFF01FF00u},
                    ColourCase{"opacity_above_one_wraps", 0, 2.0f, 0, 0, 0, 0xFE000000u},
                    ColourCase{"additive_with_zero_opacity_is_black", 3, 0.0f, 255, 255, 255, 0x00000000u}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---- Axis-aligned quads ----

TEST_F(DrawTest, QuadSitsHalfAPixelUpAndLeftInStripOrder) {
    // Position (10, 20) with size 30 x 40.
    ASSERT_EQ(game_->DrawTexture(nullptr, 0, 10, 20, 30, 40, texture_, 255, 255, 255, 1.0f, 0), 0);
    // Corners run from x - 0.5 to x + w - 0.5 and from y - 0.5 to y + h - 0.5, giving 9.5..39.5 by
    // 19.5..59.5, and the UVs cover the whole texture.
    EXPECT_EQ(Corners(), (Points{{9.5f, 19.5f}, {9.5f, 59.5f}, {39.5f, 19.5f}, {39.5f, 59.5f}}));
    EXPECT_EQ(Uvs(), Texels(texture_, {{0, 0}, {0, 32}, {64, 0}, {64, 32}}));
    EXPECT_EQ(OnlyQuad().texture, texture_->GetD3DTexture());
}

struct FlagCase {
    int32_t flags;
    std::pair<float, float> topLeft, bottomRight;
};

TEST_F(DrawTest, FlagsMirrorTheTexture) {
    const FlagCase cases[] = {
        {0, {0, 0}, {64, 32}}, {1, {64, 0}, {0, 32}}, {2, {0, 32}, {64, 0}}, {3, {64, 32}, {0, 0}}};
    for (const FlagCase& c : cases) {
        SCOPED_TRACE("flags " + std::to_string(c.flags));
        ClearQuads();
        game_->DrawTexture(nullptr, 0, 0, 0, 8, 8, texture_, 255, 255, 255, 1.0f, c.flags);
        EXPECT_EQ(Uvs()[0], Texel(texture_, c.topLeft));
        EXPECT_EQ(Uvs()[3], Texel(texture_, c.bottomRight));
        ClearQuads();
        // The rotated builder applies the same flags at angle 0.
        game_->DrawTextureRectRotated(device(), 0, 0, 0, 4, 4, 0.0f, texture_, nullptr, 255, 255, 255,
                                      c.flags, 1.0f);
        EXPECT_EQ(Uvs()[0], Texel(texture_, c.topLeft));
        EXPECT_EQ(Uvs()[3], Texel(texture_, c.bottomRight));
    }
}

struct PartCase {
    const char* name;
    std::function<HRESULT(Game&, Texture*)> draw;
    Points uvs;  // top-left, bottom-left, top-right, bottom-right
};

TEST_F(DrawTest, TexturePartsByRectangleAndFraction) {
    // Read as left, top, right and bottom in texels, as the expected UVs (1, 2) to (5, 7) show.
    const int32_t rect[4] = {1, 2, 5, 7};
    // Fractions scale the texture size and truncate: 0.51 × 64 = 32.64 → 32 and 0.26 × 32 = 8.32 →
    // 8. The section takes 0.25..0.75 of the width and 0.5..1.0 of the height, giving 16..48 by
    // 16..32. The remainder runs from the fraction to the far edges, giving 32..64 by 16..32.
    const PartCase cases[] = {
        {"rectangle",
         [&](Game& g, Texture* t) {
             return g.DrawTextureRect(nullptr, 0, 0, 0, 4, 4, t, rect, 1, 1, 1, 1, 0);
         },
         {{1, 2}, {1, 7}, {5, 2}, {5, 7}}},
        {"partial_whole_equals_the_texture",
         [](Game& g, Texture* t) {
             return g.DrawTexturePartial(nullptr, 0, 1.0f, 1.0f, 0, 0, 4, 4, t, 1, 1, 1, 1);
         },
         {{0, 0}, {0, 32}, {64, 0}, {64, 32}}},
        {"partial_truncates",
         [](Game& g, Texture* t) {
             return g.DrawTexturePartial(nullptr, 0, 0.51f, 0.26f, 0, 0, 4, 4, t, 1, 1, 1, 1);
         },
         {{0, 0}, {0, 8}, {32, 0}, {32, 8}}},
        {"section",
         [](Game& g, Texture* t) {
             return g.DrawTextureSection(nullptr, 0, 0.25f, 0.5f, 0.75f, 1.0f, 0, 0, 4, 4, t, 1, 1, 1, 1);
         },
         {{16, 16}, {16, 32}, {48, 16}, {48, 32}}},
        {"remainder",
         [](Game& g, Texture* t) {
             return g.DrawTextureRemainder(nullptr, 0, 0.5f, 0.5f, 0, 0, 4, 4, t, 1, 1, 1, 1);
         },
         {{32, 16}, {32, 32}, {64, 16}, {64, 32}}},
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearQuads();
        ASSERT_EQ(c.draw(*game_, texture_), 0);
        EXPECT_EQ(Uvs(), Texels(texture_, c.uvs));
    }
}

TEST_F(DrawTest, MissingPicturesQueueNothing) {
    // A null texture, this missing picture, sprite 7 (never added), a null device for the rotated
    // builder and a null texture for the fitted one each return E_FAIL with nothing queued.
    Texture* noDevice = World().AddMissingPicture("none.png");
    Texture* unloaded = World().AddPicture("late.png", 8, 8);
    ASSERT_FALSE(unloaded->IsLoaded());
    EXPECT_EQ(game_->DrawTexture(nullptr, 0, 0, 0, 4, 4, nullptr, 1, 1, 1, 1, 0), E_FAIL);
    EXPECT_EQ(game_->DrawTexture(nullptr, 0, 0, 0, 4, 4, noDevice, 1, 1, 1, 1, 0), E_FAIL);
    EXPECT_EQ(game_->DrawSpriteFrame(nullptr, 0, 0, 0, 4, 4, 7, 0.0f, 1, 1, 1, 1, 0), E_FAIL);
    EXPECT_EQ(game_->DrawSpriteFrameRotated(device(), 0, 0, 0, 4, 4, 0, 7, 0.0f, 1, 1, 1, 0, 1), E_FAIL);
    EXPECT_EQ(game_->DrawTextureRectRotated(nullptr, 0, 0, 0, 4, 4, 0, texture_, nullptr, 1, 1, 1, 0, 1),
              E_FAIL);
    EXPECT_EQ(game_->DrawTextureFitted(device(), 0, 0, 0, 4, 0, nullptr, 1, 1, 1, 0, 1), E_FAIL);
    EXPECT_TRUE(World().Quads().empty());
    // A texture that is not loaded yet is loaded on the way.
    const int loadsBefore = World().device.loadImageCalls;
    EXPECT_EQ(game_->DrawTexture(nullptr, 0, 0, 0, 4, 4, unloaded, 1, 1, 1, 1, 0), 0);
    // The draw triggers exactly one image load.
    EXPECT_EQ(World().device.loadImageCalls - loadsBefore, 1);
    EXPECT_TRUE(unloaded->IsLoaded());
}

TEST_F(DrawTest, SpriteFramesUseTheirTextureRectangle) {
    const int32_t sprite = World().AddSprite("spr", 16, 8, 8, 4);  // frame (8, 4, 24, 12) of a 64 x 32 sheet
    // The UVs come from the frame's rectangle, not the whole sheet.
    ASSERT_EQ(game_->DrawSpriteFrame(nullptr, 0, 0, 0, 16, 8, sprite, 1.5f, 1, 1, 1, 1, 0), 0);
    EXPECT_EQ(Uvs(), Texels(World().SpriteSheet(sprite), {{8, 4}, {8, 12}, {24, 4}, {24, 12}}));
}

// ---- Rotated and fitted quads ----

struct RotationCase {
    const char* name;
    float angle;
    Points corners;
};

void PrintTo(const RotationCase& c, std::ostream* os) {
    *os << c.name;
}

class RotationTest : public DrawTest, public testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTest, RightAnglesGiveExactCorners) {
    const RotationCase& c = GetParam();
    // Centre (100, 100) with half-extents 10 and 20, so angle 0 spans 89.5..109.5 by 79.5..119.5
    // after the half-pixel shift.
    ASSERT_EQ(game_->DrawTextureRectRotated(device(), 0, 100, 100, 10, 20, c.angle, texture_, nullptr, 255,
                                            255, 255, 0, 1.0f),
              0);
    // Exact equality, so at right angles the corners must land on these values with no sine or
    // cosine residue.
    EXPECT_EQ(Corners(), c.corners);
}

// Each quarter turn moves every corner a quarter of the way round; the first corner, top-left at
// angle 0, ends at the bottom-right at pi.
INSTANTIATE_TEST_SUITE_P(
    Draw, RotationTest,
    testing::Values(
        RotationCase{"angle_0", 0.0f, {{89.5f, 79.5f}, {89.5f, 119.5f}, {109.5f, 79.5f}, {109.5f, 119.5f}}},
        // 40 wide and 20 high, turned a quarter clockwise.
        RotationCase{"angle_half_pi",
                     1.5707964f,
                     {{119.5f, 89.5f}, {79.5f, 89.5f}, {119.5f, 109.5f}, {79.5f, 109.5f}}},
        RotationCase{
            "angle_pi", 3.1415927f, {{109.5f, 119.5f}, {109.5f, 79.5f}, {89.5f, 119.5f}, {89.5f, 79.5f}}},
        RotationCase{"angle_three_half_pi",
                     1.5707964f + 3.1415927f,
                     {{79.5f, 109.5f}, {119.5f, 109.5f}, {79.5f, 89.5f}, {119.5f, 89.5f}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(DrawTest, OtherAnglesTurnTheRectangleAroundItsCentre) {
    const float angle = 0.3f;
    ASSERT_EQ(game_->DrawTextureRectRotated(device(), 0, 100, 100, 10, 20, angle, texture_, nullptr, 255, 255,
                                            255, 0, 1.0f),
              0);
    // Corner offsets (-a, -b), (-a, b), (a, -b), (a, b) turned by the angle.
    const float offsets[4][2] = {{-10, -20}, {-10, 20}, {10, -20}, {10, 20}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("corner " + std::to_string(i));
        const float ox = offsets[i][0], oy = offsets[i][1];
        // The centre sits at 99.5 after the half-pixel shift, and each offset is turned by the
        // standard rotation matrix; 1e-4 allows for float rounding.
        EXPECT_NEAR(Corners()[i].first, 99.5f + ox * std::cos(angle) - oy * std::sin(angle), 1e-4);
        EXPECT_NEAR(Corners()[i].second, 99.5f + ox * std::sin(angle) + oy * std::cos(angle), 1e-4);
    }
}

struct FitCase {
    const char* name;
    std::function<HRESULT(Game&, IDirect3DDevice8*, Texture*)> draw;
    float width, height;
};

TEST_F(DrawTest, FittingKeepsTheAspectInsideTheSquare) {
    // Not loaded yet, so its size still reads 0 x 0.
    Texture* empty = World().AddPicture("empty.png", 16, 16);
    ASSERT_EQ(empty->GetWidth(), 0);
    // A 10 x 40 frame on a 64 x 64 sheet; it is the first sprite, so the lambdas below use id 0.
    const int32_t tall = World().AddSprite("tall", 10, 40, 0, 0, {64, 64});
    ASSERT_EQ(tall, 0);
    // The size argument is half the square's side. At 16, the 64 x 32 texture gets its long side
    // 32 and short side 16. At 20, the 10 x 40 frame keeps 40 high and 10 wide. A 0 x 0 picture
    // fills the whole 32 x 32 square.
    const FitCase cases[] = {
        {"texture_64_by_32_at_16",
         [](Game& g, IDirect3DDevice8* d, Texture* t) {
             return g.DrawTextureFitted(d, 0, 50, 50, 16, 0, t, 1, 1, 1, 0, 1);
         },
         32, 16},
        {"sprite_frame_10_by_40_at_20",
         [](Game& g, IDirect3DDevice8* d, Texture*) {
             return g.DrawSpriteFrameFitted(d, 0, 50, 50, 20, 0, 0, 0.0f, 1, 1, 1, 0, 1);
         },
         10, 40},
        {"sprite_frame_by_index",
         [](Game& g, IDirect3DDevice8* d, Texture*) {
             return g.DrawSpriteFrameIndexFitted(d, 0, 50, 50, 20, 0, 0, 2, 1, 1, 1, 0, 1);
         },
         10, 40},
        {"empty_picture_fills_the_square",
         [empty](Game& g, IDirect3DDevice8* d, Texture*) {
             return g.DrawTextureFitted(d, 0, 50, 50, 16, 0, empty, 1, 1, 1, 0, 1);
         },
         32, 32},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClearQuads();
        ASSERT_EQ(c.draw(*game_, device(), texture_), 0);
        const Points k = Corners();
        // Width and height are measured from the top-left to the bottom-right corner.
        EXPECT_EQ(k[3].first - k[0].first, c.width);
        EXPECT_EQ(k[3].second - k[0].second, c.height);
    }
}

}  // namespace
}  // namespace shell_test
