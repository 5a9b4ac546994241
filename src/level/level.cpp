#include "level/level.h"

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

constexpr float kRotateHintInterval = 60.0f;
constexpr float kIdleTipDelay = 30.0f;
constexpr float kPriceLabelDimAlpha = 0.5f;
const char* const kStreetTextureName = "black01.bmp";
const char* const kHudPanelNames[] = {"GamePanel01", "GamePanel02"};

}  // namespace

const int32_t g_subCellsPerTile = 5;
Level* Level::s_current = nullptr;
int32_t Level::s_backgroundLevel = -1;
int32_t Level::s_backgroundReview = -1;
int32_t Level::s_backgroundFreePlay = -1;

Level::Level()
    : rotateHintTimer_(kRotateHintInterval),
      idleTipDelay_(kIdleTipDelay),
      priceLabelAlpha_(kPriceLabelDimAlpha),
      shownHint_(std::make_unique<AdvisorHint>()),
      tutorial_(std::make_unique<TutorialQueue>(this)) {
    s_backgroundLevel = s_backgroundReview = s_backgroundFreePlay = -1;

    spotlights_.reserve(10);
    goalTooltipColours_.reserve(20);
    goalTooltipLines_.reserve(7);
    shopClassTooltipLines_.reserve(7);
    hudButtons_.reserve(10);
    blockingList_.reserve(10);
    blockingListShown_.reserve(10);
    shopClassTable_.reserve(10);
    todaysArrivals_.reserve(100);
    unlockedCategories_.reserve(kCategoryCount);
    buildMenuRoots_.reserve(10);
    wallTiles_.reserve(10);
    doorTiles_.reserve(5);
    tiles_.reserve(100);
    effects_.reserve(100);
    secondEffects_.reserve(100);
    placedObjects_.reserve(100);
    customers_.reserve(100);
    hudPanels_.reserve(10);
    subCellOrder_.reserve(100);
    drawList_.reserve(500);
    tooltipRequests_.reserve(10);
    iconDraws_.reserve(10);
    layoutRecords_.reserve(500);
    categoryDemand_.reserve(10);
    categoryCounters_.reserve(20);
    hints_.reserve(10);
    hintTextLines_.reserve(10);
    catalogBadges_.reserve(10);

    categoryStats_.assign(kCategoryCount, CategoryStat{});
    placedCountsByCategory_.assign(kCategoryCount, 0);
    availableCountsByCategory_.assign(kCategoryCount, 0);

    advisor_.idleTimer = static_cast<float>(1.0 + RandomFloat(1.0f));

    const Services& services = GetServices();
    if (services.cursor) {
        mouseX_ = services.cursor->GetX();
        mouseY_ = services.cursor->GetY();
    }
    for (D3DXVECTOR3& point : cursorPoints_)
        point = D3DXVECTOR3(static_cast<float>(mouseX_), static_cast<float>(mouseY_), 0.0f);

    if (services.textures) streetTexture_ = services.textures->FindTexture(kStreetTextureName);
    halfTileWidth_ = tileWidth_ / 2.0f;
    halfTileHeight_ = tileHeight_ / 2.0f;
    subCellWidth_ = tileWidth_ / static_cast<float>(g_subCellsPerTile);
    subCellHeight_ = tileHeight_ / static_cast<float>(g_subCellsPerTile);
    halfSubCellWidth_ = halfTileWidth_ / static_cast<float>(g_subCellsPerTile);
    halfSubCellHeight_ = halfTileHeight_ / static_cast<float>(g_subCellsPerTile);

    if (services.gui)
        for (const char* name : kHudPanelNames) hudPanels_.push_back(services.gui->IndexOfName(name));
    ResetHudPanels(true);

    s_current = this;
    if (GetServices().gameData) GetServices().gameData->SetLevel(this);
}

Level::~Level() {
    if (GetServices().gameData && GetServices().gameData->GetLevel() == this) GetServices().gameData->SetLevel(nullptr);
    if (s_current == this) s_current = nullptr;

    featuredCustomerName_.clear();
    priceLabelText_.clear();
    layoutPath_.clear();
    blockingListShown_.clear();
    blockingList_.clear();
    drawList_.clear();
    walkableSubCells_.clear();
    pathCells_.clear();
    FreeCustomerIdMap();
    FreeDeviceIdMap();
    FreePathMaps();
    catalogBadges_.clear();
    currentHint_.reset();
    hints_.clear();
    categoryDemand_.clear();
    hintTextLines_.clear();
    spotlights_.clear();
    hudButtons_.clear();
    layoutRecords_.clear();
    goalTooltipLines_.clear();
    shopClassTooltipLines_.clear();
    goalTooltipColours_.clear();
    tooltipRequests_.clear();
    iconDraws_.clear();
    shopClassTable_.clear();
    todaysArrivals_.clear();
    ResetHudPanels(false);
    hudPanels_.clear();
    wallTiles_.clear();
    doorTiles_.clear();
    columns_ = rows_ = 0;
    tiles_.clear();
    customers_.clear();
    placedObjects_.clear();
    effects_.clear();
    secondEffects_.clear();
    buildMenuRoots_.clear();
}

Level* Level::Current() {
    return s_current;
}

void Level::Register() {
    SetLevelConstructor([]() -> ShellLevel* { return new (std::nothrow) Level(); });
}

