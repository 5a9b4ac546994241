/*
 * Builds and tears down the running level and holds its small members that need no other step
 * file: category lookups, spotlight queueing, tool selection, hover and blocking bookkeeping, and
 * plain accessors over the topic structs. The constructor seeds timers, reserves the lists and
 * sizes the per-category tables. It reads the mouse, street texture and HUD panel indices from
 * whichever services exist, shows the HUD panels, and only then registers itself as the current
 * level in s_current and in the game data. The destructor first undoes those registrations, each
 * only if it still names this level, then hides the HUD panels and empties every list.
 */
#include "level/level.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "audio/sound_cue_table.h"
#include "base/services.h"
#include "base/utility.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/screen_factory.h"
#include "graphics/mouse_cursor.h"
#include "graphics/texture_manager.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "level/advisor_hint.h"
#include "level/catalog_badge.h"
#include "level/catalog_icon_draw.h"
#include "level/customer_arrival.h"
#include "level/effect.h"
#include "level/floor_tile_record.h"
#include "level/tooltip_request.h"
#include "world/build_menu_node.h"
#include "world/customer.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"
#include "world/tutorial_queue.h"

namespace {

// Starting countdown of the advisor's rotate hint timer, written by the constructor.
constexpr float kRotateHintInterval = 60.0f;
// Starting value of the outcome's idle tip delay, written by the constructor.
constexpr float kIdleTipDelay = 30.0f;
// Alpha the price label starts at; 0.5 draws it half transparent.
constexpr float kPriceLabelDimAlpha = 0.5f;
// Texture the constructor looks up by name for the street; without a texture manager the street
// texture keeps its member default.
const char* const kStreetTextureName = "black01.bmp";
// GUI top-level controls the constructor looks up by name; their indices go into hudPanels in this
// order, and ResetHudPanels shows or hides them.
const char* const kHudPanelNames[] = {"GamePanel01", "GamePanel02"};

}  // namespace

// Sub-cell count per tile shared by the street grid code; being a constant, every level uses the
// same subdivision.
const int32_t g_subCellsPerTile = 5;
// Set by each constructor and cleared by a destructor only while it still points at that level, so
// the newest live level stays current.
Level* Level::s_current = nullptr;
// Also reset to -1 by every constructor, so each new level starts with a background redraw.
int32_t Level::s_backgroundLevel = -1;
int32_t Level::s_backgroundReview = -1;
int32_t Level::s_backgroundFreePlay = -1;

