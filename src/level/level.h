// The running shop level: one street of floor tiles with the shop objects placed on it, the customers
// walking it, the day's clock, money, shop points and score, the goals, the player's tools and selection,
// the HUD buttons, the advisor hints and the tutorial queue.
//
// The game object owns at most one level and knows it as a ShellLevel; the catalogue queries see it as a
// LevelView. Its work is split by topic: level.cpp (object, fields, accessors), street_grid.cpp (tiles,
// screen points and sub-cells), street_paths.cpp (path maps and walking paths), street_ids.cpp (id maps
// and random tiles), level_start*.cpp and level_new_day.cpp (starts and days).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/level_lists.h"
#include "game/level_view.h"
#include "game/shell_level.h"
#include "level/effect.h"
#include "level/level_records.h"
#include "level/level_scenario.h"
#include "platform/d3dmath.h"
#include "platform/types.h"

class AdvisorHint;
class BuildMenuNode;
class CatalogBadge;
class CatalogIconDraw;
class CharacterType;
class Customer;
class CustomerArrival;
class FloorTile;
class FloorTileRecord;
class IDirect3DDevice8;
class ObjectType;
class PlacedObject;
class PlayerProfile;
class Texture;
class TooltipRequest;
class TutorialQueue;
class TutorialStep;

// Sub-cells per tile edge.
extern const int32_t g_subCellsPerTile;

// The largest street a shop layout file may describe (twice what fits on the screen each way).
constexpr int32_t kMaxStreetColumns = 32;
constexpr int32_t kMaxStreetRows = 64;

// Tile kinds of the street.
enum TileKind : int32_t {
    kTileNone = 0,
    kTileFloor = 1,
    kTileDoor = 2,
    kTileWall = 3,
};

// Speed modes of the clock.
enum SpeedMode : int32_t {
    kSpeedPaused = 0,
    kSpeedNormal = 1,
    kSpeedFast = 2,
};

// A tile position; (-1, -1) for none.
struct TilePos {
    int32_t x = -1;
    int32_t y = -1;
    bool operator==(const TilePos&) const = default;
};

// How a warning or refusal text looks and moves (`Level::SpawnFadingText`).
struct FadingTextStyle {
    float fadeRate = -0.02f;  // life step per frame step; negative: the text rises while it fades
    float scale = 0.8f;
    TextColour colour;
    bool blink = false;
    TextColour blinkColour;
};
// The refusals' style: red, rising, not blinking.
extern const FadingTextStyle kWarningTextStyle;

// The up to three lines of a money, points and score text (`Level::SpawnMultiLineText`); a null or empty
// line is left out.
struct MultiLineTextSpec {
    const char* lines[3] = {nullptr, nullptr, nullptr};
    bool negative[3] = {false, false, false};  // the line shows its negative icon
    float scale = 0.6f;
    float fadeRate = -0.02f;
    TextColour colours[3];
};

// A sub-cell of a tile.
struct SubCell {
    int32_t i = 0;
    int32_t j = 0;
    bool operator==(const SubCell&) const = default;
};

class Level : public ShellLevel, public LevelView {
    friend class LevelTestAccess;  // tests set what play would, see tests/level/level_test_access.h
public:
    Level();
    ~Level() override;

    // The level that exists (the last one constructed and not yet destroyed), or null.
    static Level* Current();
    // Plays a sound cue at a street position; nothing without a cue table.
    static void PlayCueAt(int32_t cue, const D3DXVECTOR3& at);
    // Registers the level's constructor with the game object.
    static void Register();

    // ---- The game's operations, in slot order ----
    virtual int32_t NewDay();
    void Start() override;
    virtual int32_t NewDayReview();
    virtual int32_t StartReview();
    virtual int32_t NewDayFreePlay();
    virtual int32_t StartFreePlay();
    void Update(uint32_t gameTime, IDirect3DDevice8* device) override;
    virtual int32_t DrawSpotlight(IDirect3DDevice8* device);
    virtual int32_t DrawHintBox(IDirect3DDevice8* device);
    virtual int32_t DrawMoney(IDirect3DDevice8* device);
    virtual int32_t DrawGoalList(IDirect3DDevice8* device);
    virtual int32_t DrawShopClassBar(IDirect3DDevice8* device);
    void Render(uint32_t gameTime, IDirect3DDevice8* device) override;
    void OnMouseDown(int32_t x, int32_t y, int32_t button) override;
    void OnMouseUp(int32_t x, int32_t y, int32_t button) override;
    void OnMouseMove(int32_t x, int32_t y, int32_t dx, int32_t dy) override;
    void OnKeyDown(uint16_t key) override;
    void OnKeyUp(uint16_t key) override;
    void OnChar(uint8_t character) override;
    void SaveToolState() override;
    void RestoreToolState() override;
    int32_t PushPlayScreen() override;
    void RotateToolClockwise() override;
    void RotateToolCounterClockwise() override;
    int32_t GetState() const override { return state_; }

    // ---- What the catalogue reads ----
    float GetMoneySnapshot() const override { return moneySnapshot_; }
    int32_t GetFreeFloorArea() const override { return freeFloorTiles_; }
    float GetCategoryWeight(int32_t category) const override { return scenario_.GetCategoryWeight(category); }
    int32_t IsCategoryUnlocked(int32_t category) const override;
    int32_t HasDeviceOfCategory(int32_t category) const override {
        return HasPlacedObjectOfCategory(category);
    }

    // ---- Tutorial gates, hinted devices and buttons, spotlights, categories ----
    // 1 when the tutorial lets the action happen (an empty queue allows everything).
    int32_t TryAction(int32_t action, int32_t param1, int32_t param2);
    int32_t IsDeviceHinted(int32_t deviceId, int32_t typeId) const;
    int32_t IsPanelButtonHinted(int32_t hintIndex) const;
    int32_t HasPlacedObjectOfCategory(int32_t category) const;
    int32_t SetCategoryActive(int32_t category);
    // The statistic of a category, null outside 0..37.
    const CategoryStat* GetCategoryStat(int32_t category) const {
        return category >= 0 && category < static_cast<int32_t>(categoryStats_.size())
                   ? &categoryStats_[static_cast<size_t>(category)]
                   : nullptr;
    }
    int32_t QueueSpotlightIfTutorial(float x, float y, float radius);
    // Appends the spotlight only while the tutorial queue holds steps. Returns 0.
    int32_t QueueSpotlightIfTutorial(const SpotlightCircle& circle);
    int32_t QueueSpotlight(const SpotlightCircle& circle);
    const std::vector<SpotlightCircle>& GetSpotlights() const { return spotlights_; }
    void ClearSpotlights() { spotlights_.clear(); }
    int32_t SpawnCustomer(int32_t characterType);
    // The category that completes a purchase of `category`, -1 for none.
    int32_t GetCheckoutCategory(int32_t category) const { return CheckoutCategoryOf(category); }
    // The factor by which the tutorial slows or speeds the clock.
    float GetTimeFactor() const;

    // ---- Shop layout file and scenario (layout_file.cpp) ----
    // Writes the layout path: the whole file into memory, then to a temporary file renamed over the old
    // one. 0, or E_FAIL (the old file kept, one log line) when there is no path or the write fails.
    int32_t SaveLayout();
    // Reads the file into the layout records, the grid size and the scenario; a file that is not there
    // leaves everything as it was. A grid beyond the street's limits reads as a 0 x 0 street. Returns 0.
    int32_t LoadLayout(const char* path);
    // The free-play save (free-play mode and a current player only): the money becomes the start money.
    int32_t SaveFreePlayShop();
    // The campaign save after a won level; nothing in review or free play or without a player.
    int32_t SaveCampaignShop();
    // 1 when the player's saved campaign shop of that level exists; 0 for a null name (no file touched).
    static int32_t SavedShopExists(const char* playerName, int32_t level);
    // The player's saved shop of the review level, then the scenario applied whether it was read or not.
    int32_t LoadReviewLayout();
    // Copies the scenario into the level: targets, day end, lock, tuning, today's arrivals, the offered
    // types and (in campaign mode) the tutorial. Returns 0.
    int32_t ApplyScenario();
    // Copies the tuning words of a tuning step; a null step does nothing. Returns 0.
    int32_t ApplyTutorialTuning(const TutorialStep* step);
    // Null while there is none.
    const char* GetLayoutPath() const { return layoutPath_.empty() ? nullptr : layoutPath_.c_str(); }
    TutorialQueue& GetTutorial() { return *tutorial_; }
    const std::vector<std::unique_ptr<CustomerArrival>>& GetTodaysArrivals() const { return todaysArrivals_; }
    float GetDayEnd() const { return dayEnd_; }
    // Where the level finds the current player profile (the game's player data); null answers none.
    static void SetPlayerSource(std::function<const PlayerProfile*()> source);
    static const PlayerProfile* CurrentPlayer();

