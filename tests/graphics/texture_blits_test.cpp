/*
 * Tests Texture's plain, keyed, tinted and stretched blits, composites, fills, recolouring and
 * saving on a FakeTextureHost, read back texel by texel. Grid gives each texel its own
 * coordinates, so a read-back shows which source texel landed where. Each test creates the host
 * before any texture, and sets host.formats before the Grid whose format it should choose. Clipped
 * rectangles are written back through the RECT pointers, and a blit that clips to nothing returns
 * E_FAIL.
 */
#include <gtest/gtest.h>

#include <memory>

#include "fake_texture_host.h"
#include "graphics/texture.h"

namespace {

// A loaded blank 32-bit texture whose texel (x, y) holds 0xFF000000 | x << 8 | y (or `fill` when given).
std::unique_ptr<Texture> Grid(int w, int h, int64_t fill = -1) {
    // Returns nullptr if Load fails; the loops then walk the size the loaded texture reports.
    auto t = std::make_unique<Texture>("grid", 0, -1, nullptr, 0, w, h, nullptr, 0, 0, 0, 0);
    if (t->Load() != 0) return nullptr;
    for (int y = 0; y < static_cast<int>(t->GetTextureHeight()); ++y)
        for (int x = 0; x < static_cast<int>(t->GetTextureWidth()); ++x)
            FakeTextureHost::SetTexel(t->GetD3DTexture(), x, y,
                                      fill >= 0 ? static_cast<uint32_t>(fill) : 0xFF000000u | (x << 8) | y);
    return t;
}

uint32_t At(Texture& t, int x, int y) {
    return FakeTextureHost::Texel(t.GetD3DTexture(), x, y);
}

TEST(TextureBlits, BlitFromClipsAtNegativePositions) {
    FakeTextureHost host;
    auto src = Grid(64, 64), dst = Grid(32, 32, 0);
    // Drawing at (-10, -5) drops 10 columns and 5 rows of the source, so destination (0, 0) gets
    // source (10, 5) and (31, 31) gets (41, 36).
    ASSERT_EQ(dst->BlitFrom(-10, -5, src.get(), nullptr, 0), 0);
    EXPECT_EQ(At(*dst, 0, 0), 0xFF000000u | (10 << 8) | 5);
    EXPECT_EQ(At(*dst, 31, 31), 0xFF000000u | (41 << 8) | 36);
}

TEST(TextureBlits, ANegativeSourceLeftMovesTheDestinationAndIsWrittenBack) {
    FakeTextureHost host;
    auto src = Grid(32, 32), dst = Grid(32, 32, 0);
    // A left edge of -3 is clipped to 0, and the destination moves 3 to the right to match: (3, 0)
    // gets source (0, 0), (2, 0) stays 0, and (10, 7) gets source (7, 7).
    RECT rect{-3, 0, 8, 8};
    ASSERT_EQ(dst->BlitFrom(0, 0, src.get(), &rect, 0), 0);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(At(*dst, 3, 0), 0xFF000000u);
    EXPECT_EQ(At(*dst, 2, 0), 0u);
    EXPECT_EQ(At(*dst, 10, 7), 0xFF000000u | (7 << 8) | 7);
}

TEST(TextureBlits, ClippedToNothingFailsAndChangesNothing) {
    const struct {
        const char* label;
        int x, y;
        bool useRect;
        RECT rect;
    } cases[] = {{"right_of_destination", 40, 0, false, {}},
                 {"below_destination", 0, 32, false, {}},
                 {"empty_rect", 0, 0, true, {4, 4, 4, 8}},
                 {"inverted_rect", 0, 0, true, {8, 8, 4, 4}},
                 {"rect_left_of_source", 0, 0, true, {-20, 0, -10, 8}}};
    for (const auto& c : cases) {
        FakeTextureHost host;
        auto src = Grid(32, 32), dst = Grid(32, 32, 0);
        RECT rect = c.rect;
        // BlitFrom and TintBlitFrom must both refuse each case and leave texel (0, 0) at its fill
        // of 0.
        EXPECT_EQ(dst->BlitFrom(c.x, c.y, src.get(), c.useRect ? &rect : nullptr, 0), E_FAIL) << c.label;
        EXPECT_EQ(dst->TintBlitFrom(c.x, c.y, src.get(), c.useRect ? &rect : nullptr, 0, 0xFFFFFF), E_FAIL)
            << c.label;
        EXPECT_EQ(At(*dst, 0, 0), 0u) << c.label;
    }
    FakeTextureHost host;
    auto dst = Grid(32, 32, 0);
    EXPECT_EQ(dst->BlitFrom(0, 0, nullptr, nullptr, 0), E_FAIL);
}

TEST(TextureBlits, ExtremeRectanglesClipSafely) {
    // The extremes of a 32-bit LONG, so that any width or offset computed from these rectangles
    // overflows unless clipping guards it.
    constexpr LONG kMin = -2147483647 - 1, kMax = 2147483647;
    const RECT cases[] = {
        {kMin, kMin, kMax, kMax}, {kMin, 0, kMin + 1, 8}, {0, 0, kMax, 8}, {kMax - 1, 0, kMax, 8}};
    for (const RECT& c : cases) {
        FakeTextureHost host;
        auto src = Grid(32, 32), dst = Grid(32, 32, 0);
        RECT a = c, b = c, d = c, e = c;
        // Return values are ignored; the test passes as long as every call returns.
        dst->BlitFrom(kMax, kMin, src.get(), &a, 1);
        dst->StretchBlitFrom(&b, src.get(), &d);
        dst->StretchCopyFrom(&e, src.get(), nullptr, 0);
        RECT f = c;
        dst->FillRect(0xFF, &f, 255);
        ASSERT_EQ(dst->SetCompositeSource(src.get()), 0);
        dst->AddCompositeBlit(kMin, kMax, &c, 0);
        dst->RunComposite();
    }
}

TEST(TextureBlits, ATextureCannotBlitIntoItself) {
    FakeTextureHost host;
    auto t = Grid(32, 32);
    EXPECT_EQ(t->BlitFrom(4, 4, t.get(), nullptr, 0), E_FAIL);
    EXPECT_EQ(t->StretchBlitFrom(nullptr, t.get(), nullptr), E_FAIL);
    EXPECT_EQ(At(*t, 4, 4), 0xFF000000u | (4 << 8) | 4);
}

TEST(TextureBlits, KeyedBlitLeavesTransparentKeyTexelsOut) {
    FakeTextureHost host;
    // The last BlitFrom argument 1 asks for a keyed blit. Only the key colour with zero alpha is
    // skipped; with full alpha it is copied like any other texel.
    auto src = Grid(32, 32, 0xFF123456u), dst = Grid(32, 32, 0xFFABCDEFu);
    FakeTextureHost::SetTexel(src->GetD3DTexture(), 1, 1, 0x00FF00FFu);  // key colour made transparent
    FakeTextureHost::SetTexel(src->GetD3DTexture(), 2, 1, 0xFFFF00FFu);  // key colour with full alpha
    ASSERT_EQ(dst->BlitFrom(0, 0, src.get(), nullptr, 1), 0);
    EXPECT_EQ(At(*dst, 1, 1), 0xFFABCDEFu);
    EXPECT_EQ(At(*dst, 2, 1), 0xFFFF00FFu);
    EXPECT_EQ(At(*dst, 0, 0), 0xFF123456u);
}

TEST(TextureBlits, BlitConvertsBetweenFormats) {
    FakeTextureHost host;
    auto src = Grid(32, 32, 0xFF00FF00u);
    host.formats = {kTexFmtA4R4G4B4};
    auto dst = Grid(32, 32, 0);
    ASSERT_EQ(dst->GetBitsPerPixel(), 16);
    ASSERT_EQ(dst->BlitFrom(0, 0, src.get(), nullptr, 0), 0);
    // 0xFF00FF00 packed into A4R4G4B4 keeps the top nibble of each channel: alpha F, red 0, green
    // F, blue 0, giving 0xF0F0.
    EXPECT_EQ(At(*dst, 5, 5), 0xF0F0u);
}

TEST(TextureBlits, TintKeepsTheChannelsOfTheTint) {
    FakeTextureHost host;
    auto src = Grid(32, 32, 0x80C08040u), dst = Grid(32, 32, 0);
    // The tint is given with red in the low byte. 0x0000FF keeps only red (C0), while 0x808080
    // roughly halves each channel (C0, 80, 40 become 60, 40, 20). Alpha 0x80 stays in both.
    ASSERT_EQ(dst->TintBlitFrom(0, 0, src.get(), nullptr, 0, 0x0000FF), 0);
    EXPECT_EQ(At(*dst, 4, 4), 0x80C00000u);
    ASSERT_EQ(dst->TintBlitFrom(0, 0, src.get(), nullptr, 0, 0x808080), 0);
    EXPECT_EQ(At(*dst, 4, 4), 0x80604020u);
}

TEST(TextureBlits, StretchSamplesBilinearlyWhenScaling) {
    FakeTextureHost host;
    auto src = Grid(32, 32, 0xFF000000u), dst = Grid(64, 64, 0xFF000000u);
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y)
            FakeTextureHost::SetTexel(src->GetD3DTexture(), x, y, x % 2 ? 0xFFC80000u : 0xFF640000u);
    // Source columns alternate red 100 and 200. At twice the size, destination x = 1 samples
    // source x = 0.5 and gets 150 (0x96).
    RECT destRect{0, 0, 20, 20}, sourceRect{0, 0, 10, 10};
    ASSERT_EQ(dst->StretchBlitFrom(&destRect, src.get(), &sourceRect), 0);
    EXPECT_EQ(At(*dst, 0, 0), 0xFF640000u);
    EXPECT_EQ(At(*dst, 1, 0), 0xFF960000u);  // halfway between 100 and 200
    RECT same{0, 0, 10, 10}, sameSource{0, 0, 10, 10};
    ASSERT_EQ(dst->StretchBlitFrom(&same, src.get(), &sameSource), 0);
    EXPECT_EQ(At(*dst, 1, 0), 0xFFC80000u);  // point samples at scale 1
}

