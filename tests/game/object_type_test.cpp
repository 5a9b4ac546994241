/*
 * Checks ObjectType's byte record and the state Read derives from it. Each test builds a type,
 * writes it with ByteWriter and reads it back through RoundTrip, so the asserts exercise what Read
 * computes: clamped indices and numbers, sprite and texture slots looked up by the base name, and
 * fountain or counter sections with their sprites, layers, offsets and sizes. DataScope and
 * CatalogWorld supply the registered sprites and textures, so they are set up before the record is
 * read. DrawSections and HitTestSections are then checked against the sections that reading
 * resolved.
 */
#include "game/object_type.h"

#include <gtest/gtest.h>

#include <limits>

#include "data_test_support.h"
#include "game/palettes.h"
#include "game/stored_sprite_ids.h"

namespace {

// Builds a default type with only the fields that steer slot lookup set: the base sprite name and
// the wall-covering and colourable flags, stored as 1 or 0.
ObjectType TypeNamed(const std::string& sprite, bool wall = false, bool colourable = false) {
    ObjectType t;
    t.spriteBaseName_ = sprite;
    t.wallCovering_ = wall ? 1 : 0;
    t.colourable_ = colourable ? 1 : 0;
    return t;
}

// Writes the type and reads it into a fresh object, expecting S_OK and that Read consumes every
// byte Write produced; the returned copy carries whatever Read derived, not the input's derived
// fields.
ObjectType RoundTrip(const ObjectType& in) {
    ByteWriter w;
    in.Write(&w);
    ByteReader r(w.Bytes());
    ObjectType out;
    EXPECT_EQ(out.Read(&r), S_OK);
    EXPECT_TRUE(r.AtEnd());
    return out;
}

// The loader registers the two water animations and keeps their ids. Each has two frames the size of the
// first fountain's sections; `sheet02` (when given) is the picture of water02, the first section's.
struct WaterSprites {
    explicit WaterSprites(CatalogWorld& world, const TextureImage* sheet02 = nullptr) {
        GetServices().sprites.water01 = world.AddSprite("water01.png", 23, 46, nullptr, 2);
        GetServices().sprites.water02 = world.AddSprite("water02.png", 7, 43, sheet02, 2);
    }
    // Puts both ids back to -1 so later tests start with no water sprites registered.
    ~WaterSprites() { GetServices().sprites.water01 = GetServices().sprites.water02 = -1; }
};

}  // namespace

TEST(ObjectType, WriteThenReadKeepsEveryFieldInItsPlace) {
    DataScope scope;
    ObjectType t;
    t.name_ = "Shelf";
    t.description_ = {"line one", "line two"};
    t.spriteBaseName_ = "shelf01.png";
    t.width_ = 2, t.depth_ = 3, t.price_ = 450, t.requiredLevel_ = 4, t.category_ = 9, t.serviceSlots_ = 2;
    t.serviceTime_ = 1.5f, t.reserved1_ = 11, t.quality_ = 0.75f, t.reserved2_ = 12, t.reserved3_ = 13;
    t.salePrice_ = 77, t.hidesUser_ = 1, t.buildTime_ = 2.5f, t.restockTime_ = 3.5f, t.stockSize_ = 8;
    t.colourIndex_ = 5, t.colourable_ = 1, t.floorCovering_ = 0, t.floorObject_ = 1, t.wallCovering_ = 0;
    t.reservedInt_ = 14, t.shopPoints_ = 15, t.tintStrength_ = 0.5f, t.colourMaskStrength_ = 0.25f;
    t.sparkle_ = 1, t.customerAction_ = 6, t.id_ = 99;

    ByteWriter w;
    t.Write(&w);
    // name, 2-entry list, sprite name, 28 fixed words, 5 reserved words
    EXPECT_EQ(w.Size(), (4 + 5) + (4 + 12 + 12) + (4 + 11) + 28 * 4 + 5 * 4);

    ObjectType back = RoundTrip(t);
    EXPECT_EQ(back.name_, "Shelf");
    EXPECT_EQ(back.description_, t.description_);
    EXPECT_EQ(back.width_, 2);
    EXPECT_EQ(back.depth_, 3);
    EXPECT_EQ(back.price_, 450);
    EXPECT_EQ(back.requiredLevel_, 4);
    EXPECT_EQ(back.category_, 9);
    EXPECT_EQ(back.serviceSlots_, 2);
    EXPECT_EQ(back.serviceTime_, 1.5f);
    EXPECT_EQ(back.quality_, 0.75f);
    EXPECT_EQ(back.salePrice_, 77);
    EXPECT_EQ(back.hidesUser_, 1);
    EXPECT_EQ(back.buildTime_, 2.5f);
    EXPECT_EQ(back.restockTime_, 3.5f);
    EXPECT_EQ(back.stockSize_, 8);
    EXPECT_EQ(back.colourIndex_, 5);
    EXPECT_EQ(back.floorObject_, 1);
    EXPECT_EQ(back.shopPoints_, 15);
    EXPECT_EQ(back.tintStrength_, 0.5f);
    EXPECT_EQ(back.colourMaskStrength_, 0.25f);
    EXPECT_EQ(back.sparkle_, 1);
    EXPECT_EQ(back.customerAction_, 6);
    EXPECT_EQ(back.id_, 99);
    // The reserved words survive the trip as well as the named fields.
    EXPECT_EQ(back.reserved1_, 11);
    EXPECT_EQ(back.reservedInt_, 14);
    // colour_ is derived on read from colourIndex_ 5 in the bright palette, since floorCovering_
    // is 0.
    EXPECT_EQ(back.colour_[0], kBrightPalette[5].r);
    EXPECT_EQ(back.colour_[2], kBrightPalette[5].b);
}

