// One frame of the running level, queued in painter's order: background, the grid passes and the street, the
// HUD, the build menu and the GUI panels, the spotlight, the hint box, the placement ghosts, the cards and
// the tooltips, the effects. Nothing is drawn directly; the order of queueing is the order of covering.
#include <algorithm>
#include <cmath>

#include "base/utility.h"
#include "game/catalog_node.h"
#include "game/game_data.h"
#include "game/level_lists.h"
#include "game/object_category.h"
#include "game/object_type.h"
#include "game/stored_sprite_ids.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "level/catalog_icon_draw.h"
#include "level/level.h"
#include "level/level_draw_helpers.h"
#include "level/level_steps.h"
#include "level/tile_size.h"
#include "level/tooltip_request.h"
#include "world/build_menu_node.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

using namespace level_draw;

namespace {

enum HudPanel : int32_t { kDevicePanels = 0, kTutorPanels = 1 };
enum GhostTool : int32_t { kWallGhost = 0, kFloorGhost = 1, kDeviceGhost = 2 };

constexpr float kIdleArrowX = 672.0f, kIdleArrowY = 400.0f, kIdleArrowSwing = 26.0f, kArrowSize = 25.0f;
constexpr float kPi = 3.1415927f;
constexpr float kBlockedNoticeDrop = 20.0f, kBlockedNameScale = 0.75f, kBlockedTextScale = 0.6f;
constexpr int32_t kGhostRed = 100;  // the ghost's glow pass: (255, 100, 100)
// A wall ghost stands a quarter tile lower than a floor one, and a quarter tile to the side of its wall.
constexpr float kWallGhostDrop = 9.0f, kWallGhostShift = 14.5f;

// The reload, build and restock signs over an object being moved, on its frame's place, at opacity `a`.
void DrawMovedDeviceSigns(IDirect3DDevice8* device, const PlacedObject& moved, const Rect& frame, float a) {
    const float x = frame.x, y = frame.y, fw = frame.w, fh = frame.h;
    constexpr float kSignSize = 22.0f;
    if (moved.signAlpha_ > 0.0f) {
        const float ax = RoundNearest(x + fw / 2.0f);
        const float ay = fh < 2.0f * kSignSize ? RoundNearest(y - (2.0f * kSignSize - fh)) : y;
        TexFitted(device, {ax, ay, kSignSize, 0.0f}, GetServices().sprites.reload[0], {a * moved.signAlpha_});
        if (moved.signBounce_ > 0.0f)
            TexFitted(device, {ax, ay, kSignSize, 0.0f}, GetServices().sprites.reload[1],
                      {a * moved.signAlpha_ * moved.signBounce_});
    }
    const float left = RoundNearest(x + fw / 2.0f - 18.0f), top = RoundNearest(y + fh / 2.0f - 20.5f);
    if (!moved.built_)
        Sprite(device, kBlend, {left, top, 36.0f, 41.0f}, GetServices().sprites.clockBuild01,
               moved.buildProgress_, {a});
    if (moved.restocking_)
        Sprite(device, kBlend, {left, top, 36.0f, 41.0f}, GetServices().sprites.clockReload01,
               moved.restockProgress_, {a});
    if (moved.flash_)
        Sprite(device, kAdditive, {x + fw / 2.0f - 42.0f, y + fh / 2.0f - 42.0f, 84.0f, 84.0f},
               GetServices().sprites.clockDone01, moved.flashTimer_, {a});
}

// The animation a ghost shows: an object being moved keeps its own; a new device shows its still look,
// the first section of one that animates a section at a time, a fitting room half open.
struct GhostAnimation {
    int32_t set = 0, section = -1;
    float frame = 1.0f, sectionFrame = 1.0f;
};

GhostAnimation GhostAnimationOf(const PlacedObject* moved, const ObjectType& type, bool device) {
    GhostAnimation anim;
    if (moved) {
        anim.set = moved->deskAnim_, anim.frame = moved->animPhase_;
        anim.section = moved->sectionAnim_, anim.sectionFrame = moved->sectionAnimPhase_;
    } else if (device && HasAnimatedSection(type.category_)) {
        anim.section = 0, anim.sectionFrame = 0.0f;
    } else if (device && type.category_ == kCategoryFittingRoom) {
        anim.frame = 0.5f;
    }
    return anim;
}

// Where a ghost's picture of frame size (fw, fh) stands when its footprint's origin tile is at p, its
// corner rounded to whole pixels, and the footprint it covers: w x d turned by the rotation r, one tile
// longer for a device with service slots.
struct GhostPlace {
    float x = 0.0f, y = 0.0f;
    int32_t w = 1, d = 1;
};

GhostPlace PlaceGhost(int32_t tool, const ObjectType& type, int32_t r, const D3DXVECTOR3& p, float fw,
                      float fh) {
    int32_t w = type.width_, d = type.depth_;
    if (r % 2) std::swap(w, d);
    float x = w < d ? p.x - static_cast<float>(w) * kHalfTileWidth
                    : p.x - fw + static_cast<float>(d) * kHalfTileWidth;
    float y = p.y - fh + (tool == kWallGhost ? kHalfTileHeight + kWallGhostDrop : kHalfTileHeight);
    if (tool == kWallGhost) x += r % 2 ? kWallGhostShift : -kWallGhostShift;
    if (tool == kDeviceGhost && type.serviceSlots_ >= 0) {
        if (r % 2 == 0) {
            if (r == 0) x -= kHalfTileWidth, y -= kHalfTileHeight;
            ++w;
        } else {
            if (r == 1) x += kHalfTileWidth, y -= kHalfTileHeight;
            ++d;
        }
    }
    return {RoundNearest(x), RoundNearest(y), w, d};
}

// The red cells under a device ghost: a tile picture of half side `size` on each tile of its footprint.
void DrawGhostCells(IDirect3DDevice8* device, const D3DXVECTOR3& p, const GhostPlace& at, float size,
                    float a) {
    for (int32_t i = 0; i < at.w; ++i)
        for (int32_t j = 0; j < at.d; ++j)
            TexFitted(device,
                      {RoundNearest(p.x) - kHalfTileWidth * static_cast<float>(i - j),
                       RoundNearest(p.y) - kHalfTileHeight * static_cast<float>(i + j), size, 0.0f},
                      GetServices().sprites.defaultFloor[3], {a, 255, 0, 0});
}

}  // namespace

