/*
 * Tests the free-play shop page, its shop rows and the play flow, which either starts a level at
 * once or first asks about a saved shop. It also covers the list of career levels open for
 * viewing, the skip-tutorial question and the tabs notice. The fixture declares the front-end and
 * map panels and points the program folder at a temporary folder, so Save alone decides which save
 * files exist for a player. Many tests end the same way: the deciding screen turns to closing with
 * kActionStartLevel or 0, and Step runs until it leaves the stack.
 */
#include "menus/free_play_screens.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/save_names.h"
#include "gui/gui_select_list.h"
#include "menus/map_fixture.h"
#include "menus/tabs_notice_screen.h"
#include "menus/view_level_screens.h"
#include "temp_folder.h"

namespace map_test {
namespace {

// Lines are joined with no separator, so expectations match the text however it was split into
// lines.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
}

class ShopChoiceTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        DeclarePanels();
        DeclareMapPanels();
        // Save paths resolve under this folder, so only files written by Save count as saved shops
        // or levels.
        scope_.UseProgramFolder(folder_.Path());
    }
    // A saved file in the program folder.
    void Save(const std::string& relative) { folder_.Put(relative, "saved"); }

    TempFolder folder_;
};

TEST(ShopRows, RowsAreHitFromTheirTopLeftToJustBeforeTheirEnds) {
    // Rows start at (33, 104), are 38 high and reach x 412. So (412, 141) still hits row 0, y 142
    // is row 1, and 446 = 104 + 9 x 38 is row 9. y 484 would be row 10, past the 10 rows asked
    // for.
    const int32_t cases[][3] = {{33, 104, 0}, {412, 141, 0}, {413, 110, -1}, {32, 120, -1},
                                {33, 142, 1}, {100, 446, 9}, {100, 484, -1}, {100, 103, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ReplayMenuPanel::RowAt(c[0], c[1], 10), c[2]) << c[0] << "," << c[1];
    EXPECT_EQ(ReplayMenuPanel::RowAt(100, 150, 1), -1) << "only as many rows as shops";
}

TEST_F(ShopChoiceTest, TheStoredSlotIsHeldInsideTheShopListAndWrittenBack) {
    // Each case is the stored slot, the shop count and the expected slot. The slot is held to 0 ..
    // count - 1, and to 0 when there are no shops.
    const int32_t cases[][3] = {{12, 10, 9}, {-3, 10, 0}, {4, 10, 4}, {9, 10, 9}, {5, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c[0]) + " of " + std::to_string(c[1]));
        std::vector<std::string> shops;
        for (int32_t i = 0; i < c[1]; ++i) shops.push_back("shop" + std::to_string(i));
        scope_.data.SetFreeLayoutNames(shops);
        Player(0)->freePlaySlot_ = c[0];
        ReplayMenuPanel page;
        page.Show();
        EXPECT_EQ(page.GetSelectedShop(), c[2]);
        EXPECT_EQ(players_.GetCurrentPlayer()->freePlaySlot_, c[2]);
        // The play button is enabled only when there is a shop.
        EXPECT_EQ(Control("ReplayMenuPanel01", "Button02")->IsEnabled(), c[1] > 0 ? 1 : 0);
    }
    // No shops: play does nothing.
    game_->PushScreen(kScreenFreePlay, nullptr);
    // The last case left no shops, so the page pushed here lists none.
    Settle();
    OnReplayPlay(Control("ReplayMenuPanel01", "Button02"), 0, 0, 0);
    // Play with no shops pushes nothing and starts no level.
    EXPECT_EQ(StackIds(), Ids{kScreenFreePlay});
    EXPECT_EQ(game_->GetLevel(), nullptr);
}

TEST_F(ShopChoiceTest, AClickOnARowSelectsItsShopAndShowsItsDescription) {
    Player(0);
    auto* page = dynamic_cast<ReplayMenuPanel*>(Open(kScreenFreePlay));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Joined(page->GetDescriptionLines()), "About shop 0");
    // y 104 + 2 x 38 + 5 falls 5 pixels into row 2, and the choice is written back to the player
    // at once.
    game_->OnMouseDown(200, 104 + 38 * 2 + 5, 0);
    EXPECT_EQ(page->GetSelectedShop(), 2);
    EXPECT_EQ(players_.GetCurrentPlayer()->freePlaySlot_, 2);
    EXPECT_EQ(Joined(page->GetDescriptionLines()), "About shop 2");
    // x 413 is one past the rows' right edge, so the selection stays on 2.
    game_->OnMouseDown(413, 104, 0);
    EXPECT_EQ(page->GetSelectedShop(), 2);
}

