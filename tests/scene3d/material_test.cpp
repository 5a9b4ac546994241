/*
 * Checks materials: the conversion of colour channels to ARGB, the order in which colours are
 * looked up, scaling a key by a blend factor, and what applying no material does. It also checks
 * how texture names are registered by their tag and found again without regard to case, and that a
 * name matching an animation uses that animation.
 */
#include <gtest/gtest.h>

#include "graphics/mip_map_alpha_texture.h"
#include "scene3d/scene_defaults.h"
#include "scene3d/scene_test_fixture.h"

namespace {

D3DMATERIAL8* Key(float diffuseRed, float power = 2.0f) {
    auto* m = new D3DMATERIAL8;
    m->Diffuse = {diffuseRed, 0.5f, 0.25f, 1.0f};
    m->Ambient = {0.5f, 0.5f, 0.5f, 1.0f};
    m->Specular = {1.0f, 1.0f, 1.0f, 0.5f};
    m->Emissive = {0.2f, 0.2f, 0.2f, 0.2f};
    m->Power = power;
    return m;
}

class MaterialTest : public SceneTest {};

// Each channel is times 255, truncated and kept to eight bits. 0.5 gives 127.5, so 0x7F. 1.5 gives
// 382, which keeps 126. -0.001 gives -0.255, which truncates to 0.
TEST(MaterialColours, ChannelsAreTruncatedAndWrap) {
    EXPECT_EQ(0xFFFF7F00u, ColorValueToArgb(D3DCOLORVALUE{1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(126u, (ColorValueToArgb(D3DCOLORVALUE{1.5f, 0, 0, 0}) >> 16) & 0xFF);
    EXPECT_EQ(0u, ColorValueToArgb(D3DCOLORVALUE{-0.001f, 0, 0, 0}));  // truncated toward zero
}

// With no keys, diffuse is white and specular is 0. Time 0.49 over two keys picks key 0, whose
// diffuse (0, 0.5, 0.25, 1) gives 0xFF007F3F. Index 7 clamps to key 1, and an override comes
// before either key.
TEST_F(MaterialTest, ColoursComeFromOverrideThenKeysThenDefault) {
    Material& m = *materials_.GetMaterial(materials_.Add(nullptr));
    EXPECT_EQ(0xFFFFFFFFu, m.GetDiffuseColorKey(0));
    EXPECT_EQ(0u, m.GetSpecularColorAtTime(0.5f));
    m.AddKey(Key(0.0f));
    m.AddKey(Key(1.0f));
    EXPECT_EQ(0xFF007F3Fu, m.GetDiffuseColorAtTime(0.49f));
    EXPECT_EQ(0xFFFF7F3Fu, m.GetDiffuseColorKey(7));
    D3DMATERIAL8 over = SceneDefaultMaterial();
    over.Diffuse = {0, 0, 1, 1};
    m.SetOverride(&over);
    EXPECT_EQ(0xFF0000FFu, m.GetDiffuseColorKey(1));
    m.SetOverride(nullptr);
    EXPECT_EQ(0xFFFF7F3Fu, m.GetDiffuseColorKey(1));
    EXPECT_EQ(0xFFFFFFFFu, materials_.GetDiffuseColorKey(5, 0));  // no such material
}

// A factor of 0.5 halves every value, alpha and power included. Diffuse goes 1 → 0.5 and 0.5 →
// 0.25, specular alpha 0.5 → 0.25, emissive 0.2 → 0.1 and power 4 → 2. A factor of 3 leaves the
// key's values as they are.
TEST_F(MaterialTest, BlendScalesEveryValueOfTheKey) {
    Material& m = *materials_.GetMaterial(materials_.Add(nullptr));
    m.AddKey(Key(1.0f, 4.0f));
    ASSERT_EQ(S_OK, m.ApplyKeyBlended(0, &recorder_, 0.5f));
    EXPECT_FLOAT_EQ(0.5f, recorder_.material.Diffuse.r);
    EXPECT_FLOAT_EQ(0.25f, recorder_.material.Diffuse.g);
    EXPECT_FLOAT_EQ(0.5f, recorder_.material.Diffuse.a);
    EXPECT_FLOAT_EQ(0.25f, recorder_.material.Specular.a);
    EXPECT_FLOAT_EQ(0.1f, recorder_.material.Emissive.r);
    EXPECT_FLOAT_EQ(2.0f, recorder_.material.Power);
    m.ApplyBlended(0.0f, &recorder_, 3.0f);
    EXPECT_FLOAT_EQ(1.0f, recorder_.material.Diffuse.r);
    EXPECT_FLOAT_EQ(4.0f, recorder_.material.Power);
}

TEST_F(MaterialTest, ApplyingNoMaterialClearsTheTextureAndFails) {
    // The pointer only serves as a texture that is not null.
    recorder_.textures[0] = reinterpret_cast<IDirect3DTexture8*>(&recorder_);
    recorder_.material.Diffuse = {0, 0, 0, 0};
    // Index -1 clears stage 0's texture, sets a white default material and still returns E_FAIL.
    EXPECT_EQ(E_FAIL, materials_.Apply(-1, 0.0f, &recorder_));
    EXPECT_EQ(nullptr, recorder_.textures[0]);
    EXPECT_FLOAT_EQ(1.0f, recorder_.material.Diffuse.r);
    EXPECT_FLOAT_EQ(1.0f, recorder_.material.Ambient.g);
    EXPECT_EQ(E_FAIL, materials_.SetOverride(3, nullptr));
    EXPECT_EQ(-1, materials_.SwapTextureOverride(3, 4));
    // With no device, the same call also returns E_FAIL.
    EXPECT_EQ(S_OK, materials_.Apply(-1, 0.0f, nullptr) == E_FAIL ? S_OK : E_FAIL);
}

TEST_F(MaterialTest, TextureNamesRegisterByKind) {
    // "[B]" gives a MipMapAlphaTexture and "[b]" a plain texture, so this tag is case-sensitive,
    // unlike the name lookup below.
    Material& alpha = *materials_.GetMaterial(materials_.Add("glass[B].png"));
    Material& plain = *materials_.GetMaterial(materials_.Add("shop[b].png"));
    ASSERT_GE(alpha.GetTexture(), 0);
    ASSERT_GE(plain.GetTexture(), 0);
    EXPECT_NE(nullptr, dynamic_cast<MipMapAlphaTexture*>(textures_.GetTexture(alpha.GetTexture())));
    EXPECT_EQ(nullptr, dynamic_cast<MipMapAlphaTexture*>(textures_.GetTexture(plain.GetTexture())));
    // A known name is found, not registered again (names match without regard to case).
    Material& again = *materials_.GetMaterial(materials_.Add("SHOP[b].PNG"));
    EXPECT_EQ(plain.GetTexture(), again.GetTexture());
    EXPECT_EQ(2, textures_.GetCount());
}

// A material named after an animation takes that animation, with no plain texture and nothing
// added to textures_.
TEST_F(MaterialTest, AnAnimationNameUsesTheAnimation) {
    int anim = animTextures_.AddAnimTexture("wave", 4, 0, -1, 0, 1, 1, 0);
    ASSERT_GE(anim, 0);
    Material& m = *materials_.GetMaterial(materials_.Add("wave"));
    EXPECT_EQ(anim, m.GetAnimTexture());
    EXPECT_EQ(-1, m.GetTexture());
    EXPECT_EQ(0, textures_.GetCount());
    // Each swap returns the override that was there before: -1 at first, then the 2 just set.
    EXPECT_EQ(-1, materials_.SwapAnimTextureOverride(0, 2));
    EXPECT_EQ(2, materials_.SwapAnimTextureOverride(0, -1));
}

}  // namespace