TEST(TextureBlits, StretchBlendsBySourceAlpha) {
    const struct {
        const char* label;
        uint32_t source, dest, expected;
    } cases[] = {{"half_over_opaque", 0x80FF0000u, 0xFF0000FFu, 0xFE80007Eu},
                 {"over_transparent", 0x80FF0000u, 0x000000FFu, 0x80FF0000u},
                 {"transparent_source", 0x00FF0000u, 0xFF0000FFu, 0xFF0000FFu},
                 {"opaque_source", 0xFF00FF00u, 0xFF0000FFu, 0xFF00FF00u}};
    for (const auto& c : cases) {
        FakeTextureHost host;
        auto src = Grid(32, 32, c.source), dst = Grid(32, 32, c.dest);
        ASSERT_EQ(dst->StretchBlitFrom(nullptr, src.get(), nullptr), 0) << c.label;
        EXPECT_EQ(At(*dst, 3, 3), c.expected) << c.label;
    }
}

TEST(TextureBlits, StretchClipsANegativeDestinationByTheScale) {
    FakeTextureHost host;
    auto src = Grid(32, 32), dst = Grid(64, 64, 0);
    // At scale 2, the 20 clipped destination columns are 10 source columns, so source left moves
    // to 10 and destination (0, 0) gets source (10, 0).
    RECT destRect{-20, 0, 44, 64}, sourceRect{0, 0, 32, 32};  // scale 2
    ASSERT_EQ(dst->StretchCopyFrom(&destRect, src.get(), &sourceRect, 1), 0);
    EXPECT_EQ(destRect.left, 0);
    EXPECT_EQ(sourceRect.left, 10);
    EXPECT_EQ(At(*dst, 0, 0), 0xFF000000u | (10 << 8));
    RECT nothing{0, 0, 0, 10};
    EXPECT_EQ(dst->StretchCopyFrom(&nothing, src.get(), nullptr, 0), E_FAIL);
}

