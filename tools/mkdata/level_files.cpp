#include "mkdata/level_files.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "game/env_texture_names.h"
#include "level/goal_column.h"
#include "level/layout_codec.h"
#include "level/level_scenario.h"
#include "level/scenario_records.h"
#include "mkdata/layout_files.h"
#include "mkdata/sprite_painter.h"
#include "mkdata/street_painter.h"

namespace mkdata {
namespace {

// The first tree of the table; each level adds three trees and a statue of its own.
constexpr int32_t kFirstTree = 77;
constexpr int32_t kFirstStatue = 57;
// Pieces of the common street by their index in the environment table.
constexpr int32_t kBench = 1, kBin = 9, kLamp = 16, kAsphalt = 22, kLaneLine = 23, kPaving = 24;

int32_t LevelTree(int32_t levelIndex, int32_t k) {
    return kFirstTree + (3 * levelIndex + k) % 42;
}

int32_t LevelStatue(int32_t levelIndex) {
    return kFirstStatue + levelIndex % 20;
}

// The size of an environment picture, as the painter makes it.
struct PieceSize {
    int32_t w, h;
};
PieceSize SizeOfPiece(int32_t picture) {
    const SpriteLook look = LookFor(g_envTextureNames[static_cast<size_t>(picture)]);
    return {look.width, look.height};
}

// The part of an environment picture that is painted (not clear), in the picture's own pixels.
struct PaintedBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive; all 0 when nothing is
};
PaintedBox PaintedBoxOf(int32_t picture) {
    const Canvas c = PaintFrame(LookFor(g_envTextureNames[static_cast<size_t>(picture)]), 0, 1);
    PaintedBox box{c.Width(), c.Height(), 0, 0};
    for (int32_t y = 0; y < c.Height(); ++y)
        for (int32_t x = 0; x < c.Width(); ++x)
            if ((c.At(x, y) >> 24) != 0) {
                box.left = std::min(box.left, x), box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
            }
    return box.right > box.left ? box : PaintedBox{};
}

// The column of goals that a campaign level shows at the picture's right edge; free play shows none.
struct ScreenBox {
    int32_t left, top, right, bottom;
};
ScreenBox GoalColumn(int32_t goalCount) {
    const int32_t height = kGoalEntryHeight * goalCount;
    const int32_t top = kGoalColumnCentreY - height / 2;
    return {800 - kGoalEntryWidth, top, 800, top + height};
}

}  // namespace

const std::vector<LevelInfo>& CampaignLevels() {
    static const std::vector<LevelInfo> levels = {
        {"level01", "1 Market Lane", "", {120, 410}},    {"level02", "7 Market Lane", "", {190, 360}},
        {"level03", "12 Bridge Street", "", {260, 300}}, {"level04", "3 Harbour Road", "", {350, 260}},
        {"level05", "21 Park Avenue", "", {450, 230}},   {"level06", "40 Grand Boulevard", "", {560, 190}},
    };
    return levels;
}

const std::vector<LevelInfo>& FreePlayShops() {
    static const std::vector<LevelInfo> shops = {
        // The address is the shop's description in the list of shops: what stands in it and who comes.
        {"level_free01",
         "5 Corner Square. A till, a fitting room, a clothes rail, a book shelf and a soda machine are in "
         "place. Customers of every kind come by: buy what they ask for, and the shop grows.",
         "Corner Shop",
         {}},
    };
    return shops;
}

// The game stands the map's pawn on point (level counter - 1), the start point for the first level, and
// stops the counter at the last level: the pawn stands on the point of the level played next, so the first
// level's point is the start point and the list holds the later levels' points. A point for each level
// after the start would leave the last one past the end of every walk, never reached.
GridPoint MapStartPoint() {
    return CampaignLevels().front().mapPoint;
}

std::vector<GridPoint> MapPoints() {
    std::vector<GridPoint> points;
    for (size_t i = 1; i < CampaignLevels().size(); ++i) points.push_back(CampaignLevels()[i].mapPoint);
    return points;
}