TEST(ObjectType, ReadNormalisesActionAndColourIndex) {
    DataScope scope;
    struct Case {
        int32_t action, colour, floorCovering;
        int32_t wantAction, wantColour;
    } cases[] = {
        {7, 27, 0, 7, 27}, {8, 28, 0, -1, 27}, {-1, -5, 0, -1, 0}, {0, 8, 1, 0, 7}, {3, 7, 1, 3, 7},
    };
    // Read clamps as the table expects: an action above 7 becomes -1 and -1 stays; a colour index
    // is held to 0..27, or to 0..7 when floorCovering_ is set, so 28 reads as 27, -5 as 0, and 8
    // with floorCovering_ 1 as 7.
    for (const Case& c : cases) {
        ObjectType t;
        t.customerAction_ = c.action;
        t.colourIndex_ = c.colour;
        t.floorCovering_ = c.floorCovering;
        ObjectType back = RoundTrip(t);
        EXPECT_EQ(back.customerAction_, c.wantAction) << "action " << c.action;
        EXPECT_EQ(back.colourIndex_, c.wantColour) << "colour " << c.colour;
        // colour_ follows the clamped index, taken from the muted palette for floor coverings and
        // from the bright palette otherwise.
        const PaletteColour want =
            c.floorCovering ? kMutedPalette[c.wantColour] : kBrightPalette[c.wantColour];
        EXPECT_EQ(back.colour_[1], want.g);
    }
}

// Read accepts a short record: it still returns S_OK, keeps the fields it could read, and leaves
// later fields at their previous values, here price_ 123 set before the read and stockSize_ at its
// constructed -1.
TEST(ObjectType, RecordCutShortKeepsTheFieldsItCannotRead) {
    DataScope scope;
    ObjectType t;
    t.name_ = "A";
    t.price_ = 250;
    ByteWriter w;
    t.Write(&w);
    // Cut after the name, the empty list, the empty sprite name and width, depth: the price is missing.
    std::vector<uint8_t> bytes(w.Bytes().begin(), w.Bytes().begin() + (4 + 1) + 4 + 4 + 8);
    ObjectType back;
    back.price_ = 123;
    ByteReader r(bytes);
    EXPECT_EQ(back.Read(&r), S_OK);
    EXPECT_EQ(back.name_, "A");
    EXPECT_EQ(back.price_, 123);
    EXPECT_EQ(back.stockSize_, -1);
    // A null reader fails with E_FAIL.
    EXPECT_EQ(back.Read(nullptr), E_FAIL);
}

// One lookup scenario: sprites and textures are registered under these names, the type is read
// with baseName and the flags, and each listed sprites_ slot is compared with the id of the named
// resource.
struct SpriteCase {
    const char* label;
    std::vector<std::string> sprites;   // registered animations
    std::vector<std::string> textures;  // registered pictures
    const char* baseName;
    // Passed to TypeNamed; in these cases wall switches to the numbered wall-covering names and
    // colourable enables the colour-mask slots.
    bool wall, colourable;
    // slot -> name of the registered sprite/texture it must hold (or "" for -1)
    std::vector<std::pair<int, std::string>> expect;
};

