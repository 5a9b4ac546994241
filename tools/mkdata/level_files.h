// The level lists: layout names, addresses, free-play shop names, idle-load records and world-map points,
// written with the game's list writers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/level_lists.h"
#include "game/objects_file.h"
#include "level/level_scenario.h"
#include "mkdata/data_set.h"

namespace mkdata {

// Levels 0 to 2 of the campaign are the tutorials.
inline constexpr int32_t kTutorialLevels = 3;

struct LevelInfo {
    std::string layout;   // base name of the layout file, opened as "<layout>.qvn"
    std::string address;  // shown on the world map and in the briefing
    std::string name;     // free-play shops only
    GridPoint mapPoint;   // campaign levels only
};

const std::vector<LevelInfo>& CampaignLevels();
const std::vector<LevelInfo>& FreePlayShops();
// Where the world map's pawn stands: the start point, on the first level's point, and the points it walks
// to, those of the later levels.
GridPoint MapStartPoint();
std::vector<GridPoint> MapPoints();

// What a level preloads while it waits: the customer types and object types its catalogue offers at that
// level index, and the street pictures its layout lays around its shop (an index past the campaign's levels
// is a free-play shop's).
IdleLoadRecord IdleRecordFor(const Catalog& catalog, int32_t levelIndex);
// The street around a level's shop, from the environment pictures its idle-load record preloads (a piece
// that a campaign level's goal column would cover is left out): a road
// with pavements along the shop's front-right side, where its door opens, lamps, a bench and a bin beside
// it, the level's trees on the lawns behind the shop and beside its blank side, and its statue.
void AddStreetScenery(int32_t levelIndex, LevelScenario& scenario);

// Adds the seven list files, map_point_list.dat and the ".qvn" layout of every level the lists name.
void AddLevelFiles(DataSet& data, const Catalog& catalog);

}  // namespace mkdata
