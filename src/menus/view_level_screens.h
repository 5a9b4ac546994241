// Two small windows over the campaign map: the list of finished career levels with a saved shop, one of
// which opens again in view mode (screen 33), and the question whether to skip the tutorial levels
// (screen 30).
#pragma once

#include <cstdint>
#include <vector>

#include "menus/menu_panel.h"

class GuiControl;

// The content height of the skip question's panel, recorded when its panel is declared.
extern int32_t g_skipTutorialContentHeight;

class ViewLevelMenuPanel : public MenuPanel {
public:
    ViewLevelMenuPanel();

    int32_t Setup() override;

    // The campaign level of each row, in row order.
    const std::vector<int32_t>& GetLevelIndexes() const { return levelIndexes_; }

private:
    std::vector<int32_t> levelIndexes_;
};

class SkipTutorialLevelMenuPanel : public MenuPanel {
public:
    SkipTutorialLevelMenuPanel();

    int32_t Setup() override;
};

// The finished career levels with a saved shop, ascending: from the first career level up to the counter
// - 1, and those marked done (the last one, once won: the counter stays on it), never past the campaign.
std::vector<int32_t> ViewableLevels(const char* playerName, int32_t levelCounter, int32_t campaignLevels,
                                    const std::vector<int32_t>& done = {});

int32_t OnViewLevelConfirm(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnViewLevelCancel(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnSkipTutorialConfirm(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnSkipTutorialCancel(GuiControl* control, int32_t button, int32_t x, int32_t y);