void Level::ResetHudPanels(bool visible) {
    GuiManager* gui = GetServices().gui;
    if (!gui) return;
    for (int32_t index : hudPanels_)
        if (GuiControl* panel = gui->GetTopLevel(index)) panel->SetVisible(visible ? 1 : 0);
}

// ---- Categories and spotlights ----

int32_t Level::IsCategoryUnlocked(int32_t category) const {
    if (category < 0 || static_cast<size_t>(category) >= unlockedCategories_.size()) return 0;
    return unlockedCategories_[static_cast<size_t>(category)];
}

int32_t Level::HasPlacedObjectOfCategory(int32_t category) const {
    if (category < 0 || category >= kCategoryCount) return 0;
    return placedCountsByCategory_[static_cast<size_t>(category)] > 0 ? 1 : 0;
}

int32_t Level::SetCategoryActive(int32_t category) {
    if (category >= 0 && category < static_cast<int32_t>(categoryStats_.size()))
        categoryStats_[static_cast<size_t>(category)].active = 1;
    return 0;
}

int32_t Level::QueueSpotlightIfTutorial(float x, float y, float radius) {
    return QueueSpotlightIfTutorial(SpotlightCircle{x, y, radius, 0.0f});
}

int32_t Level::QueueSpotlightIfTutorial(const SpotlightCircle& circle) {
    if (tutorial_ && tutorial_->GetStepCount() > 0) spotlights_.push_back(circle);
    return 0;
}

int32_t Level::QueueSpotlight(const SpotlightCircle& circle) {
    spotlights_.push_back(circle);
    return 0;
}

int32_t Level::SpawnCustomer(int32_t /*characterType*/) {
    return 0;
}

float Level::GetTimeFactor() const {
    return tutorial_ ? tutorial_->GetTimeFactor() : 1.0f;
}

// ---- Construction helpers ----

int32_t Level::FreePathMaps() {
    tilePathMap_.clear();
    tilePathMap_.shrink_to_fit();
    subCellPathMap_.clear();
    subCellPathMap_.shrink_to_fit();
    return 0;
}

int32_t Level::FreeCustomerIdMap() {
    customerIdMap_.table.clear();
    customerIdMap_.built = false;
    return 0;
}

int32_t Level::FreeDeviceIdMap() {
    deviceIdMap_.table.clear();
    deviceIdMap_.built = false;
    return 0;
}

// ---- Tools ----

bool Level::SelectTool(int32_t type, int32_t& chosen) {
    if (!GetServices().gameData || !GetServices().gameData->GetObjectType(type)) return false;
    sellTool_ = 0;
    previewDone_ = 0;
    selectedDevice_ = -1;
    selectedCustomer_ = -1;
    moving_ = 0;
    hoverFilter_ = 0;
    wallToolType_ = floorToolType_ = deviceToolType_ = -1;
    chosen = type;
    return true;
}

void Level::SelectWallTool(int32_t type) {
    if (SelectTool(type, wallToolType_)) wallToolSide_ = 0;
}

void Level::SelectFloorTool(int32_t type) {
    if (SelectTool(type, floorToolType_)) floorToolRotation_ = 0;
}

void Level::SelectDeviceTool(int32_t type) {
    if (SelectTool(type, deviceToolType_)) deviceToolRotation_ = 0;
}

// ---- Accessors ----

const char* Level::GetFeaturedCustomerName() const {
    return featuredCustomerName_.empty() ? nullptr : featuredCustomerName_.c_str();
}

void Level::SetFeaturedCustomerName(const char* name) {
    if (!name || !*name) return;
    featuredCustomerName_ = name;
}

int32_t Level::TileIndex(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= columns_ || y >= rows_) return -1;
    return x * rows_ + y;
}

GridPoint Level::GetSubCellOrderEntry(int32_t n) const {
    if (n < 0 || n >= GetSubCellOrderCount()) return GridPoint{-1, -1};
    return subCellOrder_[static_cast<size_t>(n)];
}

void Level::SetPaintColor(float r, float g, float b) {
    paintR_ = r;
    paintG_ = g;
    paintB_ = b;
}

void Level::SetDefaultColor(float r, float g, float b) {
    defaultR_ = r;
    defaultG_ = g;
    defaultB_ = b;
}

int32_t Level::CountBlockingDevices(int32_t id) const {
    if (blockingList_.size() == 1 && blockingList_[0] == id) return 0;
    return static_cast<int32_t>(blockingList_.size());
}

void Level::SetHoveredDevice(int32_t id) {
    if (hoverFilter_ == 1) return;
    hoveredDevice_ = id;
    if (id >= 0) hoveredCustomer_ = -1;
}

void Level::SetHoveredCustomer(int32_t id) {
    if (hoverFilter_ == 2) return;
    hoveredCustomer_ = id;
    if (id >= 0) hoveredDevice_ = -1;
}

void Level::SetHoverCandidate(int32_t id) {
    if (hoverFilter_ == 1) return;
    hoverCandidate_ = id;
}

void Level::PlayCueAt(int32_t cue, const D3DXVECTOR3& at) {
    if (SoundCueTable* cues = GetServices().cues) cues->PlayCue(cue, at.x, at.y, at.z, -1, -1, 0);
}
