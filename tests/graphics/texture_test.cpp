/*
 * Checks how Texture loads into a FakeTextureHost: texture sizes under the device caps and flags,
 * the pixel format chosen, and how key-coloured pixels and image alpha become texels. It also
 * checks when a cache file, named as the image file with _fast appended, replaces decoding the
 * image. Further tests cover Load's results on failing paths, blank textures filled by a callback,
 * generated names, Resize and the host's colour key. Texels are read back with
 * FakeTextureHost::Texel, and host counters such as loadImageCalls, createCalls and LiveTextures
 * show which paths ran and that rejected textures are released.
 */
#include "graphics/texture.h"

#include <gtest/gtest.h>

#include "fake_texture_host.h"
#include "platform/byte_io.h"

namespace {

constexpr DWORD kNonPow2 = kTexCapsNonPow2Conditional;

struct SizingCase {
    const char* label;
    int imageW, imageH;
    int pow2, nearest;
    DWORD caps;
    DWORD maxW;
    uint32_t format;  // the one format the device accepts
    UINT texW, texH;
    bool scaledX, scaledY;
    friend void PrintTo(const SizingCase& c, std::ostream* os) { *os << c.label; }
};

class TextureSizing : public ::testing::TestWithParam<SizingCase> {};

TEST_P(TextureSizing, SizesByTheDeviceRules) {
    const SizingCase& c = GetParam();
    FakeTextureHost host;
    host.caps = {c.caps, c.maxW, 2048};
    host.formats = {c.format};
    host.images["pic.bmp"] = SolidImage(c.imageW, c.imageH, {10, 20, 30});
    Texture texture("pic", 0, -1, "pic.bmp", 1, 0, 0, nullptr, c.pow2, 0, 0, c.nearest);
    ASSERT_EQ(texture.Load(), 0);
    EXPECT_EQ(texture.GetTextureWidth(), c.texW);
    EXPECT_EQ(texture.GetTextureHeight(), c.texH);
    EXPECT_EQ(texture.IsScaledX(), c.scaledX);
    EXPECT_EQ(texture.IsScaledY(), c.scaledY);
    EXPECT_EQ(texture.GetWidth(), c.imageW);
    // A resampled axis uses the whole texture; an axis that is not resampled uses only the image's
    // extent.
    EXPECT_EQ(texture.GetUsedWidth(), c.scaledX ? static_cast<int>(c.texW) : c.imageW);
    EXPECT_EQ(texture.GetUsedHeight(), c.scaledY ? static_cast<int>(c.texH) : c.imageH);
}

// With the non-power-of-two cap, an odd 33 becomes 34, and 17 becomes 18 and then the 32 minimum.
// Without the cap, or with a 16-bit format, sizes round up to 64 x 32. With pow2 and nearest, 300
// goes to the nearer 256 and 100 to the nearer 128, so both axes are resampled. With pow2 alone
// they round up to 512 x 128. A width of 2048 over a 1024 maximum is resampled to 1024, and
// square_only lifts 64 x 256 to 256 x 256.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureSizing,
    ::testing::Values(
        SizingCase{"odd_sizes_grow_by_one", 33, 17, 0, 0, kNonPow2, 2048, kTexFmtA8R8G8B8, 34, 32, false,
                   false},
        SizingCase{"no_nonpow2_cap", 33, 17, 0, 0, 0, 2048, kTexFmtA8R8G8B8, 64, 32, false, false},
        SizingCase{"sixteen_bit_format", 33, 17, 0, 0, kNonPow2, 2048, kTexFmtA4R4G4B4, 64, 32, false, false},
        SizingCase{"pow2_nearest_resamples", 300, 100, 1, 1, kNonPow2, 2048, kTexFmtA8R8G8B8, 256, 128, true,
                   true},
        SizingCase{"pow2_rounds_up", 300, 100, 1, 0, kNonPow2, 2048, kTexFmtA8R8G8B8, 512, 128, false, false},
        SizingCase{"max_width_resamples", 2048, 64, 0, 0, kNonPow2, 1024, kTexFmtA8R8G8B8, 1024, 64, true,
                   false},
        SizingCase{"square_only", 64, 256, 0, 0, kNonPow2 | kTexCapsSquareOnly, 2048, kTexFmtA8R8G8B8, 256,
                   256, false, false},
        SizingCase{"minimum_32", 6, 4, 0, 0, kNonPow2, 2048, kTexFmtA8R8G8B8, 32, 32, false, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

struct FormatCase {
    const char* label;
    std::vector<uint32_t> accepted;
    uint32_t chosen;
    int bits;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.label; }
};

class TextureFormatChoice : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TextureFormatChoice, TakesTheFirstAcceptedFormat) {
    FakeTextureHost host;
    host.formats = GetParam().accepted;
    // A blank 64 x 64 texture with no file tests the format choice apart from any image.
    Texture texture("blank", 0, -1, nullptr, 0, 64, 64, nullptr, 0, 0, 0, 0);
    ASSERT_EQ(texture.Load(), 0);
    EXPECT_EQ(texture.GetFormat(), GetParam().chosen);
    EXPECT_EQ(texture.GetBitsPerPixel(), GetParam().bits);
}

// The texture's own preference decides, not the order of the list: A8R8G8B8 beats R8G8B8, A4R4G4B4
// beats A1R5G5B5, X8R8G8B8 beats R8G8B8, and an empty list falls back to 16-bit R5G6B5.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureFormatChoice,
    ::testing::Values(FormatCase{"argb8", {kTexFmtR8G8B8, kTexFmtA8R8G8B8}, kTexFmtA8R8G8B8, 32},
                      FormatCase{
                          "argb4_before_argb1555", {kTexFmtA1R5G5B5, kTexFmtA4R4G4B4}, kTexFmtA4R4G4B4, 16},
                      FormatCase{"xrgb8_before_rgb8", {kTexFmtR8G8B8, kTexFmtX8R8G8B8}, kTexFmtX8R8G8B8, 32},
                      FormatCase{"rgb8", {kTexFmtR8G8B8}, kTexFmtR8G8B8, 24},
                      FormatCase{"none_gives_r5g6b5", {}, kTexFmtR5G6B5, 16}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

struct KeyCase {
    const char* label;
    uint32_t format;
    uint8_t r, g, b;
    uint32_t texel;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.label; }
};

class TextureColorKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TextureColorKey, KeyColouredPixelsBecomeTheKeyPixel) {
    const KeyCase& c = GetParam();
    FakeTextureHost host;
    host.formats = {c.format};
    host.images["k.bmp"] = SolidImage(32, 32, {c.r, c.g, c.b});
    Texture texture("k", 0, -1, "k.bmp", 1, 0, 0, nullptr, 0, 0, 0, 0);
    ASSERT_EQ(texture.Load(), 0);
    EXPECT_EQ(FakeTextureHost::Texel(texture.GetD3DTexture(), 5, 5), c.texel);
}

