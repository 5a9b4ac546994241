/*
 * Checks the map screen MapMenuPanel: which buttons, points and captions show for each level
 * counter, how a counter outside the campaign is clamped, and the pawn's walk after a win or a
 * tutorial skip with its salutes and sound. It also covers closing mid-walk, the Play and View
 * buttons, the drawn path, segment angles, the drifting clouds and the screen factory. The fixture
 * makes every random draw 0 and declares all panels in SetUp. Tests that open the map more than
 * once rebuild game_ between opens, so each open starts from a fresh game.
 */
#include "menus/map_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>

#include "base/cue_ids.h"
#include "game/stored_sprite_ids.h"
#include "menus/map_drift_effect.h"
#include "menus/map_fixture.h"
#include "menus/view_level_screens.h"
#include "platform/window.h"

namespace map_test {
namespace {

class MapScreenTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        scope_.ScriptRand({});  // every random draw is 0
        DeclarePanels();
        DeclareMapPanels();
    }
    // Uses EXPECT rather than ASSERT, so a failed cast records a failure and returns null to the
    // caller.
    MapMenuPanel* OpenMap() {
        auto* map = dynamic_cast<MapMenuPanel*>(Open(kScreenMap));
        EXPECT_NE(map, nullptr);
        return map;
    }
    // One frame step `ms` later.
    void StepBy(uint32_t ms) {
        // now_ only grows, so each frame sees a later time than the one before.
        now_ += ms;
        SetTime(now_);
        game_->FrameMove(now_, nullptr);
    }
    GuiControl* MapButton(const char* name) { return Control("MapMenuPanel01", name); }
};

// One level counter's case: whether every level is done, the expected visible and enabled flags of
// the skip, view and play buttons, and how many map points are drawn.
struct ButtonCase {
    int32_t counter;
    bool complete;
    int32_t skipVisible, viewVisible, viewEnabled, playVisible;
    int32_t points;
};

TEST_F(MapScreenTest, ButtonsPointsAndPawnFollowTheLevelCounter) {
    // Six map points and eight campaign levels.
    const ButtonCase cases[] = {
        {0, false, 1, 0, 1, 1, 1}, {2, false, 1, 0, 1, 1, 3}, {3, false, 0, 1, 0, 1, 4},
        {4, false, 0, 1, 1, 1, 5}, {7, false, 0, 1, 1, 1, 7}, {7, true, 0, 1, 1, 0, 7},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE("counter " + std::to_string(c.counter) + (c.complete ? ", complete" : ""));
        PlayerProfile* player = Player(c.counter);
        // Setting every done flag to 1 is what makes the campaign complete.
        for (int32_t& done : player->done_) done = c.complete ? 1 : 0;
        // Re-enabled before each open, so the disabled view button at counter 3 is shown to come
        // from the map, not from the case before.
        MapButton("Button04")->SetEnabled(1);
        MapMenuPanel* map = OpenMap();
        EXPECT_EQ(MapButton("Button03")->IsVisible(), c.skipVisible);
        EXPECT_EQ(MapButton("Button04")->IsVisible(), c.viewVisible);
        EXPECT_EQ(MapButton("Button04")->IsEnabled(), c.viewEnabled);
        EXPECT_EQ(MapButton("Button02")->IsVisible(), c.playVisible);
        EXPECT_EQ(map->DrawnPointCount(), c.points);
        EXPECT_EQ(map->GetPawnPosition(), At(MapPoint(c.counter - 1)));
        EXPECT_EQ(map->GetWalkTarget(), -1);
        EXPECT_EQ(map->IsCampaignComplete(), c.complete ? 1 : 0);
        if (c.complete) {
            EXPECT_EQ(map->GetCompletionLines(), std::vector<std::string>{"All done"});
        } else {
            // Counters 0 to 2 are tutorials 1 to 3; from 3 on the caption is Level counter - 2, so
            // 7 shows Level 5.
            EXPECT_EQ(map->GetLevelCaption(), c.counter >= 3 ? "Level " + std::to_string(c.counter - 2)
                                                             : "Tutorial " + std::to_string(c.counter + 1));
            EXPECT_EQ(map->GetAddressCaption(), "Street " + std::to_string(c.counter));
        }
        EXPECT_EQ(map->GetCloudCount(), 8);
        EXPECT_EQ(map->GetClouds().size(), 8u);
        // A fresh game for the next case, wired to the same player data.
        game_.reset();
        game_ = std::make_unique<Game>();
        game_->SetPlayerData(&players_);
    }
}

