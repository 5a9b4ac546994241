// The screens over a running level: the won screens' reveal and continue, the day ends, the in-game and
// level-lost menus, and the info window's size.
#include "level/layout_loading.h"
#include "menus/result_screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/text_list_entry.h"
#include "base/text_table.h"
#include "game/character_type.h"
#include "game/object_category.h"
#include "game/object_type.h"
#include "game/save_names.h"
#include "level/level.h"
#include "level/level_test_access.h"
#include "loader/panels/stage_panels.h"
#include "menus/front_end_fixture.h"
#include "menus/idle_loading_screen.h"
#include "menus/in_game_menu_screens.h"
#include "menus/info_screen.h"
#include "platform/window.h"
#include "said_to_player.h"
#include "temp_folder.h"
#include "text_table_bytes.h"
#include "world/customer.h"
#include "world/placed_object.h"

namespace {

using front_end_test::FrontEndFixture;

// A level that records the new days it is asked for.
class DayLevel : public shell_test::RecordingLevel {
public:
    // Writes "level new day" to the shell log, so each test can count how many days were started
    // with LogWith("level new day").
    int32_t NewDay() override {
        shell_test::Note("level new day");
        return 0;
    }
};

// Passed to SetLevelConstructor in SetUp, so the levels the game starts are DayLevels that record
// their new days.
ShellLevel* ConstructDayLevel() {
    return new DayLevel();
}

// Every test starts with one player, the screen texts, character type 0 in the catalog, and a
// started level on a 2 x 2 grid. The program folder is a temporary folder with an empty "saves"
// folder. g_freePlayMode and g_reviewMode are globals, so they are cleared both before and after
// each test; otherwise a mode set by one test would reach the next.
class ResultScreensTest : public FrontEndFixture {
protected:
    // The texts, the program folder and the featured type all go in before StartLevel. The cues
    // raised while setting up are taken at the end, so each test sees only the cues its own steps
    // raise.
    void SetUp() override {
        FrontEndFixture::SetUp();
        SetLevelConstructor(ConstructDayLevel);
        SetTexts();
        scope_.UseProgramFolder(folder_.Path());
        std::filesystem::create_directories(folder_ / "saves");
        AddPlayers(1, 0);
        g_freePlayMode = g_reviewMode = 0;
        ControlDeclaration d;
        DeclareStage5Panels(d);
        AddFeaturedType();
        game_->StartLevel();
        // The later calls need the Level interface, so the assertion stops the test if the started
        // level is of another type.
        level_ = dynamic_cast<Level*>(game_->GetLevel());
        ASSERT_NE(level_, nullptr);
        level_->SetGridSize(2, 2);  // a street the saves can hold
        World().TakeCues();
    }
    void TearDown() override {
        g_freePlayMode = g_reviewMode = 0;
        FrontEndFixture::TearDown();
    }

    // The screens look their texts up by id. Texts with %i are filled with numbers by the screens;
    // for example, 186 "%i%% of %i" gives "75% of 8000" in the day-end cases.
    void SetTexts() {
        const std::vector<std::pair<int32_t, std::string>> singles = {
            {2, "Price:"},          {91, "Menu"},          {92, "Map"},           {93, "Main menu"},
            {94, "Resume"},         {96, "Options"},       {97, "Close"},         {99, "Map"},
            {100, "Again"},         {101, "Main menu"},    {102, "Back"},         {103, "Free play"},
            {135, "Yes"},           {136, "No"},           {139, "Won"},          {141, "Served %i"},
            {142, "Gave up %i"},    {143, "Best customer"}, {144, "Continue"},    {145, "Tutorial won"},
            {181, "Day %i"},        {183, "Served %i"},    {184, "Gave up %i"},   {185, "Left %i"},
            {186, "%i%% of %i"},    {187, "Best"},         {188, "Next day"},     {196, "View day"},
            {197, "Served %i"},     {198, "Gave up %i"},   {199, "Money %i"},     {200, "Best"},
            {201, "Next day"},      {202, "Map"},          {212, "Free day"},     {213, "Served %i"},
            {214, "Gave up %i"},    {215, "Best"},         {216, "Next day"},     {217, "To menu"},
            {243, "Go on"},         {244, "Anew"}};
        // Entries that hold several strings, each list kept under one id.
        const std::vector<std::pair<int32_t, std::vector<std::string>>> lists = {
            {98, {"Level", "lost"}}, {134, {"Quit", "now?"}}, {140, {"Well", "done"}},
            {146, {"Good"}},         {182, {"Day %i over"}},  {242, {"Go on", "or anew?"}}};
        // TextTableBytes turns both tables into one byte image, and texts.Load reads them from it.
        World().texts.Load(TextTableBytes(singles, lists));
    }

