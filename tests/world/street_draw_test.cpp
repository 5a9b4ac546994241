// What the floor tiles and placed objects queue: door frames, the tools' ghosts, colour masks, placement
// colours, missing pictures, the wall layer drawn once, and the customers' particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "game/stored_sprite_ids.h"
#include "level/level_test_access.h"
#include "level/shop_test_support.h"
#include "world/effect_particle.h"

namespace {

// The stored ids a test sets, put back to "none" afterwards.
struct StoredIdsReset {
    // Sets every stored sprite id the tests touch back to -1. SetUp and TearDown build a temporary
    // of this type, so the reset runs at once. Each test therefore starts, and leaves, with these
    // pictures missing.
    ~StoredIdsReset() {
        GetServices().sprites.door01Standart = GetServices().sprites.door01Rotated = -1;
        GetServices().sprites.defaultFloor.fill(-1);
        GetServices().sprites.wall.fill(-1);
        GetServices().sprites.selectedWall.fill(-1);
        GetServices().sprites.reload.fill(-1);
        GetServices().sprites.clockBuild01 = GetServices().sprites.clockReload01 = GetServices().sprites.clockDone01 = -1;
    }
};

// Keeps the low 24 bits of the first vertex's colour, which is the 0xRRGGBB part, and drops the
// alpha byte. The tests read alpha separately with >> 24. For example, 0x7F7F3FFF gives 0x7F3FFF.
uint32_t Rgb(const TexturedQuad& quad) {
    return quad.vertices[0].colour & 0x00FFFFFFu;
}

class StreetDrawTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The temporary is destroyed at the end of this statement, so its destructor clears the
        // ids before the test body runs.
        StoredIdsReset{};
    }
    void TearDown() override {
        // Clears the ids before the base teardown, so no test's pictures carry into the next test.
        StoredIdsReset{};
        ShopTest::TearDown();
    }
    // The drawing shortcuts want some device for turned pictures; the quads only go to the queue.
    IDirect3DDevice8* Device() { return reinterpret_cast<IDirect3DDevice8*>(&device_); }
    int32_t device_ = 0;
    // Registers a 16 x 16 picture under the given name. It returns the texture id found for that
    // name, which tests then store in the sprite slots.
    int32_t Picture(const std::string& name) {
        World().AddPicture(name, 16, 16);
        return World().textures.FindTexture(name.c_str());
    }
    // An animation of `frames` frames of 4 x 2 pixels stacked down a 4 x 64 sheet: frame k starts at row 2k.
    int32_t FrameStrip(const std::string& name, int32_t frames) {
        // The header words are 4, 2, 1 and the frame count. After them comes one three-word entry
        // per frame, whose third word is the frame's top row, 2k. With 23 frames, frame 22 starts
        // at row 44.
        std::vector<uint8_t> table = Words({4, 2, 1, frames});
        for (int32_t k = 0; k < frames; ++k) {
            const std::vector<uint8_t> frame = Words({0, 0, 2 * k});
            table.insert(table.end(), frame.begin(), frame.end());
        }
        // The data and image keys are upper case, so "door" is looked up as "DOOR.DAT" and
        // "DOOR_part00.PNG".
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        World().graphicsHosts.files[upper + ".DAT"] = table;
        // The sheet is 64 rows high, which is why tests expect frame k to start at v = 2k / 64.
        // Frame 11, for example, gives 22 / 64 = 0.34375.
        World().device.images[upper + "_part00.PNG"] = SolidImage(4, 64, {10, 20, 30});
        return World().animations.AddAnimTexture((name + ".png").c_str(), 1, 0, -1, 0, 1, 0, 0);
    }
    // Adds a type with one w x h sprite on a 64 x 64 sheet. The same sprite goes in all four
    // rotation slots, so orientation never changes which picture is drawn.
    int32_t DrawnType(TypeSpec spec, int32_t w = 20, int32_t h = 30) {
        const int32_t type = AddType(spec);
        const int32_t sprite = World().AddSprite("pic" + std::to_string(type), w, h, 0, 0, {64, 64});
        for (int32_t r = 0; r < 4; ++r) Type(type)->sprites_[r] = sprite;
        return type;
    }
    // Scans column by column and returns the first tile marked as a door anchor. It returns
    // nullptr if the street has none.
    FloorTile* DoorAnchor() {
        for (int32_t x = 0; x < L().GetColumns(); ++x)
            for (int32_t y = 0; y < L().GetRows(); ++y)
                if (FloorTile* t = L().TileAt(x, y); t && t->doorAnchor_) return t;
        return nullptr;
    }
    // Runs all five drawing passes on every tile that exists, skipping empty cells. This lets a
    // test see everything a frame would queue.
    void DrawEveryPass() {
        for (int32_t x = 0; x < L().GetColumns(); ++x)
            for (int32_t y = 0; y < L().GetRows(); ++y) {
                FloorTile* t = L().TileAt(x, y);
                if (!t) continue;
                t->DrawFloor(1000, Device());
                t->DrawFloorObjects(1000, Device());
                t->DrawHighlight(1000, Device());
                t->Render(1000, Device());
                t->DrawFootprintOverlay(1000, Device());
            }
    }
};

