/*
 * Runs the whole registration list through ManagerRegistrationSink into real animation and texture
 * managers, and checks that each manager's count equals the list's entries of that kind. It also
 * checks that the stored background and first environment ids name the right textures. Finally,
 * BackgroundTexture01 must carry LevelBackgroundTextureCallback, which answers E_FAIL both for a
 * null texture and while no level runs.
 */
#include "loader/manager_registration_sink.h"

#include <gtest/gtest.h>

#include "graphics/anim_texture_manager.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "game/stored_sprite_ids.h"

namespace {

TEST(ManagerRegistrationSinkTest, TheListLandsInTheManagersWithItsIdsAndTheBackgroundCallback) {
    AnimTextureManager animations;
    TextureManager textures;
    ManagerRegistrationSink sink(animations, textures);
    WalkRegistrations(sink);

    int32_t expectedAnimations = 0;
    int32_t expectedTextures = 0;
    ForEachRegistration([&](const RegistrationEntry& e) {
        if (e.kind == RegistrationKind::Animation) {
            ++expectedAnimations;
        } else {
            ++expectedTextures;
        }
    });
    EXPECT_EQ(animations.GetCount(), expectedAnimations);
    EXPECT_EQ(textures.GetCount(), expectedTextures) << "no animation parts without their files";

    ASSERT_GE(g_backgroundTexture, 0);
    EXPECT_EQ(textures.GetTexture(g_backgroundTexture)->GetName(), "back01.jpg");
    EXPECT_EQ(textures.GetTexture(g_envTextureIds[0])->GetName(), g_envTextureNames[0]);
    EXPECT_GE(animations.FindAnimTexture("water01.png"), 0);

    const int32_t blank = textures.FindTexture("BackgroundTexture01");
    ASSERT_GE(blank, 0);
    EXPECT_EQ(textures.GetTexture(blank)->GetFillCallback(), &LevelBackgroundTextureCallback);
    EXPECT_EQ(LevelBackgroundTextureCallback(nullptr), E_FAIL);
    EXPECT_EQ(LevelBackgroundTextureCallback(textures.GetTexture(blank)), E_FAIL) << "no level is running";
}

}  // namespace
