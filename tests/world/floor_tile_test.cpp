/*
 * Checks FloorTile's draw ordering, door pairing, frame step, occupant sub-cells, layout records
 * and debug numbers. OrderStreet plays the level's part of the painter's order: it clears each
 * tile's queue state, registers every footprint behind the unqueued tiles at its far edges, then
 * hands the footprint's anchor to a callback. The callback is either QueueRecursively, a plain
 * reference that appends a tile once nothing is pending and then releases its dependants, or
 * FloorTile::QueueDrawOrder. Both fill the level's draw list, which the tests then inspect or
 * compare.
 */
#include "world/floor_tile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "level/street_test_support.h"
#include "services_fixture.h"

namespace {

using FloorTileTest = StreetTest;

// The level's side of the painter's order for a street without previews: door pairs first, then every
// tile by rows, each registered behind its far edges before it is handed to `queue`.
void OrderStreet(Level& level, const std::function<void(FloorTile*)>& queue) {
    // Clearing queued_, pendingCount_ and drawDependants_ on every tile lets OrderStreet run twice
    // on one level; left set, queued_ would make the second pass skip every tile. Index k maps to
    // x = k / rows, y = k % rows, so with 6 rows k = 8 is (1, 2).
    for (int32_t k = 0; k < level.GetTileCount(); ++k) {
        FloorTile* t = level.TileAt(k / level.GetRows(), k % level.GetRows());
        t->queued_ = 0;
        t->pendingCount_ = 0;
        t->drawDependants_.clear();
    }
    // Emptied so that afterwards the draw list holds only this pass's tiles.
    level.ClearDrawList();
    // A door that is not the anchor of its pair resolves to its neighbour one step down-right
    // (orientation 1) or down-left (any other orientation); if that neighbour is off the grid, the
    // door stays itself.
    const auto doorAnchor = [&](FloorTile* t) {
        if (t->doorAnchor_) return t;
        const TilePos p = level.NeighbourCoords(t->doorOrientation_ == 1 ? kDownRight : kDownLeft, t->x_, t->y_);
        FloorTile* a = level.TileAt(p.x, p.y);
        return a ? a : t;
    };
    // Doors go first, each through its anchor; a door already queued as part of an earlier pair is
    // skipped.
    for (FloorTile* door : level.GetDoorTiles())
        if (!door->queued_) queue(doorAnchor(door));
    for (int32_t y = 0; y < level.GetRows(); ++y)
        for (int32_t x = 0; x < level.GetColumns(); ++x) {
            FloorTile* t = level.TileAt(x, y);
            if (!t || t->queued_) continue;
            FloorTile* a = t;
            int32_t w = 1, h = 1;
            // Walls stay one cell even when deviceId_ is set. A tile under a device takes the
            // device origin and its width and depth, and a door without a device takes a 2x1
            // (orientation 1) or 1x2 footprint from its anchor.
            if (t->kind_ != kTileWall) {
                if (PlacedObject* d = level.FindDevice(t->deviceId_)) {
                    a = level.TileAt(d->tileX_, d->tileY_);
                    w = d->width_;
                    h = d->depth_;
                } else if (t->kind_ == kTileDoor) {
                    w = t->doorOrientation_ == 1 ? 2 : 1;
                    h = t->doorOrientation_ == 1 ? 1 : 2;
                    a = doorAnchor(t);
                }
            }
            // Only unqueued tiles count, because a tile already drawn needs no edge.
            const auto behind = [&](int32_t u, int32_t v) {
                const TilePos p = level.PathCellToTile(u, v);
                FloorTile* b = level.TileAt(p.x, p.y);
                return (b && !b->queued_) ? b : nullptr;
            };
            // Records that a must wait for b: b lists a as a dependant, and a's pendingCount_
            // counts one more wait.
            const auto link = [&](FloorTile* b) {
                if (!b) return;
                b->AddDrawDependant(a);
                ++a->pendingCount_;
            };
            // Links the far column u + w for v to v + h, far corner included, then the far row v +
            // h from u + w - 1 back to u. A 1x1 anchor at (u, v) waits on (u + 1, v), (u + 1, v +
            // 1) and (u, v + 1). The link order sets the order of the dependants and with it the
            // recursion's draw order.
            for (int32_t j = 0; j <= h; ++j) link(behind(a->u_ + w, a->v_ + j));
            for (int32_t i = w - 1; i >= 0; --i) link(behind(a->u_ + i, a->v_ + h));
            // Non-wall footprints also wait on three tiles: a wall at (u - 1, v + h) whose first
            // slot has elementKind 1, a door at that same cell, and a door at (u + w, v - 1).
            if (t->kind_ != kTileWall) {
                FloorTile* side = behind(a->u_ - 1, a->v_ + h);
                if (side && side->kind_ == kTileWall && side->wallSlots_[0]->elementKind == 1) link(side);
                if (side && side->kind_ == kTileDoor) link(side);
                FloorTile* corner = behind(a->u_ + w, a->v_ - 1);
                if (corner && corner->kind_ == kTileDoor) link(corner);
            }
            // The anchor is handed over even while its pendingCount_ is above 0; the callback
            // decides whether to draw it now or leave it to be released later.
            queue(a);
        }
}

// The tile side as plain recursion, for comparison.
void QueueRecursively(Level& level, FloorTile* t) {
    // A tile still waiting returns here; it is re-entered when the last tile it waits on brings
    // its count down to 0.
    if (t->queued_ || t->pendingCount_ >= 1) return;
    int32_t w = 1, h = 1;
    FloorTile* a = t;
    if (t->kind_ != kTileWall)
        if (PlacedObject* d = level.FindDevice(t->deviceId_)) {
            a = level.TileAt(d->tileX_, d->tileY_);
            w = d->width_;
            h = d->depth_;
        }
    // An anchored door uses the pair's 2x1 or 1x2 footprint, starting from itself.
    if (t->kind_ == kTileDoor && t->doorAnchor_) {
        w = t->doorOrientation_ == 1 ? 2 : 1;
        h = t->doorOrientation_ == 1 ? 1 : 2;
    }
    // The anchor is appended once. Then every footprint cell, from the far corner back to the
    // anchor, is marked queued and its dependants are released depth-first; off-grid cells are
    // skipped.
    level.AppendDrawTile(a);
    for (int32_t j = h - 1; j >= 0; --j)
        for (int32_t i = w - 1; i >= 0; --i) {
            const TilePos p = level.PathCellToTile(a->u_ + i, a->v_ + j);
            FloorTile* c = level.TileAt(p.x, p.y);
            if (!c) continue;
            c->queued_ = 1;
            for (FloorTile* d : c->drawDependants_) {
                --d->pendingCount_;
                QueueRecursively(level, d);
            }
        }
}

TEST_F(FloorTileTest, PaintersOrderRunsBackToFrontOverEveryTileOnce) {
    Level level;
    // Five columns by six rows with walls on the top row, plus a two-by-one device whose origin is
    // (2, 3). That gives 30 tiles, and the device's two tiles are drawn as one.
    LayOutStreet(level, {"WWWWW", ".....", ".....", ".....", ".....", "....."});
    PlaceDevice(level, -1, 2, 3, 2, 1);
    OrderStreet(level, [](FloorTile* t) { t->QueueDrawOrder(); });
    const std::vector<FloorTile*> list = level.GetDrawList();
    std::map<FloorTile*, size_t> position;
    for (size_t k = 0; k < list.size(); ++k)
        EXPECT_TRUE(position.emplace(list[k], k).second) << "drawn twice";
    for (int32_t k = 0; k < level.GetTileCount(); ++k) {
        FloorTile* t = level.TileAt(k / level.GetRows(), k % level.GetRows());
        EXPECT_TRUE(t->queued_) << t->x_ << ", " << t->y_;
        // Device tiles are drawn through their origin, so they have no list position of their own
        // to compare.
        if (t->deviceId_ >= 0) continue;
        // Single tiles come after the single tiles directly behind them.
        for (const auto& [du, dv] : {std::pair{1, 0}, {0, 1}}) {
            const TilePos b = level.PathCellToTile(t->u_ + du, t->v_ + dv);
            FloorTile* back = level.TileAt(b.x, b.y);
            if (back && back->deviceId_ < 0) {
                EXPECT_LT(position.at(back), position.at(t)) << t->x_ << ", " << t->y_;
            }
        }
    }
    const FloorTile* origin = level.TileAt(2, 3);
    EXPECT_EQ(std::count(list.begin(), list.end(), origin), 1) << "the device is drawn from its origin";
    // 30 tiles less the device's second tile gives 29 entries.
    EXPECT_EQ(list.size(), static_cast<size_t>(level.GetTileCount() - 1));
}

TEST_F(FloorTileTest, PaintersOrderMatchesTheRecursionOnRandomStreets) {
    // A fixed seed makes the 20 streets repeatable. Each has 3 to 8 columns and 4 to 13 rows, and
    // each cell is a wall, door or gap with a chance of 1 in 12 each, floor otherwise.
    SRand(23);
    for (int32_t round = 0; round < 20; ++round) {
        const int32_t columns = 3 + Rand() % 6, rows = 4 + Rand() % 10;
        std::vector<std::string> text(static_cast<size_t>(rows),
                                      std::string(static_cast<size_t>(columns), '.'));
        for (std::string& row : text)
            for (char& c : row) {
                const int32_t r = Rand() % 12;
                c = r == 0 ? 'W' : r == 1 ? 'D' : r == 2 ? ' ' : '.';
            }
        Level level;
        LayOutStreet(level, text);
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t x = Rand() % columns, y = Rand() % rows;
            FloorTile* t = level.TileAt(x, y);
            // Up to three devices, one or two cells on each side, placed only on free floor tiles.
            if (t->kind_ == kTileFloor && t->deviceId_ < 0)
                PlaceDevice(level, -1, x, y, 1 + Rand() % 2, 1 + Rand() % 2);
        }
        OrderStreet(level, [&](FloorTile* t) { QueueRecursively(level, t); });
        const std::vector<FloorTile*> expected = level.GetDrawList();
        // OrderStreet's reset lets the same level be ordered a second time; the two lists must
        // match tile by tile.
        OrderStreet(level, [](FloorTile* t) { t->QueueDrawOrder(); });
        EXPECT_EQ(level.GetDrawList(), expected) << "round " << round;
    }
}