TEST_F(ShopChoiceTest, PlayWithoutASavedShopStartsItAtOnce) {
    Player(0)->freePlaySlot_ = 1;
    // A save for slot 2 does not count for slot 1, so no question is asked.
    Save(FreePlaySavePath("Player 1", 2));  // another slot's
    Open(kScreenFreePlay);
    // Both flags start set so the test can show that play clears them.
    g_reviewMode = g_freePlayRestart = 1;
    Click("ReplayMenuPanel01", "Button02");
    EXPECT_EQ(g_freePlayMode, 1);
    EXPECT_EQ(g_reviewMode, 0);
    EXPECT_EQ(g_freePlayRestart, 0);
    EXPECT_NE(game_->GetLevel(), nullptr);
    EXPECT_EQ(game_->FindScreen(kScreenStartNewFreeShop), nullptr);
    EXPECT_EQ(game_->FindScreen(kScreenFreePlay)->GetNextAction(), kActionStartLevel);
    for (int i = 0; i < 20 && game_->FindScreen(kScreenFreePlay); ++i) Step();
    EXPECT_EQ(game_->FindScreen(kScreenFreePlay), nullptr);
    EXPECT_EQ(LogWith("level new").size(), 1u);
}

struct QuestionCase {
    // One answer to the saved-shop question: the button handler, the action it sets on the
    // question screen and the restart flag it leaves.
    GuiMouseButtonCallback answer;
    int32_t code;
    int32_t restart;
};

TEST_F(ShopChoiceTest, ASavedShopAsksWhetherToContinueOrStartAnew) {
    const QuestionCase cases[] = {{OnFreeShopContinue, kActionContinueFreeShop, 0},
                                  {OnFreeShopNew, kActionNewFreeShop, 1}};
    // Slot 3 has its own save, so play asks first.
    Player(0)->freePlaySlot_ = 3;
    Save(FreePlaySavePath("Player 1", 3));
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.code);
        shell_test::Log().clear();
        Open(kScreenFreePlay);
        c.answer(nullptr, 0, 0, 0);  // no question open: nothing
        EXPECT_EQ(game_->GetLevel(), nullptr);
        Click("ReplayMenuPanel01", "Button02");
        // Play only pushes the question; no level is made until it is answered.
        EXPECT_EQ(StackIds(), (Ids{kScreenFreePlay, kScreenStartNewFreeShop}));
        EXPECT_EQ(game_->GetLevel(), nullptr);
        // The question finishes fading in before the answer is given.
        Settle();
        c.answer(nullptr, 0, 0, 0);
        EXPECT_EQ(game_->FindScreen(kScreenStartNewFreeShop)->GetNextAction(), c.code);
        EXPECT_EQ(g_freePlayMode, 1);
        // Continue leaves the restart flag at 0 and New sets it to 1; a level exists after either
        // answer.
        EXPECT_EQ(g_freePlayRestart, c.restart);
        ASSERT_NE(game_->GetLevel(), nullptr);
        // The question closes first; after that, the shop page is found closing with
        // kActionStartLevel.
        for (int i = 0; i < 20 && game_->FindScreen(kScreenStartNewFreeShop); ++i) Step();
        ShellScreen* page = game_->FindScreen(kScreenFreePlay);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetState(), kMenuClosing);
        EXPECT_EQ(page->GetNextAction(), kActionStartLevel);
        for (int i = 0; i < 20 && game_->FindScreen(kScreenFreePlay); ++i) Step();
        EXPECT_EQ(game_->FindScreen(kScreenFreePlay), nullptr);
        EXPECT_EQ(LogWith("level new").size(), 1u);
        // A fresh Game hooked to the same player data starts the next case with an empty stack and
        // no level.
        game_.reset();
        game_ = std::make_unique<Game>();
        game_->SetPlayerData(&players_);
    }
}

