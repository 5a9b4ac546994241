// The running shop level: one street of floor tiles with the shop objects placed on it, the customers
// walking it, the day's clock, money, shop points and score, the goals, the player's tools and selection,
// the HUD buttons, the advisor hints and the tutorial queue. The game object owns at most one level and
// knows it as a ShellLevel; the catalogue queries see it as a LevelView.
//
// Its state lives in topic structs, each in its own header: the street (level_street.h), the money
// (level_cash.h), the day (level_day.h), the categories (level_categories.h), the outcome
// (level_outcome.h), the tools and selection (level_tools.h), the HUD (level_hud.h), the effects
// (level_effects.h) and the guidance (level_advice.h). Its working steps are in level_steps.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/level_lists.h"
#include "game/level_view.h"
#include "game/shell_level.h"
#include "level/effect.h"
#include "level/level_advice.h"
#include "level/level_cash.h"
#include "level/level_categories.h"
#include "level/level_day.h"
#include "level/level_effects.h"
#include "level/level_hud.h"
#include "level/level_outcome.h"
#include "level/level_records.h"
#include "level/level_scenario.h"
#include "level/level_street.h"
#include "level/level_tools.h"
#include "platform/d3dmath.h"
#include "platform/types.h"

// Only declared here; the header uses them by pointer or reference.
class CharacterType;
class ObjectType;
class PlayerProfile;
class Texture;
class TutorialStep;

// Serves two roles: the game's shell interface (lifecycle, input, render) and the catalogue's
// read-only view. Both are implemented by one object that owns all the level's state.
class Level : public ShellLevel, public LevelView {
    friend class LevelTestAccess;  // tests set what play would, see tests/level/level_test_access.h
public:
    // Registers the new level as Current and with the game data; the destructor unregisters it
    // only where it is still registered.
    Level();
    ~Level() override;

    // Null when no level is alive.
    static Level* Current();
    // Static: it needs the cue service, not a level.
    static void PlayCueAt(int32_t cue, const D3DXVECTOR3& at);
    // Installs a nothrow factory with the game object; a failed allocation yields a null level.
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
    // Reports state_, which starts as kLevelNotStarted.
    int32_t GetState() const override { return state_; }
    // Before every write of the settings: the free-play shop is stored (SaveFreePlayShop).
    void OnSettingsSave() override { SaveFreePlayShop(); }

    // ---- What the catalogue reads ----
    float GetMoneySnapshot() const override { return cash_.moneySnapshot; }
    int32_t GetFreeFloorArea() const override { return street_.freeFloorTiles; }
    // Delegates to the scenario.
    float GetCategoryWeight(int32_t category) const override { return scenario_.GetCategoryWeight(category); }
    int32_t IsCategoryUnlocked(int32_t category) const override;
    int32_t HasDeviceOfCategory(int32_t category) const override;

    // ---- Tutorial gates, hinted devices and buttons, spotlights, categories ----
    int32_t TryAction(int32_t action, int32_t param1, int32_t param2);
    int32_t IsDeviceHinted(int32_t deviceId, int32_t typeId) const;
    int32_t IsPanelButtonHinted(int32_t hintIndex) const;
    // A 1/0 flag from the per-category placed counts; 0 outside the category range.
    int32_t HasPlacedObjectOfCategory(int32_t category) const;
    // Returns 0 whether or not the category was in range.
    int32_t SetCategoryActive(int32_t category);
    // The statistic of a category, null outside 0..37.
    const CategoryStat* GetCategoryStat(int32_t category) const;
    // Same as the SpotlightCircle overload, with the circle's fourth value 0.
    int32_t QueueSpotlightIfTutorial(float x, float y, float radius);
    // Appends the spotlight only while the tutorial queue holds steps. Returns 0.
    int32_t QueueSpotlightIfTutorial(const SpotlightCircle& circle);
    // Appends whatever the tutorial state; see QueueSpotlightIfTutorial for the gated form.
    int32_t QueueSpotlight(const SpotlightCircle& circle);
    // Holds everything queued since the last ClearSpotlights; the tutorial gate only applies when
    // a spotlight is inserted.
    const std::vector<SpotlightCircle>& GetSpotlights() const { return advice_.spotlights; }
    void ClearSpotlights() { advice_.spotlights.clear(); }
    int32_t SpawnCustomer(int32_t characterType);
    // The category that completes a purchase of `category`, -1 for none.
    int32_t GetCheckoutCategory(int32_t category) const { return CheckoutCategoryOf(category); }
    // 1.0 when there is no tutorial queue; otherwise the queue's own factor.
    float GetTimeFactor() const;

