/*
 * Tests AnimTexture, which reads a frame table file derived from its image name and registers one
 * host texture for each part read, and NumberedAnimTexture, which registers one whole texture for
 * each frame. Each case builds a FakeGraphicsHosts, stores table bytes in its files map under the
 * derived .DAT name, then checks the frames returned and the textures the animation registered in
 * the host. Frame lookups by time and by index clamp into range. Point and hit queries are passed
 * on to the part texture at the frame's offset, and the fake records what it was asked.
 */
#include "graphics/anim_texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fake_graphics_hosts.h"
#include "graphics/numbered_anim_texture.h"

namespace {

// shop_fx.png: frames of 64 x 32, one part with three frames side by side.
std::vector<uint8_t> ShopFxTable() {
    // Layout as read: width, height, part count, then for each part a frame count followed by
    // three words per frame. The first of these words (9 here) does not become the frame's part;
    // the other two are left and top.
    return Words({64, 32, 1, 3, 9, 0, 0, 9, 64, 0, 9, 128, 0});
}

// Two parts of two frames each.
std::vector<uint8_t> TwoPartTable() {
    // Part 0 has frames (0,0) and (16,0); part 1 has frames (0,8) and (16,8), one frame height
    // lower.
    return Words({16, 8, 2, 2, 0, 0, 0, 0, 16, 0, 2, 0, 0, 8, 0, 16, 8});
}

// right and bottom are expected to be left + width and top + height; part is the number of the
// block the frame record sits in.
struct FrameRect {
    int left, top, right, bottom, part;
};

void ExpectFrame(const AnimFrame* f, FrameRect want, const char* what) {
    ASSERT_NE(f, nullptr) << what;
    EXPECT_EQ(f->left, want.left) << what;
    EXPECT_EQ(f->top, want.top) << what;
    EXPECT_EQ(f->right, want.right) << what;
    EXPECT_EQ(f->bottom, want.bottom) << what;
    EXPECT_EQ(f->part, want.part) << what;
}

TEST(AnimTexture, ReadsTheFrameTableAndRegistersItsPart) {
    FakeGraphicsHosts host;
    host.files["SHOP_FX.DAT"] = ShopFxTable();
    host.AddOtherTextures(5);
    // Going by what the fake records, the arguments after the name reach the part texture as
    // preload, state tag, kind, mip levels, power-of-two flag and nearest flag. Mip levels 3
    // arrive as 1 here because the kind is 2.
    AnimTexture anim("shop_fx.png", 0, 1, -1, 2, 3, 0, 0);

    EXPECT_STREQ(anim.GetName(), "shop_fx.png");
    EXPECT_EQ(anim.GetFrameWidth(), 64);
    EXPECT_EQ(anim.GetFrameHeight(), 32);
    EXPECT_EQ(anim.GetPartCount(), 1);
    ASSERT_EQ(anim.GetFrameCount(), 3);
    ExpectFrame(anim.GetFrame(0), {0, 0, 64, 32, 0}, "frame 0");
    ExpectFrame(anim.GetFrame(1), {64, 0, 128, 32, 0}, "frame 1");
    ExpectFrame(anim.GetFrame(2), {128, 0, 192, 32, 0}, "frame 2");

    // Five other textures were registered first, so the single part becomes host index 5.
    EXPECT_EQ(anim.GetFirstPartTexture(), 5);
    FakeTexture* part = host.Fake(5);
    EXPECT_EQ(part->name, "SHOP_FX_part00.PNG");
    EXPECT_EQ(part->kind, 2);
    EXPECT_EQ(part->mipLevels, 1);
    EXPECT_EQ(part->preload, 1);
    EXPECT_EQ(part->stateTag, -1);
    EXPECT_FALSE(part->loaded) << "registering loads nothing";
}

TEST(AnimTexture, ChoosesFramesByTimeAndByIndex) {
    FakeGraphicsHosts host;
    host.files["SHOP_FX.DAT"] = ShopFxTable();
    AnimTexture anim("shop_fx.png", 0, 0, -1, 2, 1, 0, 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The frame is t times the frame count, rounded down and clamped to 0..2. For example, 0.33 x
    // 3 = 0.99 gives 0, 0.34 x 3 = 1.02 gives 1, and 1.0 x 3 = 3 is clamped to 2. NaN and negative
    // times give 0; infinity gives 2.
    const struct {
        float t;
        int frame;
    } times[] = {{0.0f, 0}, {0.33f, 0}, {0.34f, 1}, {0.5f, 1}, {0.999f, 2},
                 {1.0f, 2}, {7.0f, 2},  {-1.0f, 0}, {nan, 0},  {std::numeric_limits<float>::infinity(), 2}};
    for (const auto& c : times) {
        EXPECT_EQ(anim.GetFrameAtTime(c.t), anim.GetFrame(c.frame)) << "t = " << c.t;
    }
    // Indexes are clamped instead of failing: -5 becomes 0, and 3 and 1000 become 2.
    const struct { int index, frame; } indexes[] = {{-5, 0}, {0, 0}, {2, 2}, {3, 2}, {1000, 2}};
    for (const auto& c : indexes) {
        EXPECT_EQ(anim.GetFrame(c.index), anim.GetFrame(c.frame)) << "index " << c.index;
    }
}

TEST(AnimTexture, FramesOfTheSecondPartUseTheNextTexture) {
    FakeGraphicsHosts host;
    host.files["TWO.DAT"] = TwoPartTable();
    host.AddOtherTextures(2);
    // Two other textures come first, so part 0 becomes host texture 2 and part 1 becomes host
    // texture 3. The last two arguments become the pow2 and nearest flags.
    AnimTexture anim("two.bmp", 0, 0, -1, 0, 1, 1, 1);
    ASSERT_EQ(anim.GetFrameCount(), 4);
    ASSERT_EQ(anim.GetPartCount(), 2);
    EXPECT_EQ(host.Fake(2)->name, "TWO_part00.BMP");
    EXPECT_EQ(host.Fake(3)->name, "TWO_part01.BMP");
    EXPECT_EQ(host.Fake(3)->kind, 0);
    EXPECT_EQ(host.Fake(3)->pow2, 1);
    EXPECT_EQ(host.Fake(3)->nearest, 1);

    // Frames 2 and 3 belong to part 1, so they use first part texture + 1 = 3. Their rectangles
    // start at the table's top 8 and add height 8, giving bottom 16.
    const struct {
        int frame;
        int texture;
        FrameRect rect;
    } cases[] = {{0, 2, {0, 0, 16, 8, 0}},
                 {1, 2, {16, 0, 32, 8, 0}},
                 {2, 3, {0, 8, 16, 16, 1}},
                 {3, 3, {16, 8, 32, 16, 1}}};
    for (const auto& c : cases) {
        int rect[4] = {};
        EXPECT_EQ(anim.GetFrameTexture(c.frame, rect), host.GetTexture(c.texture)) << "frame " << c.frame;
        EXPECT_EQ(rect[0], c.rect.left);
        EXPECT_EQ(rect[1], c.rect.top);
        EXPECT_EQ(rect[2], c.rect.right);
        EXPECT_EQ(rect[3], c.rect.bottom);
        EXPECT_EQ(anim.GetD3DTexture(c.frame), AsD3D(host.Fake(c.texture)));
    }
    // Time 1.0 clamps to frame 3, which is in part 1. A null rectangle still returns the texture.
    EXPECT_EQ(anim.GetFrameTextureAtTime(1.0f, nullptr), host.GetTexture(3));
    EXPECT_EQ(anim.GetTexture(0), nullptr) << "this kind hands out textures only with their rectangle";
    EXPECT_EQ(anim.GetTextureAtTime(0.5f), nullptr);
}

TEST(AnimTexture, DerivesItsFileNamesFromTheImageName) {
    // The table name is the upper-cased name cut at the extension the search finds, including
    // everything after it, plus .DAT. The part name keeps that extension, upper-cased. Directory
    // parts stay as they are. A name with no searched extension gives an empty table name.
    const struct {
        const char* name;
        const char* table;
        const char* part0;
    } cases[] = {
        {"shop_fx.png", "SHOP_FX.DAT", "SHOP_FX_part00.PNG"},
        {"mouse01.bmp", "MOUSE01.DAT", "MOUSE01_part00.BMP"},
        {"A.JPEG.PNG", "A.DAT", "A_part00.JPEG"},  // .JPEG comes before .PNG in the search
        {"x.jpg.tga", "X.DAT", "X_part00.JPG"},
        {"dir\\Walk.Pcx", "DIR\\WALK.DAT", "DIR\\WALK_part00.PCX"},
        {"noext", "", ""},
    };
    for (const auto& c : cases) {
        FakeGraphicsHosts host;
        EXPECT_EQ(AnimTexture::FrameTableName(c.name), c.table) << c.name;
        // An empty table name means there is nothing to load, so no animation is built for that
        // case.
        if (!*c.table) continue;
        host.files[c.table] = Words({4, 4, 1, 1, 0, 0, 0});
        AnimTexture anim(c.name, 0, 0, -1, 0, 1, 0, 0);
        ASSERT_EQ(host.textures.size(), 1u) << c.name;
        EXPECT_EQ(host.textures[0]->name, c.part0) << c.name;
    }
    // The part number is always written with two digits.
    EXPECT_EQ(AnimTexture::PartFileName("RUN", 12, ".GIF"), "RUN_part12.GIF");
}

TEST(AnimTexture, KindDecidesWhichTexturesThePartsBecome) {
    // Kinds 0 and 1 both register their parts as kind 0, and kind 2 stays 2. Kinds 3 and -1
    // register nothing, yet the frames are still read from the table.
    const struct {
        int kind;
        int registered;  // -1: nothing
    } cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, -1}, {-1, -1}};
    for (const auto& c : cases) {
        FakeGraphicsHosts host;
        host.files["SHOP_FX.DAT"] = ShopFxTable();
        AnimTexture anim("shop_fx.png", 0, 0, -1, c.kind, 4, 0, 0);
        EXPECT_EQ(anim.GetFrameCount(), 3) << "kind " << c.kind << " still reads its frames";
        if (c.registered < 0) {
            EXPECT_TRUE(host.textures.empty()) << "kind " << c.kind;
            EXPECT_EQ(anim.GetFirstPartTexture(), -1);
            // Without a part texture, every lookup returns null or false and the rectangle is left
            // as it was.
            int rect[4] = {7, 7, 7, 7};
            EXPECT_EQ(anim.GetFrameTexture(1, rect), nullptr);
            EXPECT_EQ(rect[0], 7) << "no rectangle without a texture";
            EXPECT_EQ(anim.GetD3DTextureAtTime(0.5f), nullptr);
            EXPECT_FALSE(anim.IsOpaqueAt(0.0f, 1, 1));
            EXPECT_FALSE(anim.HitTest(0.0f, 1, 1, 2));
        } else {
            ASSERT_EQ(host.textures.size(), 1u);
            EXPECT_EQ(host.textures[0]->kind, c.registered) << "kind " << c.kind;
        }
    }
}

