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
#include "game/object_type.h"
#include "game/player_profile.h"
#include "game/save_names.h"
#include "game/screen_factory.h"
#include "game/stored_sprite_ids.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "level/floor_tile_record.h"
#include "level/level.h"
#include "level/saved_layout.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

namespace {

constexpr const char* kLayoutExtension = ".qvn";
constexpr const char* kBackgroundTextureName = "BackgroundTexture01";

// The HUD buttons in list order.
enum HudButtonIndex : int32_t {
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

constexpr int32_t kNoTooltip = -1;
constexpr float kTooltipDelay = 0.5f;
constexpr float kScrollButtonWidth = 20.0f;
constexpr float kScrollButtonHeight = 56.0f;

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
    {13, 379, 56, 56, false, &GetServices().sprites.menuDiscard01H, nullptr, &GetServices().sprites.menuDiscard01E, 49},
    {14, 444, 62, 62, false, &GetServices().sprites.menuRotate01H, nullptr, &GetServices().sprites.menuRotate01E, 50},
    {14, 518, 68, 68, true, &GetServices().sprites.menuHammer01H, nullptr, &GetServices().sprites.menuHammer01E, 51},
    {624, 447, 28, 30, true, &GetServices().sprites.menuPause01H, &GetServices().sprites.menuPause01P, nullptr, 52},
    {650, 439, 44, 46, true, &GetServices().sprites.menuPlay01H, &GetServices().sprites.menuPlay01P, nullptr, 53},
    {692, 447, 28, 30, true, &GetServices().sprites.menuFastplay01H, &GetServices().sprites.menuFastplay01P, nullptr, 54},
    {0, 0, kScrollButtonWidth, kScrollButtonHeight, true, &GetServices().sprites.menuPrev01H, nullptr, &GetServices().sprites.menuPrev01E,
     kNoTooltip},
    {0, 0, kScrollButtonWidth, kScrollButtonHeight, true, &GetServices().sprites.menuNext01H, nullptr, &GetServices().sprites.menuNext01E,
     kNoTooltip},
    {733, 12, 56, 56, true, &GetServices().sprites.menuExit01H, nullptr, &GetServices().sprites.menuExit01E, 67},
};

// Shop-class bands: band k begins at 50 x 2^k shown shop points.
constexpr int32_t kShopClassBands = 11;
constexpr float kFirstClassThreshold = 50.0f;
constexpr float kClassSpeedStep = 0.1f;
constexpr float kClassSpendStep = 0.03f;

// The start bonus of a campaign level is up to this share of the start money.
constexpr float kStartBonusShare = 0.1f;

// Categories that never stand in the demand list: the cash desk, and the fitting rooms that follow a
// purchase of clothes, fashion or shoes.
constexpr int32_t kCashDeskCategory = 3;
constexpr int32_t kFollowUpCategories[] = {2, 10, 12};

constexpr float kIdleTipDelay = 30.0f;

// Kinds of stored object, by the tool that places them.
enum StoredObjectKind : int32_t { kStoredFloorItem, kStoredDevice, kStoredWallItem };

int32_t TextureId(const int32_t* id) {
    return id ? *id : -1;
}

bool IsFollowUpCategory(int32_t category) {
    for (int32_t c : kFollowUpCategories)
        if (c == category) return true;
    return false;
}

const ObjectType* CatalogType(int32_t typeId) {
    return GetServices().gameData && typeId >= 0 ? GetServices().gameData->GetObjectType(typeId) : nullptr;
}

}  // namespace

// ---- The three starts ----

void Level::Start() {
    if (g_reviewMode) {
        StartReview();
        return;
    }
    if (g_freePlayMode) {
        StartFreePlay();
        return;
    }
    RunStart(StartVariant::Campaign);
}

int32_t Level::StartReview() {
    return RunStart(StartVariant::Review);
}

int32_t Level::StartFreePlay() {
    return RunStart(StartVariant::FreePlay);
}

int32_t Level::RunStart(StartVariant variant) {
    g_levelLoading = 1;
    const bool review = variant == StartVariant::Review;
    ResetForStart(review ? 0 : 1, review ? 0.0f : kIdleTipDelay);

    const PlayerProfile* player = CurrentPlayer();
    EnableHints(player ? player->hints_ : 1);
    hintsFade_ = hintsOn_ ? 0.0f : 1.0f;
    BuildHudButtons();  // the highlights and the focus circle are clear after the reset

    ReadStartPlayer(variant);
    if (variant == StartVariant::Campaign && g_currentLevel < g_tutorialLevelCount) {
        idleTipsOn_ = 0;
        idleTipShowTimer_ = 0.0f;
        idleTipDelay_ = 0.0f;
    }
    ReadStartLayout(variant);

    for (int32_t c = 0; c < kCategoryCount; ++c)
        unlockedCategories_.push_back(GetServices().gameData ? GetServices().gameData->HasTypeForCategory(c, g_currentLevel) : 0);
    BuildShopClassTable();

    BuildStreet();
    ChargeStoredCoverings();
    BuildSubCellOrder();
    BuildCatalogTabs();
    PlaceStoredObjects();
    BuildPathMaps();
    BuildCategoryDemand();

    // The sign and firework timers and the hint-12 timer stand at their start values since the reset.
    shownShopPoints_ = shopPoints_;
    shopPointsStep_ = 0.0f;
    RefreshSelectionPanels();
    shopPointsTarget_ = scenario_.shopPointsTarget_;

    SetStartMoney(StartMoneyFor(variant));
    effects_.clear();  // the money texts of the stored objects' charges
    RefreshBackground();
    PushPlayScreen();

    if (variant == StartVariant::Review) speedMode_ = kSpeedNormal;
    if (variant == StartVariant::FreePlay) SaveFreePlayShop();
    g_levelLoading = 0;
    return 0;
}