    // ---- Shop layout file and scenario (layout_file.cpp) ----
    int32_t SaveLayout();
    // Reads the layout file's bytes into the layout records, the grid size and the scenario. Returns 0.
    int32_t LoadLayoutBytes(const char* path, std::span<const uint8_t> bytes);
    int32_t SaveFreePlayShop();
    int32_t SaveCampaignShop();
    static int32_t SavedShopExists(const char* playerName, int32_t level);
    int32_t LoadReviewLayout();
    int32_t ApplyScenario();
    int32_t ApplyTutorialTuning(const TutorialStep* step);
    // Null while there is none.
    const char* GetLayoutPath() const;
    // Dereferences advice_.tutorial, which the constructor creates for every level.
    TutorialQueue& GetTutorial() { return *advice_.tutorial; }
    const std::vector<std::unique_ptr<CustomerArrival>>& GetTodaysArrivals() const;
    // IsDayOver compares the clock against this value.
    float GetDayEnd() const { return day_.dayEnd; }
    // The current player of the game's player data (Game::SetPlayerData); null when there is none.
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
    float GetMoney() const { return cash_.money; }
    float GetShownMoney() const { return cash_.shownMoney; }
    float GetShownScore() const { return cash_.shownScore; }
    float GetShopPointsTarget() const { return cash_.shopPointsTarget; }
    // The float target is truncated toward zero, e.g. 1234.9 becomes 1234.
    int32_t GetScoreTarget() const { return static_cast<int32_t>(cash_.scoreTarget); }
    float GetClock() const { return day_.clock; }
    // The day is over once the clock reaches dayEnd (>=): a clock of 600 against a dayEnd of 600
    // gives 1.
    int32_t IsDayOver() const { return day_.clock >= day_.dayEnd ? 1 : 0; }
    int32_t GetDayIndex() const { return day_.dayIndex; }
    int32_t GetRotationCount() const { return tools_.rotationCount; }
    // Size of the hint list.
    int32_t GetHintCount() const { return static_cast<int32_t>(advice_.hints.size()); }
    int32_t AddSalesCount(int32_t n);
    int32_t GetCustomersServed() const { return day_.customersServed; }
    void SetCustomersServed(int32_t n) { day_.customersServed = n; }
    int32_t GetCustomersGaveUp() const { return day_.customersGaveUp; }
    void SetCustomersGaveUp(int32_t n) { day_.customersGaveUp = n; }
    int32_t GetFeaturedCustomerType() const { return day_.featuredCustomerType; }
    void SetFeaturedCustomerType(int32_t type) { day_.featuredCustomerType = type; }
    // Null while there is none.
    const char* GetFeaturedCustomerName() const;
    // Copies the text; a null or empty name leaves the old one.
    void SetFeaturedCustomerName(const char* name);
    int32_t AreGoalsMet() const { return outcome_.goalsMet; }
    float GetCustomerSpeedFactor() const { return cash_.customerSpeedFactor; }
    float GetSpendFactor() const { return cash_.spendFactor; }
    // Mutable pointer to the embedded scenario; it lives as long as the level.
    LevelScenario* GetScenario() { return &scenario_; }
    int32_t IsCatalogLocked() const { return hud_.catalogLocked; }
    int32_t GetFlaggedCatalogId() const { return hud_.flaggedCatalogId; }
    float GetCatalogOpenFade() const { return hud_.catalogOpenFade; }
    int32_t GetSpeedMode() const { return day_.speedMode; }
    int32_t GetMouseX() const { return tools_.mouseX; }
    int32_t GetMouseY() const { return tools_.mouseY; }
    float GetHalfTileWidth() const { return street_.halfTileWidth; }
    float GetHalfTileHeight() const { return street_.halfTileHeight; }
    // Column-major index (x * rows + y), or -1 outside the grid.
    int32_t TileIndex(int32_t x, int32_t y) const;
    int32_t GetSubCellOrderCount() const { return static_cast<int32_t>(street_.subCellOrder.size()); }
    // Returns (-1,-1) for n outside 0..GetSubCellOrderCount()-1.
    GridPoint GetSubCellOrderEntry(int32_t n) const;
    int32_t IsSellToolActive() const { return tools_.sellTool; }
    int32_t IsMovingDevice() const { return tools_.moving; }
    // After a successful Select*Tool call only one of the three tool types is >= 0, because
    // SelectTool sets all three to -1 before writing the chosen one.
    int32_t GetWallToolType() const { return tools_.wallToolType; }
    int32_t GetFloorToolType() const { return tools_.floorToolType; }
    int32_t GetDeviceToolType() const { return tools_.deviceToolType; }
    int32_t GetWallToolSide() const { return tools_.wallToolSide; }
    int32_t GetFloorToolRotation() const { return tools_.floorToolRotation; }
    int32_t GetDeviceToolRotation() const { return tools_.deviceToolRotation; }
    TilePos GetWallToolTile() const { return tools_.wallToolTile; }
    TilePos GetFloorToolTile() const { return tools_.floorToolTile; }
    TilePos GetDeviceToolTile() const { return tools_.deviceToolTile; }
    int32_t HasWallToolTarget() const { return tools_.wallToolTarget; }
    int32_t HasFloorToolTarget() const { return tools_.floorToolTarget; }
    int32_t HasDeviceToolTarget() const { return tools_.deviceToolTarget; }
    int32_t IsPlacementPreviewShown() const { return tools_.previewShown; }
    int32_t HighlightFloorObjectTiles() const { return advice_.highlightFloorObjects; }
    int32_t HighlightFloorCoveringTiles() const { return advice_.highlightFloorCoverings; }
    int32_t HighlightDeviceTiles() const { return advice_.highlightDevices; }
    int32_t HighlightWallObjectSlots() const { return advice_.highlightWallObjects; }
    int32_t HighlightWallCoveringSlots() const { return advice_.highlightWallCoverings; }
    float GetHighlightPulse() const { return advice_.highlightPulse; }
    void SetPaintColor(float r, float g, float b);
    void SetDefaultColor(float r, float g, float b);
    // Per component, a negative paint value falls back to the default: paint (0.2, -1, 0.5) with
    // default (1, 1, 1) gives (0.2, 1, 0.5).
    float GetPlacementColorR() const { return tools_.paintR >= 0.0f ? tools_.paintR : tools_.defaultR; }
    float GetPlacementColorG() const { return tools_.paintG >= 0.0f ? tools_.paintG : tools_.defaultG; }
    float GetPlacementColorB() const { return tools_.paintB >= 0.0f ? tools_.paintB : tools_.defaultB; }
    // Duplicates are kept; CountBlockingDevices counts entries, not distinct ids.
    void AddBlockingDevice(int32_t id) { tools_.blockingList.push_back(id); }
    // 0 when the list is empty or names only `id`; otherwise the full entry count, entries for
    // `id` included.
    int32_t CountBlockingDevices(int32_t id) const;
    int32_t GetSelectedDeviceId() const { return tools_.selectedDevice; }
    // Sets the selection without touching moving, unlike SetMovingDevice.
    void SetSelectedDevice(int32_t id) { tools_.selectedDevice = id; }
    int32_t GetSelectedCustomerId() const { return tools_.selectedCustomer; }
    int32_t GetHoveredDeviceId() const { return tools_.hoveredDevice; }
    int32_t GetHoveredCustomerId() const { return tools_.hoveredCustomer; }
    // Device hover is frozen while hoverFilter is 1, customer hover while it is 2. A valid id for
    // one kind clears the other kind's hover.
    void SetHoveredDevice(int32_t id);
    void SetHoveredCustomer(int32_t id);
    // Ignored while hoverFilter is 1, like device hover.
    void SetHoverCandidate(int32_t id);
    // Not filtered, unlike SetHoverCandidate.
    void SetHoverCustomerCandidate(int32_t id) { tools_.hoverCustomerCandidate = id; }
    int32_t GetHoverCustomerCandidate() const { return tools_.hoverCustomerCandidate; }
    // Texture the constructor found by name; it keeps its default if no texture manager existed.
    int32_t GetStreetTexture() const { return street_.streetTexture; }
    // GUI indices of the HUD panels, in kHudPanelNames order; empty if there was no GUI at
    // construction.
    const std::vector<int32_t>& GetHudPanels() const { return hud_.hudPanels; }

