// One shop object standing on the street (a device in the game's texts): a shelf, rack, fitting room,
// cash desk or decoration. It knows its type by id and looks the type up afresh whenever it needs it; when
// the catalogue no longer holds the type every operation gives its neutral answer.
//
// This file holds the object's data, construction, stock and shop points, and the tiles it registers and
// flags; placed_object_queue.cpp holds its customer queue, service slots and waiting times. The per-tick
// behaviour and the drawing build on these fields.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3dmath.h"
#include "platform/types.h"

class AnimTexture;
class FloorTile;
class IDirect3DDevice8;
class Level;
class ObjectType;

// One customer being served (or on the way to be served) at an object.
struct ServiceSlot {
    int32_t customerId = -1;  // -1: free
    int32_t inService = 0;    // the customer has arrived and the service runs
    float serviceTimer = 0.0f;
};

// One customer waiting in an object's queue. The step leads, in sub-cells, from this entry's queue spot to
// the spot of the entry behind it.
struct ObjectQueueEntry {
    int32_t stepX = 4;
    int32_t stepY = 0;
    int32_t customerId = -1;
};

// A tile with a sub-cell; the queue and service spots are given this way.
struct TileSpot {
    int32_t tileX = -1, tileY = -1;
    int32_t subX = 0, subY = 0;
    bool operator==(const TileSpot&) const = default;
};

// The colour a placed object is tinted with, each component 0..1.
struct PlacementColour {
    float r = 1.0f, g = 1.0f, b = 1.0f;
};

class PlacedObject {
public:
    // Takes its id from the existing level (a process-wide counter without one), its footprint and front
    // side from its type and orientation, full stock, one slot per service slot of the type, and is built
    // at once (adding its shop points) when the type's build time is 0 or less.
    PlacedObject(int32_t tileX, int32_t tileY, int32_t typeId, int32_t orientation,
                 const PlacementColour& colour);
    virtual ~PlacedObject();
    PlacedObject(const PlacedObject&) = delete;
    PlacedObject& operator=(const PlacedObject&) = delete;

    // ---- Virtual operations, in slot order (their work arrives with the object's update and drawing) ----
    virtual int32_t Update(uint32_t now, int32_t unused);
    // Draws the object (at most once a frame) and the customers it serves; `first` is handed on to them.
    virtual int32_t Render(uint32_t first, IDirect3DDevice8* device);

    // ---- Drawing (placed_object_draw.cpp) ----
    // Draws the object see-through (unless the frame drew it already) where a placement preview stands over
    // it: it is what the placement names as in the way. Returns 0.
    int32_t RenderInTheWay(uint32_t first, IDirect3DDevice8* device);
    // The out-of-stock sign over the object, drawn after the street (at most once a frame). Returns 0.
    int32_t DrawReloadSign(uint32_t first, IDirect3DDevice8* device);
    // Reports the object to the level's hover state when the mouse is on its sign, its picture or its
    // sections; then tests the customers it serves. Returns 0.
    int32_t HitTest();

    // The object's type, or null when the catalogue does not hold it.
    const ObjectType* GetType() const;

    // ---- Life ----
    // Takes over the state of the object it replaces in a move. E_FAIL for a null source.
    HRESULT CopyStateFrom(const PlacedObject* other);
    // The direction a customer faces while using the object.
    int32_t GetUserFacing() const;
    // 1 while not built yet or out of stock (a running restock included).
    int32_t IsUnavailable() const { return (built_ == 0 || outOfStock_ != 0) ? 1 : 0; }
    void GetFootprintCentre(D3DXVECTOR3* out) const;
    // Where placement and removal show their money texts: above the picture; the position without one.
    void GetAnchor(D3DXVECTOR3* out) const;
    // Completes the build: built, and the type's shop points added once. Returns 0.
    int32_t MarkBuilt();
    // The shop points this object has added to the level (what its removal takes back).
    float GetShopPointsAdded() const { return shopPointsAdded_; }

    // ---- Restock ----
    int32_t StartRestock(int32_t quiet, int32_t automatic);
    int32_t ClearServiceSlots();

    // ---- Queue and slots (customer ids) ----
    int32_t IsQueued(int32_t id) const { return GetQueueIndex(id) >= 0 ? 1 : 0; }
    int32_t IsInServiceSlot(int32_t id) const { return GetSlotIndex(id) >= 0 ? 1 : 0; }
    int32_t GetQueueIndex(int32_t id) const;
    int32_t GetSlotIndex(int32_t id) const;
    int32_t HasFreeServiceSlot() const;
    int32_t JoinQueue(int32_t id);
    int32_t ArrangeQueue();
    int32_t PlaceQueueEntry(int32_t index, int32_t fresh);
    TileSpot GetQueueSpot(int32_t id) const;
    TileSpot GetServiceSpot(int32_t id) const;
    TileSpot GetFrontCell() const;
    int32_t BeginService(int32_t id);
    int32_t IsServiceDone(int32_t id) const;
    void GetServiceProgress(int32_t id, float* elapsed, float* total) const;
    int32_t AddApproaching(int32_t id);
    int32_t RemoveCustomer(int32_t id);
    float GetWaitFor(int32_t id) const;
    float GetExpectedWait() const;
    int32_t GetQueueLength() const { return static_cast<int32_t>(queue_.size()); }
    const ObjectQueueEntry* GetQueueEntry(int32_t index) const;
    int32_t GetSlotCount() const { return static_cast<int32_t>(slots_.size()); }
    ServiceSlot* GetSlot(int32_t index) const;