// Every member is set up before the level registers itself as current, so Current and the game
// data only ever see a finished level.
Level::Level() {
    advice_.rotateHintTimer = kRotateHintInterval;
    outcome_.idleTipDelay = kIdleTipDelay;
    tools_.priceLabelAlpha = kPriceLabelDimAlpha;
    advice_.shownHint = std::make_unique<AdvisorHint>();
    advice_.tutorial = std::make_unique<TutorialQueue>(this);
    // Resets the shared background memo, so the first frame of this level redraws the background
    // whatever the previous level drew.
    s_backgroundLevel = s_backgroundReview = s_backgroundFreePlay = -1;

    // Capacity hints only: each vector still grows past these sizes when more entries arrive.
    advice_.spotlights.reserve(10);
    hud_.goalTooltipColours.reserve(20);
    hud_.goalTooltipLines.reserve(7);
    hud_.shopClassTooltipLines.reserve(7);
    hud_.hudButtons.reserve(10);
    tools_.blockingList.reserve(10);
    tools_.blockingListShown.reserve(10);
    cash_.shopClassTable.reserve(10);
    day_.todaysArrivals.reserve(100);
    categories_.unlockedCategories.reserve(kCategoryCount);
    hud_.buildMenuRoots.reserve(10);
    street_.wallTiles.reserve(10);
    street_.doorTiles.reserve(5);
    street_.tiles.reserve(100);
    fx_.effects.reserve(100);
    fx_.secondEffects.reserve(100);
    street_.placedObjects.reserve(100);
    street_.customers.reserve(100);
    hud_.hudPanels.reserve(10);
    street_.subCellOrder.reserve(100);
    street_.drawList.reserve(500);
    hud_.tooltipRequests.reserve(10);
    hud_.iconDraws.reserve(10);
    street_.layoutRecords.reserve(500);
    categories_.categoryDemand.reserve(10);
    categories_.categoryCounters.reserve(20);
    advice_.hints.reserve(10);
    advice_.hintTextLines.reserve(10);
    hud_.catalogBadges.reserve(10);

    // The per-category tables are sized to kCategoryCount up front, so HasPlacedObjectOfCategory,
    // SetCategoryActive and GetCategoryStat need only a range check. unlockedCategories is only
    // reserved, which is why IsCategoryUnlocked checks against its current size instead.
    categories_.categoryStats.assign(kCategoryCount, CategoryStat{});
    categories_.placedCountsByCategory.assign(kCategoryCount, 0);
    categories_.availableCountsByCategory.assign(kCategoryCount, 0);

    // First advisor idle pause: 1 plus RandomFloat(1.0f); if that call returns 0.4, the timer
    // starts at 1.4.
    advice_.advisor.idleTimer = static_cast<float>(1.0 + RandomFloat(1.0f));

    const Services& services = GetServices();
    // Without a cursor service the stored mouse position keeps its member defaults.
    if (services.cursor) {
        tools_.mouseX = services.cursor->GetX();
        tools_.mouseY = services.cursor->GetY();
    }
    // Every tool's ghost point starts at the mouse point, so no ghost starts away from the cursor.
    for (D3DXVECTOR3& point : tools_.cursorPoints) point = tools_.MousePoint();

    if (services.textures) street_.streetTexture = services.textures->FindTexture(kStreetTextureName);
    street_.DeriveCellSizes();

    // Without a GUI service hudPanels stays empty, and the ResetHudPanels call below then does
    // nothing.
    if (services.gui)
        for (const char* name : kHudPanelNames) hud_.hudPanels.push_back(services.gui->IndexOfName(name));
    hud_.ResetHudPanels(true);

    // Registration comes last; from here on Current() and the game data return this level.
    s_current = this;
    if (GetServices().gameData) GetServices().gameData->SetLevel(this);
}

Level::~Level() {
    // Unhooks the game data only if it still names this level, so destroying an older level does
    // not unhook a newer one.
    if (GetServices().gameData && GetServices().gameData->GetLevel() == this)
        GetServices().gameData->SetLevel(nullptr);
    if (s_current == this) s_current = nullptr;

    day_.featuredCustomerName.clear();
    tools_.priceLabelText.clear();
    street_.layoutPath.clear();
    tools_.blockingListShown.clear();
    tools_.blockingList.clear();
    street_.drawList.clear();
    street_.walkableSubCells.clear();
    street_.pathCells.clear();
    // Empties both id maps and marks them unbuilt, then releases the path maps' storage.
    FreeCustomerIdMap();
    FreeDeviceIdMap();
    FreePathMaps();
    hud_.catalogBadges.clear();
    advice_.currentHint.reset();
    advice_.hints.clear();
    categories_.categoryDemand.clear();
    advice_.hintTextLines.clear();
    advice_.spotlights.clear();
    hud_.hudButtons.clear();
    street_.layoutRecords.clear();
    hud_.goalTooltipLines.clear();
    hud_.shopClassTooltipLines.clear();
    hud_.goalTooltipColours.clear();
    hud_.tooltipRequests.clear();
    hud_.iconDraws.clear();
    cash_.shopClassTable.clear();
    day_.todaysArrivals.clear();
    // Hides the HUD panels before hudPanels is cleared; in the other order no indices would be
    // left to hide them with.
    hud_.ResetHudPanels(false);
    hud_.hudPanels.clear();
    street_.wallTiles.clear();
    street_.doorTiles.clear();
    // With the grid size at 0, TileIndex returns -1 for any coordinate from here on.
    street_.columns = street_.rows = 0;
    street_.tiles.clear();
    street_.customers.clear();
    street_.placedObjects.clear();
    fx_.effects.clear();
    fx_.secondEffects.clear();
    hud_.buildMenuRoots.clear();
}

