// Starting a level: the three starts (campaign, review of a finished shop, free play) share one sequence
// that differs in the player field it reads, the layout it loads, the money it begins with and what it does
// last. Also the HUD buttons, the shop-class bands, the category demand, the background and the briefing.
#include <cmath>
#include <string>
#include <utility>

#include "base/file_source.h"
#include "base/services.h"
#include "base/text_table.h"
#include "base/utility.h"
#include "game/formatting.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/object_category.h"
#include "game/object_type.h"
#include "game/player_profile.h"
#include "game/save_names.h"
#include "game/screen_factory.h"
#include "game/stored_sprite_ids.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "level/floor_tile_record.h"
#include "level/level.h"
#include "level/level_steps.h"
#include "level/saved_layout.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

namespace {

// Layout names from the game data get this ending to form the base path; a free-play save path
// comes from FreePlaySavePath instead.
constexpr const char* kLayoutExtension = ".qvn";
// RefreshBackground looks this name up in the texture manager on every level or mode change.
constexpr const char* kBackgroundTextureName = "BackgroundTexture01";

// The HUD buttons in list order.
enum HudButtonIndex : int32_t {
    // The order must match the rows of kHudButtons. ScrollBack and ScrollOn must stay adjacent and
    // in that order, because BuildHudButtons indexes kHudButtonPositions with i - kHudScrollBack.
    kHudDiscard = 0,
    kHudRotate,
    kHudSell,
    kHudPause,
    kHudPlay,
    kHudFast,
    kHudScrollBack,
    kHudScrollOn,
    kHudExit,
    kHudButtonCount,
};

// A button with this text id gets neither a tooltip delay nor tooltip lines from BuildHudButtons.
constexpr int32_t kNoTooltip = -1;
constexpr float kTooltipDelay = 0.5f;
// Only the size of the two scroll buttons comes from the table; their x and y are replaced at
// build time.
constexpr float kScrollButtonWidth = 20.0f;
constexpr float kScrollButtonHeight = 56.0f;

// The texture fields point at sprite-id fields of the services rather than holding ids. The ids
// are read through TextureId only when BuildHudButtons runs, and a null pointer becomes -1.
struct HudButtonSpec {
    float x, y, width, height;
    bool enabled;
    const int32_t* hoverTexture;
    const int32_t* pressedTexture;
    const int32_t* disabledTexture;
    int32_t tooltipText;
};

// Positions of the two scroll buttons come from the shared HUD positions.
const HudButtonSpec kHudButtons[kHudButtonCount] = {
    {13, 379, 56, 56, false, &GetServices().sprites.menuDiscard01H, nullptr,
     &GetServices().sprites.menuDiscard01E, 49},
    {14, 444, 62, 62, false, &GetServices().sprites.menuRotate01H, nullptr,
     &GetServices().sprites.menuRotate01E, 50},
    {14, 518, 68, 68, true, &GetServices().sprites.menuHammer01H, nullptr,
     &GetServices().sprites.menuHammer01E, 51},
    {624, 447, 28, 30, true, &GetServices().sprites.menuPause01H, &GetServices().sprites.menuPause01P,
     nullptr, 52},
    {650, 439, 44, 46, true, &GetServices().sprites.menuPlay01H, &GetServices().sprites.menuPlay01P, nullptr,
     53},
    {692, 447, 28, 30, true, &GetServices().sprites.menuFastplay01H, &GetServices().sprites.menuFastplay01P,
     nullptr, 54},
    {0, 0, kScrollButtonWidth, kScrollButtonHeight, true, &GetServices().sprites.menuPrev01H, nullptr,
     &GetServices().sprites.menuPrev01E, kNoTooltip},
    {0, 0, kScrollButtonWidth, kScrollButtonHeight, true, &GetServices().sprites.menuNext01H, nullptr,
     &GetServices().sprites.menuNext01E, kNoTooltip},
    {733, 12, 56, 56, true, &GetServices().sprites.menuExit01H, nullptr, &GetServices().sprites.menuExit01E,
     67},
};

// Shop-class bands: band k begins at 50 x 2^k shown shop points.
constexpr int32_t kShopClassBands = 11;
// With doubling and RoundNearest, band 1 starts at 100, band 2 at 200, and band 10 at 51200.
constexpr float kFirstClassThreshold = 50.0f;
// Added once per band, so band 10 has speed 1.0 + 10 × 0.1 = 2.0 and spend 1 / (1 + 10 × 0.03) ≈
// 0.77.
constexpr float kClassSpeedStep = 0.1f;
constexpr float kClassSpendStep = 0.03f;

// The start bonus of a campaign level is up to this share of the start money.
constexpr float kStartBonusShare = 0.1f;

// Campaign and free play begin with this idle-tip delay. A review passes 0 and switches idle tips
// off, and tutorial campaign levels zero it again after the player is read.
constexpr float kIdleTipDelay = 30.0f;

// Kinds of stored object, by the tool that places them.
enum StoredObjectKind : int32_t { kStoredFloorItem, kStoredDevice, kStoredWallItem };

int32_t TextureId(const int32_t* id) {
    return id ? *id : -1;
}

// Null without game data or for a negative id, so empty slots (type -1) are skipped by charging
// and passed as null to the placement tests.
const ObjectType* CatalogType(int32_t typeId) {
    return GetServices().gameData && typeId >= 0 ? GetServices().gameData->GetObjectType(typeId) : nullptr;
}

}  // namespace