void Level::Render(uint32_t gameTime, IDirect3DDevice8* device) {
    RenderFrame(gameTime, device);
}

void LevelHudSteps::RenderHudPanel(Level& level, int32_t which, uint32_t time, IDirect3DDevice8* device) {
    GuiManager* gui = GetServices().gui;
    if (!gui || which >= static_cast<int32_t>(level.hud_.hudPanels.size())) return;
    if (GuiControl* panel = gui->GetTopLevel(level.hud_.hudPanels[static_cast<size_t>(which)]))
        panel->Render(time, device);
}

void LevelHud::DrawBuildMenu(uint32_t time, IDirect3DDevice8* device) {
    const int32_t n = static_cast<int32_t>(buildMenuRoots.size());
    const bool reversed = n > 0 && buildMenuRoots[0] && buildMenuRoots[0]->opened_;
    for (int32_t k = 0; k < n; ++k) {
        BuildMenuNode* root = buildMenuRoots[static_cast<size_t>(reversed ? n - 1 - k : k)].get();
        if (root && !root->opened_) root->Render(time, device);
    }
    for (const auto& root : buildMenuRoots)
        if (root && root->opened_) root->Render(time, device);
}

BuildMenuNode* LevelHudSteps::FindFlashingNode(Level& level) {
    for (const auto& root : level.hud_.buildMenuRoots)
        if (BuildMenuNode* node = root ? root->FindFlashing() : nullptr) return node;
    const int32_t type = level.tools_.wallToolType >= 0    ? level.tools_.wallToolType
                         : level.tools_.floorToolType >= 0 ? level.tools_.floorToolType
                                                           : level.tools_.deviceToolType;
    if (type < 0) return nullptr;
    for (const auto& root : level.hud_.buildMenuRoots)
        if (BuildMenuNode* node = root ? root->FindLeafForType(type) : nullptr) return node;
    return nullptr;
}