    // ---- Street grid (street_grid.cpp) ----
    int32_t GetColumns() const { return street_.columns; }
    int32_t GetRows() const { return street_.rows; }
    void SetGridSize(int32_t columns, int32_t rows);
    // Mutable access to the records the layout file fills.
    std::vector<std::unique_ptr<FloorTileRecord>>& LayoutRecords() { return street_.layoutRecords; }
    int32_t BuildStreet();
    const D3DXVECTOR3& GetGridOrigin() const { return street_.gridOrigin; }
    int32_t GetPathGridWidth() const { return street_.pathGridWidth; }
    int32_t GetPathGridHeight() const { return street_.pathGridHeight; }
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
    TilePos PickTile(const D3DXVECTOR3& point);
    static int32_t IsWallElementKind(int32_t kind);
    static int32_t IsPlainWallKind(int32_t kind);
    static int32_t WallSideOfElement(int32_t kind);
    const std::vector<FloorTile*>& GetWallTiles() const { return street_.wallTiles; }
    const std::vector<FloorTile*>& GetDoorTiles() const { return street_.doorTiles; }
    int32_t GetTileCount() const { return static_cast<int32_t>(street_.tiles.size()); }

    // ---- Paths (street_paths.cpp) ----
    int32_t BuildPathMaps();
    int32_t FindPathInTile(int32_t fromX, int32_t fromY, int32_t fromI, int32_t fromJ, int32_t toX,
                           int32_t toY, int32_t toI, int32_t toJ, std::vector<D3DXVECTOR3>* out);
    int32_t FindPath(int32_t fromX, int32_t fromY, int32_t fromI, int32_t fromJ, int32_t toX, int32_t toY,
                     int32_t toI, int32_t toJ, std::vector<D3DXVECTOR3>* out);
    // Null while the map is empty, for example after FreePathMaps.
    const uint8_t* GetTilePathMap() const;
    const uint8_t* GetSubCellPathMap() const;
    // Unlike the two path maps, this returns data() even when the vector is empty, and data() of
    // an empty vector may or may not be null.
    const uint8_t* GetWalkableSubCellMap() const { return street_.walkableSubCells.data(); }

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
    // Both appenders take ownership of the object passed in.
    void AppendDevice(std::unique_ptr<PlacedObject> device);
    void AppendCustomer(std::unique_ptr<Customer> customer);
    // Counts the objects owned in placedObjects.
    int32_t GetDeviceCount() const { return static_cast<int32_t>(street_.placedObjects.size()); }
    int32_t GetCustomerCount() const { return static_cast<int32_t>(street_.customers.size()); }

