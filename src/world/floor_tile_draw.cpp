// Drawing of a floor tile: the floor and its covering, floor decorations, the placement highlights and
// pulses, the wall slots with their wallpapers, the devices, wall objects and customers of its group in
// painter's order, the door, and the ghosts of the three build tools with the badges of a moved device.
// Everything is queued through the drawing shortcuts; the level's hover pass also walks the groups here.
#include <algorithm>
#include <vector>

#include "base/utility.h"
#include "game/game_data.h"
#include "game/object_category.h"
#include "game/object_type.h"
#include "game/stored_sprite_ids.h"
#include "level/level.h"
#include "level/tile_size.h"
#include "world/customer.h"
#include "world/customer_calls.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"
#include "world/street_drawing.h"

using namespace street_draw;

namespace {

// Width passed to every fitted floor picture; the height is given as 0 at each call here.
constexpr float kFittedTileSize = 29.0f;
// Size of a wall slot's sprite box. DrawWallElements places it half a tile left of the tile's
// position and kWallRise above it, so the wall stands up from the floor point.
constexpr float kWallWidth = 58.0f, kWallHeight = 108.0f, kWallRise = 90.0f;
// The reload badge is kSignSize wide. When the ghost frame is shorter than kSignClearance, the
// badge is lifted by the difference. For example, fh = 30 puts it at y - 14.
constexpr float kSignSize = 22.0f, kSignClearance = 44.0f;
// Box of the build and restock clocks, centred on the ghost frame.
constexpr float kClockWidth = 36.0f, kClockHeight = 41.0f;
// Square of the glow flash, centred on the ghost frame like the clocks.
constexpr float kFlashSize = 84.0f;
// The only tile kinds DrawFloor paints; walls and empty tiles get no floor.
constexpr int32_t kFloorKinds[2] = {kTileFloor, kTileDoor};
// default_floor01 .. 06 by role.
constexpr int32_t kDefaultFloorFirst = 0, kOccupiedHighlight = 2, kPlacementHighlight = 3, kFreePulse = 5;

// Null for a negative id or when no game data is loaded; otherwise whatever GetObjectType returns.
// Callers treat null as "no such type" and skip drawing.
const ObjectType* KnownType(int32_t typeId) {
    return (typeId >= 0 && GetServices().gameData) ? GetServices().gameData->GetObjectType(typeId) : nullptr;
}

// An odd rotation swaps the footprint's sides. A type 2 wide and 3 deep gives w = 3, h = 2 at
// rotation 1 and w = 2, h = 3 at rotation 2.
void Turned(const ObjectType& type, int32_t rotation, int32_t* w, int32_t* h) {
    const bool odd = rotation % 2 != 0;
    *w = odd ? type.depth_ : type.width_;
    *h = odd ? type.width_ : type.depth_;
}

// Slots below kMaskSlot hold the plain sprites; any other slot yields -1.
int32_t SpriteAt(const ObjectType& type, int32_t slot) {
    return (slot >= 0 && slot < ObjectType::kMaskSlot) ? type.sprites_[slot] : -1;
}
// The masks sit after the sprites, at kMaskSlot + slot. A type that is not colourable has no mask
// and yields -1.
int32_t MaskAt(const ObjectType& type, int32_t slot) {
    return (slot >= 0 && slot < ObjectType::kMaskSlot && type.colourable_)
               ? type.sprites_[ObjectType::kMaskSlot + slot]
               : -1;
}

// The wallpaper's sprite slot for a wall element kind.
int32_t WallSlotOfKind(int32_t kind) {
    // The order of the tests matters: kPlainWallSide1 is matched before the range test. For
    // example, kind kFirstWallPiece + 1 maps to slot 3.
    if (kind == kPlainWallSide1) return 1;
    if (kind < kFirstWallPiece) return 0;
    return kind - kFirstWallPiece + 2;  // the pieces take the slots after the plain walls'
}

// Kinds outside 0 .. kWallElementKinds - 1 yield -1 instead of indexing the table.
int32_t WallTexture(const SpriteIdTable<10>& table, int32_t kind) {
    return (kind >= 0 && kind < kWallElementKinds) ? table[static_cast<size_t>(kind)] : -1;
}

// What every ghost and badge of one frame shares.
struct PreviewLook {
    // Multiplies every ghost's alpha; LookOf lowers it as the catalog opens.
    float fade = 1.0f;
    // Green by default; LookOf switches both to red when the selected device is blocked.
    Rgb primary{0, 255, 0}, secondary{100, 255, 100};
    // The device being moved, if any; its animation state and badges override the defaults.
    PlacedObject* moving = nullptr;
    // Frame position for the ghost sprites: 1 by default, the moved device's phase, or 0.5 for a
    // fitting room.
    float phase = 1.0f;
    // Picks one of up to five picture sets: ghost slots are rotation + 4 * animIndex.
    int32_t animIndex = 0;
    float progress = 0.0f;
    // -1 means no animated section; ApplyCategoryLook sets 0 for section categories.
    int32_t section = -1;
};

// Built once per ghost drawing from the level's current state. With a moved device, its desk
// animation is clamped to 0 .. 4, so a value of 7 still picks set 4.
PreviewLook LookOf(Level& level) {
    PreviewLook look;
    look.fade = 1.0f - level.GetCatalogOpenFade();
    if (level.CountBlockingDevices(level.GetSelectedDeviceId()) != 0) {
        look.primary = Rgb{255, 0, 0};
        look.secondary = Rgb{255, 100, 100};
    }
    look.moving = level.GetMovingDevice();
    if (const PlacedObject* m = look.moving) {
        look.phase = m->animPhase_;
        look.animIndex = std::clamp(m->deskAnim_, 0, 4);
        look.progress = m->sectionAnimPhase_;
        look.section = m->sectionAnim_;
    }
    return look;
}

// The device ghost's animation without a moved device: counters show their first goods, fitting rooms
// stand half open.
void ApplyCategoryLook(PreviewLook* look, const ObjectType& type) {
    // A moved device keeps its own animation, so only a fresh placement gets the category
    // defaults.
    if (look->moving) return;
    if (HasAnimatedSection(type.category_)) {
        look->progress = 0.0f;
        look->section = 0;
    }
    if (type.category_ == kCategoryFittingRoom) look->phase = 0.5f;
}

// The ghost's sprite and mask of a slot and its frame size; false when there is nothing to draw.
bool GhostFrame(const ObjectType& type, int32_t slot, float* fw, float* fh) {
    // Size comes from the sprite, or from the mask when the sprite has none and the type is
    // colourable. Returning false makes every caller skip the ghost.
    if (FrameSize(SpriteAt(type, slot), fw, fh)) return true;
    return type.colourable_ && FrameSize(MaskAt(type, slot), fw, fh);
}

// Which picture of a type a ghost shows: the sprite slot and the frame position.
struct GhostFrameOf {
    // The type whose picture is drawn.
    const ObjectType& type;
    // Sprite slot, usually rotation + 4 * animIndex.
    int32_t slot;
    // Frame position handed to Sprite.
    float t;
};

// Each picture is drawn twice: a normal pass in the primary colour and a glow pass in the
// secondary colour. The sprite's glow is scaled by tintStrength_; the mask's glow uses the
// placement colour and colourMaskStrength_.
void DrawGhostSprites(IDirect3DDevice8* device, Level& level, const GhostFrameOf& ghost, const Box& at,
                      const PreviewLook& look) {
    const ObjectType& type = ghost.type;
    const int32_t slot = ghost.slot;
    const float t = ghost.t;
    const float x = at.x, y = at.y, fw = at.w, fh = at.h;
    const int32_t image = SpriteAt(type, slot);
    Sprite(device, kNormal, {x, y, fw, fh}, image, t, {look.primary, look.fade});
    Sprite(device, kGlow, {x, y, fw, fh}, image, t, {look.secondary, look.fade * type.tintStrength_});
    // Types that are not colourable stop after the plain sprite.
    if (!type.colourable_) return;
    const int32_t mask = MaskAt(type, slot);
    // Each channel is the placement colour's unit value times the secondary channel, truncated.
    // For example, a red unit of 0.5 with secondary red 255 gives 127.
    const Rgb tint{
        static_cast<int32_t>(Unit(level.GetPlacementColorR()) * static_cast<float>(look.secondary.r)),
        static_cast<int32_t>(Unit(level.GetPlacementColorG()) * static_cast<float>(look.secondary.g)),
        static_cast<int32_t>(Unit(level.GetPlacementColorB()) * static_cast<float>(look.secondary.b))};
    Sprite(device, kNormal, {x, y, fw, fh}, mask, t, {look.primary, look.fade});
    Sprite(device, kGlow, {x, y, fw, fh}, mask, t, {tint, look.fade * type.colourMaskStrength_});
}

// Drawn only for a moved device whose sign is visible. A second reload picture on top has its
// alpha scaled further by signBounce_.
void DrawSignBadge(IDirect3DDevice8* device, const PreviewLook& look, float x, float y, float fw, float fh) {
    const PlacedObject* m = look.moving;
    if (!m || !(m->signAlpha_ > 0.0f)) return;
    // Centred horizontally on the frame, rounded to whole pixels.
    const float cx = RoundNearest(x + fw / 2.0f);
    const float cy = fh < kSignClearance ? RoundNearest(y - (kSignClearance - fh)) : y;
    PictureFitted(device, kNormal, {cx, cy, kSignSize, 0.0f}, GetServices().sprites.reload[0],
                  {kWhite, look.fade * m->signAlpha_});
    if (m->signBounce_ > 0.0f)
        PictureFitted(device, kNormal, {cx, cy, kSignSize, 0.0f}, GetServices().sprites.reload[1],
                      {kWhite, look.fade * m->signAlpha_ * m->signBounce_});
}

// Three independent badges for a moved device: the build clock while it is unbuilt, the reload
// clock while restocking, and a glow flash while flash_ is set. The progress values drive the
// clock frames.
void DrawClockBadges(IDirect3DDevice8* device, const PreviewLook& look, float x, float y, float fw,
                     float fh) {
    const PlacedObject* m = look.moving;
    if (!m) return;
    const float cx = RoundNearest(x + fw / 2.0f - kClockWidth / 2.0f);
    const float cy = RoundNearest(y + fh / 2.0f - kClockHeight / 2.0f);
    if (!m->built_)
        Sprite(device, kNormal, {cx, cy, kClockWidth, kClockHeight}, GetServices().sprites.clockBuild01, m->buildProgress_,
               {kWhite, look.fade});
    if (m->restocking_)
        Sprite(device, kNormal, {cx, cy, kClockWidth, kClockHeight}, GetServices().sprites.clockReload01, m->restockProgress_,
               {kWhite, look.fade});
    if (m->flash_)
        Sprite(device, kGlow,
               {RoundNearest(x + fw / 2.0f - kFlashSize / 2.0f),
                RoundNearest(y + fh / 2.0f - kFlashSize / 2.0f), kFlashSize, kFlashSize},
               GetServices().sprites.clockDone01, m->flashTimer_, {kWhite, look.fade});
}

// A tool's ghost at its target tile: the sprites, then every badge of a moved device.
// A footprint of w x h tiles whose origin tile is the target.
struct ToolTarget {
    // Origin tile of the footprint, in tile coordinates.
    TilePos target;
    // Footprint size in tiles, already turned for the rotation.
    int32_t w, h;
};

// The target tile's world point and the frame size go through FootprintAnchor, so the ghost covers
// the whole w x h footprint. Nothing is drawn when the type has no frame for the slot.
void DrawToolGhost(IDirect3DDevice8* device, Level& level, const GhostFrameOf& ghost, const ToolTarget& on,
                   const PreviewLook& look, bool badges) {
    const TilePos target = on.target;
    const int32_t w = on.w, h = on.h;
    float fw = 0.0f, fh = 0.0f;
    if (!GhostFrame(ghost.type, ghost.slot, &fw, &fh)) return;
    const D3DXVECTOR3 at = level.TileToWorld(target.x, target.y);
    const Point anchor = FootprintAnchor(at.x, at.y, fw, fh, w, h);
    const float x = anchor.x, y = anchor.y;
    DrawGhostSprites(device, level, ghost, {x, y, fw, fh}, look);
    // Floor-covering and wall-covering previews pass false and show no badges.
    if (!badges) return;
    DrawSignBadge(device, look, x, y, fw, fh);
    DrawClockBadges(device, look, x, y, fw, fh);
}

// Bubble sort by ascending y, so customers further back are visited first. Customers with equal y
// keep their order.
void SortByDepth(std::vector<Customer*>& customers) {
    for (size_t pass = 0; pass + 1 < customers.size(); ++pass)
        for (size_t k = 0; k + 1 < customers.size() - pass; ++k)
            if (customers[k]->position_.y > customers[k + 1]->position_.y)
                std::swap(customers[k], customers[k + 1]);
}

}  // namespace