class ObjectTypeSprites : public testing::TestWithParam<SpriteCase> {};

TEST_P(ObjectTypeSprites, ResolvesSlotsWithFallbacks) {
    const SpriteCase& c = GetParam();
    DataScope scope;
    CatalogWorld world;
    for (const auto& s : c.sprites) world.AddSprite(s);
    for (const auto& t : c.textures) world.AddTexture(t);
    ObjectType back = RoundTrip(TypeNamed(c.baseName, c.wall, c.colourable));
    // An expected name is looked up among animations first and then among plain pictures, because
    // the sprites_ slots hold ids of both kinds (slots 43 and up take pictures in these cases).
    for (const auto& [slot, name] : c.expect) {
        int32_t want = -1;
        if (!name.empty()) {
            want = world.FindAnimTexture(name);
            if (want < 0) want = world.FindTexture(name);
        }
        EXPECT_EQ(back.sprites_[slot], want) << c.label << ": slot " << slot;
    }
}

// Read matches names in any letter case, so "Cash_Desk01.png" finds "cash_desk01_standart.png".
// The cases expect slots 0 to 3 to fall back to the standard sprite when no rotated one exists and
// slots 1 and 3 to take "_rotated" when it does; a ".JPEG" base keeps its own extension rather
// than matching ".jpg"; mask slots from 20 and picture 47 stay -1 unless colourable is set; wall
// coverings use numbered names; and a base name with no extension resolves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectTypeSprites,
    testing::Values(
        SpriteCase{"only standard",
                   {"cash_desk01_standart.png"},
                   {"cash_desk01.png"},
                   "Cash_Desk01.png",
                   false,
                   false,
                   {{0, "cash_desk01_standart.png"},
                    {1, "cash_desk01_standart.png"},
                    {2, "cash_desk01_standart.png"},
                    {3, "cash_desk01_standart.png"},
                    {4, ""},
                    {43, "cash_desk01.png"},
                    {44, ""},
                    {47, ""}}},
        SpriteCase{"second rotated takes rotated",
                   {"a_standart.png", "a_rotated.png", "a_anim02_rot2.png"},
                   {"a_h.png", "a_e.png"},
                   "a.png",
                   false,
                   false,
                   {{1, "a_rotated.png"},
                    {2, "a_standart.png"},
                    {3, "a_rotated.png"},
                    {11, "a_anim02_rot2.png"},
                    {44, "a_h.png"},
                    {45, "a_e.png"}}},
        SpriteCase{"jpeg kept",
                   {"photo_standart.jpeg", "photo_standart.jpg"},
                   {},
                   "photo.JPEG",
                   false,
                   false,
                   {{0, "photo_standart.jpeg"}}},
        SpriteCase{"colour masks",
                   {"b_standart.png", "b_standart_color.png", "b_anim01_standart_color.png"},
                   {"b_c.png"},
                   "b.png",
                   false,
                   true,
                   {{20, "b_standart_color.png"},
                    {21, "b_standart_color.png"},
                    {23, "b_standart_color.png"},
                    {24, "b_anim01_standart_color.png"},
                    {47, "b_c.png"}}},
        SpriteCase{"masks need the colourable flag",
                   {"b_standart_color.png"},
                   {"b_c.png"},
                   "b.png",
                   false,
                   false,
                   {{20, ""}, {47, ""}}},
        SpriteCase{"wall covering",
                   {"w_01.png", "w_08.png", "w_09.png", "w_10.png", "w_anim01_stand2.png", "w_01_color.png",
                    "w_10_color.png"},
                   {},
                   "w.png",
                   true,
                   true,
                   {{0, "w_01.png"},
                    {1, "w_01.png"},
                    {3, "w_08.png"},
                    {4, "w_09.png"},
                    {5, "w_10.png"},
                    {6, "w_anim01_stand2.png"},
                    {20, "w_01_color.png"},
                    {25, "w_10_color.png"}}},
        SpriteCase{
            "no extension", {"plain_standart"}, {"plain"}, "plain", false, false, {{0, ""}, {43, ""}}}),
    [](const testing::TestParamInfo<SpriteCase>& testInfo) { return "case" + std::to_string(testInfo.index); });

