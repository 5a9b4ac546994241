// What the generated pictures show a player: no file names painted on them, check boxes whose tick shows,
// pressed buttons that look pressed, colour masks that leave an object's details, shop objects, wallpapers,
// floors and rugs that look like what they are called, icons that show their objects, and a logo that names
// the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/formatting.h"
#include "game/palettes.h"
#include "loader/registration_table.h"
#include "mkdata/catalog_files.h"
#include "mkdata/face.h"
#include "mkdata/file_names.h"
#include "mkdata/level_files.h"
#include "mkdata/object_kit.h"
#include "mkdata/object_painters.h"
#include "mkdata/paint_kit.h"
#include "mkdata/sprite_files.h"
#include "mkdata/sprite_painter.h"
#include "mkdata/story_painter.h"
#include "world/build_menu_node.h"

namespace mkdata {
namespace {

void PaintNothing(Canvas&, const Area&, std::string_view, uint32_t) {}

Canvas Picture(const std::string& name) {
    return PaintFrame(LookFor(name), 0, 1);
}

// The share of pixels that differ between two pictures of one size.
double DifferingShare(const Canvas& a, const Canvas& b) {
    EXPECT_EQ(a.Pixels().size(), b.Pixels().size());
    if (a.Pixels().size() != b.Pixels().size()) return 1.0;
    size_t differ = 0;
    for (size_t i = 0; i < a.Pixels().size(); ++i)
        if (a.Pixels()[i] != b.Pixels()[i]) ++differ;
    return static_cast<double>(differ) / static_cast<double>(a.Pixels().size());
}

// How many colours each cover at least `share` of the picture.
int ColoursCovering(const Canvas& c, double share) {
    std::map<uint32_t, size_t> counts;
    for (uint32_t p : c.Pixels()) ++counts[p];
    int n = 0;
    for (const auto& [colour, count] : counts)
        if (static_cast<double>(count) >= share * static_cast<double>(c.Pixels().size())) ++n;
    return n;
}

// Every picture the data set holds, painted once with the label painter and once with one that draws
// nothing (an animation by its first frame: a name would be painted on every frame alike).
TEST(GeneratedPictures, NoPictureCarriesItsFileName) {
    std::set<std::string> names;
    ForEachRegistration([&](const RegistrationEntry& e) { names.insert(ToLower(e.name)); });
    for (const std::string& image : ButtonImages())
        for (const char* suffix : {"", "_e", "_p", "_f"}) names.insert(ToLower(VariantName(image, suffix)));
    names.insert("mouse01.bmp");
    ASSERT_GT(names.size(), 100u);
    for (const std::string& name : names) {
        const SpriteLook look = LookFor(name);
        const Canvas painted = PaintFrame(look, 0, 2);
        const LabelPainter old = SetLabelPainter(PaintNothing);
        const Canvas blank = PaintFrame(look, 0, 2);
        SetLabelPainter(old);
        EXPECT_TRUE(painted.Pixels() == blank.Pixels()) << name << " carries a painted file name";
    }
}

TEST(GeneratedPictures, TheDebuggingOptionPaintsTheNames) {
    const Canvas plain = Picture("menu_map_panel02.png");
    SetPaintFileNames(true);
    const Canvas named = Picture("menu_map_panel02.png");
    SetPaintFileNames(false);
    EXPECT_GT(DifferingShare(plain, named), 0.0);
}

// The option screen's boxes (01 clear, 02 ticked) and the tabs notice's (04 clear, 03 ticked), in each
// state a button shows.
TEST(GeneratedPictures, ATickedBoxDiffersFromAClearOneInATenthOfItsPixels) {
    struct Pair {
        const char* clear;
        const char* ticked;
    };
    for (const Pair& p : {Pair{"check_box01", "check_box02"}, Pair{"check_box04", "check_box03"}})
        for (const char* state : {"", "_p", "_e", "_f"}) {
            const std::string clear = std::string(p.clear) + state + ".bmp";
            const std::string ticked = std::string(p.ticked) + state + ".bmp";
            EXPECT_GE(DifferingShare(Picture(clear), Picture(ticked)), 0.1) << clear << " / " << ticked;
        }
}

// Every pressed picture the game loads, against the picture of the same button at rest.
TEST(GeneratedPictures, EveryPressedButtonDiffersFromItsRestAndShowsTwoColours) {
    std::set<std::string> pressed;
    ForEachRegistration([&](const RegistrationEntry& e) {
        const std::string name = ToLower(e.name);
        const SplitName split = SplitImageName(name);
        if (split.Valid() && split.base.size() > 2 && split.base.substr(split.base.size() - 2) == "_P")
            pressed.insert(name);
    });
    for (const std::string& image : ButtonImages()) pressed.insert(ToLower(VariantName(image, "_p")));
    ASSERT_FALSE(pressed.empty());
    for (const std::string& name : pressed) {
        const SplitName split = SplitImageName(name);
        const std::string rest = ToLower(split.base.substr(0, split.base.size() - 2) + split.extension);
        const Canvas down = Picture(name), up = Picture(rest);
        ASSERT_EQ(down.Width(), up.Width()) << name;
        ASSERT_EQ(down.Height(), up.Height()) << name;
        EXPECT_GE(DifferingShare(down, up), 0.1) << name << " looks like " << rest;
        EXPECT_GE(ColoursCovering(down, 0.05), 2) << name << " is nearly one colour";
    }
}

// The game draws an object's colour mask over the object in the player's colour: the mask must leave the
// object's frame and shadow as they are, or a coloured fitting room becomes one flat block.
TEST(GeneratedPictures, AColourMaskCoversOnlyTheObjectsColouredParts) {
    for (const char* object : {"fit_clothes01_standart", "store_clothes01_rotated", "tvset01_standart"}) {
        const Canvas body = Picture(std::string(object) + ".png");
        const Canvas mask = Picture(std::string(object) + "_color.png");
        size_t shown = 0, masked = 0;
        for (size_t i = 0; i < body.Pixels().size(); ++i) {
            if ((body.Pixels()[i] >> 24) < 0xF0) continue;
            ++shown;
            if ((mask.Pixels()[i] >> 24) != 0) ++masked;
        }
        EXPECT_GT(masked, shown / 10) << object << ": the mask takes no colour";
        EXPECT_LT(masked, shown * 9 / 10) << object << ": the mask hides the whole object";
    }
}

// Icons of two families of one colour differ by what they show, not only by their colour; the logo's plate
// carries its word in white.
TEST(GeneratedPictures, IconsShowTheirObjectsAndTheLogoItsName) {
    SpriteLook rack = LookFor("store_clothes01.bmp"), shelf = LookFor("store_book01.bmp");
    ASSERT_EQ(rack.kind, LookKind::Icon);
    shelf.colour = rack.colour;
    EXPECT_GE(DifferingShare(PaintFrame(rack, 0, 1), PaintFrame(shelf, 0, 1)), 0.1);

    SpriteLook logo;
    logo.kind = LookKind::Logo;
    logo.colour = 0xFF8C3A5Au;
    logo.width = 256;
    logo.height = 96;
    const Canvas plain = PaintFrame(logo, 0, 1);
    logo.symbol = "Quindle";
    const Canvas named = PaintFrame(logo, 0, 1);
    size_t white = 0;
    for (uint32_t p : named.Pixels()) white += p == 0xFFFFFFFFu;
    EXPECT_GE(DifferingShare(plain, named), 0.1);
    EXPECT_GE(white, named.Pixels().size() / 20);
}

// The share of pixels that one picture covers and the other leaves clear: how far two shapes differ.
double ShapeDifference(const Canvas& a, const Canvas& b) {
    EXPECT_EQ(a.Pixels().size(), b.Pixels().size());
    if (a.Pixels().size() != b.Pixels().size()) return 1.0;
    size_t differ = 0;
    for (size_t i = 0; i < a.Pixels().size(); ++i)
        if ((a.Pixels()[i] >> 24 >= 0x80) != (b.Pixels()[i] >> 24 >= 0x80)) ++differ;
    return static_cast<double>(differ) / static_cast<double>(a.Pixels().size());
}

// A player tells a flower pot from a bust, a juke box from a soda machine, and a shoe bench or a hat mirror
// from a fitting room (the three were one booth), by their shapes: every decoration's, device's and try-on
// place's picture differs from every other's in the pixels it covers. Shelves and racks
// share their unit, so theirs must differ by the goods on them: painted in one colour, two families'
// pictures still differ in a tenth of their pixels.
TEST(GeneratedPictures, EveryFamilyOfShopObjectsHasAShapeOrGoodsOfItsOwn) {
    const std::vector<std::string> shapes = {
        "flower01",  "tree01",    "statue02", "fountain02",  "aqua01",         "seat01",
        "picture02", "bycicle01", "tvset01",  "stereo01",    "juke_box01",     "soda01",
        "cofe01",    "donut01",   "gum01",    "ice_cream01", "water_cooler01", "game01",
        "fit_clothes01", "fit_boot01", "fit_hat01"};
    const std::vector<std::string> goods = {
        "store_boot01",  "store_hat01",     "store_book01",    "store_toy01",    "store_sport01",
        "store_clock01", "store_diamond01", "magazine01",      "sunglass01",     "suitcase01",
        "outdoor01",     "music01",         "store_clothes01", "store_fashion01"};
    // Frames are as wide as footprints: each picture is compared in the middle of the widest frame.
    const auto picture = [](const std::string& object, bool oneColour) {
        SpriteLook look = LookFor(object + "_standart.png");
        if (oneColour) look.colour = 0xFF808080u;
        const Canvas frame = PaintFrame(look, 0, 1);
        Canvas wide(116, frame.Height());
        wide.Paste(frame, (wide.Width() - frame.Width()) / 2, 0);
        return wide;
    };
    for (size_t i = 0; i < shapes.size(); ++i)
        for (size_t j = i + 1; j < shapes.size(); ++j)
            EXPECT_GE(ShapeDifference(picture(shapes[i], false), picture(shapes[j], false)), 0.03)
                << shapes[i] << " has the shape of " << shapes[j];
    for (size_t i = 0; i < goods.size(); ++i)
        for (size_t j = i + 1; j < goods.size(); ++j)
            EXPECT_GE(DifferingShare(picture(goods[i], true), picture(goods[j], true)), 0.1)
                << goods[i] << " looks like " << goods[j];
}

// The bigger machines and plants of a family are sold as other things ("Stereo", "Hi-fi tower", "Sound
// system"; "Potted tree", "Lemon tree"), so each has an outline of its own: the three music sets were one
// tower between two speakers at three heights, and the lemon tree the potted tree with yellow dots. The
// picture stands and the tanks are one stand or tank showing other pictures or fish, and the golden
// statue is the statue gilded: those differ by what they show, which other tests see.
TEST(GeneratedPictures, TheObjectsOfAFamilySoldAsOtherThingsHaveOutlinesOfTheirOwn) {
    const auto picture = [](const std::string& object) {
        const Canvas frame = Picture(object + "_standart.png");
        Canvas wide(116, frame.Height());
        wide.Paste(frame, (wide.Width() - frame.Width()) / 2, 0);
        return wide;
    };
    const std::vector<std::vector<std::string>> families = {{"stereo01", "stereo02", "stereo03"},
                                                            {"tree01", "tree02", "tree03"},
                                                            {"flower01", "flower02", "flower03"},
                                                            {"statue01", "statue02"},
                                                            {"statue02", "statue03"},
                                                            {"fountain01", "fountain02", "fountain03"},
                                                            {"tvset01", "tvset02"}};
    for (const auto& family : families)
        for (size_t i = 0; i < family.size(); ++i)
            for (size_t j = i + 1; j < family.size(); ++j)
                EXPECT_GE(ShapeDifference(picture(family[i]), picture(family[j])), 0.06)
                    << family[i] << " has the outline of " << family[j];
}

// Turned away, a counter or machine closes its face, but what stands out of it stays as it is: the ice-cream
// cart kept its wheels only as rings of its own paint, the coffee machine's stone counter turned the
// machine's brown, and the goods in the donut, jewel and watch counters' glass cases were filled in with the
// counters' paint. The cart shows as much of its dark tyres from behind as from the front, the coffee
// machine as much of its counter, and a glass case, above its counter's face, looks alike from both sides.
TEST(GeneratedPictures, ACartOrGlassCounterTurnedAwayKeepsItsWheelsAndItsGoods) {
    // Parts that stand out of what closes, by their colour.
    struct Part {
        const char* object;
        uint32_t colour;
    };
    const auto count = [](const Canvas& c, uint32_t colour) {
        size_t n = 0;
        for (uint32_t px : c.Pixels()) n += px == colour;
        return n;
    };
    for (const Part& part : {Part{"ice_cream01", kit::kInk}, Part{"cofe01", 0xFF8C7A68u}}) {
        const size_t front = count(Picture(std::string(part.object) + "_standart.png"), part.colour);
        ASSERT_GT(front, 30u) << part.object;
        for (const char* view : {"_stand2.png", "_rot2.png"})
            EXPECT_GE(count(Picture(part.object + std::string(view)), part.colour), front * 9 / 10)
                << part.object << view;
    }

    // Each glass case's rows, from over its top to the counter's face (the footprint's marks lie lower).
    struct Case {
        const char* counter;
        int top, face;
    };
    for (const Case& glass :
         {Case{"donut01", 38, 62}, Case{"store_diamond01", 32, 62}, Case{"store_clock02", 38, 62}}) {
        const Canvas ahead = Picture(std::string(glass.counter) + "_standart.png");
        const Canvas behind = Picture(std::string(glass.counter) + "_stand2.png");
        size_t differ = 0, compared = 0;
        for (int y = glass.top; y < glass.face; ++y)
            for (int x = 0; x < ahead.Width(); ++x) {
                if ((ahead.At(x, y) >> 24) == 0 && (behind.At(x, y) >> 24) == 0) continue;
                ++compared;
                differ += ahead.At(x, y) != behind.At(x, y);
            }
        ASSERT_GT(compared, 0u) << glass.counter;
        EXPECT_LT(static_cast<double>(differ) / static_cast<double>(compared), 0.05) << glass.counter;
    }
}

// Customers stand in front of a shelf, a machine or a fitting room, so a player must see which way one is
// turned: the two views facing down-right and down-left are each other's mirror images, and the two facing
// away show a closed back, not the goods. A seat turned away shows its backrest before its seat.
TEST(GeneratedPictures, AShopObjectShowsWhichWayItFaces) {
    // The share of pixels that differ between `a` mirrored and `b`, with `b` moved by up to a pixel
    // sideways (a body of an odd width cannot stand in the middle of a frame of an even one both ways).
    const auto mirrorDifference = [](Canvas a, const Canvas& b) {
        MirrorX(a);
        double least = 1.0;
        for (int dx = -1; dx <= 1; ++dx) {
            size_t differ = 0, compared = 0;
            for (int y = 0; y < a.Height(); ++y)
                for (int x = std::max(0, -dx); x < std::min(a.Width(), a.Width() - dx); ++x) {
                    ++compared;
                    differ += a.At(x, y) != b.At(x + dx, y);
                }
            least = std::min(least, static_cast<double>(differ) / static_cast<double>(compared));
        }
        return least;
    };
    for (const std::string object : {"store_boot01", "store_book02", "soda01", "tvset01", "fit_clothes01",
                                     "fit_boot01", "fit_hat01", "seat01"}) {
        static constexpr const char* kViews[] = {"_standart", "_rotated", "_stand2", "_rot2"};
        Canvas view[4];
        for (int v = 0; v < 4; ++v) view[v] = Picture(object + kViews[v] + ".png");
        // Only the footprint's edge and the small spot on its front edge differ.
        EXPECT_LT(mirrorDifference(view[0], view[1]), 0.03) << object;
        EXPECT_LT(mirrorDifference(view[2], view[3]), 0.03) << object;
        EXPECT_GE(DifferingShare(view[2], view[0]), 0.05) << object << " shows its front turned away";
        EXPECT_GE(DifferingShare(view[3], view[1]), 0.05) << object << " shows its front turned away";
    }
    // A rack of garments looks alike from both sides.
    EXPECT_LT(mirrorDifference(Picture("store_clothes01_rotated.png"), Picture("store_clothes01_stand2.png")), 0.03);
}

// The street is seen from above and a side, and every object shows it: a box's top goes back and up over
// its side. A fitting room drawn as a flat upright card, its top level from edge to edge, read as a board
// standing in the shop rather than a booth. In each view the outline's top rises by at least 4 pixels from
// the front's edge to the far edge of the side.
TEST(GeneratedPictures, ABoothOrMachineShowsItsTopGoingBackOverItsSide) {
    for (const std::string object : {"fit_clothes01", "soda01", "tvset01"})
        for (const char* view : {"_standart", "_rotated", "_stand2", "_rot2"}) {
            const Canvas c = Picture(object + view + ".png");
            // The topmost solid row of a column, the picture's height if it has none.
            const auto topOf = [&](int x) {
                for (int y = 0; y < c.Height(); ++y)
                    if ((c.At(x, y) >> 24) == 0xFF) return y;
                return c.Height();
            };
            int left = 0, right = c.Width() - 1;
            while (left < right && topOf(left) == c.Height()) ++left;
            while (right > left && topOf(right) == c.Height()) --right;
            ASSERT_LT(left, right) << object << view << " is empty";
            EXPECT_GE(std::abs(topOf(left) - topOf(right)), 4)
                << object << view << ": its top is level from x " << left << " to " << right;
        }
}

// The game lines an object's frame up with the left corner of its footprint, whatever the frame's width: a
// frame wider than the footprint put a flower pot half a tile left of its tile, through the shop's wall. Each
// catalogue object's frame is as wide as its footprint (29 pixels a tile of width or depth), the desk's
// animations as wide as the desk, and the body stands over the middle.
TEST(GeneratedPictures, AnObjectsFrameIsAsWideAsItsFootprint) {
    struct Case {
        const char* picture;
        int tiles;  // width + depth
    };
    for (const Case& c : {Case{"flower01_standart.png", 2}, Case{"stereo01_rotated.png", 2},
                          Case{"store_boot01_standart.png", 3}, Case{"store_boot01_rot2.png", 3},
                          Case{"cash_desk01_anim02_rotated.png", 3}, Case{"fountain02_standart.png", 4},
                          Case{"store_clothes02_stand2.png", 4}}) {
        const Canvas picture = Picture(c.picture);
        EXPECT_EQ(picture.Width(), 29 * c.tiles) << c.picture;
        int left = picture.Width(), right = -1;
        for (int y = 0; y < picture.Height() - 40; ++y)  // above the footprint
            for (int x = 0; x < picture.Width(); ++x)
                if ((picture.At(x, y) >> 24) == 0xFF) left = std::min(left, x), right = std::max(right, x);
        EXPECT_LE(std::abs(left + right + 1 - picture.Width()), 6) << c.picture << ": " << left << ".." << right;
    }
}

// An object stands on the middle of its footprint, where the game counts it: a one-tile object's foot a few
// pixels before the middle of its tile. The clock tower, narrow on two tiles by two, stood on the front
// corner of its footprint with the back of it bare; in every view its foot is as near the middle.
TEST(GeneratedPictures, TheClockTowerStandsOnTheMiddleOfItsFootprint) {
    // The lowest row of the body's opaque pixels, less the middle row of the footprint of `tiles` (width +
    // depth) under it.
    const auto footBeforeMiddle = [](const Canvas& c, int tiles) {
        int foot = -1;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                if ((c.At(x, y) >> 24) == 0xFF) foot = y;
        return foot - (c.Height() - kHalfTileHeight * tiles / 2);
    };
    const int oneTile = footBeforeMiddle(Picture("fit_clothes01_standart.png"), 2);
    for (const char* view :
         {"store_clock03_standart.png", "store_clock03_rotated.png", "store_clock03_stand2.png",
          "store_clock03_rot2.png", "store_clock03_anim01_standart.png"}) {
        const SpriteLook look = LookFor(view);
        ASSERT_EQ(look.footprintWidth + look.footprintDepth, 4) << view;
        for (int frame : {0, 2}) {
            const int before = footBeforeMiddle(PaintFrame(look, frame, 4), 4);
            EXPECT_LE(std::abs(before - oneTile), 3)
                << view << " frame " << frame << ": its foot stands " << before
                << " pixels before its footprint's middle";
        }
    }
}

// A level's own fitting room is given no colour, so the game draws its curtain's colour mask in white. The
// mask was two pale greys that showed a flat white board; in every view and frame the curtain shows its
// folds' hollows clearly darker than their crests, whatever colour the mask is drawn in.
TEST(GeneratedPictures, AFittingRoomsCurtainShowsItsFoldsInAnyColour) {
    std::set<std::string> masks;
    ForEachRegistration([&](const RegistrationEntry& e) {
        const std::string name = ToLower(e.name);
        if (name.starts_with("fit_clothes01_") && name.find("_color") != std::string::npos)
            masks.insert(name);
    });
    masks.insert("fit_clothes01_standart_color.png");
    masks.insert("fit_clothes01_rotated_color.png");
    int curtains = 0;
    for (const std::string& name : masks)
        for (int frame : {0, 5, 10}) {  // the views facing the player animate over 11 frames
            const Canvas mask = PaintFrame(LookFor(name), frame, 11);
            std::vector<int> tones;  // the mask's grey, which the game multiplies by the colour
            for (uint32_t p : mask.Pixels())
                if ((p >> 24) == 0xFF) tones.push_back(static_cast<int>((p >> 8) & 0xFF));
            if (tones.empty()) continue;  // turned away: the booth's closed back hides the curtain
            ++curtains;
            const int lightest = *std::max_element(tones.begin(), tones.end());
            const auto hollows =
                std::count_if(tones.begin(), tones.end(), [&](int t) { return t * 3 < lightest * 2; });
            EXPECT_GE(hollows * 5, static_cast<long>(tones.size()))
                << name << " frame " << frame << ": the curtain shows no hollows of folds";
        }
    EXPECT_GE(curtains, 6);
}

// The game draws the jewel counter's sections over the jewel, clock, donut and ice-cream counters, a little
// off their own pictures: they must leave the counter under them to be seen, not draw another counter on it.
TEST(GeneratedPictures, ACountersSectionsLeaveTheCounterUnderThemSeen) {
    for (int section = 1; section <= 4; ++section) {
        const std::string name = "store_diamond01_sec0" + std::to_string(section) + "_standart.png";
        const Canvas overlay = PaintFrame(LookFor(name), 1, 8);
        size_t covered = 0;
        for (uint32_t p : overlay.Pixels()) covered += (p >> 24) != 0;
        EXPECT_LT(covered, overlay.Pixels().size() / 20) << name;
    }
}

// The door turns open over its frames as customers come and go (the game shows the frame of its open
// fraction): shut it covers the doorway; wide open the doorway is clear, so that a customer walking through
// is seen in it rather than behind a shut door.
TEST(GeneratedPictures, TheShopDoorOpensOverItsFrames) {
    constexpr int kFrames = 23;
    for (const char* name : {"door01_standart.bmp", "door01_rotated.bmp"}) {
        const SpriteLook look = LookFor(name);
        const Canvas shut = PaintFrame(look, 0, kFrames), half = PaintFrame(look, kFrames / 2, kFrames),
                     open = PaintFrame(look, kFrames - 1, kFrames);
        // The doorway's middle, right of the hinge at the left post.
        const int x = shut.Width() * 9 / 16, y = shut.Height() / 2;
        EXPECT_EQ(shut.At(x, y) >> 24, 0xFFu) << name;
        EXPECT_EQ(open.At(x, y) >> 24, 0u) << name;
        EXPECT_GT(DifferingShare(shut, half), 0.01) << name;
        EXPECT_GT(DifferingShare(half, open), 0.01) << name;
    }
}

// The door stands in the shop's front: the game puts the picture's bottom on the near corner of the door's
// two tiles, from where the front edge runs 58 pixels across and 36 up (up-right in the standard view,
// up-left in the turned one). Beside the doorway the wall stands on that edge, not on a line of its own
// across the floor, and nothing is painted in front of it.
TEST(GeneratedPictures, TheShopDoorStandsInAPieceOfTheFrontWall) {
    for (const bool turned : {false, true}) {
        const char* name = turned ? "door01_rotated.bmp" : "door01_standart.bmp";
        const Canvas shut = PaintFrame(LookFor(name), 0, 23);
        const int w = shut.Width(), h = shut.Height();
        ASSERT_EQ(w, 116) << name;
        ASSERT_EQ(h, 100) << name;
        for (const double u : {0.05, 0.1, 0.15, 0.85, 0.9, 0.95}) {
            const int x = static_cast<int>(std::lround(turned ? w - 29 - 58 * u : 29 + 58 * u));
            const int floor = static_cast<int>(std::lround(h - 36 * u));
            int lowest = -1;
            for (int y = 0; y < h; ++y)
                if ((shut.At(x, y) >> 24) != 0) lowest = y;
            EXPECT_NEAR(lowest, floor - 1, 3) << name << " at u " << u;
            // The wall rises from the edge to most of the picture's height over it.
            EXPECT_EQ(shut.At(x, floor - 40) >> 24, 0xFFu) << name << " at u " << u;
        }
    }
}

// The money counter's glyphs: the game shows a digit 20 x 18 (a "1" 14 wide) and a digit-group mark 8 x 18
// from pictures 20 x 28, so a digit must fill most of its picture's height to read; glyph 10 is the comma,
// 11 the blank and 12 the point, and a mark sits low in its cell, as on paper (a mark at mid height reads
// as a minus: 3-000).
TEST(GeneratedPictures, TheMoneyDigitsFillTheirCellsAndTheGroupMarksSitLow) {
    const auto inkRows = [](const Canvas& c) {
        int first = c.Height(), last = -1;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                if ((c.At(x, y) >> 24) >= 0x80) first = std::min(first, y), last = std::max(last, y);
        return std::pair<int, int>{first, last};
    };
    const int zeroLast = inkRows(Picture("menu_digit00.bmp")).second;
    for (int glyph = 0; glyph <= 12; ++glyph) {
        char name[32];
        std::snprintf(name, sizeof name, "menu_digit%02d.bmp", glyph);
        const Canvas c = Picture(name);
        const auto [first, last] = inkRows(c);
        if (glyph == 12) {
            // The point ends where the digits do, so 3.000 does not read as 3-000.
            EXPECT_NEAR(last, zeroLast, 1) << name;
        }
        if (glyph <= 9) {
            EXPECT_GE(last - first + 1, c.Height() * 6 / 10) << name;
        } else if (glyph == 11) {
            EXPECT_LT(last, 0) << name << " is a blank";
        } else {
            ASSERT_GE(last, 0) << name << " shows its mark";
            EXPECT_GE(first, c.Height() * 6 / 10) << name;
        }
    }
}

// The quit question comes up over the main menu's street by night, as every other screen of the front end
// stands on a scene; its picture was the bare grid of a placeholder.
TEST(GeneratedPictures, TheQuitQuestionStandsOnTheMainMenusStreet) {
    EXPECT_LT(DifferingShare(Picture("back03.jpg"), Picture("back01.jpg")), 0.05);
}

double Luminance(uint32_t argb) {
    const auto linear = [](uint32_t c) {
        const double v = static_cast<double>(c & 0xFF) / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(argb >> 16) + 0.7152 * linear(argb >> 8) + 0.0722 * linear(argb);
}

// A customer's mood bar: the game draws the back as its picture stands and the fill 13 pixels right of it,
// stretched from the fill's picture (as wide as the back's) to the mood's share of that width. A fill that
// covered its picture poked 13 pixels past the back's end when the customer was content; at every share the
// fill's lit pixels stay on the back's face, inside its dark edge.
TEST(GeneratedPictures, AMoodBarsFillStaysOnItsBack) {
    const Canvas back = Picture("bar01_back.bmp"), fill = Picture("bar01.bmp");
    ASSERT_EQ(fill.Width(), back.Width());
    const uint32_t edge = back.At(0, 0), face = back.At(back.Width() / 2, back.Height() / 2);
    ASSERT_NE(edge, face);
    for (const double share : {1.0, 0.75, 0.5, 0.1}) {
        const int drawn = static_cast<int>(std::lround(fill.Width() * share));
        for (int x = 0; x < drawn; ++x) {
            const int from = x * fill.Width() / drawn;  // the picture's column the stretched fill shows here
            bool lit = false;
            for (int y = 0; y < fill.Height(); ++y) lit = lit || (fill.At(from, y) >> 24) != 0;
            if (!lit) continue;
            const int onBack = 13 + x;
            ASSERT_LT(onBack, back.Width()) << "at " << share << " the fill passes the back's end";
            EXPECT_EQ(back.At(onBack, back.Height() / 2), face) << "at " << share << ", column " << onBack;
        }
    }
}

// The nine wallpapers are sold by their patterns ("Striped", "Dotted", "Brick", ...), and all of them were
// one striped face, on the wall and on their catalogue icons alike: each pair differs on the wall and on
// the icon.
TEST(GeneratedPictures, EveryWallpaperShowsAPatternOfItsOwn) {
    const auto number = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    for (int a = 1; a <= 9; ++a)
        for (int b = a + 1; b <= 9; ++b)
            for (const char* picture : {"_01.png", ".bmp"}) {
                const std::string first = "wallpaper" + number(a) + picture, second = "wallpaper" + number(b) + picture;
                EXPECT_GE(DifferingShare(Picture(first), Picture(second)), 0.015) << first << " looks like " << second;
            }
}

// A floor is drawn by its colour mask alone, in the player's colour, and the eleven floors of the catalogue
// ("Stone floor", "Dark wooden floor", "Marble floor", ...) were one diamond with a light middle, on the
// floor and on their icons. Each pair differs on the floor and on the icon, and of each kind the light floor
// is lighter and the dark one darker than the plain one.
TEST(GeneratedPictures, EveryFloorShowsItsKindAndTone) {
    const std::vector<std::string> floors = {"floor01", "floor11", "floor12", "floor02", "floor13", "floor14",
                                             "floor03", "floor15", "floor16", "floor04", "floor17"};
    for (size_t a = 0; a < floors.size(); ++a)
        for (size_t b = a + 1; b < floors.size(); ++b)
            for (const char* picture : {"_standart_color.png", ".bmp"})
                EXPECT_GE(DifferingShare(Picture(floors[a] + picture), Picture(floors[b] + picture)), 0.03)
                    << floors[a] << " looks like " << floors[b] << " (" << picture << ")";
    const auto meanLuminance = [](const std::string& name) {
        const Canvas c = Picture(name + "_standart_color.png");
        double sum = 0.0;
        size_t n = 0;
        for (uint32_t p : c.Pixels())
            if ((p >> 24) == 0xFF) sum += Luminance(p), ++n;
        return n > 0 ? sum / static_cast<double>(n) : 0.0;
    };
    for (size_t kind = 0; kind < 9; kind += 3) {
        EXPECT_GT(meanLuminance(floors[kind + 1]), meanLuminance(floors[kind]) + 0.05) << floors[kind + 1];
        EXPECT_LT(meanLuminance(floors[kind + 2]), meanLuminance(floors[kind]) - 0.05) << floors[kind + 2];
    }
}

// The five rugs ("Round rug", "Long rug", "Square rug", "Runner", "Big rug") were one diamond with a light
// middle: each covers a shape of its own, and a long one, turned, lies the other way.
TEST(GeneratedPictures, EveryRugHasAShapeOfItsOwn) {
    const std::vector<std::string> rugs = {"carpet01", "carpet02", "carpet03", "carpet04", "carpet05"};
    // Rugs are as large as their footprints: each is compared standing on the bottom corner of the largest.
    const auto picture = [](const std::string& rug) {
        const Canvas own = Picture(rug + "_standart.png");
        Canvas frame(116, 72);
        frame.Paste(own, (frame.Width() - own.Width()) / 2, frame.Height() - own.Height());
        return frame;
    };
    for (size_t a = 0; a < rugs.size(); ++a)
        for (size_t b = a + 1; b < rugs.size(); ++b)
            EXPECT_GE(ShapeDifference(picture(rugs[a]), picture(rugs[b])), 0.04)
                << rugs[a] << " has the shape of " << rugs[b];
    for (const char* longRug : {"carpet02", "carpet04"})
        EXPECT_GE(ShapeDifference(Picture(std::string(longRug) + "_standart.png"),
                                  Picture(std::string(longRug) + "_rotated.png")),
                  0.1)
            << longRug << " lies the same way turned";
}

// The game stands a rug's picture, and its colour mask, on the bottom corner of the rug's footprint at the
// picture's own size. The long rug, the runner and the big rug had one tile's picture, which lay on the first
// tile of their footprints and left the others bare. Each view is its footprint's diamond as the view turns
// it (29 x 18 pixels a tile of width or depth), and the rug lies on the middle of every tile of it.
TEST(GeneratedPictures, ARugCoversEveryTileOfItsFootprint) {
    struct Case {
        const char* picture;
        int upLeft, upRight;  // the footprint in tiles towards the up-left and the up-right, as turned
    };
    for (const Case& c :
         {Case{"carpet01_standart", 1, 1}, Case{"carpet02_standart", 2, 1}, Case{"carpet02_rotated", 1, 2},
          Case{"carpet03_standart", 1, 1}, Case{"carpet04_standart", 2, 1}, Case{"carpet04_rotated", 1, 2},
          Case{"carpet05_standart", 2, 2}, Case{"carpet05_rotated", 2, 2}})
        for (const char* mask : {"", "_color"}) {
            const std::string name = std::string(c.picture) + mask + ".png";
            const Canvas rug = Picture(name);
            const int tiles = c.upLeft + c.upRight;
            ASSERT_EQ(rug.Width(), 29 * tiles) << name;
            ASSERT_EQ(rug.Height(), 18 * tiles) << name;
            for (int i = 0; i < c.upLeft; ++i)
                for (int j = 0; j < c.upRight; ++j) {
                    // The middle of the tile i tiles up-left and j up-right of the bottom one.
                    const int x = 29 * c.upLeft - 29 * i + 29 * j;
                    const int y = rug.Height() - 18 - 18 * i - 18 * j;
                    EXPECT_EQ(rug.At(x, y) >> 24, 0xFFu) << name << ": bare in tile " << i << ", " << j;
                }
        }
}

// The player picks a wallpaper's colour, and the game lays the colour mask over each wall piece. The pieces
// on the shop's other side (02, 08, 10), painted darker as the light falls, had an empty mask, so the chosen
// colour showed on one wall only. On both sides the mask covers the face, the patterns' light included;
// on the darker side it is darker, so the colour keeps the light's fall.
TEST(GeneratedPictures, AWallpapersColourMaskCoversItsFaceOnBothSidesOfTheShop) {
    for (const char* wallpaper : {"wallpaper01", "wallpaper02", "wallpaper07"}) {
        double meanMask[2] = {0.0, 0.0};
        for (const auto& [piece, side] : {std::pair{"_01", 0}, std::pair{"_02", 1}}) {
            const std::string name = std::string(wallpaper) + piece;
            const Canvas body = Picture(name + ".png"), mask = Picture(name + "_color.png");
            size_t face = 0, masked = 0;
            double sum = 0.0;
            for (int y = 0; y < body.Height() * 3 / 4; ++y)  // above the skirting
                for (int x = 0; x < body.Width(); ++x) {
                    if ((body.At(x, y) >> 24) != 0xFF) continue;
                    ++face;
                    if ((mask.At(x, y) >> 24) == 0) continue;
                    ++masked;
                    sum += Luminance(mask.At(x, y));
                }
            ASSERT_GT(face, 0u) << name;
            EXPECT_GE(static_cast<double>(masked) / static_cast<double>(face), 0.9) << name << ": the mask leaves its face bare";
            meanMask[side] = masked > 0 ? sum / static_cast<double>(masked) : 0.0;
        }
        EXPECT_LT(meanMask[1], meanMask[0]) << wallpaper << ": the side away from the light is as light in colour";
    }
}

// The gold bar under the money fills as the shop earns shop points, and bare it said nothing of what it
// counts: before it (the lower HUD's picture stands from y 360 of the screen, the bar at 665, 565) stands
// the star that marks shop points on the texts rising over the street.
TEST(GeneratedPictures, TheShopClassBarShowsTheShopPointsStarBeforeIt) {
    const Canvas panel = Picture("menu_panel01.bmp");
    const Canvas mark = Picture("money_text_pict02.bmp");
    const uint32_t gold = mark.At(mark.Width() / 2, mark.Height() / 2);
    ASSERT_EQ(gold >> 24, 0xFFu) << "the shop points' mark has no star in its middle";
    const int barX = 665, barY = 565 - 360, barH = 22;
    int starred = 0;
    for (int y = barY - 4; y < barY + barH + 4; ++y)
        for (int x = barX - 32; x < barX - 1; ++x) starred += panel.At(x, y) == gold;
    EXPECT_GE(starred, 120) << "no star before the shop-class bar";
}

// The free-play list writes its white "This shop" heading centred at x 615 from y 264, some 130 x 24 pixels,
// where the night street's striped awnings ran through the letters. Under the whole heading the background
// is one colour, on which white reads at 7 : 1 or better.
TEST(GeneratedPictures, TheFreePlayHeadingStandsOnAPlainDarkBoard) {
    const Canvas c = Picture("back05.jpg");
    const Area heading{615 - 65, 264, 130, 24};
    std::set<uint32_t> colours;
    for (int y = heading.y; y < heading.y + heading.h; ++y)
        for (int x = heading.x; x < heading.x + heading.w; ++x) colours.insert(c.At(x, y));
    ASSERT_EQ(colours.size(), 1u) << "the heading's background has " << colours.size() << " colours";
    EXPECT_GE((Luminance(0xFFFFFFFFu) + 0.05) / (Luminance(*colours.begin()) + 0.05), 7.0);
}

// A refusal's text, a blocking object's name and a price out of reach are pure red: the middle of the
// refusal's box and of a tooltip (which is an item card's face too) must carry it at 4.5 : 1, also as the
// filter softens it on a card's price (some 0xF60101); and the tutorial's pointer must point up (the game
// turns it towards its target), its tip above its tail.
TEST(GeneratedPictures, RedTextReadsOnRefusalsAndTooltipsAndThePointerPointsUp) {
    for (const char* name : {"hint_border_red02.bmp", "hint_border09.bmp"}) {
        const Canvas box = Picture(name);
        const double face = Luminance(box.At(box.Width() / 2, box.Height() / 2));
        for (const uint32_t red : {0xFFFF0000u, 0xFFF60101u})
            EXPECT_GE((Luminance(red) + 0.05) / (face + 0.05), 4.5) << name << " red " << std::hex << red;
    }

    const Canvas arrow = Picture("menu_tutor_arrow01.bmp");
    const auto width = [&](int y) {
        int n = 0;
        for (int x = 0; x < arrow.Width(); ++x) n += (arrow.At(x, y) >> 24) != 0;
        return n;
    };
    EXPECT_LT(width(4), width(arrow.Height() / 2));
    EXPECT_GT(width(arrow.Height() / 2), width(arrow.Height() - 3));
}

// The sell tool's tag beside the pointer: the game draws it dim while the pointer is over nothing to sell,
// and a plain dark bar there read as a stray empty box. A coin at its pointed end, before where the game
// writes the price (41 pixels in, 28 with the game's own software pointer), says what the tag is for; under
// the price the face stays one dark colour, on which the white price reads.
TEST(GeneratedPictures, TheSellTagShowsACoinBeforeThePriceAndAPlainFaceUnderIt) {
    constexpr int kPriceLeft = 28;
    const Canvas tag = Picture("mouse02.bmp");
    ASSERT_GT(tag.Width(), kPriceLeft + 40);
    const auto gold = [](uint32_t p) {
        return (p >> 24) == 0xFF && ((p >> 16) & 0xFF) > 0xC0 && ((p >> 8) & 0xFF) > 0x90 &&
               (p & 0xFF) < 0x60;
    };
    int goldBefore = 0, goldUnderPrice = 0, otherUnderPrice = 0;
    const uint32_t face = tag.At(kPriceLeft + 20, tag.Height() / 2);
    for (int y = 0; y < tag.Height(); ++y)
        for (int x = 0; x < tag.Width(); ++x) {
            if (!gold(tag.At(x, y))) continue;
            (x < kPriceLeft ? goldBefore : goldUnderPrice) += 1;
        }
    for (int y = 3; y < tag.Height() - 3; ++y)
        for (int x = kPriceLeft; x < tag.Width() - 3; ++x) otherUnderPrice += tag.At(x, y) != face;
    EXPECT_GE(goldBefore, 60) << "no coin before the price";
    EXPECT_EQ(goldUnderPrice, 0);
    EXPECT_EQ(otherUnderPrice, 0) << "the face under the price is not plain";
    EXPECT_GE((Luminance(0xFFFFFFFFu) + 0.05) / (Luminance(face) + 0.05), 4.5);
    EXPECT_EQ(tag.At(0, 0) >> 24, 0u) << "the tag's end is pointed";
}

// A scroll bar's end buttons point the way they scroll (the lists up and down, the volume sliders left for
// less and right for more), and a volume slider's filled part is lighter than its empty track.
TEST(GeneratedPictures, ScrollArrowsPointTheirWayAndASliderShowsItsLevel) {
    struct Case {
        const char* name;
        int dx, dy;
    };
    for (const Case& arrow : {Case{"button_up01.bmp", 0, -1}, Case{"button_down01.bmp", 0, 1},
                              Case{"button_down02.bmp", -1, 0}, Case{"button_up02.bmp", 1, 0}}) {
        const Canvas c = Picture(arrow.name);
        // The arrow's tip reaches farther from the picture's middle than its base: the light pixels'
        // reach along the arrow's way against their reach the other way.
        double along = -1e9, against = -1e9;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x) {
                if ((c.At(x, y) >> 24) != 0xFF || Luminance(c.At(x, y)) < 0.6) continue;
                const double d =
                    (x - (c.Width() - 1) / 2.0) * arrow.dx + (y - (c.Height() - 1) / 2.0) * arrow.dy;
                along = std::max(along, d);
                against = std::max(against, -d);
            }
        ASSERT_GT(along, -1e9) << arrow.name << " shows no arrow";
        EXPECT_GE(along, against + 1.5) << arrow.name << " points the other way";
    }
    const Canvas track = Picture("bar02.bmp"), filled = Picture("bar02_p.bmp");
    const auto middle = [](const Canvas& c) { return Luminance(c.At(c.Width() / 2, c.Height() / 2)); };
    EXPECT_GE((middle(filled) + 0.05) / (middle(track) + 0.05), 3.0);
}

// The sell tool's button ("menu_hammer01") shows an auctioneer's gavel, and a bar across the top of an
// upright stem read as a letter T. The gavel is held slanted over the block it strikes: its symbol is far
// from its own mirror image, and it stands in two parts, the gavel and the block apart under its head. Each
// state of the button the game loads shows it so.
TEST(GeneratedPictures, TheSellButtonShowsAGavelOverItsBlockNotALetter) {
    for (const char* name : {"menu_hammer01.bmp", "menu_hammer01_h.bmp", "menu_hammer01_e.bmp"}) {
        const Canvas c = Picture(name);
        const int w = c.Width(), h = c.Height(), inset = 8;
        // The symbol is what stands out lighter from the face inside the rim.
        const double face = Luminance(c.At(w / 2, inset));
        const auto ink = [&](int x, int y) {
            return x >= inset && y >= inset && x < w - inset && y < h - inset && Luminance(c.At(x, y)) > face + 0.15;
        };
        size_t inked = 0, unmatched = 0;
        for (int y = inset; y < h - inset; ++y)
            for (int x = inset; x < w - inset; ++x) {
                if (!ink(x, y)) continue;
                ++inked;
                if (!ink(w - 1 - x, y)) ++unmatched;
            }
        ASSERT_GT(inked, static_cast<size_t>(w * h / 20)) << name << " shows no symbol";
        EXPECT_GE(static_cast<double>(unmatched) / static_cast<double>(inked), 0.4) << name << " is its own mirror image";
        // The parts of the symbol of at least 20 pixels, each a group of touching inked pixels.
        std::vector<bool> seen(static_cast<size_t>(w * h), false);
        int parts = 0;
        for (int y = inset; y < h - inset; ++y)
            for (int x = inset; x < w - inset; ++x) {
                if (!ink(x, y) || seen[static_cast<size_t>(y * w + x)]) continue;
                std::vector<std::pair<int, int>> open{{x, y}};
                seen[static_cast<size_t>(y * w + x)] = true;
                size_t size = 0;
                while (!open.empty()) {
                    const auto [px, py] = open.back();
                    open.pop_back();
                    ++size;
                    for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                        const int nx = px + dx, ny = py + dy;
                        if (!ink(nx, ny) || seen[static_cast<size_t>(ny * w + nx)]) continue;
                        seen[static_cast<size_t>(ny * w + nx)] = true;
                        open.push_back({nx, ny});
                    }
                }
                if (size >= 20) ++parts;
            }
        EXPECT_EQ(parts, 2) << name << ": not a gavel and its block";
    }
}

// The selection panel's restock button ("menu_sel_button04", "Fill this object with new goods") showed a
// power sign, which told a player it switched the object off. It shows an arrow going down into an open box:
// low in its face a solid box body (rows of one run of ink, at least a third of the face wide), and above it
// the arrow, one run of ink in each row (a ring's two sides are two runs). Each state the game loads shows
// it.
TEST(GeneratedPictures, TheRestockButtonShowsGoodsGoingIntoABoxNotAPowerSign) {
    for (const char* name : {"menu_sel_button04.bmp", "menu_sel_button04_p.bmp", "menu_sel_button04_e.bmp"}) {
        const Canvas c = Picture(name);
        const int w = c.Width(), h = c.Height(), inset = 4;
        const double face = Luminance(c.At(inset, h / 2));
        const auto ink = [&](int x, int y) { return Luminance(c.At(x, y)) > face + 0.15; };
        // Each row's runs of ink inside the rim: how many, and the widest.
        std::vector<int> runs(static_cast<size_t>(h), 0), widest(static_cast<size_t>(h), 0);
        for (int y = inset; y < h - inset; ++y)
            for (int x = inset, run = 0; x <= w - inset; ++x) {
                if (x < w - inset && ink(x, y)) {
                    ++run;
                    continue;
                }
                if (run > 0) ++runs[static_cast<size_t>(y)];
                widest[static_cast<size_t>(y)] = std::max(widest[static_cast<size_t>(y)], run);
                run = 0;
            }
        // The box: the lowest rows with ink, each one wide run.
        int bottom = h - inset - 1;
        while (bottom >= inset && runs[static_cast<size_t>(bottom)] == 0) --bottom;
        ASSERT_GE(bottom, inset) << name << " shows no symbol";
        int boxTop = bottom;
        while (boxTop > inset && runs[static_cast<size_t>(boxTop - 1)] == 1 &&
               widest[static_cast<size_t>(boxTop - 1)] >= w / 3)
            --boxTop;
        EXPECT_GE(bottom - boxTop + 1, 5) << name << ": no box low in its face";
        // Above the box's flaps, up to the symbol's top: one run a row, and some rows with ink.
        int arrowRows = 0;
        for (int y = inset; y < boxTop - 5; ++y) {
            EXPECT_LE(runs[static_cast<size_t>(y)], 1) << name << ": row " << y << " is not an arrow's";
            arrowRows += runs[static_cast<size_t>(y)];
        }
        EXPECT_GE(arrowRows, 5) << name << ": no arrow over the box";
    }
}

// A customer in the shop is a person, not a peg: it wears the hair of its portrait, which the briefing shows
// (the figure had a bare head and the portraits' hair, so the customers shown could not be found in the
// shop), shows eyes when it faces the player and the back of its head, all hair, when it faces away.
TEST(GeneratedPictures, ACustomerWearsItsPortraitsHairAndShowsItsFaceOnlyTowardsThePlayer) {
    constexpr uint32_t kEye = 0xFF202020u;
    constexpr int kHeadX = 20, kHeadTop = 6, kHeadBottom = 22;  // the head of the 40 x 72 figure
    for (const char* character : {"asia01", "businessman01", "cheerleader01", "oldwomam01", "police01"}) {
        const Canvas portrait = Picture(std::string(character) + "_picture.png");
        const Canvas back = Picture(std::string(character) + "_walk_lu.png");
        const uint32_t hair = back.At(kHeadX, (kHeadTop + kHeadBottom) / 2);
        const uint32_t face = Picture(std::string(character) + "_walk_rd.png").At(kHeadX + 2, 17);
        EXPECT_NE(hair, face) << character << ": the back of the head is bare";
        size_t onPortrait = 0;
        for (uint32_t p : portrait.Pixels()) onPortrait += p == hair;
        EXPECT_GE(onPortrait, portrait.Pixels().size() / 40) << character << ": the back of the head is not "
                                                             << "the portrait's hair";
        for (const char* side : {"_rd", "_ru", "_ld", "_lu"}) {
            const std::string name = std::string(character) + "_walk" + side + ".png";
            const Canvas c = Picture(name);
            int eyes = 0, hairOnHead = 0;
            for (int y = kHeadTop; y < kHeadBottom; ++y)
                for (int x = kHeadX - 8; x <= kHeadX + 8; ++x) {
                    eyes += c.At(x, y) == kEye;
                    hairOnHead += c.At(x, y) == hair;
                }
            const bool towards = side[2] == 'd';
            EXPECT_EQ(eyes > 0, towards) << name;
            EXPECT_GE(hairOnHead, towards ? 20 : 100) << name;
        }
    }
}

// A woman's long hair falls beside her neck: hair that closed under the chin of the advisor's and the
// customers' portraits read as a beard. Down the middle, from the mouth to the picture's foot, no pixel is
// her hair; at the height of her neck her hair shows on both sides of it.
TEST(GeneratedPictures, AWomansPortraitShowsHerNeckUnderHerChinAndHerHairBesideIt) {
    for (const char* name : {"menu_tutor01.bmp", "cheerleader01_picture.png", "oldwomam01_picture.png"}) {
        const Canvas c = Picture(name);
        const int w = c.Width(), h = c.Height();
        const uint32_t hair = c.At(w / 2, h * 17 / 100);  // her fringe
        int underChin = 0;
        for (int y = h / 2; y < h; ++y)
            for (int x = w / 2 - 3; x <= w / 2 + 3; ++x) underChin += c.At(x, y) == hair;
        EXPECT_EQ(underChin, 0) << name << ": her hair closes under her chin";
        int left = 0, right = 0;
        for (int x = 0; x < w; ++x)
            if (c.At(x, h * 68 / 100) == hair) ++(x < w / 2 ? left : right);
        EXPECT_GT(left, 0) << name << ": no hair on the left of her neck";
        EXPECT_GT(right, 0) << name << ": no hair on the right of her neck";
    }
}

// The cash desk reads as a counter with a till on it: a counter with a top and a side in shades of its own
// colour (it was one flat block), and over its top a till's lit display.
TEST(GeneratedPictures, TheCashDeskIsACounterWithATillOnIt) {
    const SpriteLook look = LookFor("cash_desk01_standart.png");
    const Canvas desk = Picture("cash_desk01_standart.png");
    const uint32_t own = look.colour | 0xFF000000u;
    int counterTop = desk.Height();
    std::set<uint32_t> shades;
    for (int y = 0; y < desk.Height(); ++y)
        for (int x = 0; x < desk.Width(); ++x) {
            const uint32_t p = desk.At(x, y);
            if (p == own) counterTop = std::min(counterTop, y);
            for (int f : {150, 256, 320})
                if (p == (Shade(own, f) | 0xFF000000u)) shades.insert(p);
        }
    EXPECT_EQ(shades.size(), 3u) << "the counter shows no top or no side";
    int display = 0;
    for (int y = 0; y < counterTop; ++y)
        for (int x = 0; x < desk.Width(); ++x) {
            const uint32_t p = desk.At(x, y);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF;
            display += (p >> 24) == 0xFF && g > 160 && g > r + 40;
        }
    EXPECT_GE(display, 30) << "no till's display stands on the counter";
}

// The game lays the colour tag's picture over the lower left of a colourable object's icon, 28 x 24 of its
// 60 or so: a tag filling its picture hid a third of the fitting rooms' icons. The tag is a badge in its
// picture's bottom left corner, clear over at least half of the picture, showing its three paints.
TEST(GeneratedPictures, TheColourTagIsACornerBadgeThatLeavesItsIconSeen) {
    const Canvas tag = Picture("menu_color_panel03.bmp");
    size_t covered = 0;
    std::set<uint32_t> colours;
    for (uint32_t p : tag.Pixels()) {
        covered += (p >> 24) != 0;
        if ((p >> 24) == 0xFF) colours.insert(p);
    }
    EXPECT_LE(covered, tag.Pixels().size() / 2);
    EXPECT_GE(colours.size(), 4u) << "three paints on a rim";
    EXPECT_NE(tag.At(1, tag.Height() - 2) >> 24, 0u) << "the badge sits in the bottom left corner";
    EXPECT_EQ(tag.At(tag.Width() - 1, 0) >> 24, 0u);
}

// An icon's plate is a darker shade of its object's own colour, so a dark object (the television) or one of
// the plate's own hue (a fitting room) sank into it, their outlines at 1.1 : 1. Where the object's outline
// meets the plate, the plate pixels next to the object against the object's pixels next to the plate,
// whichever is lighter, are at 1.4 : 1 or more. (The object is what stays when the plate's colour changes.)
TEST(GeneratedPictures, AnIconsObjectStandsOutFromItsPlate) {
    for (const char* name : {"tvset01.bmp", "fit_clothes01.bmp", "store_clothes01.bmp", "soda01.bmp"}) {
        SpriteLook look = LookFor(name);
        ASSERT_EQ(look.kind, LookKind::Icon) << name;
        const Canvas icon = PaintFrame(look, 0, 1);
        look.colour ^= 0x00FFFFFFu;
        const Canvas other = PaintFrame(look, 0, 1);
        const int w = icon.Width(), h = icon.Height();
        const auto object = [&](int x, int y) { return icon.At(x, y) == other.At(x, y); };
        double objectSum = 0, plateSum = 0;
        int objectEdge = 0, plateEdge = 0;
        for (int y = 4; y < h - 4; ++y)
            for (int x = 4; x < w - 4; ++x) {
                bool besideObject = false, besidePlate = false;
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
                    (object(x + dx, y + dy) ? besideObject : besidePlate) = true;
                if (object(x, y) && besidePlate) objectSum += Luminance(icon.At(x, y)), ++objectEdge;
                if (!object(x, y) && besideObject) plateSum += Luminance(icon.At(x, y)), ++plateEdge;
            }
        ASSERT_GT(objectEdge, 0) << name;
        ASSERT_GT(plateEdge, 0) << name;
        const double a = objectSum / objectEdge + 0.05, b = plateSum / plateEdge + 0.05;
        EXPECT_GE(std::max(a, b) / std::min(a, b), 1.4) << name;
    }
}

// The advisor's buttons ("Continue", "Hints off") are drawn 38 pixels high and write their captions 7 pixels
// above their middle: on a plate that filled its picture the caption sat at the top of the plate. The face
// (the plate's colour, rim inside) of each piece and state is centred where the caption is written.
TEST(GeneratedPictures, TheAdvisorsButtonsCarryTheirCaptionsInTheMiddleOfTheirFace) {
    for (const char* name : {"menu_tutor_button01_01.bmp", "menu_tutor_button01_02.bmp",
                             "menu_tutor_button01_03.bmp", "menu_tutor_button01_02_h.bmp"}) {
        const Canvas c = Picture(name);
        const int x = c.Width() / 2;
        const uint32_t face = c.At(x, c.Height() / 4);
        int top = c.Height(), bottom = -1;
        for (int y = 0; y < c.Height(); ++y)
            if (c.At(x, y) == face) top = std::min(top, y), bottom = std::max(bottom, y);
        ASSERT_GE(bottom, top) << name;
        const double middle = (top + bottom + 1) / 2.0 * 38.0 / c.Height();
        EXPECT_NEAR(middle, 38 / 2 - 7, 1.5) << name;
    }
}

// What a customer carries is drawn in a 52 x 40 box from the figure's waist: the item hangs at the hand on
// the side the figure faces and leaves the rest of the box clear (a filled box hid the customer's legs).
TEST(GeneratedPictures, ACarriedItemHangsAtTheHandOnTheSideTheFigureFaces) {
    for (const char* bag : {"bag01", "bag02", "bag03", "bag04"})
        for (const char* side : {"_rd", "_ru", "_ld", "_lu"}) {
            const std::string name = std::string(bag) + side + ".png";
            const Canvas c = Picture(name);
            double sumX = 0;
            int opaque = 0;
            for (int y = 0; y < c.Height(); ++y)
                for (int x = 0; x < c.Width(); ++x)
                    if ((c.At(x, y) >> 24) != 0) sumX += x, ++opaque;
            ASSERT_GT(opaque, 0) << name;
            EXPECT_LT(opaque, c.Width() * c.Height() / 3) << name;
            const bool right = side[1] == 'r';
            EXPECT_EQ(sumX / opaque > c.Width() / 2.0, right) << name;
        }
    // The item's handle or hook is in the figure's hand (its lowest skin on that side), not beside the
    // figure's foot: the game draws the box from (x - 1, y + 38) of the figure.
    constexpr uint32_t kSkin = 0xFFF0C8A0u;
    for (const char* side : {"_rd", "_ld"}) {
        const Canvas figure = Picture(std::string("asia01_walk") + side + ".png");
        const bool right = side[1] == 'r';
        int handX = -1, handY = -1;
        for (int y = 0; y < figure.Height(); ++y)
            for (int x = 0; x < figure.Width(); ++x)
                if (figure.At(x, y) == kSkin && (x > figure.Width() / 2) == right) handX = x, handY = y;
        for (const char* bag : {"bag01", "bag02"}) {
            const Canvas c = Picture(std::string(bag) + side + ".png");
            int left = c.Width(), rightmost = -1, topY = -1;  // the item's top row
            for (int y = 0; y < c.Height() && topY < 0; ++y)
                for (int x = 0; x < c.Width(); ++x)
                    if ((c.At(x, y) >> 24) != 0) left = std::min(left, x), rightmost = x, topY = y;
            ASSERT_GE(topY, 0) << bag << side;
            EXPECT_NEAR((left + rightmost) / 2.0 - 1, handX, 4) << bag << side;
            EXPECT_NEAR(topY + 38, handY, 4) << bag << side;
        }
    }
}

// The game picks a paint by the 16-pixel cell under the pointer (7 x 4 of the bright palette from (72, 19),
// 2 x 4 of the muted one from (75, 19)): each cell's middle must show the colour that cell picks.
TEST(GeneratedPictures, TheColourPanelsShowEachSwatchWhereTheGamePicksIt) {
    struct Panel {
        const char* name;
        bool muted;
        int left, columns;
    };
    for (const Panel& panel :
         {Panel{"menu_color_panel01.bmp", false, 72, 7}, Panel{"menu_color_panel04.bmp", true, 75, 2}}) {
        const Canvas c = Picture(panel.name);
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < panel.columns; ++column) {
                const PaletteColour p = PaletteColourFor(column + panel.columns * row, panel.muted);
                const uint32_t at = c.At(panel.left + 16 * column + 8, 19 + 16 * row + 8);
                const auto near = [](uint32_t byte, float v) {
                    return std::abs(static_cast<int>(byte & 0xFF) -
                                    static_cast<int>(std::lround(v * 255.0f))) <= 1;
                };
                EXPECT_TRUE(near(at >> 16, p.r) && near(at >> 8, p.g) && near(at, p.b))
                    << panel.name << " cell " << column << ", " << row;
            }
    }
}