IdleLoadRecord IdleRecordFor(const Catalog& catalog, int32_t levelIndex) {
    IdleLoadRecord record;
    const std::vector<int32_t> characters = OfferedCharacterTypes(catalog, levelIndex);
    for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i] != 0) record.characterTypes_.push_back(static_cast<int32_t>(i));
    const std::vector<int32_t> objects = OfferedObjectTypes(catalog, levelIndex);
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i] != 0) record.objectTypes_.push_back(static_cast<int32_t>(i));
    // The street pictures the level's layout lays, each once: the loading screen loads them before the level
    // starts. Levels after the campaign's are the free-play shops.
    const auto campaignCount = static_cast<int32_t>(CampaignLevels().size());
    const std::vector<uint8_t> bytes = levelIndex < campaignCount
                                           ? BuildCampaignLayout(catalog, levelIndex)
                                           : BuildFreePlayLayout(catalog, levelIndex - campaignCount);
    ShopLayout layout;
    LevelScenario scenery;
    DecodeLayout(bytes, &layout, &scenery);
    for (const auto& piece : scenery.backgroundPieces_)
        if (std::find(record.envImages_.begin(), record.envImages_.end(), piece->picture) ==
            record.envImages_.end())
            record.envImages_.push_back(piece->picture);
    return record;
}

void AddLevelFiles(DataSet& data, const Catalog& catalog) {
    std::vector<std::string> layouts, addresses;
    std::vector<IdleLoadRecord> idle;
    int32_t index = 0;
    for (const LevelInfo& level : CampaignLevels()) {
        layouts.push_back(level.layout);
        addresses.push_back(level.address);
        data.Add(level.layout + ".qvn", BuildCampaignLayout(catalog, index));
        idle.push_back(IdleRecordFor(catalog, index++));
    }
    data.Add("level_list.dat", WriteTextListFile(layouts));
    data.Add("level_address_list.dat", WriteTextListFile(addresses));
    data.Add("level_idle_load_list.dat", WriteIdleLoadFile(idle));
    data.Add("map_point_list.dat", WriteMapPointFile(MapStartPoint(), MapPoints()));

    std::vector<std::string> freeLayouts, freeAddresses, freeNames;
    std::vector<IdleLoadRecord> freeIdle;
    int32_t freeIndex = 0;
    for (const LevelInfo& shop : FreePlayShops()) {
        data.Add(shop.layout + ".qvn", BuildFreePlayLayout(catalog, freeIndex));
        freeLayouts.push_back(shop.layout);
        freeAddresses.push_back(shop.address);
        freeNames.push_back(shop.name);
        // A free-play shop offers the whole catalogue, and its street is laid as for a level after the
        // campaign's.
        freeIdle.push_back(
            IdleRecordFor(catalog, static_cast<int32_t>(CampaignLevels().size()) + freeIndex++));
    }
    data.Add("level_list_free.dat", WriteTextListFile(freeLayouts));
    data.Add("level_address_list_free.dat", WriteTextListFile(freeAddresses));
    data.Add("level_name_list_free.dat", WriteTextListFile(freeNames));
    data.Add("level_idle_load_list_free.dat", WriteIdleLoadFile(freeIdle));
}

}  // namespace mkdata