TEST(TextureBlits, KeyedCopiesCompareInTheDestinationFormat) {
    FakeTextureHost host;
    auto src = Grid(32, 32, 0xFF123456u);
    // In the A4R4G4B4 destination, 0x00FE01FE and 0x00FF00FF both pack to the key 0x0F0F and are
    // skipped. 0xFF123456 packs to 0xF135 from the top nibbles, and 0xFFFF00FF to 0xFF0F, which
    // differs from the key only in alpha.
    FakeTextureHost::SetTexel(src->GetD3DTexture(), 2, 2, 0x00FE01FEu);  // packs to the 16-bit key
    FakeTextureHost::SetTexel(src->GetD3DTexture(), 3, 2, 0x00FF00FFu);
    FakeTextureHost::SetTexel(src->GetD3DTexture(), 5, 2, 0xFFFF00FFu);  // key colour with alpha: kept
    host.formats = {kTexFmtA4R4G4B4};
    auto dst = Grid(32, 32, 0x1234);
    ASSERT_EQ(dst->GetKeyPixel(), 0x0F0Fu);
    RECT whole{0, 0, 32, 32};
    ASSERT_EQ(dst->StretchCopyFrom(&whole, src.get(), nullptr, 1), 0);
    EXPECT_EQ(At(*dst, 2, 2), 0x1234u);
    EXPECT_EQ(At(*dst, 3, 2), 0x1234u);
    EXPECT_EQ(At(*dst, 4, 2), 0xF135u);
    EXPECT_EQ(At(*dst, 5, 2), 0xFF0Fu);
    // Refills the destination so that each keyed path below starts from the same texels.
    auto reset = [&] {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) FakeTextureHost::SetTexel(dst->GetD3DTexture(), x, y, 0x1234);
    };
    reset();
    ASSERT_EQ(dst->SetCompositeSource(src.get()), 0);
    // The composite is placed at x = 10 and the tint at x = 20, so each keyed texel is read at the
    // same offset from its blit.
    ASSERT_EQ(dst->AddCompositeBlit(10, 0, nullptr, 1), 0);
    ASSERT_EQ(dst->RunComposite(), 0);
    EXPECT_EQ(At(*dst, 12, 2), 0x1234u);
    EXPECT_EQ(At(*dst, 14, 2), 0xF135u);
    reset();
    ASSERT_EQ(dst->TintBlitFrom(20, 0, src.get(), nullptr, 1, 0xFFFFFF), 0);
    EXPECT_EQ(At(*dst, 22, 2), 0x1234u);
    EXPECT_EQ(At(*dst, 24, 2), 0xF135u);
}