    // ---- Construction helpers ----
    int32_t FreePathMaps();
    int32_t FreeCustomerIdMap();
    int32_t FreeDeviceIdMap();

    // ---- Tools ----
    void SelectWallTool(int32_t type);
    void SelectFloorTool(int32_t type);
    void SelectDeviceTool(int32_t type);

    // ---- Accessors ----
    float GetMoney() const { return money_; }
    float GetShownMoney() const { return shownMoney_; }
    float GetShownScore() const { return shownScore_; }
    float GetShopPointsTarget() const { return shopPointsTarget_; }
    int32_t GetScoreTarget() const { return static_cast<int32_t>(scoreTarget_); }
    float GetClock() const { return clock_; }
    int32_t IsDayOver() const { return clock_ >= dayEnd_ ? 1 : 0; }
    int32_t GetDayIndex() const { return dayIndex_; }
    int32_t GetRotationCount() const { return rotationCount_; }
    int32_t GetHintCount() const { return static_cast<int32_t>(hints_.size()); }
    int32_t AddSalesCount(int32_t n) {
        salesCount_ += n;
        return 0;
    }
    int32_t GetCustomersServed() const { return customersServed_; }
    void SetCustomersServed(int32_t n) { customersServed_ = n; }
    int32_t GetCustomersGaveUp() const { return customersGaveUp_; }
    void SetCustomersGaveUp(int32_t n) { customersGaveUp_ = n; }
    int32_t GetFeaturedCustomerType() const { return featuredCustomerType_; }
    void SetFeaturedCustomerType(int32_t type) { featuredCustomerType_ = type; }
    // Null while there is none.
    const char* GetFeaturedCustomerName() const;
    // A null or empty name is ignored.
    void SetFeaturedCustomerName(const char* name);
    int32_t AreGoalsMet() const { return goalsMet_; }
    float GetCustomerSpeedFactor() const { return customerSpeedFactor_; }
    float GetSpendFactor() const { return spendFactor_; }
    LevelScenario* GetScenario() { return &scenario_; }
    int32_t IsCatalogLocked() const { return catalogLocked_; }
    int32_t GetFlaggedCatalogId() const { return flaggedCatalogId_; }
    float GetCatalogOpenFade() const { return catalogOpenFade_; }
    int32_t GetSpeedMode() const { return speedMode_; }
    int32_t GetMouseX() const { return mouseX_; }
    int32_t GetMouseY() const { return mouseY_; }
    float GetHalfTileWidth() const { return halfTileWidth_; }
    float GetHalfTileHeight() const { return halfTileHeight_; }
    int32_t TileIndex(int32_t x, int32_t y) const;
    int32_t GetSubCellOrderCount() const { return static_cast<int32_t>(subCellOrder_.size()); }
    GridPoint GetSubCellOrderEntry(int32_t n) const;
    int32_t IsSellToolActive() const { return sellTool_; }
    int32_t IsMovingDevice() const { return moving_; }
    int32_t GetWallToolType() const { return wallToolType_; }
    int32_t GetFloorToolType() const { return floorToolType_; }
    int32_t GetDeviceToolType() const { return deviceToolType_; }
    int32_t GetWallToolSide() const { return wallToolSide_; }
    int32_t GetFloorToolRotation() const { return floorToolRotation_; }
    int32_t GetDeviceToolRotation() const { return deviceToolRotation_; }
    TilePos GetWallToolTile() const { return wallToolTile_; }
    TilePos GetFloorToolTile() const { return floorToolTile_; }
    TilePos GetDeviceToolTile() const { return deviceToolTile_; }
    int32_t HasWallToolTarget() const { return wallToolTarget_; }
    int32_t HasFloorToolTarget() const { return floorToolTarget_; }
    int32_t HasDeviceToolTarget() const { return deviceToolTarget_; }
    int32_t IsPlacementPreviewShown() const { return previewShown_; }
    int32_t HighlightFloorObjectTiles() const { return highlightFloorObjects_; }
    int32_t HighlightFloorCoveringTiles() const { return highlightFloorCoverings_; }
    int32_t HighlightDeviceTiles() const { return highlightDevices_; }
    int32_t HighlightWallObjectSlots() const { return highlightWallObjects_; }
    int32_t HighlightWallCoveringSlots() const { return highlightWallCoverings_; }
    float GetHighlightPulse() const { return highlightPulse_; }
    // A negative component means none; the default colour stands in for it.
    void SetPaintColor(float r, float g, float b);
    void SetDefaultColor(float r, float g, float b);
    float GetPlacementColorR() const { return paintR_ >= 0.0f ? paintR_ : defaultR_; }
    float GetPlacementColorG() const { return paintG_ >= 0.0f ? paintG_ : defaultG_; }
    float GetPlacementColorB() const { return paintB_ >= 0.0f ? paintB_ : defaultB_; }
    void AddBlockingDevice(int32_t id) { blockingList_.push_back(id); }
    // 0 when the only blocking object is `id` itself (an object does not block its own move).
    int32_t CountBlockingDevices(int32_t id) const;
    int32_t GetSelectedDeviceId() const { return selectedDevice_; }
    void SetSelectedDevice(int32_t id) { selectedDevice_ = id; }
    int32_t GetSelectedCustomerId() const { return selectedCustomer_; }
    int32_t GetHoveredDeviceId() const { return hoveredDevice_; }
    int32_t GetHoveredCustomerId() const { return hoveredCustomer_; }
    void SetHoveredDevice(int32_t id);
    void SetHoveredCustomer(int32_t id);
    void SetHoverCandidate(int32_t id);
    void SetHoverCustomerCandidate(int32_t id) { hoverCustomerCandidate_ = id; }
    int32_t GetHoverCustomerCandidate() const { return hoverCustomerCandidate_; }
    int32_t GetStreetTexture() const { return streetTexture_; }
    const std::vector<int32_t>& GetHudPanels() const { return hudPanels_; }

    // ---- Street grid (street_grid.cpp) ----
    int32_t GetColumns() const { return columns_; }
    int32_t GetRows() const { return rows_; }
    // The grid size as the layout file gives it; bounded by kMaxStreetColumns x kMaxStreetRows.
    void SetGridSize(int32_t columns, int32_t rows);
    std::vector<std::unique_ptr<FloorTileRecord>>& LayoutRecords() { return layoutRecords_; }
    // Makes the street from the layout records: the tiles (x outer, y inner; kind 0 without a record),
    // the door list, the grid origin, the diagonal cells and the path cell table, door pairing and the
    // wall list (rows in order), and the walkable sub-cell map. Returns 0.
    int32_t BuildStreet();
    const D3DXVECTOR3& GetGridOrigin() const { return gridOrigin_; }
    int32_t GetPathGridWidth() const { return pathGridWidth_; }
    int32_t GetPathGridHeight() const { return pathGridHeight_; }
    D3DXVECTOR3 TileToWorld(int32_t x, int32_t y) const;
    TilePos ScreenToTile(const D3DXVECTOR3& point) const;
    SubCell WorldToSubCell(const D3DXVECTOR3& fromBottomCorner) const;
    int32_t WorldToTileAndSubCell(const D3DXVECTOR3& point, int32_t* tileX, int32_t* tileY, int32_t* i,
                                  int32_t* j) const;
    D3DXVECTOR3 SubCellToWorld(int32_t x, int32_t y, int32_t i, int32_t j) const;
    TilePos NeighbourCoords(int32_t direction, int32_t x, int32_t y) const;
    int32_t NeighbourDirection(int32_t ax, int32_t ay, int32_t bx, int32_t by) const;
    FloorTile* TileAt(int32_t x, int32_t y) const;
    TilePos PathCellToTile(int32_t u, int32_t v) const;
    // The wall tile whose wall sprite is opaque under the point; may set the wall tool side.
    TilePos PickTile(const D3DXVECTOR3& point);
    static int32_t IsWallElementKind(int32_t kind);
    static int32_t IsPlainWallKind(int32_t kind);
    static int32_t WallSideOfElement(int32_t kind);
    const std::vector<FloorTile*>& GetWallTiles() const { return wallTiles_; }
    const std::vector<FloorTile*>& GetDoorTiles() const { return doorTiles_; }
    int32_t GetTileCount() const { return static_cast<int32_t>(tiles_.size()); }