// ---- Groups ----

template <class Visit>
void FloorTile::ForEachOccupant(int32_t w, int32_t h, bool withDevice, bool front, Visit visit) const {
    // Cells are walked from the far corner (h - 1, w - 1) to the origin, and within a cell in the
    // level's sub-cell order. This back-to-front order is what makes later customers overlap
    // earlier ones.
    Level* level = Level::Current();
    if (!level) return;
    std::vector<Customer*> here;
    for (int32_t j = h - 1; j >= 0; --j)
        for (int32_t i = w - 1; i >= 0; --i) {
            const TilePos at = level->PathCellToTile(u_ + i, v_ + j);
            const FloorTile* cell = level->TileAt(at.x, at.y);
            // Tiles with nobody on them are skipped before any sub-cell lookup.
            if (!cell || cell->occupantCount_ == 0) continue;
            for (int32_t n = 0; n < level->GetSubCellOrderCount(); ++n) {
                const GridPoint sub = level->GetSubCellOrderEntry(n);
                // A sub-cell is in front when it lies on the group's front column or front row.
                // For example, in a 2 x 2 group, sub-cell (3, 0) of cell i = 1, j = 0 is in front
                // because j and sub.y are both 0.
                const bool inFront = (i == 0 && sub.x == 0) || (j == 0 && sub.y == 0);
                // Without a device every sub-cell is visited in one call; with one, the caller
                // makes two calls that split them into behind and in front.
                if (withDevice && inFront != front) continue;
                const TileSubCell* subCell = cell->GetSubCell(sub.x, sub.y);
                if (!subCell) continue;
                // The buffer is reused for each sub-cell. Ids with no matching customer are
                // dropped.
                here.clear();
                for (const int32_t id : subCell->customerIds)
                    if (Customer* customer = level->FindCustomer(id)) here.push_back(customer);
                SortByDepth(here);
                for (Customer* customer : here) visit(*customer);
            }
        }
}