// Keying compares colours after they are reduced to the format's precision. Red 254 and 255 both
// give 0xF in A4R4G4B4, and 250, 3, 250 give 31, 0, 31 in A1R5G5B5, so both still match magenta
// and get zero alpha. In 32-bit a one-step difference escapes the key and keeps full alpha.
// R8G8B8, having no alpha, stores magenta unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextureColorKey,
    ::testing::Values(KeyCase{"magenta_32", kTexFmtA8R8G8B8, 255, 0, 255, 0x00FF00FFu},
                      KeyCase{"one_step_red_32", kTexFmtA8R8G8B8, 254, 0, 255, 0xFFFE00FFu},
                      KeyCase{"one_step_blue_32", kTexFmtA8R8G8B8, 255, 0, 254, 0xFFFF00FEu},
                      KeyCase{"magenta_argb4", kTexFmtA4R4G4B4, 255, 0, 255, 0x0F0Fu},
                      KeyCase{"near_magenta_argb4", kTexFmtA4R4G4B4, 254, 0, 255, 0x0F0Fu},
                      KeyCase{"near_magenta_argb1555", kTexFmtA1R5G5B5, 250, 3, 250, 0x7C1Fu},
                      KeyCase{"other_argb4", kTexFmtA4R4G4B4, 0, 255, 0, 0xF0F0u},
                      KeyCase{"magenta_rgb8_no_key", kTexFmtR8G8B8, 255, 0, 255, 0xFF00FFu}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

// A 33 x 17 image goes into a 34 x 32 texture. (32, 16) is the last image texel, while column 33
// and rows 17 to 31 lie outside the image and hold the key pixel.
TEST(Texture, TexelsOutsideAnUnscaledImageTakeTheKeyPixel) {
    FakeTextureHost host;
    host.images["s.bmp"] = SolidImage(33, 17, {1, 2, 3});
    Texture texture("s", 0, -1, "s.bmp", 1, 0, 0, nullptr, 0, 0, 0, 0);
    ASSERT_EQ(texture.Load(), 0);
    IDirect3DTexture8* t = texture.GetD3DTexture();
    EXPECT_EQ(FakeTextureHost::Texel(t, 32, 16), 0xFF010203u);
    EXPECT_EQ(FakeTextureHost::Texel(t, 33, 0), 0x00FF00FFu);
    EXPECT_EQ(FakeTextureHost::Texel(t, 0, 17), 0x00FF00FFu);
    EXPECT_EQ(FakeTextureHost::Texel(t, 0, 31), 0x00FF00FFu);
}

// Without valid alpha, the image's 0x40 alpha is replaced by full alpha 0xFF.
TEST(Texture, AlphaComesFromTheImageOnlyWhenItHasAlpha) {
    const struct {
        bool alphaValid;
        uint32_t texel;
    } cases[] = {{true, 0x40102030u}, {false, 0xFF102030u}};
    for (const auto& c : cases) {
        FakeTextureHost host;
        host.images["a.png"] = SolidImage(32, 32, {0x10, 0x20, 0x30, 0x40}, c.alphaValid);
        Texture texture("a", 0, -1, "a.png", 1, 0, 0, nullptr, 0, 0, 0, 0);
        ASSERT_EQ(texture.Load(), 0);
        EXPECT_EQ(FakeTextureHost::Texel(texture.GetD3DTexture(), 3, 3), c.texel) << c.alphaValid;
    }
}

TEST(Texture, ResamplingBlendsNeighbours) {
    FakeTextureHost host;
    TextureImage image = SolidImage(64, 32, {0, 0, 0});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) SetImagePixel(image, x, y, {x % 2 ? 200 : 100, 0, 0});
    host.images["r.bmp"] = image;
    host.caps.maxTextureWidth = 32;
    // Steps of 2 land on even columns exactly.
    Texture texture("r", 0, -1, "r.bmp", 1, 0, 0, nullptr, 0, 0, 0, 0);
    ASSERT_EQ(texture.Load(), 0);
    ASSERT_TRUE(texture.IsScaledX());
    // With a maximum width of 32 the 64 columns are halved, so texel 7 samples column 14, whose
    // red of 100 is 0x64.
    EXPECT_EQ(FakeTextureHost::Texel(texture.GetD3DTexture(), 7, 0), 0xFF640000u);
}

