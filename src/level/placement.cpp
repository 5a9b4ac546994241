// Placement: the footprint and front-row walks, the three tools' tests that flag the preview, and the
// placement operations with their prices, displacements and refunds.
#include <algorithm>

#include "game/floor_covering_family.h"
#include "game/formatting.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "level/level.h"
#include "level/level_steps.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

namespace {

// Folds any integer into 0..3, negatives too: -1 gives ((-1 % 4) + 4) % 4 = 3, and 6 gives 2.
int32_t Rotation(int32_t r) {
    return ((r % 4) + 4) % 4;
}

// Folds any integer into 0 or 1 in the same way: -3 gives ((-1) + 2) % 2 = 1.
int32_t WallSide(int32_t side) {
    return ((side % 2) + 2) % 2;
}

// The type's footprint (width, depth) for an orientation.
std::pair<int32_t, int32_t> Footprint(const ObjectType& type, int32_t orientation) {
    // An odd orientation, negative ones included (their % 2 is -1), swaps the two sizes. A 2 x 3
    // type at orientation 1 covers 3 x 2 tiles.
    if (orientation % 2 != 0) return {type.depth_, type.width_};
    return {type.width_, type.depth_};
}

// Returns null for a negative id or when no game data is loaded. Otherwise it returns
// GetObjectType's answer, which callers still test for null.
const ObjectType* TypeOf(int32_t typeId) {
    if (typeId < 0 || !GetServices().gameData) return nullptr;
    return GetServices().gameData->GetObjectType(typeId);
}

}  // namespace

// ---- Walks ----

TilePos Level::StepCoords(TilePos from, int32_t direction, int32_t steps) const {
    // Applies NeighbourCoords once per step, so zero or negative steps return `from` unchanged.
    for (int32_t k = 0; k < steps; ++k) from = NeighbourCoords(direction, from.x, from.y);
    return from;
}

// Footprint of w x d tiles from its origin: for a = 0 .. w - 1 the row that starts at the origin moved
// a times in direction 3, with its tiles 0 .. d - 1 steps in direction 0. Coordinates may lie outside.
std::vector<TilePos> Level::FootprintCoords(int32_t x, int32_t y, int32_t w, int32_t d) const {
    // Holds w * d entries, row by row. For w = 2, d = 2 they are the origin, origin+up-right,
    // origin+up-left, then origin+up-left+up-right. The list is empty when w or d is 0 or less.
    std::vector<TilePos> coords;
    for (int32_t a = 0; a < w; ++a) {
        const TilePos row = StepCoords(TilePos{x, y}, kUpLeft, a);
        for (int32_t b = 0; b < d; ++b) coords.push_back(StepCoords(row, kUpRight, b));
    }
    return coords;
}

// The row of tiles before a footprint's front side for a rotation (taken modulo 4).
std::vector<TilePos> Level::FrontRowCoords(int32_t x, int32_t y, int32_t w, int32_t d,
                                           int32_t rotation) const {
    std::vector<TilePos> coords;
    const TilePos origin{x, y};
    // Each case gives the strip along one side. Rotation 0 gives the d tiles one step down-right
    // of the up-right edge through the origin. Rotation 1 gives the w tiles one step down-left of
    // the up-left edge. Rotation 2 gives the d tiles just past the far up-left end. Rotation 3
    // gives the w tiles just past the far up-right end.
    switch (Rotation(rotation)) {
        case 3:
            for (int32_t a = 0; a < w; ++a)
                coords.push_back(StepCoords(StepCoords(origin, kUpRight, d), kUpLeft, a));
            break;
        case 2:
            for (int32_t b = 0; b < d; ++b)
                coords.push_back(StepCoords(StepCoords(origin, kUpLeft, w), kUpRight, b));
            break;
        case 1:
            for (int32_t a = 0; a < w; ++a)
                coords.push_back(StepCoords(StepCoords(origin, kUpLeft, a), kDownLeft, 1));
            break;
        default:
            for (int32_t b = 0; b < d; ++b)
                coords.push_back(StepCoords(StepCoords(origin, kUpRight, b), kDownRight, 1));
            break;
    }
    return coords;
}