// Runs the given pass on each tile of the w x h group, in the same back-to-front order as
// ForEachOccupant. Cells without a tile are skipped.
void FloorTile::WalkGroup(int32_t w, int32_t h, int32_t (FloorTile::*pass)(uint32_t, IDirect3DDevice8*),
                          uint32_t time, IDirect3DDevice8* device) {
    Level* level = Level::Current();
    if (!level) return;
    for (int32_t j = h - 1; j >= 0; --j)
        for (int32_t i = w - 1; i >= 0; --i) {
            const TilePos at = level->PathCellToTile(u_ + i, v_ + j);
            if (FloorTile* tile = level->TileAt(at.x, at.y)) (tile->*pass)(time, device);
        }
}

// ---- Hover tests ----

int32_t FloorTile::HitTestObject() {
    Level* level = Level::Current();
    if (!level || kind_ == kTileWall || floorObjectId_ < 0) return 0;
    PlacedObject* object = level->FindDevice(floorObjectId_);
    // Only the object's origin tile tests it, so a multi-tile object is tested once per pass.
    if (object && object->tileX_ == x_ && object->tileY_ == y_) object->HitTest();
    return 0;
}

// Tests in drawing order: customers behind the device, the device, customers in front of it, then
// the tile's wall objects. A device's footprint replaces the door's 2 x 1 or 1 x 2 group.
int32_t FloorTile::HitTestOccupants() {
    Level* level = Level::Current();
    if (!level) return 0;
    int32_t w = 1, h = 1;
    if (kind_ == kTileDoor && doorAnchor_) {
        w = doorOrientation_ == 1 ? 2 : 1;
        h = doorOrientation_ == 1 ? 1 : 2;
    }
    PlacedObject* device = deviceId_ >= 0 ? level->FindDevice(deviceId_) : nullptr;
    if (device) {
        w = device->width_;
        h = device->depth_;
    }
    const auto test = [](Customer& customer) { HitTestCustomerOnStreet(customer); };
    // A lone tile's only cell is itself: with nobody standing on it there is nobody to test (most tiles
    // of a street, every tick).
    const bool nobodyHere = !device && w == 1 && h == 1 && kind_ != kTileNone && occupantCount_ == 0;
    if (!nobodyHere) ForEachOccupant(w, h, device != nullptr, false, test);
    if (device) {
        device->HitTest();
        ForEachOccupant(w, h, true, true, test);
    }
    for (const auto& slot : wallSlots_)
        if (PlacedObject* object = level->FindDevice(slot->wallObjectId)) object->HitTest();
    return 0;
}

