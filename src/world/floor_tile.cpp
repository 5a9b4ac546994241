/*
 * Keeps one floor tile's state. That state covers a grid of sub-cells holding the ids of the
 * customers on them, with a count over the whole tile, plus the door animation of a door pair, the
 * wall slots, and the lists of tiles drawn before and after it. ApplyRecord fills the tile from a
 * level record, and MakeLayoutRecord writes a record back, storing objects only on the tile where
 * they start. SetupDoor has to run before UpdateDoor, since only the tile it marks as anchor
 * animates. Customers add and remove themselves through AddOccupant and RemoveOccupant as they
 * move.
 */
#include "world/floor_tile.h"

#include <algorithm>
#include <string>

#include "base/cue_ids.h"
#include "base/frame_timing.h"
#include "base/services.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "graphics/font_manager.h"
#include "level/floor_tile_record.h"
#include "level/level.h"
#include "render/state_block_manager.h"
#include "world/placed_object.h"

namespace {

// The opening moves by kDoorStep * speed * frameStep per update. At normal speed and time factor 1
// that is 0.15 a step, so a door opens fully in 7 steps; at fast speed it is 0.35, so 3 steps.
constexpr float kDoorStep = 0.1f;
// How far a wall element's anchor stands above the tile's centre: the wall's height less 1.5 tile halves.
constexpr float kElementAnchorRise = 81.0f;

// A negative or unknown type costs 0.
int32_t PriceOfType(int32_t typeId) {
    const ObjectType* type =
        (typeId >= 0 && GetServices().gameData) ? GetServices().gameData->GetObjectType(typeId) : nullptr;
    return type ? type->price_ : 0;
}

}  // namespace

FloorTile::FloorTile(int32_t x, int32_t y, int32_t kind) : kind_(kind), x_(x), y_(y) {
    wallSlots_.reserve(1);
    frontDeviceIds_.reserve(2);
    usableObjectIds_.reserve(2);
    drawDependants_.reserve(3);
    drawPrerequisites_.reserve(3);
    if (const Level* level = Level::Current()) position_ = level->TileToWorld(x, y);
    const int32_t n = g_subCellsPerTile;
    subCells_.reserve(static_cast<size_t>(n * n));
    // Sub-cell (i, j) lives at index n * i + j, the order GetSubCell reads.
    for (int32_t k = 0; k < n * n; ++k) subCells_.push_back(std::make_unique<TileSubCell>());
}

FloorTile::~FloorTile() = default;

int32_t FloorTile::DrawDebugIndex(int32_t number, int32_t /*unused1*/, int32_t /*unused2*/) {
    FontManager* fonts = GetServices().fonts;
    if (kind_ == 0 || !fonts) return 0;
    const std::string text = std::to_string(number);
    fonts->DrawTextUnrounded(0, kStateBlockDefault, position_.x, position_.y, text.c_str(), 0xFFFFFFFFu, 1.0f,
                             kAlignCentre, kAlignCentre, 0.5f);
    return 0;
}

int32_t FloorTile::Update(uint32_t time) {
    // frameStep_ is the amount UpdateDoor scales the opening by.
    frameStep_ = StepsSince(time, lastUpdateTime_);
    lastUpdateTime_ = time;
    return 0;
}

int32_t FloorTile::UpdateDoor(uint32_t /*time*/, IDirect3DDevice8* device) {
    Level* level = Level::Current();
    if (!doorAnchor_ || !level) return 0;
    const int32_t partnerDir = doorOrientation_ == 0 ? kUpRight : kUpLeft;
    const int32_t frontDir = doorOrientation_ == 0 ? kDownRight : kDownLeft;
    const TilePos partner = level->NeighbourCoords(partnerDir, x_, y_);
    const TilePos front = level->NeighbourCoords(frontDir, x_, y_);
    const TilePos frontOfPartner = level->NeighbourCoords(partnerDir, front.x, front.y);
    // The door opens while anyone stands on the anchor tile, its partner, the tile in front, or
    // the tile one partner step from the front tile.
    bool occupied = occupantCount_ != 0;
    for (const TilePos& p : {partner, front, frontOfPartner}) {
        const FloorTile* tile = level->TileAt(p.x, p.y);
        if (tile && tile->occupantCount_ != 0) occupied = true;
    }

    float speed = 0.0f;
    // Any speed mode other than normal and fast leaves speed at 0, so the door holds its opening.
    if (level->GetSpeedMode() == kSpeedNormal) speed = 1.5f;
    if (level->GetSpeedMode() == kSpeedFast) speed = 3.5f;
    speed *= level->GetTimeFactor();

    const float old = doorOpen_;
    int32_t cue = kCueNone;
    if (occupied) {
        doorOpen_ = std::min(1.0f, doorOpen_ + kDoorStep * speed * frameStep_);
        // Cues sound only when the door leaves an end state: the open cue as it starts from fully
        // closed, the close cue as it starts from fully open.
        if (doorOpen_ > 0.0f && old <= 0.0f) cue = kCueDoorOpen;
    } else {
        doorOpen_ = std::max(0.0f, doorOpen_ - kDoorStep * speed * frameStep_);
        if (doorOpen_ < 1.0f && old >= 1.0f) cue = kCueDoorClose;
    }
    if (cue != kCueNone) Level::PlayCueAt(cue, position_);
    // The door is drawn on every call, whether it moves or not.
    DrawDoor(device);
    return 0;
}

