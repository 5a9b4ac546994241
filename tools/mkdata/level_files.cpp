#include "mkdata/level_files.h"

#include "game/env_texture_names.h"
#include "mkdata/layout_files.h"

namespace mkdata {
namespace {

// Street pictures of every level: the shadow, two benches, a bin, a fence, two lamps and the roads.
constexpr int32_t kCommonStreet[] = {0, 1, 2, 9, 12, 16, 17, 22, 23, 24, 25, 26, 27, 28, 29};
// The first tree of the table; each level adds three trees and a statue of its own.
constexpr int32_t kFirstTree = 77;
constexpr int32_t kFirstStatue = 57;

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
        {"level_free01", "5 Corner Square", "Corner Shop", {}},
    };
    return shops;
}

// Where the player's marker stands before the first lesson: clear above the map's bottom panel (from y 466).
GridPoint MapStartPoint() {
    return GridPoint{60, 430};
}

IdleLoadRecord IdleRecordFor(const Catalog& catalog, int32_t levelIndex) {
    IdleLoadRecord record;
    const std::vector<int32_t> characters = OfferedCharacterTypes(catalog, levelIndex);
    for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i] != 0) record.characterTypes_.push_back(static_cast<int32_t>(i));
    const std::vector<int32_t> objects = OfferedObjectTypes(catalog, levelIndex);
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i] != 0) record.objectTypes_.push_back(static_cast<int32_t>(i));
    for (int32_t e : kCommonStreet) record.envImages_.push_back(e);
    for (int32_t k = 0; k < 3; ++k) record.envImages_.push_back(kFirstTree + (3 * levelIndex + k) % 42);
    record.envImages_.push_back(kFirstStatue + levelIndex % 20);
    return record;
}

void AddLevelFiles(DataSet& data, const Catalog& catalog) {
    std::vector<std::string> layouts, addresses;
    std::vector<IdleLoadRecord> idle;
    std::vector<GridPoint> points;
    int32_t index = 0;
    for (const LevelInfo& level : CampaignLevels()) {
        layouts.push_back(level.layout);
        addresses.push_back(level.address);
        points.push_back(level.mapPoint);
        data.Add(level.layout + ".qvn", BuildCampaignLayout(catalog, index));
        idle.push_back(IdleRecordFor(catalog, index++));
    }
    data.Add("level_list.dat", WriteTextListFile(layouts));
    data.Add("level_address_list.dat", WriteTextListFile(addresses));
    data.Add("level_idle_load_list.dat", WriteIdleLoadFile(idle));
    data.Add("map_point_list.dat", WriteMapPointFile(MapStartPoint(), points));

    std::vector<std::string> freeLayouts, freeAddresses, freeNames;
    std::vector<IdleLoadRecord> freeIdle;
    int32_t freeIndex = 0;
    for (const LevelInfo& shop : FreePlayShops()) {
        data.Add(shop.layout + ".qvn", BuildFreePlayLayout(catalog, freeIndex++));
        freeLayouts.push_back(shop.layout);
        freeAddresses.push_back(shop.address);
        freeNames.push_back(shop.name);
        // A free-play shop offers the whole catalogue.
        freeIdle.push_back(IdleRecordFor(catalog, static_cast<int32_t>(CampaignLevels().size())));
    }
    data.Add("level_list_free.dat", WriteTextListFile(freeLayouts));
    data.Add("level_address_list_free.dat", WriteTextListFile(freeAddresses));
    data.Add("level_name_list_free.dat", WriteTextListFile(freeNames));
    data.Add("level_idle_load_list_free.dat", WriteIdleLoadFile(freeIdle));
}

}  // namespace mkdata
