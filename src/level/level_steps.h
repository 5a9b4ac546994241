// The level's own working steps, grouped by the topic they serve. Each takes the level it works on; they
// are friends of `Level` because they read and write state of several of its topics. Only the level's
// own files include this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/level.h"

class AdvisorHint;
class BuildMenuNode;
class CatalogIconDraw;
class Customer;
class FloorTile;
class IDirect3DDevice8;
class ObjectType;
class PlacedObject;

enum class StartVariant { Campaign, Review, FreePlay };
enum class Tool { Device, Wall, Floor };
enum class RemovalKind { Device, FloorObject, WallObject };

// What the goals' tick gathers over every goal.
struct GoalTally {
    int32_t allMet = 1;
    int32_t anyFailed = 0;
    int32_t changed = 0;
};

// The sale advice of the hint generation: the first demand entry the shop lacks and its two types.
struct SaleAdvice {
    int32_t bestIndex = -1;
    int32_t typeA = -1, typeB = -1;
};

// The starts and the new days (level_start.cpp, level_start_reset.cpp, level_new_day.cpp).
struct LevelStartSteps {
    static int32_t RunStart(Level& level, StartVariant variant);
    // Everything a start builds afresh goes back to the constructor's values; what the start replaces
    // itself (layout records, today's arrivals, category demand) stays until then.
    static void ResetForStart(Level& level, int32_t idleTipsOn, float idleTipDelay);
    static void ResetStateFields(Level& level);
    // The parts of ResetStateFields, in order.
    static void ResetCountersAndTimers(Level& level);
    static void ResetPlacementAndClock(Level& level);
    static void ResetGridGeometry(Level& level);
    static void ResetScoreAndMoney(Level& level);
    static void ResetToolsAndSelection(Level& level);
    static void ResetAdviceAndGoals(Level& level);
    static void ResetOwnedEntities(Level& level);
    static void ReadStartPlayer(Level& level, StartVariant variant);
    static void ReadStartLayout(Level& level, StartVariant variant);
    static void BuildHudButtons(Level& level);
    static void ChargeStoredCoverings(Level& level);
    static void ChargeType(Level& level, int32_t typeId);
    static void PlaceStoredObjects(Level& level);
    static void PlaceStoredObject(Level& level, int32_t x, int32_t y, int32_t typeId, int32_t kind);
    static void ClearPlacementFlags(Level& level);
    static float StartMoneyFor(const Level& level, StartVariant variant);
    // The parts every new day shares.
    static void BeginNextDay(Level& level);
    static void RebuildTodaysArrivals(Level& level);
};

// The hover and placement-preview passes and the painter's order (level_hover.cpp).
struct LevelHoverSteps {
    static void ResetPreviewFlags(Level& level);
    static void ComputeToolTargets(Level& level);
    // A tool aimed at the mouse: its cursor point, the tile under it (for a device with a front side, one
    // tile further back) and whether the type may go there, which it returns. The click, the drag painting
    // and the preview pass all aim this way.
    static int32_t AimWallTool(Level& level, const ObjectType* type);
    static int32_t AimFloorTool(Level& level, const ObjectType* type);
    static int32_t AimDeviceTool(Level& level, const ObjectType* type);
    static void FlagObjectsUnderPreviews(Level& level);
    static void BuildPainterOrder(Level& level);
    static void QueueDoorGroups(Level& level);
    static void QueueFloorGroup(Level& level, FloorTile& tile);
    static void QueueWallGroup(Level& level, FloorTile& tile);
    static void RegisterBehind(Level& level, FloorTile& anchor, int32_t w, int32_t h, bool floorGroup);
    static void RunHoverTests(Level& level, int32_t (FloorTile::*test)());
};