// ---- Floor ----

int32_t FloorTile::DrawFloor(uint32_t /*time*/, IDirect3DDevice8* device) {
    // Only floor and door tiles have a floor; any other kind returns without drawing.
    if (kind_ != kFloorKinds[0] && kind_ != kFloorKinds[1]) return 0;
    // A known covering draws its slot 0 sprite in white, then its mask tinted with the covering's
    // colour.
    if (const ObjectType* covering = KnownType(floorCovering_.typeId)) {
        SpriteFitted(device, kNormal, {position_.x, position_.y, kFittedTileSize, 0.0f},
                     SpriteAt(*covering, 0), 1.0f, {kWhite, 1.0f});
        SpriteFitted(device, kNormal, {position_.x, position_.y, kFittedTileSize, 0.0f}, MaskAt(*covering, 0),
                     1.0f, {FromUnit(floorCovering_.r, floorCovering_.g, floorCovering_.b), 1.0f});
        return 0;
    }
    // Without a covering, floor tiles use default floor 0 and door tiles default floor 1.
    const int32_t texture =
        GetServices().sprites.defaultFloor[static_cast<size_t>(kDefaultFloorFirst + (kind_ == kTileDoor ? 1 : 0))];
    PictureFitted(device, kNormal, {position_.x, position_.y, kFittedTileSize, 0.0f}, texture,
                  {kWhite, 1.0f});
    return 0;
}