TEST_F(ShopChoiceTest, TheViewListHoldsFinishedLevelsWithASavedShop) {
    Player(6);
    Save(CampaignSavePath("Player 1", 3));
    Save(CampaignSavePath("Player 1", 5));
    Save(CampaignSavePath("Player 1", 6));  // the level to play next: not finished
    Open(kScreenMap);
    auto* list = dynamic_cast<ViewLevelMenuPanel*>(Open(kScreenViewLevel));
    ASSERT_NE(list, nullptr);
    // Saves 3 and 5 lie below the counter 6 and are listed; 6 is not, and 4 has no save.
    EXPECT_EQ(list->GetLevelIndexes(), (std::vector<int32_t>{3, 5}));
    auto* box = dynamic_cast<GuiSelectList*>(Control("ViewLevelMenuPanel01", "ListBox01"));
    ASSERT_EQ(box->GetItemCount(), 2);
    // Each row carries the level index itself: the first career level, after the three lessons, is 3.
    EXPECT_STREQ(box->GetItem(0), "3 - Street 3");
    EXPECT_STREQ(box->GetItem(1), "5 - Street 5");
    EXPECT_EQ(box->GetSelection(), 0);
    EXPECT_EQ(Control("ViewLevelMenuPanel01", "Button01")->IsEnabled(), 1);
    // Confirming the second row sets the player's review level to 5 and switches from free play to
    // review mode. It hands the start to the map screen, while the list itself closes with no
    // action.
    box->SetSelection(1);
    g_freePlayMode = 1;
    Click("ViewLevelMenuPanel01", "Button01");
    EXPECT_EQ(players_.GetCurrentPlayer()->reviewLevel_, 5);
    EXPECT_EQ(g_reviewMode, 1);
    EXPECT_EQ(g_freePlayMode, 0);
    EXPECT_NE(game_->GetLevel(), nullptr);
    EXPECT_EQ(game_->FindScreen(kScreenMap)->GetNextAction(), kActionStartLevel);
    EXPECT_EQ(list->GetState(), kMenuClosing);
    EXPECT_EQ(list->GetNextAction(), 0);
}

// The counter stops on the last campaign level: won, that level's shop is listed all the same.
TEST_F(ShopChoiceTest, TheViewListHoldsTheLastLevelOnceItIsWon) {
    PlayerProfile* player = Player(6);
    player->SyncLevelLists();
    Save(CampaignSavePath("Player 1", 3));
    Save(CampaignSavePath("Player 1", 7));
    // The first win moves the counter from 6 to 7, the last level of this campaign.
    player->RecordWin();
    ASSERT_EQ(player->levelCounter_, 7);
    // With the counter on 7 and level 7 not yet in done_, only 3 is listed, even though 7 has a
    // save.
    EXPECT_EQ(ViewableLevels("Player 1", 7, 8, player->done_), std::vector<int32_t>{3}) << "not won yet";
    // After the second win the counter is unchanged, yet 7 is listed below, so that win shows
    // through done_, not through the counter.
    player->RecordWin();
    ASSERT_EQ(player->levelCounter_, 7) << "the counter stays on the last level";
    Open(kScreenMap);
    auto* list = dynamic_cast<ViewLevelMenuPanel*>(Open(kScreenViewLevel));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetLevelIndexes(), (std::vector<int32_t>{3, 7}));
    auto* box = dynamic_cast<GuiSelectList*>(Control("ViewLevelMenuPanel01", "ListBox01"));
    ASSERT_EQ(box->GetItemCount(), 2);
    EXPECT_STREQ(box->GetItem(1), "7 - Street 7");
}

TEST_F(ShopChoiceTest, AnEmptyViewListOnlyCloses) {
    Player(3);
    Save(CampaignSavePath("Player 1", 3));
    Open(kScreenMap);
    auto* list = dynamic_cast<ViewLevelMenuPanel*>(Open(kScreenViewLevel));
    // With counter 3, save 3 is the level to play next, so nothing is listed and confirm is
    // disabled.
    EXPECT_TRUE(list->GetLevelIndexes().empty());
    EXPECT_EQ(Control("ViewLevelMenuPanel01", "Button01")->IsEnabled(), 0);
    // Confirm called anyway only closes the list: no level is made and the map stays open.
    OnViewLevelConfirm(nullptr, 0, 0, 0);
    EXPECT_EQ(list->GetState(), kMenuClosing);
    EXPECT_EQ(game_->GetLevel(), nullptr);
    EXPECT_EQ(game_->FindScreen(kScreenMap)->GetState(), kMenuOpen);
}