// The level that exists (the last one constructed and not yet destroyed), or null.
Level* Level::Current() {
    return s_current;
}

// Registers the level's constructor with the game object.
void Level::Register() {
    // nothrow new: if allocation fails, the factory returns null instead of throwing.
    SetLevelConstructor([]() -> ShellLevel* { return new (std::nothrow) Level(); });
}

// Shows (true) or hides (false) each panel listed in hudPanels. An index the GUI does not resolve
// to a top-level control is skipped, and without a GUI nothing happens.
void LevelHud::ResetHudPanels(bool visible) {
    GuiManager* gui = GetServices().gui;
    if (!gui) return;
    for (int32_t index : hudPanels)
        if (GuiControl* panel = gui->GetTopLevel(index)) panel->SetVisible(visible ? 1 : 0);
}

// ---- Categories and spotlights ----

int32_t Level::IsCategoryUnlocked(int32_t category) const {
    // Bounds are checked against the list's current size, not kCategoryCount, because
    // unlockedCategories is only reserved here. A negative or out-of-range category reads as
    // locked (0); otherwise the stored flag is returned as is.
    if (category < 0 || static_cast<size_t>(category) >= categories_.unlockedCategories.size()) return 0;
    return categories_.unlockedCategories[static_cast<size_t>(category)];
}

// 1 as soon as the category's placed count is positive, e.g. a count of 3 gives 1; 0 for a count
// of 0 and for any category outside 0..kCategoryCount-1.
int32_t Level::HasPlacedObjectOfCategory(int32_t category) const {
    if (category < 0 || category >= kCategoryCount) return 0;
    return categories_.placedCountsByCategory[static_cast<size_t>(category)] > 0 ? 1 : 0;
}

// Out-of-range categories are ignored; the result is 0 in every case.
int32_t Level::SetCategoryActive(int32_t category) {
    if (category >= 0 && category < static_cast<int32_t>(categories_.categoryStats.size()))
        categories_.categoryStats[static_cast<size_t>(category)].active = 1;
    return 0;
}

// Wraps the three values into a circle whose fourth field is 0.
int32_t Level::QueueSpotlightIfTutorial(float x, float y, float radius) {
    return QueueSpotlightIfTutorial(SpotlightCircle{x, y, radius, 0.0f});
}

// A missing tutorial queue counts as no steps, so the spotlight is dropped.
int32_t Level::QueueSpotlightIfTutorial(const SpotlightCircle& circle) {
    if (advice_.tutorial && advice_.tutorial->GetStepCount() > 0) advice_.spotlights.push_back(circle);
    return 0;
}

// Appends unconditionally, unlike QueueSpotlightIfTutorial; spotlights accumulate until
// ClearSpotlights.
int32_t Level::QueueSpotlight(const SpotlightCircle& circle) {
    advice_.spotlights.push_back(circle);
    return 0;
}

int32_t Level::SpawnCustomer(int32_t /*characterType*/) {
    return 0;
}

// The factor by which the tutorial slows or speeds the clock.
float Level::GetTimeFactor() const {
    // Without a tutorial queue the clock runs unscaled, at 1.0.
    return advice_.tutorial ? advice_.tutorial->GetTimeFactor() : 1.0f;
}

// ---- Construction helpers ----

int32_t Level::FreePathMaps() {
    street_.tilePathMap.clear();
    // shrink_to_fit also asks for the storage back; once the map is empty, GetTilePathMap and
    // GetSubCellPathMap return null.
    street_.tilePathMap.shrink_to_fit();
    street_.subCellPathMap.clear();
    street_.subCellPathMap.shrink_to_fit();
    return 0;
}