TEST(AnimTexture, WithoutExtensionOrTableItIsEmpty) {
    const struct {
        const char* name;
        bool tableThere;
    } cases[] = {{"cursor", true}, {"cursor.png", false}, {nullptr, false}};
    // A name without an extension, a missing table file or a null name each leave no frames, no
    // parts and no registered textures.
    for (const auto& c : cases) {
        FakeGraphicsHosts host;
        host.files["CURSOR.DAT"] = ShopFxTable();
        if (!c.tableThere) host.files.clear();
        AnimTexture anim(c.name, 0, 0, -1, 2, 1, 0, 0);
        EXPECT_EQ(anim.GetFrameCount(), 0);
        EXPECT_EQ(anim.GetPartCount(), 0);
        EXPECT_EQ(anim.GetFrame(0), nullptr);
        EXPECT_EQ(anim.GetFrameAtTime(0.5f), nullptr);
        EXPECT_EQ(anim.GetFrameTexture(0, nullptr), nullptr);
        EXPECT_TRUE(host.textures.empty());
    }
}

TEST(AnimTexture, NamelessAnimationsAreNumberedAcrossBothKinds) {
    FakeGraphicsHosts host;
    // Nameless animations of both classes share one counter, numbered with three digits in
    // construction order.
    AnimTexture a(nullptr, 0, 0, -1, 0, 1, 0, 0);
    NumberedAnimTexture b(nullptr, 0, 0, -1, 0, 1, 0, 0);
    AnimTexture c(nullptr, 0, 0, -1, 0, 1, 0, 0);
    EXPECT_STREQ(a.GetName(), "UnknownAnimTexture000");
    EXPECT_STREQ(b.GetName(), "UnknownAnimTexture001");
    EXPECT_STREQ(c.GetName(), "UnknownAnimTexture002");
}