// ---- The three starts ----

void Level::Start() {
    // Review is tested before free play, so review wins when both flags are set.
    if (g_reviewMode) {
        StartReview();
        return;
    }
    if (g_freePlayMode) {
        StartFreePlay();
        return;
    }
    LevelStartSteps::RunStart(*this, StartVariant::Campaign);
}

int32_t Level::StartReview() {
    return LevelStartSteps::RunStart(*this, StartVariant::Review);
}

int32_t Level::StartFreePlay() {
    return LevelStartSteps::RunStart(*this, StartVariant::FreePlay);
}

// g_levelLoading stays 1 from here to the end of the sequence. Every path returns 0.
int32_t LevelStartSteps::RunStart(Level& level, StartVariant variant) {
    g_levelLoading = 1;
    const bool review = variant == StartVariant::Review;
    // A review starts with idle tips off and no delay; the other starts get the 30-second delay.
    ResetForStart(level, review ? 0 : 1, review ? 0.0f : kIdleTipDelay);

    const PlayerProfile* player = level.CurrentPlayer();
    // Without a player, hints default to on.
    level.EnableHints(player ? player->hints_ : 1);
    // The hint fade starts at its end value, 0 when on and 1 when off.
    level.advice_.hintsFade = level.advice_.hintsOn ? 0.0f : 1.0f;
    BuildHudButtons(level);  // the highlights and the focus circle are clear after the reset

    // Sets g_currentLevel. The layout name, the category unlocks, the start money and the
    // background all read it afterwards, so it must come first.
    ReadStartPlayer(level, variant);
    if (variant == StartVariant::Campaign && g_currentLevel < g_tutorialLevelCount) {
        level.outcome_.idleTipsOn = 0;
        level.outcome_.idleTipShowTimer = 0.0f;
        level.outcome_.idleTipDelay = 0.0f;
    }
    // Fills the layout records that BuildStreet, ChargeStoredCoverings and PlaceStoredObjects
    // read.
    ReadStartLayout(level, variant);

    // The reset emptied this list, so entry c is the unlock flag of category c.
    for (int32_t c = 0; c < kCategoryCount; ++c)
        level.categories_.unlockedCategories.push_back(
            GetServices().gameData ? GetServices().gameData->HasTypeForCategory(c, g_currentLevel) : 0);
    level.cash_.BuildShopClassTable();

    // ChargeStoredCoverings finds tiles through TileAt, and the reset cleared the tiles, so the
    // street must be built before the charge.
    level.BuildStreet();
    ChargeStoredCoverings(level);
    level.street_.BuildSubCellOrder();
    level.BuildCatalogTabs();
    PlaceStoredObjects(level);
    level.BuildPathMaps();
    level.BuildCategoryDemand();

    // The sign and firework timers and the hint-12 timer stand at their start values since the reset.
    level.cash_.shownShopPoints = level.cash_.shopPoints;
    level.cash_.shopPointsStep = 0.0f;
    level.RefreshSelectionPanels();
    // Replaces the default target set by ResetScoreAndMoney.
    level.cash_.shopPointsTarget = level.scenario_.shopPointsTarget_;

    // Comes after the charges, which spent against the money the reset set.
    level.SetStartMoney(StartMoneyFor(level, variant));
    level.fx_.effects.clear();  // the money texts of the stored objects' charges
    level.RefreshBackground();
    level.PushPlayScreen();

    // A review runs at normal speed. The other starts stay paused, as ResetToolsAndSelection left
    // them.
    if (variant == StartVariant::Review) level.day_.speedMode = kSpeedNormal;
    // Saves the free-play shop right after it is built.
    if (variant == StartVariant::FreePlay) level.SaveFreePlayShop();
    g_levelLoading = 0;
    return 0;
}

