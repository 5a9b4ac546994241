/*
 * Holds the fixed panel tables of loader stages 4 and 5 and declares their panels in table order.
 * Stage4Panels and Stage5Panels hand out read-only views of the same static arrays that
 * DeclareStage4Panels and DeclareStage5Panels walk, so anyone reading a table sees the order the
 * declarations use. Each entry either calls its own declare function or, when it has none and is a
 * preload entry, is declared as a bare menu panel by name.
 */
#include "loader/panels/stage_panels.h"

#include "game/screen_factory.h"
#include "loader/panels/control_declaration.h"
#include "loader/panels/dialog_panels.h"
#include "loader/panels/front_end_panels.h"
#include "loader/panels/game_panel_declarations.h"
#include "loader/panels/loading_panel_declarations.h"
#include "loader/panels/map_panels.h"
#include "loader/panels/result_panels.h"

namespace {

// Screen id of the entries no screen shows: the loading panel and the two running-game panels.
constexpr int32_t kNoScreen = -1;
constexpr PanelRegistration kPreload = PanelRegistration::kPreload;

// Every entry here has a declare function, so DeclareInOrder never falls back to a bare panel for
// this stage; moving an entry moves its panel and all its controls in the declaration order.
constexpr StagePanel kStage4[] = {
    {"LoadingPanel02", kNoScreen, PanelRegistration::kReloadingState, DeclareLoadingPanel02},
    {"AfterLoadingPanel01", kScreenAfterLoading, kPreload, DeclareAfterLoadingPanel01},
    {"StartViewLevelMenuPanel01", kScreenStartViewLevel, kPreload, DeclareStartViewLevelMenuPanel01},
    {"StartFreePlayMenuPanel01", kScreenStartFreePlay, kPreload, DeclareStartFreePlayMenuPanel01},
    {"StartLevelMenuPanel01", kScreenStartLevel, kPreload, DeclareStartLevelMenuPanel01},
    {"EnableTab2And3MenuPanel01", kScreenEnableTabs, kPreload, DeclareEnableTab2And3MenuPanel01},
    {"OptionsPanel01", kScreenOptions, kPreload, DeclareOptionsPanel01},
    {"MapMenuPanel01", kScreenMap, kPreload, DeclareMapMenuPanel01},
    {"ReplayMenuPanel01", kScreenFreePlay, kPreload, DeclareReplayMenuPanel01},
    {"DupNameMenuPanel01", kScreenDupName, kPreload, DeclareDupNameMenuPanel01},
    {"DeletePlayerMenuPanel01", kScreenDeletePlayer, kPreload, DeclareDeletePlayerMenuPanel01},
    {"CreatePlayerMenuPanel01", kScreenCreatePlayer, kPreload, DeclareCreatePlayerMenuPanel01},
    {"AfterWinMenuPanel01", kScreenAfterWin, kPreload, DeclareAfterWinMenuPanel01},
    {"SelectPlayerMenuPanel01", kScreenSelectPlayer, kPreload, DeclareSelectPlayerMenuPanel01},
    {"ViewLevelMenuPanel01", kScreenViewLevel, kPreload, DeclareViewLevelMenuPanel01},
    {"MainMenuPanel01", kScreenMainMenu, kPreload, DeclareMainMenuPanel01},
    {"GamePanel02", kNoScreen, PanelRegistration::kPreloadAndRunningState, DeclareGamePanel02},
    {"GamePanel01", kNoScreen, PanelRegistration::kPreloadAndRunningState, DeclareGamePanel01},
};

// As in stage 4, each entry names a declare function; the six result panels use the functions
// declared in result_panels.h.
constexpr StagePanel kStage5[] = {
    {"StartNewFreeShopMenuPanel01", kScreenStartNewFreeShop, kPreload, DeclareStartNewFreeShopMenuPanel01},
    {"ExitGameMenuPanel01", kScreenExitGame, kPreload, DeclareExitGameMenuPanel01},
    {"LostDayMenuPanel01", kScreenLostDay, kPreload, DeclareLostDayMenuPanel01},
    {"LostDayFreePlayMenuPanel01", kScreenLostDayFreePlay, kPreload, DeclareLostDayFreePlayMenuPanel01},
    {"LostDayViewMenuPanel01", kScreenLostDayView, kPreload, DeclareLostDayViewMenuPanel01},
    {"WinLevelMenuPanel01", kScreenWinLevel, kPreload, DeclareWinLevelMenuPanel01},  // also screen 11
    {"WinTutorialLevelMenuPanel01", kScreenWinTutorialLevel, kPreload, DeclareWinTutorialLevelMenuPanel01},
    {"SkipTutorialLevelMenuPanel01", kScreenSkipTutorial, kPreload, DeclareSkipTutorialLevelMenuPanel01},
    {"LostLevelMenuPanel01", kScreenLostLevel, kPreload, DeclareLostLevelMenuPanel01},
    {"InfoMenuPanel01", kScreenInfo, kPreload, DeclareInfoMenuPanel01},
    {"EndLevelMenuPanel01", kScreenInGameMenu, kPreload, DeclareEndLevelMenuPanel01},
};

// Walks the entries front to back. An entry without a declare function and with kPreload is
// declared bare by name; one without a function and with any other registration is skipped
// entirely. The panel pointer each declare function returns is not kept here.
void DeclareInOrder(ControlDeclaration& declaration, std::span<const StagePanel> panels) {
    for (const StagePanel& panel : panels) {
        if (panel.declare) {
            panel.declare(declaration);
        } else if (panel.registration == PanelRegistration::kPreload) {
            declaration.DeclareMenuPanel(panel.name);
        }
    }
}

}  // namespace

// Returns a view of the static table itself, valid for the whole program and in the order
// DeclareStage4Panels uses.
std::span<const StagePanel> Stage4Panels() {
    return kStage4;
}

std::span<const StagePanel> Stage5Panels() {
    return kStage5;
}

void DeclareStage4Panels(ControlDeclaration& declaration) {
    DeclareInOrder(declaration, kStage4);
}

void DeclareStage5Panels(ControlDeclaration& declaration) {
    DeclareInOrder(declaration, kStage5);
}