// A damaged settings file can hold any counter; the map shows the nearest campaign level and walks to it.
TEST_F(MapScreenTest, ACounterOutsideTheCampaignStandsOnItsNearestLevel) {
    const struct {
        int32_t counter, shown;
        const char* caption;
    } cases[] = {
        {INT32_MIN, 0, "Tutorial 1"}, {-1, 0, "Tutorial 1"}, {8, 7, "Level 5"}, {INT32_MAX, 7, "Level 5"}};
    for (const auto& c : cases) {
        for (int32_t advance : {0, 1}) {
            SCOPED_TRACE("counter " + std::to_string(c.counter) + ", advance " + std::to_string(advance));
            PlayerProfile* player = Player(c.counter);
            player->advanceFlag_ = advance;
            MapMenuPanel* map = OpenMap();
            EXPECT_EQ(player->levelCounter_, c.shown);
            EXPECT_EQ(map->GetLevelCounter(), c.shown);
            EXPECT_EQ(map->GetLevelCaption(), c.caption);
            // After a win the pawn starts one point back and walks on.
            EXPECT_EQ(map->GetPawnPosition(), At(MapPoint(c.shown - 1 - advance)));
            EXPECT_EQ(map->GetWalkTarget(), advance ? c.shown - 1 : -1);
            // Ten frames run the walk from the clamped position.
            for (int i = 0; i < 10; ++i) Step();
            game_.reset();
            game_ = std::make_unique<Game>();
            game_->SetPlayerData(&players_);
        }
    }
}