    // ---- Paths (street_paths.cpp) ----
    int32_t BuildPathMaps();
    int32_t FindPathInTile(int32_t fromX, int32_t fromY, int32_t fromI, int32_t fromJ, int32_t toX,
                           int32_t toY, int32_t toI, int32_t toJ, std::vector<D3DXVECTOR3>* out);
    int32_t FindPath(int32_t fromX, int32_t fromY, int32_t fromI, int32_t fromJ, int32_t toX, int32_t toY,
                     int32_t toI, int32_t toJ, std::vector<D3DXVECTOR3>* out);
    const uint8_t* GetTilePathMap() const { return tilePathMap_.empty() ? nullptr : tilePathMap_.data(); }
    const uint8_t* GetSubCellPathMap() const {
        return subCellPathMap_.empty() ? nullptr : subCellPathMap_.data();
    }
    const uint8_t* GetWalkableSubCellMap() const { return walkableSubCells_.data(); }

    // ---- Ids and random tiles (street_ids.cpp) ----
    int32_t NewDeviceId();
    int32_t NewCustomerId();
    int32_t DeviceIndexOf(int32_t id);
    int32_t CustomerIndexOf(int32_t id);
    PlacedObject* FindDevice(int32_t id);
    Customer* FindCustomer(int32_t id);
    int32_t IdMapsRebuildDevices();
    int32_t IdMapsRebuildCustomers();
    int32_t MaxDeviceId() const;
    int32_t MinDeviceId() const;
    int32_t MaxCustomerId() const;
    int32_t MinCustomerId() const;
    FloorTile* RandomSpawnPoint() const;
    FloorTile* RandomFreeFloorTile() const;
    // Appends to the object or customer list (which takes ownership) and drops that list's id map.
    void AppendDevice(std::unique_ptr<PlacedObject> device);
    void AppendCustomer(std::unique_ptr<Customer> customer);
    int32_t GetDeviceCount() const { return static_cast<int32_t>(placedObjects_.size()); }
    int32_t GetCustomerCount() const { return static_cast<int32_t>(customers_.size()); }

    // ---- Money, score and shop points (level_money.cpp) ----
    // Money, its shown value and the snapshot all become `money` (what a start does).
    void SetStartMoney(float money);
    float GetScore() const { return score_; }
    float GetShopPoints() const { return shopPoints_; }
    float GetShownShopPoints() const { return shownShopPoints_; }
    float GetDayIncome() const { return dayIncome_; }
    float GetScoreTimer() const { return scoreTimer_; }
    // Nothing while the goals are met. Return 0.
    int32_t AddScore(float amount);
    int32_t SubtractScore(float amount);
    // Floored at 0. Return 0.
    int32_t AddShopPoints(float points);
    int32_t SubtractShopPoints(float points);
    // Money += amount (capped at 999999), with the rising text of the amount, the points change and the
    // score shown when `showText` is set. Returns 0.
    int32_t EarnMoney(float amount, float scoreShown, const D3DXVECTOR3& at, bool isIncome, bool showText,
                      int32_t pointsChange, int32_t line);
    // Money -= amount (it may go below 0), always with its text: the refund minus the amount, the points
    // change and the score shown. Returns 0.
    int32_t SpendMoney(float amount, float scoreShown, const D3DXVECTOR3& at, int32_t refund,
                       int32_t pointsChange, int32_t line);
    // The tick's easing of the shown values by one frame step. EaseShopPoints answers the shown shop points
    // as they stood before, for the shop-class change.
    void EaseScore(float dt);
    float EaseShopPoints(float dt);
    void EaseMoney(float dt);
    float ShopClassSpeedFactor() const;
    float ShopClassSpendFactor() const;
    int32_t IsShopPointsGoalOpen() const { return shopPoints_ < shopPointsTarget_ ? 1 : 0; }
    float GetShopPointsMissing() const;
    std::vector<std::unique_ptr<ShopClassThreshold>>& ShopClassTable() { return shopClassTable_; }

    // ---- Effects (level_effects.cpp) ----
    // The level takes ownership. -1 for null, else the effect's index.
    int32_t AddEffect(Effect* effect);
    int32_t InsertEffect(Effect* effect, int32_t index);
    int32_t AddSecondEffect(Effect* effect);
    int32_t InsertSecondEffect(Effect* effect, int32_t index);
    int32_t GetEffectCount() const { return static_cast<int32_t>(effects_.size()); }
    Effect* GetEffect(int32_t index) const;
    // Updates every effect of both lists, then deletes the finished ones. Returns 0.
    int32_t UpdateEffects(uint32_t now, IDirect3DDevice8* device);
    // Draws both lists in order. Returns 0.
    int32_t DrawEffects(uint32_t now, IDirect3DDevice8* device);
    int32_t SpawnFlyingCoin(float amount, float x, float y, float z);
    int32_t SpawnFadingText(const D3DXVECTOR3& at, const char* text, const FadingTextStyle& style);
    int32_t SpawnMultiLineText(const D3DXVECTOR3& at, const MultiLineTextSpec& spec);
    // Enables the later build-menu tabs on the first placement that may unlock them and celebrates each tab
    // that offers something. Returns 0.
    int32_t CelebrateNewCatalogItems();
    // The new-tabs notice countdown.
    float GetTabNoticeDelay() const { return tabNoticeDelay_; }
    std::vector<std::unique_ptr<BuildMenuNode>>& BuildMenuRoots() { return buildMenuRoots_; }

    // ---- What the build menu asks of the level (level_catalog.cpp) ----
    // The i-th HUD button, null outside the list.
    HudButton* GetHudButton(int32_t i);
    int32_t GetHudButtonCount() const { return static_cast<int32_t>(hudButtons_.size()); }
    // Appends a HUD button (the start makes the nine; tests make their own).
    HudButton* AddHudButton();
    // The stored mouse point, each coordinate taken from the application cursor while it is negative.
    D3DXVECTOR3 CursorPosition() const;
    // The catalogue children that the scenario lists under build-menu root `root`, in display order; null
    // when it lists none.
    const std::vector<int32_t>* GetBuildMenuIds(int32_t root) const;
    // The tutorial and advisor ask for a tab or an item; 0 until they arrive.
    int32_t IsCatalogTabHinted(int32_t tab) const;
    int32_t IsCatalogItemHinted(int32_t typeId) const;
    // Queues a tooltip for this frame (the lines are not copied: they must live until the frame is drawn). A
    // negative title scale means the body scale.
    int32_t AddTooltipRequest(const std::vector<std::string>* lines, int32_t font, int32_t x, int32_t y,
                              float alpha, float scale, int32_t r, int32_t g, int32_t b, float titleScale,
                              int32_t placement, int32_t layer, const std::vector<uint32_t>* lineColours);
    int32_t GetTooltipRequestCount() const { return static_cast<int32_t>(tooltipRequests_.size()); }
    void ClearTooltipRequests();
    // The first badge of that key, null when none.
    CatalogBadge* FindCatalogBadge(int32_t key) const;
    // The badge of the key takes `value` when it has less (a new badge when there is none).
    void RaiseCatalogBadge(int32_t key, float value);
    void ClearCatalogBadges();
    // Appends an item card to this frame's cards (flag 0).
    int32_t QueueCatalogIconDraw(BuildMenuNode* node, const ObjectType* type, int32_t titleFont,
                                 int32_t bodyFont, int32_t x, int32_t y, float alpha, float titleScale,
                                 float bodyScale, float r, float g, float b);
    const std::vector<std::unique_ptr<CatalogIconDraw>>& GetCatalogIconDraws() const { return iconDraws_; }
    void ClearCatalogIconDraws();
    // Where the card of a type drawn near (x, y) would stand: the top centre of its box, kept on the
    // screen; (0, 0, 0) for a null type.
    D3DXVECTOR3 GetObjectTypeCardAnchor(const ObjectType* type, int32_t titleFont, int32_t bodyFont,
                                        int32_t x, int32_t y, float titleScale, float bodyScale) const;
    // Every leaf offering the type takes the colour.
    int32_t ForwardToCatalog(int32_t typeId, float r, float g, float b);
    // Closes every tab.
    int32_t CloseCatalogTabs();
    // Makes the build menu: one tab per catalogue root, the later ones disabled until something unlocks
    // them (from campaign level 1 on, and always in free play and review); opens the first and clears the
    // paint colour.
    int32_t BuildCatalogTabs();