TEST(TextureBlits, CompositeRunsRecordedBlitsInOrder) {
    FakeTextureHost host;
    auto src = Grid(32, 32), dst = Grid(32, 32, 0);
    EXPECT_EQ(dst->AddCompositeBlit(0, 0, nullptr, 0), E_FAIL);  // no source yet
    EXPECT_EQ(dst->RunComposite(), E_FAIL);
    ASSERT_EQ(dst->SetCompositeSource(src.get()), 0);
    EXPECT_EQ(dst->RunComposite(), 0);  // nothing recorded: clears the source
    EXPECT_FALSE(dst->HasCompositeSource());

    ASSERT_EQ(dst->SetCompositeSource(src.get()), 0);
    RECT part{0, 0, 4, 4};
    // The 4-by-4 part lands whole at x = 0 instead of losing its left 5 columns: (0..3, 2..5) get
    // source (0..3, 0..3) and column 4 stays 0.
    ASSERT_EQ(dst->AddCompositeBlit(-5, 2, &part, 0), 0);  // drawn at x = 0, its left part kept
    RECT empty{3, 3, 3, 9};
    EXPECT_EQ(dst->AddCompositeBlit(0, 0, &empty, 0), E_FAIL);
    EXPECT_EQ(dst->GetCompositeBlitCount(), 1u);
    ASSERT_EQ(dst->RunComposite(), 0);
    EXPECT_EQ(At(*dst, 0, 2), 0xFF000000u);
    EXPECT_EQ(At(*dst, 3, 5), 0xFF000000u | (3 << 8) | 3);
    EXPECT_EQ(At(*dst, 4, 2), 0u);
    EXPECT_FALSE(dst->HasCompositeSource());

    ASSERT_EQ(dst->SetCompositeSource(src.get()), 0);
    ASSERT_EQ(dst->AddCompositeBlit(0, 0, nullptr, 0), 0);
    dst->Release();  // a release discards the composite
    EXPECT_FALSE(dst->HasCompositeSource());
    EXPECT_EQ(dst->GetCompositeBlitCount(), 0u);
}