TEST_F(StreetDrawTest, TheDoorShowsTheFrameOfItsOpening) {
    LayOutStreet(L(), {"......", ".D....", "DD....", "......", "......", "......"});
    // Both door ids point at the same strip, so the anchor's rotation cannot change the expected
    // frame.
    GetServices().sprites.door01Standart = GetServices().sprites.door01Rotated = FrameStrip("door", 23);
    FloorTile* door = DoorAnchor();
    ASSERT_NE(door, nullptr);
    struct Case {
        float open;
        int32_t frame;
    };
    const Case kCases[] = {
        {0.0f, 0},  {0.5f, 11}, {1.0f, 22}, {0.999f, 22}, {std::numeric_limits<float>::quiet_NaN(), 0},
        {1.7f, 22}, {-0.3f, 0}};
    for (const Case& c : kCases) {
        // Clears the queue before each case, so exactly one quad is counted per Render.
        World().ClearQuads();
        door->doorOpen_ = c.open;
        door->Render(1000, Device());
        const std::vector<TexturedQuad> quads = World().Quads();
        ASSERT_EQ(quads.size(), 1u) << "open " << c.open;
        EXPECT_FLOAT_EQ(quads[0].vertices[0].v, 2.0f * static_cast<float>(c.frame) / 64.0f)
            << "open " << c.open;
    }
}

// SetUp left every stored id at -1, and this type has no sprite. So the wall row, the door, the
// sign, the build clock and the device all lack pictures, and none of the five passes may queue
// anything.
TEST_F(StreetDrawTest, MissingPicturesQueueNothing) {
    LayOutStreet(L(), {"WWWWWW", ".D....", "DD....", "......", "......", "......"});
    const int32_t type = AddType({.slots = -1});
    PlacedObject* device = PlaceDevice(L(), type, 2, 4, 1, 1);
    // Makes the reload sign visible and leaves the device unbuilt, so the sign and build-clock
    // paths run with their pictures missing.
    device->signAlpha_ = 1.0f;
    device->built_ = 0;
    L().UpdatePlacementPreview();
    World().ClearQuads();
    DrawEveryPass();
    EXPECT_TRUE(World().Quads().empty());
    // The same street with its pictures present draws.
    GetServices().sprites.door01Standart = GetServices().sprites.door01Rotated = FrameStrip("door", 23);
    GetServices().sprites.defaultFloor[0] = Picture("floor.png");
    GetServices().sprites.wall[1] = Picture("wall.png");
    L().UpdatePlacementPreview();
    DrawEveryPass();
    EXPECT_FALSE(World().Quads().empty());
}