// Damaged tables: a record cut short reads as zeros; records wholly past the end are not made.
TEST(AnimTexture, ShortAndDamagedTablesStayWithinTheFile) {
    // Header 8 x 8, one part with two frames. The first frame is (0,5,6); the second has its first
    // word 0 and then only the first byte of its left.
    std::vector<uint8_t> cutInFrame = Words({8, 8, 1, 2, 0, 5, 6, 0});
    cutInFrame.push_back(3);  // one byte of the second frame's left
    // Traces: "huge part count" reads one part with one frame at (1,2), giving right 9 and bottom
    // 10, then makes no second part because no bytes remain. "huge frame count" and "frame cut
    // inside" read the second frame's left as 3 and its missing top as 0. "negative counts" still
    // makes a part, but with no frames. "wrapping corner" gives right = 0x7FFFFFFF + 8, which
    // wraps to -2147483641.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int frames, parts;
        FrameRect last;
    } cases[] = {
        {"empty file", {}, 0, 0, {}},
        {"header only", Words({8, 8}), 0, 0, {}},
        {"huge part count", Words({8, 8, 0x7FFFFFFF, 1, 0, 1, 2}), 1, 1, {1, 2, 9, 10, 0}},
        {"huge frame count", Words({8, 8, 1, 0x7FFFFFFF, 0, 1, 2, 0, 3}), 2, 1, {3, 0, 11, 8, 0}},
        {"frame cut inside", cutInFrame, 2, 1, {3, 0, 11, 8, 0}},
        {"negative counts", Words({8, 8, 1, -4, 0, 1, 2}), 0, 1, {}},
        {"second part missing", Words({8, 8, 2, 1, 0, 4, 4}), 1, 1, {4, 4, 12, 12, 0}},
        {"wrapping corner", Words({8, 8, 1, 1, 0, 0x7FFFFFFF, 0}), 1, 1, {0x7FFFFFFF, 0, -2147483641, 8, 0}},
    };
    for (const auto& c : cases) {
        FakeGraphicsHosts host;
        host.files["BAD.DAT"] = c.bytes;
        AnimTexture anim("bad.png", 0, 0, -1, 0, 1, 0, 0);
        EXPECT_EQ(anim.GetFrameCount(), c.frames) << c.what;
        EXPECT_EQ(anim.GetPartCount(), c.parts) << c.what;
        // One texture is registered per part read, including a part that has no frames.
        EXPECT_EQ(static_cast<int>(host.textures.size()), c.parts) << c.what;
        if (c.frames > 0) ExpectFrame(anim.GetFrame(c.frames - 1), c.last, c.what);
    }
}

