/*
 * Checks Texture's pixel queries against a FakeTextureHost: IsOpaqueAt reads one texel, HitTest
 * scans the texels in a box around a point, and PixelToU and PixelToV map image positions to
 * texture coordinates. Most tests call no Load, since the expectations show that a query loads the
 * texture itself. When a query locks the texture, host.lastLock keeps the locked rectangle, which
 * is how the tests see which texels were read.
 */
#include <gtest/gtest.h>

#include "fake_texture_host.h"
#include "graphics/texture.h"

namespace {

// A 40 x 20 image at 32 bits: opaque everywhere except a transparent column 10 and a transparent row 5.
TextureImage Striped() {
    // The trailing true keeps the image's alpha, so the zero alpha written below makes those
    // texels transparent instead of being replaced by full alpha.
    TextureImage image = SolidImage(40, 20, {10, 20, 30, 255}, true);
    for (int y = 0; y < 20; ++y) SetImagePixel(image, 10, y, {0, 0, 0, 0});
    for (int x = 0; x < 40; ++x) SetImagePixel(image, x, 5, {0, 0, 0, 0});
    return image;
}

struct OpaqueCase {
    const char* label;
    int x, y;
    bool opaque;
    friend void PrintTo(const OpaqueCase& c, std::ostream* os) { *os << c.label; }
};

class TextureIsOpaqueAt : public ::testing::TestWithParam<OpaqueCase> {};

TEST_P(TextureIsOpaqueAt, ReadsOneTexel) {
    FakeTextureHost host;
    TextureImage image = SolidImage(32, 32, {1, 2, 3});
    SetImagePixel(image, 5, 5, {255, 0, 255});  // key colour: transparent
    host.images["o.bmp"] = image;
    // The 20 x 20 image still gets a texture of at least 32 x 32, so texels 20 to 31 lie in the
    // texture but outside the image, where they hold the key pixel and read as transparent.
    host.images["n.bmp"] = SolidImage(20, 20, {1, 2, 3});
    Texture texture("o", 0, -1, "o.bmp", 1, 0, 0, nullptr, 0, 0, 0, 0);
    Texture small("n", 0, -1, "n.bmp", 1, 0, 0, nullptr, 0, 0, 0, 0);
    // Labels starting with small pick the 20 x 20 texture; every other case reads the 32 x 32 one.
    Texture& t = std::string(GetParam().label).starts_with("small") ? small : texture;
    EXPECT_EQ(t.IsOpaqueAt(GetParam().x, GetParam().y), GetParam().opaque);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextureIsOpaqueAt,
    ::testing::Values(OpaqueCase{"last_column", 31, 0, true}, OpaqueCase{"past_last_column", 32, 0, false},
                      OpaqueCase{"left_of_texture", -1, 0, false}, OpaqueCase{"last_row", 0, 31, true},
                      OpaqueCase{"key_texel", 5, 5, false}, OpaqueCase{"small_inside", 19, 19, true},
                      OpaqueCase{"small_right_of_image", 25, 3, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

// With the pow2 and nearest flags set, the 300 x 100 image is resampled into 256 x 128. Position
// 299 maps to 299 * 256 / 300 = 255.1, truncated to texel 255, and 99 maps to 99 * 128 / 100 =
// 126.7, which gives texel 126.
TEST(TextureQueries, ScaledTexturesMapImagePositionsToTexels) {
    FakeTextureHost host;
    host.images["w.bmp"] = SolidImage(300, 100, {1, 2, 3});
    Texture texture("w", 0, -1, "w.bmp", 1, 0, 0, nullptr, 1, 0, 0, 1);
    EXPECT_TRUE(texture.IsOpaqueAt(299, 99));
    EXPECT_EQ(host.lastLock.left, 255);
    EXPECT_EQ(host.lastLock.top, 126);
    EXPECT_FLOAT_EQ(texture.PixelToU(300), 1.0f);
    EXPECT_FLOAT_EQ(texture.PixelToV(50), 0.5f);

    // Without resampling the texture rounds up to 512 wide, so image pixel 300 sits at 300 / 512
    // of the texture.
    Texture unscaled("u", 0, -1, "w.bmp", 1, 0, 0, nullptr, 1, 0, 0, 0);
    ASSERT_EQ(unscaled.Load(), 0);
    EXPECT_FLOAT_EQ(unscaled.PixelToU(300), 300.0f / 512.0f);
    Texture empty("e", 0, -1, nullptr, 0, 0, 0, nullptr, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(empty.PixelToU(10), 0.0f);
    EXPECT_FLOAT_EQ(empty.PixelToV(10), 0.0f);
}

struct HitCase {
    const char* label;
    float x, y, radius;
    bool useBounds;
    RECT bounds;
    bool hit;
    RECT box;  // the locked box when a lock happens; left = -1 when none
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.label; }
};

class TextureHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(TextureHitTest, ScansTheBoxAroundThePoint) {
    const HitCase& c = GetParam();
    FakeTextureHost host;
    host.images["s.png"] = Striped();
    Texture texture("s", 0, -1, "s.png", 1, 0, 0, nullptr, 0, 0, 0, 0);
    ASSERT_EQ(texture.Load(), 0);
    // Clears the lock that Load left, so a case where HitTest locks nothing reads -1 in every
    // field.
    host.lastLock = RECT{-1, -1, -1, -1};
    EXPECT_EQ(texture.HitTest(c.x, c.y, c.radius, c.useBounds ? &c.bounds : nullptr), c.hit);
    EXPECT_EQ(host.lastLock.left, c.box.left);
    EXPECT_EQ(host.lastLock.top, c.box.top);
    EXPECT_EQ(host.lastLock.right, c.box.right);
    EXPECT_EQ(host.lastLock.bottom, c.box.bottom);
}

// The box runs from x - radius rounded down to x + radius rounded up, with right and bottom
// exclusive, clipped to the texture and to bounds. For (10.5, 7) with radius 3, x gives 7..14,
// clipped to 10..11, and y gives 4..10. Only transparent column 10 is read, so there is no hit,
// while bounds 9..12 reach opaque columns. An empty box locks nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureHitTest,
    ::testing::Values(
        HitCase{"radius_0_whole_numbers", 3, 3, 0, false, {}, false, {-1, -1, -1, -1}},
        HitCase{"half_radius_two_by_two", 10, 10, 0.5f, false, {}, true, {9, 9, 11, 11}},
        HitCase{"on_transparent_cross", 10.5f, 5.5f, 0.5f, false, {}, false, {10, 5, 11, 6}},
        HitCase{"bounds_confine_box", 10.5f, 7, 3, true, {10, 0, 11, 20}, false, {10, 4, 11, 10}},
        HitCase{"bounds_allow_neighbour", 10.5f, 7, 3, true, {9, 0, 12, 20}, true, {9, 4, 12, 10}},
        HitCase{"outside_by_more_than_radius", -3, 3, 1, false, {}, false, {-1, -1, -1, -1}},
        HitCase{"edge_of_texture", 40, 0.5f, 1, false, {}, true, {39, 0, 40, 2}}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

// R8G8B8 has no alpha. IsOpaqueAt rejects the key-coloured texel, yet HitTest still hits over the
// box holding only that texel and misses with the empty box of radius 0.
TEST(TextureQueries, TwentyFourBitTexturesAnswerByKeyOrBox) {
    FakeTextureHost host;
    host.formats = {kTexFmtR8G8B8};
    TextureImage image = SolidImage(32, 32, {1, 2, 3});
    SetImagePixel(image, 4, 4, {255, 0, 255});
    host.images["t.bmp"] = image;
    Texture texture("t", 0, -1, "t.bmp", 1, 0, 0, nullptr, 0, 0, 0, 0);
    EXPECT_FALSE(texture.IsOpaqueAt(4, 4));
    EXPECT_TRUE(texture.IsOpaqueAt(5, 4));
    EXPECT_TRUE(texture.HitTest(4.5f, 4.5f, 0.5f, nullptr));
    EXPECT_FALSE(texture.HitTest(4, 4, 0, nullptr));
}

// The 8-bit alpha is cut down to the format's bits. In A4R4G4B4, 0x10 keeps a top nibble of 1
// while 0x0F drops to 0. In A1R5G5B5 only the top bit counts. R5G6B5 has no alpha, so alpha 0
// still reads as opaque.
TEST(TextureQueries, SixteenBitTexturesReadTheirAlpha) {
    const struct {
        uint32_t format;
        uint8_t alpha;
        bool opaque;
    } cases[] = {{kTexFmtA4R4G4B4, 0x10, true},
                 {kTexFmtA4R4G4B4, 0x0F, false},
                 {kTexFmtA1R5G5B5, 0x80, true},
                 {kTexFmtA1R5G5B5, 0x7F, false},
                 {kTexFmtR5G6B5, 0x00, true}};
    for (const auto& c : cases) {
        FakeTextureHost host;
        host.formats = {c.format};
        host.images["h.png"] = SolidImage(32, 32, {1, 2, 3, c.alpha}, true);
        Texture texture("h", 0, -1, "h.png", 1, 0, 0, nullptr, 0, 0, 0, 0);
        EXPECT_EQ(texture.IsOpaqueAt(4, 4), c.opaque) << c.format << " " << int{c.alpha};
        EXPECT_EQ(texture.HitTest(4.5f, 4.5f, 2.0f, nullptr), c.opaque) << c.format << " " << int{c.alpha};
    }
}

TEST(TextureQueries, UnloadableTexturesAnswerFalse) {
    FakeTextureHost host;
    Texture texture("none", 0, -1, "none.bmp", 1, 0, 0, nullptr, 0, 0, 0, 0);
    EXPECT_FALSE(texture.IsOpaqueAt(0, 0));
    EXPECT_FALSE(texture.HitTest(1, 1, 5, nullptr));
}

}  // namespace