// Builds the cache bytes: width, height and two ignored values, then the pixels as 32-bit words.
// When pixelsWritten is not negative, it overrides the w * h count so the test can make truncated
// files.
std::vector<uint8_t> FastCache(int32_t w, int32_t h, uint32_t pixel, int32_t pixelsWritten = -1) {
    ByteWriter out;
    out.I32(w);
    out.I32(h);
    out.I32(999);  // texture size: ignored
    out.I32(999);
    // The count is taken in 64 bits so that 0x7FFFFFFF squared does not overflow.
    int64_t n = pixelsWritten < 0 ? int64_t{w} * h : pixelsWritten;
    for (int64_t i = 0; i < n; ++i) out.U32(pixel);
    return out.Bytes();
}

// Returns a nonzero count on every call, so a Load that ran this callback could not return 0.
HRESULT CountingFill(Texture*) {
    static int calls = 0;
    return ++calls;
}

TEST(TextureFastCache, WinsOverTheImageAndKeepsItsPixels) {
    FakeTextureHost host;
    host.images["c.bmp"] = SolidImage(32, 32, {1, 1, 1});
    host.files["c.bmp_fast"] = FastCache(32, 32, 0xFFFF00FFu);  // key colour with full alpha stays
    Texture texture("c", 0, -1, "c.bmp", 1, 0, 0, CountingFill, 0, 0, 0, 0);
    EXPECT_EQ(texture.Load(), 0);  // the fill callback does not run on this path
    EXPECT_EQ(host.loadImageCalls, 0);
    EXPECT_EQ(FakeTextureHost::Texel(texture.GetD3DTexture(), 31, 31), 0xFFFF00FFu);
}

TEST(TextureFastCache, ResamplesWhenTheSizesDiffer) {
    FakeTextureHost host;
    host.files["d.bmp_fast"] = FastCache(20, 10, 0x80112233u);
    Texture texture("d", 0, -1, "d.bmp", 1, 0, 0, nullptr, 0, 0, 0, 0);
    ASSERT_EQ(texture.Load(), 0);
    EXPECT_EQ(texture.GetWidth(), 20);
    EXPECT_EQ(texture.GetTextureWidth(), 32u);
    // The 20 x 10 cache goes into a 32-wide texture. Its pixels keep their alpha, and texel 20,
    // past the cache's width, holds the key pixel.
    EXPECT_EQ(FakeTextureHost::Texel(texture.GetD3DTexture(), 19, 9), 0x80112233u);
    EXPECT_EQ(FakeTextureHost::Texel(texture.GetD3DTexture(), 20, 0), 0x00FF00FFu);
}

