/*
 * Builds a shop object from its type and orientation and keeps the level-wide effects of its state
 * in step: shop points follow the built flag, and a restock empties the service slots. The type is
 * fetched from the catalogue on each call through GetType, so every method returns early with its
 * neutral result when the type or the current level is missing. The tile methods fetch the
 * footprint and front-row tiles through the level, then set per-tile flags or register the
 * object's id on them; each flag method first adds the id to the level's blocking devices.
 */
#include "world/placed_object.h"

#include <cmath>

#include "base/cue_ids.h"
#include "base/services.h"
#include "game/game_data.h"
#include "game/object_category.h"
#include "game/object_type.h"
#include "level/level.h"
#include "level/tile_size.h"
#include "world/customer.h"
#include "world/floor_tile.h"

int32_t PlacedObject::unownedIdCounter_ = 0;
int32_t PlacedObject::nextLevelId_ = 0;

namespace {

constexpr float kFittingRoomAnimPhase = 0.5f;
constexpr float kFullNoveltyScale = 11.0f;

// Maps any integer onto 0..3, negatives included: -1 gives (-1 + 4) % 4 = 3, and 5 gives 1.
int32_t NormalOrientation(int32_t orientation) {
    return ((orientation % 4) + 4) % 4;
}

}  // namespace

PlacedObject::PlacedObject(int32_t tileX, int32_t tileY, int32_t typeId, int32_t orientation,
                           const PlacementColour& colour)
    : red_(colour.r),
      green_(colour.g),
      blue_(colour.b),
      orientation_(NormalOrientation(orientation)),
      typeId_(typeId),
      tileX_(tileX),
      tileY_(tileY) {
    Level* level = Level::Current();
    novelty_ = level ? level->GetScenario()->GetNoveltyTime() : LevelScenario::kDefaultNoveltyTime;
    noveltyScale_ = kFullNoveltyScale;
    queue_.reserve(20);
    slots_.reserve(2);
    id_ = level ? level->NewDeviceId() : unownedIdCounter_++;

    if (const ObjectType* type = GetType()) {
        if (HasAnimatedSection(type->category_)) {
            sectionAnim_ = 0;
            sectionAnimPhase_ = 0.0f;
        }
        if (type->category_ == kCategoryFittingRoom) animPhase_ = kFittingRoomAnimPhase;
        if (type->stockSize_ > 0) stock_ = type->stockSize_;
        // An odd orientation swaps the type's extents: a type 2 wide and 1 deep stands at
        // orientation 1 with width_ 1 and depth_ 2.
        const bool odd = orientation_ % 2 != 0;
        depth_ = odd ? type->width_ : type->depth_;
        width_ = odd ? type->depth_ : type->width_;
        for (int32_t k = 0; k < type->serviceSlots_; ++k) slots_.push_back(std::make_unique<ServiceSlot>());
        // MarkBuilt runs SyncShopPoints, so an instantly built object adds its shop points here,
        // before position_ is set.
        if (type->buildTime_ <= 0.0f) MarkBuilt();
    }
    // Without a level position_ stays at the origin.
    if (level) position_ = level->TileToWorld(tileX, tileY);
}

PlacedObject::~PlacedObject() = default;

const ObjectType* PlacedObject::GetType() const {
    return GetServices().gameData ? GetServices().gameData->GetObjectType(typeId_) : nullptr;
}

// ---- Life ----

HRESULT PlacedObject::CopyStateFrom(const PlacedObject* other) {
    if (!other) return E_FAIL;
    useCount_ = other->useCount_;
    sectionAnim_ = other->sectionAnim_;
    sectionAnimPhase_ = other->sectionAnimPhase_;
    sectionIdleTime_ = other->sectionIdleTime_;
    deskIdleTime_ = other->deskIdleTime_;
    deskAnim_ = other->deskAnim_;
    red_ = other->red_;
    green_ = other->green_;
    blue_ = other->blue_;
    animPhase_ = other->animPhase_;
    signAlpha_ = other->signAlpha_;
    restocking_ = other->restocking_;
    restockElapsed_ = other->restockElapsed_;
    outOfStock_ = other->outOfStock_;
    stock_ = other->stock_;
    buildProgress_ = other->buildProgress_;
    built_ = other->built_;
    buildElapsed_ = other->buildElapsed_;
    // shopPointsAdded_ is not copied, so this sync adds the type's points when the copied state is
    // built and none were added yet, or takes back points this object already added when the
    // copied state is unbuilt.
    SyncShopPoints();
    return 0;
}

int32_t PlacedObject::GetUserFacing() const {
    // The facing is the orientation turned back by one step: orientation 0 gives 3, and 1 gives 0.
    static constexpr int32_t kFacing[4] = {3, 0, 1, 2};
    return kFacing[NormalOrientation(orientation_)];
}

void PlacedObject::GetFootprintCentre(D3DXVECTOR3* out) const {
    if (!out) return;
    *out = position_;
    Level* level = Level::Current();
    const float hw = level ? level->GetHalfTileWidth() : kHalfTileWidth;
    const float hh = level ? level->GetHalfTileHeight() : kHalfTileHeight;
    // Each extra tile of width moves the centre by half of (-hw, -hh) and each extra tile of depth
    // by half of (hw, -hh); width_ 3 moves x by -hw and y by -hh.
    if (width_ > 1) {
        out->x += 0.5f * -hw * static_cast<float>(width_ - 1);
        out->y += 0.5f * -hh * static_cast<float>(width_ - 1);
    }
    if (depth_ > 1) {
        out->x += 0.5f * hw * static_cast<float>(depth_ - 1);
        out->y += 0.5f * -hh * static_cast<float>(depth_ - 1);
    }
}