TEST(TextureFill, FillRectUsesTheKeyRule) {
    const struct {
        uint32_t colour;
        uint32_t texel;
    } cases[] = {{0xFF00FF, 0x00FF00FFu}, {0xFF0000, 0xFF0000FFu}};
    for (const auto& c : cases) {
        FakeTextureHost host;
        auto t = Grid(32, 32, 0);
        ASSERT_EQ(t->FillRect(c.colour, nullptr, 255), 0);
        EXPECT_EQ(At(*t, 31, 31), c.texel);
    }
    FakeTextureHost host;
    auto t = Grid(32, 32, 0);
    RECT rect{30, 0, 40, 2};
    // Right edge 40 is clipped to 32 and written back. The alpha argument 128 becomes the texel's
    // 0x80.
    ASSERT_EQ(t->FillRect(0x0000FF, &rect, 128), 0);
    EXPECT_EQ(rect.right, 32);
    EXPECT_EQ(At(*t, 31, 1), 0x80FF0000u);
    EXPECT_EQ(At(*t, 29, 1), 0u);
    RECT outside{40, 0, 50, 2};
    EXPECT_EQ(t->FillRect(0x0000FF, &outside, 128), E_FAIL);
}

TEST(TextureFill, RecolorMovesTowardsTheBrightnessCurve) {
    FakeTextureHost host;
    auto t = Grid(32, 32, 0xFF000000u);
    FakeTextureHost::SetTexel(t->GetD3DTexture(), 1, 0, 0x80FFFFFFu);
    // The first call changes nothing. The second turns black into grey 63, keeps white, and keeps
    // the texel's alpha of 0x80.
    ASSERT_EQ(t->Recolor(0.0f, 255, 0, 0, 1.0f, 1.0f), 0);
    EXPECT_EQ(At(*t, 0, 0), 0xFF000000u);
    ASSERT_EQ(t->Recolor(1.0f, 255, 0, 0, 0.0f, 1.0f), 0);
    EXPECT_EQ(At(*t, 0, 0), 0xFF3F3F3Fu);  // black becomes grey 63
    EXPECT_EQ(At(*t, 1, 0), 0x80FFFFFFu);  // white stays, alpha kept
}

TEST(TextureFill, SaveAsBitmapWritesOnlyLoadedTextures) {
    FakeTextureHost host;
    Texture unloaded("u", 0, -1, nullptr, 0, 32, 32, nullptr, 0, 0, 0, 0);
    // An unloaded texture returns 0 but saves nothing and is not loaded by the call.
    EXPECT_EQ(unloaded.SaveAsBitmap("u.bmp"), 0);
    EXPECT_TRUE(host.saved.empty());
    EXPECT_FALSE(unloaded.IsLoaded());
    auto t = Grid(32, 32, 0x40102030u);
    EXPECT_EQ(t->SaveAsBitmap("t.bmp"), 0);
    ASSERT_EQ(host.saved.count("t.bmp"), 1u);
    const TextureImage& image = host.saved["t.bmp"];
    EXPECT_EQ(image.width, 32);
    // The saved picture has red 0x10 from texel 0x40102030, and alpha 255 where the texel had
    // 0x40.
    EXPECT_EQ(image.rgba[0], 0x10);
    EXPECT_EQ(image.rgba[3], 255);
}

}  // namespace