    // Character type 0, served today, with one saying.
    void AddFeaturedType() {
        // This is the only type pushed here, so it becomes character type 0, the index that
        // SetFeaturedCustomerType(0) and the shopper info case use. Its 30 x 50 walk sprite is the
        // size that the shopper info height is worked from.
        auto type = std::make_unique<CharacterType>();
        type->name_ = "Shopper";
        type->description_ = {"Likes hats"};
        type->quotes_ = {"Lovely shop"};
        type->sprites_[CharacterType::kWalkSlot + 1] = World().AddSprite("shopper_walk_rd", 30, 50, 0, 0);
        scope_.data.GetCatalog().characterTypes_.push_back(std::move(type));
    }

    MenuPanel* Screen(int32_t id) const { return FindMenuScreen(id); }
    GuiControl* Label(const char* panel, const char* name) { return Control(panel, name); }
    // Gives "" when the control is missing or has no text, so a wrong name fails the comparison
    // instead of dereferencing null.
    std::string TextOf(const char* panel, const char* name) {
        GuiControl* label = Control(panel, name);
        return label && label->GetText() ? label->GetText() : "";
    }
    // directory_iterator gives no set order, so the tests compare this list only when at most one
    // save is expected.
    std::vector<std::string> SaveFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_ / "saves"))
            names.push_back("saves/" + entry.path().filename().string());
        return names;
    }
    PlayerProfile& Player() { return *players_.GetCurrentPlayer(); }

    TempFolder folder_;
    Level* level_ = nullptr;
};

// ---- Won ----

TEST_F(ResultScreensTest, TheWonRevealSalutesEachStageOnceWithItsStars) {
    // The loop steps until the reveal reaches 2.0, at most 100 steps (at 0.04 a step it takes
    // about 50). Each step that raises cues must raise exactly one salute. Each salute records the
    // reveal time and the stars added in that step.
    scope_.ScriptRand({});  // every draw 0: stars live 34 steps, no stage's stars end as the next begins
    level_->SetFeaturedCustomerType(0);
    game_->PushScreen(kScreenWinTutorialLevel, nullptr);
    // Opening the screen raises only the menu's own cue; the salutes come with the steps.
    EXPECT_EQ(World().TakeCueIds(), (std::vector<int32_t>{kCueWinLevelMenu}));
    auto* won = dynamic_cast<WinLevelMenuPanel*>(Screen(kScreenWinTutorialLevel));
    ASSERT_NE(won, nullptr);

    struct Salute {
        float reveal;
        int32_t stars;
    };
    std::vector<Salute> salutes;
    for (int i = 0; i < 100 && won->GetRevealTime() < 2.0f; ++i) {
        const int32_t before = won->GetEffectCount();
        Step();
        const std::vector<int32_t> cues = World().TakeCueIds();
        if (cues.empty()) continue;
        EXPECT_EQ(cues, (std::vector<int32_t>{kCueWinLevelMenuSalute}));
        // The change in effect count counts only the new stars, because no star ends in the step
        // that a stage begins.
        salutes.push_back({won->GetRevealTime(), won->GetEffectCount() - before});
    }
    ASSERT_EQ(salutes.size(), 4u);
    const float starts[] = {0.0f, 0.5f, 1.0f, 1.5f};
    const int32_t stars[] = {14, 7, 7, 7};
    for (size_t k = 0; k < 4; ++k) {
        // The reveal must be past the stage start but within one 0.04 step of it. So stage 2
        // salutes at a reveal in (0.5, 0.5401]: 14 stars for the first stage, then 7 for each
        // later stage.
        EXPECT_GT(salutes[k].reveal, starts[k]) << k;
        EXPECT_LE(salutes[k].reveal, starts[k] + 0.0401f) << k << ": 0.04 per 40 ms step";
        EXPECT_EQ(salutes[k].stars, stars[k]) << k;
    }
    // The quote label's opacity follows the screen's quote alpha, and the featured lines are the
    // type's one saying.
    EXPECT_FLOAT_EQ(Label("WinTutorialLevelMenuPanel01", "Label10")->GetOpacity(), won->GetQuoteAlpha());
    EXPECT_EQ(won->GetFeatured().Lines(), (std::vector<std::string>{"Lovely shop"}));
}