    // ---- Money, score and shop points (level_money.cpp) ----
    void SetStartMoney(float money);
    float GetScore() const { return cash_.score; }
    float GetShopPoints() const { return cash_.shopPoints; }
    float GetShownShopPoints() const { return cash_.shownShopPoints; }
    float GetDayIncome() const { return cash_.dayIncome; }
    float GetScoreTimer() const { return cash_.scoreTimer; }
    int32_t AddScore(float amount);
    int32_t SubtractScore(float amount);
    int32_t AddShopPoints(float points);
    int32_t SubtractShopPoints(float points);
    int32_t EarnMoney(float amount, float scoreShown, const D3DXVECTOR3& at, bool isIncome, bool showText,
                      int32_t pointsChange, int32_t line);
    int32_t SpendMoney(float amount, float scoreShown, const D3DXVECTOR3& at, int32_t refund,
                       int32_t pointsChange, int32_t line);
    void EaseScore(float dt);
    float EaseShopPoints(float dt);
    void EaseMoney(float dt);
    float ShopClassSpeedFactor() const;
    float ShopClassSpendFactor() const;
    // 1 while shopPoints is below the target: 90 of 100 gives 1, 100 of 100 gives 0.
    int32_t IsShopPointsGoalOpen() const { return cash_.shopPoints < cash_.shopPointsTarget ? 1 : 0; }
    float GetShopPointsMissing() const;
    std::vector<std::unique_ptr<ShopClassThreshold>>& ShopClassTable() { return cash_.shopClassTable; }

    // ---- Effects (level_effects.cpp) ----
    int32_t AddEffect(Effect* effect);
    int32_t InsertEffect(Effect* effect, int32_t index);
    int32_t AddSecondEffect(Effect* effect);
    int32_t InsertSecondEffect(Effect* effect, int32_t index);
    // Counts the first effect list only; the second list is not included.
    int32_t GetEffectCount() const { return static_cast<int32_t>(fx_.effects.size()); }
    Effect* GetEffect(int32_t index) const;
    int32_t UpdateEffects(uint32_t now, IDirect3DDevice8* device);
    int32_t DrawEffects(uint32_t now, IDirect3DDevice8* device);
    int32_t SpawnFlyingCoin(float amount, float x, float y, float z);
    int32_t SpawnFadingText(const D3DXVECTOR3& at, const char* text, const FadingTextStyle& style);
    int32_t SpawnMultiLineText(const D3DXVECTOR3& at, const MultiLineTextSpec& spec);
    int32_t CelebrateNewCatalogItems();
    // The new-tabs notice countdown.
    float GetTabNoticeDelay() const { return outcome_.tabNoticeDelay; }
    std::vector<std::unique_ptr<BuildMenuNode>>& BuildMenuRoots() { return hud_.buildMenuRoots; }

