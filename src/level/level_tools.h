// The player's tools and selection: the three placement tools and the sell tool, their targets and
// previews, the paint colour, the hover and the selection, the mouse point and the saved tool state.
// `Level` holds it as `tools_`; level_input*.cpp, level_hover.cpp and placement.cpp do its work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/level_street.h"
#include "platform/d3dmath.h"

class BuildMenuNode;

// The tools' entries in the cursor points.
enum ToolPoint { kWallToolPoint = 0, kFloorToolPoint = 1, kDeviceToolPoint = 2 };

// What a menu screen saves of the tools and restores after it.
struct SavedToolState {
    BuildMenuNode* openNode = nullptr;
    int32_t sellTool = 0;
    int32_t deviceType = -1, floorType = -1, wallType = -1;
    int32_t hoverFilter = 0, moving = 0;
};

struct LevelTools {
    int32_t wallToolType = -1, floorToolType = -1, deviceToolType = -1;
    TilePos deviceToolTile, floorToolTile, wallToolTile;
    int32_t deviceToolTarget = 0, floorToolTarget = 0, wallToolTarget = 0;
    int32_t floorToolRotation = 0;
    int32_t wallToolSide = 0;
    int32_t deviceToolRotation = 0;
    int32_t rotationCount = 0;
    int32_t sellTool = 0;
    int32_t moving = 0;
    int32_t previewShown = 0;
    int32_t previewDone = 0;
    D3DXVECTOR3 cursorPoints[3];
    float paintR = 1.0f, paintG = 1.0f, paintB = 1.0f;
    float defaultR = 1.0f, defaultG = 1.0f, defaultB = 1.0f;
    std::vector<int32_t> blockingList;
    std::vector<int32_t> blockingListShown;
    float deviceTooltipFade = 0.0f;
    int32_t placedOnPress = 0;
    float priceLabelAlpha = 0.5f;
    int32_t priceLabelValue = 0;
    std::string priceLabelText;

    // Hover and selection.
    int32_t hoverCandidate = -1;
    int32_t hoveredDevice = -1;
    int32_t hoveredCustomer = -1;
    int32_t selectedCustomer = -1;
    int32_t selectedDevice = -1;
    int32_t hoverCustomerCandidate = -1;
    int32_t hoverFilter = 0;  // 0 none; 1 object hover refused; 2 customer hover refused
    float selectedCustomerPhase = 0.0f;
    float animationPhaseA = 0.0f, animationPhaseB = 0.0f;

    int32_t mouseX = 0, mouseY = 0;
    // 1 while the stored mouse lies on one of the level's panels (the advisor's box, the tutor's), which
    // took the move: a click there goes to the panel, so no tool aims at the street under it.
    int32_t mouseOnPanel = 0;
    // Where the mouse was when the hover was last worked out; a click anywhere else looks again.
    int32_t hoverX = -1, hoverY = -1;
    SavedToolState savedTools;

    // A tool takes the type when the catalogue has it: every tool, the sell tool, the selection and the
    // move are dropped first. False (nothing changed) for an unknown type.
    bool SelectTool(int32_t type, int32_t& chosen);

    // Stores the mouse off the level's panels; onPanel says that one of them took it.
    void StoreMouse(int32_t x, int32_t y, int32_t onPanel = 0);
    // 1 when the hover was worked out with the mouse where it is now.
    bool HoverIsAtMouse() const { return hoverX == mouseX && hoverY == mouseY; }
    // What stands in the way of the tool's last aim, the selected (moving) object left out.
    bool AimIsBlocked() const;
    // The mouse on the screen, where each tool's aim starts.
    D3DXVECTOR3 MousePoint() const {
        return D3DXVECTOR3(static_cast<float>(mouseX), static_cast<float>(mouseY), 0.0f);
    }
    // Sell mode: the price label dim and empty, the tools and the selection dropped, customers not hovered.
    void EnterSellMode();
};