    // ---- Tiles ----
    int32_t RegisterOnFrontTiles();
    // An object that serves nobody (no service slots, not a decoration) is usable from every tile and makes
    // its category active in the level's statistics.
    int32_t UpdateCategoryStats();
    int32_t FlagFootprint();
    int32_t FlagFacingWalls();
    int32_t FlagFootprintAndFront();

    // ---- Update (placed_object_update.cpp) ----
    // The cash desk's animated sprite for its current animation, null when the type has none.
    AnimTexture* GetStateAnimation() const;
    // The animated sprite of the current section animation, null without sections.
    AnimTexture* GetSectionAnimation() const;

    int32_t GetWidth() const { return width_; }
    int32_t GetDepth() const { return depth_; }

    // Fields, in the order the object keeps them.
    float occupantCover_ = 0.0f;
    float blinkTimer_ = 0.0f;
    int32_t blinkOn_ = 0;
    float novelty_ = 0.0f;
    float noveltyScale_ = 11.0f;
    int32_t approachingCount_ = 0;
    int32_t sectionAnim_ = -1;  // -1 none; 0 idle, 1 or 3 an idle animation, 2 in use
    float sectionAnimPhase_ = 0.0f;
    float sectionIdleTime_ = 0.0f;
    float swayAngle_ = 0.0f;
    float swayPhase_ = 0.0f;
    int32_t hinted_ = 0;
    float signBounce_ = 0.0f;
    float signBounceSpeed_ = 0.1f;
    float highlight_ = 0.0f;
    float highlightSpeed_ = 0.1f;
    float deskIdleTime_ = 0.0f;
    int32_t deskAnim_ = 0;
    int32_t useCount_ = 0;
    float red_ = 1.0f, green_ = 1.0f, blue_ = 1.0f;
    float animPhase_ = 1.0f;
    int32_t signTested_ = 0, signHovered_ = 0;
    float signAlpha_ = 0.0f;
    int32_t restocking_ = 0;
    float restockElapsed_ = 0.0f;
    int32_t outOfStock_ = 0;
    int32_t stock_ = 0;
    int32_t flash_ = 0;
    float flashTimer_ = 0.0f;
    float restockProgress_ = 0.0f;
    float buildProgress_ = 0.0f;
    int32_t built_ = 0;
    float buildElapsed_ = 0.0f;
    int32_t orientation_ = 0;  // 0..3 (a wall item's wall side 0 or 1)
    int32_t depth_ = 0;        // footprint extent along neighbour direction 0
    int32_t width_ = 0;        // footprint extent along neighbour direction 3
    int32_t id_ = -1;
    int32_t drawnThisFrame_ = 0;
    int32_t signDrawnThisFrame_ = 0;
    int32_t typeId_ = -1;
    int32_t tileX_ = 0, tileY_ = 0;  // origin tile of the footprint
    D3DXVECTOR3 position_{0.0f, 0.0f, 0.0f};
    uint32_t lastUpdateTime_ = 0;

private:
    // Drawing (placed_object_draw.cpp).
    struct SpriteBox;
    bool FindSpriteBox(int32_t imageSet, SpriteBox* box) const;
    float Opacity(const SpriteBox& box) const;
    bool inTheWay_ = false;  // drawn by RenderInTheWay
    bool IsShownByTool() const;
    void DrawLayers(IDirect3DDevice8* device, const SpriteBox& box, float alpha, float buildFactor, bool hovered,
                    bool pulse) const;
    void DrawFittingRoomSign(IDirect3DDevice8* device, const SpriteBox& box, float alpha, float buildFactor,
                             bool hovered, bool pulse) const;
    void DrawSparkle(IDirect3DDevice8* device, const SpriteBox& box, float alpha, float buildFactor) const;
    void DrawClocks(IDirect3DDevice8* device, const SpriteBox& box, float alpha) const;
    void QueueSignSpotlight(const SpriteBox& box, float alpha, float buildFactor) const;
    // Adds or takes back the type's shop points so that they follow the built state.
    void SyncShopPoints();
    // The tiles of the footprint and of the front side (none for a type that serves nobody).
    std::vector<FloorTile*> FootprintTiles(Level& level) const;
    std::vector<FloorTile*> FrontTiles(Level& level) const;
    void RemoveQueueEntry(size_t index);
    // Update steps.
    void UpdateConstruction(const ObjectType* type, float rate);
    void RunServiceSlots(Level* level, const ObjectType* type, float speed, float dt, int32_t* busy,
                         int32_t* servedCustomer);
    void UpdateStock(Level* level, const ObjectType& type, float rate);
    void SendCustomersAway(Level* level);
    void AnimateCashDesk(float speed, float dt, int32_t busy);
    void AnimateSection(const ObjectType& type, float speed, float dt, int32_t busy);
    void AnimateFittingRoomDoor(float dt, int32_t servedCustomer);
    void AnimateByCategory(const ObjectType& type, float speed, float dt, int32_t busy, int32_t servedCustomer);
    int32_t UpdateHighlight(Level* level, float dt);
    void UpdateSignBounce(float dt, int32_t hovered);

    std::vector<std::unique_ptr<ObjectQueueEntry>> queue_;
    std::vector<std::unique_ptr<ServiceSlot>> slots_;
    float shopPointsAdded_ = 0.0f;

private:
    // Ids of objects made while no level exists.
    static int32_t unownedIdCounter_;
    // The ids a level hands out to its objects when no gap in its id map can be reused; never reset, so
    // they keep growing over all levels played.
    static int32_t nextLevelId_;
    friend class Level;
};