// The table pins GetFootprintArea for width, depth and serviceSlots_: 1 x 1 with no slots gives 1,
// 2 x 2 with no slots 6, 3 x 3 with 2 slots 17, and any floor or wall covering gives 0 whatever
// its size.
TEST(ObjectType, FootprintArea) {
    struct Case {
        int32_t w, d, service, floorCovering, wallCovering, want;
    } cases[] = {
        {2, 2, -1, 0, 0, 6}, {1, 1, -1, 0, 0, 1}, {1, 2, 1, 0, 0, 6},  {1, 1, 0, 0, 0, 1},
        {1, 1, 3, 0, 0, 3},  {3, 3, 2, 0, 0, 17}, {2, 2, -1, 1, 0, 0}, {2, 2, -1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        ObjectType t;
        t.width_ = c.w, t.depth_ = c.d, t.serviceSlots_ = c.service;
        t.floorCovering_ = c.floorCovering, t.wallCovering_ = c.wallCovering;
        EXPECT_EQ(t.GetFootprintArea(), c.want) << c.w << "x" << c.d << " service " << c.service;
    }
}

// Fountain names match in any letter case; each of the first fountain's two sections uses the same
// water sprite, layer and offset in all four orientations, and a section's size is its sprite's
// frame, so section 1 (water01, 23 x 46) is 46 tall.
TEST(ObjectType, FountainSectionsMatchWhateverTheCase) {
    DataScope scope;
    CatalogWorld world;
    WaterSprites water(world);
    int32_t water1 = GetServices().sprites.water01, water2 = GetServices().sprites.water02;
    ObjectType back = RoundTrip(TypeNamed("FoUnTaIn01.png"));
    EXPECT_EQ(back.hasSections_, 1);
    for (int o = 0; o < 4; ++o) {
        EXPECT_EQ(back.sectionSprites_[0][o], water2);
        EXPECT_EQ(back.sectionSprites_[1][o], water1);
        EXPECT_EQ(back.sectionLayers_[0][o], 1);
        EXPECT_EQ(back.sectionOffsets_[0][o].x, 25.0f);
        EXPECT_EQ(back.sectionOffsets_[0][o].y, -6.0f);
        EXPECT_EQ(back.sectionSizes_[1][o].y, 46.0f);
    }
    // The second fountain has its own table: section 0 switches to water01 for orientation 2, and
    // its offsets and sizes differ from the first's.
    ObjectType second = RoundTrip(TypeNamed("fountain02.png"));
    EXPECT_EQ(second.sectionSprites_[0][2], water1);
    EXPECT_EQ(second.sectionOffsets_[0][3].x, 66.0f);
    EXPECT_EQ(second.sectionSizes_[0][0].y, 80.0f);
}

// Counters take their sections from the store_diamond01 sprites; with none registered the same
// type reads without sections.
TEST(ObjectType, CounterSectionsComeFromTheDiamondCounter) {
    DataScope scope;
    CatalogWorld world;
    ObjectType without = RoundTrip(TypeNamed("donut01.png"));
    EXPECT_EQ(without.hasSections_, 0);

    // Orientations 0 and 2 use a section's standard sprite and 1 and 3 its rotated one; a section
    // with no sprites (sec02 here) stays -1, and every orientation's size is the standard sprite's
    // frame, 12 x 9 for sec01 and 7 x 8 for sec03.
    int32_t sec1 = world.AddSprite("store_diamond01_sec01_standart.png", 12, 9);
    int32_t sec1rot = world.AddSprite("store_diamond01_sec01_rotated.png", 5, 5);
    world.AddSprite("store_diamond01_sec03_standart.png", 7, 8);
    // Reading again after registering the sprites is what picks them up; the earlier read of the
    // same name found no sections.
    ObjectType with = RoundTrip(TypeNamed("donut01.png"));
    EXPECT_EQ(with.hasSections_, 1);
    EXPECT_EQ(with.sectionSprites_[0][0], sec1);
    EXPECT_EQ(with.sectionSprites_[0][1], sec1rot);
    EXPECT_EQ(with.sectionSprites_[0][2], sec1);
    EXPECT_EQ(with.sectionSprites_[0][3], sec1rot);
    EXPECT_EQ(with.sectionSprites_[1][0], -1);
    const int32_t layers[4] = {0, 0, 1, 1};
    const float offsets[4][2] = {{26, 11}, {30, 10}, {29, 13}, {30, 12}};
    for (int o = 0; o < 4; ++o) {
        EXPECT_EQ(with.sectionLayers_[0][o], layers[o]);
        EXPECT_EQ(with.sectionOffsets_[0][o].x, offsets[o][0]);
        EXPECT_EQ(with.sectionOffsets_[0][o].y, offsets[o][1]);
        EXPECT_EQ(with.sectionSizes_[0][o].x, 12.0f);  // the standard sprite's frame
        EXPECT_EQ(with.sectionSizes_[2][o].y, 8.0f);
    }
}

TEST(ObjectType, DrawSectionsQueuesTheAskedLayerScaled) {
    DataScope scope;
    CatalogWorld world;
    WaterSprites water(world);
    ObjectType t = RoundTrip(TypeNamed("fountain01.png"));
    // A box twice the reference size: offsets and sizes double. Time 1.5 selects the last frame.
    t.DrawSections(nullptr, 0, 100, 50, 200, 100, 100, 50, 1.5f, 2, 0.5f, 1, -1, 255, 128, 0);
    // Worked numbers: the box starts at (100, 50), section 0's offset (25, -6) doubles to (50,
    // -12) giving (150, 38), and its 7 x 43 frame doubles to 14 x 86; the quads come out in
    // section order.
    std::vector<TexturedQuad> quads = world.Quads();
    ASSERT_EQ(quads.size(), 2u);
    const QuadVertex* v = quads[0].vertices;
    EXPECT_EQ(v[0].x, 149.5f);  // (150, 38), half a pixel up and left
    EXPECT_EQ(v[0].y, 37.5f);
    EXPECT_EQ(v[3].x - v[0].x, 14.0f);
    EXPECT_EQ(v[3].y - v[0].y, 86.0f);
    Texture* sheet = world.SpriteSheet(GetServices().sprites.water02);
    EXPECT_EQ(quads[0].texture, sheet->GetD3DTexture());
    EXPECT_EQ(v[0].u, sheet->PixelToU(7)) << "the second frame, at (7, 0)";
    EXPECT_EQ(v[3].u, sheet->PixelToU(14));
    EXPECT_EQ(v[3].v, sheet->PixelToV(43));
    // 0.5 of 255 gives the alpha byte 0x7F, followed by the red, green and blue bytes.
    EXPECT_EQ(v[0].colour, 0x7FFF8000u) << "opacity 0.5, colour (255, 128, 0)";
    // Section 1 at 133.5 means its x offset is 17, doubled to 34 and added to 100.
    EXPECT_EQ(quads[1].vertices[0].x, 133.5f);
    EXPECT_EQ(quads[1].texture, world.SpriteSheet(GetServices().sprites.water01)->GetD3DTexture());

    // Clearing the queue keeps the first draw's quads out of the next count.
    world.ClearQuads();
    t.DrawSections(nullptr, 0, 0, 0, 10, 10, 10, 10, 0, 0, 1, 0, -1, 255, 255, 255);  // layer 0: none
    t.DrawSections(nullptr, 0, 0, 0, 10, 10, 10, 10, 0, 0, 1, 1, 1, 255, 255, 255);   // section 1 only
    quads = world.Quads();
    ASSERT_EQ(quads.size(), 1u);
    // With the box equal to the reference size nothing scales, so section 1 sits at its raw offset
    // 17 less the half pixel.
    EXPECT_EQ(quads[0].vertices[0].x, 16.5f);  // at 17
}

TEST(ObjectType, HitTestSectionsUsesTheRectangleThenThePixels) {
    DataScope scope;
    // The first section's 7 x 43 frames (water02) are opaque but for a clear patch from (0, 2) to (6, 10);
    // a hit looks 4 pixels around the point.
    TextureImage sheet02 = SolidImage(14, 43, {10, 20, 30, 255}, true);
    // Only columns below 6 are cleared, so in frame 0 of the 14-pixel-wide sheet column 6 stays
    // opaque.
    for (int y = 2; y < 10; ++y)
        for (int x = 0; x < 6; ++x) SetImagePixel(sheet02, x, y, {0, 0, 0, 0});
    struct Case {
        float x, y;
        int32_t section, want;
    } cases[] = {
        {25, -6, -1, 1},  // top-left corner of section 0, edges count
        {32, 37, 0, 1},   // bottom-right corner of section 0
        {33, 38, 0, 0},   // just outside
        {20, 10, 0, 0},   // inside section 1 only, section 0 asked
        {20, 10, 1, 1},
        {26, 0, -1, 0},  // over the clear patch
        {30, 0, 0, 1},   // beside it: (5, 6) of the frame reaches the opaque column 6
    };
    {
        CatalogWorld world;
        WaterSprites water(world, &sheet02);
        ObjectType t = RoundTrip(TypeNamed("fountain01.png"));
        for (const Case& c : cases) {
            // The last argument picks one section, -1 any; section 0's rectangle spans its offset
            // (25, -6) to (32, 37) with both edges inside, and a point outside it misses even
            // where the sheet is opaque.
            EXPECT_EQ(t.HitTestSections(c.x, c.y, 0, 0, 10, 10, 10, 10, 0, 0, c.section), c.want)
                << c.x << "," << c.y << " section " << c.section;
        }
    }
    // The pixels are asked at the point local to the section's corner (25, -6): with one opaque pixel at
    // (5, 6) of the frame, (30, 0) hits and points more than the reach away from it do not.
    TextureImage dot = SolidImage(14, 43, {0, 0, 0, 0}, true);
    SetImagePixel(dot, 5, 6, {10, 20, 30});
    CatalogWorld world;
    WaterSprites water(world, &dot);
    ObjectType t = RoundTrip(TypeNamed("fountain01.png"));
    // (30, 0) is local (5, 6), the opaque pixel itself; (25, 0), (30, -5) and (30, 5) are each 5
    // pixels from it along one axis, beyond the reach of 4.
    EXPECT_EQ(t.HitTestSections(30, 0, 0, 0, 10, 10, 10, 10, 0, 0, 0), 1);
    EXPECT_EQ(t.HitTestSections(25, 0, 0, 0, 10, 10, 10, 10, 0, 0, 0), 0);
    EXPECT_EQ(t.HitTestSections(30, -5, 0, 0, 10, 10, 10, 10, 0, 0, 0), 0);
    EXPECT_EQ(t.HitTestSections(30, 5, 0, 0, 10, 10, 10, 10, 0, 0, 0), 0);
}

// CollectResources lists the sprite ids in use and the picture ids: the four still slots all hold
// c_standart and the one picture is c.png.
TEST(ObjectType, CollectResourcesAndToolFlags) {
    DataScope scope;
    CatalogWorld world;
    int32_t still = world.AddSprite("c_standart.png");
    int32_t picture = world.AddTexture("c.png");
    ObjectType t = RoundTrip(TypeNamed("c.png"));
    std::vector<int32_t> sprites, textures;
    t.CollectResources(&sprites, &textures);
    EXPECT_EQ(sprites, std::vector<int32_t>(4, still));
    EXPECT_EQ(textures, std::vector<int32_t>{picture});
    // A null sprite list is accepted with S_OK, and textures still holds one entry rather than
    // two.
    EXPECT_EQ(t.CollectResources(nullptr, &textures), S_OK);
    EXPECT_EQ(textures.size(), 1u);

    // Category 14 marks a decoration; IsFloorItem here follows floorObject_.
    ObjectType deco;
    deco.category_ = 14;
    EXPECT_EQ(deco.IsDecoration(), 1);
    EXPECT_EQ(deco.IsFloorItem(), 0);
    deco.floorObject_ = 1;
    EXPECT_EQ(deco.IsFloorItem(), 1);
}

// A damaged objects.dat: each number the running level counts, divides or allocates by reads inside the
// range it makes sense in, NaN as the constructed value, and the reader notes the change; a value the
// game's own files hold reads unchanged and unnoted.
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// One table row: the field to damage, given as a pointer to member of the matching type, the value
// written, the value Read must produce, and whether the reader must note a bad value.
struct DamagedTypeNumber {
    const char* name;
    float ObjectType::*floatField;  // one of the two is set
    int32_t ObjectType::*intField;
    // Doubles hold the float cases, NaN and infinities included, and the int32 extremes exactly,
    // so one table serves both field kinds.
    double stored;
    double read;
    bool noted;
};

// Bounds the table expects: times and strengths clamp below at 0, infinite service time reads as
// 10000, quality caps at 1000, depth at 64, service slots at 16 and below at -1, stock at 10000,
// and prices and shop points at 0..1000000; the last five rows are in-range values that must read
// unchanged and unnoted.
constexpr DamagedTypeNumber kDamagedTypeNumbers[] = {
    {"ServiceTimeNaNIsTheDefault", &ObjectType::serviceTime_, nullptr, kNaN, 0.0, true},
    {"NegativeServiceTimeIsZero", &ObjectType::serviceTime_, nullptr, -3.0, 0.0, true},
    {"InfiniteServiceTimeIsFinite", &ObjectType::serviceTime_, nullptr, kInf, 10000.0, true},
    {"BuildTimeNaNIsBuiltAtOnce", &ObjectType::buildTime_, nullptr, kNaN, 0.0, true},
    {"NegativeInfiniteRestockTimeIsZero", &ObjectType::restockTime_, nullptr, -kInf, 0.0, true},
    {"HugeQualityIsFinite", &ObjectType::quality_, nullptr, 1.0e30, 1000.0, true},
    {"TintStrengthNaNIsTheDefault", &ObjectType::tintStrength_, nullptr, kNaN, 1.0, true},
    {"NegativeMaskStrengthIsZero", &ObjectType::colourMaskStrength_, nullptr, -1.0, 0.0, true},
    {"ZeroWidthIsOneCell", nullptr, &ObjectType::width_, 0, 1, true},
    {"HugeDepthFitsAStreet", nullptr, &ObjectType::depth_, kIntMax, 64, true},
    {"HugeServiceSlotCountIsSmall", nullptr, &ObjectType::serviceSlots_, 2000000000, 16, true},
    {"MostNegativeServiceSlotsAreNone", nullptr, &ObjectType::serviceSlots_, kIntMin, -1, true},
    {"HugeStockIsCountable", nullptr, &ObjectType::stockSize_, kIntMax, 10000, true},
    {"NegativePriceIsFree", nullptr, &ObjectType::price_, -100, 0, true},
    {"HugePriceSumsSafely", nullptr, &ObjectType::price_, kIntMax, 1000000, true},
    {"MostNegativeSalePriceIsZero", nullptr, &ObjectType::salePrice_, kIntMin, 0, true},
    {"HugeShopPointsSumSafely", nullptr, &ObjectType::shopPoints_, kIntMax, 1000000, true},
    {"ValidServiceTimeIsKept", &ObjectType::serviceTime_, nullptr, 6.0, 6.0, false},
    {"ZeroBuildTimeIsKept", &ObjectType::buildTime_, nullptr, 0.0, 0.0, false},
    {"NoServiceSlotsAreKept", nullptr, &ObjectType::serviceSlots_, -1, -1, false},
    {"NoStockIsKept", nullptr, &ObjectType::stockSize_, -1, -1, false},
    {"ValidFootprintIsKept", nullptr, &ObjectType::width_, 4, 4, false},
};

class DamagedObjectTypeNumbers : public ::testing::TestWithParam<DamagedTypeNumber> {};

TEST_P(DamagedObjectTypeNumbers, ReadInsideTheirRange) {
    const DamagedTypeNumber& c = GetParam();
    ObjectType stored;
    // Only the damaged field differs from a default type, so any note the reader makes comes from
    // that field.
    if (c.floatField) stored.*c.floatField = static_cast<float>(c.stored);
    if (c.intField) stored.*c.intField = static_cast<int32_t>(c.stored);
    ByteWriter w;
    stored.Write(&w);
    ByteReader r(w.Bytes());
    ObjectType read;
    ASSERT_EQ(read.Read(&r), S_OK);
    if (c.floatField) EXPECT_EQ(read.*c.floatField, static_cast<float>(c.read));
    if (c.intField) EXPECT_EQ(read.*c.intField, static_cast<int32_t>(c.read));
    // HadBadValue tells a clamped read from a kept one; the value check alone cannot tell a stored
    // 0 from a replaced one.
    EXPECT_EQ(r.HadBadValue(), c.noted);
    EXPECT_TRUE(r.AtEnd()) << "the record keeps its length";
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedObjectTypeNumbers, ::testing::ValuesIn(kDamagedTypeNumbers),
                         [](const ::testing::TestParamInfo<DamagedTypeNumber>& param) {
                             // Rows are named by their name field so a failure reports the damaged
                             // case.
                             return std::string(param.param.name);
                         });

}  // namespace