// Clicks are refused while the screen fades in. After it settles, Escape moves it to closing
// towards the map and jumps the reveal to 100. No cue is raised in the next five steps. The star
// count can only fall, as old stars end and none are added. Label04 is fully opaque.
TEST_F(ResultScreensTest, EscapeCompletesTheRevealSilentlyAndContinues) {
    game_->PushScreen(kScreenWinLevel, nullptr);
    auto* won = dynamic_cast<WinLevelMenuPanel*>(Screen(kScreenWinLevel));
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->OnMouseDown(1, 1, 0), E_FAIL) << "no input while fading in";
    Settle();
    World().TakeCues();
    const int32_t stars = won->GetEffectCount();
    won->OnKeyDown(VK_ESCAPE);
    EXPECT_EQ(won->GetState(), kMenuClosing);
    EXPECT_EQ(won->GetNextAction(), kActionMap);
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_TRUE(World().TakeCues().empty());
    EXPECT_LE(won->GetEffectCount(), stars);
    EXPECT_FLOAT_EQ(won->GetRevealTime(), 100.0f);
    EXPECT_FLOAT_EQ(Label("WinLevelMenuPanel01", "Label04")->GetOpacity(), 1.0f);
}

// counter is the level counter before the continue and counterAfter the counter after it. code is
// the expected next action, and walkFlag is advanceFlag_ after the click.
struct ContinueCase {
    int32_t counter;
    int32_t counterAfter;
    int32_t code;
    int32_t walkFlag;
};

class WonContinueTest : public ResultScreensTest, public ::testing::WithParamInterface<ContinueCase> {};

// Opening the screen sets both advance flags to 1 and writes one campaign save named by the
// counter. Button01 then marks done_ and open_ at that counter and moves the counter and
// advanceFlag_ as the case gives.
TEST_P(WonContinueTest, ContinueRecordsTheWinSavesTheSettingsAndClosesTowardsTheMapOrTheEnd) {
    const ContinueCase c = GetParam();
    Player().levelCounter_ = c.counter;
    game_->PushScreen(kScreenWinLevel, nullptr);
    EXPECT_EQ(Player().advanceFlag_, 1);
    EXPECT_EQ(Player().advanceFlag2_, 1);
    EXPECT_EQ(SaveFiles(), (std::vector<std::string>{CampaignSavePath("Player 1", c.counter)}))
        << "the shop is saved as the screen opens";
    Settle();
    Click("WinLevelMenuPanel01", "Button01");
    MenuPanel* won = Screen(kScreenWinLevel);
    EXPECT_EQ(won->GetState(), kMenuClosing);
    EXPECT_EQ(won->GetNextAction(), c.code);
    EXPECT_EQ(Player().done_[static_cast<size_t>(c.counter)], 1);
    EXPECT_EQ(Player().open_[static_cast<size_t>(c.counter)], 1);
    EXPECT_EQ(Player().levelCounter_, c.counterAfter);
    EXPECT_EQ(Player().advanceFlag_, c.walkFlag);
    EXPECT_EQ(saves, 1);
}

// Counter 0 moves to 1 and heads to the map with advanceFlag_ left at 1. Counter 2 stays at 2,
// heads to the game's win and clears advanceFlag_.
INSTANTIATE_TEST_SUITE_P(Counters, WonContinueTest,
                         ::testing::Values(ContinueCase{0, 1, kActionMap, 1},
                                           ContinueCase{2, 2, kActionWinGame, 0}));