// Walls and tiles still waiting on tiles behind them draw nothing. Without the floor-tool flag,
// the tile renders its floor object unless objectFootprint_ is set. With the flag, it draws the
// floor tool's ghost with badges at the tool's target tile.
int32_t FloorTile::DrawFloorObjects(uint32_t time, IDirect3DDevice8* device) {
    Level* level = Level::Current();
    if (!level || kind_ == kTileWall || !IsDrawable()) return 0;
    const ObjectType* tool = KnownType(level->GetFloorToolType());
    int32_t w = 1, h = 1;
    if (!floorToolDraw_) {
        PlacedObject* object =
            (floorObjectId_ >= 0 && !objectFootprint_) ? level->FindDevice(floorObjectId_) : nullptr;
        if (object) object->Render(time, device);
        return 0;
    }
    if (!level->HasFloorToolTarget() || !tool) return 0;
    Turned(*tool, level->GetFloorToolRotation(), &w, &h);
    const PreviewLook look = LookOf(*level);
    DrawToolGhost(device, *level, {*tool, level->GetFloorToolRotation() + 4 * look.animIndex, look.phase},
                  {level->GetFloorToolTile(), w, h}, look, true);
    return 0;
}

// Only for tools that are floor coverings. The ghost uses the rotation slot alone and frame 1,
// with no animation set and no badges.
int32_t FloorTile::DrawFloorToolPreview(uint32_t /*time*/, IDirect3DDevice8* device) {
    Level* level = Level::Current();
    if (!level || !IsDrawable() || !level->HasFloorToolTarget()) return 0;
    const ObjectType* tool = KnownType(level->GetFloorToolType());
    if (!tool || !tool->floorCovering_) return 0;
    int32_t w = 1, h = 1;
    Turned(*tool, level->GetFloorToolRotation(), &w, &h);
    const PreviewLook look = LookOf(*level);
    DrawToolGhost(device, *level, {*tool, level->GetFloorToolRotation(), 1.0f},
                  {level->GetFloorToolTile(), w, h}, look, false);
    return 0;
}