    // ---- Placement and removal (placement.cpp, removal.cpp) ----
    // Footprint of w x d tiles from its origin: for a = 0 .. w - 1 the row that starts at the origin moved
    // a times in direction 3, with its tiles 0 .. d - 1 steps in direction 0. Coordinates may lie outside.
    std::vector<TilePos> FootprintCoords(int32_t x, int32_t y, int32_t w, int32_t d) const;
    // The row of tiles before a footprint's front side for a rotation (taken modulo 4).
    std::vector<TilePos> FrontRowCoords(int32_t x, int32_t y, int32_t w, int32_t d, int32_t rotation) const;
    // The first tile of that row, also for an empty footprint.
    TilePos FirstFrontCoords(int32_t x, int32_t y, int32_t w, int32_t d, int32_t rotation) const;
    TilePos StepCoords(TilePos from, int32_t direction, int32_t steps) const;
    // The placement tests of the three tools: 1 when it fits (the preview flags set), else 0.
    int32_t CanPlaceDevice(int32_t x, int32_t y, const ObjectType* type);
    int32_t CanPlaceFloorItem(int32_t x, int32_t y, const ObjectType* type);
    int32_t CanPlace(int32_t x, int32_t y, const ObjectType* type);
    // The preview overlap tests: they only read the tiles' flags.
    int32_t OverlapsDevicePreview(int32_t x, int32_t y, int32_t w, int32_t d, int32_t rotation) const;
    int32_t FootprintHasFloorCoverFlag(int32_t x, int32_t y, int32_t w, int32_t d) const;
    int32_t FootprintHasFlaggedWallSlot(int32_t x, int32_t y, int32_t w, int32_t d, int32_t side) const;
    // The id of the new object, or -1.
    int32_t PlaceDevice(int32_t x, int32_t y, int32_t typeId);
    // The new floor object's id; -2 when a covering was bought; -1 when nothing was (also a recolouring).
    int32_t PlaceFloorItem(int32_t x, int32_t y, int32_t typeId);
    // The new wall object's id; -2 when a wall covering was bought; -1 when nothing was.
    int32_t PlaceWallItem(int32_t x, int32_t y, int32_t typeId);
    // The refund (the type's price), or 0 when nothing was removed. `pointsTally` may be null.
    int32_t RemoveDevice(int32_t id, bool showTexts, int32_t* pointsTally);
    int32_t RemoveFloorObject(int32_t id, bool showTexts, int32_t* pointsTally);
    int32_t RemoveWallObject(int32_t id, bool showTexts, int32_t* pointsTally);
    int32_t CountCheckoutDevices() const;
    int32_t HasUnbuiltWallSlot() const;
    // 1 when a tile under the sprite rectangle (sx, sy, sw, sh) of an object or customer standing on the
    // footprint (x, y, w, d) has its placement highlight set: the renderers then draw it see-through.
    int32_t IsSpriteOverFootprint(int32_t x, int32_t y, int32_t w, int32_t d, int32_t sx, int32_t sy,
                                  int32_t sw, int32_t sh) const;
    // 1 for a one-tile footprint; otherwise 1 unless a tile just past the footprint's far edges exists and
    // is not queued in the painter's order yet.
    int32_t AreTilesBehindFootprintQueued(int32_t x, int32_t y, int32_t w, int32_t d) const;
    // Adds the object id to the usable objects of every tile (ids below 0 do nothing).
    void NotifyTilesOfDevice(int32_t id);
    int32_t DailyCostFootprintObjects() const;
    int32_t DailyCostCellUseObjects() const;
    int32_t DailyCostOtherObjects() const;
    int32_t DailyCostFloorTiles() const;
    int32_t DailyCostTotal();
    int32_t DeductDailyCosts();
    int32_t GetDailyCostPart(int32_t i) const { return i >= 0 && i < 4 ? dailyCostParts_[i] : 0; }
    const std::vector<int32_t>& GetBlockingList() const { return blockingList_; }
    int32_t HaveObjectsChanged() const { return objectsChanged_; }
    void SetMovingDevice(int32_t id) {
        selectedDevice_ = id;
        moving_ = id >= 0 ? 1 : 0;
    }
    void SetMousePosition(int32_t x, int32_t y) {
        mouseX_ = x;
        mouseY_ = y;
    }

    // ---- Level start and new day (level_start.cpp, level_start_reset.cpp, level_new_day.cpp) ----
    // The starts (Start, StartReview, StartFreePlay) reset the level, read the layout of the current mode,
    // build the HUD buttons, the shop-class bands, the street, the build menu and the stored objects, set
    // the money and open the mode's briefing. The new days restock, rewind the clock and copy the arrival
    // schedule again.
    // Every category that the catalogue offers at this level, that is bought on its own (no cash desk, no
    // fitting room) and has a footprint, with its checkout category and scenario weight, heaviest first;
    // equal weights keep their category order. Returns 0.
    int32_t BuildCategoryDemand();
    const std::vector<std::unique_ptr<CategoryDemand>>& GetCategoryDemand() const { return categoryDemand_; }
    const std::vector<int32_t>& GetCategoryCounters() const { return categoryCounters_; }
    // Draws the background picture again when the level or mode changed since it was last drawn. Returns 0.
    int32_t RefreshBackground();
    int32_t GetBackgroundTexture() const { return backgroundTexture_; }
    int32_t IsIdleTipsOn() const { return idleTipsOn_; }
    float GetIdleTipDelay() const { return idleTipDelay_; }
    int32_t IsTabNoticePending() const { return tabNoticePending_; }
    int32_t IsHighScoreCheckArmed() const { return highScoreCheckArmed_; }
    int32_t IsDayEndScreenAllowed() const { return dayEndScreenAllowed_; }
    int32_t GetDaysPerLevel() const { return daysPerLevel_; }
    int32_t GetSalesCount() const { return salesCount_; }
    float GetHint12Timer() const { return hint12Timer_; }
    int32_t AreHintsOn() const { return hintsOn_; }
    float GetHintsFade() const { return hintsFade_; }
    const std::vector<int32_t>& GetUnlockedCategories() const { return unlockedCategories_; }
    const std::vector<std::unique_ptr<Effect>>& GetEffects() const { return effects_; }
    std::vector<std::unique_ptr<CustomerArrival>>& TodaysArrivals() { return todaysArrivals_; }

    // ---- Hover, placement preview and painter's order (level_hover.cpp) ----
    // Drops a selection that is gone, finds the hovered customer or object along the draw list (the
    // front-most wins) and the sell price under the cursor. Returns 0.
    int32_t RefreshHover();
    // The price label's text from its value: text 1 with the grouped price; empty below 1. Returns 0.
    int32_t UpdatePriceLabel();
    int32_t GetPriceLabelValue() const { return priceLabelValue_; }
    const std::string& GetPriceLabelText() const { return priceLabelText_; }
    // The tools' targets and validity, the tiles' preview flags and the painter's order. Runs only after
    // something cleared the preview-done flag (input, a tool change, a lost selection). Returns 0.
    int32_t UpdatePlacementPreview();
    void InvalidatePlacementPreview() { previewDone_ = 0; }
    int32_t IsPlacementPreviewDone() const { return previewDone_; }
    // Where each tool's ghost stands (the target tile's world point while valid, else the mouse point).
    const D3DXVECTOR3& GetWallToolPoint() const { return cursorPoints_[kWallToolPoint]; }
    const D3DXVECTOR3& GetFloorToolPoint() const { return cursorPoints_[kFloorToolPoint]; }
    const D3DXVECTOR3& GetDeviceToolPoint() const { return cursorPoints_[kDeviceToolPoint]; }
    // The band of the shown shop points in the shop-class table (0 with fewer than two thresholds).
    int32_t GetShopClass() const;
    // The selected object while it is being moved, else null.
    PlacedObject* GetMovingDevice();
    void SetSelectedCustomer(int32_t id) { selectedCustomer_ = id; }
    // The reach flags of every tile; the position and rotation do not narrow them. Return 0.
    int32_t ClearFirstReachFlags(int32_t x, int32_t y, int32_t rotation, const ObjectType* type);
    int32_t SetFirstReachFlags(int32_t x, int32_t y, int32_t rotation, const ObjectType* type);
    int32_t SetSecondReachFlags(int32_t x, int32_t y, int32_t rotation, const ObjectType* type);
    // ---- Goals, goal list, day end and outcome, advisor hints (level_goals.cpp, level_goal_list.cpp,
    //      level_outcome.cpp, level_advisor.cpp, level_advisor_animation.cpp) ----
    // The goal kinds' tests; a kind above 5 is never met and never failed, a kind-2 goal of a missing type
    // is never met.
    int32_t IsGoalMet(int32_t kind, int32_t objectType, int32_t count) const;
    int32_t IsGoalFailed(int32_t kind, int32_t objectType, int32_t count) const;
    // 1 when goal `index`'s value differs from its last value, which then takes it.
    int32_t GoalValueChanged(int32_t index);
    // One tick of the goals: met and failed levels, pulses, bursts, the goals-met and goal-failed flags.
    // Returns 1 when something the goal list shows changed.
    int32_t UpdateGoals(float dt);
    // The goal list's texts (at most 20 characters); empty for none.
    std::string GoalProgressText(int32_t kind, int32_t objectType, int32_t count) const;
    std::string GoalTargetText(int32_t kind, int32_t objectType, int32_t count) const;
    // The briefing's goal lines, the last goal first as goal 1; empty when a needed text is missing.
    std::vector<std::string> BuildGoalTexts() const;
    // The goal list tooltip's lines, three per goal; one colour per line is appended when given.
    std::vector<std::string> BuildGoalSummaryLines(std::vector<uint32_t>* colours) const;
    // The shop points as the bar and the goals show them: 0..100, 99 until the target is reached.
    int32_t GetShopPointsPercent() const;
    float GetGoalFailed() const { return goalFailed_; }
    LevelGoal* GetGoal(int32_t index) const;
    int32_t GetGoalCount() const { return static_cast<int32_t>(scenario_.goals_.size()); }
    int32_t GetShopValue() const { return shopValue_; }