// The game closed on a won level's screen (its window closed) keeps the win its continue would record.
TEST_F(ResultScreensTest, ClosingTheGameOnAWonLevelKeepsTheWin) {
    // With no won screen open, RecordWinBeforeClosing records nothing. With one open, it marks
    // done_[0] and moves the counter from 0 to 1.
    RecordWinBeforeClosing();
    EXPECT_EQ(Player().levelCounter_, 0) << "no won level";
    game_->PushScreen(kScreenWinLevel, nullptr);
    Settle();
    RecordWinBeforeClosing();
    EXPECT_EQ(Player().done_[0], 1);
    EXPECT_EQ(Player().levelCounter_, 1);
    // The continue records its win; closed after it, the game records nothing more.
    Click("WinLevelMenuPanel01", "Button01");
    ASSERT_EQ(Player().levelCounter_, 2);
    RecordWinBeforeClosing();
    EXPECT_EQ(Player().levelCounter_, 2);
    EXPECT_EQ(Player().done_[2], 0);
}

// A won level whose shop cannot be saved (a regular file stands where the saves folder should be) says so
// with whose shop it is, the file and the reason, and that nothing was written there (no file is there to
// be left as it was); the screen goes on to show the result.
TEST_F(ResultScreensTest, AWonLevelWhoseShopCannotBeSavedSaysSo) {
    // The saves folder is removed and a regular file is put in its place, so the save fails with
    // "Not a directory".
    std::filesystem::remove_all(folder_ / "saves");
    folder_.Put("saves", "a regular file");
    os::ForgetListings();
    SaidToPlayer said;
    game_->PushScreen(kScreenWinLevel, nullptr);
    Settle();
    // The failed save does not stop the screen; it stays open.
    EXPECT_EQ(Screen(kScreenWinLevel)->GetState(), kMenuOpen);
    // The message appears once as a box and again on standard error, and the file standing at
    // "saves" keeps its contents.
    ASSERT_EQ(said.Boxes().size(), 1u);
    EXPECT_EQ(said.Boxes()[0], "Player 1's shop could not be saved to " + (folder_ / CampaignSavePath("Player 1", 0)) +
                                   ": Not a directory. Nothing was written there; the game goes on.");
    EXPECT_NE(said.StandardError().find(said.Boxes()[0]), std::string::npos);
    EXPECT_EQ(folder_.Get("saves"), "a regular file");
}

TEST_F(ResultScreensTest, AWonFreePlayOrViewLevelSavesNoCampaignShop) {
    // Each mode is set only while its screen opens and is cleared again. So the free-play push and
    // the review push each run with just one mode on.
    for (int32_t* mode : {&g_freePlayMode, &g_reviewMode}) {
        *mode = 1;
        game_->PushScreen(kScreenWinLevel, nullptr);
        *mode = 0;
    }
    EXPECT_TRUE(SaveFiles().empty());
}

// The portrait quads: those 100 x 100 at x 188.
std::vector<TexturedQuad> Portraits(const std::vector<TexturedQuad>& quads) {
    // The loop takes each quad's bounding box over its four vertices. It keeps the quads whose
    // left edge is within 0.5 of 187.5 and whose size is 100 x 100 within 0.01. A quad from x 188
    // to 288 passes, since |188 - 187.5| = 0.5.
    std::vector<TexturedQuad> out;
    for (const TexturedQuad& q : quads) {
        float left = q.vertices[0].x, right = left, top = q.vertices[0].y, bottom = top;
        for (const QuadVertex& v : q.vertices) {
            left = std::min(left, v.x), right = std::max(right, v.x);
            top = std::min(top, v.y), bottom = std::max(bottom, v.y);
        }
        if (std::abs(left - 187.5f) <= 0.5f && std::abs(right - left - 100.0f) < 0.01f &&
            std::abs(bottom - top - 100.0f) < 0.01f)
            out.push_back(q);
    }
    return out;
}