int32_t PlacedObject::MarkBuilt() {
    built_ = 1;
    SyncShopPoints();
    return 0;
}

void PlacedObject::SyncShopPoints() {
    Level* level = Level::Current();
    if (!level) return;
    // A zero shopPointsAdded_ marks "nothing added", so the level counts each object's points at
    // most once, and a type with 0 shop points never adds any.
    if (built_ != 0 && shopPointsAdded_ == 0.0f) {
        const ObjectType* type = GetType();
        if (!type || type->shopPoints_ == 0) return;
        shopPointsAdded_ = static_cast<float>(type->shopPoints_);
        level->AddShopPoints(shopPointsAdded_);
    } else if (built_ == 0 && shopPointsAdded_ != 0.0f) {
        level->SubtractShopPoints(shopPointsAdded_);
        shopPointsAdded_ = 0.0f;
    }
}

// ---- Restock ----

int32_t PlacedObject::StartRestock(int32_t quiet, int32_t automatic) {
    const ObjectType* type = GetType();
    if (!type || type->serviceSlots_ < 1 || type->stockSize_ < 1) return 0;
    outOfStock_ = 1;
    restocking_ = 1;
    const float restockTime = type->restockTime_;
    // The stock left counts as restock time already done: with 5 of 10 in stock and a restock time
    // of 8, elapsed is 4 and progress 0.5.
    restockElapsed_ =
        static_cast<float>(stock_) * (1.0f / static_cast<float>(type->stockSize_)) * restockTime;
    restockProgress_ = restockTime != 0.0f ? restockElapsed_ / restockTime : 0.0f;
    ClearServiceSlots();
    if (quiet == 0 && automatic == 0) Level::PlayCueAt(kCueObjectReload2, position_);
    return 0;
}

int32_t PlacedObject::ClearServiceSlots() {
    Level* level = Level::Current();
    // Each slot's customer loses its target before the slot is reset to a free default; without a
    // level the slots are still reset.
    for (const auto& slot : slots_) {
        if (level)
            if (Customer* customer = level->FindCustomer(slot->customerId)) customer->target_ = -1;
        *slot = ServiceSlot{};
    }
    return 0;
}

// ---- Tiles ----

std::vector<FloorTile*> PlacedObject::FootprintTiles(Level& level) const {
    std::vector<FloorTile*> tiles;
    for (const TilePos& p : level.FootprintCoords(tileX_, tileY_, width_, depth_))
        if (FloorTile* tile = level.TileAt(p.x, p.y)) tiles.push_back(tile);
    return tiles;
}

std::vector<FloorTile*> PlacedObject::FrontTiles(Level& level) const {
    std::vector<FloorTile*> tiles;
    const ObjectType* type = GetType();
    // Only a type with a negative service slot count gets no front tiles; front tiles of kind
    // kTileNone are left out below.
    if (!type || type->serviceSlots_ < 0) return tiles;
    for (const TilePos& p : level.FrontRowCoords(tileX_, tileY_, width_, depth_, orientation_))
        if (FloorTile* tile = level.TileAt(p.x, p.y); tile && tile->kind_ != kTileNone) tiles.push_back(tile);
    return tiles;
}

int32_t PlacedObject::RegisterOnFrontTiles() {
    Level* level = Level::Current();
    const ObjectType* type = GetType();
    if (!level || !type || type->IsDecoration()) return 0;
    // Each call appends the id again, even on tiles that already hold it.
    for (FloorTile* tile : FrontTiles(*level)) tile->frontDeviceIds_.push_back(id_);
    return 0;
}

int32_t PlacedObject::UpdateCategoryStats() {
    Level* level = Level::Current();
    const ObjectType* type = GetType();
    // Only non-decoration types with a negative service slot count get past this test.
    if (!level || !type || type->IsDecoration() || type->serviceSlots_ >= 0) return 0;
    level->NotifyTilesOfDevice(id_);
    level->SetCategoryActive(type->category_);
    return 0;
}

int32_t PlacedObject::FlagFootprint() {
    Level* level = Level::Current();
    if (!level) return 0;
    level->AddBlockingDevice(id_);
    for (FloorTile* tile : FootprintTiles(*level)) tile->objectFootprint_ = 1;
    return 0;
}

int32_t PlacedObject::FlagFacingWalls() {
    Level* level = Level::Current();
    if (!level) return 0;
    level->AddBlockingDevice(id_);
    for (FloorTile* tile : FootprintTiles(*level))
        for (const auto& slot : tile->wallSlots_)
            if (Level::WallSideOfElement(slot->elementKind) == orientation_) slot->wallObjectMoving = 1;
    return 0;
}

int32_t PlacedObject::FlagFootprintAndFront() {
    Level* level = Level::Current();
    if (!level) return 0;
    level->AddBlockingDevice(id_);
    // A tile flagged here no longer looks up its device in FindDrawGroup, so it is drawn as a
    // group of one.
    for (FloorTile* tile : FootprintTiles(*level)) tile->footprintAndFront_ = 1;
    for (FloorTile* tile : FrontTiles(*level)) tile->footprintAndFront_ = 1;
    return 0;
}