// The first tile of that row, also for an empty footprint.
TilePos Level::FirstFrontCoords(int32_t x, int32_t y, int32_t w, int32_t d, int32_t rotation) const {
    // Matches the a = 0 or b = 0 entry of FrontRowCoords for the same rotation. It still has a
    // value when w or d is 0 and that row would be empty.
    const TilePos origin{x, y};
    switch (Rotation(rotation)) {
        case 3:
            return StepCoords(origin, kUpRight, d);
        case 2:
            return StepCoords(origin, kUpLeft, w);
        case 1:
            return StepCoords(origin, kDownLeft, 1);
        default:
            return StepCoords(origin, kDownRight, 1);
    }
}

// ---- Tests ----

bool LevelPlacementSteps::FootprintFits(const Level& level, const std::vector<TilePos>& coords, int32_t kind,
                                        bool entranceFree) {
    // Each position must be a tile on the map of the given kind. With entranceFree it must also
    // have entrance_ 0. An empty list passes, because all_of over nothing is true.
    return std::all_of(coords.begin(), coords.end(), [&](const TilePos& p) {
        const FloorTile* tile = level.TileAt(p.x, p.y);
        return tile && tile->kind_ == kind && (!entranceFree || tile->entrance_ == 0);
    });
}

// The placement tests of the three tools: 1 when it fits (the preview flags set), else 0.
int32_t Level::CanPlaceDevice(int32_t x, int32_t y, const ObjectType* type) {
    // Cleared before any early return, so a refused spot leaves the list empty rather than holding
    // the last test's ids.
    tools_.blockingList.clear();
    if (!type) return 0;
    const auto [w, d] = Footprint(*type, tools_.deviceToolRotation);
    // A footprint of depth d is refused when y is below d - 1: with d = 3, y must be at least 2.
    if (y + 1 < d) return 0;
    const std::vector<TilePos> footprint = FootprintCoords(x, y, w, d);
    if (!LevelPlacementSteps::FootprintFits(*this, footprint, kTileFloor, true)) return 0;
    std::vector<TilePos> front;
    // Only types with serviceSlots_ of 0 or more get a front row. For the rest `front` stays empty
    // and the next test passes at once.
    if (type->serviceSlots_ >= 0) front = FrontRowCoords(x, y, w, d, tools_.deviceToolRotation);
    if (!LevelPlacementSteps::FootprintFits(*this, front, kTileFloor, true)) return 0;
    // In the way is every device the preview overlaps, as the street's drawing names it: one standing on
    // these tiles, and one whose customers stand on them. The click asks this list, so it refuses what the
    // preview shows as refused; left out, the second kind was named in red by the preview and then sold by
    // the click (the shop's last cash desk kept, with its customers' place built over).
    const auto inTheWay = [&](const FloorTile& tile) {
        if (tile.deviceId_ >= 0) tools_.blockingList.push_back(tile.deviceId_);
        tools_.blockingList.insert(tools_.blockingList.end(), tile.frontDeviceIds_.begin(),
                                   tile.frontDeviceIds_.end());
    };
    // Flags are set only after both tests passed, so a refused spot marks nothing. TileAt is not
    // null-tested here because FootprintFits already found every tile. A device on several tiles
    // is pushed once per tile, so the list can repeat an id.
    for (const TilePos& p : footprint) {
        FloorTile* tile = TileAt(p.x, p.y);
        tile->placementHighlight_ = 1;
        tile->devicePreviewDraw_ = 1;
        inTheWay(*tile);
    }
    // Front tiles get only placementHighlight_, not devicePreviewDraw_, and their occupants join
    // the same blocking list.
    for (const TilePos& p : front) {
        FloorTile* tile = TileAt(p.x, p.y);
        tile->placementHighlight_ = 1;
        inTheWay(*tile);
    }
    return 1;
}