void Level::ReadStartPlayer(StartVariant variant) {
    const PlayerProfile* player = CurrentPlayer();
    if (!player) return;
    tabNoticePending_ = player->tabsNotice_;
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

void Level::ReadStartLayout(StartVariant variant) {
    if (variant == StartVariant::Review) {
        LoadReviewLayout();
        return;
    }
    const bool freePlay = variant == StartVariant::FreePlay;
    // A level index the lists do not know names no layout: the street stays empty.
    const char* name = !GetServices().gameData ? nullptr
                       : freePlay  ? GetServices().gameData->GetFreeLevelLayoutName(g_currentLevel)
                                   : GetServices().gameData->GetLevelLayoutName(g_currentLevel);
    if (!name) return;
    const std::string basePath = std::string(name) + kLayoutExtension;
    std::string path = basePath;
    if (freePlay) {
        const PlayerProfile* player = CurrentPlayer();
        if (player) path = FreePlaySavePath(player->name_, g_currentLevel);
        if (!player || !GetServices().files->FileExists(path.c_str()) || g_freePlayRestart) {
            g_freePlayRestart = 0;
            path = basePath;
        }
    }
    LoadSavedLayout(*this, path.c_str(), basePath.c_str());
    ApplyScenario();
}

float Level::StartMoneyFor(StartVariant variant) const {
    const float startMoney = static_cast<float>(scenario_.startMoney_);
    switch (variant) {
        case StartVariant::Review:
            return 0.0f;
        case StartVariant::FreePlay:
            return startMoney;
        case StartVariant::Campaign:
            break;
    }
    if (g_currentLevel < g_tutorialLevelCount) return startMoney;
    // Drawn once per visit from the map: a restart keeps the bonus.
    if (g_startMoneyBonus < 0.0f)
        g_startMoneyBonus = std::ceil(static_cast<float>(RandomFloat(startMoney * kStartBonusShare)));
    return startMoney + g_startMoneyBonus;
}

// ---- What the start builds ----

void Level::BuildHudButtons() {
    const TextTable* texts = GetServices().texts;
    for (int32_t i = 0; i < kHudButtonCount; ++i) {
        const HudButtonSpec& spec = kHudButtons[i];
        HudButton* button = AddHudButton();
        button->x = spec.x;
        button->y = spec.y;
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
        button->SetTooltipLines(lines ? *lines : std::vector<std::string>());
    }
}

void Level::BuildShopClassTable() {
    shopClassTable_.clear();
    shopClassTable_.push_back(std::make_unique<ShopClassThreshold>());
    float threshold = kFirstClassThreshold, speed = 1.0f, spend = 1.0f;
    for (int32_t k = 1; k < kShopClassBands; ++k) {
        threshold = RoundNearest(threshold * 2.0f);
        speed += kClassSpeedStep;
        spend += kClassSpendStep;
        auto band = std::make_unique<ShopClassThreshold>();
        band->threshold = threshold;
        band->speedFactor = speed;
        band->spendFactor = 1.0f / spend;
        shopClassTable_.push_back(std::move(band));
    }
}

void Level::BuildSubCellOrder() {
    const int32_t n = g_subCellsPerTile;
    subCellOrder_.clear();
    for (int32_t s = 2 * n - 2; s >= 0; --s)
        for (int32_t a = 0; a < n; ++a)
            for (int32_t b = 0; b < n; ++b)
                if (a + b == s) subCellOrder_.push_back(GridPoint{b, a});
}

void Level::ChargeType(int32_t typeId) {
    const ObjectType* type = CatalogType(typeId);
    if (!type) return;
    SpendMoney(static_cast<float>(type->price_), 0.0f, D3DXVECTOR3(0.0f, 0.0f, 0.0f), 0, type->shopPoints_,
               1);
    AddShopPoints(static_cast<float>(type->shopPoints_));
}

void Level::ChargeStoredCoverings() {
    for (int32_t x = 0; x < columns_; ++x)
        for (int32_t y = 0; y < rows_; ++y) {
            const size_t index = static_cast<size_t>(x * rows_ + y);
            if (index >= layoutRecords_.size() || !layoutRecords_[index]) continue;
            const FloorTile* tile = TileAt(x, y);
            if (!tile) continue;
            for (const auto& slot : tile->wallSlots_) ChargeType(slot->coveringType);
            ChargeType(tile->floorCovering_.typeId);
        }
}

void Level::PlaceStoredObject(int32_t x, int32_t y, int32_t typeId, int32_t kind) {
    const ObjectType* type = CatalogType(typeId);
    // A stored object stands only where a player could have put it.
    int32_t fits = 0;
    if (kind == kStoredFloorItem) fits = CanPlaceFloorItem(x, y, type);
    if (kind == kStoredDevice) fits = CanPlaceDevice(x, y, type);
    if (kind == kStoredWallItem) fits = CanPlace(x, y, type);
    ClearPlacementFlags();
    if (!fits) return;
    int32_t id = -1;
    if (kind == kStoredFloorItem) id = PlaceFloorItem(x, y, typeId);
    if (kind == kStoredDevice) id = PlaceDevice(x, y, typeId);
    if (kind == kStoredWallItem) id = PlaceWallItem(x, y, typeId);
    if (PlacedObject* placed = FindDevice(id)) placed->MarkBuilt();
}

void Level::PlaceStoredObjects() {
    for (const auto& record : layoutRecords_) {
        if (!record) continue;
        const FloorTileRecord& r = *record;
        if (r.floorObjectType >= 0) {
            SetDefaultColor(r.floorObjectR, r.floorObjectG, r.floorObjectB);
            floorToolRotation_ = r.floorObjectRotation;
            PlaceStoredObject(r.x, r.y, r.floorObjectType, kStoredFloorItem);
        }
        if (r.deviceType >= 0) {
            SetDefaultColor(r.deviceR, r.deviceG, r.deviceB);
            deviceToolRotation_ = r.deviceRotation;
            PlaceStoredObject(r.x, r.y, r.deviceType, kStoredDevice);
        }
        for (const auto& wall : r.wallRecords) {
            if (!wall || wall->wallObjectType < 0) continue;
            SetDefaultColor(wall->wallObjectR, wall->wallObjectG, wall->wallObjectB);
            wallToolSide_ = wall->wallObjectSide;
            PlaceStoredObject(r.x, r.y, wall->wallObjectType, kStoredWallItem);
        }
    }
}

void Level::ClearPlacementFlags() {
    blockingList_.clear();
    for (const auto& tile : tiles_) {
        tile->placementHighlight_ = tile->devicePreviewDraw_ = 0;
        tile->floorToolCover_ = tile->floorToolDraw_ = 0;
        for (const auto& slot : tile->wallSlots_) slot->wallToolCovered = slot->wallToolTarget = 0;
    }
}

// ---- Demand, background and briefing ----

int32_t Level::BuildCategoryDemand() {
    categoryDemand_.clear();
    categoryCounters_.clear();
    for (int32_t c = 0; c < kCategoryCount; ++c) {
        categoryCounters_.push_back(0);
        if (c == kCashDeskCategory || !IsCategoryUnlocked(c) || !IsFootprintCategory(c) ||
            IsFollowUpCategory(c))
            continue;
        auto demand = std::make_unique<CategoryDemand>();
        demand->category = c;
        const int32_t checkout = GetCheckoutCategory(c);
        demand->checkoutCategory = checkout == kCashDeskCategory ? -1 : checkout;
        demand->weight = scenario_.GetCategoryWeight(c);
        categoryDemand_.push_back(std::move(demand));
    }
    // Heaviest first; a swap only for a strictly lighter first entry keeps equal weights in order.
    for (size_t pass = 1; pass < categoryDemand_.size(); ++pass)
        for (size_t i = 0; i + pass < categoryDemand_.size(); ++i)
            if (categoryDemand_[i]->weight < categoryDemand_[i + 1]->weight)
                std::swap(categoryDemand_[i], categoryDemand_[i + 1]);
    return 0;
}

int32_t Level::RefreshBackground() {
    if (s_backgroundLevel == g_currentLevel && s_backgroundReview == g_reviewMode &&
        s_backgroundFreePlay == g_freePlayMode)
        return 0;
    s_backgroundLevel = g_currentLevel;
    s_backgroundReview = g_reviewMode;
    s_backgroundFreePlay = g_freePlayMode;
    TextureManager* textures = GetServices().textures;
    backgroundTexture_ = textures ? textures->FindTexture(kBackgroundTextureName) : -1;
    if (Texture* texture = textures ? textures->GetTexture(backgroundTexture_) : nullptr) texture->Reload();
    return 0;
}

int32_t Level::PushPlayScreen() {
    if (!g_game) return 0;
    const int32_t screen = g_freePlayMode ? kScreenStartFreePlay
                           : g_reviewMode ? kScreenStartViewLevel
                                          : kScreenStartLevel;
    g_game->PushScreen(screen, nullptr);
    return 0;
}