TEST(TextureFastCache, DamagedCachesFallBackToTheImage) {
    const struct {
        const char* label;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"short_header", {1, 0, 0, 0, 2, 0}},
        {"pixels_cut_short", FastCache(32, 32, 0xFF000000u, 1000)},
        {"negative_width", FastCache(-4, 32, 0xFF000000u, 0)},
        {"zero_height", FastCache(32, 0, 0xFF000000u, 0)},
        {"huge_size", FastCache(0x7FFFFFFF, 0x7FFFFFFF, 0xFF000000u, 4)},
    };
    for (const auto& c : cases) {
        FakeTextureHost host;
        host.images["e.bmp"] = SolidImage(32, 32, {7, 8, 9});
        host.files["e.bmp_fast"] = c.bytes;
        Texture texture("e", 0, -1, "e.bmp", 1, 0, 0, nullptr, 0, 0, 0, 0);
        ASSERT_EQ(texture.Load(), 0) << c.label;
        EXPECT_EQ(host.loadImageCalls, 1) << c.label;
        EXPECT_EQ(texture.GetWidth(), 32) << c.label;
        EXPECT_EQ(FakeTextureHost::Texel(texture.GetD3DTexture(), 0, 0), 0xFF070809u) << c.label;
        // Whatever the cache path created has been released, leaving only the image's texture.
        EXPECT_EQ(host.LiveTextures(), 1u) << c.label;
    }
}

