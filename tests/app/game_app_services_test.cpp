// The application fills the services object with its own managers and clock; the game reaches them there.
#include <gtest/gtest.h>

#include "app/app_test_folder.h"
#include "app/game_app.h"
#include "audio/sound_cue_table.h"
#include "base/services.h"
#include "graphics/anim_texture_manager.h"
#include "graphics/font_manager.h"
#include "graphics/mouse_cursor.h"
#include "graphics/texture_manager.h"
#include "gui/gui_manager.h"
#include "platform/os.h"
#include "program_folder_override.h"

namespace {

TEST(GameAppServices, AnswerFromTheApplication) {
    AppTestFolder dir;
    ProgramFolderOverride folder;
    folder.Set(dir.Path());
    // The table holds one entry, id 12, so GetServiceText must return null for id 13.
    TextListEntry entry;
    entry.id = 12;
    entry.text = "Shop";
    const TextListEntry* entries[] = {&entry};
    dir.Write("text_list.dat", TextTable::Write(entries));
    os::ForgetListings();

    GameApp app;
    app.LoadTextTable("text_list.dat");
    app.GetCursor().SetPosition(17, 23);
    const Services& services = GetServices();
    // The clock reports 800 x 600 and the application's time even though Create was never called.
    EXPECT_EQ(services.clock.time, app.GetTime());
    EXPECT_EQ(services.clock.width, 800);
    EXPECT_EQ(services.clock.height, 600);
    EXPECT_STREQ(GetServiceText(12), "Shop");
    EXPECT_EQ(GetServiceText(13), nullptr);
    ASSERT_EQ(services.cursor, &app.GetCursor());
    EXPECT_EQ(services.cursor->GetX(), 17);
    EXPECT_EQ(services.cursor->GetY(), 23);
    ASSERT_EQ(services.gui, &app.GetGuiManager());
    // The cursor position set on the application is read back through the services object.
    EXPECT_EQ(services.gui->FindByName("LoadingPanel01"), nullptr);
    EXPECT_EQ(services.cues->PlayCue(0, 0, 0, 0, 0, -1, 0), -1);  // no sound device, no table
    EXPECT_EQ(services.textures, &app.GetTextureManager());
    EXPECT_EQ(services.textures->GetTexture(0), nullptr);
    EXPECT_EQ(services.animations, &app.GetAnimTextureManager());
    EXPECT_EQ(services.animations->GetFrameTextureAtTime(0, 0.0f, nullptr), nullptr);
    EXPECT_EQ(services.fonts->GetTextWidth(3, "abc"), 0) << "no font registered";
}

}  // namespace