void LevelHudSteps::DrawIconCard(Level& level, IDirect3DDevice8* device, const CatalogIconDraw& card) {
    level.DrawObjectTypeCard(device, card.type_, card.titleFont_, card.bodyFont_, static_cast<float>(card.x_),
                             static_cast<float>(card.y_), card.alpha_, card.titleScale_, card.bodyScale_,
                             card.r_, card.g_, card.b_, 0);
}

void LevelHudSteps::DrawTooltipLayer(Level& level, IDirect3DDevice8* device, bool upper) {
    for (const auto& request : level.hud_.tooltipRequests) {
        if (!request || (request->layer >= kTooltipUpperLayer) != upper) continue;
        level.DrawTextBox(device, request->lines, request->font, static_cast<float>(request->x),
                          static_cast<float>(request->y), request->alpha, request->bodyScale,
                          request->titleScale, request->placement, &request->lineColours);
    }
}

// ---- The frame ----

// One whole frame queued in painter's order; E_FAIL with a null device (nothing queued then).
int32_t Level::RenderFrame(uint32_t time, IDirect3DDevice8* device) {
    if (!device) return E_FAIL;
    // Nothing of the frame sets a placement highlight: whether there is one is known for all of it.
    struct HighlightsKnown {
        LevelStreet& street;
        ~HighlightsKnown() { street.frameHasNoHighlight = false; }
    } known{street_};
    street_.frameHasNoHighlight =
        std::none_of(street_.tiles.begin(), street_.tiles.end(),
                     [](const auto& tile) { return tile && tile->placementHighlight_ != 0; });
    hud_.iconDraws.clear();
    LevelHudSteps::DrawStreetLayer(*this, time, device);
    // What the player holds lies under the HUD and the advisor's box, as a placeable object in the street
    // does: held near the back wall or beside the goal list, its picture reached over them and hid the
    // words the player was reading.
    LevelHudSteps::DrawPlacementGhosts(*this, device);
    LevelHudSteps::DrawHudLayer(*this, time, device);
    LevelHudSteps::DrawOverlayLayer(*this, time, device);
    return 0;
}

void LevelHudSteps::DrawStreetLayer(Level& level, uint32_t time, IDirect3DDevice8* device) {
    LevelStreet& street = level.street_;
    Tex(device, kOpaque, {0.0f, 0.0f, ScreenWidth(), ScreenHeight()}, street.backgroundTexture);
    for (const auto& object : street.placedObjects)
        if (object) object->drawnThisFrame_ = object->signDrawnThisFrame_ = 0;
    for (const auto& tile : street.tiles) {
        tile->wallLayerDone_ = tile->queued_ = tile->overlayDrawn_ = 0;
        tile->DrawFloor(time, device);
    }
    for (const auto& tile : street.tiles) tile->DrawFloorObjects(time, device);
    const LevelTools& tools = level.tools_;
    const ObjectType* floorType =
        GetServices().gameData ? GetServices().gameData->GetObjectType(tools.floorToolType) : nullptr;
    if (floorType && floorType->floorCovering_)
        if (FloorTile* tile = level.TileAt(tools.floorToolTile.x, tools.floorToolTile.y))
            tile->DrawFloorToolPreview(time, device);
    for (const auto& tile : street.tiles) tile->DrawHighlight(time, device);
    for (FloorTile* tile : street.drawList)
        if (tile) tile->Render(time, device);
    // The preview stands in the place of what lies under it, but what the notice names as in the way stays
    // there: drawn over the preview, see-through, so that the player sees what is meant.
    for (int32_t id : tools.blockingListShown)
        if (PlacedObject* object = level.FindDevice(id)) object->RenderInTheWay(time, device);
    for (const auto& tile : street.tiles) tile->DrawFootprintOverlay(time, device);
    for (const auto& effect : level.fx_.secondEffects)
        if (effect) effect->Draw(time, device);
}