int32_t Level::CanPlaceFloorItem(int32_t x, int32_t y, const ObjectType* type) {
    tools_.blockingList.clear();
    if (!type) return 0;
    const auto [w, d] = Footprint(*type, tools_.floorToolRotation);
    // Uses the same depth rule as devices. Entrances are not tested here (entranceFree is false).
    if (y + 1 < d) return 0;
    const std::vector<TilePos> footprint = FootprintCoords(x, y, w, d);
    if (!LevelPlacementSteps::FootprintFits(*this, footprint, kTileFloor, false)) return 0;
    // A floor covering (floorObject_ 0) fits with no tile flagged and an empty blocking list.
    // PlaceFloorCovering replaces it tile by tile, without object ids.
    if (type->floorObject_ == 0) return 1;
    for (const TilePos& p : footprint) {
        FloorTile* tile = TileAt(p.x, p.y);
        tile->floorToolCover_ = 1;
        tile->floorToolDraw_ = 1;
        if (tile->floorObjectId_ >= 0) tools_.blockingList.push_back(tile->floorObjectId_);
    }
    return 1;
}

int32_t Level::CanPlace(int32_t x, int32_t y, const ObjectType* type) {
    tools_.blockingList.clear();
    if (!type) return 0;
    // The folded side (0 or 1) also serves as the orientation, so side 1 swaps width and depth.
    const int32_t side = WallSide(tools_.wallToolSide);
    const auto [w, d] = Footprint(*type, side);
    if (y + 1 < d) return 0;
    const bool covering = type->wallCovering_ != 0;
    // A slot fits when it lies on the tool's side. A covering accepts any wall element kind there;
    // an object needs a plain wall kind.
    const auto fits = [&](const TileWallElement& slot) {
        return WallSideOfElement(slot.elementKind) == side &&
               (covering ? IsWallElementKind(slot.elementKind) : IsPlainWallKind(slot.elementKind)) != 0;
    };
    const std::vector<TilePos> footprint = FootprintCoords(x, y, w, d);
    // Every footprint tile must be a wall tile and hold at least one fitting slot. A single tile
    // without one refuses the spot before any flag is set.
    if (!LevelPlacementSteps::FootprintFits(*this, footprint, kTileWall, false)) return 0;
    for (const TilePos& p : footprint) {
        const FloorTile* tile = TileAt(p.x, p.y);
        if (std::none_of(tile->wallSlots_.begin(), tile->wallSlots_.end(),
                         [&](const auto& s) { return fits(*s); }))
            return 0;
    }
    // Coverings return without flagging slots or filling the blocking list.
    if (covering) return 1;
    for (const TilePos& p : footprint) {
        FloorTile* tile = TileAt(p.x, p.y);
        // find_if cannot reach the end here, because the loop above proved each tile has a fitting
        // slot. Only the first fitting slot per tile is flagged.
        const auto slot = std::find_if(tile->wallSlots_.begin(), tile->wallSlots_.end(),
                                       [&](const auto& s) { return fits(*s); });
        (*slot)->wallToolCovered = 1;
        (*slot)->wallToolTarget = 1;
        if ((*slot)->wallObjectId >= 0) tools_.blockingList.push_back((*slot)->wallObjectId);
    }
    return 1;
}

// The preview overlap tests: they only read the tiles' flags.
int32_t Level::OverlapsDevicePreview(int32_t x, int32_t y, int32_t w, int32_t d, int32_t rotation) const {
    // A negative rotation tests the footprint alone; any other rotation adds the front row.
    // Positions off the map are skipped, and any one highlighted tile gives 1.
    std::vector<TilePos> coords = FootprintCoords(x, y, w, d);
    if (rotation >= 0) {
        const std::vector<TilePos> front = FrontRowCoords(x, y, w, d, rotation);
        coords.insert(coords.end(), front.begin(), front.end());
    }
    return std::any_of(coords.begin(), coords.end(),
                       [&](const TilePos& p) {
                           const FloorTile* tile = TileAt(p.x, p.y);
                           return tile && tile->placementHighlight_ != 0;
                       })
               ? 1
               : 0;
}

// Returns 1 as soon as one on-map footprint tile carries the floor tool's cover flag.
int32_t Level::FootprintHasFloorCoverFlag(int32_t x, int32_t y, int32_t w, int32_t d) const {
    for (const TilePos& p : FootprintCoords(x, y, w, d))
        if (const FloorTile* tile = TileAt(p.x, p.y); tile && tile->floorToolCover_ != 0) return 1;
    return 0;
}