// A hovered group's frame is drawn over its icons: it must leave each icon clear and be open on the sides
// where the group goes on (code 5: neighbours left and right), so the pieces join around the group.
TEST(GeneratedPictures, AGroupFrameLeavesItsIconClearAndOpensTowardsItsNeighbours) {
    const Canvas alone = Picture("menu_border_sel00.bmp"), between = Picture("menu_border_sel05.bmp");
    const int w = alone.Width(), h = alone.Height();
    EXPECT_EQ(alone.At(w / 2, h / 2) >> 24, 0u);
    for (const auto& [x, y] :
         {std::pair{0, h / 2}, std::pair{w - 1, h / 2}, std::pair{w / 2, 0}, std::pair{w / 2, h - 1}})
        EXPECT_NE(alone.At(x, y) >> 24, 0u) << "a lone icon is framed all round, at " << x << ", " << y;
    EXPECT_EQ(between.At(0, h / 2) >> 24, 0u);
    EXPECT_EQ(between.At(w - 1, h / 2) >> 24, 0u);
    EXPECT_NE(between.At(w / 2, 0) >> 24, 0u);
}

// The game draws the catalogue's scroll buttons only while hovered or disabled: at rest the lower HUD shows
// them, and an open tab's back panel, drawn over the HUD, must show them the same, or a scroll button with
// more icons beyond it is not seen at all.
TEST(GeneratedPictures, AnOpenTabsBackPanelShowsTheScrollButtonsAsTheHudDoes) {
    constexpr int kButtonWidth = 20, kButtonHeight = 56;  // the scroll buttons' size
    const Canvas hud = Picture("menu_panel01.bmp");
    const int hudTop = 600 - hud.Height();
    const int backX = static_cast<int>(BuildMenuNode::kBackPanelX);
    const int backY = static_cast<int>(BuildMenuNode::kBackPanelY);
    for (const char* back : {"menu_tab01_back.bmp", "menu_tab02_back.bmp", "menu_tab03_back.bmp"}) {
        const Canvas panel = Picture(back);
        for (const D3DXVECTOR3& at : kHudButtonPositions) {
            const int bx = static_cast<int>(at.x), by = static_cast<int>(at.y);
            int differ = 0;
            for (int y = by; y < by + kButtonHeight; ++y)
                for (int x = bx; x < bx + kButtonWidth; ++x)
                    if (panel.At(x - backX, y - backY) != hud.At(x, y - hudTop)) ++differ;
            // Only the plate's rounded corners, where each picture's own ground shows, may differ.
            EXPECT_LE(differ, kButtonWidth * kButtonHeight / 20)
                << back << ": the scroll button at " << bx << ", " << by;
        }
    }
}