// Without a player, g_currentLevel keeps its value and tabNoticePending keeps the reset's 1.
void LevelStartSteps::ReadStartPlayer(Level& level, StartVariant variant) {
    const PlayerProfile* player = level.CurrentPlayer();
    if (!player) return;
    level.outcome_.tabNoticePending = player->tabsNotice_;
    switch (variant) {
        case StartVariant::Campaign:
            g_currentLevel = player->levelCounter_;
            break;
        case StartVariant::Review:
            g_currentLevel = player->reviewLevel_;
            break;
        case StartVariant::FreePlay:
            g_currentLevel = player->freePlaySlot_;
            break;
    }
}

void LevelStartSteps::ReadStartLayout(Level& level, StartVariant variant) {
    // A review loads its own layout and skips ApplyScenario.
    if (variant == StartVariant::Review) {
        level.LoadReviewLayout();
        return;
    }
    const bool freePlay = variant == StartVariant::FreePlay;
    // A level index the lists do not know names no layout: the street stays empty.
    const char* name = !GetServices().gameData ? nullptr
                       : freePlay ? GetServices().gameData->GetFreeLevelLayoutName(g_currentLevel)
                                  : GetServices().gameData->GetLevelLayoutName(g_currentLevel);
    if (!name) return;
    // For example, a layout name "Street3" gives "Street3.qvn".
    const std::string basePath = std::string(name) + kLayoutExtension;
    std::string path = basePath;
    if (freePlay) {
        const PlayerProfile* player = level.CurrentPlayer();
        if (player) path = FreePlaySavePath(player->name_, g_currentLevel);
        // The base layout is used when there is no player, no saved file, or a restart request.
        // The request is cleared here, so the next free-play start reads the save again.
        if (!player || !GetServices().files->FileExists(path.c_str()) || g_freePlayRestart) {
            g_freePlayRestart = 0;
            path = basePath;
        }
    }
    // Both paths are passed, the chosen one and the base layout.
    LoadSavedLayout(level, path.c_str(), basePath.c_str());
    level.ApplyScenario();
}

float LevelStartSteps::StartMoneyFor(const Level& level, StartVariant variant) {
    const float startMoney = static_cast<float>(level.scenario_.startMoney_);
    switch (variant) {
        case StartVariant::Review:
            return 0.0f;
        case StartVariant::FreePlay:
            return startMoney;
        case StartVariant::Campaign:
            break;
    }
    // Tutorial levels get no bonus.
    if (g_currentLevel < g_tutorialLevelCount) return startMoney;
    // Drawn once per visit from the map: a restart keeps the bonus.
    if (g_startMoneyBonus < 0.0f)
        g_startMoneyBonus = std::ceil(static_cast<float>(RandomFloat(startMoney * kStartBonusShare)));
    return startMoney + g_startMoneyBonus;
}

// ---- What the start builds ----

void LevelStartSteps::BuildHudButtons(Level& level) {
    const TextTable* texts = GetServices().texts;
    for (int32_t i = 0; i < kHudButtonCount; ++i) {
        const HudButtonSpec& spec = kHudButtons[i];
        HudButton* button = level.AddHudButton();
        button->x = spec.x;
        button->y = spec.y;
        // The scroll buttons replace the table's (0, 0) with kHudButtonPositions[0] and [1].
        if (i == kHudScrollBack || i == kHudScrollOn) {
            const D3DXVECTOR3& at = kHudButtonPositions[i - kHudScrollBack];
            button->x = at.x;
            button->y = at.y;
        }
        button->width = spec.width;
        button->height = spec.height;
        button->enabled = spec.enabled ? 1 : 0;
        button->hoverTexture = TextureId(spec.hoverTexture);
        button->pressedTexture = TextureId(spec.pressedTexture);
        button->disabledTexture = TextureId(spec.disabledTexture);
        if (spec.tooltipText == kNoTooltip) continue;
        button->tooltipDelay = kTooltipDelay;
        const std::vector<std::string>* lines = texts ? texts->GetTextStrings(spec.tooltipText) : nullptr;
        // Without a text table or a known text id, the tooltip gets no lines.
        button->SetTooltipLines(lines ? *lines : std::vector<std::string>());
    }
}