namespace mkdata {

namespace {

// The level's picture, at whose edges the game clips the scenery.
constexpr int32_t kPictureWidth = 800, kPictureHeight = 600;
// A piece of the ground is as tall as a tile and lies centred on its tile; a standing piece has its foot
// this far below the tile's centre.
constexpr int32_t kGroundPieceHeight = 36;
constexpr int32_t kFootDrop = 5;

struct PlacedPiece {
    int32_t picture;
    StreetPoint tile;  // the tile's centre: where a flat piece lies and a standing one has its foot
    bool flat;
};

// Whether the game shows the piece on the tile centred at `at`: a piece of the ground when any of it lies
// in the picture, so the road runs out of the picture whole; a standing one only when all of it does, and
// none of what it paints lies under the goal column, which would cut it in two.
bool PieceShows(int32_t picture, StreetPoint at, bool flat, const ScreenBox& goals) {
    const PieceSize size = SizeOfPiece(picture);
    const int32_t left = at.x - size.w / 2;
    const int32_t top = flat ? at.y - size.h / 2 : at.y + kFootDrop - size.h;
    if (flat) return left < kPictureWidth && left + size.w > 0 && top < kPictureHeight && top + size.h > 0;
    if (left < 0 || left + size.w > kPictureWidth || top < 0 || top + size.h > kPictureHeight) return false;
    const PaintedBox painted = PaintedBoxOf(picture);
    return painted.right <= painted.left || left + painted.right <= goals.left ||
           left + painted.left >= goals.right || top + painted.bottom <= goals.top ||
           top + painted.top >= goals.bottom;
}

// The pieces into the scenario's background: the ground first, then what stands on it from the back to the
// front.
void AddPieces(std::vector<PlacedPiece> pieces, LevelScenario& scenario) {
    std::stable_sort(pieces.begin(), pieces.end(), [](const PlacedPiece& l, const PlacedPiece& r) {
        if (l.flat != r.flat) return l.flat;
        return l.tile.y < r.tile.y;
    });
    for (const PlacedPiece& p : pieces) {
        auto piece = std::make_unique<BackgroundPiece>();
        piece->picture = p.picture;
        piece->x = p.tile.x;
        piece->y = p.flat ? p.tile.y : p.tile.y + kFootDrop - SizeOfPiece(p.picture).h / 2;
        scenario.backgroundPieces_.push_back(std::move(piece));
    }
}

}  // namespace

void AddStreetScenery(int32_t levelIndex, LevelScenario& scenario) {
    std::vector<PlacedPiece> pieces;
    const bool campaign = levelIndex >= 0 && static_cast<size_t>(levelIndex) < CampaignLevels().size();
    const ScreenBox goals = GoalColumn(campaign ? static_cast<int32_t>(scenario.goals_.size()) : 0);
    const auto put = [&](int32_t picture, int32_t a, int32_t b) {
        const StreetPoint at = StreetTileCentre(a, b);
        const bool flat = SizeOfPiece(picture).h == kGroundPieceHeight;
        if (PieceShows(picture, at, flat, goals)) pieces.push_back({picture, at, flat});
    };
    // The road along the shop's front-right side, where its door opens onto the pavement: the pavement
    // runs along the floor's front edge (a = -1), twice as wide past the shop's corners (a = 0 there too);
    // then three lanes with a line down the middle, and the far pavement.
    for (int32_t b = -16; b <= 16; ++b) {
        if (b < 0 || b >= kShopWidth) put(kPaving, 0, b);
        put(kPaving, -1, b);
        put(kAsphalt, -2, b);
        put(kLaneLine, -3, b);
        put(kAsphalt, -4, b);
        put(kPaving, -5, b);
    }
    // Lamps on both pavements, clear of the shop: lanterns on the far side, and on the near side the lamps
    // whose crook reaches out to the right, over the road; a bench on the verge across the road and a bin on
    // the pavement past the shop's corner. The first lamp of each side stands clear of the goal column too.
    put(kLamp, -5, 3);
    put(kLamp, -5, 7);
    put(kLamp + 1, -1, 7);
    put(kLamp + 1, -1, 11);
    put(kBench, -6, 4);
    put(kBin, 0, 10);
    // Trees on the lawns behind the shop and beside its blank side, and the level's statue there.
    for (int32_t b : {0, 2, 4}) put(LevelTree(levelIndex, b / 2), kShopDepth + 3, b);
    for (int32_t a : {2, 4}) put(LevelTree(levelIndex, a / 2), a, kShopWidth + 2);
    put(LevelTree(levelIndex, 2), kShopDepth, -4);
    put(LevelStatue(levelIndex), 3, -4);
    AddPieces(std::move(pieces), scenario);
}

}  // namespace mkdata
