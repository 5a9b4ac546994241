// The level's HUD: its buttons and GUI panels, the build menu, this frame's tooltips and item cards, the
// catalogue badges and the bar tooltips. `Level` holds it as `hud_`; level_hud.cpp, level_catalog.cpp and
// level_tooltips.cpp do its work.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "level/level_records.h"

class BuildMenuNode;
class CatalogBadge;
class CatalogIconDraw;
class IDirect3DDevice8;
class TooltipRequest;

struct LevelHud {
    std::vector<std::unique_ptr<HudButton>> hudButtons;
    std::vector<int32_t> hudPanels;
    std::vector<std::unique_ptr<BuildMenuNode>> buildMenuRoots;
    int32_t catalogLocked = 0;
    float catalogOpenFade = 0.0f;
    int32_t flaggedCatalogId = -1;
    std::vector<std::unique_ptr<CatalogBadge>> catalogBadges;
    std::vector<std::unique_ptr<TooltipRequest>> tooltipRequests;
    std::vector<std::unique_ptr<CatalogIconDraw>> iconDraws;
    float shopOpenFade = 0.0f;

    std::vector<std::string> shopClassTooltipLines;
    int32_t shopClassTooltipHover = 0;
    float shopClassTooltipAlpha = 0.0f;
    std::vector<uint32_t> goalTooltipColours;
    std::vector<std::string> goalTooltipLines;
    int32_t goalTooltipHover = 0;
    float goalTooltipAlpha = 0.0f;

    // Shows or hides the level's GUI panels.
    void ResetHudPanels(bool visible);

    // The build menu's root nodes, drawn in order.
    void DrawBuildMenu(uint32_t time, IDirect3DDevice8* device);
};