TEST_F(ResultScreensTest, ThePortraitAppearsWithTheLastStageAtItsRecordedPlace) {
    // A 100 x 100 picture goes in character type 0's picture slot, which gives the portrait quad
    // its 100 x 100 size.
    World().AddPicture("shopper_picture.png", 100, 100);
    scope_.data.GetCharacterType(0)->sprites_[CharacterType::kPictureSlot] =
        World().textures.FindTexture("shopper_picture.png");
    level_->SetFeaturedCustomerType(0);
    game_->PushScreen(kScreenWinLevel, nullptr);
    Settle();
    MenuPanel* won = Screen(kScreenWinLevel);
    int device = 0;
    World().ClearQuads();
    won->Render(now_, reinterpret_cast<IDirect3DDevice8*>(&device));
    EXPECT_TRUE(Portraits(World().Quads()).empty()) << "hidden until the last stage";

    // A click away from the button ends the reveal early but keeps the screen open, so the next
    // render draws the last stage.
    won->OnMouseDown(0, 0, 0);  // outside the button: the reveal completes, the screen stays
    EXPECT_EQ(won->GetState(), kMenuOpen);
    World().ClearQuads();
    won->Render(now_, reinterpret_cast<IDirect3DDevice8*>(&device));
    const std::vector<TexturedQuad> portraits = Portraits(World().Quads());
    ASSERT_EQ(portraits.size(), 1u);
    float top = portraits[0].vertices[0].y;
    for (const QuadVertex& v : portraits[0].vertices) top = std::min(top, v.y);
    // The portrait's top edge is the smallest y among its vertices and must lie within half a unit
    // of the layout's pictureTop.
    EXPECT_NEAR(top, static_cast<float>(g_winLevelLayout.pictureTop), 0.5f);
}

// ---- Day end ----

struct DayCase {
    // shownScore and target feed the percentage. dayIndex counts from 0 (index 0 is titled "Day
    // 1"). title, score and left are the texts the labels must show.
    float shownScore;
    float target;
    int32_t dayIndex;
    const char* title;
    const char* score;
    const char* left;
};

class DayEndTest : public ResultScreensTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayEndTest, TheCampaignDayEndShowsTheDayTheDaysLeftAndTheScoreAgainstTheTarget) {
    const DayCase c = GetParam();
    // LevelTestAccess sets the day's figures directly; no day is played.
    LevelTestAccess(*level_).SetDayFigures(c.shownScore, c.target, c.dayIndex);
    level_->SetCustomersServed(12);
    game_->PushScreen(kScreenLostDay, nullptr);
    EXPECT_EQ(TextOf("LostDayMenuPanel01", "Label01"), c.title);
    EXPECT_EQ(TextOf("LostDayMenuPanel01", "Label01_Shadow"), c.title);
    EXPECT_EQ(TextOf("LostDayMenuPanel01", "Label05"), c.left);
    EXPECT_EQ(TextOf("LostDayMenuPanel01", "Label06"), c.score);
    EXPECT_EQ(TextOf("LostDayMenuPanel01", "Label03"), "Served 12");
    GuiControl* counter = Label("LostDayMenuPanel01", "TextLabelDayCounter");
    ASSERT_NE(counter, nullptr);
    // The day counter is centred on 800 by its text width of 10 per glyph times the base scale.
    // Five glyphs at scale 1 give x = (800 - 50) / 2 = 375.
    EXPECT_EQ(counter->GetX(), (800 - static_cast<int32_t>(10.0f * static_cast<float>(std::strlen(counter->GetText())) *
                                                         counter->GetBaseTextScale())) /
                                   2);
}

INSTANTIATE_TEST_SUITE_P(
    Days, DayEndTest,
    ::testing::Values(DayCase{6000.7f, 8000.0f, 0, "Day 1", "75% of 8000", "Left 6"},
                      DayCase{500.0f, 0.0f, 3, "Day 4", "0% of 0", "Left 3"},
                      DayCase{999999.0f, 1.0f, 6, "Day 7", "99999900% of 1", "Left 0"},
                      // score x 100 passes the 32-bit range: 3,000,000,000 / 20,000,000
                      DayCase{30000000.0f, 20000000.0f, 1, "Day 2", "150% of 20000000", "Left 5"}));

// Each of the three day-end screens closes with action 0 on Button01 and starts exactly one new
// day during the click, while it fades out. A level is still present after it settles.
TEST_F(ResultScreensTest, ContinueStartsTheNextDayWhileTheScreenFades) {
    const std::pair<int32_t, const char*> screens[] = {{kScreenLostDay, "LostDayMenuPanel01"},
                                                       {kScreenLostDayView, "LostDayViewMenuPanel01"},
                                                       {kScreenLostDayFreePlay, "LostDayFreePlayMenuPanel01"}};
    for (const auto& [id, panel] : screens) {
        game_->PushScreen(id, nullptr);
        Settle();
        shell_test::Log().clear();
        Click(panel, "Button01");
        EXPECT_EQ(Screen(id)->GetState(), kMenuClosing) << id;
        EXPECT_EQ(Screen(id)->GetNextAction(), 0) << id;
        EXPECT_EQ(LogWith("level new day").size(), 1u) << id;
        Settle();
        EXPECT_NE(game_->GetLevel(), nullptr);
    }
}