// The career levels ask for the long and then the tall clothes rail by name: each must look it beside the
// plain rail, wider or higher by a good part (the frame leaves a tall rail less room to grow), or the
// catalogue shows three alike rails.
TEST(GeneratedPictures, TheLongAndTallClothesRailsLookLongAndTall) {
    struct Extent {
        int width, height;
    };
    // The extent of the rail's solid pixels: the footprint's shade below it is see-through.
    const auto extent = [](const std::string& object) {
        const Canvas c = Picture(object + "_standart.png");
        int x0 = c.Width(), x1 = -1, y0 = c.Height(), y1 = -1;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                if ((c.At(x, y) >> 24) == 0xFFu)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        return Extent{x1 - x0 + 1, y1 - y0 + 1};
    };
    const Extent plain = extent("store_clothes01"), long_ = extent("store_clothes02"),
                 tall = extent("store_clothes03");
    EXPECT_GE(long_.width, plain.width * 13 / 10) << "the long rail is hardly longer";
    EXPECT_GE(tall.height, plain.height * 115 / 100) << "the tall rail is hardly taller";
    EXPECT_LT(long_.height, plain.height * 11 / 10) << "the long rail is taller too";
}

// A player clicks a rail (of shirts or of dresses) in its middle, and the game takes a click within 4 pixels
// of the picture's solid pixels: every point down the middle column, from the rail's top to its base, is such
// a click.
TEST(GeneratedPictures, AClothesRailCanBeClickedAllDownItsMiddle) {
    constexpr int kRadius = 4;
    for (const char* object : {"store_clothes01", "store_clothes02", "store_clothes03", "store_fashion01",
                               "store_fashion02", "store_fashion03"}) {
        const Canvas c = Picture(std::string(object) + "_standart.png");
        const auto solid = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < c.Width() && y < c.Height() && (c.At(x, y) >> 24) == 0xFFu;
        };
        int x0 = c.Width(), x1 = -1, y0 = c.Height(), y1 = -1;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                if (solid(x, y))
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        ASSERT_GE(x1, x0) << object;
        const int middle = (x0 + x1) / 2;
        std::vector<int> missed;
        for (int y = y0; y <= y1; ++y) {
            bool near = false;
            for (int dy = -kRadius; dy <= kRadius && !near; ++dy)
                for (int dx = -kRadius; dx <= kRadius && !near; ++dx)
                    near = dx * dx + dy * dy <= kRadius * kRadius && solid(middle + dx, y + dy);
            if (!near) missed.push_back(y);
        }
        EXPECT_TRUE(missed.empty()) << object << ": " << missed.size()
                                    << " rows down the middle miss it, from row "
                                    << (missed.empty() ? 0 : missed.front());
    }
}

}  // namespace
}  // namespace mkdata

