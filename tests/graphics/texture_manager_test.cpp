/*
 * Checks TextureManager lookup by name, ignoring case, and the grouping of indexes by upper-cased
 * first letter. Also covers duplicate names, out-of-range indexes and the generated names of
 * unnamed textures. The device side is covered by releasing and reloading device textures, and by
 * loading or releasing by app-state tag. Tests that load textures create a FakeTextureHost first.
 */
#include "graphics/texture_manager.h"

#include <gtest/gtest.h>

#include "fake_texture_host.h"

namespace {

// Adds a 32 x 32 texture with no file. Preload defaults to 0 and the state tag to -1.
int32_t AddNamed(TextureManager& m, const char* name, int32_t preload = 0, int32_t stateTag = -1) {
    return m.AddTexture(name, preload, stateTag, nullptr, 0, 32, 32, nullptr, 0, 0, 0, 0);
}

// Only the whole name matches, in any case. A prefix, a longer name, an empty name or a null name
// gives -1.
TEST(TextureManager, FindsNamesWithoutRegardToCase) {
    TextureManager m;
    AddNamed(m, "zero.png");
    int32_t index = AddNamed(m, "back01.jpg");
    const struct {
        const char* name;
        int32_t found;
    } cases[] = {
        {"back01.jpg", index}, {"BACK01.JPG", index}, {"Back01.Jpg", index}, {"back01", -1}, {"", -1},
        {nullptr, -1},         {"xback01.jpg", -1},   {"zero.PNG", 0}};
    for (const auto& c : cases) EXPECT_EQ(m.FindTexture(c.name), c.found) << (c.name ? c.name : "(null)");
    EXPECT_EQ(m.GetTextureByName("BACK01.jpg"), m.GetTexture(index));
    EXPECT_EQ(m.GetTextureByName("missing"), nullptr);
}

// "apple" and "Avocado" share bucket 'A', whose indexes are in the order they were added.
TEST(TextureManager, BucketsByUpperCasedFirstLetter) {
    TextureManager m;
    AddNamed(m, "apple");
    AddNamed(m, "banana");
    AddNamed(m, "Avocado");
    const auto& buckets = m.GetBuckets();
    ASSERT_EQ(buckets.size(), 2u);
    EXPECT_EQ(buckets[0]->letter, 'A');
    EXPECT_EQ(buckets[0]->indexes, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(buckets[1]->letter, 'B');
    EXPECT_EQ(buckets[1]->indexes, (std::vector<int32_t>{1}));
}

// A name equal to an existing one apart from case still gets a new index, and FindTexture returns
// the first. Indexes that are negative, at the count, or past it give null. After the counter
// reset, an unnamed texture is found as "unknowntexture000".
TEST(TextureManager, DuplicatesAndIndexes) {
    TextureManager m;
    int32_t first = AddNamed(m, "same");
    int32_t second = AddNamed(m, "SAME");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(m.FindTexture("same"), 0);
    EXPECT_EQ(m.GetTexture(-1), nullptr);
    EXPECT_EQ(m.GetTexture(m.GetCount()), nullptr);
    EXPECT_EQ(m.GetD3DTexture(7), nullptr);
    ResetUnknownTextureCounter();
    int32_t unnamed = AddNamed(m, nullptr);
    EXPECT_EQ(m.FindTexture("unknowntexture000"), unnamed);
}

// InvalidateDeviceObjects unloads every texture, leaving the fake host with no live texture. Clear
// removes them all, so index 0 and the name "a" are gone.
TEST(TextureManager, ReleaseReloadAndClear) {
    FakeTextureHost host;
    TextureManager m;
    AddNamed(m, "a");
    AddNamed(m, "b");
    ASSERT_NE(m.GetD3DTexture(0), nullptr);
    ASSERT_NE(m.GetD3DTextureByName("B"), nullptr);
    EXPECT_EQ(m.InvalidateDeviceObjects(), 0);
    EXPECT_FALSE(m.GetTexture(0)->IsLoaded());
    EXPECT_FALSE(m.GetTexture(1)->IsLoaded());
    EXPECT_EQ(host.LiveTextures(), 0u);
    EXPECT_NE(m.GetD3DTexture(1), nullptr);  // loads again on use
    EXPECT_EQ(m.RestoreDeviceObjects(), 0);  // reloads only the loaded one
    EXPECT_FALSE(m.GetTexture(0)->IsLoaded());
    EXPECT_TRUE(m.GetTexture(1)->IsLoaded());
    m.Clear();
    EXPECT_EQ(m.GetCount(), 0);
    EXPECT_EQ(m.GetTexture(0), nullptr);
    EXPECT_EQ(m.FindTexture("a"), -1);
    EXPECT_EQ(host.LiveTextures(), 0u);
}

// The fake host's app state is 6. Textures with preload 1 and tag -1 or 6 load. The preload-0
// texture stays unloaded. The tag-1 texture is released even though GetD3DTexture had loaded it.
TEST(TextureManager, UpdateForAppStateLoadsAndReleasesByTag) {
    FakeTextureHost host;
    host.appState = 6;
    TextureManager m;
    int32_t any = AddNamed(m, "any", 1, -1);
    int32_t here = AddNamed(m, "here", 1, 6);
    int32_t lazy = AddNamed(m, "lazy", 0, 6);
    int32_t elsewhere = AddNamed(m, "elsewhere", 1, 1);
    m.GetD3DTexture(elsewhere);
    EXPECT_EQ(m.UpdateForAppState(), 0);
    EXPECT_TRUE(m.GetTexture(any)->IsLoaded());
    EXPECT_TRUE(m.GetTexture(here)->IsLoaded());
    EXPECT_FALSE(m.GetTexture(lazy)->IsLoaded());
    EXPECT_FALSE(m.GetTexture(elsewhere)->IsLoaded());
}

// AddMipMapTexture gives kind 1 and AddMipMapAlphaTexture kind 2. Both are found by name like
// plain textures.
TEST(TextureManager, AddsMipKinds) {
    TextureManager m;
    int32_t mip = m.AddMipMapTexture("tree", 4, 0, -1, "tree.bmp", 0, 0, nullptr, 0);
    int32_t alpha = m.AddMipMapAlphaTexture("mouse", 1, 0, -1, "mouse.bmp", 0, 0, nullptr, 0);
    EXPECT_EQ(m.GetTexture(mip)->GetKind(), 1);
    EXPECT_EQ(m.GetTexture(alpha)->GetKind(), 2);
    EXPECT_EQ(m.FindTexture("MOUSE"), alpha);
}

}  // namespace