// `side` is folded with WallSide, so any covered slot on that side counts, whichever slot CanPlace
// flagged.
int32_t Level::FootprintHasFlaggedWallSlot(int32_t x, int32_t y, int32_t w, int32_t d, int32_t side) const {
    for (const TilePos& p : FootprintCoords(x, y, w, d)) {
        const FloorTile* tile = TileAt(p.x, p.y);
        if (!tile) continue;
        for (const auto& slot : tile->wallSlots_)
            if (WallSideOfElement(slot->elementKind) == WallSide(side) && slot->wallToolCovered != 0)
                return 1;
    }
    return 0;
}

// ---- Placing ----

int32_t LevelPlacementSteps::TakeOverMovedDevice(Level& level, PlacedObject& placed,
                                                 std::vector<int32_t>& removals) {
    // Acts only while moving with a selected device, and returns 0 either way. The moved device's
    // state goes into the new object and its id is queued for removal. The selection then follows
    // the new object. When FindDevice finds nothing, nothing changes.
    if (!level.tools_.moving || level.tools_.selectedDevice < 0) return 0;
    if (PlacedObject* moved = level.FindDevice(level.tools_.selectedDevice)) {
        placed.CopyStateFrom(moved);
        removals.push_back(moved->id_);
        level.tools_.selectedDevice = placed.id_;
    }
    return 0;
}

PlacedObject& LevelPlacementSteps::AddPlacedObject(Level& level, int32_t x, int32_t y, int32_t typeId,
                                                   int32_t orientation, std::vector<int32_t>& removals) {
    // The object takes the current placement colour. The reference taken below stays valid after
    // AppendDevice takes the unique_ptr, because the object itself does not move.
    auto object = std::make_unique<PlacedObject>(
        x, y, typeId, orientation,
        PlacementColour{level.GetPlacementColorR(), level.GetPlacementColorG(), level.GetPlacementColorB()});
    PlacedObject& placed = *object;
    level.AppendDevice(std::move(object));
    removals.reserve(10);
    TakeOverMovedDevice(level, placed, removals);
    return placed;
}

void LevelPlacementSteps::PayForPlacedObject(Level& level, const PlacedObject& placed, const ObjectType& type,
                                             const std::vector<int32_t>& removals, RemovalKind kind) {
    // The tally starts at the new type's shop points, and each RemoveObject call subtracts what it
    // takes off. With price 100 and one removed object refunding 60, SpendMoney gets price 100 and
    // refund 60.
    int32_t tally = type.shopPoints_;
    int32_t refund = 0;
    for (const int32_t removed : removals) refund += RemoveObject(level, removed, false, &tally, kind);
    D3DXVECTOR3 anchor;
    placed.GetAnchor(&anchor);
    level.SpendMoney(static_cast<float>(type.price_), 0.0f, anchor, refund, tally, 0);
}

// The id of the new object, or -1.
int32_t Level::PlaceDevice(int32_t x, int32_t y, int32_t typeId) {
    // Builds its object inline rather than through AddPlacedObject, so it can also celebrate and
    // drop the path maps.
    const ObjectType* type = TypeOf(typeId);
    if (!type) return -1;
    auto object = std::make_unique<PlacedObject>(
        x, y, typeId, tools_.deviceToolRotation,
        PlacementColour{GetPlacementColorR(), GetPlacementColorG(), GetPlacementColorB()});
    // The celebration runs before the object is added to the level.
    if (IsUnlockTriggerCategory(type->category_)) CelebrateNewCatalogItems();
    PlacedObject& placed = *object;
    // The id is read before ownership moves into the level. `placed` stays usable afterwards, for
    // the same reason as in AddPlacedObject.
    const int32_t id = placed.id_;
    AppendDevice(std::move(object));
    // Path maps are dropped when a device is added, as RemoveObject does when one is removed.
    FreePathMaps();

    std::vector<int32_t> removals;
    removals.reserve(10);
    LevelPlacementSteps::TakeOverMovedDevice(*this, placed, removals);
    // Queues the device standing on the tile and every device whose front row uses it, then
    // empties that tile's front list.
    const auto displace = [&](FloorTile& tile) {
        if (tile.deviceId_ >= 0) removals.push_back(tile.deviceId_);
        removals.insert(removals.end(), tile.frontDeviceIds_.begin(), tile.frontDeviceIds_.end());
        tile.frontDeviceIds_.clear();
    };
    // Each on-map footprint tile gets the new id only after its old occupant is queued. A device
    // spanning several tiles is queued several times; RemoveDevice finds no index on the later
    // tries and returns 0, so it refunds once.
    for (const TilePos& p : FootprintCoords(x, y, placed.width_, placed.depth_))
        if (FloorTile* tile = TileAt(p.x, p.y)) {
            displace(*tile);
            tile->deviceId_ = id;
        }
    // The front row follows the object's own width, depth and orientation, as CanPlaceDevice did.
    if (type->serviceSlots_ >= 0)
        for (const TilePos& p : FrontRowCoords(x, y, placed.width_, placed.depth_, placed.orientation_))
            if (FloorTile* tile = TileAt(p.x, p.y)) displace(*tile);

    int32_t tally = 0;
    int32_t refund = 0;
    // The tally starts at 0 here and the type's points are added after the removals. The sum
    // matches PayForPlacedObject's.
    for (const int32_t removed : removals) refund += RemoveDevice(removed, false, &tally);
    street_.objectsChanged = 1;
    tally += type->shopPoints_;
    D3DXVECTOR3 anchor;
    placed.GetAnchor(&anchor);
    SpendMoney(static_cast<float>(type->price_), 0.0f, anchor, refund, tally, 0);
    return id;
}