TEST_F(FloorTileTest, DoorsPairUpInDirectionZeroThenThree) {
    Level level;
    // (1, 2)'s direction-0 neighbour is (1, 1) and its direction-3 neighbour is (0, 1).
    LayOutStreet(level, {"....", "DD..", ".D..", "....", "...."});
    // (1, 2) has doors at both (1, 1) and (0, 1) and pairs with the first one.
    const FloorTile* anchor = level.TileAt(1, 2);
    EXPECT_EQ(anchor->doorAnchor_, 1);
    EXPECT_EQ(anchor->doorOrientation_, 0) << "direction 0 wins over 3";
    EXPECT_EQ(level.TileAt(1, 1)->doorOrientation_, 0);
    EXPECT_EQ(level.TileAt(1, 3)->entrance_, 1);
    // With (0, 1) as its only partner the pair takes orientation 1, and (1, 2) stays the anchor.
    Level second;
    LayOutStreet(second, {"....", "D...", ".D..", "....", "...."});
    EXPECT_EQ(second.TileAt(1, 2)->doorAnchor_, 1);
    EXPECT_EQ(second.TileAt(1, 2)->doorOrientation_, 1);
    EXPECT_EQ(second.TileAt(0, 1)->doorOrientation_, 1);
    EXPECT_EQ(second.TileAt(0, 1)->doorAnchor_, 0);
    Level lone;
    LayOutStreet(lone, {"...", ".D.", "..."});
    // A door with no partner door gets no anchor.
    EXPECT_EQ(lone.TileAt(1, 1)->doorAnchor_, 0);
}