void LevelHudSteps::DrawHudLayer(Level& level, uint32_t time, IDirect3DDevice8* device) {
    DrawHudFrame(level, device);
    if (!g_reviewMode && !g_freePlayMode) level.DrawGoalList(device);
    level.DrawShopClassBar(device);
    level.DrawMoney(device);

    LevelTools& tools = level.tools_;
    if (tools.selectedDevice >= 0 && !level.FindDevice(tools.selectedDevice)) tools.selectedDevice = -1;
    if (tools.selectedCustomer >= 0 && !level.FindCustomer(tools.selectedCustomer)) {
        tools.selectedCustomer = -1;
        level.RefreshSelectionPanels();
    }
    DrawSelectionArea(level, time, device);
    RenderHudPanel(level, kDevicePanels, time, device);
    DrawHudButtons(level, device);
}

void LevelHudSteps::DrawOverlayLayer(Level& level, uint32_t time, IDirect3DDevice8* device) {
    LevelHud& hud = level.hud_;
    BuildMenuNode* flashing = FindFlashingNode(level);
    level.advice_.UpdateFocusCircle();
    level.DrawSpotlight(device);
    if (hud.catalogOpenFade <= 0.0f) {
        level.DrawHintBox(device);
        RenderHudPanel(level, kTutorPanels, time, device);
    }
    DrawSellLabel(level, device);

    const CatalogNode* flashingNode = flashing && GetServices().gameData
                                          ? GetServices().gameData->FindCatalogNode(flashing->catalogId_)
                                          : nullptr;
    const int32_t flashingType = flashingNode ? flashingNode->objectType_ : -1;
    for (const auto& root : hud.buildMenuRoots)
        if (root) root->DrawColourTag(flashingType, time, device);
    // The flashing node's card waits until the catalogue's dimming and the spotlight pointers are drawn, so
    // that it stands over them.
    const CatalogIconDraw* heldBack = nullptr;
    for (const auto& card : hud.iconDraws) {
        if (!card || card->flag_ != 0) continue;
        if (flashing && card->node_ == flashing)
            heldBack = card.get();
        else
            DrawIconCard(level, device, *card);
    }
    if (hud.catalogOpenFade > 0.0f) {
        Tex(device, kBlend, {0.0f, 0.0f, ScreenWidth(), ScreenHeight()}, level.street_.streetTexture,
            {hud.catalogOpenFade * 0.5f});
        level.DrawHintBox(device);
        RenderHudPanel(level, kTutorPanels, time, device);
    }
    level.advice_.DrawSpotlightPointers(device);
    if (heldBack) DrawIconCard(level, device, *heldBack);
    DrawTooltipLayer(level, device, false);
    const LevelOutcome& outcome = level.outcome_;
    if (outcome.idleTipFade > 0.0f)
        TexFitted(device,
                  {kIdleArrowX, kIdleArrowY + kIdleArrowSwing * outcome.idleTipPulse, kArrowSize, kPi},
                  GetServices().sprites.menuTutorArrow01, {outcome.idleTipFade});
    level.DrawPlacementBlockedNotice(device, 0, static_cast<float>(level.tools_.mouseX),
                                     static_cast<float>(level.tools_.mouseY) + kBlockedNoticeDrop, 1.0f,
                                     kBlockedNameScale, kBlockedTextScale);
    DrawTooltipLayer(level, device, true);
    if (flashing) flashing->DrawColourPanel(time, device);
    for (const auto& effect : level.fx_.effects)
        if (effect) effect->Draw(time, device);
}

// ---- Placement ghosts ----

void LevelHudSteps::DrawPlacementGhosts(Level& level, IDirect3DDevice8* device) {
    for (int32_t tool : {kWallGhost, kFloorGhost, kDeviceGhost}) DrawGhost(level, device, tool);
}

// Where a refused object stands: on the tile it was tried on, as a placeable one does. Drawn at the bare
// pointer it sat up to half a tile off the floor's grid: pushed into a corner, it could look as if it
// stood on the free tiles there while the tiles tried reached over the wall, and its red cells, off the
// grid too, did not show which tiles those were. A wall object follows the pointer.
D3DXVECTOR3 LevelHudSteps::GhostPoint(Level& level, int32_t tool) {
    const D3DXVECTOR3 pointer(static_cast<float>(level.tools_.mouseX),
                              static_cast<float>(level.tools_.mouseY), 0.0f);
    if (tool == kWallGhost) return pointer;
    const TilePos under = level.ScreenToTile(pointer);
    return level.TileAt(under.x, under.y) ? level.TileToWorld(under.x, under.y) : pointer;
}