// The free-play menu exit writes one free-play save for level 2. Loading that file into a fresh
// Level gives back the start money, 4321.
TEST_F(ResultScreensTest, LeavingAFreePlayDayForTheMenuKeepsTheDaysShop) {
    g_freePlayMode = 1;
    g_currentLevel = 2;
    level_->SetStartMoney(4321.0f);
    game_->PushScreen(kScreenLostDayFreePlay, nullptr);
    Settle();
    Click("LostDayFreePlayMenuPanel01", "Button02");
    EXPECT_EQ(Screen(kScreenLostDayFreePlay)->GetNextAction(), kActionFreePlayMenu);
    const std::string path = FreePlaySavePath("Player 1", 2);
    ASSERT_EQ(SaveFiles(), (std::vector<std::string>{path}));
    Level again;
    LoadLayoutFile(again, path.c_str());
    EXPECT_EQ(again.GetScenario()->startMoney_, 4321);
}

TEST_F(ResultScreensTest, TheViewDayShowsTheMoneyAndTheFeaturedName) {
    // The money is cut to a whole number: 250.9 shows as "Money 250". The 50-glyph name measures
    // 500 wide at scale 1.
    level_->SetStartMoney(250.9f);
    level_->SetFeaturedCustomerType(0);
    level_->SetFeaturedCustomerName(std::string(50, 'n').c_str());
    game_->PushScreen(kScreenLostDayView, nullptr);
    EXPECT_EQ(TextOf("LostDayViewMenuPanel01", "Label05"), "Money 250");
    // 500 wide at scale 1 is 350 at 0.7: narrowed to 300 at 0.6.
    GuiControl* name = Label("LostDayViewMenuPanel01", "Label11");
    EXPECT_EQ(name->GetWidth(), 300);
    EXPECT_NEAR(name->GetTextScale(), 0.6f, 1e-5f);
    Click("LostDayViewMenuPanel01", "Button02");
}

// ---- In-game menu and level lost ----

struct MenuModeCase {
    // shown and hidden hold the two buttons that must be visible and the two that must be hidden.
    int32_t freePlay;
    int32_t review;
    const char* shown[2];
    const char* hidden[2];
};

class InGameMenuTest : public ResultScreensTest, public ::testing::WithParamInterface<MenuModeCase> {};

// Each mode keeps one button of each pair. Escape then closes the menu with action 0, which
// resumes the level.
TEST_P(InGameMenuTest, TheMenuKeepsOneButtonOfEachPairByModeAndEscapeResumes) {
    const MenuModeCase c = GetParam();
    g_freePlayMode = c.freePlay;
    g_reviewMode = c.review;
    game_->PushScreen(kScreenInGameMenu, nullptr);
    for (const char* name : c.shown) EXPECT_EQ(Label("EndLevelMenuPanel01", name)->IsVisible(), 1) << name;
    for (const char* name : c.hidden) EXPECT_EQ(Label("EndLevelMenuPanel01", name)->IsVisible(), 0) << name;
    Settle();
    Screen(kScreenInGameMenu)->OnKeyDown(VK_ESCAPE);
    EXPECT_EQ(Screen(kScreenInGameMenu)->GetState(), kMenuClosing);
    EXPECT_EQ(Screen(kScreenInGameMenu)->GetNextAction(), 0);
}

// Free play swaps Button01 for Button06, and review swaps Button02 for Button02_Review; the
// campaign keeps both originals.
INSTANTIATE_TEST_SUITE_P(Modes, InGameMenuTest,
                         ::testing::Values(MenuModeCase{0, 0, {"Button01", "Button02"}, {"Button06", "Button02_Review"}},
                                           MenuModeCase{1, 0, {"Button06", "Button02"}, {"Button01", "Button02_Review"}},
                                           MenuModeCase{0, 1, {"Button01", "Button02_Review"}, {"Button06", "Button02"}}));

