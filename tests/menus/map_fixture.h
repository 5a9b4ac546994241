// The front-end fixture with the map's and the briefings' panels declared, a campaign of levels with map
// points and addresses, free-play shops, the texts these screens use, and a level that opens its briefing
// as it starts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level_lists.h"
#include "loader/panels/map_panels.h"
#include "menus/front_end_fixture.h"

namespace map_test {

using front_end_test::kAdvance;
using Ids = std::vector<int32_t>;

// The recording level that also pushes its briefing when it starts, as a real level does.
class BriefedLevel : public shell_test::RecordingLevel {
public:
    // Pushes the play screen after the base start, so a test that starts a level finds its
    // briefing on the stack.
    void Start() override {
        RecordingLevel::Start();
        PushPlayScreen();
    }
};

// Handed to SetLevelConstructor in SetUp; returns a new BriefedLevel on each call.
inline ShellLevel* ConstructBriefedLevel() {
    return new BriefedLevel();
}

// Six map points after the start point (100, 500): point k at (200 + 100 k, 400).
inline GridPoint StartPoint() {
    return {100, 500};
}
// k = 0 gives (200, 400), and k = 5, the last of the six, gives (700, 400).
inline GridPoint PointOf(int32_t k) {
    return {200 + 100 * k, 400};
}

class MapFixture : public front_end_test::FrontEndFixture {
protected:
    // Replaces the level constructor, sets the texts by id, serves the map-point and level-list
    // files from memory and loads them, then clears the mode globals.
    void SetUp() override {
        FrontEndFixture::SetUp();
        SetLevelConstructor(ConstructBriefedLevel);
        // Many texts are format strings with %d and %s, which the screens fill with numbers and
        // names.
        World().SetTexts({{151, "Back"},
                          {152, "Play"},
                          {153, "Skip tutorial"},
                          {154, "View levels"},
                          {155, "Level %d"},
                          {156, "Tutorial %d"},
                          {157, "%s"},
                          {161, "Level %d: %s"},
                          {162, "Tutorial %d: %s"},
                          {164, "Money: %d"},
                          {165, "Start"},
                          {173, "New tabs"},
                          {174, "Two more tabs"},
                          {175, "Show again"},
                          {176, "OK"},
                          {178, "%s %d"},
                          {179, "First %s %d"},
                          {180, "Learn %s %d"},
                          {193, "View %d: %s"},
                          {194, "About %s"},
                          {195, "Look"},
                          {203, "Finished"},
                          {204, "View"},
                          {205, "Cancel"},
                          {206, "%d - %s"},
                          {207, "Back"},
                          {208, "Play"},
                          {209, "Shops"},
                          {210, "About"},
                          {218, "Shop %s"},
                          {219, "Cash %d"},
                          {220, "Open"},
                          {221, "Customers"},
                          {222, "Free play"},
                          {253, "All done"}});
        std::vector<GridPoint> points;
        for (int32_t k = 0; k < 6; ++k) points.push_back(PointOf(k));
        std::vector<std::string> layouts, addresses, shops, shopTexts;
        // Eight campaign levels, each with a street address, then ten free-play shops, each with a
        // text.
        for (int32_t i = 0; i < 8; ++i) {
            layouts.push_back("level" + std::to_string(i));
            addresses.push_back("Street " + std::to_string(i));
        }
        for (int32_t i = 0; i < 10; ++i) {
            shops.push_back("Shop " + std::to_string(i));
            shopTexts.push_back("About shop " + std::to_string(i));
        }
        // The free-play level list and name list are served the same strings, so each shop's entry
        // reads alike in both.
        scope_.ServeFiles({{"map_point_list.dat", WriteMapPointFile(StartPoint(), points)},
                           {"level_list.dat", WriteTextListFile(layouts)},
                           {"level_address_list.dat", WriteTextListFile(addresses)},
                           {"level_list_free.dat", WriteTextListFile(shops)},
                           {"level_name_list_free.dat", WriteTextListFile(shops)},
                           {"level_address_list_free.dat", WriteTextListFile(shopTexts)}});
        // The loads come only after the files are served, since they read those files.
        scope_.data.LoadMapPoints();
        scope_.data.LoadLevelLists();
        // Cleared so that no earlier free-play, review or restart state carries into a test.
        g_freePlayMode = g_reviewMode = g_freePlayRestart = 0;
        g_startMoneyBonus = 0.0f;
    }
    void TearDown() override {
        g_freePlayMode = g_reviewMode = g_freePlayRestart = 0;
        // TearDown leaves the money bonus at -1 and the current level at 0.
        g_startMoneyBonus = -1.0f;
        g_currentLevel = 0;
        FrontEndFixture::TearDown();
    }

    // Declares the seven map and briefing panels; tests call this themselves after SetUp.
    void DeclareMapPanels() {
        ControlDeclaration d;
        DeclareStartViewLevelMenuPanel01(d);
        DeclareStartFreePlayMenuPanel01(d);
        DeclareStartLevelMenuPanel01(d);
        DeclareEnableTab2And3MenuPanel01(d);
        DeclareMapMenuPanel01(d);
        DeclareReplayMenuPanel01(d);
        DeclareViewLevelMenuPanel01(d);
    }

    // One player, current, at a level counter.
    PlayerProfile* Player(int32_t counter) {
        // The first call adds the player; later calls reuse it and change only the counter.
        if (players_.GetPlayerCount() == 0) AddPlayers(1, 0);
        PlayerProfile* player = players_.GetCurrentPlayer();
        player->levelCounter_ = counter;
        return player;
    }
    // A grid point as a vector with z 0.
    static D3DXVECTOR3 At(GridPoint p) {
        return D3DXVECTOR3(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f);
    }
};

}  // namespace map_test