TEST(AnimTexture, PointQueriesStayInsideTheFrame) {
    FakeGraphicsHosts host;
    host.files["SHOP_FX.DAT"] = ShopFxTable();
    AnimTexture anim("shop_fx.png", 0, 0, -1, 2, 1, 0, 0);
    FakeTexture* part = host.Fake(0);
    // t 0.5 x 3 = 1.5 picks frame 1, so points are checked against 0..63 x 0..31. A point inside
    // is asked of the part at (left + x, top + y). A point outside returns false without asking
    // the part.
    const struct {
        int x, y;
        bool asked;
    } cases[] = {{0, 0, true},   {63, 31, true}, {64, 0, false},
                 {0, 32, false}, {-1, 0, false}, {0, -1, false}};
    for (const auto& c : cases) {
        part->opaqueAsks.clear();
        EXPECT_EQ(anim.IsOpaqueAt(0.5f, c.x, c.y), c.asked) << c.x << "," << c.y;
        if (c.asked) {
            ASSERT_EQ(part->opaqueAsks.size(), 1u);
            EXPECT_EQ(part->opaqueAsks[0], (std::vector<int>{64 + c.x, c.y})) << "frame 1 starts at x 64";
        } else {
            EXPECT_TRUE(part->opaqueAsks.empty());
        }
    }
    // t 1.0 picks frame 2 at left 128, so x 2.5 becomes 130.5, y is offset by top 0, and the last
    // argument is passed on unchanged.
    EXPECT_TRUE(anim.HitTest(1.0f, 2.5f, 3.0f, 4.0f));
    ASSERT_EQ(part->hitAsks.size(), 1u);
    EXPECT_EQ(part->hitAsks[0], (std::vector<float>{130.5f, 3.0f, 4.0f}));
    EXPECT_EQ(part->hitBounds[0], (std::vector<int>{128, 0, 192, 32})) << "the frame bounds the box";
}