int32_t LevelPlacementSteps::PlaceFloorCovering(Level& level, int32_t x, int32_t y, int32_t typeId,
                                                const ObjectType& type) {
    FloorTile* tile = level.TileAt(x, y);
    if (!tile) return -1;
    FloorCovering& covering = tile->floorCovering_;
    // A covering of the same family is only recoloured: no charge, and -1 is returned.
    if (FloorCoveringFamily(typeId) == FloorCoveringFamily(covering.typeId)) {
        covering.r = level.GetPlacementColorR(), covering.g = level.GetPlacementColorG(),
        covering.b = level.GetPlacementColorB();
        return -1;
    }
    D3DXVECTOR3 anchor;
    tile->GetFloorAnchor(&anchor);
    int32_t tally = 0, refund = 0;
    // When the old covering has a known type, its points are taken off and its price earned back.
    // This also makes the tally start negative.
    if (const ObjectType* old = TypeOf(covering.typeId)) {
        tally = -old->shopPoints_;
        refund = old->price_;
        level.SubtractShopPoints(static_cast<float>(old->shopPoints_));
        level.EarnMoney(static_cast<float>(old->price_), 0.0f, anchor, false, false, tally, 1);
    }
    covering = FloorCovering{typeId, level.GetPlacementColorR(), level.GetPlacementColorG(),
                             level.GetPlacementColorB()};
    // For example, an old covering with 5 points and price 40 and a new one with 8 points and
    // price 50 give tally -5 + 8 = 3. SpendMoney then gets price 50 and refund 40.
    tally += type.shopPoints_;
    level.SpendMoney(static_cast<float>(type.price_), 0.0f, anchor, refund, tally, 1);
    level.AddShopPoints(static_cast<float>(type.shopPoints_));
    return -2;
}

// The new floor object's id; -2 when a covering was bought; -1 when nothing was (also a recolouring).
int32_t Level::PlaceFloorItem(int32_t x, int32_t y, int32_t typeId) {
    const ObjectType* type = TypeOf(typeId);
    if (!type) return -1;
    // Types with floorObject_ 0 are coverings and take the per-tile path.
    if (type->floorObject_ == 0) return LevelPlacementSteps::PlaceFloorCovering(*this, x, y, typeId, *type);

    std::vector<int32_t> removals;
    const PlacedObject& placed =
        LevelPlacementSteps::AddPlacedObject(*this, x, y, typeId, tools_.floorToolRotation, removals);
    const int32_t id = placed.id_;
    // Each on-map tile hands its previous floor object to the removal list, then takes the new id.
    for (const TilePos& p : FootprintCoords(x, y, placed.width_, placed.depth_))
        if (FloorTile* tile = TileAt(p.x, p.y)) {
            if (tile->floorObjectId_ >= 0) removals.push_back(tile->floorObjectId_);
            tile->floorObjectId_ = id;
        }
    // FloorObject removals skip the last-cash-desk rule and leave the path maps alone.
    LevelPlacementSteps::PayForPlacedObject(*this, placed, *type, removals, RemovalKind::FloorObject);
    return id;
}

