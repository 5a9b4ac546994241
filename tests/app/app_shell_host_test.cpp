#include "app/app_shell_host.h"

#include <gtest/gtest.h>

#include "app/app_test_folder.h"
#include "app/game_app.h"
#include "graphics/mouse_cursor.h"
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
    os::ForgetListings();

    GameApp app;
    app.LoadTextTable("text_list.dat");
    app.GetCursor().SetPosition(17, 23);
    AppShellHost host(app);
    EXPECT_EQ(host.GetTime(), app.GetTime());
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

}  // namespace