// The saves folder is emptied before each exit, so the single free-play save seen afterwards was
// written by that click.
TEST_F(ResultScreensTest, TheMenusExitsSaveAFreePlayShopFirst) {
    const std::pair<const char*, int32_t> exits[] = {
        {"Button01", kActionMap}, {"Button05", kActionMainMenu}, {"Button06", kActionFreePlayMenu}};
    g_freePlayMode = 1;
    for (const auto& [button, code] : exits) {
        std::filesystem::remove_all(folder_ / "saves");
        std::filesystem::create_directories(folder_ / "saves");
        game_->PushScreen(kScreenInGameMenu, nullptr);
        Settle();
        Click("EndLevelMenuPanel01", button);
        EXPECT_EQ(Screen(kScreenInGameMenu)->GetNextAction(), code) << button;
        EXPECT_EQ(SaveFiles(), (std::vector<std::string>{FreePlaySavePath("Player 1", g_currentLevel)})) << button;
        // The exit is set back to 0 before the close settles, so the menu closes as a resume and
        // the next pass still runs in the same level.
        Screen(kScreenInGameMenu)->SetNextAction(0);
        Settle();
    }
}

// Button03 pushes the options screen above the menu without closing it, and the level keeps
// running.
TEST_F(ResultScreensTest, OptionsOpenAboveTheMenuWhileTheLevelRuns) {
    game_->PushScreen(kScreenInGameMenu, nullptr);
    Settle();
    Click("EndLevelMenuPanel01", "Button03");
    EXPECT_EQ(StackIds(), (std::vector<int32_t>{kScreenInGameMenu, kScreenOptions}));
    Settle();
    EXPECT_EQ(Screen(kScreenInGameMenu)->GetState(), kMenuOpen);
    EXPECT_NE(game_->GetLevel(), nullptr);

    // Back from the options: the menu is on top again and the level still runs.
    Screen(kScreenOptions)->OnKeyDown(VK_ESCAPE);
    Settle();
    EXPECT_EQ(StackIds(), (std::vector<int32_t>{kScreenInGameMenu}));
    EXPECT_EQ(Screen(kScreenInGameMenu)->GetState(), kMenuOpen);
    EXPECT_NE(game_->GetLevel(), nullptr);
}

// Starting in both free play and review, Button01 clears both modes, logs one level start and
// closes with action 0. Escape is tied to Button02.
TEST_F(ResultScreensTest, TheLostLevelRestartStartsTheLevelAgainAsCampaign) {
    g_freePlayMode = 1;
    g_reviewMode = 1;
    game_->PushScreen(kScreenLostLevel, nullptr);
    Settle();
    shell_test::Log().clear();
    Click("LostLevelMenuPanel01", "Button01");
    EXPECT_EQ(g_freePlayMode, 0);
    EXPECT_EQ(g_reviewMode, 0);
    EXPECT_EQ(LogWith("level start").size(), 1u);
    EXPECT_EQ(Screen(kScreenLostLevel)->GetState(), kMenuClosing);
    EXPECT_EQ(Screen(kScreenLostLevel)->GetNextAction(), 0);
    EXPECT_EQ(Screen(kScreenLostLevel)->GetEscapeControl(), Label("LostLevelMenuPanel01", "Button02")->GetSerial());
}

// ---- Info ----

enum class Selection { kNothing, kShelf, kWallPicture, kShopper };

// width and height are the window size that InfoMenuPanel must compute for the selection.
struct InfoCase {
    Selection selection;
    float width;
    float height;
};

class InfoSizeTest : public ResultScreensTest, public ::testing::WithParamInterface<InfoCase> {};

