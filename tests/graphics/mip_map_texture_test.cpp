/*
 * Checks mip-mapped texture loading against FakeTextureHost. MipLevelFileName turns a texture file
 * name into per-level names. MipMapTexture loads whichever of those level images exist into one
 * texture with that many levels, and uses a _fast cache file in place of the images only when its
 * level sizes check out. MipMapAlphaTexture also reads a companion _a image per level whose red
 * channel becomes alpha. Results are read back as texels per level and as the names the host was
 * asked to load.
 */
#include "graphics/mip_map_texture.h"

#include <gtest/gtest.h>

#include "fake_texture_host.h"
#include "graphics/mip_map_alpha_texture.h"
#include "platform/byte_io.h"

namespace {

TEST(MipLevelFileName, CutsAtTheFirstImageExtension) {
    // Names are upper-cased, cut at the first image extension even when another follows, and given
    // a two-digit level plus an optional _a before the extension. A name with no extension gives
    // no value.
    const struct {
        const char* file;
        int level;
        bool alpha;
        const char* expected;  // null: no name
    } cases[] = {{"tree.bmp", 0, false, "TREE_mm00.BMP"},
                 {"tree.bmp", 12, false, "TREE_mm12.BMP"},
                 {"mouse01_part00.bmp", 0, true, "MOUSE01_PART00_mm00_a.BMP"},
                 {"FONT05.png", 0, false, "FONT05_mm00.PNG"},
                 {"a.jpeg", 1, false, "A_mm01.JPEG"},
                 {"x.png.bmp", 0, false, "X_mm00.PNG"},
                 {"dir/pic.Tga", 3, true, "DIR/PIC_mm03_a.TGA"},
                 {"noext", 0, false, nullptr}};
    for (const auto& c : cases) {
        std::optional<std::string> name = MipLevelFileName(c.file, c.level, c.alpha);
        if (!c.expected) {
            EXPECT_FALSE(name) << c.file;
        } else {
            EXPECT_EQ(name.value_or("(none)"), c.expected) << c.file;
        }
    }
}

TEST(MipMapTexture, LevelFilesDecideTheLevelCount) {
    const struct {
        const char* label;
        std::vector<std::string> files;
        HRESULT result;
        int32_t levels;
        int32_t pow2;
    } cases[] = {{"two_of_four", {"TREE_mm00.BMP", "TREE_mm01.BMP"}, 0, 2, 1},
                 {"only_level_0", {"TREE_mm00.BMP"}, 0, 1, 0},
                 {"only_plain_file", {"tree.bmp"}, E_FAIL, 0, 1}};
    // The level files found set the count. Two files give 2 and keep the pow2 flag, _mm00 alone
    // gives 1 and clears it, and the plain tree.bmp alone fails with no levels.
    for (const auto& c : cases) {
        FakeTextureHost host;
        // 34 x 30 is not a power of two, so a pow2 texture pads the width to 64.
        for (const std::string& f : c.files) host.images[f] = SolidImage(34, 30, {1, 2, 3});
        MipMapTexture texture("tree", 4, 0, -1, "tree.bmp", 0, 0, nullptr, 0);
        EXPECT_EQ(texture.Load(), c.result) << c.label;
        EXPECT_EQ(texture.GetMipLevelCount(), c.levels) << c.label;
        EXPECT_EQ(texture.GetPow2(), c.pow2) << c.label;
        if (c.result == 0) {
            // One level is sized like a plain texture without the pow2 flag.
            EXPECT_EQ(texture.GetTextureWidth(), c.pow2 ? 64u : 34u) << c.label;
            EXPECT_EQ(FakeTextureHost::Of(texture.GetD3DTexture())->levels.size(),
                      static_cast<size_t>(c.levels));
        }
        // GetKind is 1 for a plain mip-map texture and 2 for the alpha variant below, whether or
        // not loading succeeded.
        EXPECT_EQ(texture.GetKind(), 1);
    }
}

TEST(MipMapTexture, LevelsFillAtTheirOwnSize) {
    FakeTextureHost host;
    // Level 0 is 100 x 60 and level 1 is exactly half that. The texture is padded to 128 x 64, not
    // scaled.
    host.images["TREE_mm00.BMP"] = SolidImage(100, 60, {10, 10, 10});
    host.images["TREE_mm01.BMP"] = SolidImage(50, 30, {20, 20, 20});
    MipMapTexture texture("tree", 2, 0, -1, "tree.bmp", 0, 0, nullptr, 0);
    ASSERT_EQ(texture.Load(), 0);
    EXPECT_EQ(texture.GetTextureWidth(), 128u);
    EXPECT_EQ(texture.GetTextureHeight(), 64u);
    EXPECT_FALSE(texture.IsScaledX());
    IDirect3DTexture8* t = texture.GetD3DTexture();
    // Level 1 holds its own grey 20 up to 49,29, and column 50 lies past its image and reads as
    // 0x00FF00FF. Level 0 holds grey 10.
    EXPECT_EQ(FakeTextureHost::Texel(t, 49, 29, 1), 0xFF141414u);
    EXPECT_EQ(FakeTextureHost::Texel(t, 50, 0, 1), 0x00FF00FFu);
    EXPECT_EQ(FakeTextureHost::Texel(t, 99, 59, 0), 0xFF0A0A0Au);
}

TEST(MipMapTexture, AFailedTextureSearchesItsLevelsAgain) {
    FakeTextureHost host;
    host.images["TREE_mm00.BMP"] = SolidImage(32, 32, {1, 2, 3});
    // Texture creation fails on the first load even though level 0 exists, so the level count is
    // reset to 0.
    host.failCreate = true;
    MipMapTexture texture("tree", 3, 0, -1, "tree.bmp", 0, 0, nullptr, 0);
    EXPECT_EQ(texture.Load(), E_FAIL);
    EXPECT_EQ(texture.GetMipLevelCount(), 0);
    host.failCreate = false;
    // The second load searches the level files afresh and now finds two.
    host.images["TREE_mm01.BMP"] = SolidImage(16, 16, {1, 2, 3});
    EXPECT_EQ(texture.Load(), 0);
    EXPECT_EQ(texture.GetMipLevelCount(), 2);
}

// Builds a _fast cache: count, width, height and two zero words, then for each level its width,
// its height and width x height copies of one pixel.
std::vector<uint8_t> MipCache(int32_t count, int32_t w, int32_t h,
                              const std::vector<std::pair<int, int>>& levels, uint32_t pixel) {
    ByteWriter out;
    out.I32(count);
    out.I32(w);
    out.I32(h);
    out.I32(0);
    out.I32(0);
    for (auto [lw, lh] : levels) {
        out.I32(lw);
        out.I32(lh);
        for (int i = 0; i < lw * lh; ++i) out.U32(pixel);
    }
    return out.Bytes();
}

TEST(MipMapTexture, CacheLevelsAreCheckedBeforeUse) {
    // A cache is rejected when a level is not half the one before it (16 after 64), when its count
    // runs past the stored levels, or when it holds none. A 60 then 30 chain is accepted.
    const struct {
        const char* label;
        std::vector<uint8_t> bytes;
        bool used;
    } cases[] = {
        {"matching_levels", MipCache(2, 64, 64, {{64, 64}, {32, 32}}, 0x11223344u), true},
        {"level_size_mismatch", MipCache(2, 64, 64, {{64, 64}, {16, 16}}, 0x11223344u), false},
        {"resampled_levels_may_differ", MipCache(2, 60, 60, {{60, 60}, {30, 30}}, 0x11223344u), true},
        {"count_past_the_end", MipCache(40, 64, 64, {{64, 64}}, 0x11223344u), false},
        {"zero_count", MipCache(0, 64, 64, {}, 0x11223344u), false},
    };
    for (const auto& c : cases) {
        FakeTextureHost host;
        host.images["TREE_mm00.BMP"] = SolidImage(64, 64, {1, 2, 3});
        host.files["tree.bmp_fast"] = c.bytes;
        MipMapTexture texture("tree", 2, 0, -1, "tree.bmp", 0, 0, nullptr, 0);
        ASSERT_EQ(texture.Load(), 0) << c.label;
        // The cache counts as used only when no image load was requested, and the texel then holds
        // the cache pixel rather than the image's 0xFF010203.
        EXPECT_EQ(host.loadImageCalls == 0, c.used) << c.label;
        EXPECT_EQ(FakeTextureHost::Texel(texture.GetD3DTexture(), 0, 0), c.used ? 0x11223344u : 0xFF010203u)
            << c.label;
        // Whether or not the cache is used, exactly one texture stays alive.
        EXPECT_EQ(host.LiveTextures(), 1u) << c.label;
    }
}

// One companion-alpha case: the texture file, whether an _a companion exists and its colour, the
// level image's colour and alpha, and the texel expected at 7,7.
struct CompanionCase {
    const char* label;
    const char* file;
    bool companion;
    uint8_t maskR, maskG, maskB;
    uint8_t colourR, colourG, colourB, colourA;
    uint32_t texel;
    friend void PrintTo(const CompanionCase& c, std::ostream* os) { *os << c.label; }
};

class MipMapAlphaTextureLoad : public ::testing::TestWithParam<CompanionCase> {};

TEST_P(MipMapAlphaTextureLoad, AlphaComesFromTheCompanionsRedChannel) {
    const CompanionCase& c = GetParam();
    FakeTextureHost host;
    std::optional<std::string> level = MipLevelFileName(c.file, 0, false);
    // The level image is named from the file for level 0 without _a; the companion's name adds _a.
    host.images[*level] = SolidImage(32, 32, {c.colourR, c.colourG, c.colourB, c.colourA}, true);
    if (c.companion)
        host.images[*MipLevelFileName(c.file, 0, true)] = SolidImage(32, 32, {c.maskR, c.maskG, c.maskB});
    MipMapAlphaTexture texture("m", 1, 0, -1, c.file, 0, 0, nullptr, 0);
    ASSERT_EQ(texture.Load(), 0);
    EXPECT_EQ(texture.GetKind(), 2);
    EXPECT_EQ(FakeTextureHost::Texel(texture.GetD3DTexture(), 7, 7), c.texel);
}

// Alpha takes the companion's red (128 gives 0x80, 200 gives 0xC8), whatever its green and blue or
// the image's own alpha. No companion gives 0xFF. A level pixel of 255, 0, 255 gives 0x00FF00FF
// despite a companion red of 255, and a PNG keeps its own alpha 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, MipMapAlphaTextureLoad,
    ::testing::Values(
        CompanionCase{"red_128", "mouse01_part00.bmp", true, 128, 0, 0, 10, 20, 30, 255, 0x800A141Eu},
        CompanionCase{"red_0", "mouse01_part00.bmp", true, 0, 255, 255, 10, 20, 30, 255, 0x000A141Eu},
        CompanionCase{"own_alpha_ignored", "m.bmp", true, 200, 0, 0, 10, 20, 30, 5, 0xC80A141Eu},
        CompanionCase{"no_companion_opaque", "m.bmp", false, 0, 0, 0, 10, 20, 30, 5, 0xFF0A141Eu},
        CompanionCase{"key_beats_companion", "m.bmp", true, 255, 0, 0, 255, 0, 255, 255, 0x00FF00FFu},
        CompanionCase{"png_keeps_its_alpha", "FONT05.png", true, 255, 0, 0, 10, 20, 30, 5, 0x050A141Eu}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST(MipMapAlphaTexture, PngLevelsLookForNoCompanion) {
    FakeTextureHost host;
    host.images["FONT05_mm00.PNG"] = SolidImage(32, 32, {1, 2, 3});
    MipMapAlphaTexture texture("font", 1, 0, -1, "FONT05.png", 0, 0, nullptr, 0);
    ASSERT_EQ(texture.Load(), 0);
    // Only the level image is requested; no _a name is tried for a PNG.
    EXPECT_EQ(host.loadedNames, (std::vector<std::string>{"FONT05_mm00.PNG"}));
}

TEST(MipMapAlphaTexture, ASmallerCompanionReadsAsOpaqueOutsideItsArea) {
    FakeTextureHost host;
    host.images["M_mm00.BMP"] = SolidImage(32, 32, {1, 2, 3});
    // The 8 x 8 companion covers only 0 to 7, so 7,7 gets alpha 64 (0x40) while 8,7 and beyond
    // stay at 0xFF.
    host.images["M_mm00_a.BMP"] = SolidImage(8, 8, {64, 0, 0});
    MipMapAlphaTexture texture("m", 1, 0, -1, "m.bmp", 0, 0, nullptr, 0);
    ASSERT_EQ(texture.Load(), 0);
    EXPECT_EQ(FakeTextureHost::Texel(texture.GetD3DTexture(), 7, 7), 0x40010203u);
    EXPECT_EQ(FakeTextureHost::Texel(texture.GetD3DTexture(), 8, 7), 0xFF010203u);
    EXPECT_EQ(FakeTextureHost::Texel(texture.GetD3DTexture(), 31, 31), 0xFF010203u);
}

}  // namespace