    // The sound and star burst of goal `index`'s entry (campaign only). Returns 0.
    int32_t AnnounceGoal(int32_t met, int32_t index);
    // The burst of every goal that shows as met or failed. Returns 0.
    int32_t AnnounceGoals();
    // 1 when the point lies on an opaque pixel of a goal entry's plate.
    int32_t HitTestGoalList(int32_t x, int32_t y) const;
    // The top of the goal column for n goals.
    static int32_t GoalListTop(int32_t goalCount);

    // The outcome steps of the tick, in its order. ApplyOutcomeChange takes the flags as they stood before
    // UpdateGoals and answers 1 when either changed.
    int32_t ApplyOutcomeChange(int32_t goalsMetBefore, int32_t goalFailedBefore, int32_t dayOverNow);
    // The day end after the clock moved: at most one result screen per day. Returns 0.
    int32_t CheckDayEnd();
    int32_t UpdateWinAndLoseTimers(float dt);
    int32_t UpdateIdleTip(float dt);
    int32_t UpdateTabNotice(float dt);
    int32_t UpdateAnnouncementTimers(float dt);
    // The shop-class change between the shown shop points before and after this tick's easing.
    int32_t ApplyShopClassChange(float shownBefore, float shownAfter);
    float GetWinTimer() const { return winTimer_; }
    float GetLoseTimer() const { return loseTimer_; }
    float GetIdleTipFade() const { return idleTipFade_; }
    float GetIdleTipShowTimer() const { return idleTipShowTimer_; }
    float GetSignTimer(int32_t i) const { return i >= 0 && i < 6 ? signTimers_[i] : 0.0f; }

    // A new pending hint of that type with its delay and priority, placed before the first of lower
    // priority; null for a type outside 1..12.
    AdvisorHint* CreateHint(int32_t type);
    int32_t IsHintDue(AdvisorHint* hint);
    // One tick of the hint queue. Returns 0.
    int32_t ScheduleHints(float dt);
    // Text, lines and display time of the current hint. Returns 0.
    int32_t BuildHintText();
    AdvisorHint* FindHint(int32_t type, int32_t target);
    AdvisorHint* FindPendingHint(int32_t type, int32_t target);
    int32_t HasShownHint() const { return currentHint_ ? 1 : 0; }
    int32_t IsHintActive();
    // The portrait click. Returns 0.
    int32_t SelectNextHint();
    void EnableHints(int32_t on);
    int32_t BeginHintsOff();
    int32_t BeginHintsOn();
    int32_t GetHintsSwitching() const { return hintsSwitching_; }
    AdvisorHint* GetCurrentHint() const { return currentHint_.get(); }
    AdvisorHint* GetPendingHint(int32_t i) const;
    // The copy of the hint last put on display; null once it is no longer valid.
    const AdvisorHint* GetShownHint() const { return shownHintValid_ ? shownHint_.get() : nullptr; }
    const std::vector<std::string>& GetHintTextLines() const { return hintTextLines_; }
    float GetHintTextScale() const { return hintTextScale_; }
    float GetAdvisorTalkLevel() const { return advisor_.talkLevel; }
    int32_t GetAdvisorAnimation() const { return advisor_.animation; }
    // The figure beside the hint box and the hints the level raises (the last two steps of the tick).
    int32_t UpdateAdvisorAnimation(float dt);
    int32_t GenerateHints(float dt);

    // Filled by the input work: drops the tools and the selection.
    int32_t ResetPlacement();
    // Filled by the customer work: the object type the customer's wish bubble shows, and the mood change
    // of a shop-class change.
    int32_t ResolveCustomerWantedType(Customer& customer);
    int32_t StartCustomerMoodChange(Customer& customer, int32_t direction);

    // ---- Level commands and panels (level_commands.cpp) ----
    // 1 when any step of the tutorial queue, not only the head, is of that kind.
    int32_t IsTutorialExpecting(int32_t kind) const;
    // The tutorial's continue button: acknowledges a text step at the head once (one click sound).
    int32_t ConfirmTutorialStep();
    // The selection panels' commands. Each asks the tutorial first and does nothing when refused (the
    // previous and next buttons ask nothing). Each returns 0.
    int32_t DeselectCustomer();
    int32_t DeselectDevice();
    int32_t OpenCustomerInfo();
    int32_t OpenDeviceInfo();
    int32_t SellSelectedDevice();
    int32_t MoveSelectedDevice();
    int32_t SelectPreviousDevice();
    int32_t SelectNextDevice();
    int32_t RestockSelectedDevice();
    // Shows the device or customer panel of the selection and enables its buttons; a missing panel or
    // button is skipped. Returns 0.
    int32_t RefreshSelectionPanels();
    // Predicates of the tutorial and the device counts (0 or 1).
    // At least one available (built, stocked) device of the category; 0 outside 0..37.
    int32_t HasAvailableDeviceOfCategory(int32_t category) const;
    // A device of the category still under construction: for a cell-use category, one usable from tile
    // (x, y) (0 when the tile does not exist); else anywhere.
    int32_t HasDeviceOfCategoryNear(int32_t category, int32_t x, int32_t y) const;
    // The head step places with tool 0 (device), 1 (floor) or 2 (wall).
    int32_t IsToolHinted(int32_t tool) const;
    // The head waits for the wish bubble of that character type, or for any wish bubble.
    int32_t IsTutorialWaitingForCustomer(int32_t characterType) const;
    // The head waits for a customer of that character type to be selected.
    int32_t IsTutorialWaitingForItem(int32_t ignored, int32_t characterType) const;
    // HUD buttons 0..5 blink for the tutorial's cancel, rotate, sell-tool and speed steps; the sell tool also
    // for the advisor's hint to sell.
    int32_t IsHudButtonHinted(int32_t index) const;
    // The selection sound of a device, its variant by the category of its type; nothing for null.
    void PlaySelectCue(const PlacedObject* device) const;
    // ---- Level render, HUD, tooltip boxes and background (level_render.cpp, level_hud.cpp,
    //      level_tooltips.cpp, level_background.cpp) ----
    // One whole frame queued in painter's order; E_FAIL with a null device (nothing queued then).
    int32_t RenderFrame(uint32_t gameTime, IDirect3DDevice8* device);
    // The height of a block of lines: ceil(n x line height); 0 for a null list.
    static float TextBlockHeight(const std::vector<std::string>* lines, int32_t font, float scale);
    // The widest line's width, rounded up; separator lines count 0; 0 for a null list.
    static float TextBlockWidth(const std::vector<std::string>* lines, int32_t font, float scale);
    // The line that a tooltip list carries to ask for a separator picture in its place.
    static const char* TooltipSeparatorLine();
    // A framed box of lines, the first being the title. colours: optional 0x00BBGGRR per line. Returns 0.
    int32_t DrawTextBox(IDirect3DDevice8* device, const std::vector<std::string>* lines, int32_t font,
                        float x, float y, float alpha, float bodyScale, float titleScale, int32_t placement,
                        const std::vector<uint32_t>* colours);
    // The box naming the objects that stand in the way of a placement, hanging below (x, y). Returns 0.
    int32_t DrawPlacementBlockedNotice(IDirect3DDevice8* device, int32_t font, float x, float y, float alpha,
                                       float nameScale, float textScale);
    int32_t DrawObjectTypeCard(IDirect3DDevice8* device, const ObjectType* type, int32_t titleFont,
                               int32_t bodyFont, float x, float y, float alpha, float titleScale,
                               float bodyScale, float r, float g, float b, int32_t ignoreMoney);
    int32_t DrawCharacterTypeTooltip(IDirect3DDevice8* device, const CharacterType* type, int32_t titleFont,
                                     int32_t bodyFont, float x, float y, float alpha, float titleScale,
                                     float bodyScale, float frame);
    // Paints the street's still picture into the texture: the base picture, the scenario's background
    // pieces and the borders around the shop. E_FAIL for a null texture or a missing base picture.
    int32_t RenderBackgroundTexture(Texture* texture);
    const std::vector<std::unique_ptr<TooltipRequest>>& GetTooltipRequests() const {
        return tooltipRequests_;
    }
    float GetFocusCircleAlpha() const { return focusCircleAlpha_; }
    float GetFocusCircleRadius() const { return focusCircleRadius_; }