void LevelCash::BuildShopClassTable() {
    shopClassTable.clear();
    // Band 0 is a default-constructed entry; the loop adds bands 1 to 10.
    shopClassTable.push_back(std::make_unique<ShopClassThreshold>());
    float threshold = kFirstClassThreshold, speed = 1.0f, spend = 1.0f;
    for (int32_t k = 1; k < kShopClassBands; ++k) {
        threshold = RoundNearest(threshold * 2.0f);
        speed += kClassSpeedStep;
        spend += kClassSpendStep;
        auto band = std::make_unique<ShopClassThreshold>();
        band->threshold = threshold;
        band->speedFactor = speed;
        // Spend is stored inverted, so higher bands get a factor below 1.
        band->spendFactor = 1.0f / spend;
        shopClassTable.push_back(std::move(band));
    }
}

// Lists every sub-cell of an n × n tile, n × n entries in all, by anti-diagonal from a + b = 2n−2
// down to 0, with a ascending within each diagonal; the point is stored as {b, a}. For n = 2 the
// order is {1,1}, {1,0}, {0,1}, {0,0}. When n ≤ 0 the list stays empty.
void LevelStreet::BuildSubCellOrder() {
    const int32_t n = g_subCellsPerTile;
    subCellOrder.clear();
    for (int32_t s = 2 * n - 2; s >= 0; --s)
        for (int32_t a = 0; a < n; ++a)
            for (int32_t b = 0; b < n; ++b)
                if (a + b == s) subCellOrder.push_back(GridPoint{b, a});
}

// Unknown or negative types cost nothing. Otherwise the type's price is spent and its shop points
// are added.
void LevelStartSteps::ChargeType(Level& level, int32_t typeId) {
    const ObjectType* type = CatalogType(typeId);
    if (!type) return;
    level.SpendMoney(static_cast<float>(type->price_), 0.0f, D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0,
                     type->shopPoints_, 1);
    level.AddShopPoints(static_cast<float>(type->shopPoints_));
}

void LevelStartSteps::ChargeStoredCoverings(Level& level) {
    for (int32_t x = 0; x < level.street_.columns; ++x)
        for (int32_t y = 0; y < level.street_.rows; ++y) {
            // The records are column-major: tile (x, y) is record x × rows + y. Only tiles that
            // have a record are charged.
            const size_t index = static_cast<size_t>(x * level.street_.rows + y);
            if (index >= level.street_.layoutRecords.size() || !level.street_.layoutRecords[index]) continue;
            const FloorTile* tile = level.TileAt(x, y);
            if (!tile) continue;
            // Every wall slot's covering is charged, then the floor covering; empty slots drop out
            // in ChargeType.
            for (const auto& slot : tile->wallSlots_) ChargeType(level, slot->coveringType);
            ChargeType(level, tile->floorCovering_.typeId);
        }
}

// The same test a player's placement must pass decides whether the object is placed. A failed test
// drops the object silently.
void LevelStartSteps::PlaceStoredObject(Level& level, int32_t x, int32_t y, int32_t typeId, int32_t kind) {
    const ObjectType* type = CatalogType(typeId);
    // A stored object stands only where a player could have put it.
    int32_t fits = 0;
    if (kind == kStoredFloorItem) fits = level.CanPlaceFloorItem(x, y, type);
    if (kind == kStoredDevice) fits = level.CanPlaceDevice(x, y, type);
    if (kind == kStoredWallItem) fits = level.CanPlace(x, y, type);
    // Runs whether the test passed or failed, so the blocking list and the tiles' highlight and
    // preview flags are clear before the next object.
    ClearPlacementFlags(level);
    if (!fits) return;
    int32_t id = -1;
    if (kind == kStoredFloorItem) id = level.PlaceFloorItem(x, y, typeId);
    if (kind == kStoredDevice) id = level.PlaceDevice(x, y, typeId);
    if (kind == kStoredWallItem) id = level.PlaceWallItem(x, y, typeId);
    // Only an id that FindDevice resolves is marked built. An unknown kind leaves the id at -1.
    if (PlacedObject* placed = level.FindDevice(id)) placed->MarkBuilt();
}

