/*
 * Tests AnimTextureManager, which numbers AnimTexture and NumberedAnimTexture entries in the order
 * they are added, finds them by name regardless of case, sorts their indexes into first-letter
 * buckets and answers frame and texture queries by index. Each test creates a FakeGraphicsHosts
 * first, and the textures the manager returns are compared with the ones registered in that host.
 */
#include "graphics/anim_texture_manager.h"

#include <gtest/gtest.h>

#include "fake_graphics_hosts.h"
#include "graphics/numbered_anim_texture.h"

namespace {

TEST(AnimTextureManager, FindsNamesWithoutRegardToCase) {
    FakeGraphicsHosts host;
    AnimTextureManager m;
    // Indexes count up from 0 in the order of registration.
    EXPECT_EQ(m.AddAnimTexture("mouse01.bmp", 0, 1, -1, 2, 1, 0, 0), 0);
    EXPECT_EQ(m.AddAnimTexture("arrow.png", 0, 1, -1, 2, 1, 0, 0), 1);
    EXPECT_EQ(m.AddAnimTexture("Mouse02.bmp", 0, 1, -1, 2, 1, 0, 0), 2);
    EXPECT_EQ(m.AddAnimTexture("mouse01.bmp", 0, 1, -1, 2, 1, 0, 0), 3) << "a second registration is allowed";
    const struct {
        const char* key;
        int index;
    } cases[] = {{"Mouse01.BMP", 0},  {"MOUSE02.BMP", 2}, {"arrow.png", 1}, {"arrow", -1},
                 {"mouse03.bmp", -1}, {"", -1},           {nullptr, -1},    {"zebra.png", -1}};
    // When a name is registered twice, the earliest index wins: "Mouse01.BMP" finds 0, not the
    // duplicate 3. A name without its extension, an empty name and null all give -1.
    for (const auto& c : cases) {
        EXPECT_EQ(m.FindAnimTexture(c.key), c.index) << (c.key ? c.key : "(null)");
        // For names that are not found, both sides are null, because GetAnimTexture(-1) answers
        // null.
        EXPECT_EQ(m.GetAnimTextureByName(c.key), m.GetAnimTexture(c.index));
    }
    // Buckets are keyed by the upper-cased first letter and come in the order each letter first
    // appears, so M (from mouse01) comes before A. A bucket lists indexes in registration order,
    // including the duplicate.
    ASSERT_EQ(m.GetBucketCount(), 2u);
    EXPECT_EQ(m.GetBucket(0)->letter, 'M');
    EXPECT_EQ(m.GetBucket(0)->indexes, (std::vector<int32_t>{0, 2, 3}));
    EXPECT_EQ(m.GetBucket(1)->letter, 'A');
}

TEST(AnimTextureManager, BadIndexesAnswerNullAndLeaveTheRectangle) {
    FakeGraphicsHosts host;
    host.files["SHOP_FX.DAT"] = Words({64, 32, 1, 1, 0, 0, 0});
    AnimTextureManager m;
    m.AddAnimTexture("shop_fx.png", 0, 1, -1, 2, 1, 0, 0);
    // Index 1 is already out of range, since only index 0 exists. The manager rejects these
    // indexes instead of clamping them as AnimTexture does.
    for (int bad : {-1, 1, 1000}) {
        int rect[4] = {5, 6, 7, 8};
        EXPECT_EQ(m.GetAnimTexture(bad), nullptr) << bad;
        EXPECT_EQ(m.GetFrameTextureAtTime(bad, 0.5f, rect), nullptr);
        EXPECT_EQ(m.GetFrameTexture(bad, 0, rect), nullptr);
        EXPECT_EQ(rect[0], 5);
        EXPECT_EQ(rect[3], 8);
        EXPECT_EQ(m.GetFrame(bad, 0), nullptr);
        EXPECT_EQ(m.GetFrameAtTime(bad, 0.0f), nullptr);
        EXPECT_EQ(m.GetD3DTexture(bad, 0), nullptr);
        EXPECT_EQ(m.GetD3DTextureAtTime(bad, 0.0f), nullptr);
        EXPECT_EQ(m.GetTexture(bad, 0), nullptr);
        EXPECT_EQ(m.GetTextureAtTime(bad, 0.0f), nullptr);
    }
    int rect[4] = {};
    // The table holds one 64 x 32 frame at (0,0). No other textures exist, so the part is host
    // texture 0 and right is 0 + 64.
    EXPECT_EQ(m.GetFrameTexture(0, 0, rect), host.GetTexture(0));
    EXPECT_EQ(rect[2], 64);
    EXPECT_EQ(m.GetFrame(0, 0), m.GetAnimTexture(0)->GetFrame(0));
}

TEST(AnimTextureManager, NumberedAnimationsAnswerWithTheirOwnOperations) {
    FakeGraphicsHosts host;
    AnimTextureManager m;
    int i = m.AddNumberedAnimTexture("run.png", 3, 0, -1, 0, 1, 0, 0);
    // A numbered animation's frame 2 is a whole texture of its own, host texture 2.
    EXPECT_EQ(m.GetTexture(i, 2), host.GetTexture(2));
    EXPECT_EQ(m.GetTextureAtTime(i, 0.0f), host.GetTexture(0));
    EXPECT_EQ(m.GetAnimTexture(i)->GetFrameCount(), 3);
    EXPECT_EQ(m.FindAnimTexture("RUN.PNG"), i);
}

TEST(AnimTextureManager, ClearForgetsEverything) {
    FakeGraphicsHosts host;
    AnimTextureManager m;
    m.AddAnimTexture("a.png", 0, 1, -1, 2, 1, 0, 0);
    m.AddAnimTexture("b.png", 0, 1, -1, 2, 1, 0, 0);
    m.Clear();
    EXPECT_EQ(m.GetCount(), 0);
    EXPECT_EQ(m.GetBucketCount(), 0u);
    EXPECT_EQ(m.GetAnimTexture(0), nullptr);
    EXPECT_EQ(m.FindAnimTexture("a.png"), -1);
    // After Clear, numbering starts again at 0.
    EXPECT_EQ(m.AddAnimTexture("b.png", 0, 1, -1, 2, 1, 0, 0), 0);
}

}  // namespace
