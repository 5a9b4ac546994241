// Runs the fuzz checks of the playing game over their stored seeds, so every test run covers what the
// fuzzers start from: the MP3 player, a shop layout in a real level, a catalogue in a running shop, and
// player names as save files. Each seed is also cut at a few lengths.
#include <gtest/gtest.h>

#include "../fuzz/play_fuzz_checks.h"
#include "fuzz_seed_files.h"

namespace {

constexpr FuzzSeedTarget kTargets[] = {
    {"mp3_player", play_fuzz::CheckMp3Player},
    {"shop_level", play_fuzz::CheckShopInLevel},
    {"catalogue_shop", play_fuzz::CheckCatalogueInShop},
    {"save_name", play_fuzz::CheckSaveNames},
};

class PlayFuzzSeeds : public ::testing::TestWithParam<FuzzSeedTarget> {};

TEST_P(PlayFuzzSeeds, SeedsAndTheirCutCopiesPass) {
    const FuzzSeedTarget& t = GetParam();
    const std::vector<std::vector<uint8_t>> seeds = StoredSeeds(t);
    for (const std::vector<uint8_t>& seed : seeds) {
        t.check(seed.data(), seed.size());
        for (size_t cut : {seed.size() / 10, seed.size() / 2, seed.size() * 99 / 100})
            t.check(seed.data(), cut);
    }
    EXPECT_FALSE(seeds.empty()) << t.folder;
}

INSTANTIATE_TEST_SUITE_P(Checks, PlayFuzzSeeds, ::testing::ValuesIn(kTargets), FuzzSeedCaseName);

}  // namespace