// The update tick's steps (level_update.cpp) and the device choice (level_attraction.cpp).
struct LevelTickSteps {
    static void FreezeForScreens(Level& level, uint32_t now);
    static int32_t AdvanceClockAndGoals(Level& level, float dt, float* increment);
    static void EaseFigures(Level& level, float dt, int32_t goalsChanged);
    static void UpdateStreet(Level& level, uint32_t now, IDirect3DDevice8* device, float increment);
    static void UpdateHudAndGuidance(Level& level, float dt);
    static void TakeArrival(Level& level);
    static void AdvanceCategoryStats(Level& level, float increment);
    static void ResetCounts(Level& level);
    static void UpdateDevicesAndCount(Level& level, uint32_t now, IDirect3DDevice8* device);
    static void CountTiles(Level& level);
    static void GatherCatalogBadges(Level& level);
    static void RearrangeAfterChange(Level& level);
    static void UpdateCustomers(Level& level, uint32_t now);
    static void UpdateBlockingList(Level& level, float dt);
    static void UpdateSelectionPhases(Level& level, float dt);
    static void UpdateToolHighlights(Level& level, float dt);
    static void UpdateHudButtons(Level& level, float dt);
    static void UpdateBarTooltips(Level& level, float dt);
    static void BuildShopClassTooltip(Level& level);
    static void BuildGoalTooltip(Level& level);
    static void UpdateHintSwitch(Level& level, float dt);
    static void UpdateShopOpenFade(Level& level, float dt);
};

// The advisor's figure and the hints the level raises (level_advisor_animation.cpp, level_advisor.cpp).
struct LevelHintSteps {
    static void GeneratePeriodicHints(Level& level, float dt);
    static void GenerateCustomerHints(Level& level);
    static int32_t GenerateMissingCategoryHints(Level& level, SaleAdvice* sale);
    static void GeneratePlacedObjectHints(Level& level, float dayFraction, const SaleAdvice* sale,
                                          std::vector<int32_t>* sellable, std::vector<int32_t>* restock);
    static void GenerateUpgradeHint(Level& level, float dayFraction, const PlacedObject& object,
                                    const ObjectType& type);
    static void GenerateSaleHint(Level& level, const SaleAdvice& sale, std::vector<int32_t>* sellable);
    static std::string HintNames(Level& level, const std::vector<int32_t>& ids, bool devices);
};

// The goals' animation, the result screens, signs and fireworks (level_goals.cpp, level_outcome.cpp).
struct LevelOutcomeSteps {
    // One goal's met and failed levels, pulses and bursts for a tick, added into the tally.
    static void RunGoalAnimation(Level& level, LevelGoal& goal, int32_t index, float dt, GoalTally& tally);
    static void PushResultScreen(int32_t screen);
    static void ShowSign(Level& level, int32_t cue, int32_t textId, float r, float g, float b);
    static void LaunchFireworks(Level& level);
};

// The HUD's and the render's drawing steps (level_hud.cpp, level_render.cpp).
struct LevelHudSteps {
    // A frame's three layers, in queue order: the street with what stands and moves on it; the HUD with its
    // panels and buttons; and what is drawn over both (tool ghosts, the catalogue's cards, tooltips, notices,
    // floating effects).
    static void DrawStreetLayer(Level& level, uint32_t time, IDirect3DDevice8* device);
    static void DrawHudLayer(Level& level, uint32_t time, IDirect3DDevice8* device);
    static void DrawOverlayLayer(Level& level, uint32_t time, IDirect3DDevice8* device);
    // The HUD's pieces of one frame, in queue order.
    static void DrawHudFrame(Level& level, IDirect3DDevice8* device);
    static void DrawSelectionArea(Level& level, uint32_t time, IDirect3DDevice8* device);
    static void ApplyNoSelectionToolRule(Level& level);
    static void ApplySelectedDeviceToolRule(Level& level);
    static void DrawCustomerPanel(Level& level, IDirect3DDevice8* device);
    static void DrawDevicePanel(Level& level, IDirect3DDevice8* device);
    static void DrawHudButton(Level& level, IDirect3DDevice8* device, HudButton& button, bool withHints);
    static void DrawHudButtons(Level& level, IDirect3DDevice8* device);
    static void DrawSellLabel(Level& level, IDirect3DDevice8* device);
    static void DrawPlacementGhosts(Level& level, IDirect3DDevice8* device);
    static D3DXVECTOR3 GhostPoint(Level& level, int32_t tool);
    static void DrawGhost(Level& level, IDirect3DDevice8* device, int32_t tool);
    static void DrawTutorHintText(const std::vector<std::string>& lines, float scale, float boxHeight,
                                  float alpha);
    static void RenderHudPanel(Level& level, int32_t which, uint32_t time, IDirect3DDevice8* device);
    static BuildMenuNode* FindFlashingNode(Level& level);
    static void DrawIconCard(Level& level, IDirect3DDevice8* device, const CatalogIconDraw& card);
    static void DrawTooltipLayer(Level& level, IDirect3DDevice8* device, bool upper);
};