    // ---- Update tick, attraction and device choice (level_update.cpp, level_attraction.cpp) ----
    // The clock's speed value: 1.5 at normal speed, 3.5 fast, 0 paused, times the tutorial's time factor.
    float GetSpeedValue() const;
    // 1 while the tutorial's head step holds the clock.
    int32_t IsClockHeldByTutorial() const;
    // 1 for the impulse categories.
    static int32_t IsDemandCategory(int32_t category);
    // The goods category that a fitting category serves, -1 for none.
    static int32_t GetServedGoodsCategory(int32_t category);
    // How strongly the self-service objects usable from the tile pull a customer of that type.
    float TileAttraction(int32_t x, int32_t y, int32_t characterTypeId);
    // 1 / n falling to 1 / (n + 1) across band n of the category's statistic; 0 outside the statistics.
    float CategorySaturation(int32_t category) const;
    // The impulse category the shop offers least for which a self-service type is on offer; 0 when none.
    int32_t PickWishCategory(int32_t x, int32_t y, int32_t characterTypeId);
    // The available object of the category reached and served soonest from (x, y, z) at `speed`; -1 none.
    int32_t FindQuickestDevice(float x, float y, float z, float speed, int32_t category);
    // An object that beats the customer's current one, or -1 to stay.
    int32_t FindQuickerDevice(int32_t customerId, int32_t currentId, float x, float y, float z, float speed,
                              int32_t category);
    // The category's object nearest to becoming usable: kind -1 nothing, 0 being built, 1 being restocked.
    int32_t FindCategoryProgress(int32_t category, int32_t* kind, float* progress, int32_t* needsRestock);
    // The same among the unbuilt objects registered on the tile.
    int32_t FindCategoryProgressAt(int32_t x, int32_t y, int32_t typeId, int32_t category, int32_t* kind,
                                   float* progress);
    // Restocks every empty object of the category that the tutorial allows. Returns 0.
    int32_t RestockEmptyOfCategory(int32_t category);
    int32_t HasCategoryAtTile(int32_t x, int32_t y, int32_t category) const;
    int32_t IsHighScoreTargetReached() const;
    // Appends an entry to today's arrivals (the new day builds the list; tests append directly).
    void AppendArrival(std::unique_ptr<CustomerArrival> arrival);
    float GetShopOpenFade() const { return shopOpenFade_; }
    float GetFocusPulse() const { return focusPulse_; }
    float GetFocusAngle() const { return focusAngle_; }
    float GetDeviceTooltipFade() const { return deviceTooltipFade_; }
    const std::vector<int32_t>& GetBlockingListShown() const { return blockingListShown_; }
    int32_t GetPlacedCountOfCategory(int32_t category) const;
    int32_t GetAvailableCountOfCategory(int32_t category) const;
    float GetSelectedCustomerPhase() const { return selectedCustomerPhase_; }
    float GetAnimationPhaseA() const { return animationPhaseA_; }
    float GetAnimationPhaseB() const { return animationPhaseB_; }
    // The steps the level's tutorial started with; 0 once the tutorial has ended and its hint faded.
    int32_t GetTutorialStepCount() const { return tutorialStepCount_; }
    void SetShopClassTooltipHover(int32_t on) { shopClassTooltipHover_ = on; }
    void SetGoalTooltipHover(int32_t on) { goalTooltipHover_ = on; }
    float GetShopClassTooltipAlpha() const { return shopClassTooltipAlpha_; }
    float GetGoalTooltipAlpha() const { return goalTooltipAlpha_; }
    const std::vector<std::string>& GetShopClassTooltipLines() const { return shopClassTooltipLines_; }
    const std::vector<std::string>& GetGoalTooltipLines() const { return goalTooltipLines_; }

    // ---- Customer names and what customers ask of the level (level_customer_names.cpp) ----
    // A first name and a surname that no customer of the same sex on the street wears together; after as
    // many draws as there are combinations the last draw stands. Nothing without the name tables. Returns 0.
    int32_t PickUnusedCustomerName(int32_t female, int32_t* first, int32_t* surname);
    // 0 while the hovered customer shows its wish bubble, or while another customer than the selected one
    // is the hover candidate and shows its bubble; else 1.
    int32_t IsCustomerSelectable() const;
    // The customer at a place of the list, null outside it.
    Customer* GetCustomer(int32_t index) const;

    // ---- Level results ----

    // ---- Player input (level_input.cpp, level_input_tools.cpp) ----
    // What the handlers do before the level has started: nothing. Returns 0.
    int32_t OnInputBeforeStart();

    // ---- Painter's order ----
    void AppendDrawTile(FloorTile* tile) { drawList_.push_back(tile); }
    const std::vector<FloorTile*>& GetDrawList() const { return drawList_; }
    void ClearDrawList() { drawList_.clear(); }

private:
    // Id-to-index table of a list: entry k holds the index of id lowest + k, or -1.
    struct IdMap {
        std::vector<int32_t> table;
        bool built = false;
        int32_t lowest = 0;
        int32_t count = 0;
    };
    template <class T>
    static int32_t RebuildIdMap(IdMap& map, const std::vector<std::unique_ptr<T>>& list, int32_t lowest,
                                int32_t highest);
    template <class T>
    static int32_t NewId(IdMap& map, const std::vector<std::unique_ptr<T>>& list, int32_t& counter,
                         int32_t (Level::*rebuild)(), Level* self);
    static int32_t IndexOf(const IdMap& map, int32_t id);
    void ComputeGridOrigin();
    void ComputeDiagonalCells();
    void BuildWalkableSubCellMap();
    void AppendSubCellPath(const std::vector<GridPoint>& cells, std::vector<D3DXVECTOR3>* out) const;
    bool SelectTool(int32_t type, int32_t& chosen);
    void ResetHudPanels(bool visible);
    // Money, score and shop points.
    void SettleMoneyStep() { moneyStep_ = (money_ - shownMoney_) * kEasingRate; }
    void ScoreChanged();
    float ShopClassLookup(float ShopClassThreshold::*value) const;
    std::string MoneyLine(float value, int32_t textId) const;
    // Placement.
    bool FootprintFits(const std::vector<TilePos>& coords, int32_t kind, bool entranceFree) const;
    int32_t TakeOverMovedDevice(PlacedObject& placed, std::vector<int32_t>& removals);
    int32_t PlaceWallCovering(FloorTile& tile, int32_t typeId, const ObjectType& type);
    int32_t PlaceFloorCovering(int32_t x, int32_t y, int32_t typeId, const ObjectType& type);
    enum class RemovalKind { Device, FloorObject, WallObject };
    int32_t RemoveObject(int32_t id, bool showTexts, int32_t* pointsTally, RemovalKind kind);
    static int32_t UpdateEffectList(std::vector<std::unique_ptr<Effect>>& list, uint32_t now,
                                    IDirect3DDevice8* device);
    static constexpr float kEasingRate = 0.08f;

