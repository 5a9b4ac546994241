/*
 * Connects the GUI's menu button to the street level. Register installs a factory, so each menu
 * button the declarations build is a LevelMenuButton. Each override forwards its question or
 * request to the level the game object runs, found by a dynamic cast. When there is no level, or
 * it is not a Level, the hint answer is 0 and tooltips and spotlights are dropped. HasLevel alone
 * accepts a level of any class.
 */
#include "level/level_menu_button.h"

#include "game/game.h"
#include "level/level.h"

namespace {

// The level the game object runs, when it is the street's level.
Level* RunningStreetLevel() {
    return g_game ? dynamic_cast<Level*>(g_game->GetLevel()) : nullptr;
}

}  // namespace

void LevelMenuButton::Register() {
    SetMenuButtonConstructor(
        [](const GuiControlDesc* desc) -> GuiMenuButton* { return new LevelMenuButton(desc); });
}

bool LevelMenuButton::HasLevel() const {
    return g_game != nullptr && g_game->GetLevel() != nullptr;
}

int32_t LevelMenuButton::IsPanelButtonHinted(int32_t userTag) const {
    const Level* level = RunningStreetLevel();
    return level ? level->IsPanelButtonHinted(userTag) : 0;
}

void LevelMenuButton::AddTooltipRequest(const MenuButtonTooltip& tooltip) {
    if (Level* level = RunningStreetLevel())
        level->AddTooltipRequest(tooltip.lines, tooltip.font, tooltip.x, tooltip.y, tooltip.opacity,
                                 tooltip.scale, static_cast<int32_t>(tooltip.red),
                                 static_cast<int32_t>(tooltip.green), static_cast<int32_t>(tooltip.blue),
                                 tooltip.secondScale, tooltip.panelFlag, tooltip.layer, nullptr);
}

void LevelMenuButton::QueueSpotlightIfTutorial(float x, float y, float radius, float blink) {
    if (Level* level = RunningStreetLevel()) level->QueueSpotlightIfTutorial(SpotlightCircle{x, y, radius, blink});
}