TEST_F(ShopChoiceTest, ADamagedCounterIsHeldAtTheCampaignsLength) {
    Save(CampaignSavePath("Player 1", 4));
    Save(CampaignSavePath("Player 1", 6));
    // A counter of INT32_MAX is held at the length 5, so 4 is listed and 6 is not.
    EXPECT_EQ(ViewableLevels("Player 1", INT32_MAX, 5), std::vector<int32_t>{4});
    EXPECT_EQ(ViewableLevels("Player 1", 7, 8), (std::vector<int32_t>{4, 6}));
    // A negative counter lists nothing, and so does a null player name.
    EXPECT_TRUE(ViewableLevels("Player 1", -5, 8).empty());
    EXPECT_TRUE(ViewableLevels(nullptr, 7, 8).empty());
}

TEST_F(ShopChoiceTest, TheSkipQuestionCancelsWithoutTouchingTheCounter) {
    PlayerProfile* player = Player(1);
    Open(kScreenMap);
    ShellScreen* question = Open(kScreenSkipTutorial);
    // Cancel closes the question and leaves the player's counter at 1.
    OnSkipTutorialCancel(nullptr, 0, 0, 0);
    EXPECT_EQ(question->GetState(), kMenuClosing);
    EXPECT_EQ(player->levelCounter_, 1);
}

TEST_F(ShopChoiceTest, TheTabsNoticeCheckBoxWritesThePlayersNoticeFlag) {
    PlayerProfile* player = Player(4);
    OnTabsNoticeCheckOff(nullptr, 0, 0, 0);  // no notice open: nothing
    EXPECT_EQ(player->tabsNotice_, 1);
    auto* notice = dynamic_cast<EnableTab2And3MenuPanel*>(Open(kScreenEnableTabs));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(Joined(notice->GetTextLines()), "Two more tabs");
    GuiControl* ticked = Control("EnableTab2And3MenuPanel01", "Button03");
    GuiControl* clear = Control("EnableTab2And3MenuPanel01", "Button04");
    // Button03 shows the ticked box and Button04 the clear one; exactly one is visible, following
    // tabsNotice_.
    EXPECT_EQ(ticked->IsVisible(), 1);
    EXPECT_EQ(clear->IsVisible(), 0);
    struct Press {
        const char* button;
        int32_t flag;
    };
    // Button03 clears the flag and Button04 sets it. Button02 toggles it, as the last two presses
    // show: 1 to 0, then back to 1.
    const Press presses[] = {{"Button03", 0}, {"Button04", 1}, {"Button02", 0}, {"Button02", 1}};
    for (const Press& p : presses) {
        Click("EnableTab2And3MenuPanel01", p.button);
        EXPECT_EQ(player->tabsNotice_, p.flag) << p.button;
        EXPECT_EQ(ticked->IsVisible(), p.flag);
        EXPECT_EQ(clear->IsVisible(), 1 - p.flag);
    }
    // Button01 closes the notice with no follow-up action.
    Click("EnableTab2And3MenuPanel01", "Button01");
    EXPECT_EQ(notice->GetState(), kMenuClosing);
    EXPECT_EQ(notice->GetNextAction(), 0);
}

}  // namespace
}  // namespace map_test

namespace map_test {
namespace {

// Expected fit of a shop name, given its measured width and height, into a row: its left, its top
// and its scale.
struct NameFitCase {
    float width, height;
    int32_t row;
    float x, y, scale;
};

// A row gives a name 380 x 38. The scale is min(1, 380 / width), then lowered further if the
// scaled height still exceeds 38. x centres the width scaled by the first step only, and y centres
// the final height within the row.
TEST(ShopRows, NamesShrinkToTheirRowAndStandCentredInIt) {
    const NameFitCase cases[] = {
        {100, 16, 0, 173, 115, 1},              // centred: (380 - 100) / 2 + 33, 104 + (38 - 16) / 2
        {500, 16, 0, 33, 104 + 12.92f, 0.76f},  // 380 / 500, 12.16 high
        {100, 50, 1, 173, 142, 0.76f},          // 38 / 50, the width left as it was
        {760, 100, 2, 33, 180, 0.38f},          // 380 / 760, then 38 / 50 of that
    };
    for (const NameFitCase& c : cases) {
        const ShopNameFit fit = ReplayMenuPanel::FitShopName(c.width, c.height, c.row);
        EXPECT_FLOAT_EQ(fit.x, c.x) << c.width << " x " << c.height;
        EXPECT_NEAR(fit.y, c.y, 1e-4f) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.width << " x " << c.height;
    }
}

}  // namespace
}  // namespace map_test