    static Level* s_current;

public:
    // What the background pass drew last (level index, review flag, free-play flag); -1 forces a redraw.
    static int32_t s_backgroundLevel, s_backgroundReview, s_backgroundFreePlay;

private:
    // Day counters and idle timers.
    int32_t freeFloorTiles_ = 0;
    int32_t shopValue_ = 0;
    float rotateHintTimer_;
    int32_t rotationCount_ = 0;
    int32_t salesCount_ = 0;
    float dayIncome_ = 0.0f;
    float winTimer_ = 0.0f;
    float goalFailed_ = 0.0f;
    float loseTimer_ = 0.0f;
    int32_t idleTipsOn_ = 1;
    float idleTipShowTimer_ = 0.0f;
    int32_t idleTipSeen_ = 0;
    float idleTipDelay_;
    float idleTipFade_ = 0.0f;
    float idleTipPulse_ = 0.0f;
    float idleTipPulseSpeed_ = 0.08f;
    int32_t tabNoticePending_ = 1;
    float tabNoticeDelay_ = 0.0f;
    int32_t catalogLocked_ = 0;
    int32_t tutorialStepCount_ = 0;
    std::vector<SpotlightCircle> spotlights_;
    float shopOpenFade_ = 0.0f;
    std::vector<uint32_t> goalTooltipColours_;
    std::vector<std::string> goalTooltipLines_;
    std::vector<std::string> shopClassTooltipLines_;
    std::vector<std::unique_ptr<HudButton>> hudButtons_;
    LevelScenario scenario_;

    // Placement, shop class and the clock.
    std::string layoutPath_;
    int32_t moving_ = 0;
    float deviceTooltipFade_ = 0.0f;
    std::vector<int32_t> blockingList_;
    std::vector<int32_t> blockingListShown_;
    int32_t placedOnPress_ = 0;
    std::vector<std::unique_ptr<ShopClassThreshold>> shopClassTable_;
    float customerSpeedFactor_ = 1.0f;
    float spendFactor_ = 1.0f;
    float scoreTarget_ = 100.0f;
    float highScoreTarget_ = 200.0f;
    int32_t highScoreCheckArmed_ = 1;
    float clock_ = 0.0f;
    float dayEnd_ = 0.0f;
    int32_t dayIndex_ = 0;
    int32_t daysPerLevel_ = 0;
    std::vector<std::unique_ptr<CustomerArrival>> todaysArrivals_;
    float priceLabelAlpha_;
    int32_t priceLabelValue_ = 0;
    std::string priceLabelText_;
    int32_t sellTool_ = 0;
    int32_t customersServed_ = 0;
    int32_t customersGaveUp_ = 0;
    int32_t previewShown_ = 0;
    TilePos deviceToolTile_, floorToolTile_, wallToolTile_;
    int32_t deviceToolTarget_ = 0, floorToolTarget_ = 0, wallToolTarget_ = 0;
    float paintR_ = 1.0f, paintG_ = 1.0f, paintB_ = 1.0f;
    float defaultR_ = 1.0f, defaultG_ = 1.0f, defaultB_ = 1.0f;
    int32_t floorToolRotation_ = 0;
    int32_t wallToolSide_ = 0;
    int32_t deviceToolRotation_ = 0;
    std::vector<int32_t> unlockedCategories_;
    int32_t objectsChanged_ = 0;
    IdMap deviceIdMap_, customerIdMap_;
    int32_t streetTexture_ = -1;
    float catalogOpenFade_ = 0.0f;

    // Grid geometry.
    int32_t columns_ = 0, rows_ = 0;
    D3DXVECTOR3 gridOrigin_{0.0f, 0.0f, 0.0f};
    float tileWidth_ = 58.0f, halfTileWidth_ = 29.0f;
    float tileHeight_ = 36.0f, halfTileHeight_ = 18.0f;
    float subCellWidth_ = 0.0f, subCellHeight_ = 0.0f;
    float halfSubCellWidth_ = 0.0f, halfSubCellHeight_ = 0.0f;

    // Owned entities and the street.
    std::vector<std::unique_ptr<BuildMenuNode>> buildMenuRoots_;
    std::vector<FloorTile*> wallTiles_;
    std::vector<FloorTile*> doorTiles_;
    std::vector<std::unique_ptr<FloorTile>> tiles_;
    uint32_t lastUpdateTime_ = 0;
    std::vector<std::unique_ptr<Effect>> effects_;
    std::vector<std::unique_ptr<Effect>> secondEffects_;
    std::vector<std::unique_ptr<PlacedObject>> placedObjects_;
    std::vector<std::unique_ptr<Customer>> customers_;

    // State, score, shop points and money.
protected:
    int32_t state_ = kLevelNotStarted;  // one of LevelState

private:
    float shownScore_ = 0.0f, score_ = 0.0f, scoreStep_ = 0.0f, scoreTimer_ = 0.0f;
    float shopPointsTarget_ = 10000.0f;
    float shownShopPoints_ = 0.0f, shopPoints_ = 0.0f, shopPointsStep_ = 0.0f;
    float shownMoney_ = 0.0f;
    float money_ = 1000.0f;
    float moneySnapshot_ = 1000.0f;
    float moneyStep_ = 80.0f;

    // HUD panels, tools and path maps.
    std::vector<int32_t> hudPanels_;
    int32_t wallToolType_ = -1, floorToolType_ = -1, deviceToolType_ = -1;
    std::vector<uint8_t> tilePathMap_;
    std::vector<uint8_t> subCellPathMap_;
    std::vector<uint8_t> walkableSubCells_;
    std::vector<TilePos> pathCells_;
    int32_t pathGridWidth_ = 0, pathGridHeight_ = 0;
    std::vector<GridPoint> subCellOrder_;

    // Hover and selection.
    int32_t hoverCandidate_ = -1;
    int32_t hoveredDevice_ = -1;
    int32_t hoveredCustomer_ = -1;
    int32_t selectedCustomer_ = -1;
    int32_t selectedDevice_ = -1;
    int32_t hoverCustomerCandidate_ = -1;
    int32_t hoverFilter_ = 0;  // 0 none; 1 object hover refused; 2 customer hover refused
    std::vector<FloorTile*> drawList_;
    int32_t previewDone_ = 0;
    D3DXVECTOR3 cursorPoints_[3];
    std::vector<std::unique_ptr<TooltipRequest>> tooltipRequests_;
    std::vector<std::unique_ptr<CatalogIconDraw>> iconDraws_;
    int32_t speedMode_ = kSpeedPaused;
    int32_t backgroundTexture_ = -1;
    float selectedCustomerPhase_ = 0.0f;
    float animationPhaseA_ = 0.0f, animationPhaseB_ = 0.0f;
    std::vector<std::unique_ptr<FloorTileRecord>> layoutRecords_;

    // Advisor and hints.
    struct AdvisorBox {
        float talkLevel = 0.0f, phase = 0.0f, phaseSpeed = 0.0f;
        int32_t animation = -1, lastAnimation = -1;
        float idleTimer = 0.0f;
        int32_t dayPartBand = -1;
        int32_t hintPurgePending = 1;
        int32_t hintWord = 0;
    } advisor_;
    std::unique_ptr<AdvisorHint> shownHint_;
    std::vector<std::unique_ptr<CategoryDemand>> categoryDemand_;
    std::vector<int32_t> categoryCounters_;
    std::unique_ptr<AdvisorHint> currentHint_;
    std::vector<std::unique_ptr<AdvisorHint>> hints_;
    std::vector<std::string> hintTextLines_;
    float hintTextScale_ = 1.0f;
    std::vector<CategoryStat> categoryStats_;
    std::vector<int32_t> placedCountsByCategory_;
    std::vector<int32_t> availableCountsByCategory_;
    std::vector<std::unique_ptr<CatalogBadge>> catalogBadges_;
    int32_t flaggedCatalogId_ = -1;
    int32_t hintsOn_ = 1;
    float hintsFade_ = 0.0f;
    int32_t hintsSwitching_ = 0;
    float focusPulse_ = 0.0f, focusPulseSpeed_ = 0.025f, focusAngle_ = 0.0f;
    int32_t highlightFloorObjects_ = 0, highlightWallObjects_ = 0, highlightWallCoverings_ = 0;
    int32_t highlightFloorCoverings_ = 0, highlightDevices_ = 0;
    float highlightPulse_ = 0.0f, highlightPulseSpeed_ = 0.04f;
    float focusCircleAlpha_ = 0.0f;
    D3DXVECTOR3 focusCircleCentre_{0.0f, 0.0f, 0.0f};
    float focusCircleRadius_ = 0.0f;
    float signTimers_[6] = {};
    int32_t dayEndScreenAllowed_ = 1;
    int32_t mouseX_ = 0, mouseY_ = 0;
    struct SavedToolState {
        BuildMenuNode* openNode = nullptr;
        int32_t sellTool = 0;
        int32_t deviceType = -1, floorType = -1, wallType = -1;
        int32_t hoverFilter = 0, moving = 0;
    } savedTools_;
    int32_t featuredCustomerType_ = -1;
    std::string featuredCustomerName_;
    int32_t goalsMet_ = 0;
    float fireworkTimer_ = 0.0f;
    int32_t fireworkCount_ = 0;
    float hint12Timer_ = 45.0f;
    std::unique_ptr<TutorialQueue> tutorial_;
    int32_t dailyCostParts_[4] = {};