    // ---- What the build menu asks of the level (level_catalog.cpp) ----
    HudButton* GetHudButton(int32_t i);
    // Number of HUD buttons currently held.
    int32_t GetHudButtonCount() const { return static_cast<int32_t>(hud_.hudButtons.size()); }
    HudButton* AddHudButton();
    D3DXVECTOR3 CursorPosition() const;
    const std::vector<int32_t>* GetBuildMenuIds(int32_t root) const;
    int32_t IsCatalogTabHinted(int32_t tab) const;
    // 1 while the build menu keeps that tab locked (a career level's later tabs, until a placement unlocks them).
    int32_t IsCatalogTabLocked(int32_t tab) const;
    int32_t IsCatalogItemHinted(int32_t typeId) const;
    int32_t AddTooltipRequest(const std::vector<std::string>* lines, int32_t font, int32_t x, int32_t y,
                              float alpha, float scale, int32_t r, int32_t g, int32_t b, float titleScale,
                              int32_t placement, int32_t layer, const std::vector<uint32_t>* lineColours);
    // Number of tooltip requests currently queued.
    int32_t GetTooltipRequestCount() const { return static_cast<int32_t>(hud_.tooltipRequests.size()); }
    void ClearTooltipRequests();
    CatalogBadge* FindCatalogBadge(int32_t key) const;
    void RaiseCatalogBadge(int32_t key, float value);
    void ClearCatalogBadges();
    int32_t QueueCatalogIconDraw(BuildMenuNode* node, const ObjectType* type, int32_t titleFont,
                                 int32_t bodyFont, int32_t x, int32_t y, float alpha, float titleScale,
                                 float bodyScale, float r, float g, float b);
    const std::vector<std::unique_ptr<CatalogIconDraw>>& GetCatalogIconDraws() const;
    void ClearCatalogIconDraws();
    D3DXVECTOR3 GetObjectTypeCardAnchor(const ObjectType* type, int32_t titleFont, int32_t bodyFont,
                                        int32_t x, int32_t y, float titleScale, float bodyScale) const;
    int32_t ForwardToCatalog(int32_t typeId, float r, float g, float b);
    int32_t CloseCatalogTabs();
    int32_t BuildCatalogTabs();

    // ---- Placement and removal (placement.cpp, removal.cpp) ----
    std::vector<TilePos> FootprintCoords(int32_t x, int32_t y, int32_t w, int32_t d) const;
    std::vector<TilePos> FrontRowCoords(int32_t x, int32_t y, int32_t w, int32_t d, int32_t rotation) const;
    TilePos FirstFrontCoords(int32_t x, int32_t y, int32_t w, int32_t d, int32_t rotation) const;
    TilePos StepCoords(TilePos from, int32_t direction, int32_t steps) const;
    int32_t CanPlaceDevice(int32_t x, int32_t y, const ObjectType* type);
    int32_t CanPlaceFloorItem(int32_t x, int32_t y, const ObjectType* type);
    int32_t CanPlace(int32_t x, int32_t y, const ObjectType* type);
    int32_t OverlapsDevicePreview(int32_t x, int32_t y, int32_t w, int32_t d, int32_t rotation) const;
    int32_t FootprintHasFloorCoverFlag(int32_t x, int32_t y, int32_t w, int32_t d) const;
    int32_t FootprintHasFlaggedWallSlot(int32_t x, int32_t y, int32_t w, int32_t d, int32_t side) const;
    int32_t PlaceDevice(int32_t x, int32_t y, int32_t typeId);
    int32_t PlaceFloorItem(int32_t x, int32_t y, int32_t typeId);
    int32_t PlaceWallItem(int32_t x, int32_t y, int32_t typeId);
    int32_t RemoveDevice(int32_t id, bool showTexts, int32_t* pointsTally);
    int32_t RemoveFloorObject(int32_t id, bool showTexts, int32_t* pointsTally);
    int32_t RemoveWallObject(int32_t id, bool showTexts, int32_t* pointsTally);
    int32_t CountCheckoutDevices() const;
    int32_t HasUnbuiltWallSlot() const;
    int32_t IsSpriteOverFootprint(int32_t x, int32_t y, int32_t w, int32_t d, int32_t sx, int32_t sy,
                                  int32_t sw, int32_t sh) const;
    int32_t AreTilesBehindFootprintQueued(int32_t x, int32_t y, int32_t w, int32_t d) const;
    void NotifyTilesOfDevice(int32_t id);
    int32_t DailyCostFootprintObjects() const;
    int32_t DailyCostCellUseObjects() const;
    int32_t DailyCostOtherObjects() const;
    int32_t DailyCostFloorTiles() const;
    int32_t DailyCostTotal();
    int32_t DeductDailyCosts();
    // Parts outside 0..3 read as 0, e.g. GetDailyCostPart(4) gives 0.
    int32_t GetDailyCostPart(int32_t i) const { return i >= 0 && i < 4 ? cash_.dailyCostParts[i] : 0; }
    // The raw list, duplicates included; CountBlockingDevices interprets it.
    const std::vector<int32_t>& GetBlockingList() const { return tools_.blockingList; }
    int32_t HaveObjectsChanged() const { return street_.objectsChanged; }
    // A negative id ends moving but is still stored as the selected device.
    void SetMovingDevice(int32_t id);
    // Forwards to tools_.StoreMouse.
    void SetMousePosition(int32_t x, int32_t y);