// A map built without a player or declared panels: counter 0, the pawn at the origin, default
// captions, and Render failing with no device.
TEST_F(MapScreenTest, WithoutAPlayerThePawnStandsOnTheStartPointOfNoMap) {
    MapMenuPanel map;
    EXPECT_EQ(map.GetLevelCounter(), 0);
    EXPECT_EQ(map.GetPawnPosition(), D3DXVECTOR3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(map.GetLevelCaption(), "Tutorial 1");
    EXPECT_EQ(map.GetAddressCaption(), "Street 0");
    EXPECT_EQ(map.Render(0, nullptr), E_FAIL);
}

// Counter 3 after a win: the pawn starts on point 1 and walks to point 2.
TEST_F(MapScreenTest, AfterAWinThePawnWalksTwoPixelsAStepThenSalutes) {
    Player(3)->advanceFlag_ = 1;
    MapMenuPanel* map = OpenMap();
    EXPECT_EQ(players_.GetCurrentPlayer()->advanceFlag_, 0) << "the walk flag is taken";
    // No walk while the map fades in.
    EXPECT_EQ(map->GetPawnPosition(), At(PointOf(1)));
    EXPECT_EQ(map->GetWalkTarget(), 2);
    // Drops the cues queued while opening, so only cues from the salutes below are counted.
    World().TakeCues();
    // Two pixels a step: 49 steps cover 98 pixels, and the 50th lands on point 2, which is 100
    // pixels to the right.
    for (int i = 1; i <= 49; ++i) {
        Step();
        ASSERT_EQ(map->GetPawnPosition(),
                  At(PointOf(1)) + D3DXVECTOR3(2.0f * static_cast<float>(i), 0.0f, 0.0f))
            << "step " << i;
    }
    Step();
    EXPECT_EQ(map->GetWalkTarget(), -1);
    EXPECT_EQ(map->GetPawnPosition(), At(PointOf(2)));
    // The salute phase is 0.4 on the arrival step.
    EXPECT_FLOAT_EQ(map->GetSalutePhase(), 0.4f);
    // A salute every third step, the sound with every third salute.
    std::vector<int32_t> saluteSteps, soundSteps;
    for (int step = 1; step <= 20; ++step) {
        const int32_t effects = map->GetEffectCount();
        Step();
        // A salute shows as one more effect on the screen.
        if (map->GetEffectCount() > effects) saluteSteps.push_back(step);
        for (int32_t cue : World().TakeCueIds())
            if (cue == kCueMapMenuSalute) soundSteps.push_back(step);
    }
    // Salutes fall every third step and the sound every ninth: steps 2, 11 and 20.
    EXPECT_EQ(saluteSteps, (std::vector<int32_t>{2, 5, 8, 11, 14, 17, 20}));
    EXPECT_EQ(soundSteps, (std::vector<int32_t>{2, 11, 20}));
    // The salute time counts down 0.04 a step from 3.0, over the arrival step plus 20 more: 3.0 -
    // 0.84 = 2.16.
    EXPECT_NEAR(map->GetSaluteTime(), 3.0f - 21 * 0.04f, 1e-4f);
}

// Ten steps take the pawn 20 pixels past point 1. Back then makes the next step jump it to point
// 2, with no walk and no salute time left.
TEST_F(MapScreenTest, ClosingMidWalkPutsThePawnOnTheSegmentsEnd) {
    Player(3)->advanceFlag_ = 1;
    MapMenuPanel* map = OpenMap();
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(map->GetPawnPosition(), At(PointOf(1)) + D3DXVECTOR3(20.0f, 0.0f, 0.0f));
    OnMapBack(nullptr, 0, 0, 0);
    Step();
    EXPECT_EQ(map->GetPawnPosition(), At(PointOf(2)));
    EXPECT_EQ(map->GetWalkTarget(), -1);
    EXPECT_EQ(map->GetSaluteTime(), 0.0f) << "no salutes after an interrupted walk";
}

TEST_F(MapScreenTest, SkippingTheTutorialWalksThroughEveryTutorialPointCarryingTheRest) {
    std::string wide(32, 'x');
    // 155 and 156 are the caption formats. 157 puts 32 glyphs before the street name, so the
    // address caption is 40 glyphs long.
    World().SetTexts({{155, "Level %d"}, {156, "Tutorial %d"}, {157, wide + "%s"}});
    PlayerProfile* player = Player(1);
    MapMenuPanel* map = OpenMap();
    // "xxx...Street 1": 40 glyphs, 400 pixels, 280 at 0.7: under the first limit of 300.
    EXPECT_FLOAT_EQ(map->GetAddressCaptionScale(), 0.7f);

    OnSkipTutorialConfirm(nullptr, 0, 0, 0);  // no question open: nothing
    EXPECT_EQ(player->levelCounter_, 1);
    // The question is pushed with the map beneath it, so the confirm finds it and acts.
    game_->PushScreen(kScreenSkipTutorial, map);
    OnSkipTutorialConfirm(nullptr, 0, 0, 0);
    EXPECT_EQ(game_->FindScreen(kScreenSkipTutorial)->GetState(), kMenuClosing);
    EXPECT_EQ(player->levelCounter_, 3);
    EXPECT_EQ(player->advanceFlag2_, 1) << "the won flag";
    EXPECT_EQ(player->advanceFlag_, 0) << "the walk flag, taken by the map at once";
    // The skip moves the counter from 1 to 3, and the walk starts from point 0 toward point 1.
    EXPECT_EQ(map->GetWalkTarget(), 1);
    EXPECT_EQ(map->GetPawnPosition(), At(PointOf(0)));
    EXPECT_EQ(MapButton("Button03")->IsVisible(), 0);
    EXPECT_EQ(MapButton("Button04")->IsVisible(), 1);
    EXPECT_EQ(MapButton("Button04")->IsEnabled(), 0);
    EXPECT_EQ(map->GetLevelCaption(), "Level 1");
    // After the skip the same 400-pixel caption is squeezed into 258 pixels.
    EXPECT_FLOAT_EQ(map->GetAddressCaptionScale(), 258.0f / 400.0f);

    // 3 pixels a step at 60 ms: 34 steps pass point 1 with 2 pixels to spare.
    for (int i = 0; i < 34; ++i) StepBy(60);
    // 34 steps of 3 pixels make 102, which passes point 1 (100 away) by 2. The spare 2 pixels
    // carry on toward point 2.
    EXPECT_EQ(map->GetPawnPosition(), At(PointOf(1)) + D3DXVECTOR3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(map->GetWalkTarget(), 2);
    // 2 + 33 × 3 = 101 reaches point 2, so the walk stops there. The arrival step already takes
    // 0.06 off the salute time.
    for (int i = 0; i < 33; ++i) StepBy(60);
    EXPECT_EQ(map->GetPawnPosition(), At(PointOf(2)));
    EXPECT_EQ(map->GetWalkTarget(), -1);
    EXPECT_FLOAT_EQ(map->GetSaluteTime(), 3.0f - 0.06f);
}

// Counter 5 is past the tutorial, so SkipTutorial leaves it at 5 and starts no walk.
TEST_F(MapScreenTest, SkippingPastTheTutorialNeverLowersTheCounter) {
    PlayerProfile* player = Player(5);
    MapMenuPanel* map = OpenMap();
    map->SkipTutorial();
    EXPECT_EQ(player->levelCounter_, 5);
    EXPECT_EQ(map->GetWalkTarget(), -1);
    EXPECT_EQ(map->GetPawnPosition(), At(PointOf(4)));
}

TEST_F(MapScreenTest, PlayStartsTheLevelUnderItsBriefingWhileTheMapClosesOnce) {
    Player(3);
    MapMenuPanel* map = OpenMap();
    OnMapPlay(nullptr, 0, 0, 0);  // no control: nothing
    EXPECT_EQ(game_->GetLevel(), nullptr);
    // Play clears free-play and review mode and resets the start money bonus to -1.
    g_freePlayMode = g_reviewMode = 1;
    g_startMoneyBonus = 12.0f;
    Click("MapMenuPanel01", "Button02");
    EXPECT_EQ(g_freePlayMode, 0);
    EXPECT_EQ(g_reviewMode, 0);
    EXPECT_EQ(g_startMoneyBonus, -1.0f);
    ShellLevel* level = game_->GetLevel();
    ASSERT_NE(level, nullptr);
    // The briefing is pushed over the map while the map closes with the start-level action.
    EXPECT_EQ(StackIds(), (Ids{kScreenMap, kScreenStartLevel}));
    EXPECT_EQ(map->GetState(), kMenuClosing);
    EXPECT_EQ(map->GetNextAction(), kActionStartLevel);
    // Up to 20 frames let the map finish closing. The level built on Play survives, and it is
    // created and started only once.
    for (int i = 0; i < 20 && game_->FindScreen(kScreenMap); ++i) Step();
    EXPECT_EQ(StackIds(), Ids{kScreenStartLevel});
    EXPECT_EQ(game_->GetLevel(), level);
    EXPECT_EQ(LogWith("level new").size(), 1u);
    EXPECT_EQ(LogWith("level start").size(), 1u);
}

// Counter 4, so the view button is visible and enabled.
TEST_F(MapScreenTest, TheViewButtonOpensTheListAndBackGoesToTheMainMenu) {
    Player(4);
    OpenMap();
    Click("MapMenuPanel01", "Button04");
    EXPECT_EQ(StackIds(), (Ids{kScreenMap, kScreenViewLevel}));
    Settle();
    // Settle lets the list finish fading in, so it accepts the key.
    game_->OnKeyDown(VK_ESCAPE);  // the list's cancel
    Settle();
    EXPECT_EQ(StackIds(), Ids{kScreenMap});
    // With the list gone, escape clicks the map's back button, which closes the map toward the
    // main menu.
    game_->OnKeyDown(VK_ESCAPE);  // the map's back button
    EXPECT_EQ(game_->FindScreen(kScreenMap)->GetNextAction(), kActionMainMenu);
}

struct AngleCase {
    // A segment's direction and the band angle expected for it.
    float dx, dy, angle;
};

// Angles run from 0 up to 2π, with positive y at π/2. Directions with negative y wrap up by 2π:
// (3, -4) gives 2π - acos(0.6).
TEST(MapPath, SegmentsTurnTheirBandAlongThemselves) {
    constexpr float kPi = 3.1415927f;
    const AngleCase cases[] = {{10, 0, 0},
                               {-10, 0, kPi},
                               {0, 10, kPi / 2},
                               {0, -10, 1.5f * kPi},
                               {10, 10, kPi / 4},
                               {-10, -10, 1.25f * kPi},
                               {3, -4, 2 * kPi - std::acos(0.6f)}};
    for (const AngleCase& c : cases)
        EXPECT_NEAR(MapSegmentAngle(c.dx, c.dy), c.angle, 1e-5f) << c.dx << "," << c.dy;
}

// The fade is 0 up to 150 pixels from the anchor and climbs linearly to 1 at 250: (d - 150) / 100,
// so 175 gives 0.25.
TEST(MapClouds, FadeNearTheAnchor) {
    const float cases[][2] = {{0, 0}, {150, 0}, {175, 0.25f}, {200, 0.5f}, {249, 0.99f}, {250, 1}, {600, 1}};
    for (const auto& c : cases) EXPECT_NEAR(MapDriftEffect::ClearanceFade(c[0]), c[1], 1e-5f) << c[0];
}

TEST_F(MapScreenTest, ACloudEntersLeftFadesWithTheScreenAndLeavesRight) {
    // The first argument scales the drawn alpha, here 0.5, and the cloud starts one size left of
    // the screen.
    MapDriftEffect cloud(0.5f, D3DXVECTOR3(400.0f, 300.0f, 0.0f));
    // Every draw 0: opacity 0.45, size 60, height 34, speed 0.5.
    EXPECT_FLOAT_EQ(cloud.GetBaseAlpha(), 0.45f);
    EXPECT_EQ(cloud.position_, D3DXVECTOR3(-60.0f, 34.0f, 0.0f));
    // At (-60, 34) the cloud is far from the anchor, so the fade is 1 and the alpha is 0.45 × 0.5.
    EXPECT_NEAR(cloud.DrawAlpha(), 0.45f * 0.5f, 1e-6f);
    cloud.position_ = D3DXVECTOR3(400.0f, 100.0f, 0.0f);  // 200 pixels above the anchor
    // 200 pixels from the anchor gives a fade of 0.5, the same as ClearanceFade(200).
    EXPECT_NEAR(cloud.DrawAlpha(), 0.45f * 0.5f * 0.5f, 1e-6f);

    cloud.size_ = 100.0f;
    cloud.velocity_.x = 1.0f;
    cloud.position_.x = 898.5f;
    cloud.Update(1000, nullptr);  // the first update moves nothing
    EXPECT_EQ(cloud.position_.x, 898.5f);
    // At 898.5 the first timed update leaves the cloud short of 900, and the second carries it
    // past.
    cloud.Update(1040, nullptr);
    EXPECT_FALSE(cloud.IsFinished());
    cloud.Update(1080, nullptr);
    EXPECT_TRUE(cloud.IsFinished()) << "900 = the screen's width + its size";
    int device = 0;
    EXPECT_EQ(cloud.Draw(0, reinterpret_cast<IDirect3DDevice8*>(&device)), E_FAIL);
}

}  // namespace
}  // namespace map_test