// Three pulse modes, each chosen by the level. Device tiles pulse when free, not in front of a
// door and not a door. Floor-object tiles pulse when empty. Covering tiles pulse on every non-door
// tile. A tile can pulse more than once in a frame.
int32_t FloorTile::DrawHighlight(uint32_t /*time*/, IDirect3DDevice8* device) {
    Level* level = Level::Current();
    if (!level || (kind_ != kTileFloor && kind_ != kTileDoor)) return 0;
    const bool door = kind_ == kTileDoor;
    // A tile counts as occupied when it holds a device or stands in front of one.
    const bool hasDevice = deviceId_ >= 0 || !frontDeviceIds_.empty();
    const int32_t pulse = GetServices().sprites.defaultFloor[kFreePulse];
    const auto drawPulse = [&] {
        PictureFitted(device, kNormal, {position_.x, position_.y, kFittedTileSize, 0.0f}, pulse,
                      {kWhite, level->GetHighlightPulse()});
    };
    if (!hasDevice && !entrance_ && !door && level->HighlightDeviceTiles()) drawPulse();
    if (floorObjectId_ < 0 && !door && level->HighlightFloorObjectTiles()) drawPulse();
    if (!door && level->HighlightFloorCoveringTiles()) drawPulse();

    // The placement highlight, red when blocked and green otherwise, replaces the occupied marker
    // for that frame.
    if (placementHighlight_) {
        const bool blocked = level->CountBlockingDevices(level->GetSelectedDeviceId()) != 0;
        PictureFitted(device, kNormal, {position_.x, position_.y, kFittedTileSize, 0.0f},
                      GetServices().sprites.defaultFloor[kPlacementHighlight],
                      {blocked ? Rgb{255, 0, 0} : Rgb{0, 255, 0}, 1.0f});
        return 0;
    }
    // Tiles with footprintAndFront_ set get no occupied marker.
    if (!hasDevice || footprintAndFront_) return 0;
    float alpha = 1.0f;
    if (level->IsMovingDevice()) {
        const int32_t moved = level->GetSelectedDeviceId();
        // The tile belongs to the moved device when it holds it, or stands in front of it and no
        // other device. A tile in front of two devices keeps full alpha.
        const bool ownTile =
            moved == deviceId_ || (frontDeviceIds_.size() == 1 && frontDeviceIds_[0] == moved);
        // While moving, the device's old tiles are dimmed to half, or hidden once the tool has a
        // target.
        if (ownTile) alpha = level->HasDeviceToolTarget() ? 0.0f : 0.5f;
    }
    if (alpha > 0.0f)
        PictureFitted(device, kNormal, {position_.x, position_.y, kFittedTileSize, 0.0f},
                      GetServices().sprites.defaultFloor[kOccupiedHighlight], {kWhite, alpha});
    return 0;
}

// ---- Groups in painter's order ----

int32_t FloorTile::Render(uint32_t time, IDirect3DDevice8* device) {
    // A tile with pending prerequisites is skipped; it is drawn only after the tiles behind it.
    if (!Level::Current() || !IsDrawable()) return 0;
    if (kind_ == kTileWall)
        RenderWallTile(time, device);
    else
        RenderFloorTile(time, device);
    return 0;
}

// Each wall slot sizes its group from its own wall object, unless that object is being moved, or
// from the wall tool's turned footprint. The group's walls come first, then the object, then the
// preview and ghost.
void FloorTile::RenderWallTile(uint32_t time, IDirect3DDevice8* device) {
    Level& level = *Level::Current();
    const ObjectType* tool = KnownType(level.GetWallToolType());
    int32_t w = 1, h = 1;
    for (size_t k = 0; k < wallSlots_.size(); ++k) {
        const TileWallElement& slot = *wallSlots_[k];
        PlacedObject* object = nullptr;
        if (!slot.wallToolTarget) {
            object = (slot.wallObjectId >= 0 && !slot.wallObjectMoving) ? level.FindDevice(slot.wallObjectId)
                                                                        : nullptr;
            if (object) {
                w = object->width_;
                h = object->depth_;
            }
        } else if (level.HasWallToolTarget() && tool) {
            Turned(*tool, level.GetWallToolSide(), &w, &h);
        }
        // DrawWallElements must reach each tile before DrawWallToolPreview does, because the
        // preview sets wallLayerDone_. That flag stops both passes on later walks, so each tile's
        // wall layer is drawn once even when it belongs to several groups.
        WalkGroup(w, h, &FloorTile::DrawWallElements, time, device);
        if (object) object->Render(time, device);
        WalkGroup(w, h, &FloorTile::DrawWallToolPreview, time, device);
        if (slot.wallToolTarget && level.HasWallToolTarget() && tool) {
            const PreviewLook look = LookOf(level);
            DrawToolGhost(device, level, {*tool, level.GetWallToolSide() + 4 * look.animIndex, look.phase},
                          {level.GetWallToolTile(), w, h}, look, true);
        }
    }
}