int32_t Level::FreeCustomerIdMap() {
    // The table and its built flag are cleared together, so the flag never claims a table that is
    // empty.
    street_.customerIdMap.table.clear();
    street_.customerIdMap.built = false;
    return 0;
}

int32_t Level::FreeDeviceIdMap() {
    // Same pairing as the customer id map: the table is emptied and built set to false together.
    street_.deviceIdMap.table.clear();
    street_.deviceIdMap.built = false;
    return 0;
}

// ---- Tools ----

bool LevelTools::SelectTool(int32_t type, int32_t& chosen) {
    // Common step of the three Select*Tool methods. An unknown type, or missing game data, leaves
    // every tool field unchanged and returns false. Otherwise it drops selling, moving, the
    // selection, the hover filter and the preview before storing the new type.
    if (!GetServices().gameData || !GetServices().gameData->GetObjectType(type)) return false;
    sellTool = 0;
    previewDone = 0;
    selectedDevice = -1;
    selectedCustomer = -1;
    moving = 0;
    hoverFilter = 0;
    // `chosen` refers to one of these three fields, so this reset must come before the write
    // below, or the new type would be wiped at once.
    wallToolType = floorToolType = deviceToolType = -1;
    chosen = type;
    return true;
}

void Level::SelectWallTool(int32_t type) {
    // The side resets only when the type was accepted; an unknown type keeps the previous wall
    // tool and its side.
    if (tools_.SelectTool(type, tools_.wallToolType)) tools_.wallToolSide = 0;
}

void Level::SelectFloorTool(int32_t type) {
    if (tools_.SelectTool(type, tools_.floorToolType)) tools_.floorToolRotation = 0;
}

void Level::SelectDeviceTool(int32_t type) {
    if (tools_.SelectTool(type, tools_.deviceToolType)) tools_.deviceToolRotation = 0;
}

// ---- Accessors ----

const char* Level::GetFeaturedCustomerName() const {
    // An empty stored name reads as none (null).
    return day_.featuredCustomerName.empty() ? nullptr : day_.featuredCustomerName.c_str();
}

// A null or empty name is ignored.
void Level::SetFeaturedCustomerName(const char* name) {
    // So the featured name cannot be set back to none through this setter.
    if (!name || !*name) return;
    day_.featuredCustomerName = name;
}

int32_t Level::TileIndex(int32_t x, int32_t y) const {
    // Tiles are stored column by column: index = x * rows + y. With 4 rows, tile (2,3) gives 2*4+3
    // = 11; any coordinate outside the grid gives -1.
    if (x < 0 || y < 0 || x >= street_.columns || y >= street_.rows) return -1;
    return x * street_.rows + y;
}

GridPoint Level::GetSubCellOrderEntry(int32_t n) const {
    // Negative or past-the-end positions return (-1,-1) rather than reading out of range.
    if (n < 0 || n >= GetSubCellOrderCount()) return GridPoint{-1, -1};
    return street_.subCellOrder[static_cast<size_t>(n)];
}

// A negative component means none; the default colour stands in for it.
void Level::SetPaintColor(float r, float g, float b) {
    tools_.paintR = r;
    tools_.paintG = g;
    tools_.paintB = b;
}

// The fallback GetPlacementColor* uses for each negative paint component.
void Level::SetDefaultColor(float r, float g, float b) {
    tools_.defaultR = r;
    tools_.defaultG = g;
    tools_.defaultB = b;
}

// 0 when the only blocking object is `id` itself (an object does not block its own move).
// The list names an object once for every tile of it in the way: a moved object of several tiles put down
// over part of its old place is named more than once, and still blocks nothing.
int32_t Level::CountBlockingDevices(int32_t id) const {
    // Worked cases: an empty list passes all_of and gives 0; {7,7} with id 7 gives 0; {7,9} with
    // id 7 gives 2, because the entries for `id` count too once another object blocks.
    const auto& list = tools_.blockingList;
    if (std::all_of(list.begin(), list.end(), [id](int32_t blocking) { return blocking == id; })) return 0;
    return static_cast<int32_t>(list.size());
}