int32_t LevelPlacementSteps::PlaceWallCovering(Level& level, FloorTile& tile, int32_t typeId,
                                               const ObjectType& type) {
    const int32_t side = WallSide(level.tools_.wallToolSide);
    std::vector<int32_t> onSide;
    int32_t toPaper = 0;
    // onSide keeps the indices of slots on the tool's side. toPaper counts those whose covering
    // differs from the new type.
    for (size_t i = 0; i < tile.wallSlots_.size(); ++i)
        if (level.WallSideOfElement(tile.wallSlots_[i]->elementKind) == side) {
            onSide.push_back(static_cast<int32_t>(i));
            if (tile.wallSlots_[i]->coveringType != typeId) ++toPaper;
        }
    // The whole side is papered or none of it: the money must cover every slot's price.
    if (toPaper > 0 && level.cash_.money < static_cast<float>(toPaper) * static_cast<float>(type.price_))
        return -1;

    // result stays -1 when every slot on the side already had this covering, in which case they
    // are only recoloured.
    int32_t result = -1, tally = 0, refund = 0;
    for (const int32_t i : onSide) {
        TileWallElement& slot = *tile.wallSlots_[static_cast<size_t>(i)];
        if (slot.coveringType == typeId) {
            slot.coveringR = level.GetPlacementColorR(), slot.coveringG = level.GetPlacementColorG(),
            slot.coveringB = level.GetPlacementColorB();
            continue;
        }
        result = -2;
        D3DXVECTOR3 anchor;
        tile.GetElementAnchor(&anchor, i);
        // tally and refund are running sums over the slots, so each SpendMoney call receives the
        // totals reached so far.
        if (const ObjectType* old = TypeOf(slot.coveringType)) {
            tally -= old->shopPoints_;
            refund += old->price_;
            level.SubtractShopPoints(static_cast<float>(old->shopPoints_));
            level.EarnMoney(static_cast<float>(old->price_), 0.0f, anchor, false, false, tally, 1);
        }
        slot.coveringType = typeId;
        slot.coveringR = level.GetPlacementColorR(), slot.coveringG = level.GetPlacementColorG(),
        slot.coveringB = level.GetPlacementColorB();
        tally += type.shopPoints_;
        level.SpendMoney(static_cast<float>(type.price_), 0.0f, anchor, refund, tally, 1);
        level.AddShopPoints(static_cast<float>(type.shopPoints_));
    }
    return result;
}

// The new wall object's id; -2 when a wall covering was bought; -1 when nothing was.
int32_t Level::PlaceWallItem(int32_t x, int32_t y, int32_t typeId) {
    const ObjectType* type = TypeOf(typeId);
    if (!type) return -1;
    if (type->wallCovering_ != 0) {
        FloorTile* tile = TileAt(x, y);
        return tile ? LevelPlacementSteps::PlaceWallCovering(*this, *tile, typeId, *type) : -1;
    }
    // The folded side is both the object's orientation and the slot side it occupies.
    const int32_t side = WallSide(tools_.wallToolSide);
    std::vector<int32_t> removals;
    const PlacedObject& placed = LevelPlacementSteps::AddPlacedObject(*this, x, y, typeId, side, removals);
    const int32_t id = placed.id_;
    // Every slot on that side of each footprint tile takes the id, not only the first fitting slot
    // that CanPlace flagged.
    for (const TilePos& p : FootprintCoords(x, y, placed.width_, placed.depth_))
        if (FloorTile* tile = TileAt(p.x, p.y))
            for (const auto& slot : tile->wallSlots_)
                if (WallSideOfElement(slot->elementKind) == side) {
                    if (slot->wallObjectId >= 0) removals.push_back(slot->wallObjectId);
                    slot->wallObjectId = id;
                }
    LevelPlacementSteps::PayForPlacedObject(*this, placed, *type, removals, RemovalKind::WallObject);
    return id;
}
