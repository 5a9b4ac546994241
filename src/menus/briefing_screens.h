// The briefings that open over a level as it starts: the campaign level's (screen 28) with its title,
// introduction, money line, goals and the row of customer types with "new" signs; the free-play shop's
// (screen 34) with its title, introduction, money line and customer types; and the viewed level's
// (screen 31) with its title and description. One button closes each.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "menus/briefing_type_row.h"
#include "menus/menu_panel.h"

class GuiControl;

// What the two briefings with a customer-type row share: the row, the icon under the mouse and the
// tooltips of the icons drawn, and the fitted introduction above them.
class TypeRowBriefing : public MenuPanel {
public:
    int32_t Update(uint32_t now, IDirect3DDevice8* device) override;
    int32_t OnMouseMove(int32_t x, int32_t y, int32_t dx, int32_t dy) override;

    int32_t AddPanelLevelEntry(const CharacterType* type, int32_t titleFont, int32_t bodyFont, int32_t x,
                               int32_t y, float alpha, float titleScale, float bodyScale,
                               float animationPosition);

    const CustomerTypeRow& GetTypeRow() const { return row_; }
    int32_t GetHoveredType() const { return hoveredType_; }
    int32_t GetTypeRowTop() const { return typeRowTop_; }
    const std::vector<std::string>& GetIntroLines() const { return introLines_; }
    const std::vector<std::unique_ptr<PanelLevelEntry>>& GetTooltipEntries() const { return tooltipEntries_; }

protected:
    // Draws the row at its top, "new" signs when asked, then the tooltip of the hovered icon; the hovered
    // icon's type as drawn, null when none.
    const CharacterType* DrawTypeRow(IDirect3DDevice8* device, bool showNew);

    int32_t typeRowTop_ = 0;
    int32_t hoveredType_ = -1;
    std::vector<std::unique_ptr<PanelLevelEntry>> tooltipEntries_;
    CustomerTypeRow row_;
    std::vector<std::string> introLines_;
    float introScale_ = 1.0f;
};

// Screen 28.
class StartLevelMenuPanel : public TypeRowBriefing {
public:
    StartLevelMenuPanel();

    int32_t Setup() override;
    int32_t Render(uint32_t now, IDirect3DDevice8* device) override;

    int32_t GetGoalTop() const { return goalTop_; }
    float GetGoalHeight() const { return goalHeight_; }
    float GetGoalScale() const { return goalScale_; }
    const std::vector<std::string>& GetGoalLines() const { return goalLines_; }
    float GetIntroScale() const { return introScale_; }
    // The hovered icon's type as the last Render drew it; null when none.
    const CharacterType* GetDrawnHoveredType() const { return drawnHovered_; }

private:
    float goalScale_ = 0.7f;
    std::vector<std::string> goalLines_;
    bool hasGoalLines_ = false;
    float goalHeight_ = 20.0f;
    int32_t goalTop_ = 0;
    const CharacterType* drawnHovered_ = nullptr;
};

// Screen 34.
class StartFreePlayMenuPanel : public TypeRowBriefing {
public:
    StartFreePlayMenuPanel();

    int32_t Setup() override;
    int32_t Render(uint32_t now, IDirect3DDevice8* device) override;
};

// Screen 31.
class StartViewLevelMenuPanel : public MenuPanel {
public:
    StartViewLevelMenuPanel();

    int32_t Setup() override;
    int32_t Render(uint32_t now, IDirect3DDevice8* device) override;

    const std::vector<std::string>& GetIntroLines() const { return introLines_; }

private:
    std::vector<std::string> introLines_;
    float introScale_ = 1.0f;
};

// A title, or a money line, shrunk to 420 pixels: its scale from its width in font 3.
float BriefingTitleScale(int32_t width);
float BriefingMoneyScale(int32_t width);

int32_t OnStartLevelClose(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnStartFreePlayClose(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t OnStartViewLevelClose(GuiControl* control, int32_t button, int32_t x, int32_t y);
