// One tile of the street's staggered grid: its kind (nothing, shop floor, door, wall), what stands on it,
// its floor covering and wall slots, its 5 x 5 sub-cells with the customers standing there, the door's
// opening, the per-frame flags through which the level's preview, hover and drawing passes talk to it, and
// the links with which the level puts the tiles into painter's order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3dmath.h"
#include "platform/types.h"
#include "world/floor_covering.h"
#include "world/tile_sub_cell.h"
#include "world/tile_wall_element.h"

class FloorTileRecord;
class IDirect3DDevice8;

class FloorTile {
public:
    FloorTile(int32_t x, int32_t y, int32_t kind);
    virtual ~FloorTile();
    FloorTile(const FloorTile&) = delete;
    FloorTile& operator=(const FloorTile&) = delete;

    // ---- Virtual operations, in slot order (the drawing ones arrive with the tile's rendering) ----
    virtual int32_t DrawDebugIndex(int32_t number, int32_t unused1, int32_t unused2);
    // Frame step: 0 on the first update, else elapsed ms / 40 capped at 1.5. Returns 0.
    virtual int32_t Update(uint32_t time);
    virtual int32_t Render(uint32_t time, IDirect3DDevice8* device);
    virtual int32_t DrawFloor(uint32_t time, IDirect3DDevice8* device);
    virtual int32_t DrawWallElements(uint32_t time, IDirect3DDevice8* device);
    virtual int32_t DrawWallToolPreview(uint32_t time, IDirect3DDevice8* device);
    virtual int32_t DrawHighlight(uint32_t time, IDirect3DDevice8* device);
    virtual int32_t DrawFloorObjects(uint32_t time, IDirect3DDevice8* device);
    virtual int32_t DrawFloorToolPreview(uint32_t time, IDirect3DDevice8* device);
    // Opens the door while someone stands on it or in front of it, closes it otherwise; only the anchor.
    virtual int32_t UpdateDoor(uint32_t time, IDirect3DDevice8* device);
    virtual int32_t DrawFootprintOverlay(uint32_t time, IDirect3DDevice8* device);

    // Takes the floor covering and, on a wall tile, one wall slot per wall record.
    void ApplyRecord(const FloorTileRecord& record);
    // 1 when all eight surrounding tiles exist and are floor or door tiles.
    int32_t IsInterior() const;
    // The layout record of this tile; objects are written only on their origin tile.
    std::unique_ptr<FloorTileRecord> MakeLayoutRecord() const;
    // Pairs a door tile with a door neighbour in direction 0, else in direction 3. Returns 0.
    int32_t SetupDoor();
    void AddDrawDependant(FloorTile* tile);
    void AddDrawPrerequisite(FloorTile* tile);
    void ClearObjectIds() { usableObjectIds_.clear(); }
    // Appends the id unless it is already present.
    void AddObjectId(int32_t id);
    // Price of the floor covering and of every wall slot's covering whose type exists.
    int32_t GetInstalledValue() const;
    // Hover tests along the painter's order: the floor object standing here, and the customers, device and
    // wall objects of the tile's group. A hit is left in the level's hover state. Return 0.
    int32_t HitTestObject();
    int32_t HitTestOccupants();
    // The tile side of the painter's order: appends the tile (or the anchor of its group) to the level's
    // draw list once nothing behind it is pending, then releases the tiles that waited for its group.
    int32_t QueueDrawOrder();
    int32_t HasUnbuiltElement() const;
    void GetFloorAnchor(D3DXVECTOR3* out) const;
    void GetElementAnchor(D3DXVECTOR3* out, int32_t slot) const;
    // Null outside 0 .. N x N - 1.
    TileSubCell* GetSubCell(int32_t i, int32_t j) const;
    int32_t AddOccupant(int32_t customerId, int32_t i, int32_t j);
    int32_t RemoveOccupant(int32_t customerId, int32_t i, int32_t j);
    int32_t ClearOccupants();

    // Fields, in the order the tile keeps them.
    int32_t entrance_ = 0;  // in front of a door
    uint32_t lastUpdateTime_ = 0;
    float frameStep_ = 0.0f;
    int32_t doorAnchor_ = 0;
    float doorOpen_ = 0.0f;
    int32_t doorOrientation_ = 0;  // 0: partner in direction 0, front in 1; 1: partner in 3, front in 2
    int32_t floorToolCover_ = 0, floorToolDraw_ = 0;
    int32_t floorObjectId_ = -1;
    int32_t occupantCount_ = 0;
    int32_t unusedFlag_ = 0;
    int32_t reach1_ = 0, reach2_ = 0;
    int32_t devicePreviewDraw_ = 0;
    int32_t footprintAndFront_ = 0, objectFootprint_ = 0;
    int32_t u_ = 0, v_ = 0;  // cell on the diagonal grid
    std::vector<std::unique_ptr<TileWallElement>> wallSlots_;
    FloorCovering floorCovering_;
    std::vector<int32_t> frontDeviceIds_;
    std::vector<std::unique_ptr<TileSubCell>> subCells_;
    int32_t wallLayerDone_ = 0, queued_ = 0, overlayDrawn_ = 0, unusedPassFlag_ = 0, placementHighlight_ = 0;
    int32_t deviceId_ = -1;
    int32_t kind_ = 0, x_ = 0, y_ = 0;
    D3DXVECTOR3 position_{0.0f, 0.0f, 0.0f};
    std::vector<int32_t> usableObjectIds_;
    std::vector<FloorTile*> drawDependants_;
    std::vector<FloorTile*> drawPrerequisites_;
    int32_t pendingCount_ = 0;

private:
    // Drawing (floor_tile_draw.cpp).
    bool IsDrawable() const { return pendingCount_ < 1; }
    void DrawDoor(IDirect3DDevice8* device) const;
    void RenderWallTile(uint32_t time, IDirect3DDevice8* device);
    void RenderFloorTile(uint32_t time, IDirect3DDevice8* device);
    void DrawDevicePreview(IDirect3DDevice8* device) const;
    void WalkGroup(int32_t w, int32_t h, int32_t (FloorTile::*pass)(uint32_t, IDirect3DDevice8*), uint32_t time,
                   IDirect3DDevice8* device);
    // The customers standing on the group of w x h tiles from this one, back to front; with a device in the
    // group either those behind it (front = false) or those in front of it (front = true).
    template <class Visit>
    void ForEachOccupant(int32_t w, int32_t h, bool withDevice, bool front, Visit visit) const;
    // The group this tile is drawn with: the origin tile and the footprint extent.
    void FindDrawGroup(int32_t* originX, int32_t* originY, int32_t* w, int32_t* h) const;
};