void FloorTile::ApplyRecord(const FloorTileRecord& record) {
    floorCovering_ = record.floorCovering;
    // Only wall tiles take wall slots, and they are appended to any slots the tile already holds.
    if (kind_ != kTileWall) return;
    for (const auto& wall : record.wallRecords) {
        auto slot = std::make_unique<TileWallElement>();
        slot->elementKind = wall->elementKind;
        slot->coveringType = wall->coveringType;
        slot->coveringR = wall->coveringR;
        slot->coveringG = wall->coveringG;
        slot->coveringB = wall->coveringB;
        wallSlots_.push_back(std::move(slot));
    }
}

// Interior only when every tile reached through kSteps exists and is a floor or door tile; any
// other result makes the tile exterior.
int32_t FloorTile::IsInterior() const {
    const Level* level = Level::Current();
    if (!level) return 0;
    // Each neighbour, then its neighbour one step further clockwise.
    static constexpr int32_t kSteps[4][2] = {
        {kUpRight, kUpLeft}, {kUpLeft, kDownLeft}, {kDownLeft, kDownRight}, {kDownRight, kUpRight}};
    for (const auto& step : kSteps) {
        const TilePos first = level->NeighbourCoords(step[0], x_, y_);
        const TilePos second = level->NeighbourCoords(step[1], first.x, first.y);
        for (const TilePos& p : {first, second}) {
            const FloorTile* tile = level->TileAt(p.x, p.y);
            if (!tile || (tile->kind_ != kTileFloor && tile->kind_ != kTileDoor)) return 0;
        }
    }
    return 1;
}

std::unique_ptr<FloorTileRecord> FloorTile::MakeLayoutRecord() const {
    auto record = std::make_unique<FloorTileRecord>(x_, y_);
    record->kind = kind_;
    record->floorCovering = floorCovering_;
    Level* level = Level::Current();
    // An object spanning several tiles is written only with its origin tile, so its other tiles do
    // not write it again.
    const auto startsHere = [&](const PlacedObject* object) {
        return object && object->tileX_ == x_ && object->tileY_ == y_;
    };
    if (level) {
        if (const PlacedObject* object = level->FindDevice(floorObjectId_); startsHere(object)) {
            record->floorObjectType = object->typeId_;
            record->floorObjectRotation = object->orientation_;
            record->floorObjectR = object->red_;
            record->floorObjectG = object->green_;
            record->floorObjectB = object->blue_;
        }
        if (const PlacedObject* device = level->FindDevice(deviceId_); startsHere(device)) {
            record->deviceType = device->typeId_;
            record->deviceRotation = device->orientation_;
            record->deviceR = device->red_;
            record->deviceG = device->green_;
            record->deviceB = device->blue_;
        }
    }
    for (const auto& slot : wallSlots_) {
        auto wall = std::make_unique<TileWallRecord>();
        wall->elementKind = slot->elementKind;
        wall->coveringType = slot->coveringType;
        wall->coveringR = slot->coveringR;
        wall->coveringG = slot->coveringG;
        wall->coveringB = slot->coveringB;
        const PlacedObject* object = level ? level->FindDevice(slot->wallObjectId) : nullptr;
        if (startsHere(object)) {
            wall->wallObjectType = object->typeId_;
            wall->wallObjectSide = object->orientation_;
            wall->wallObjectR = object->red_;
            wall->wallObjectG = object->green_;
            wall->wallObjectB = object->blue_;
        }
        record->wallRecords.push_back(std::move(wall));
    }
    return record;
}