namespace map_test {
namespace {

// The three map sprites are swapped for small 8 x 8 sprites registered in the test world, so their
// quads can be picked out, and they are restored at the end.
TEST_F(MapScreenTest, ThePathHasABandPerSegmentAndAPointPerLevelReached) {
    const auto saved = GetServices().sprites.menuMap;
    for (size_t i = 0; i < 3; ++i)
        GetServices().sprites.menuMap[i] = World().AddSprite("menu_map0" + std::to_string(i + 1), 8, 8, 0, 0);
    Player(2);
    MapMenuPanel* map = OpenMap();
    World().ClearQuads();
    int device = 0;
    ASSERT_EQ(map->Render(now_, reinterpret_cast<IDirect3DDevice8*>(&device)), 0);
    // Top-left corners of the quads of a sprite (quads stand half a pixel up and left).
    const auto drawn = [&](int32_t sprite) {
        std::vector<std::pair<float, float>> out;
        Texture* sheet = World().SpriteSheet(sprite);
        for (const TexturedQuad& q : World().Quads())
            if (sheet && q.texture == sheet->GetD3DTexture())
                out.emplace_back(q.vertices[0].x + 0.5f, q.vertices[0].y + 0.5f);
        return out;
    };
    using Corners = std::vector<std::pair<float, float>>;
    EXPECT_EQ(drawn(GetServices().sprites.menuMap[1]), (Corners{{82, 482}, {182, 382}, {282, 382}}))
        << "start, points 0 and 1";
    EXPECT_EQ(drawn(GetServices().sprites.menuMap[2]).size(), 2u) << "start to point 0, point 0 to point 1";
    // The pawn's quad stands 45 pixels up and left of point 1's corner at (282, 382).
    EXPECT_EQ(drawn(GetServices().sprites.menuMap[0]), (Corners{{237, 337}})) << "the pawn on point 1";
    GetServices().sprites.menuMap = saved;
}

// Every map and briefing id must build a screen that reports that id and is a derived class, not a
// bare MenuPanel.
TEST_F(MapScreenTest, TheFactoryBuildsTheClassOfEveryMapAndBriefingScreen) {
    for (int32_t id :
         {kScreenMap, kScreenFreePlay, kScreenStartLevel, kScreenEnableTabs, kScreenSkipTutorial,
          kScreenStartViewLevel, kScreenViewLevel, kScreenStartFreePlay, kScreenStartNewFreeShop}) {
        std::unique_ptr<ShellScreen> screen(ConstructMenuScreen(id));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->GetScreenId(), id);
        const ShellScreen& built = *screen;
        EXPECT_NE(typeid(built), typeid(MenuPanel)) << id;
    }
}

}  // namespace
}  // namespace map_test