// For each record, places the floor object, then the device, then each wall object. Before each
// placement it sets the default colour and the rotation or side in the tool state, so each
// placement reads that record's values.
void LevelStartSteps::PlaceStoredObjects(Level& level) {
    for (const auto& record : level.street_.layoutRecords) {
        if (!record) continue;
        const FloorTileRecord& r = *record;
        if (r.floorObjectType >= 0) {
            level.SetDefaultColor(r.floorObjectR, r.floorObjectG, r.floorObjectB);
            level.tools_.floorToolRotation = r.floorObjectRotation;
            PlaceStoredObject(level, r.x, r.y, r.floorObjectType, kStoredFloorItem);
        }
        if (r.deviceType >= 0) {
            level.SetDefaultColor(r.deviceR, r.deviceG, r.deviceB);
            level.tools_.deviceToolRotation = r.deviceRotation;
            PlaceStoredObject(level, r.x, r.y, r.deviceType, kStoredDevice);
        }
        for (const auto& wall : r.wallRecords) {
            if (!wall || wall->wallObjectType < 0) continue;
            level.SetDefaultColor(wall->wallObjectR, wall->wallObjectG, wall->wallObjectB);
            level.tools_.wallToolSide = wall->wallObjectSide;
            PlaceStoredObject(level, r.x, r.y, wall->wallObjectType, kStoredWallItem);
        }
    }
}

void LevelStartSteps::ClearPlacementFlags(Level& level) {
    level.tools_.blockingList.clear();
    for (const auto& tile : level.street_.tiles) {
        tile->placementHighlight_ = tile->devicePreviewDraw_ = 0;
        tile->floorToolCover_ = tile->floorToolDraw_ = 0;
        for (const auto& slot : tile->wallSlots_) slot->wallToolCovered = slot->wallToolTarget = 0;
    }
}

// ---- Demand, background and briefing ----

// Every category that the catalogue offers at this level, that is bought on its own (no cash desk, no
// fitting room) and has a footprint, with its checkout category and scenario weight, heaviest first;
// equal weights keep their category order. Returns 0.
int32_t Level::BuildCategoryDemand() {
    // Counters get a zero for every category, including skipped ones, so they stay indexed by
    // category while demand holds only the chosen categories.
    categories_.categoryDemand.clear();
    categories_.categoryCounters.clear();
    for (int32_t c = 0; c < kCategoryCount; ++c) {
        categories_.categoryCounters.push_back(0);
        if (c == kCategoryCashDesk || !IsCategoryUnlocked(c) || !IsFootprintCategory(c) ||
            GroupOfWish(c) == WishGroup::kFitting)
            continue;
        auto demand = std::make_unique<CategoryDemand>();
        demand->category = c;
        const int32_t checkout = GetCheckoutCategory(c);
        // A cash-desk checkout is stored as -1.
        demand->checkoutCategory = checkout == kCategoryCashDesk ? -1 : checkout;
        demand->weight = scenario_.GetCategoryWeight(c);
        categories_.categoryDemand.push_back(std::move(demand));
    }
    // Heaviest first; a swap only for a strictly lighter first entry keeps equal weights in order.
    for (size_t pass = 1; pass < categories_.categoryDemand.size(); ++pass)
        for (size_t i = 0; i + pass < categories_.categoryDemand.size(); ++i)
            if (categories_.categoryDemand[i]->weight < categories_.categoryDemand[i + 1]->weight)
                std::swap(categories_.categoryDemand[i], categories_.categoryDemand[i + 1]);
    return 0;
}

// Draws the background picture again when the level or mode changed since it was last drawn. Returns 0.
int32_t Level::RefreshBackground() {
    // Compares against the values cached at the last redraw; on a match nothing is loaded.
    if (s_backgroundLevel == g_currentLevel && s_backgroundReview == g_reviewMode &&
        s_backgroundFreePlay == g_freePlayMode)
        return 0;
    s_backgroundLevel = g_currentLevel;
    s_backgroundReview = g_reviewMode;
    s_backgroundFreePlay = g_freePlayMode;
    TextureManager* textures = GetServices().textures;
    // Without a texture manager the id becomes -1, and Reload runs only when the id resolves to a
    // texture.
    street_.backgroundTexture = textures ? textures->FindTexture(kBackgroundTextureName) : -1;
    if (Texture* texture = textures ? textures->GetTexture(street_.backgroundTexture) : nullptr)
        texture->Reload();
    return 0;
}

int32_t Level::PushPlayScreen() {
    // Without a game object no screen is pushed, and 0 is still returned.
    if (!g_game) return 0;
    // Here free play is tested before review, the opposite order from Start.
    const int32_t screen = g_freePlayMode ? kScreenStartFreePlay
                           : g_reviewMode ? kScreenStartViewLevel
                                          : kScreenStartLevel;
    g_game->PushScreen(screen, nullptr);
    return 0;
}