TEST_F(StreetDrawTest, ATileWithTwoWallSlotsDrawsItsWallLayerOnce) {
    LayOutStreet(L(), {"WWWWWW", "......", "......", "......"});
    // The wall tile already has its own slot from the layout, so pushing one more gives it two.
    FloorTile* wall = L().TileAt(2, 0);
    auto second = std::make_unique<TileWallElement>();
    second->elementKind = 0;
    wall->wallSlots_.push_back(std::move(second));
    GetServices().sprites.wall[0] = Picture("wall_a.png");
    GetServices().sprites.wall[1] = Picture("wall_b.png");
    L().UpdatePlacementPreview();
    World().ClearQuads();
    wall->Render(1000, Device());
    // Two wallpapers set and two slots make two quads. The wall layer is not repeated for each
    // slot.
    EXPECT_EQ(World().Quads().size(), 2u) << "one wallpaper per slot, drawn once";
}

// A colourable type draws its picture in white, then its mask tinted by the placement colour. Each
// channel is 255 times the value, truncated and held to 0..255: 0.5 gives 0x7F, 0.25 gives 0x3F
// and 1.0 gives 0xFF. Values of 1.5, -0.5 and NaN become 0xFF, 0x00 and 0x00.
TEST_F(StreetDrawTest, ColourMasksTakeTheObjectsColourKeptInRange) {
    LayOutStreet(L(), std::vector<std::string>(8, "......"));
    const int32_t type = DrawnType({.slots = -1});
    Type(type)->colourable_ = 1;
    Type(type)->sprites_[ObjectType::kMaskSlot] = World().AddSprite("mask", 20, 30, 0, 0, {64, 64});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float r, g, b;
        uint32_t rgb;
    };
    const Case kCases[] = {
        {0.5f, 0.25f, 1.0f, 0x7F3FFFu},
        {1.5f, -0.5f, nan, 0xFF0000u},
        {0.0f, 0.0f, 0.0f, 0x000000u},
    };
    for (const Case& c : kCases) {
        // A fresh object for each case, so its once-a-frame mark starts clear.
        auto object = std::make_unique<PlacedObject>(2, 4, type, 0, PlacementColour{c.r, c.g, c.b});
        World().ClearQuads();
        object->Render(1000, Device());
        const std::vector<TexturedQuad> quads = World().Quads();
        ASSERT_EQ(quads.size(), 2u) << "the picture, then its mask";
        EXPECT_EQ(Rgb(quads[0]), 0xFFFFFFu);
        EXPECT_EQ(Rgb(quads[1]), c.rgb) << c.r << " " << c.g << " " << c.b;
        // A second Render in the same frame adds no quads to the two already queued.
        object->Render(1000, Device());
        EXPECT_EQ(World().Quads().size(), 2u) << "an object draws once a frame";
    }
}

// A type whose slots value is 0 puts its ghost on a different tile from the one under the mouse.
// Between rotations 0 and 2 the ghost's first vertex moves by 29 px in x and 18 px in y. At
// rotation 0 it lies further left and higher.
TEST_F(StreetDrawTest, ADeviceGhostWithAFrontSideStandsOneTileBack) {
    LayOutStreet(L(), std::vector<std::string>(12, "......"));
    const int32_t type = DrawnType({.slots = 0});
    L().SelectDeviceTool(type);
    const D3DXVECTOR3 under = L().TileToWorld(3, 6);
    // Indexed by rotation / 2, so rotation 0 fills slot 0 and rotation 2 fills slot 1.
    std::array<float, 2> x{}, y{};
    for (const int32_t rotation : {0, 2}) {
        LevelTestAccess(L()).SetToolOrientations(rotation, 0, 0);
        L().SetMousePosition(static_cast<int32_t>(under.x), static_cast<int32_t>(under.y));
        // Invalidating first makes the update rebuild the preview for the new orientation, even
        // though the mouse has not moved.
        L().InvalidatePlacementPreview();
        L().UpdatePlacementPreview();
        ASSERT_EQ(L().HasDeviceToolTarget(), 1);
        // The target tile is read back rather than assumed, because the ghost can stand on a tile
        // other than (3, 6).
        const TilePos target = L().GetDeviceToolTile();
        World().ClearQuads();
        L().TileAt(target.x, target.y)->Render(1000, Device());
        const std::vector<TexturedQuad> quads = World().Quads();
        ASSERT_EQ(quads.size(), 2u) << "the ghost and its glow";
        // The glow is the second quad and is drawn with state block 3.
        EXPECT_EQ(quads[1].stateBlock, 3);
        x[rotation / 2] = quads[0].vertices[0].x;
        y[rotation / 2] = quads[0].vertices[0].y;
    }
    EXPECT_FLOAT_EQ(x[0] - x[1], -29.0f);
    EXPECT_FLOAT_EQ(y[0] - y[1], -18.0f);
}