// The group comes from the shown device or the device tool's turned footprint. A door anchor's 2 x
// 1 or 1 x 2 span overrides both. Customers behind the device, the device and customers in front
// are drawn in that order.
void FloorTile::RenderFloorTile(uint32_t time, IDirect3DDevice8* device) {
    Level& level = *Level::Current();
    int32_t w = 1, h = 1;
    PlacedObject* shown = nullptr;
    const ObjectType* tool = KnownType(level.GetDeviceToolType());
    if (!devicePreviewDraw_) {
        shown = (deviceId_ >= 0 && !footprintAndFront_) ? level.FindDevice(deviceId_) : nullptr;
        if (shown) {
            w = shown->width_;
            h = shown->depth_;
        }
    } else if (level.HasDeviceToolTarget() && tool) {
        Turned(*tool, level.GetDeviceToolRotation(), &w, &h);
    }
    if (kind_ == kTileDoor && doorAnchor_) {
        w = doorOrientation_ == 1 ? 2 : 1;
        h = doorOrientation_ == 1 ? 1 : 2;
    }
    const auto draw = [time, device](Customer& customer) { RenderCustomerOnStreet(customer, time, device); };
    ForEachOccupant(w, h, shown != nullptr, false, draw);
    if (shown) {
        shown->Render(time, device);
        ForEachOccupant(w, h, true, true, draw);
    }
    if (devicePreviewDraw_) DrawDevicePreview(device);
    if (kind_ == kTileDoor) {
        // Update runs first, refreshing frameStep_ for this frame as declared, then the door is
        // opened or closed.
        Update(time);
        UpdateDoor(time, device);
    }
}

// Ghost of the device tool at its target. Section layer 0 goes under the sprites and layer 1 over
// them, with only clock badges. The sign badge is drawn later, by DrawFootprintOverlay.
void FloorTile::DrawDevicePreview(IDirect3DDevice8* device) const {
    Level& level = *Level::Current();
    const ObjectType* tool = KnownType(level.GetDeviceToolType());
    if (!level.HasDeviceToolTarget() || !tool) return;
    PreviewLook look = LookOf(level);
    ApplyCategoryLook(&look, *tool);
    const int32_t rotation = level.GetDeviceToolRotation();
    const int32_t slot = rotation + 4 * look.animIndex;
    float fw = 0.0f, fh = 0.0f;
    if (!GhostFrame(*tool, slot, &fw, &fh)) return;
    int32_t w = 1, h = 1;
    Turned(*tool, rotation, &w, &h);
    const TilePos target = level.GetDeviceToolTile();
    const D3DXVECTOR3 at = level.TileToWorld(target.x, target.y);
    const Point anchor = FootprintAnchor(at.x, at.y, fw, fh, w, h);
    const float x = anchor.x, y = anchor.y;
    // Each section layer is drawn in the primary colour and again as a glow in the secondary
    // colour. Types without sections draw nothing here.
    const auto sections = [&](int32_t layer) {
        if (!tool->hasSections_) return;
        tool->DrawSections(device, kNormal, x, y, fw, fh, fw, fh, Unit(look.progress), rotation, look.fade,
                           layer, look.section, look.primary.r, look.primary.g, look.primary.b);
        tool->DrawSections(device, kGlow, x, y, fw, fh, fw, fh, Unit(look.progress), rotation, look.fade,
                           layer, look.section, look.secondary.r, look.secondary.g, look.secondary.b);
    };
    sections(0);
    DrawGhostSprites(device, level, {*tool, slot, look.phase}, {x, y, fw, fh}, look);
    sections(1);
    DrawClockBadges(device, look, x, y, fw, fh);
}

// ---- Walls ----

int32_t FloorTile::DrawWallElements(uint32_t /*time*/, IDirect3DDevice8* device) {
    // Does nothing once the tile's wall layer is marked done.
    Level* level = Level::Current();
    if (!level || wallLayerDone_ || !IsDrawable()) return 0;
    const float x = position_.x - kHalfTileWidth, y = position_.y - kWallRise;
    for (const auto& owned : wallSlots_) {
        const TileWallElement& slot = *owned;
        // A known covering uses the sprite and tinted mask of the slot matching the element kind;
        // otherwise the default wall picture for that kind is shown.
        if (const ObjectType* covering = KnownType(slot.coveringType)) {
            const int32_t s = WallSlotOfKind(slot.elementKind);
            Sprite(device, kNormal, {x, y, kWallWidth, kWallHeight}, SpriteAt(*covering, s), 1.0f,
                   {kWhite, 1.0f});
            Sprite(device, kNormal, {x, y, kWallWidth, kWallHeight}, MaskAt(*covering, s), 1.0f,
                   {FromUnit(slot.coveringR, slot.coveringG, slot.coveringB), 1.0f});
        } else {
            Picture(device, kNormal, {x, y, kWallWidth, kWallHeight},
                    WallTexture(GetServices().sprites.wall, slot.elementKind), {kWhite, 1.0f});
        }
        const int32_t pulse = WallTexture(GetServices().sprites.selectedWall, slot.elementKind);
        // Wall-object highlights pulse only on empty slots; wall-covering highlights pulse on
        // every slot.
        if (level->HighlightWallObjectSlots() && slot.wallObjectId < 0)
            Picture(device, kNormal, {x, y, kWallWidth, kWallHeight}, pulse,
                    {kWhite, level->GetHighlightPulse()});
        if (level->HighlightWallCoveringSlots())
            Picture(device, kNormal, {x, y, kWallWidth, kWallHeight}, pulse,
                    {kWhite, level->GetHighlightPulse()});
    }
    return 0;
}