// Fonts are 10 wide per glyph and 16 high; the body scale is 0.75 (line 12).
TEST_P(InfoSizeTest, TheWindowIsSizedToItsContent) {
    const InfoCase c = GetParam();
    auto type = std::make_unique<ObjectType>();
    type->name_ = "Shelf";                       // 50 x 16
    type->description_ = {"Holds", "things"};    // block 45 x 24
    type->price_ = 900;                          // "Price: 900": 100 x 16
    type->sprites_[ObjectType::kStillSlot] = World().AddSprite("shelf_standart", 60, 40, 0, 0);  // 80 x 40
    if (c.selection == Selection::kWallPicture) type->category_ = kCategoryDecoration;
    scope_.data.GetCatalog().objectTypes_.push_back(std::move(type));
    if (c.selection == Selection::kShelf || c.selection == Selection::kWallPicture) {
        auto device = std::make_unique<PlacedObject>(0, 0, 0, 0, PlacementColour{1.0f, 0.5f, 0.0f});
        device->id_ = 7;
        level_->AppendDevice(std::move(device));
        level_->SetSelectedDevice(7);
    }
    if (c.selection == Selection::kShopper) {
        auto customer = std::make_unique<Customer>();
        customer->id_ = 3;
        customer->characterType_ = 0;
        customer->pace_ = 1.2f;
        level_->AppendCustomer(std::move(customer));
        level_->SetSelectedCustomer(3);
    }
    InfoMenuPanel info;
    EXPECT_FLOAT_EQ(info.GetWidth(), c.width);
    EXPECT_FLOAT_EQ(info.GetHeight(), c.height);
    if (c.selection == Selection::kShopper) {
        // A walking pace of 1.2 must give an animation speed of 0.06.
        EXPECT_FLOAT_EQ(info.GetAnimSpeed(), 0.06f);
    }
    if (c.selection == Selection::kShelf) {
        // The green tint, 0.5, comes from the placed device's colour {1, 0.5, 0}.
        EXPECT_FLOAT_EQ(info.GetTint()[1], 0.5f);
    }
}

// Nothing selected gives the full 400 x 340 window. Each sized case is C + 40 wide: 125 + 40 = 165
// for the shelf and shopper, and 100 + 40 = 140 for the wall picture.
INSTANTIATE_TEST_SUITE_P(Selections, InfoSizeTest,
                         ::testing::Values(InfoCase{Selection::kNothing, 400.0f, 340.0f},
                                           // C = max(50, 80 + 45, 100) = 125; 40 + 16 + 16 + 24 + 30 + 40
                                           InfoCase{Selection::kShelf, 165.0f, 166.0f},
                                           // 29 narrower, 13 lower: C = max(50, 51 + 45, 100); M = 27
                                           InfoCase{Selection::kWallPicture, 140.0f, 153.0f},
                                           // walk 30 x 50: C = max(70, 50 + 75) = 125; 50 + 16 + 12 + 20 + 40
                                           InfoCase{Selection::kShopper, 165.0f, 138.0f}));

// With nothing selected the window is 340 high, so the close button sits at 170 + 300 - 50 = 420.
TEST_F(ResultScreensTest, TheInfoCloseButtonSitsAtTheWindowsFootAndEscapeCloses) {
    game_->PushScreen(kScreenInfo, nullptr);
    GuiControl* button = Label("InfoMenuPanel01", "InfoButton01");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetY(), 340 / 2 + 300 - 50);
    Settle();
    Screen(kScreenInfo)->OnKeyDown(VK_ESCAPE);
    EXPECT_EQ(Screen(kScreenInfo)->GetState(), kMenuClosing);
}

// ---- Idle loading ----

TEST_F(ResultScreensTest, IdleLoadingLightsItsLettersStepByStepThenOpensTheBriefing) {
    // Over 12 steps with 7 letters, the lit count rises by at most one a step, reaching all 7 at
    // step 11. The screen must then close within 100 steps and log the briefing's play screen
    // once.
    std::vector<int32_t> lit;
    for (int32_t step = 0; step < 12; ++step) lit.push_back(IdleLoadingMenuPanel::LitLetters(step, 7));
    EXPECT_EQ(lit, (std::vector<int32_t>{0, 0, 1, 1, 2, 3, 3, 4, 5, 5, 6, 7}));

    game_->PushScreen(kScreenIdleLoading, nullptr);
    auto* loading = dynamic_cast<IdleLoadingMenuPanel*>(Screen(kScreenIdleLoading));
    ASSERT_NE(loading, nullptr);
    shell_test::Log().clear();
    for (int i = 0; i < 100 && game_->FindScreen(kScreenIdleLoading); ++i) Step();
    EXPECT_EQ(game_->FindScreen(kScreenIdleLoading), nullptr);
    EXPECT_EQ(LogWith("level play screen").size(), 1u) << "the briefing opens once the screen has closed";
}

}  // namespace
