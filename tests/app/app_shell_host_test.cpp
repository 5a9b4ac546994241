/*
 * Checks that AppShellHost passes through the GameApp's time, screen size, text table and cursor,
 * and that it reads and writes real GUI controls. The text table holds one entry, id 12, and is
 * written into a temporary program folder. The control checks build a plain control and a hot-key
 * edit from one description.
 */
#include "app/app_shell_host.h"

#include <gtest/gtest.h>

#include "app/app_test_folder.h"
#include "app/game_app.h"
#include "graphics/mouse_cursor.h"
#include "gui/gui_control.h"
#include "gui/gui_control_desc.h"
#include "gui/gui_hot_key_edit.h"
#include "platform/os.h"
#include "program_folder_override.h"

namespace {

TEST(AppShellHost, AnswersFromTheApplication) {
    AppTestFolder dir;
    ProgramFolderOverride folder;
    folder.Set(dir.Path());
    TextListEntry entry;
    entry.id = 12;
    entry.text = "Shop";
    const TextListEntry* entries[] = {&entry};
    dir.Write("text_list.dat", TextTable::Write(entries));
    // Cached folder listings are dropped so the lookup sees the table file written just before.
    os::ForgetListings();

    GameApp app;
    app.LoadTextTable("text_list.dat");
    app.GetCursor().SetPosition(17, 23);
    AppShellHost host(app);
    EXPECT_EQ(host.GetTime(), app.GetTime());
    // No device has been created, yet the host still reports 800 by 600.
    EXPECT_EQ(host.GetScreenWidth(), 800);
    EXPECT_EQ(host.GetScreenHeight(), 600);
    EXPECT_STREQ(host.GetText(12), "Shop");
    EXPECT_EQ(host.GetText(13), nullptr);
    EXPECT_EQ(host.GetCursorX(), 17);
    EXPECT_EQ(host.GetCursorY(), 23);
    EXPECT_EQ(host.FindTopLevel("LoadingPanel01"), nullptr);
    EXPECT_EQ(host.FindChild(nullptr, "x"), nullptr);
    EXPECT_EQ(host.PlayCue(0, 0, 0, 0, 0, -1, 0), -1);  // no sound device, no table
}

TEST(AppShellHost, ReadsAndWritesTheRealControls) {
    GameApp app;
    AppShellHost host(app);
    GuiControlDesc desc("Name01");
    GuiControl label(&desc);
    GuiHotKeyEdit hotKey(&desc);
    // The key code is stored on the hot-key edit. GetHotKeyCode returns it only for that control
    // type, and returns 0 for the plain label or for null.
    hotKey.SetKeyCode(0x41);

    host.SetControlText(&label, "Ann");
    EXPECT_STREQ(host.GetControlText(&label), "Ann");
    host.SetControlX(&label, 37);
    EXPECT_EQ(label.GetX(), 37);
    EXPECT_EQ(host.GetHotKeyCode(&hotKey), 0x41);
    EXPECT_EQ(host.GetHotKeyCode(&label), 0) << "only a hot-key edit has a key";
    EXPECT_EQ(host.GetHotKeyCode(nullptr), 0);
    EXPECT_EQ(host.GetTextWidth(3, "abc"), 0.0f) << "no font registered";
    // With no textures loaded, both texture lookups answer null.
    EXPECT_EQ(host.GetTexture(0), nullptr);
    EXPECT_EQ(host.GetFrameTextureAtTime(0, 0.0f, nullptr), nullptr);
}

}  // namespace