TEST_F(FloorTileTest, FrameStepStartsAtZeroAndIsCapped) {
    FloorTile tile(0, 0, kTileFloor);
    // The first update has no previous time and steps 0. An update 40 ms later steps 1.0, and the
    // 960 ms gap to 2000 is capped at 1.5 instead of 24.
    tile.Update(1000);
    EXPECT_EQ(tile.frameStep_, 0.0f);
    tile.Update(1040);
    EXPECT_FLOAT_EQ(tile.frameStep_, 1.0f);
    tile.Update(2000);
    EXPECT_FLOAT_EQ(tile.frameStep_, 1.5f);
}

TEST_F(FloorTileTest, OccupantsSubCellsAndObjectIds) {
    FloorTile tile(0, 0, kTileFloor);
    // Negative indices, 5 and INT32_MAX lie outside the sub-cell grid: GetSubCell returns null and
    // AddOccupant adds nothing.
    for (const auto& [i, j] : {std::pair{-1, 0}, {0, 5}, {5, 0}, {1, -1}, {INT32_MAX, INT32_MAX}}) {
        EXPECT_EQ(tile.GetSubCell(i, j), nullptr);
        tile.AddOccupant(7, i, j);
    }
    EXPECT_EQ(tile.occupantCount_, 0);
    tile.AddOccupant(7, 2, 3);
    tile.AddOccupant(7, 2, 3);
    EXPECT_EQ(tile.occupantCount_, 2) << "duplicates allowed";
    // Removing an id that is not present leaves the count as it is; removing 7 takes out one of
    // its two entries.
    tile.RemoveOccupant(8, 2, 3);
    EXPECT_EQ(tile.occupantCount_, 2);
    tile.RemoveOccupant(7, 2, 3);
    EXPECT_EQ(tile.GetSubCell(2, 3)->customerIds.size(), 1u);
    // Object ids are kept without repeats.
    tile.AddObjectId(4);
    tile.AddObjectId(4);
    EXPECT_EQ(tile.usableObjectIds_.size(), 1u);
    D3DXVECTOR3 anchor;
    // With no slot 3, the anchor falls back to the tile's own position.
    tile.GetElementAnchor(&anchor, 3);
    EXPECT_EQ(anchor.x, tile.position_.x) << "no such slot";
}

