// The hover refresh, the placement preview pass with its painter's order, the sell label and the shop class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/level_lists.h"
#include "level/level_test_access.h"
#include "level/shop_test_support.h"
#include "world/customer.h"

namespace {

class LevelHoverTest : public ShopTest {
protected:
    // Each test starts from a street laid out as twelve rows of six plain floor cells ("......"),
    // so column indices run 0 to 5 and row indices 0 to 11.
    void SetUp() override {
        ShopTest::SetUp();
        LayOutStreet(L(), std::vector<std::string>(12, "......"));
    }
    void TearDown() override {
        // The sell-label test sets this global to 2; resetting it here keeps the grouped number
        // format from leaking into later tests.
        g_numberFormat = 0;
        ShopTest::TearDown();
    }
    // A type drawn with one w x h picture in every orientation.
    int32_t DrawnType(TypeSpec spec, int32_t w = 20, int32_t h = 30) {
        // Registers the type, then gives it a single sprite named after its id and assigns that
        // sprite to all four rotations, so turning the tool never changes the picture or its size.
        const int32_t type = AddType(spec);
        const int32_t sprite = World().AddSprite("pic" + std::to_string(type), w, h, 0, 0, {64, 64});
        for (int32_t r = 0; r < 4; ++r) Type(type)->sprites_[r] = sprite;
        return type;
    }
    void PointAt(float x, float y) {
        // Invalidating before the update matters: WithoutInputTheLastPreviewStands shows that an
        // update without invalidation keeps the previous preview, so a plain update would not see
        // the new cursor.
        L().SetMousePosition(static_cast<int32_t>(x), static_cast<int32_t>(y));
        L().InvalidatePlacementPreview();
        L().UpdatePlacementPreview();
    }
    void PointAtTile(int32_t x, int32_t y) {
        // Places the cursor at the tile's own world position, so the tile under the cursor is the
        // one named.
        const D3DXVECTOR3 at = L().TileToWorld(x, y);
        PointAt(at.x, at.y);
    }
    int32_t IndexInDrawList(const FloorTile* tile) const {
        const auto& list = level_->GetDrawList();
        // Linear search over the draw list; the result is the tile's position in painter's order,
        // or -1 when the tile was not queued.
        const auto it = std::find(list.begin(), list.end(), tile);
        return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
    }
};

TEST_F(LevelHoverTest, TypesWithAFrontSideStandOneTileBehindTheCursor) {
    struct Case {
        int32_t slots, rotation;
        float dx, dy;
    };
    // Expected offset of the tool point from the tile under the cursor: a type with slots 0 shifts
    // by (-29, -18) at rotation 0 and (29, -18) at rotation 1, and stays on the tile at rotations
    // 2 and 3; slots -1 never shifts.
    constexpr Case kCases[] = {
        {.slots = 0, .rotation = 0, .dx = -29.0f, .dy = -18.0f},
        {.slots = 0, .rotation = 1, .dx = 29.0f, .dy = -18.0f},
        {.slots = 0, .rotation = 2, .dx = 0.0f, .dy = 0.0f},
        {.slots = 0, .rotation = 3, .dx = 0.0f, .dy = 0.0f},
        {.slots = -1, .rotation = 0, .dx = 0.0f, .dy = 0.0f},
    };
    for (const Case& c : kCases) {
        // A fresh type per case, so no state from an earlier rotation carries over.
        const int32_t type = DrawnType({.slots = c.slots});
        L().SelectDeviceTool(type);
        LevelTestAccess(L()).SetToolOrientations(c.rotation, 0, 0);
        PointAtTile(3, 6);
        const D3DXVECTOR3 under = L().TileToWorld(3, 6);
        ASSERT_EQ(L().HasDeviceToolTarget(), 1) << "rotation " << c.rotation;
        EXPECT_EQ(L().GetDeviceToolPoint().x - under.x, c.dx)
            << "slots " << c.slots << " rotation " << c.rotation;
        EXPECT_EQ(L().GetDeviceToolPoint().y - under.y, c.dy)
            << "slots " << c.slots << " rotation " << c.rotation;
    }
}

TEST_F(LevelHoverTest, ToolTargetsAndValidity) {
    const int32_t device = DrawnType({.slots = -1});
    const int32_t floorItem = AddType({.category = 14, .slots = -1, .floorObject = 1});
    struct Case {
        bool floorTool, onStreet;
        int32_t valid, shown;
    };
    // A target is valid only on the street; only the floor tool on the street shows the preview,
    // and only the device tool on the street flags the tile's placement highlight.
    constexpr Case kCases[] = {
        {.floorTool = false, .onStreet = true, .valid = 1, .shown = 0},
        {.floorTool = false, .onStreet = false, .valid = 0, .shown = 0},
        {.floorTool = true, .onStreet = true, .valid = 1, .shown = 1},
        {.floorTool = true, .onStreet = false, .valid = 0, .shown = 0},
    };
    const D3DXVECTOR3 inside = L().TileToWorld(3, 6);
    for (const Case& c : kCases) {
        if (c.floorTool)
            L().SelectFloorTool(floorItem);
        else
            L().SelectDeviceTool(device);
        // (-300, -300) lies off the street, so no tile is under the cursor.
        PointAt(c.onStreet ? inside.x : -300.0f, c.onStreet ? inside.y : -300.0f);
        const int32_t valid = c.floorTool ? L().HasFloorToolTarget() : L().HasDeviceToolTarget();
        EXPECT_EQ(valid, c.valid) << "floor tool " << c.floorTool << " on street " << c.onStreet;
        EXPECT_EQ(L().IsPlacementPreviewShown(), c.shown)
            << "floor tool " << c.floorTool << " on street " << c.onStreet;
        EXPECT_EQ(L().TileAt(3, 6)->placementHighlight_, !c.floorTool && c.onStreet ? 1 : 0);
    }
}

TEST_F(LevelHoverTest, WithoutInputTheLastPreviewStands) {
    L().SelectDeviceTool(DrawnType({.slots = -1}));
    PointAtTile(3, 6);
    const std::vector<FloorTile*> order = L().GetDrawList();
    // Moving the mouse off the street without invalidating leaves the pass as it was: the target
    // and the draw list must both stay unchanged.
    L().SetMousePosition(-300, -300);
    L().UpdatePlacementPreview();
    EXPECT_EQ(L().HasDeviceToolTarget(), 1);
    EXPECT_EQ(L().GetDrawList(), order);
    L().InvalidatePlacementPreview();
    L().UpdatePlacementPreview();
    EXPECT_EQ(L().HasDeviceToolTarget(), 0);
    EXPECT_EQ(L().TileAt(3, 6)->placementHighlight_, 0) << "the pass clears what the last one flagged";
}

TEST_F(LevelHoverTest, DoorsComeFirstAndEveryTileOnce) {
    // Door tiles sit at (1, 1), (0, 2) and (1, 2); the checks below expect (0, 2) first and (1, 2)
    // second with its anchor flag set.
    LayOutStreet(L(), {"......", ".D....", "DD....", "......", "......", "......", "......", "......"});
    L().UpdatePlacementPreview();
    const auto& list = L().GetDrawList();
    // (0, 2) is a door without a partner and stands for itself; (1, 1) enters as the anchor of its pair.
    ASSERT_GE(list.size(), 2u);
    EXPECT_EQ(list[0], L().TileAt(0, 2));
    EXPECT_EQ(list[1], L().TileAt(1, 2));
    EXPECT_EQ(list[1]->doorAnchor_, 1);
    // Sorting the pointers puts any duplicates side by side, so adjacent_find finding nothing
    // proves no tile is queued twice.
    std::vector<FloorTile*> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "no tile twice";
    int32_t plainFloor = 0;
    for (int32_t x = 0; x < L().GetColumns(); ++x)
        for (int32_t y = 0; y < L().GetRows(); ++y)
            if (const FloorTile* t = L().TileAt(x, y); t && t->kind_ == kTileFloor) {
                ++plainFloor;
                EXPECT_GE(IndexInDrawList(t), 0) << x << "," << y;
            }
    // Three door tiles add exactly two entries between them, so the list holds every plain floor
    // tile plus two.
    EXPECT_EQ(static_cast<int32_t>(list.size()), plainFloor + 2) << "the two door pairs enter once each";
}

TEST_F(LevelHoverTest, ADeviceEntersOnceAfterTheTilesBehindIt) {
    const int32_t type = AddType({.width = 2, .depth = 3, .slots = -1});
    // A 2 x 3 device with its origin at tile (3, 8); only the origin tile should stand for the
    // device in the draw list.
    PlacedObject* device = PlaceDevice(L(), type, 3, 8, 2, 3);
    L().UpdatePlacementPreview();
    const FloorTile* origin = L().TileAt(3, 8);
    const int32_t at = IndexInDrawList(origin);
    ASSERT_GE(at, 0);
    const int32_t u = origin->u_, v = origin->v_;
    // Walks the six footprint cells in path coordinates and skips the origin; each of the other
    // five must be missing from the list.
    for (int32_t i = 0; i < 2; ++i)
        for (int32_t j = 0; j < 3; ++j) {
            if (i == 0 && j == 0) continue;
            const TilePos p = L().PathCellToTile(u + i, v + j);
            EXPECT_EQ(IndexInDrawList(L().TileAt(p.x, p.y)), -1) << "footprint cell " << i << "," << j;
        }
    std::vector<std::pair<int32_t, int32_t>> behind;
    // The cells behind the device: four in column u + 2 (rows v to v + 3) and two more in row v +
    // 3 at columns u and u + 1, all of which must be drawn before the origin.
    for (int32_t j = 0; j <= 3; ++j) behind.push_back({u + 2, v + j});
    behind.push_back({u + 1, v + 3});
    behind.push_back({u, v + 3});
    for (const auto& [cu, cv] : behind) {
        const TilePos p = L().PathCellToTile(cu, cv);
        const FloorTile* t = L().TileAt(p.x, p.y);
        // Path cells that map off the street have no tile and are skipped.
        if (t) {
            EXPECT_LT(IndexInDrawList(t), at) << "cell " << cu << "," << cv;
        }
    }
    (void)device;
}

TEST_F(LevelHoverTest, ASelectionThatIsGoneIsDroppedThatFrame) {
    auto customer = std::make_unique<Customer>();
    customer->id_ = L().NewCustomerId();
    // Sets the customer's presence fade to fully visible.
    customer->presenceFade_ = 1.0f;  // visible: an invisible selection is dropped as well
    const int32_t present = customer->id_;
    L().AppendCustomer(std::move(customer));
    struct Case {
        int32_t customer;
        int32_t expected;
    };
    // The first case selects the customer that exists; the second selects an id 50 higher that
    // matches no customer and must be reset to -1.
    const Case kCases[] = {{present, present}, {present + 50, -1}};
    for (const Case& c : kCases) {
        // Running the pass first sets the done flag, so the check after RefreshHover shows whether
        // dropping the selection cleared it.
        L().UpdatePlacementPreview();
        L().SetSelectedCustomer(c.customer);
        L().RefreshHover();
        EXPECT_EQ(L().GetSelectedCustomerId(), c.expected) << "customer " << c.customer;
        EXPECT_EQ(L().IsPlacementPreviewDone(), c.expected < 0 ? 0 : 1)
            << "a lost selection redoes the preview";
    }
    const int32_t type = AddType({.slots = -1});
    PlaceDevice(L(), type, 2, 6, 1, 1);
    // No device has this id, so RefreshHover must drop the moving state, leave no selected device
    // and no moving device.
    L().SetMovingDevice(4711);
    L().RefreshHover();
    EXPECT_EQ(L().GetSelectedDeviceId(), -1);
    EXPECT_EQ(L().IsMovingDevice(), 0);
    EXPECT_EQ(L().GetMovingDevice(), nullptr);
}

TEST_F(LevelHoverTest, TheFrontMostObjectIsHovered) {
    // Two 40 x 60 devices in the same column, two rows apart; the cursor is placed relative to the
    // back one's tile.
    const int32_t type = DrawnType({.slots = -1}, 40, 60);
    const PlacedObject* back = PlaceDevice(L(), type, 2, 4, 1, 1);
    const PlacedObject* front = PlaceDevice(L(), type, 2, 6, 1, 1);
    L().UpdatePlacementPreview();
    const D3DXVECTOR3 b = L().TileToWorld(2, 4);
    struct Case {
        float dy;
        int32_t expected;
    };
    // Just below the back tile (+10) the front device is hit, 30 above it the back one, and 80
    // above it nothing.
    const Case kCases[] = {{10.0f, front->id_}, {-30.0f, back->id_}, {-80.0f, -1}};
    for (const Case& c : kCases) {
        L().SetMousePosition(static_cast<int32_t>(b.x), static_cast<int32_t>(b.y + c.dy));
        L().RefreshHover();
        EXPECT_EQ(L().GetHoveredDeviceId(), c.expected) << "dy " << c.dy;
    }
    // With a type held by the device tool, the same point that hit the front device now hovers
    // nothing.
    L().SelectDeviceTool(type);
    L().SetMousePosition(static_cast<int32_t>(b.x), static_cast<int32_t>(b.y + 10.0f));
    L().RefreshHover();
    EXPECT_EQ(L().GetHoveredDeviceId(), -1) << "a tool holding a type hovers nothing";
}

TEST_F(LevelHoverTest, TheSellLabelShowsTheGroupedPrice) {
    // Format 2 groups thousands with commas, so the price 1500 fills the text "Sell for %s" as
    // "Sell for 1,500".
    g_numberFormat = 2;
    World().SetTexts({{1, "Sell for %s"}});
    const int32_t type = DrawnType({.slots = -1, .price = 1500}, 40, 60);
    PlaceDevice(L(), type, 2, 4, 1, 1);
    L().UpdatePlacementPreview();
    const D3DXVECTOR3 at = L().TileToWorld(2, 4);
    LevelTestAccess(L()).SetSellTool(1);
    L().SetMousePosition(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
    L().RefreshHover();
    EXPECT_EQ(L().GetPriceLabelValue(), 1500);
    EXPECT_EQ(L().GetPriceLabelText(), "Sell for 1,500");
    // Off the street nothing is hovered, so the value drops to 0 and the text to empty.
    L().SetMousePosition(-300, -300);
    L().RefreshHover();
    EXPECT_EQ(L().GetPriceLabelValue(), 0);
    EXPECT_EQ(L().GetPriceLabelText(), "");
    LevelTestAccess(L()).SetSellTool(0);
    L().SetMousePosition(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
    L().RefreshHover();
    EXPECT_EQ(L().GetPriceLabelValue(), 0) << "no price without the sell tool";
}

TEST_F(LevelHoverTest, ShopClassIsTheBandOfTheShownPoints) {
    auto& table = L().ShopClassTable();
    // With an empty table the class is 0 whatever the points.
    table.clear();
    EXPECT_EQ(L().GetShopClass(), 0);
    for (int32_t k = 0; k < 11; ++k) {
        auto band = std::make_unique<ShopClassThreshold>();
        // Band 0 starts at 0 and band k at 100 * 2^(k - 1): 100, 200, 400, and so on up to 51200
        // for band 10.
        band->threshold = k == 0 ? 0.0f : 100.0f * std::pow(2.0f, static_cast<float>(k - 1));
        table.push_back(std::move(band));
    }
    struct Case {
        float points;
        int32_t expected;
    };
    // Worked bounds: 399 is below band 3's 400 and gives 2; 51199 is below 51200 and gives 9;
    // anything from 51200 up, such as 90000, stays in the last band, 10.
    constexpr Case kCases[] = {{0.0f, 0},     {99.0f, 0},     {100.0f, 1},   {399.0f, 2},
                               {51199.0f, 9}, {51200.0f, 10}, {90000.0f, 10}};
    for (const Case& c : kCases) {
        // Subtracting a huge amount and easing, then adding and easing again, makes the shown
        // points land on c.points, which the ASSERT confirms before the class is read.
        L().SubtractShopPoints(1.0e9f);
        L().EaseShopPoints(1000.0f);
        L().AddShopPoints(c.points);
        L().EaseShopPoints(1000.0f);
        ASSERT_EQ(L().GetShownShopPoints(), c.points);
        EXPECT_EQ(L().GetShopClass(), c.expected) << "points " << c.points;
    }
}

TEST_F(LevelHoverTest, ReachFlagsComeOnlyFromSelfServiceDevices) {
    struct Case {
        TypeSpec spec;
        int32_t set;
    };
    // Only the slots -1 type in the default category sets the flags; slots 0 or category 14 leave
    // both at 0.
    const Case kCases[] = {
        {{.slots = -1}, 1},
        {{.slots = 0}, 0},
        {{.category = 14, .slots = -1}, 0},
    };
    for (const Case& c : kCases) {
        const ObjectType* type = Type(AddType(c.spec));
        L().ClearFirstReachFlags(0, 0, 0, type);
        L().SetFirstReachFlags(2, 3, 0, type);
        L().SetSecondReachFlags(2, 3, 0, type);
        // The flags are checked at (5, 11) and (0, 0) although the calls name (2, 3), since they
        // mark the whole street.
        EXPECT_EQ(L().TileAt(5, 11)->reach1_, c.set) << "every tile, not only the one named";
        EXPECT_EQ(L().TileAt(0, 0)->reach2_, c.set);
        L().ClearFirstReachFlags(0, 0, 0, type);
        EXPECT_EQ(L().TileAt(5, 11)->reach1_, 0);
        // Resets both flag kinds with a null type and clears (0, 0)'s second flag by hand, so the
        // next case starts from zero.
        L().SetSecondReachFlags(0, 0, 0, nullptr);
        L().ClearFirstReachFlags(0, 0, 0, nullptr);
        L().TileAt(0, 0)->reach2_ = 0;
    }
}

TEST_F(LevelHoverTest, EveryTileIsQueuedWhateverTheGhostCovers) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool device, ghost;
        int32_t ghostX, ghostY;
    };
    const std::vector<std::string> floor(12, "......");
    const std::vector<std::string> shop = {"WWWWWW", ".D....", ".D....", "......", "......", "......",
                                           "......", "......", "......", "......", "......", "......"};
    // Street variants: plain floor, a wall row with two door tiles, a device with a ghost
    // elsewhere, and a ghost placed right over the device.
    const Case kCases[] = {
        {"plain floor", floor, false, false, 0, 0},
        {"doors and walls", shop, false, false, 0, 0},
        {"a device and a ghost apart", shop, true, true, 1, 10},
        {"a ghost over the device", floor, true, true, 3, 8},
    };
    for (const Case& c : kCases) {
        LayOutStreet(L(), c.rows);
        // One 2 x 2 type with slots 0 serves both as the placed device and as the ghost the tool
        // previews at rotation 2.
        const int32_t type = DrawnType({.width = 2, .depth = 2, .slots = 0});
        if (c.device) PlaceDevice(L(), type, 3, 8, 2, 2);
        if (c.ghost) {
            L().SelectDeviceTool(type);
            LevelTestAccess(L()).SetToolOrientations(2, 0, 0);
            PointAtTile(c.ghostX, c.ghostY);
            ASSERT_EQ(L().HasDeviceToolTarget(), 1) << c.name;
        } else {
            L().InvalidatePlacementPreview();
            L().UpdatePlacementPreview();
        }
        for (int32_t x = 0; x < L().GetColumns(); ++x)
            for (int32_t y = 0; y < L().GetRows(); ++y) {
                const FloorTile* t = L().TileAt(x, y);
                ASSERT_NE(t, nullptr);
                // After the pass every tile must be queued with no pending count left, whatever
                // the ghost or the device covers.
                EXPECT_EQ(t->queued_, 1) << c.name << ": tile " << x << "," << y;
                EXPECT_EQ(t->pendingCount_, 0) << c.name << ": tile " << x << "," << y;
            }
        // Clears any moving device before the next case re-lays the street.
        L().SetMovingDevice(-1);
    }
}

}  // namespace