void LevelHudSteps::DrawGhost(Level& level, IDirect3DDevice8* device, int32_t tool) {
    int32_t* typeId[] = {&level.tools_.wallToolType, &level.tools_.floorToolType,
                         &level.tools_.deviceToolType};
    const int32_t rotation[] = {level.tools_.wallToolSide, level.tools_.floorToolRotation,
                                level.tools_.deviceToolRotation};
    const int32_t target[] = {level.tools_.wallToolTarget, level.tools_.floorToolTarget,
                              level.tools_.deviceToolTarget};
    if (*typeId[tool] < 0 || target[tool]) return;
    const ObjectType* type =
        GetServices().gameData ? GetServices().gameData->GetObjectType(*typeId[tool]) : nullptr;
    if (!type) {
        *typeId[tool] = -1;
        return;
    }
    // Over the HUD a click goes to the button or panel there, not to the tool: a refused object drawn
    // there, over the buttons, would say that the click tries and fails to place it.
    if (LevelInputSteps::IsPointerOnHud(level, level.tools_.mouseX, level.tools_.mouseY)) return;
    const bool device3 = tool == kDeviceGhost;
    const int32_t r = rotation[tool];
    const PlacedObject* moved = level.GetMovingDevice();
    const GhostAnimation anim = GhostAnimationOf(moved, *type, device3);
    const int32_t index = r + 4 * anim.set;
    if (index < 0 || index >= ObjectType::kMaskSlot) return;
    const int32_t base = type->sprites_[index];
    const int32_t mask = type->colourable_ ? type->sprites_[ObjectType::kMaskSlot + index] : -1;
    const AnimTexture* sized = SpriteOf(base);
    if (!sized && type->colourable_) sized = SpriteOf(mask);
    if (!sized) return;
    const float fw = static_cast<float>(sized->GetFrameWidth()),
                fh = static_cast<float>(sized->GetFrameHeight());
    const D3DXVECTOR3 p = GhostPoint(level, tool);
    level.tools_.cursorPoints[tool] = p;
    const GhostPlace at = PlaceGhost(tool, *type, r, p, fw, fh);
    const float x = at.x, y = at.y;
    const float a = 1.0f - level.hud_.catalogOpenFade;
    const float g = type->tintStrength_;
    if (device3)
        DrawGhostCells(device, p, at, std::max(level.street_.halfTileWidth, level.street_.halfTileHeight), a);
    auto sections = [&](int32_t layer) {
        if (!device3 || !type->hasSections_) return;
        type->DrawSections(device, kBlend, x, y, fw, fh, fw, fh, anim.sectionFrame, r, a, layer, anim.section,
                           255, 0, 0);
        type->DrawSections(device, kAdditive, x, y, fw, fh, fw, fh, anim.sectionFrame, r, a * g, layer,
                           anim.section, 255, kGhostRed, kGhostRed);
    };
    sections(0);
    if (const AnimTexture* b = SpriteOf(base)) {
        const float bw = static_cast<float>(b->GetFrameWidth()), bh = static_cast<float>(b->GetFrameHeight());
        Sprite(device, kBlend, {x, y, bw, bh}, base, anim.frame, {a, 255, 0, 0});
        const int32_t glowMode = tool == kFloorGhost && !type->colourable_ ? kBlend : kAdditive;
        Sprite(device, glowMode, {x, y, bw, bh}, base, anim.frame, {a * g, 255, kGhostRed, kGhostRed});
    }
    if (const AnimTexture* m = SpriteOf(mask)) {
        const float mw = static_cast<float>(m->GetFrameWidth()), mh = static_cast<float>(m->GetFrameHeight());
        Sprite(device, kBlend, {x, y, mw, mh}, mask, anim.frame, {a, 255, 0, 0});
        Sprite(device, kAdditive, {x, y, mw, mh}, mask, anim.frame,
               {a * g, static_cast<int32_t>(level.GetPlacementColorR()),
                static_cast<int32_t>(level.GetPlacementColorG()),
                static_cast<int32_t>(level.GetPlacementColorB())});
    }
    sections(1);
    if (moved) DrawMovedDeviceSigns(device, *moved, {x, y, fw, fh}, a);
}