int32_t FloorTile::DrawWallToolPreview(uint32_t /*time*/, IDirect3DDevice8* device) {
    Level* level = Level::Current();
    if (!level || wallLayerDone_ || !IsDrawable()) return 0;
    // Set before the target test, so the wall layer closes even on tiles that draw no preview.
    wallLayerDone_ = 1;
    const TilePos target = level->GetWallToolTile();
    const ObjectType* tool = KnownType(level->GetWallToolType());
    if (target.x != x_ || target.y != y_ || !tool || !tool->wallCovering_) return 0;
    // Only the side's parity is compared with the element's side; for example, side 3 matches
    // elements on side 1.
    const int32_t side = level->GetWallToolSide() % 2;
    for (const auto& slot : wallSlots_) {
        if (!Level::IsWallElementKind(slot->elementKind) ||
            Level::WallSideOfElement(slot->elementKind) != side)
            continue;
        const PreviewLook look = LookOf(*level);
        DrawGhostSprites(device, *level, {*tool, WallSlotOfKind(slot->elementKind), 1.0f},
                         {position_.x - kHalfTileWidth, position_.y - kWallRise, kWallWidth, kWallHeight},
                         look);
        // Only the first matching slot gets the ghost.
        break;
    }
    return 0;
}

// ---- Door and overlay ----

void FloorTile::DrawDoor(IDirect3DDevice8* device) const {
    // Only the anchor draws the door. Its sprite and its 1 x 2 or 2 x 1 footprint follow
    // doorOrientation_, and doorOpen_ picks the frame.
    if (!doorAnchor_) return;
    const int32_t sprite = doorOrientation_ == 0 ? GetServices().sprites.door01Standart : GetServices().sprites.door01Rotated;
    float fw = 0.0f, fh = 0.0f;
    if (!FrameSize(sprite, &fw, &fh)) return;
    const Point anchor = FootprintAnchor(position_.x, position_.y, fw, fh, doorOrientation_ == 1 ? 2 : 1,
                                         doorOrientation_ == 1 ? 1 : 2);
    const float x = anchor.x, y = anchor.y;
    Sprite(device, kNormal, {x, y, fw, fh}, sprite, doorOpen_, {kWhite, 1.0f});
}

// Without a preview, this draws the shown device's reload sign. With a preview, it places the
// ghost's sign badge exactly as DrawDevicePreview places the ghost, so the two line up.
int32_t FloorTile::DrawFootprintOverlay(uint32_t time, IDirect3DDevice8* device) {
    Level* level = Level::Current();
    if (!level || !IsDrawable() || kind_ == kTileWall) return 0;
    if (!devicePreviewDraw_) {
        if (PlacedObject* shown =
                (deviceId_ >= 0 && !footprintAndFront_) ? level->FindDevice(deviceId_) : nullptr)
            shown->DrawReloadSign(time, device);
        return 0;
    }
    const ObjectType* tool = KnownType(level->GetDeviceToolType());
    if (!level->HasDeviceToolTarget() || !tool) return 0;
    const PreviewLook look = LookOf(*level);
    const int32_t rotation = level->GetDeviceToolRotation();
    float fw = 0.0f, fh = 0.0f;
    if (!GhostFrame(*tool, rotation + 4 * look.animIndex, &fw, &fh)) return 0;
    int32_t w = 1, h = 1;
    Turned(*tool, rotation, &w, &h);
    const TilePos target = level->GetDeviceToolTile();
    const D3DXVECTOR3 at = level->TileToWorld(target.x, target.y);
    const Point anchor = FootprintAnchor(at.x, at.y, fw, fh, w, h);
    const float x = anchor.x, y = anchor.y;
    DrawSignBadge(device, look, x, y, fw, fh);
    return 0;
}