    // ---- Level start and new day (level_start.cpp, level_start_reset.cpp, level_new_day.cpp) ----
    int32_t BuildCategoryDemand();
    const std::vector<std::unique_ptr<CategoryDemand>>& GetCategoryDemand() const;
    const std::vector<int32_t>& GetCategoryCounters() const { return categories_.categoryCounters; }
    int32_t RefreshBackground();
    int32_t GetBackgroundTexture() const { return street_.backgroundTexture; }
    int32_t IsIdleTipsOn() const { return outcome_.idleTipsOn; }
    float GetIdleTipDelay() const { return outcome_.idleTipDelay; }
    int32_t IsTabNoticePending() const { return outcome_.tabNoticePending; }
    int32_t IsHighScoreCheckArmed() const { return cash_.highScoreCheckArmed; }
    int32_t IsDayEndScreenAllowed() const { return outcome_.dayEndScreenAllowed; }
    int32_t GetDaysPerLevel() const { return day_.daysPerLevel; }
    int32_t GetSalesCount() const { return day_.salesCount; }
    float GetHint12Timer() const { return advice_.hint12Timer; }
    int32_t AreHintsOn() const { return advice_.hintsOn; }
    float GetHintsFade() const { return advice_.hintsFade; }
    const std::vector<int32_t>& GetUnlockedCategories() const { return categories_.unlockedCategories; }
    // The level owns these effects; GetEffectCount gives the size of this same list.
    const std::vector<std::unique_ptr<Effect>>& GetEffects() const { return fx_.effects; }
    // Mutable access; the level owns every arrival in it.
    std::vector<std::unique_ptr<CustomerArrival>>& TodaysArrivals() { return day_.todaysArrivals; }

    // ---- Hover, placement preview and painter's order (level_hover.cpp) ----
    int32_t RefreshHover();
    int32_t UpdatePriceLabel();
    int32_t GetPriceLabelValue() const { return tools_.priceLabelValue; }
    const std::string& GetPriceLabelText() const { return tools_.priceLabelText; }
    int32_t UpdatePlacementPreview();
    // Clears previewDone, as SelectTool also does whenever a tool is chosen.
    void InvalidatePlacementPreview() { tools_.previewDone = 0; }
    int32_t IsPlacementPreviewDone() const { return tools_.previewDone; }
    // Where each tool's ghost stands (the target tile's world point while valid, else the mouse point).
    const D3DXVECTOR3& GetWallToolPoint() const { return tools_.cursorPoints[kWallToolPoint]; }
    const D3DXVECTOR3& GetFloorToolPoint() const { return tools_.cursorPoints[kFloorToolPoint]; }
    const D3DXVECTOR3& GetDeviceToolPoint() const { return tools_.cursorPoints[kDeviceToolPoint]; }
    int32_t GetShopClass() const;
    PlacedObject* GetMovingDevice();
    // Unlike SetMovingDevice, this leaves moving untouched.
    void SetSelectedCustomer(int32_t id) { tools_.selectedCustomer = id; }
    // The reach flags of every tile; the position and rotation do not narrow them. Return 0.
    int32_t ClearFirstReachFlags(int32_t x, int32_t y, int32_t rotation, const ObjectType* type);
    int32_t SetFirstReachFlags(int32_t x, int32_t y, int32_t rotation, const ObjectType* type);
    int32_t SetSecondReachFlags(int32_t x, int32_t y, int32_t rotation, const ObjectType* type);
    // ---- Goals, goal list, day end and outcome, advisor hints (level_goals.cpp, level_goal_list.cpp,
    //      level_outcome.cpp, level_advisor.cpp, level_advisor_animation.cpp) ----
    int32_t IsGoalMet(int32_t kind, int32_t objectType, int32_t count) const;
    int32_t IsGoalFailed(int32_t kind, int32_t objectType, int32_t count) const;
    std::optional<int32_t> GoalCurrentValue(int32_t kind, int32_t objectType) const;
    int32_t GoalValueChanged(int32_t index);
    int32_t UpdateGoals(float dt);
    std::string GoalProgressText(int32_t kind, int32_t objectType, int32_t count) const;
    std::string GoalTargetText(int32_t kind, int32_t objectType, int32_t count) const;
    std::vector<std::string> BuildGoalTexts() const;
    std::vector<std::string> BuildGoalSummaryLines(std::vector<uint32_t>* colours) const;
    int32_t GetShopPointsPercent() const;
    float GetGoalFailed() const { return outcome_.goalFailed; }
    LevelGoal* GetGoal(int32_t index) const;
    // The goal count comes from the scenario's goals_ list.
    int32_t GetGoalCount() const { return static_cast<int32_t>(scenario_.goals_.size()); }
    int32_t GetShopValue() const { return cash_.shopValue; }

    int32_t AnnounceGoal(int32_t met, int32_t index);
    int32_t AnnounceGoals();
    int32_t HitTestGoalList(int32_t x, int32_t y) const;
    static int32_t GoalListTop(int32_t goalCount);

