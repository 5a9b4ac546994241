// What the data-file fuzz targets check for one input: the reader survives it, and what it read writes
// back to bytes that read and write again to the same bytes. Shared by the libFuzzer programs and the
// unit test that runs the seeds.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/level_lists.h"
#include "game/objects_file.h"
#include "game/options_record.h"
#include "game/settings_file.h"
#include "level/layout_codec.h"
#include "level/level_scenario.h"

namespace data_fuzz {

inline void Require(bool ok) {
    if (!ok) std::abort();
}

inline void CheckObjectsFile(const uint8_t* data, size_t size) {
    Catalog first;
    ReadObjectsFile(data, size, first);
    std::vector<uint8_t> once = WriteObjectsFile(first);
    Catalog second;
    ReadObjectsFile(once.data(), once.size(), second);
    Require(WriteObjectsFile(second) == once);
}

inline void CheckSettingsFile(const uint8_t* data, size_t size) {
    OptionsRecord options;
    PlayerData first;
    first.ReadSettings(data, size, &options);
    // A level counter is a level index (the map steps one level either side of it), never below the first.
    for (int32_t i = 0; i < first.GetPlayerCount(); ++i) Require(first.GetPlayer(i)->levelCounter_ >= 0);
    std::vector<uint8_t> once = first.WriteSettings(&options);
    OptionsRecord againOptions;
    PlayerData second;
    second.ReadSettings(once.data(), once.size(), &againOptions);
    Require(second.WriteSettings(&againOptions) == once);
    // Lookups stay inside the lists whatever the stored index.
    (void)second.GetCurrentPlayer();
    for (int32_t i = -1; i <= second.GetPlayerCount(); ++i) second.SelectPlayer(i);
}

inline void CheckLevelLists(const uint8_t* data, size_t size) {
    std::vector<std::string> texts = ReadTextListFile(data, size);
    Require(ReadTextListFile(WriteTextListFile(texts).data(), WriteTextListFile(texts).size()) == texts);
    std::vector<IdleLoadRecord> records = ReadIdleLoadFile(data, size);
    std::vector<uint8_t> idle = WriteIdleLoadFile(records);
    Require(WriteIdleLoadFile(ReadIdleLoadFile(idle.data(), idle.size())) == idle);
    GridPoint start;
    std::vector<GridPoint> points;
    ReadMapPointFile(data, size, start, points);
    (void)IniValue(data, size, "Options", "Text type index");
}

// A shop layout: what it reads writes back to bytes that read and write again to the same bytes, and it
// never makes more tile or wall records than the bytes could hold.
inline void CheckLayoutFile(const uint8_t* data, size_t size) {
    ShopLayout first;
    LevelScenario firstScenario;
    DecodeLayout(std::span<const uint8_t>(data, size), &first, &firstScenario);
    size_t walls = 0;
    for (const auto& record : first.records) walls += record->wallRecords.size();
    Require(first.records.size() + walls <= size / 4 + 1);
    Require(firstScenario.arrivals_.size() + firstScenario.tutorialSteps_.size() <= size / 4 + 1);
    const std::vector<uint8_t> once = EncodeLayout(first, firstScenario);
    ShopLayout second;
    LevelScenario secondScenario;
    DecodeLayout(once, &second, &secondScenario);
    Require(EncodeLayout(second, secondScenario) == once);
}

}  // namespace data_fuzz