namespace mkdata {
namespace {

// The extent of what an icon shows over its plate: the plate is one colour across each row, so a pixel of
// the picture area that differs from the plate at the row's start belongs to the object. The rows of the
// name label at the foot are left out.
struct Extent {
    int width = 0, height = 0;
};
Extent ObjectExtentOnIcon(const Canvas& icon) {
    int left = icon.Width(), right = -1, top = icon.Height(), bottom = -1;
    for (int y = 4; y < icon.Height() - 19; ++y)
        for (int x = 4; x < icon.Width() - 4; ++x)
            if (icon.At(x, y) != icon.At(3, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    return {right - left + 1, bottom - top + 1};
}

// A catalogue icon is where a player picks an object, and a small one is lost on its plate: a wall lamp
// shrunk with the whole wall it hangs on was a speck. Every object spans at least two fifths of its icon's
// picture box one way or the other.
TEST(GeneratedPictures, EveryCatalogueIconShowsItsObjectLargeEnoughToRead) {
    constexpr int kPictureBox = 56;
    const Catalog catalog = BuildCatalog();
    ASSERT_FALSE(catalog.objectTypes_.empty());
    for (const auto& type : catalog.objectTypes_) {
        std::string base = type->spriteBaseName_;
        base = base.substr(0, base.find('.'));
        const SpriteLook look = LookFor(base + ".bmp");
        if (look.kind != LookKind::Icon) continue;
        const Extent e = ObjectExtentOnIcon(PaintFrame(look, 0, 1));
        EXPECT_GE(5 * std::max(e.width, e.height), 2 * kPictureBox) << base << ": " << e.width << " x " << e.height;
    }
}

}  // namespace
}  // namespace mkdata

namespace mkdata {
namespace {

// The story screens write a line on a light card just above the dark band of their "click" line: the card
// closes with its rim above the band, where the band used to cut it off. The rim's colour is read on the
// card's left side, a few pixels out from the text box.
TEST(GeneratedPictures, TheStoryCardsAboveTheDarkBandShowTheirLowerRim) {
    struct Story {
        const char* name;
        void (*paint)(Canvas&);
        Area card;
        int bandTop;
    };
    const Story stories[] = {{"intro", PaintIntroStory, kIntroLastLine, kIntroDarkBandTop},
                             {"won", PaintWonStory, kWonTitle, kWonDarkBandTop}};
    for (const Story& story : stories) {
        Canvas c(800, 600);
        story.paint(c);
        const uint32_t rim = c.At(story.card.x - 5, story.card.y + story.card.h / 2);
        const int middle = story.card.x + story.card.w / 2;
        bool closed = false;
        for (int y = story.card.y + story.card.h / 2; y < story.bandTop; ++y) closed = closed || c.At(middle, y) == rim;
        EXPECT_TRUE(closed) << story.name;
    }
}

// The briefing lays the 42 x 38 "new" sign 9 pixels left of and 11 above a customer's 50 x 46 icon: the
// sign must show its word and leave the icon's face (from its 10th row down) in sight.
TEST(GeneratedPictures, TheNewSignLeavesTheCustomersFaceInSight) {
    const Canvas sign = Picture("menu_new_sign01.bmp");
    ASSERT_EQ(sign.Width(), 42);
    ASSERT_EQ(sign.Height(), 38);
    constexpr int kIconTop = 11, kFaceRow = 10;
    int overFace = 0, coveringFace = 0, shown = 0;
    for (int y = 0; y < sign.Height(); ++y)
        for (int x = 0; x < sign.Width(); ++x) {
            const bool solid = (sign.At(x, y) >> 24) != 0;
            shown += solid ? 1 : 0;
            if (y >= kIconTop + kFaceRow) ++overFace, coveringFace += solid ? 1 : 0;
        }
    EXPECT_LE(coveringFace * 20, overFace) << coveringFace << " of " << overFace << " pixels over the face";
    EXPECT_GE(shown, 300);
}

}  // namespace
}  // namespace mkdata

namespace mkdata {
namespace {

// The wall's windows and lights are told apart by their shapes, as their names promise: an arched window
// from a round one, a chandelier from a wall lamp. Two pictures differ in at least a fifth of the pixels
// the smaller one covers.
TEST(GeneratedPictures, EveryWindowAndWallLightHasAShapeOfItsOwn) {
    const std::vector<std::vector<std::string>> kinds = {{"window02", "window03", "window04", "window05"},
                                                         {"light01", "light02", "light03"}};
    const auto covered = [](const Canvas& c) {
        size_t n = 0;
        for (uint32_t p : c.Pixels()) n += p >> 24 >= 0x80;
        return n;
    };
    for (const auto& kind : kinds)
        for (size_t i = 0; i < kind.size(); ++i)
            for (size_t j = i + 1; j < kind.size(); ++j) {
                const Canvas a = PaintFrame(LookFor(kind[i] + "_standart.png"), 0, 1);
                const Canvas b = PaintFrame(LookFor(kind[j] + "_standart.png"), 0, 1);
                size_t differ = 0;
                for (size_t k = 0; k < a.Pixels().size(); ++k)
                    differ += (a.Pixels()[k] >> 24 >= 0x80) != (b.Pixels()[k] >> 24 >= 0x80);
                EXPECT_GE(5 * differ, std::min(covered(a), covered(b))) << kind[i] << " has the shape of " << kind[j];
            }
}

// With the hints off the game shows the advisor's panel where the portrait was (80 x 92 at (14, 14)) and on
// it, at (8, 12), the button that switches them on again, which has no caption. A panel 700 pixels wide
// covered the top of the HUD with a blank board, and the button was an empty plate: the picture must fit
// the portrait's place, the button must fit the panel, and the button's middle must show a symbol in more
// than its face colour, at rest and hovered.
TEST(GeneratedPictures, TheHintsOnButtonStandsInThePortraitsPlaceAndShowsWhatItDoes) {
    const Canvas panel = Picture("menu_tutor_panel01.bmp");
    EXPECT_LE(panel.Width(), 80);
    EXPECT_LE(panel.Height(), 92);
    for (const char* name : {"menu_tutor_button05.bmp", "menu_tutor_button05_h.bmp"}) {
        const Canvas button = Picture(name);
        EXPECT_LE(8 + button.Width(), panel.Width()) << name;
        EXPECT_LE(12 + button.Height(), panel.Height()) << name;
        std::set<uint32_t> middle;
        for (int y = button.Height() / 4; y < button.Height() * 3 / 4; ++y)
            for (int x = button.Width() / 4; x < button.Width() * 3 / 4; ++x) middle.insert(button.At(x, y));
        EXPECT_GE(middle.size(), 2u) << name << " shows no symbol";
    }
}

// The map draws the road the player has walked as a band from level point to level point, its picture's width
// stretched along the road and its height over 18 pixels across, on the grey road that the map's picture lays
// through every point. The band was a small spot in its picture's middle, so the road walked stayed as grey
// as the road ahead and a newcomer could not tell how far the campaign had come. Down the picture's whole
// width the band covers the road's light middle (12 of its 18 pixels), and its middle row stands far from
// every colour of the road ahead halfway between the last two points.
TEST(GeneratedPictures, TheRoadWalkedOnTheMapStandsOutFromTheRoadAhead) {
    const Canvas band = Picture("menu_map03.bmp");
    const Canvas map = Picture("back04.jpg");
    const std::vector<GridPoint> points = MapPoints();
    ASSERT_GE(points.size(), 2u);
    const GridPoint a = points[points.size() - 2], b = points.back();
    // The road ahead along a few pixels of its middle, dashes and all.
    std::set<uint32_t> ahead;
    for (int k = -3; k <= 3; ++k) {
        const double t = 0.5 + k / std::hypot(b.x - a.x, b.y - a.y);
        ahead.insert(map.At(static_cast<int>(std::lround(a.x + (b.x - a.x) * t)),
                            static_cast<int>(std::lround(a.y + (b.y - a.y) * t))));
    }
    const auto apart = [](uint32_t p, uint32_t q) {
        int most = 0;
        for (int shift = 0; shift < 24; shift += 8)
            most = std::max(most, std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)));
        return most;
    };
    for (int x = 0; x < band.Width(); ++x) {
        int covered = 0;
        for (int y = 0; y < band.Height(); ++y) covered += band.At(x, y) >> 24 == 0xFF;
        EXPECT_GE(3 * covered, 2 * band.Height()) << "column " << x;
        const uint32_t middle = band.At(x, band.Height() / 2);
        for (uint32_t road : ahead)
            EXPECT_GE(apart(middle, road), 96) << "column " << x << std::hex << ": " << middle << " on " << road;
    }
}

// On the map a level still to come showed the same white circle as a level done, the road's colour alone
// telling them apart. The game draws a done point's picture 36 pixels wide over the map's picture, and the
// pawn's picture 126 pixels wide on the point to play now, both centred on the point. A point ahead and a
// point done differ in their dark and light shapes, not in colour alone; the pawn's picture covers the whole
// point it stands on with a marker that shows none of a done point's gold.
TEST(GeneratedPictures, TheMapsPointsSayWhetherALevelIsDoneToPlayNowOrStillToCome) {
    const Canvas map = Picture("back04.jpg"), done = Picture("menu_map02.bmp"), pawn = Picture("menu_map01.bmp");
    const std::vector<GridPoint> points = MapPoints();
    ASSERT_FALSE(points.empty());
    const GridPoint ahead = points.back();
    // A picture's pixel that the game puts `dx, dy` screen pixels from the point, drawn `size` pixels wide.
    const auto drawn = [](const Canvas& c, int size, int dx, int dy) {
        return c.At(c.Width() / 2 + dx * c.Width() / size, c.Height() / 2 + dy * c.Height() / size);
    };
    const auto dark = [](uint32_t p) {
        return (((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100 < 128;
    };
    int inside = 0, shapesDiffer = 0;
    for (int dy = -16; dy <= 16; ++dy)
        for (int dx = -16; dx <= 16; ++dx) {
            if (dx * dx + dy * dy > 16 * 16) continue;
            const uint32_t onPawn = drawn(pawn, 126, dx, dy), onDone = drawn(done, 36, dx, dy);
            EXPECT_EQ(onPawn >> 24, 0xFFu) << "the pawn leaves the point seen at " << dx << "," << dy;
            EXPECT_NE(onPawn, onDone) << "the point to play now shows as done at " << dx << "," << dy;
            if (dx * dx + dy * dy > 11 * 11) continue;
            ++inside;
            shapesDiffer += dark(onDone) != dark(map.At(ahead.x + dx, ahead.y + dy));
        }
    EXPECT_GE(5 * shapesDiffer, inside) << "a point done and a point ahead differ by colour alone";
}


// A machine turned away shows its back closed, but the glass on top of the gum machine (the globe of gum
// balls) and of the water cooler (its bottle) is seen from behind as from the front: closing the whole body
// turned each into a flat silhouette in one colour, a pink blob and a blue ghost. From its top down a third
// of its height the back view is the front view; below, its cabinet is closed.
TEST(GeneratedPictures, AMachinesGlassTopIsSeenFromBehindAsFromTheFront) {
    for (const std::string machine : {"gum01", "water_cooler01"}) {
        // Both views face left, mirrored alike.
        const Canvas front = Picture(machine + "_standart.png"), back = Picture(machine + "_stand2.png");
        int top = -1, bottom = -1;
        for (int y = 0; y < front.Height(); ++y)
            for (int x = 0; x < front.Width(); ++x)
                if (front.At(x, y) >> 24 == 0xFF) {
                    if (top < 0) top = y;
                    bottom = y;
                }
        ASSERT_GE(top, 0) << machine;
        size_t differ = 0;
        for (int y = top; y < top + (bottom - top) / 3; ++y)
            for (int x = 0; x < front.Width(); ++x) differ += front.At(x, y) != back.At(x, y);
        EXPECT_EQ(differ, 0u) << machine << "'s top is not seen from behind";
        EXPECT_GE(DifferingShare(back, front), 0.03) << machine << " shows its front turned away";
    }
}

// The arched window had a pointed top, which on the narrow slanted wall read as a shard of glass, in the shop
// and on its catalogue icon. Its top is round: measured along the wall (the slant of the window's foot taken
// out), its top lies within 3 pixels of its highest point over at least half of its width. A pointed top
// does so over an eighth.
TEST(GeneratedPictures, TheArchedWindowsTopIsRoundNotPointed) {
    for (const char* name : {"window03_standart.png", "window03_rotated.png"}) {
        const Canvas wall = Picture(name);
        std::vector<int> tops, feet;
        for (int x = 0; x < wall.Width(); ++x) {
            int top = -1, foot = -1;
            for (int y = 0; y < wall.Height(); ++y)
                if (wall.At(x, y) >> 24 == 0xFF) {
                    if (top < 0) top = y;
                    foot = y;
                }
            if (top < 0) continue;
            tops.push_back(top);
            feet.push_back(foot);
        }
        ASSERT_GE(tops.size(), 8u) << name;
        const double slant = static_cast<double>(feet.back() - feet.front()) / static_cast<double>(feet.size() - 1);
        std::vector<double> along;
        for (size_t i = 0; i < tops.size(); ++i) along.push_back(tops[i] - slant * static_cast<double>(i));
        const double highest = *std::min_element(along.begin(), along.end());
        const auto nearTheTop = std::count_if(along.begin(), along.end(), [&](double t) { return t <= highest + 3.0; });
        EXPECT_GE(2 * nearTheTop, static_cast<long>(along.size())) << name << " has a pointed top";
    }
}

// A customer's wish bubble: the game fits the wanted object's picture into a square 0.9 of the panel's
// height wide at the panel's middle. The panel was a light card three times as wide as high, a small picture
// in much white that hid the shop behind it. The bubble holds that whole square and stands no wider than it
// by more than 12 pixels; the panel's sides are clear.
TEST(GeneratedPictures, AWishBubbleIsAsWideAsThePictureItShows) {
    const Canvas panel = Picture("want_panel01.bmp");
    const int w = panel.Width(), h = panel.Height();
    const int square = static_cast<int>(0.9 * std::min(w, h));
    const int x0 = (w - square) / 2, y0 = (h - square) / 2;
    for (int y = y0; y < y0 + square; ++y)
        for (int x = x0; x < x0 + square; ++x)
            ASSERT_EQ(panel.At(x, y) >> 24, 0xFFu) << "the picture's square is not on the bubble at " << x << "," << y;
    int left = w, right = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (panel.At(x, y) >> 24 != 0) left = std::min(left, x), right = std::max(right, x);
    EXPECT_LE(right - left + 1, square + 12);
}

// The catalogue sells three tanks ("Aquarium", "Fish tank", "Reef tank") at three prices, and they were one
// tank of weed and three fish a few pixels wider each, so the catalogue and the shop showed three alike
// pictures. Each differs by what lives in it: in at least 20 of its pixels it shows colours that neither of
// the others shows anywhere.
TEST(GeneratedPictures, TheThreeTanksDifferByWhatLivesInThem) {
    const std::string tanks[] = {"aqua01", "aqua02", "aqua03"};
    std::map<uint32_t, int> counts[3];
    for (int i = 0; i < 3; ++i) {
        const Canvas tank = Picture(tanks[i] + "_standart.png");
        for (uint32_t p : tank.Pixels())
            if (p >> 24 == 0xFF) ++counts[i][p];
    }
    for (int i = 0; i < 3; ++i) {
        int own = 0;
        for (const auto& [colour, n] : counts[i])
            if (!counts[(i + 1) % 3].contains(colour) && !counts[(i + 2) % 3].contains(colour)) own += n;
        EXPECT_GE(own, 20) << tanks[i] << " shows nothing the other tanks do not";
    }
}

}  // namespace
}  // namespace mkdata

namespace mkdata {
namespace {

// The catalogue sells each family's shelves and rails at three prices, and they were one unit a few pixels
// wider each (the grand one across three tiles too), so the build menu showed alike pictures under different
// names.
// Each differs from the others of its family by what it is: laid over each other in the middle of a frame as
// wide as the widest footprint, in the box both cover (less its rim) and moved sideways to where they match
// best, two pictures still differ in a good share of their pixels.
TEST(GeneratedPictures, TheShelvesOfAFamilyDifferByWhatTheyAre) {
    struct Pair {
        std::string a, b;
    };
    constexpr int kRim = 4, kMostShift = 8;
    struct Corners {
        int x0, y0, x1, y1;
    };
    const auto solidBox = [](const Canvas& c) {
        Corners box{c.Width(), c.Height(), -1, -1};
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                if ((c.At(x, y) >> 24) == 0xFFu)
                    box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
        return box;
    };
    const auto centred = [](const std::string& object) {
        const Canvas frame = Picture(object + "_standart.png");
        Canvas wide(116, frame.Height());
        wide.Paste(frame, (wide.Width() - frame.Width()) / 2, 0);
        return wide;
    };
    std::vector<Pair> pairs;
    for (const std::string family : {"store_book", "store_boot", "store_hat", "music", "store_toy",
                                     "store_sport", "suitcase", "store_clock", "store_fashion"})
        for (const auto& [a, b] : {std::pair{"01", "02"}, std::pair{"01", "03"}, std::pair{"02", "03"}})
            pairs.push_back({family + a, family + b});
    for (const Pair& pair : pairs) {
        const Canvas a = centred(pair.a), b = centred(pair.b);
        const Corners boxA = solidBox(a), boxB = solidBox(b);
        double least = 1.0;
        for (int dx = -kMostShift; dx <= kMostShift; ++dx) {
            const int x0 = std::max(boxA.x0, boxB.x0 + dx) + kRim, x1 = std::min(boxA.x1, boxB.x1 + dx) - kRim;
            const int y0 = std::max(boxA.y0, boxB.y0) + kRim, y1 = std::min(boxA.y1, boxB.y1) - kRim;
            size_t differ = 0, compared = 0;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    if (x - dx < 0 || x - dx >= b.Width()) continue;
                    ++compared;
                    differ += a.At(x, y) != b.At(x - dx, y);
                }
            if (compared > 0) least = std::min(least, static_cast<double>(differ) / static_cast<double>(compared));
        }
        EXPECT_GE(least, 0.3) << pair.a << " looks like " << pair.b << ": they differ in " << least;
    }
}

// A picture stand seen from behind shows the back of its canvas, not its picture through it: the three
// stands, whose pictures differ face on, look alike turned away.
TEST(GeneratedPictures, APictureStandTurnedAwayShowsTheBackOfItsCanvas) {
    for (const auto& [front, back] : {std::pair<std::string, std::string>{"_standart.png", "_stand2.png"},
                                      std::pair<std::string, std::string>{"_rotated.png", "_rot2.png"}})
        for (const std::string other : {"picture02", "picture03"}) {
            EXPECT_GT(DifferingShare(Picture("picture01" + front), Picture(other + front)), 0.02)
                << other << front;
            EXPECT_EQ(DifferingShare(Picture("picture01" + back), Picture(other + back)), 0.0)
                << other << back << " shows its picture from behind";
        }
}

// A tank's fish swim inside its glass: at every step of the animation, every pixel of a row of the tank
// left of its left rim or right of its right rim (its side, the floor) is as in the first step; a fish's
// tail poked a few pixels out through the side.
TEST(GeneratedPictures, ATanksFishStayInsideItsGlass) {
    constexpr uint32_t kRimColour = 0xFF26282Eu;
    constexpr int kFrames = 8;
    for (const char* name : {"aqua01_standart.png", "aqua02_rotated.png", "aqua03_standart.png"}) {
        const SpriteLook look = LookFor(name);
        const Canvas first = PaintFrame(look, 0, kFrames);
        for (int frame = 1; frame < kFrames; ++frame) {
            const Canvas c = PaintFrame(look, frame, kFrames);
            int changed = 0;
            for (int y = 0; y < c.Height(); ++y) {
                int left = c.Width(), right = -1;
                for (int x = 0; x < c.Width(); ++x)
                    if (first.At(x, y) == kRimColour) left = std::min(left, x), right = std::max(right, x);
                if (right - left < 20) continue;  // not a row with both rims
                for (int x = 0; x < c.Width(); ++x)
                    changed += (x < left || x > right) && c.At(x, y) != first.At(x, y);
            }
            EXPECT_EQ(changed, 0) << name << " frame " << frame;
        }
    }
}

// The street by night stands behind the title's logo and the main menu's panel of buttons (columns 230 to
// 570 of its 800) and behind the free-play list's card and its heading (columns 515 to 715): a lamp among
// them touched the logo and peeked out between the buttons, or between the card and its heading. No lamp's
// light is painted in those columns.
TEST(GeneratedPictures, TheNightStreetsLampsStandClearOfWhatTheMenusPutOverIt) {
    constexpr uint32_t kLampLight = 0xFFFFE9A0u;
    struct Case {
        const char* picture;
        int x0, x1;
    };
    for (const Case& c : {Case{"back01.jpg", 230, 570}, Case{"back05.jpg", 515, 715}}) {
        const Canvas street = Picture(c.picture);
        ASSERT_EQ(street.Width(), 800);
        int lamps = 0, covered = 0;
        for (int y = 0; y < street.Height(); ++y)
            for (int x = 0; x < street.Width(); ++x)
                if (street.At(x, y) == kLampLight) {
                    ++lamps;
                    if (x >= c.x0 && x <= c.x1) ++covered;
                }
        EXPECT_GT(lamps, 0) << c.picture << " has no lamps";
        EXPECT_EQ(covered, 0) << c.picture;
    }
}

// The figure on a low window stands right of the window's middle, clear of the main menu's Play caption
// behind it (which reaches 28 pixels either side of the middle): her picture, centred on the window, leaves
// 36 columns either side of its middle clear.
TEST(GeneratedPictures, TheFigureOnALowWindowLeavesThePlayCaptionClear) {
    const Canvas figure = Picture("menu_woman01.bmp");
    const int middle = figure.Width() / 2;
    int covered = 0;
    for (int y = 0; y < figure.Height(); ++y)
        for (int x = middle - 36; x < middle + 36; ++x) covered += (figure.At(x, y) >> 24) >= 0x80;
    EXPECT_EQ(covered, 0);
}

// Turned away, the record rack shows the backs of its sleeves standing in its crates, not the closed panel of
// a cabinet drawn over its shape: its back view shows at least half as many colours as its front.
TEST(GeneratedPictures, TheRecordRackTurnedAwayShowsItsSleevesFromBehind) {
    const auto colours = [](const Canvas& c) {
        std::set<uint32_t> seen;
        for (uint32_t p : c.Pixels())
            if (p >> 24 == 0xFF) seen.insert(p);
        return seen.size();
    };
    for (const auto& [front, back] : {std::pair<std::string, std::string>{"_standart.png", "_stand2.png"},
                                      std::pair<std::string, std::string>{"_rotated.png", "_rot2.png"}}) {
        const size_t face = colours(Picture("music02" + front)), behind = colours(Picture("music02" + back));
        EXPECT_GE(behind * 2, face) << back << " shows " << behind << " colours, " << front << " " << face;
    }
}

// The stereos, the juke box and the game machine turned away were closed boxes of their own colour: a
// player saw a blue or red block where the music was. Each shows a back of its own, with vents, sockets,
// a door or a fan and its leads: at least half as many colours as its front, and not the front itself.
// Closed, a stereo showed three to five colours against its front's twelve to sixteen.
TEST(GeneratedPictures, TheMusicAndGameMachinesTurnedAwayShowBacksOfTheirOwn) {
    const auto colours = [](const Canvas& c) {
        std::set<uint32_t> seen;
        for (uint32_t p : c.Pixels())
            if (p >> 24 == 0xFF) seen.insert(p);
        return seen.size();
    };
    for (const std::string device : {"stereo01", "stereo02", "stereo03", "juke_box01", "game01"})
        for (const auto& [front, back] : {std::pair<std::string, std::string>{"_standart.png", "_stand2.png"},
                                          std::pair<std::string, std::string>{"_rotated.png", "_rot2.png"}}) {
            const Canvas face = Picture(device + front), behind = Picture(device + back);
            const size_t faceColours = colours(face), backColours = colours(behind);
            EXPECT_GE(backColours * 2, faceColours) << device << back << " shows " << backColours << " colours";
            EXPECT_GE(DifferingShare(behind, face), 0.05) << device << back << " shows its front turned away";
        }
}

constexpr const char* kCustomerCharacters[] = {
    "asia01",        "biker01",     "sportsman01", "businessman01", "scientist01",
    "soldier01",     "man_white01", "worker01",    "woman_black01", "businesswoman01",
    "cheerleader01", "model01",     "oldwomam01",  "police01",      "womanwite01",
};

// The customers a briefing shows are found in the shop by who they are, not by the colour of their clothes
// alone: painted in one colour, each one's own hair colour counted as alike and a portrait's ground as alike,
// any two figures and any two portraits still differ in a hat, glasses, a tie, a coat, the hair's cut or
// the skin. Every man was one figure and every woman another, told apart by their clothes' colour.
TEST(GeneratedPictures, CustomersDifferByMoreThanTheColourOfTheirClothesAndHair) {
    const auto painted = [](const std::string& name) {
        SpriteLook look = LookFor(name);
        look.colour = 0xFF808080u;
        return PaintFrame(look, 0, 1);
    };
    struct Seen {
        std::string name;
        Canvas figure, portrait;
        uint32_t hair;
    };
    std::vector<Seen> seen;
    for (const char* character : kCustomerCharacters) {
        const std::string c = character;
        seen.push_back({c, painted(c + "_walk_rd.png"), painted(c + "_picture.png"),
                        painted(c + "_walk_lu.png").At(20, 14)});
    }
    // Pixels that differ in kind (clear, hair, ground or another colour) or in colour.
    const auto differing = [](const Canvas& a, uint32_t hairA, const Canvas& b, uint32_t hairB,
                              bool grounds) {
        const uint32_t groundA = grounds ? a.At(4, 4) : 0, groundB = grounds ? b.At(4, 4) : 0;
        const auto kind = [](uint32_t p, uint32_t hair, uint32_t ground) {
            return p == hair ? 1 : p == ground ? 2 : 0;
        };
        int n = 0;
        for (size_t i = 0; i < a.Pixels().size(); ++i) {
            const uint32_t p = a.Pixels()[i], q = b.Pixels()[i];
            const int kp = kind(p, hairA, groundA), kq = kind(q, hairB, groundB);
            n += kp != kq || (kp == 0 && p != q);
        }
        return n;
    };
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j) {
            const Seen &a = seen[i], &b = seen[j];
            EXPECT_GE(differing(a.figure, a.hair, b.figure, b.hair, false), 12)
                << a.name << " and " << b.name;
            EXPECT_GE(differing(a.portrait, a.hair, b.portrait, b.hair, true), 120)
                << a.name << " and " << b.name;
        }
}

// A walking customer steps: each foot in turn swings through lifted while the other stands on the floor.
// A standing one keeps its feet where they stand through its whole animation, looking about, breathing,
// thinking or reaching out, yet moves: every animation trod the walk's steps on the spot.
TEST(GeneratedPictures, AWalkingCustomerLiftsEachFootInTurnAndAStandingOneKeepsItsFeetStill) {
    constexpr uint32_t kShoe = 0xFF141414u;
    constexpr int kMiddle = 20, kBelowTheSkirt = 52;
    const auto lowestShoe = [&](const Canvas& c, int from, int to) {
        int lowest = -1;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = from; x <= to; ++x)
                if (c.At(x, y) == kShoe) lowest = y;
        return lowest;
    };
    for (const char* character : {"asia01", "police01"})
        for (const char* side : {"_rd", "_ru", "_ld", "_lu"}) {
            const std::string walk = std::string(character) + "_walk" + side + ".png";
            bool leftUp = false, rightUp = false;
            for (int frame = 0; frame < 30; ++frame) {
                const Canvas c = PaintFrame(LookFor(walk), frame, 30);
                const int left = lowestShoe(c, kMiddle - 9, kMiddle - 3),
                          right = lowestShoe(c, kMiddle + 3, kMiddle + 9);
                leftUp |= left < right;
                rightUp |= right < left;
            }
            EXPECT_TRUE(leftUp && rightUp) << walk
                                           << (leftUp ? ": the right foot never lifts"
                                                      : ": the left foot "
                                                        "never lifts");
            for (const auto& [action, frames] : {std::pair{"_stand1", 11}, std::pair{"_stand2", 10},
                                                 std::pair{"_stand3", 20}, std::pair{"_action1", 25}}) {
                const std::string name = std::string(character) + action + side + ".png";
                const SpriteLook look = LookFor(name);
                const Canvas first = PaintFrame(look, 0, frames);
                bool moves = false;
                for (int frame = 1; frame < frames; ++frame) {
                    const Canvas c = PaintFrame(look, frame, frames);
                    moves |= c.Pixels() != first.Pixels();
                    int changed = 0;
                    for (int y = kBelowTheSkirt; y < c.Height(); ++y)
                        for (int x = 0; x < c.Width(); ++x) changed += c.At(x, y) != first.At(x, y);
                    EXPECT_EQ(changed, 0) << name << " frame " << frame << " moves its feet";
                }
                EXPECT_TRUE(moves) << name << " stands like a picture";
            }
        }
}

// A portrait's hair stands out from the ground behind it: dark hair on a dark shade of the character's colour
// (the advisor's brown hair on her brown ground) left a face without the outline of its hair.
TEST(GeneratedPictures, APortraitsHairStandsOutFromItsGround) {
    std::vector<std::pair<std::string, std::string>> portraits;  // a portrait and the figure of its character
    for (const char* character : kCustomerCharacters)
        portraits.push_back(
            {std::string(character) + "_picture.png", std::string(character) + "_walk_lu.png"});
    portraits.push_back({"menu_tutor01.bmp", ""});
    for (const auto& [name, figure] : portraits) {
        const Canvas c = Picture(name);
        const uint32_t hair =
            figure.empty() ? c.At(c.Width() / 2, c.Height() * 17 / 100) : Picture(figure).At(20, 14);
        const double a = Luminance(hair), b = Luminance(c.At(4, 4));
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 2.0) << name;
    }
}

// On a briefing's small portrait a woman is told from a man by her hair beside her face down to her mouth:
// the businesswoman's hair, cut short over the top of her head, read as a man's.
TEST(GeneratedPictures, AWomansPortraitShowsHerHairBesideHerFace) {
    for (const char* character : kCustomerCharacters) {
        const std::string name = std::string(character) + "_picture.png";
        if (!LookFor(name).female) continue;
        const Canvas c = Picture(name);
        const uint32_t hair = Picture(std::string(character) + "_walk_lu.png").At(20, 14);
        const int mouth = c.Height() * 53 / 100;
        int left = 0, right = 0;
        for (int x = 0; x < c.Width(); ++x)
            if (c.At(x, mouth) == hair) ++(x < c.Width() / 2 ? left : right);
        EXPECT_GT(left, 0) << name;
        EXPECT_GT(right, 0) << name;
    }
}

// A wallpaper's icon is filled with the wallpaper, at the size it has on the wall, in the corner of a room:
// one wall's piece shrunk to the icon's height was a slanted strip a quarter of the icon wide, whose pattern
// could not be made out. Its colour mask, which the game fills with the player's colour, covers as much.
TEST(GeneratedPictures, AWallpapersIconIsFilledWithTheWallpaper) {
    constexpr int kPictureBox = 56;
    for (int n = 1; n <= 9; ++n) {
        const std::string name = "wallpaper0" + std::to_string(n) + "_c.png";
        const Canvas mask = Picture(name);
        int covered = 0;
        for (uint32_t p : mask.Pixels()) covered += (p >> 24) != 0;
        EXPECT_GE(covered, kPictureBox * kPictureBox / 2) << name;
    }
}

// A rug shows where it lies on a floor of its own colour: its colour mask, which the game fills with the
// player's colour, is darker along the rug's rim than over its face, and under its near edges the picture lays
// a thin shade on the floor. A rug of a colour near the floor's sank into it.
TEST(GeneratedPictures, ARugShowsItsOutlineInAnyColour) {
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "carpet0" + std::to_string(n) + "_standart";
        const Canvas mask = Picture(name + "_color.png"), body = Picture(name + ".png");
        const auto masked = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < mask.Width() && y < mask.Height() && (mask.At(x, y) >> 24) != 0;
        };
        std::map<uint32_t, int> faceColours;
        double rim = 0;
        int rimPixels = 0, shaded = 0;
        for (int y = 0; y < mask.Height(); ++y)
            for (int x = 0; x < mask.Width(); ++x) {
                if ((body.At(x, y) >> 24) != 0 && (body.At(x, y) >> 24) < 0xFF && (body.At(x, y) & 0xFFFFFF) == 0)
                    ++shaded;
                if (!masked(x, y)) continue;
                if (masked(x - 1, y) && masked(x + 1, y) && masked(x, y - 1) && masked(x, y + 1))
                    ++faceColours[mask.At(x, y)];
                else
                    rim += Luminance(mask.At(x, y)), ++rimPixels;
            }
        ASSERT_GT(rimPixels, 0) << name;
        const auto face = std::max_element(faceColours.begin(), faceColours.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; });
        EXPECT_LT(rim / rimPixels, Luminance(face->first) * 0.85) << name << ": its rim is as light as its face";
        EXPECT_GE(shaded, 10) << name << ": no shade on the floor under it";
    }
}