    int32_t ApplyOutcomeChange(int32_t goalsMetBefore, int32_t goalFailedBefore, int32_t dayOverNow);
    int32_t CheckDayEnd();
    int32_t UpdateWinAndLoseTimers(float dt);
    int32_t UpdateIdleTip(float dt);
    int32_t UpdateTabNotice(float dt);
    int32_t UpdateAnnouncementTimers(float dt);
    int32_t ApplyShopClassChange(float shownBefore, float shownAfter);
    float GetWinTimer() const { return outcome_.winTimer; }
    float GetLoseTimer() const { return outcome_.loseTimer; }
    float GetIdleTipFade() const { return outcome_.idleTipFade; }
    float GetIdleTipShowTimer() const { return outcome_.idleTipShowTimer; }
    // Indices outside 0..5 read as 0.0.
    float GetSignTimer(int32_t i) const { return i >= 0 && i < 6 ? outcome_.signTimers[i] : 0.0f; }

    AdvisorHint* CreateHint(int32_t type);
    int32_t IsHintDue(AdvisorHint* hint);
    int32_t ScheduleHints(float dt);
    int32_t BuildHintText();
    AdvisorHint* FindHint(int32_t type, int32_t target);
    AdvisorHint* FindPendingHint(int32_t type, int32_t target);
    // 1 while a current hint object exists.
    int32_t HasShownHint() const { return advice_.currentHint ? 1 : 0; }
    int32_t IsHintActive();
    int32_t SelectNextHint();
    void EnableHints(int32_t on);
    int32_t BeginHintsOff();
    int32_t BeginHintsOn();
    int32_t GetHintsSwitching() const { return advice_.hintsSwitching; }
    // The level keeps ownership; the pointer is null while there is no current hint.
    AdvisorHint* GetCurrentHint() const { return advice_.currentHint.get(); }
    AdvisorHint* GetPendingHint(int32_t i) const;
    // The copy of the hint last put on display; null once it is no longer valid.
    const AdvisorHint* GetShownHint() const;
    const std::vector<std::string>& GetHintTextLines() const { return advice_.hintTextLines; }
    float GetHintTextScale() const { return advice_.hintTextScale; }
    float GetAdvisorTalkLevel() const { return advice_.advisor.talkLevel; }
    int32_t GetAdvisorAnimation() const { return advice_.advisor.animation; }
    int32_t UpdateAdvisorAnimation(float dt);
    int32_t GenerateHints(float dt);

    int32_t ResetPlacement();
    int32_t ResolveCustomerWantedType(Customer& customer);
    int32_t StartCustomerMoodChange(Customer& customer, int32_t direction);

    // ---- Level commands and panels (level_commands.cpp) ----
    int32_t IsTutorialExpecting(int32_t kind) const;
    int32_t ConfirmTutorialStep();
    int32_t DeselectCustomer();
    int32_t DeselectDevice();
    int32_t OpenCustomerInfo();
    int32_t OpenDeviceInfo();
    int32_t SellSelectedDevice();
    int32_t MoveSelectedDevice();
    int32_t SelectPreviousDevice();
    int32_t SelectNextDevice();
    int32_t RestockSelectedDevice();
    int32_t RefreshSelectionPanels();
    int32_t HasAvailableDeviceOfCategory(int32_t category) const;
    int32_t HasDeviceOfCategoryNear(int32_t category, int32_t x, int32_t y) const;
    int32_t IsToolHinted(int32_t tool) const;
    int32_t IsTutorialWaitingForCustomer(int32_t characterType) const;
    int32_t IsTutorialWaitingForItem(int32_t ignored, int32_t characterType) const;
    int32_t IsHudButtonHinted(int32_t index) const;
    void PlaySelectCue(const PlacedObject* device) const;
    // ---- Frame, text boxes and background (level_render.cpp, level_tooltips.cpp, level_background.cpp) ----
    int32_t RenderFrame(uint32_t gameTime, IDirect3DDevice8* device);
    static float TextBlockHeight(const std::vector<std::string>* lines, int32_t font, float scale);
    static float TextBlockWidth(const std::vector<std::string>* lines, int32_t font, float scale);
    static const char* TooltipSeparatorLine();
    int32_t DrawTextBox(IDirect3DDevice8* device, const std::vector<std::string>* lines, int32_t font,
                        float x, float y, float alpha, float bodyScale, float titleScale, int32_t placement,
                        const std::vector<uint32_t>* colours);
    int32_t DrawPlacementBlockedNotice(IDirect3DDevice8* device, int32_t font, float x, float y, float alpha,
                                       float nameScale, float textScale);
    int32_t DrawObjectTypeCard(IDirect3DDevice8* device, const ObjectType* type, int32_t titleFont,
                               int32_t bodyFont, float x, float y, float alpha, float titleScale,
                               float bodyScale, float r, float g, float b, int32_t ignoreMoney);
    int32_t DrawCharacterTypeTooltip(IDirect3DDevice8* device, const CharacterType* type, int32_t titleFont,
                                     int32_t bodyFont, float x, float y, float alpha, float titleScale,
                                     float bodyScale, float frame);
    int32_t RenderBackgroundTexture(Texture* texture);
    const std::vector<std::unique_ptr<TooltipRequest>>& GetTooltipRequests() const;
    float GetFocusCircleAlpha() const { return advice_.focusCircleAlpha; }
    float GetFocusCircleRadius() const { return advice_.focusCircleRadius; }