// The floor slot 3 picture serves as the placement highlight. Both the highlight and the ghost are
// green when the spot is free and red when it is blocked. The glow follows as the third quad.
TEST_F(StreetDrawTest, BlockedPlacementsAreRed) {
    LayOutStreet(L(), std::vector<std::string>(12, "......"));
    GetServices().sprites.defaultFloor[3] = Picture("highlight.png");
    const int32_t type = DrawnType({.slots = -1});
    struct Case {
        bool blocked;
        uint32_t highlight, ghost, glow;
    };
    constexpr Case kCases[] = {{false, 0x00FF00u, 0x00FF00u, 0x64FF64u},
                               {true, 0xFF0000u, 0xFF0000u, 0xFF6464u}};
    for (const Case& c : kCases) {
        // The tool is selected and the preview rebuilt in each case, so the blocked case starts
        // from a fresh preview.
        L().SelectDeviceTool(type);
        const D3DXVECTOR3 at = L().TileToWorld(3, 6);
        L().SetMousePosition(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
        L().InvalidatePlacementPreview();
        L().UpdatePlacementPreview();
        // A blocking device id is added after the preview is built, which turns this placement
        // blocked.
        if (c.blocked) L().AddBlockingDevice(77);
        FloorTile* tile = L().TileAt(3, 6);
        World().ClearQuads();
        tile->DrawHighlight(1000, Device());
        tile->Render(1000, Device());
        const std::vector<TexturedQuad> quads = World().Quads();
        ASSERT_EQ(quads.size(), 3u);
        EXPECT_EQ(Rgb(quads[0]), c.highlight) << "blocked " << c.blocked;
        EXPECT_EQ(Rgb(quads[1]), c.ghost) << "blocked " << c.blocked;
        EXPECT_EQ(quads[2].stateBlock, 3);
    }
}

// A type with a build time starts unbuilt. At half progress the object's alpha is 255 * 0.5,
// truncated to 127. The 45-frame clock shows 0.5 * 44 = frame 22, with its top at v = 44 / 64.
TEST_F(StreetDrawTest, AnUnbuiltObjectIsHalfSeenUnderItsBuildClock) {
    LayOutStreet(L(), std::vector<std::string>(8, "......"));
    GetServices().sprites.clockBuild01 = FrameStrip("clock_build", 45);
    const int32_t type = DrawnType({.slots = -1, .buildTime = 5.0f});
    auto object = std::make_unique<PlacedObject>(2, 4, type, 0, PlacementColour{1.0f, 1.0f, 1.0f});
    ASSERT_EQ(object->built_, 0);
    object->buildProgress_ = 0.5f;
    World().ClearQuads();
    object->Render(1000, Device());
    const std::vector<TexturedQuad> quads = World().Quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].vertices[0].colour >> 24, 127u) << "half opacity";
    EXPECT_EQ(quads[1].stateBlock, 0) << "the clock in the normal mode";
    EXPECT_FLOAT_EQ(quads[1].vertices[0].v, 2.0f * 22.0f / 64.0f) << "frame 22 of 45 at half the build";
}