    // ---- Level start and new day ----
    enum class StartVariant { Campaign, Review, FreePlay };
    int32_t RunStart(StartVariant variant);
    // Everything a start builds afresh goes back to the constructor's values; what the start replaces
    // itself (layout records, today's arrivals, category demand) stays until then.
    void ResetForStart(int32_t idleTipsOn, float idleTipDelay);
    void ResetStateFields();
    void ResetOwnedEntities();
    void ReadStartPlayer(StartVariant variant);
    void ReadStartLayout(StartVariant variant);
    void BuildHudButtons();
    void BuildShopClassTable();
    void BuildSubCellOrder();
    void ChargeStoredCoverings();
    void ChargeType(int32_t typeId);
    void PlaceStoredObjects();
    void PlaceStoredObject(int32_t x, int32_t y, int32_t typeId, int32_t kind);
    void ClearPlacementFlags();
    float StartMoneyFor(StartVariant variant) const;
    // The parts every new day shares.
    void BeginNextDay();
    void RestartCategoryStats();
    void RebuildTodaysArrivals();

    // Hover and preview.
    enum ToolPoint { kWallToolPoint = 0, kFloorToolPoint = 1, kDeviceToolPoint = 2 };
    void ResetPreviewFlags();
    void ComputeToolTargets();
    void FlagObjectsUnderPreviews();
    void BuildPainterOrder();
    void QueueDoorGroups();
    void QueueFloorGroup(FloorTile& tile);
    void QueueWallGroup(FloorTile& tile);
    void RegisterBehind(FloorTile& anchor, int32_t w, int32_t h, bool floorGroup);
    void RunHoverTests(int32_t (FloorTile::*test)());
    // Goals, outcome and advisor hints.
    int32_t shownHintValid_ = 0;  // the shown hint still describes the hint box
    void StartAdvisorAnimation(int32_t animation);
    void RunGoalAnimation(LevelGoal& goal, int32_t index, float dt, int32_t& allMet, int32_t& anyFailed,
                          int32_t& changed);
    void PushResultScreen(int32_t screen);
    void ShowSign(int32_t cue, int32_t textId, float r, float g, float b);
    void LaunchFireworks();
    // The sale advice of the hint generation: the first demand entry the shop lacks and its two types.
    struct SaleAdvice {
        int32_t bestIndex = -1;
        int32_t typeA = -1, typeB = -1;
    };
    void GeneratePeriodicHints(float dt);
    void GenerateCustomerHints();
    int32_t GenerateMissingCategoryHints(SaleAdvice* sale);
    void GeneratePlacedObjectHints(float dayFraction, const SaleAdvice* sale, std::vector<int32_t>* sellable,
                                   std::vector<int32_t>* restock);
    void GenerateUpgradeHint(float dayFraction, const PlacedObject& object, const ObjectType& type);
    void GenerateSaleHint(const SaleAdvice& sale, std::vector<int32_t>* sellable);
    int32_t PlacedInCategory(int32_t category) const;
    bool IsLaterDemandCategory(int32_t category, int32_t after) const;
    float DayFraction() const;
    std::string HintNames(const std::vector<int32_t>& ids, bool devices);

    // Level commands and panels.
    // The device or customer with that id, null when none (plain searches, for the const predicates).
    const PlacedObject* FindDeviceById(int32_t id) const;
    const Customer* FindCustomerById(int32_t id) const;
    // The tutorial's form of cancel when its head waits for it, else the plain cancel.
    int32_t TryDeselect();
    // Selects the device `step` places after the selected one in the device list, wrapping at the ends.
    int32_t SelectNeighbourDevice(int32_t step);
    // The hint the advisor's box shows, null while it is silent.
    const AdvisorHint* HintBoxHint() const;
    // ---- Level render and HUD ----
    // The HUD's pieces of one frame, in queue order.
    void DrawHudFrame(IDirect3DDevice8* device);
    void DrawSelectionArea(uint32_t time, IDirect3DDevice8* device);
    void DrawBuildMenu(uint32_t time, IDirect3DDevice8* device);
    void ApplyNoSelectionToolRule();
    void ApplySelectedDeviceToolRule();
    void DrawCustomerPanel(IDirect3DDevice8* device);
    void DrawDevicePanel(IDirect3DDevice8* device);
    void DrawPanelTextLine(const char* text, int32_t font, float scale, float left, float top, float width,
                           float height, uint32_t colour);
    void DrawHudButton(IDirect3DDevice8* device, HudButton& button, bool withHints);
    void DrawHudButtons(IDirect3DDevice8* device);
    void DrawSellLabel(IDirect3DDevice8* device);
    void UpdateFocusCircle();
    void DrawSpotlightPointers(IDirect3DDevice8* device);
    void DrawPlacementGhosts(IDirect3DDevice8* device);
    void DrawGhost(IDirect3DDevice8* device, int32_t tool);
    void DrawMovedDeviceSigns(IDirect3DDevice8* device, const PlacedObject& moved, float x, float y, float fw,
                              float fh, float a);
    void DrawTutorHintText(const std::vector<std::string>& lines, float scale, float boxHeight, float alpha);
    void RenderHudPanel(int32_t which, uint32_t time, IDirect3DDevice8* device);
    BuildMenuNode* FindFlashingNode();
    void DrawIconCard(IDirect3DDevice8* device, const CatalogIconDraw& card);
    void DrawTooltipLayer(IDirect3DDevice8* device, bool upper);

    // ---- Update tick ----
    float TickStep(uint32_t now) const;
    void FreezeForScreens(uint32_t now);
    void UpdateFocusPulse(float dt);
    void TakeArrival();
    void AdvanceCategoryStats(float increment);
    void ResetCounts();
    void UpdateDevicesAndCount(uint32_t now, IDirect3DDevice8* device);
    void CountTiles();
    void GatherCatalogBadges();
    void RearrangeAfterChange();
    void UpdateCustomers(uint32_t now);
    void UpdateBlockingList(float dt);
    void UpdateSelectionPhases(float dt);
    void UpdateToolHighlights(float dt);
    void UpdateHudButtons(float dt);
    void UpdateBarTooltips(float dt);
    void BuildShopClassTooltip();
    void BuildGoalTooltip();
    void UpdateHintSwitch(float dt);
    void UpdateShopOpenFade(float dt);
    int32_t ChooseDevice(float x, float y, float z, float speed, int32_t category, float best);
    int32_t shopClassTooltipHover_ = 0, goalTooltipHover_ = 0;
    float shopClassTooltipAlpha_ = 0.0f, goalTooltipAlpha_ = 0.0f;

    // ---- Player input ----
    enum class Tool { Device, Wall, Floor };
    void StoreMouse(int32_t x, int32_t y);
    void ResetIdleTipDelay();
    void PlayCursorCue(int32_t cue);
    int32_t AskCancel();
    void CancelTool();
    void WarnBlocked();
    void EnterSellMode();
    void RotateTool(Tool tool, int32_t step);
    int32_t HitsHudButton(int32_t index, int32_t x, int32_t y);
    int32_t IsHudButtonEnabled(int32_t index);
    int32_t PressHudButton(int32_t index, int32_t x, int32_t y);
    void RunHudButton(int32_t index);
    int32_t OnRotateButton(Tool tool, int32_t x, int32_t y);
    int32_t HitsBackPanel(BuildMenuNode& root, int32_t x, int32_t y) const;
    int32_t BuildMenuMouseDown(int32_t x, int32_t y, int32_t button, int32_t* backPanelHit);
    int32_t ClickHud(int32_t x, int32_t y, int32_t backPanelHit);
    int32_t ClickDeviceTool(int32_t x, int32_t y);
    int32_t ClickWallTool(int32_t x, int32_t y);
    int32_t ClickFloorTool(int32_t x, int32_t y);
    int32_t PlaceFloorVariant(const TilePos& at, int32_t typeId);
    int32_t ClickRestock();
    int32_t ClickCustomers(int32_t handled);
    int32_t ClickWishBubble(Customer& candidate);
    int32_t ClickDevices();
    int32_t BuildMenuMouseMove(int32_t x, int32_t y, int32_t* overPanel);
    int32_t HoverHudButtons(int32_t x, int32_t y, int32_t handled, int32_t overPanel);
    int32_t DragPaint(int32_t handled);
    int32_t IsOverHudPanel(int32_t x, int32_t y) const;
    int32_t IsWinning() const;
};