TEST(TextureFastCache, ALockFailureReleasesTheCacheTexture) {
    FakeTextureHost host;
    host.images["f.bmp"] = SolidImage(32, 32, {7, 8, 9});
    host.files["f.bmp_fast"] = FastCache(32, 32, 0xFF000000u);
    host.failLock = true;
    Texture texture("f", 0, -1, "f.bmp", 1, 0, 0, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(texture.Load(), E_FAIL);  // the image path's lock fails too; its texture stays, unfilled
    // One texture is created for the cache and released when its lock fails. A second is created
    // by the image path and kept although unfilled, so Load fails while IsLoaded is true.
    EXPECT_EQ(host.createCalls, 2);
    EXPECT_EQ(host.LiveTextures(), 1u);
    EXPECT_TRUE(texture.IsLoaded());
}

TEST(Texture, AMissingFileIsNotDecodedAgainUntilItAppears) {
    FakeTextureHost host;
    Texture texture("m", 0, -1, "m.bmp", 1, 0, 0, nullptr, 0, 0, 0, 0);
    // Five requests make only one file read and one decode, not one per frame.
    for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(texture.GetD3DTexture(), nullptr);
    EXPECT_EQ(host.loadImageCalls, 1);
    EXPECT_EQ(host.readFileCalls, 1);
    host.images["m.bmp"] = SolidImage(32, 32, {1, 2, 3});
    EXPECT_NE(texture.GetD3DTexture(), nullptr);
}

HRESULT FailingFill(Texture*) {
    return E_FAIL;
}
HRESULT MarkingFill(Texture* texture) {
    return texture->FillRect(0x0000FF, nullptr, 255);
}

TEST(Texture, LoadResults) {
    {
        FakeTextureHost host;
        host.device = false;
        Texture texture("x", 0, -1, "x.bmp", 1, 0, 0, nullptr, 0, 0, 0, 0);
        // Without a device Load fails, yet EnsureLoaded and Reload report 0 and nothing is
        // decoded.
        EXPECT_EQ(texture.Load(), E_FAIL);
        EXPECT_EQ(texture.EnsureLoaded(), 0);
        EXPECT_EQ(texture.Reload(), 0);
        EXPECT_EQ(host.loadImageCalls, 0);
    }
    {
        FakeTextureHost host;  // missing image: 0, or the callback's result
        Texture texture("x", 0, -1, "x.bmp", 1, 0, 0, FailingFill, 0, 0, 0, 0);
        EXPECT_EQ(texture.Load(), E_FAIL);
        EXPECT_FALSE(texture.IsLoaded());
    }
    {
        FakeTextureHost host;  // creation failure: no callback
        host.images["x.bmp"] = SolidImage(32, 32, {1, 2, 3});
        host.failCreate = true;
        Texture texture("x", 0, -1, "x.bmp", 1, 0, 0, MarkingFill, 0, 0, 0, 0);
        EXPECT_EQ(texture.Load(), E_FAIL);
        EXPECT_FALSE(texture.IsLoaded());
    }
    {
        FakeTextureHost host;  // a blank texture of no size
        // A zero width makes Load fail even though a callback is there to fill the texture.
        Texture texture("x", 0, -1, nullptr, 0, 0, 16, MarkingFill, 0, 0, 0, 0);
        EXPECT_EQ(texture.Load(), E_FAIL);
    }
}

TEST(Texture, BlankTextureSizesAndRunsItsCallback) {
    const struct {
        DWORD caps;
        UINT w, h;
    } cases[] = {{kNonPow2, 800, 600}, {0, 1024, 1024}};
    for (const auto& c : cases) {
        FakeTextureHost host;
        host.caps.textureCaps = c.caps;
        // Without the cap, 800 x 600 rounds up to 1024 x 1024; with the cap the size is kept.
        // MarkingFill covers the whole texture, so texel (799, 599) holds its colour.
        Texture texture("BackgroundTexture01", 0, -1, nullptr, 0, 800, 600, MarkingFill, 0, 0, 0, 0);
        ASSERT_EQ(texture.Load(), 0);
        EXPECT_EQ(texture.GetTextureWidth(), c.w);
        EXPECT_EQ(texture.GetTextureHeight(), c.h);
        EXPECT_FALSE(texture.IsScaledX());
        EXPECT_EQ(FakeTextureHost::Texel(texture.GetD3DTexture(), 799, 599), 0xFFFF0000u);
        // Reloading runs the callback again on the new texture.
        ASSERT_EQ(texture.Reload(), 0);
        EXPECT_EQ(FakeTextureHost::Texel(texture.GetD3DTexture(), 0, 0), 0xFFFF0000u);
        // Reload replaced the texture rather than adding one, so one live texture remains.
        EXPECT_EQ(host.LiveTextures(), 1u);
    }
}

TEST(Texture, ConstructionNamesAndFiles) {
    // After the reset, the first unnamed texture is 000 and the next takes 001. Without a file,
    // the generated name also serves as the file name. With the fifth argument 0, the given file
    // name is dropped.
    ResetUnknownTextureCounter();
    Texture unnamed(nullptr, 0, -1, nullptr, 1, 0, 0, nullptr, 0, 0, 0, 0);
    Texture second(nullptr, 0, -1, "file.bmp", 1, 0, 0, nullptr, 0, 0, 0, 0);
    Texture blank("b", 0, -1, "ignored.bmp", 0, 0, 0, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(unnamed.GetName(), "UnknownTexture000");
    EXPECT_STREQ(unnamed.GetFileName(), "UnknownTexture000");
    EXPECT_EQ(second.GetName(), "UnknownTexture001");
    EXPECT_STREQ(second.GetFileName(), "file.bmp");
    EXPECT_EQ(blank.GetFileName(), nullptr);
    EXPECT_FALSE(unnamed.IsLoaded());
    EXPECT_EQ(unnamed.GetKind(), 0);
}

TEST(Texture, ResizeChangesOnlyBlankTextures) {
    FakeTextureHost host;
    Texture blank("b", 0, -1, nullptr, 0, 64, 64, nullptr, 0, 0, 0, 0);
    ASSERT_EQ(blank.Load(), 0);
    blank.Resize(100, 50);
    // Resize drops the loaded texture, and asking for it again creates one at the new width.
    EXPECT_FALSE(blank.IsLoaded());
    ASSERT_NE(blank.GetD3DTexture(), nullptr);
    EXPECT_EQ(blank.GetTextureWidth(), 100u);
    Texture file("f", 0, -1, "f.bmp", 1, 10, 10, nullptr, 0, 0, 0, 0);
    // A texture with a file keeps the size it was constructed with.
    file.Resize(100, 50);
    EXPECT_EQ(file.GetWidth(), 10);
}

TEST(Texture, ColourKeyFollowsTheApplication) {
    FakeTextureHost host;
    // The host's key is green here, so a green image texel becomes the key pixel: green with zero
    // alpha.
    host.keyR = 0, host.keyG = 255, host.keyB = 0;
    host.images["g.bmp"] = SolidImage(32, 32, {0, 255, 0});
    Texture texture("g", 0, -1, "g.bmp", 1, 0, 0, nullptr, 0, 0, 0, 0);
    ASSERT_EQ(texture.Load(), 0);
    EXPECT_EQ(texture.GetColorKey(), 0x00FF00u);
    EXPECT_EQ(texture.GetKeyPixel(), 0x0000FF00u);
    EXPECT_EQ(FakeTextureHost::Texel(texture.GetD3DTexture(), 1, 1), 0x0000FF00u);
}

}  // namespace