// Frames near the ends of the int range: right and bottom wrap, yet width and height are still the table's
// own, and the point asked of the part texture wraps the same way (the texture then refuses it).
TEST(AnimTexture, WrappedFramesKeepTheirSizeInPointQueries) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Containment is checked against width and height, not the wrapped right and bottom, so the
    // asked point wraps. For example, 0x7FFFFFF0 + 20 is kMin + 4, kMax + (kMax - 1) wraps to -3,
    // and kMin + (kMax - 1) is -2. A negative width admits no point at all.
    const struct {
        const char* what;
        int32_t width, height, left, top;
        int32_t x, y;
        bool asked;
        int32_t askX, askY;
    } cases[] = {
        {"one pixel at the right end", 1, 1, 0x7FFFFFF0, 0, 0, 0, true, 0x7FFFFFF0, 0},
        {"one pixel, next column", 1, 1, 0x7FFFFFF0, 0, 1, 0, false, 0, 0},
        {"wide frame, first column", 64, 32, 0x7FFFFFF0, 0, 0, 5, true, 0x7FFFFFF0, 5},
        {"wide frame past the end", 64, 32, 0x7FFFFFF0, 0, 20, 0, true, kMin + 4, 0},
        {"wide frame, last pixel", 64, 32, 0x7FFFFFF0, 0, 63, 31, true, kMin + 47, 31},
        {"wide frame, one past", 64, 32, 0x7FFFFFF0, 0, 64, 0, false, 0, 0},
        {"tall frame at the bottom end", 8, kMax, 0, kMax, 0, kMax - 1, true, 0, -3},
        {"frame from the lowest corner", kMax, 1, kMin, 0, kMax - 1, 0, true, -2, 0},
        {"negative width", -8, 8, 100, 0, 0, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        FakeGraphicsHosts host;
        host.files["EDGE.DAT"] = Words({c.width, c.height, 1, 1, 0, c.left, c.top});
        AnimTexture anim("edge.png", 0, 0, -1, 0, 1, 0, 0);
        FakeTexture* part = host.Fake(0);
        ASSERT_NE(part, nullptr) << c.what;
        EXPECT_EQ(anim.IsOpaqueAt(0.0f, c.x, c.y), c.asked) << c.what;
        if (c.asked) {
            ASSERT_EQ(part->opaqueAsks.size(), 1u) << c.what;
            EXPECT_EQ(part->opaqueAsks[0], (std::vector<int>{c.askX, c.askY})) << c.what;
        } else {
            EXPECT_TRUE(part->opaqueAsks.empty()) << c.what;
        }
    }
}

TEST(AnimTexture, LoadsAndReleasesEveryPart) {
    FakeGraphicsHosts host;
    host.files["TWO.DAT"] = TwoPartTable();
    // One other texture is registered first, so this animation's parts are host textures 1 and 2.
    host.AddOtherTextures(1);
    AnimTexture anim("two.png", 0, 0, -1, 2, 1, 0, 0);
    anim.EnsureLoaded();
    EXPECT_FALSE(host.Fake(0)->loaded) << "another animation's texture is not touched";
    EXPECT_TRUE(host.Fake(1)->loaded);
    EXPECT_TRUE(host.Fake(2)->loaded);
    anim.Release();
    EXPECT_FALSE(host.Fake(1)->loaded);
    EXPECT_FALSE(host.Fake(2)->loaded);
    EXPECT_EQ(host.Fake(0)->releases, 0);

    // Kind 3 has frames in two parts but no textures: texture 0 belongs to someone else.
    AnimTexture none("two.png", 0, 0, -1, 3, 1, 0, 0);
    none.EnsureLoaded();
    none.Release();
    // With no part texture (first part -1), loading and releasing touch nothing, not even texture
    // 0.
    EXPECT_EQ(host.Fake(0)->loads, 0);
    EXPECT_EQ(host.Fake(0)->releases, 0);
}