// Each tick passes 1.0 to Update. The alpha climbs 0.32 per tick (0.32, then 0.96 after three
// ticks) up to 1.0. It holds there through tick 9, is 0.8 at tick 10, and the particle is finished
// by tick 13.
TEST_F(StreetDrawTest, AHeartFadesInHoldsAndFadesOut) {
    EffectParticle heart(EffectParticle::kHeart, 20.0f, 40.0f);
    heart.lifetime_ = 0.5f;
    heart.baseAlpha_ = 1.0f;
    heart.age_ = 0.0f;
    struct Case {
        int32_t ticks;
        float alpha;
        int32_t finished;
    };
    constexpr Case kCases[] = {{1, 0.32f, 0}, {3, 0.96f, 0}, {5, 1.0f, 0},
                               {9, 1.0f, 0},  {10, 0.8f, 0}, {13, 0.0f, 1}};
    int32_t done = 0;
    for (const Case& c : kCases) {
        // Tick counts add up across cases, so only the ticks still missing are run.
        for (; done < c.ticks; ++done) heart.Update(1.0f);
        if (!c.finished) {
            // Alpha is only checked while the particle is alive.
            EXPECT_NEAR(heart.alpha_, c.alpha, 1e-4f) << "after " << c.ticks << " ticks";
        }
        EXPECT_EQ(heart.finished_, c.finished) << "after " << c.ticks << " ticks";
    }
}

// The opacity factors multiply into the first quad's alpha. Moving halves it (127), dimming by the
// sell tool gives 0.4 (102) and being unbuilt halves it. Moving and unbuilt together give 255 *
// 0.25 = 63.75, truncated to 63.
TEST_F(StreetDrawTest, ObjectOpacityCollectsItsFactors) {
    LayOutStreet(L(), std::vector<std::string>(8, "......"));
    PlacedObject* object = PlaceDevice(L(), DrawnType({.slots = -1}), 2, 4, 1, 1);
    struct Case {
        const char* name;
        bool moving, sellDim, unbuilt;
        uint32_t alpha;
    };
    constexpr Case kCases[] = {
        {"plain", false, false, false, 255u},
        {"moved without a target", true, false, false, 127u},
        {"another hovered under the sell tool", false, true, false, 102u},
        {"unbuilt", false, false, true, 127u},
        {"moved and unbuilt", true, false, true, 63u},
    };
    for (const Case& c : kCases) {
        L().SetMovingDevice(c.moving ? object->id_ : -1);
        LevelTestAccess(L()).SetSellTool(c.sellDim ? 1 : 0);
        // Any id other than the object's own hovers some other device, which dims this one under
        // the sell tool.
        L().SetHoveredDevice(c.sellDim ? object->id_ + 100 : -1);
        object->built_ = c.unbuilt ? 0 : 1;
        // Clears the once-a-frame mark, so each case renders again within the same frame.
        object->drawnThisFrame_ = 0;
        World().ClearQuads();
        object->Render(1000, Device());
        const std::vector<TexturedQuad> quads = World().Quads();
        ASSERT_FALSE(quads.empty()) << c.name;
        EXPECT_EQ(quads[0].vertices[0].colour >> 24, c.alpha) << c.name;
        // Only the moving object adds a second quad with state block 3.
        EXPECT_EQ(quads.size() > 1 && quads[1].stateBlock == 3, c.moving)
            << c.name << ": the selected one glows";
    }
}

