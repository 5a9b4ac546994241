/*
 * Screen 33 builds its list in Setup. ViewableLevels chooses the levels, each becomes a row
 * formatted from text 206, and levelIndexes_ keeps each row's level in the same order.
 * OnViewLevelConfirm uses that order to map the selected row back to a level, stores it as the
 * current player's review level, sets the review globals, starts the level and closes the map.
 * Screen 30 takes its height from g_skipTutorialContentHeight in its constructor; its confirm
 * callback first closes the question and then asks the map to skip the tutorial.
 */
#include "menus/view_level_screens.h"

#include <algorithm>

#include "base/services.h"
#include "base/text_format.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/player_profile.h"
#include "game/screen_factory.h"
#include "game/settings_file.h"
#include "gui/gui_control.h"
#include "gui/gui_select_list.h"
#include "level/level.h"
#include "menus/front_end_host.h"
#include "menus/map_screen.h"

// This is read by the screen 30 constructor, so it must hold the panel's height before that screen
// is built.
int32_t g_skipTutorialContentHeight = 0;

namespace {

constexpr float kListWidth = 482.0f;
constexpr float kListHeight = 328.0f;
constexpr float kQuestionWidth = 432.0f;
constexpr float kQuestionMargin = 10.0f;
constexpr int32_t kRowTextId = 206;
constexpr size_t kReservedRows = 100;

PlayerProfile* CurrentPlayer() {
    const PlayerData* players = FrontEndPlayers();
    return players ? players->GetCurrentPlayer() : nullptr;
}

GuiSelectList* ListOf(const MenuPanel* screen) {
    GuiControl* panel = screen ? screen->FirstPanel() : nullptr;
    // The result is null if the screen, its panel or the list is missing, or if the child is not a
    // select list.
    return panel ? dynamic_cast<GuiSelectList*>(panel->FindChild("ListBox01")) : nullptr;
}

}  // namespace

std::vector<int32_t> ViewableLevels(const char* playerName, int32_t levelCounter, int32_t campaignLevels,
                                    const std::vector<int32_t>& done) {
    std::vector<int32_t> levels;
    // A counter from a damaged file is held at the campaign's length.
    const int32_t end = std::min(levelCounter, campaignLevels);
    // The counter stops on the last campaign level: won, that level is only marked done.
    const auto marked = [&](int32_t level) {
        // Levels past the end of done count as not done.
        return static_cast<size_t>(level) < done.size() && done[static_cast<size_t>(level)] != 0;
    };
    // Example with g_tutorialLevelCount 3, counter 6 and 10 levels: this yields 3, 4 and 5, plus
    // any level from 6 to 9 marked done, each kept only if its saved shop exists.
    for (int32_t level = g_tutorialLevelCount; level < campaignLevels; ++level)
        if ((level < end || marked(level)) && Level::SavedShopExists(playerName, level))
            levels.push_back(level);
    return levels;
}

// ---- Screen 33 ----

ViewLevelMenuPanel::ViewLevelMenuPanel() {
    screenId_ = kScreenViewLevel;
    SetSize(kListWidth, kListHeight);
    levelIndexes_.reserve(kReservedRows);
}

int32_t ViewLevelMenuPanel::Setup() {
    GuiControl* panel = AttachPanel("ViewLevelMenuPanel01");
    if (!panel) return 0;
    // Both the list and levelIndexes_ are cleared on every Setup so rows and indexes stay paired
    // one to one.
    levelIndexes_.clear();
    if (auto* list = dynamic_cast<GuiSelectList*>(panel->FindChild("ListBox01"))) {
        list->Clear();
        const PlayerProfile* player = CurrentPlayer();
        const char* format = GetServiceText(kRowTextId);
        // With no player or no format text, the list stays empty and the View button below is
        // disabled.
        if (player && format) {
            for (int32_t level : ViewableLevels(player->name_.c_str(), player->levelCounter_,
                                                CampaignLevelCount(), player->done_)) {
                // The row carries the level index itself (the first career level is 3): text 206 words it
                // as the shop's number, not as the level number the briefings give.
                const std::string row = FormatText(
                    format, {level, GetServices().gameData ? GetServices().gameData->GetLevelAddress(level) : nullptr});
                list->AddItem(row.c_str());
                levelIndexes_.push_back(level);
            }
        }
        // Row 0 is selected even on an empty list; the confirm callback's range check rejects it.
        list->SetSelection(0);
    }
    SetEscapeTo(panel->FindChild("Button02"));
    // View is enabled only when at least one row exists.
    if (GuiControl* view = panel->FindChild("Button01")) view->SetEnabled(levelIndexes_.empty() ? 0 : 1);
    return 0;
}

// ---- Screen 30 ----

SkipTutorialLevelMenuPanel::SkipTutorialLevelMenuPanel() {
    screenId_ = kScreenSkipTutorial;
    // The height is the recorded content height minus the 10-pixel margin.
    SetSize(kQuestionWidth, static_cast<float>(g_skipTutorialContentHeight) - kQuestionMargin);
}

int32_t SkipTutorialLevelMenuPanel::Setup() {
    if (GuiControl* panel = AttachPanel("SkipTutorialLevelMenuPanel01"))
        SetEscapeTo(panel->FindChild("Button02"));
    return 0;
}

// ---- Callbacks ----

int32_t OnViewLevelConfirm(GuiControl*, int32_t, int32_t, int32_t) {
    auto* screen = dynamic_cast<ViewLevelMenuPanel*>(FindMenuScreen(kScreenViewLevel));
    if (!screen) return 0;
    const GuiSelectList* list = ListOf(screen);
    // A missing list yields row -1, which fails the range check below.
    const int32_t row = list ? list->GetSelection() : -1;
    const std::vector<int32_t>& levels = screen->GetLevelIndexes();
    PlayerProfile* player = CurrentPlayer();
    // An out-of-range row or a missing player skips starting the level, but the screen is still
    // set closing below.
    if (row >= 0 && row < static_cast<int32_t>(levels.size()) && player) {
        player->reviewLevel_ = levels[static_cast<size_t>(row)];
        // Free play is switched off and review mode on before StartLevel is called.
        g_freePlayMode = 0;
        g_reviewMode = 1;
        g_game->StartLevel();
        // The map behind is closed with the start-level action, if it is open.
        if (MenuPanel* map = FindMenuScreen(kScreenMap)) map->Close(kActionStartLevel);
    }
    // This closes by state change, not CloseMenuScreen, on every path that found the screen.
    screen->SetState(kMenuClosing);
    return 0;
}

int32_t OnViewLevelCancel(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenViewLevel);
    return 0;
}

int32_t OnSkipTutorialConfirm(GuiControl*, int32_t, int32_t, int32_t) {
    // If the question could not be closed, the map is not asked to skip.
    if (!CloseMenuScreen(kScreenSkipTutorial)) return 0;
    if (auto* map = dynamic_cast<MapMenuPanel*>(FindMenuScreen(kScreenMap))) map->SkipTutorial();
    return 0;
}

int32_t OnSkipTutorialCancel(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenSkipTutorial);
    return 0;
}