// A customer's shape shows on a floor of its clothes' own colour: its figure is outlined dark, wherever its
// edge meets the clear around it. The scientist's white coat and the pale clothes of others sank into a light
// floor.
TEST(GeneratedPictures, ACustomersFigureIsOutlinedDark) {
    for (const char* character : kCustomerCharacters)
        for (const char* view : {"_walk_rd.png", "_walk_lu.png", "_stand3_ld.png"}) {
            const std::string name = std::string(character) + view;
            const Canvas c = Picture(name);
            const auto clear = [&](int x, int y) {
                return x < 0 || y < 0 || x >= c.Width() || y >= c.Height() || (c.At(x, y) >> 24) == 0;
            };
            int edge = 0, light = 0;
            for (int y = 0; y < c.Height(); ++y)
                for (int x = 0; x < c.Width(); ++x) {
                    if ((c.At(x, y) >> 24) != 0xFF) continue;
                    if (!(clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1))) continue;
                    ++edge;
                    light += Luminance(c.At(x, y)) > 0.03;
                }
            ASSERT_GT(edge, 0) << name;
            EXPECT_EQ(light, 0) << name << ": " << light << " of " << edge << " edge pixels are not dark";
        }
}

// A portrait's face is a person's, not a bare oval with two dots: a nose in a shade of the skin runs down
// between the eyes and the mouth, and where a short cut leaves them bare the ears stand out beside the face.
TEST(GeneratedPictures, APortraitShowsANoseAndTheEarsAShortCutLeavesBare) {
    for (const char* character : kCustomerCharacters) {
        const std::string name = std::string(character) + "_picture.png";
        const Canvas c = Picture(name);
        const int w = c.Width(), h = c.Height(), cx = w / 2, eyes = h * 36 / 100;
        const uint32_t skin = c.At(cx, h * 31 / 100);  // between the brows, under a fringe or a hat
        int nose = 0;
        for (int y = eyes + h * 5 / 100; y < h * 46 / 100; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x)
                nose += c.At(x, y) != skin && Luminance(c.At(x, y)) < Luminance(skin) &&
                        Luminance(c.At(x, y)) > Luminance(skin) * 0.5;
        EXPECT_GE(nose, 5) << name << ": no nose";
        const bool shortCut = std::string(character) == "asia01" || std::string(character) == "businessman01";
        if (!shortCut) continue;
        for (int side : {-1, 1}) {
            int ear = 0;
            for (int x = cx + side * (w / 5 + 1); x >= 0 && x < w && std::abs(x - cx) <= w / 5 + w / 20;
                 x += side)
                ear += c.At(x, eyes + h * 3 / 100) == skin;
            EXPECT_GT(ear, 0) << name << ": no ear on the " << (side < 0 ? "left" : "right");
        }
    }
}