void Level::SetHoveredDevice(int32_t id) {
    // hoverFilter 1 freezes device hover. A valid device id clears customer hover, so after this
    // call with id >= 0 only the device is hovered.
    if (tools_.hoverFilter == 1) return;
    tools_.hoveredDevice = id;
    if (id >= 0) tools_.hoveredCustomer = -1;
}

void Level::SetHoveredCustomer(int32_t id) {
    // hoverFilter 2 freezes customer hover; a valid customer id clears device hover.
    if (tools_.hoverFilter == 2) return;
    tools_.hoveredCustomer = id;
    if (id >= 0) tools_.hoveredDevice = -1;
}

void Level::SetHoverCandidate(int32_t id) {
    // Frozen by the same hoverFilter value (1) as device hover.
    if (tools_.hoverFilter == 1) return;
    tools_.hoverCandidate = id;
}

// Plays a sound cue at a street position; nothing without a cue table.
void Level::PlayCueAt(int32_t cue, const D3DXVECTOR3& at) {
    // Static, so callers need only a position, not a level.
    if (SoundCueTable* cues = GetServices().cues) cues->PlayCue(cue, at.x, at.y, at.z, -1, -1, 0);
}

// ---- Accessors ----

int32_t Level::AddSalesCount(int32_t n) {
    // Adds n, which may be negative, to the day's sales; returns 0.
    day_.salesCount += n;
    return 0;
}

int32_t Level::HasDeviceOfCategory(int32_t category) const {
    // The LevelView override the catalogue reads; it gives the same answer as
    // HasPlacedObjectOfCategory.
    return HasPlacedObjectOfCategory(category);
}

const CategoryStat* Level::GetCategoryStat(int32_t category) const {
    // Null for a negative category and for any at or past the table size, which is kCategoryCount
    // from construction on.
    return category >= 0 && category < static_cast<int32_t>(categories_.categoryStats.size())
               ? &categories_.categoryStats[static_cast<size_t>(category)]
               : nullptr;
}

const uint8_t* Level::GetSubCellPathMap() const {
    // Null while the map is empty, e.g. after FreePathMaps.
    return street_.subCellPathMap.empty() ? nullptr : street_.subCellPathMap.data();
}

void Level::SetMovingDevice(int32_t id) {
    // Any id >= 0 selects that device and sets moving. A negative id clears moving but is still
    // stored as the selection.
    tools_.selectedDevice = id;
    tools_.moving = id >= 0 ? 1 : 0;
}

void Level::SetMousePosition(int32_t x, int32_t y) {
    tools_.StoreMouse(x, y);
}

const std::vector<std::unique_ptr<TooltipRequest>>& Level::GetTooltipRequests() const {
    return hud_.tooltipRequests;
}

const char* Level::GetLayoutPath() const {
    return street_.layoutPath.empty() ? nullptr : street_.layoutPath.c_str();
}

const std::vector<std::unique_ptr<CustomerArrival>>& Level::GetTodaysArrivals() const {
    return day_.todaysArrivals;
}

const uint8_t* Level::GetTilePathMap() const {
    return street_.tilePathMap.empty() ? nullptr : street_.tilePathMap.data();
}

const std::vector<std::unique_ptr<CatalogIconDraw>>& Level::GetCatalogIconDraws() const {
    return hud_.iconDraws;
}

const std::vector<std::unique_ptr<CategoryDemand>>& Level::GetCategoryDemand() const {
    return categories_.categoryDemand;
}

const AdvisorHint* Level::GetShownHint() const {
    // The hint object exists from construction on; shownHintValid alone decides whether callers
    // see it.
    return advice_.shownHintValid ? advice_.shownHint.get() : nullptr;
}
