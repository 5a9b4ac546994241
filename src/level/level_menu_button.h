// The menu button as the running game makes it: the GUI's menu button answering its level questions from
// the level the game object runs. The panel declarations make it once Register has run (the runtime calls
// it at start, beside the level's and the screens' constructors).
#pragma once

#include "gui/gui_menu_button.h"

class LevelMenuButton : public GuiMenuButton {
public:
    explicit LevelMenuButton(const GuiControlDesc* desc) : GuiMenuButton(desc) {}

    // Registers this class as the menu button the declarations make.
    static void Register();

    // A level of the game object (g_game), of whatever class.
    bool HasLevel() const override;
    // The running level's tutorial answers; 0 without a running level.
    int32_t IsPanelButtonHinted(int32_t userTag) const override;
    // Tooltips and spotlights go to the running level; nothing happens without one.
    void AddTooltipRequest(const MenuButtonTooltip& tooltip) override;
    void QueueSpotlightIfTutorial(float x, float y, float radius, float blink) override;
};