// While a moved object has a target, neither its picture nor its reload sign is queued at its old
// place. Both still mark themselves drawn for this frame.
TEST_F(StreetDrawTest, AMovedObjectShowsOnlyAsTheGhost) {
    LayOutStreet(L(), std::vector<std::string>(12, "......"));
    const int32_t type = DrawnType({.slots = -1});
    PlacedObject* object = PlaceDevice(L(), type, 2, 4, 1, 1);
    L().SelectDeviceTool(type);
    L().SetMovingDevice(object->id_);
    const D3DXVECTOR3 at = L().TileToWorld(3, 8);
    L().SetMousePosition(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
    L().InvalidatePlacementPreview();
    L().UpdatePlacementPreview();
    ASSERT_EQ(L().HasDeviceToolTarget(), 1);
    World().ClearQuads();
    object->Render(1000, Device());
    object->DrawReloadSign(1000, Device());
    EXPECT_TRUE(World().Quads().empty());
    EXPECT_EQ(object->drawnThisFrame_, 1);
    EXPECT_EQ(object->signDrawnThisFrame_, 1);
}

// With the foot at position_.y + 18, the sign's centre lies at y + 18 - max(height, 44). Height 30
// puts the centre 14 above the sprite's top, while heights 44 and 50 put it at the top.
TEST_F(StreetDrawTest, TheReloadSignStandsAtLeast44AboveTheFoot) {
    LayOutStreet(L(), std::vector<std::string>(8, "......"));
    GetServices().sprites.reload[0] = Picture("reload01.png");
    GetServices().sprites.reload[1] = Picture("reload02.png");
    struct Case {
        int32_t height;
        float above;  // the sign's centre over the sprite's top
    };
    constexpr Case kCases[] = {{30, 14.0f}, {44, 0.0f}, {50, 0.0f}};
    for (const Case& c : kCases) {
        PlacedObject* object = PlaceDevice(L(), DrawnType({.slots = -1}, 20, c.height), 2, 4, 1, 1);
        object->signAlpha_ = 1.0f;
        // An out-of-stock object at full sign alpha draws its reload sign as one quad.
        object->outOfStock_ = 1;
        World().ClearQuads();
        object->DrawReloadSign(1000, Device());
        const std::vector<TexturedQuad> quads = World().Quads();
        ASSERT_EQ(quads.size(), 1u) << "height " << c.height;
        float centreY = 0.0f;
        // The centre is the mean of the four corners.
        for (const QuadVertex& v : quads[0].vertices) centreY += v.y / 4.0f;
        const float top = std::round(object->position_.y - static_cast<float>(c.height) + 18.0f);
        // The 0.51 tolerance allows for positions rounded to whole pixels.
        EXPECT_NEAR(top - centreY, c.above, 0.51f) << "height " << c.height;
        // Pointing at the sign hovers its object.
        L().SetHoveredDevice(-1);
        // A point 60 px to the right of the object's x, at the sign's height, misses the sign, so
        // nothing is hovered.
        L().SetMousePosition(static_cast<int32_t>(object->position_.x) + 60, static_cast<int32_t>(centreY));
        object->HitTest();
        EXPECT_EQ(L().GetHoveredDeviceId(), -1) << "beside the sign";
        const float signX = std::round(object->position_.x - 20.0f + 29.0f + 10.0f);
        L().SetMousePosition(static_cast<int32_t>(signX) + 10, static_cast<int32_t>(centreY));
        object->HitTest();
        EXPECT_EQ(L().GetHoveredDeviceId(), object->id_) << "height " << c.height;
        // Removes the device, so the next case can place a new one on the same tile.
        L().RemoveDevice(object->id_, false, nullptr);
    }
}

// The horizontal extent of a quad, from its smallest to its largest x. Tests use it to tell quads
// apart by size.
float Width(const TexturedQuad& quad) {
    float lo = quad.vertices[0].x, hi = lo;
    for (const QuadVertex& v : quad.vertices) lo = std::min(lo, v.x), hi = std::max(hi, v.x);
    return hi - lo;
}

// Layer 0 sections are queued before the 20-wide picture and layer 1 sections after it. The sizes
// 5 and 7 tell them apart. A sectionAnim_ of -1 draws both sections, while 0 or 1 draws only that
// one.
TEST_F(StreetDrawTest, SectionsOfLayerZeroGoBehindThePictureAndLayerOneInFront) {
    LayOutStreet(L(), std::vector<std::string>(8, "......"));
    const int32_t type = DrawnType({.slots = -1});
    ObjectType& t = *Type(type);
    t.hasSections_ = 1;
    const int32_t water = World().AddSprite("water", 4, 4, 0, 0, {16, 16});
    // Both sections are set for all four orientations, so orientation 0 finds them.
    for (int32_t o = 0; o < 4; ++o) {
        t.sectionSprites_[0][o] = t.sectionSprites_[1][o] = water;
        t.sectionLayers_[0][o] = 0;
        t.sectionLayers_[1][o] = 1;
        t.sectionSizes_[0][o] = D3DXVECTOR3(5.0f, 5.0f, 0.0f);
        t.sectionSizes_[1][o] = D3DXVECTOR3(7.0f, 7.0f, 0.0f);
    }
    struct Case {
        int32_t section;
        std::vector<float> widths;
    };
    const Case kCases[] = {{-1, {5.0f, 20.0f, 7.0f}}, {0, {5.0f, 20.0f}}, {1, {20.0f, 7.0f}}};
    for (const Case& c : kCases) {
        auto object = std::make_unique<PlacedObject>(2, 4, type, 0, PlacementColour{1.0f, 1.0f, 1.0f});
        object->sectionAnim_ = c.section;
        World().ClearQuads();
        object->Render(1000, Device());
        std::vector<float> widths;
        for (const TexturedQuad& quad : World().Quads()) widths.push_back(std::round(Width(quad)));
        EXPECT_EQ(widths, c.widths) << "section " << c.section;
    }
}

// Sign quads are picked out by their width of 48. At orientations 2 and 3 the free sign has alpha
// 255 * (1 - cover) and the busy sign 255 * cover: a cover of 0.25 gives 191 and 63. Unbuilt, both
// are queued at alpha 0, and orientation 0 queues no sign.
TEST_F(StreetDrawTest, TheFittingRoomSignTurnsFromFreeToBusy) {
    LayOutStreet(L(), std::vector<std::string>(8, "......"));
    for (int32_t k = 0; k < 4; ++k)
        GetServices().sprites.freeBusy[static_cast<size_t>(k)] = Picture("sign" + std::to_string(k) + ".png");
    const int32_t type = DrawnType({.category = kCategoryFittingRoom});
    struct Case {
        int32_t orientation;
        bool built;
        float cover;
        std::vector<uint32_t> alphas;  // free, then busy
    };
    const Case kCases[] = {
        {2, true, 0.0f, {255u, 0u}},
        {3, true, 0.25f, {191u, 63u}},
        {2, false, 0.5f, {0u, 0u}},
        {0, true, 0.0f, {}},
    };
    for (const Case& c : kCases) {
        auto object =
            std::make_unique<PlacedObject>(2, 4, type, c.orientation, PlacementColour{1.0f, 1.0f, 1.0f});
        object->built_ = c.built ? 1 : 0;
        object->occupantCover_ = c.cover;
        World().ClearQuads();
        object->Render(1000, Device());
        std::vector<uint32_t> alphas;
        for (const TexturedQuad& quad : World().Quads())
            if (std::round(Width(quad)) == 48.0f) alphas.push_back(quad.vertices[0].colour >> 24);
        EXPECT_EQ(alphas, c.alphas) << "orientation " << c.orientation << " cover " << c.cover;
    }
}

// An ordinary ghost shows the last of 23 frames (22). A fitting room ghost shows frame 11, half
// open, with v = 2 * frame / 64.
TEST_F(StreetDrawTest, AGhostShowsItsLastFrameAndAFittingRoomStandsHalfOpen) {
    LayOutStreet(L(), std::vector<std::string>(12, "......"));
    const int32_t strip = FrameStrip("ghost", 23);
    struct Case {
        int32_t category;
        int32_t frame;
    };
    constexpr Case kCases[] = {{1, 22}, {kCategoryFittingRoom, 11}};
    for (const Case& c : kCases) {
        // Each case uses a new type, with the strip in every rotation slot.
        const int32_t type = AddType({.category = c.category, .slots = -1});
        for (int32_t r = 0; r < 4; ++r) Type(type)->sprites_[r] = strip;
        L().SelectDeviceTool(type);
        const D3DXVECTOR3 at = L().TileToWorld(3, 6);
        L().SetMousePosition(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
        L().InvalidatePlacementPreview();
        L().UpdatePlacementPreview();
        ASSERT_EQ(L().HasDeviceToolTarget(), 1);
        World().ClearQuads();
        L().TileAt(3, 6)->Render(1000, Device());
        const std::vector<TexturedQuad> quads = World().Quads();
        ASSERT_FALSE(quads.empty());
        EXPECT_FLOAT_EQ(quads[0].vertices[0].v, 2.0f * static_cast<float>(c.frame) / 64.0f)
            << "category " << c.category;
    }
}

}  // namespace