TEST_F(FloorTileTest, LayoutRecordKeepsObjectsOnTheirOriginOnly) {
    Level level;
    LayOutStreet(level, {"...", "...", "...", "...", "..."});
    PlacedObject* device = PlaceDevice(level, 5, 1, 2, 2, 1);
    const FloorTile* origin = level.TileAt(1, 2);
    const TilePos other = level.PathCellToTile(origin->u_ + 1, origin->v_);
    // Only the origin's record carries the device type. The other footprint tile records -1,
    // although its deviceId_ still names the device.
    EXPECT_EQ(origin->MakeLayoutRecord()->deviceType, device->typeId_);
    EXPECT_EQ(origin->MakeLayoutRecord()->kind, kTileFloor);
    EXPECT_EQ(level.TileAt(other.x, other.y)->MakeLayoutRecord()->deviceType, -1);
    EXPECT_EQ(level.TileAt(other.x, other.y)->deviceId_, device->id_);
    // Tiles on the street's edge are not interior.
    EXPECT_EQ(level.TileAt(0, 0)->IsInterior(), 0) << "border";
    EXPECT_EQ(level.TileAt(1, 2)->IsInterior(), 1);
}

}  // namespace

namespace {

// The debug number: every tile but an empty one shows its number, centred on the tile in font 0 at half size.
TEST(FloorTileDebug, NumbersAreCentredOnTilesThatExist) {
    ServicesWorld world;
    // Font 0, whose glyphs are 8 pixels wide at full size.
    ASSERT_EQ(world.AddFixedFont(8), 0);
    FloorTile none(0, 0, kTileNone);
    FloorTile floor(1, 0, kTileFloor);
    floor.position_ = D3DXVECTOR3(200.0f, 100.0f, 0.0f);

    // Device objects are created before drawing so that the glyph rects get recorded.
    world.fonts.InitDeviceObjects();
    const auto& glyphs = world.graphicsHosts.rects;

    // A kTileNone tile draws no number.
    none.DrawDebugIndex(7, 0, 0);
    EXPECT_TRUE(glyphs.empty());
    floor.DrawDebugIndex(42, 0, 0);
    ASSERT_EQ(glyphs.size(), 2u);  // "4", "2"
    // Two glyphs 8 wide at scale 0.5: 8 pixels in all, centred on x 200, white and opaque.
    EXPECT_FLOAT_EQ(glyphs.front().x, 196.0f);
    EXPECT_FLOAT_EQ(glyphs.back().x + glyphs.back().w, 204.0f);
    EXPECT_EQ(glyphs.back().colour, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(glyphs.back().alpha, 1.0f);
}

}  // namespace
