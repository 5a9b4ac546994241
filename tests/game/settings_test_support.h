// Settings files for the tests: one as a few evenings of play leave it, and ways to damage one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "data_test_support.h"
#include "game/options_record.h"
#include "game/settings_file.h"

namespace settings_test {

// A settings file with two players, level records and a hall of fame, as a few evenings of play leave it.
inline std::vector<uint8_t> PlayedSettings(DataScope& scope) {
    scope.SetCampaignLevels(4);
    OptionsRecord options;
    PlayerData players;
    players.ReadSettings(nullptr, 0, &options);
    players.FillLevelRecords();
    players.AddPlayer("Ann");
    players.SelectPlayer(players.AddPlayer("Bert"));
    players.GetPlayer(1)->done_[0] = 1;
    players.UpdateLevelRecord(0, "Bert", 40, 50, 900);
    return players.WriteSettings(&options);
}

inline std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed = 20240611u) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(n);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
}

inline std::vector<uint8_t> WithWord(std::vector<uint8_t> bytes, size_t at, uint32_t word) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(word >> (8 * i));
    return bytes;
}

// Where the first profile's hints word lies: count, name "Ann", 20 flags, six words.
inline constexpr size_t kFirstHintsAt = 4 + 4 + 3 + 4 * 20 + 4 * 6;

}  // namespace settings_test