// The player input's steps and the selection commands' searches (level_input*.cpp, level_commands.cpp).
struct LevelInputSteps {
    // The tutorial's form of cancel when its head waits for it, else the plain cancel.
    static int32_t TryDeselect(Level& level);
    // Selects the device `step` places after the selected one in the device list, wrapping at the ends.
    static int32_t SelectNeighbourDevice(Level& level, int32_t step);
    static void PlayCursorCue(Level& level, int32_t cue);
    static void ClickCueIfActed(Level& level);
    static int32_t AskCancel(Level& level);
    static void CancelTool(Level& level);
    static void WarnBlocked(Level& level);
    static void RotateTool(Level& level, Tool tool, int32_t step);
    static void RotateHeldTools(Level& level, int32_t step);
    static int32_t HitsHudButton(Level& level, int32_t index, int32_t x, int32_t y);
    static int32_t IsHudButtonEnabled(Level& level, int32_t index);
    static int32_t PressHudButton(Level& level, int32_t index, int32_t x, int32_t y);
    static void RunHudButton(Level& level, int32_t index);
    static int32_t OnRotateButton(Level& level, Tool tool, int32_t x, int32_t y);
    static int32_t HitsBackPanel(BuildMenuNode& root, int32_t x, int32_t y);
    static int32_t BuildMenuMouseDown(Level& level, int32_t x, int32_t y, int32_t button,
                                      int32_t* backPanelHit);
    static int32_t PressSelectionPanel(Level& level, int32_t x, int32_t y, int32_t button);
    static int32_t RotateHeldTypes(Level& level);
    static int32_t LeftClick(Level& level, int32_t x, int32_t y, int32_t backPanelHit);
    static int32_t ClickHud(Level& level, int32_t x, int32_t y, int32_t backPanelHit);
    static int32_t ClickDeviceTool(Level& level, int32_t x, int32_t y);
    static int32_t ClickWallTool(Level& level, int32_t x, int32_t y);
    static int32_t ClickFloorTool(Level& level, int32_t x, int32_t y);
    static int32_t PlaceFloorVariant(Level& level, const TilePos& at, int32_t typeId);
    static int32_t ClickRestock(Level& level);
    static int32_t ClickCustomers(Level& level, int32_t handled);
    static int32_t ClickWishBubble(Level& level, Customer& candidate);
    static int32_t ClickDevices(Level& level);
    static int32_t BuildMenuMouseMove(Level& level, int32_t x, int32_t y, int32_t* overPanel);
    static int32_t HoverHudButtons(Level& level, int32_t x, int32_t y, int32_t handled, int32_t overPanel);
    static int32_t DragPaint(Level& level, int32_t handled);
    static int32_t IsOverHudPanel(int32_t x, int32_t y);
    // 1 when a left click at the point goes to the HUD (a HUD panel, the goal list, the level's panel that
    // took the stored mouse, a HUD button or the selection panel), not to the street.
    static int32_t IsPointerOnHud(Level& level, int32_t x, int32_t y);
    static int32_t IsWinning(const Level& level);
};

// Placement and removal (placement.cpp, removal.cpp).
struct LevelPlacementSteps {
    static bool FootprintFits(const Level& level, const std::vector<TilePos>& coords, int32_t kind,
                              bool entranceFree);
    static int32_t TakeOverMovedDevice(Level& level, PlacedObject& placed, std::vector<int32_t>& removals);
    // A new floor or wall object at (x, y) in the placement colour, added to the street; it takes over the
    // state of the object being moved, whose id goes into `removals`.
    static PlacedObject& AddPlacedObject(Level& level, int32_t x, int32_t y, int32_t typeId,
                                         int32_t orientation, std::vector<int32_t>& removals);
    // The objects in `removals` go, refunded, and the new object's type is paid for at its anchor.
    static void PayForPlacedObject(Level& level, const PlacedObject& placed, const ObjectType& type,
                                   const std::vector<int32_t>& removals, RemovalKind kind);
    static int32_t PlaceWallCovering(Level& level, FloorTile& tile, int32_t typeId, const ObjectType& type);
    static int32_t PlaceFloorCovering(Level& level, int32_t x, int32_t y, int32_t typeId,
                                      const ObjectType& type);
    static int32_t RemoveObject(Level& level, int32_t id, bool showTexts, int32_t* pointsTally,
                                RemovalKind kind);
};