TEST(NumberedAnimTexture, RegistersOneTexturePerFrame) {
    // Mip levels are kept only for kind 1; every other kind that registers gets 1. Kind 5
    // registers nothing, but the frame count is still 4.
    const struct {
        int kind;
        int mipLevels;
        int wantKind;  // -1: nothing registered
        int wantLevels;
    } cases[] = {{0, 3, 0, 1}, {1, 3, 1, 3}, {2, 0, 2, 1}, {2, -2, 2, 1}, {5, 3, -1, 0}};
    for (const auto& c : cases) {
        FakeGraphicsHosts host;
        host.AddOtherTextures(1);
        NumberedAnimTexture anim("run.png", 4, 1, 6, c.kind, c.mipLevels, 1, 1);
        EXPECT_EQ(anim.GetFrameCount(), 4);
        if (c.wantKind < 0) {
            EXPECT_EQ(host.textures.size(), 1u);
            EXPECT_EQ(anim.GetTexture(0), nullptr);
            continue;
        }
        ASSERT_EQ(host.textures.size(), 5u) << "kind " << c.kind;
        EXPECT_EQ(anim.GetFirstPartTexture(), 1);
        // Frame 3 is the fourth texture after the one other, so it is host index 4. Its name is
        // the base, an underscore, a two-digit frame number and the extension.
        EXPECT_EQ(host.Fake(4)->name, "RUN_03.PNG");
        EXPECT_EQ(host.Fake(1)->kind, c.wantKind);
        EXPECT_EQ(host.Fake(1)->mipLevels, c.wantLevels);
        EXPECT_EQ(host.Fake(1)->stateTag, 6);
    }
}

TEST(NumberedAnimTexture, ChoosesWholeTexturesByIndexAndTime) {
    FakeGraphicsHosts host;
    // Numbered frames are whole textures. Indexes clamp (-1 gives 0, 9 gives 3), and time 0.5 x 4
    // = 2 picks texture 2 while 1.0 clamps to 3.
    NumberedAnimTexture anim("run.png", 4, 0, -1, 0, 1, 0, 0);
    EXPECT_EQ(anim.GetFrame(0), nullptr) << "no frame table, no rectangles";
    EXPECT_EQ(anim.GetTexture(-1), host.GetTexture(0));
    EXPECT_EQ(anim.GetTexture(9), host.GetTexture(3));
    EXPECT_EQ(anim.GetTextureAtTime(0.5f), host.GetTexture(2));
    EXPECT_EQ(anim.GetD3DTextureAtTime(1.0f), AsD3D(host.Fake(3)));
    EXPECT_TRUE(anim.IsOpaqueAt(0.0f, 7, 9));
    EXPECT_EQ(host.Fake(0)->opaqueAsks[0], (std::vector<int>{7, 9})) << "the whole texture, no offset";
    // t 0.3 x 4 = 1.2 picks texture 1.
    EXPECT_TRUE(anim.HitTest(0.3f, 1.0f, 2.0f, 3.0f));
    EXPECT_EQ(host.Fake(1)->hitBounds[0], std::vector<int>{}) << "no bounds";
    anim.EnsureLoaded();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(host.Fake(i)->loaded);

    // Zero frames register nothing, so the host still holds only 4 textures.
    NumberedAnimTexture empty("run.png", 0, 0, -1, 0, 1, 0, 0);
    EXPECT_EQ(host.textures.size(), 4u);
    EXPECT_EQ(empty.GetTexture(0), nullptr);
    // Numbered names upper-case the whole path, including directories separated by '/'.
    EXPECT_EQ(NumberedAnimTexture::NumberedFileName("a/Walk.tga", 12), "A/WALK_12.TGA");
}

}  // namespace