    // ---- Update tick, attraction and device choice (level_update.cpp, level_attraction.cpp) ----
    float GetSpeedValue() const;
    int32_t IsClockHeldByTutorial() const;
    static int32_t IsDemandCategory(int32_t category);
    static int32_t GetServedGoodsCategory(int32_t category);
    float TileAttraction(int32_t x, int32_t y, int32_t characterTypeId);
    float CategorySaturation(int32_t category) const;
    int32_t PickWishCategory(int32_t x, int32_t y, int32_t characterTypeId);
    int32_t FindQuickestDevice(float x, float y, float z, float speed, int32_t category);
    int32_t FindQuickerDevice(int32_t customerId, int32_t currentId, float x, float y, float z, float speed,
                              int32_t category);
    int32_t FindCategoryProgress(int32_t category, int32_t* kind, float* progress, int32_t* needsRestock);
    int32_t FindCategoryProgressAt(int32_t x, int32_t y, int32_t typeId, int32_t category, int32_t* kind,
                                   float* progress);
    int32_t RestockEmptyOfCategory(int32_t category);
    int32_t HasCategoryAtTile(int32_t x, int32_t y, int32_t category) const;
    int32_t IsHighScoreTargetReached() const;
    void AppendArrival(std::unique_ptr<CustomerArrival> arrival);
    float GetShopOpenFade() const { return hud_.shopOpenFade; }
    float GetFocusPulse() const { return advice_.focusPulse; }
    float GetFocusAngle() const { return advice_.focusAngle; }
    float GetDeviceTooltipFade() const { return tools_.deviceTooltipFade; }
    const std::vector<int32_t>& GetBlockingListShown() const { return tools_.blockingListShown; }
    int32_t GetPlacedCountOfCategory(int32_t category) const;
    int32_t GetAvailableCountOfCategory(int32_t category) const;
    float GetSelectedCustomerPhase() const { return tools_.selectedCustomerPhase; }
    float GetAnimationPhaseA() const { return tools_.animationPhaseA; }
    float GetAnimationPhaseB() const { return tools_.animationPhaseB; }
    // The steps the level's tutorial started with; 0 once the tutorial has ended and its hint faded.
    int32_t GetTutorialStepCount() const { return advice_.tutorialStepCount; }
    void SetShopClassTooltipHover(int32_t on) { hud_.shopClassTooltipHover = on; }
    void SetGoalTooltipHover(int32_t on) { hud_.goalTooltipHover = on; }
    float GetShopClassTooltipAlpha() const { return hud_.shopClassTooltipAlpha; }
    float GetGoalTooltipAlpha() const { return hud_.goalTooltipAlpha; }
    const std::vector<std::string>& GetShopClassTooltipLines() const { return hud_.shopClassTooltipLines; }
    const std::vector<std::string>& GetGoalTooltipLines() const { return hud_.goalTooltipLines; }

    // ---- Customer names and what customers ask of the level (level_customer_names.cpp) ----
    int32_t PickUnusedCustomerName(int32_t female, int32_t* first, int32_t* surname);
    int32_t IsCustomerSelectable() const;
    Customer* GetCustomer(int32_t index) const;

    // ---- Player input (level_input.cpp, level_input_tools.cpp) ----
    int32_t OnInputBeforeStart();

    // ---- Painter's order ----
    void AppendDrawTile(FloorTile* tile) { street_.drawList.push_back(tile); }
    const std::vector<FloorTile*>& GetDrawList() const { return street_.drawList; }
    void ClearDrawList() { street_.drawList.clear(); }

    // What the background pass drew last (level index, review flag, free-play flag); -1 forces a redraw.
    static int32_t s_backgroundLevel, s_backgroundReview, s_backgroundFreePlay;

private:
    // Non-owning; only the constructor and destructor write it.
    static Level* s_current;

    // The level's state by topic (see each struct's header).
    LevelStreet street_;
    LevelCash cash_;
    LevelDay day_;
    LevelCategories categories_;
    LevelOutcome outcome_;
    LevelTools tools_;
    LevelHud hud_;
    LevelEffects fx_;
    // The level's scenario: goals and category weights.
    LevelScenario scenario_;
    LevelAdvice advice_;

protected:
    // Starts at kLevelNotStarted; GetState reports it.
    int32_t state_ = kLevelNotStarted;  // one of LevelState

private:
    // The level's working steps by topic (level_steps.h).
    friend struct LevelStartSteps;
    friend struct LevelHoverSteps;
    friend struct LevelTickSteps;
    friend struct LevelHintSteps;
    friend struct LevelOutcomeSteps;
    friend struct LevelHudSteps;
    friend struct LevelInputSteps;
    friend struct LevelPlacementSteps;
};