// The soldier's helmet read as a cap: a shallow dome with a line under it. A helmet's shell comes down over
// the ears: the rows its colour spans reach deep down the head, and on the lowest of them it stands both
// sides of the face with the face between, in the figure walking either way and in the portrait.
TEST(GeneratedPictures, TheSoldiersHelmetComesDownOverHisEars) {
    // The helmet's colour: in a figure, the commonest among the top rows of its head; in the portrait,
    // beside the middle of the shell, clear of its blotches.
    const auto figureHelmet = [](const Canvas& c) {
        int top = 0;
        while (top < c.Height() && std::none_of(c.Pixels().begin() + top * c.Width(),
                                                c.Pixels().begin() + (top + 1) * c.Width(),
                                                [](uint32_t p) { return p >> 24 == 0xFF; }))
            ++top;
        std::map<uint32_t, int> counts;
        for (int y = top + 1; y < top + 6; ++y)
            for (int x = 0; x < c.Width(); ++x)
                if (c.At(x, y) >> 24 == 0xFF) ++counts[c.At(x, y)];
        return std::max_element(counts.begin(), counts.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    };
    struct Case {
        const char* picture;
        bool portrait;
        double leastSpan;  // of the picture's height
    };
    for (const Case& k : {Case{"soldier01_walk_rd.png", false, 0.14}, Case{"soldier01_walk_lu.png", false, 0.14},
                          Case{"soldier01_picture.png", true, 0.32}}) {
        const Canvas c = Picture(k.picture);
        const uint32_t helmet = k.portrait ? c.At(c.Width() / 2 - 2, c.Height() / 4) : figureHelmet(c);
        int highest = -1, lowest = -1;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                if (c.At(x, y) == helmet) {
                    if (highest < 0) highest = y;
                    lowest = y;
                }
        ASSERT_GE(highest, 0) << k.picture;
        EXPECT_GE(lowest - highest + 1, k.leastSpan * c.Height()) << k.picture << ": a shallow cap";
        // The lowest row: helmet at its two ends, something else in between.
        int left = c.Width(), right = -1;
        for (int x = 0; x < c.Width(); ++x)
            if (c.At(x, lowest) == helmet) left = std::min(left, x), right = std::max(right, x);
        int between = 0;
        for (int x = left + 1; x < right; ++x) between += c.At(x, lowest) != helmet;
        EXPECT_GE(between, c.Width() / 10) << k.picture << ": the helmet's lowest row runs across the head";
    }
}

}  // namespace
}  // namespace mkdata