int32_t FloorTile::SetupDoor() {
    const Level* level = Level::Current();
    if (kind_ != kTileDoor || !level) return 0;
    // The up-right partner is tried before the up-left one, and the first door found ends the
    // search. Only this tile becomes the anchor; the partner just takes the orientation, and the
    // tiles in front of both are marked as entrances.
    for (const int32_t orientation : {0, 1}) {
        const int32_t partnerDir = orientation == 0 ? kUpRight : kUpLeft;
        const int32_t frontDir = orientation == 0 ? kDownRight : kDownLeft;
        const TilePos at = level->NeighbourCoords(partnerDir, x_, y_);
        FloorTile* partner = level->TileAt(at.x, at.y);
        if (!partner || partner->kind_ != kTileDoor) continue;
        const TilePos front = level->NeighbourCoords(frontDir, x_, y_);
        const TilePos partnerFront = level->NeighbourCoords(frontDir, at.x, at.y);
        for (const TilePos& p : {front, partnerFront})
            if (FloorTile* tile = level->TileAt(p.x, p.y)) tile->entrance_ = 1;
        doorAnchor_ = 1;
        doorOpen_ = 0.0f;
        doorOrientation_ = orientation;
        partner->doorOrientation_ = orientation;
        return 0;
    }
    return 0;
}

void FloorTile::AddDrawDependant(FloorTile* tile) {
    if (tile) drawDependants_.push_back(tile);
}

void FloorTile::AddDrawPrerequisite(FloorTile* tile) {
    if (tile) drawPrerequisites_.push_back(tile);
}

void FloorTile::AddObjectId(int32_t id) {
    if (std::find(usableObjectIds_.begin(), usableObjectIds_.end(), id) == usableObjectIds_.end())
        usableObjectIds_.push_back(id);
}

int32_t FloorTile::GetInstalledValue() const {
    // Sums the floor covering and each wall covering; objects on the tile are not included.
    int32_t value = PriceOfType(floorCovering_.typeId);
    for (const auto& slot : wallSlots_) value += PriceOfType(slot->coveringType);
    return value;
}

int32_t FloorTile::HasUnbuiltElement() const {
    for (const auto& slot : wallSlots_) {
        const bool covered = slot->coveringType >= 0 && GetServices().gameData &&
                             GetServices().gameData->GetObjectType(slot->coveringType);
        // A slot of a wall-element kind whose covering type is negative or unknown to the game
        // data counts as unbuilt.
        if (!covered && Level::IsWallElementKind(slot->elementKind)) return 1;
    }
    return 0;
}

void FloorTile::GetFloorAnchor(D3DXVECTOR3* out) const {
    if (!out) return;
    // Without a current level, the half height is taken as 18.
    const float half = Level::Current() ? Level::Current()->GetHalfTileHeight() : 18.0f;
    *out = D3DXVECTOR3(position_.x, position_.y - half, position_.z);
}

void FloorTile::GetElementAnchor(D3DXVECTOR3* out, int32_t slot) const {
    if (!out) return;
    const float half = Level::Current() ? Level::Current()->GetHalfTileHeight() : 18.0f;
    float x = position_.x;
    // The anchor moves half a tile toward the side of the slot's wall, right for side 0 and left
    // otherwise; a slot out of range stays centred.
    if (slot >= 0 && static_cast<size_t>(slot) < wallSlots_.size())
        x += Level::WallSideOfElement(wallSlots_[static_cast<size_t>(slot)]->elementKind) == 0 ? half : -half;
    *out = D3DXVECTOR3(x, position_.y - kElementAnchorRise, position_.z);
}

TileSubCell* FloorTile::GetSubCell(int32_t i, int32_t j) const {
    // Each coordinate must lie on the tile: (1, -1) is no other name for (0, 4).
    const int32_t n = g_subCellsPerTile;
    if (i < 0 || j < 0 || i >= n || j >= n) return nullptr;
    const size_t index = static_cast<size_t>(n * i + j);
    return index < subCells_.size() ? subCells_[index].get() : nullptr;
}

int32_t FloorTile::AddOccupant(int32_t customerId, int32_t i, int32_t j) {
    TileSubCell* cell = GetSubCell(i, j);
    if (!cell) return 0;
    // The count rises with each add, so a customer added twice counts twice until it is removed
    // twice.
    ++occupantCount_;
    cell->customerIds.push_back(customerId);
    return 0;
}

int32_t FloorTile::RemoveOccupant(int32_t customerId, int32_t i, int32_t j) {
    TileSubCell* cell = GetSubCell(i, j);
    if (!cell) return 0;
    auto it = std::find(cell->customerIds.begin(), cell->customerIds.end(), customerId);
    if (it == cell->customerIds.end()) return 0;
    cell->customerIds.erase(it);
    // A removal that finds the id lowers the count by one, never below zero; an id not in the
    // sub-cell changes nothing.
    occupantCount_ = std::max(0, occupantCount_ - 1);
    return 0;
}

int32_t FloorTile::ClearOccupants() {
    for (const auto& cell : subCells_) cell->customerIds.clear();
    return 0;
}
