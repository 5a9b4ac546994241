// Runs the fuzz checks of the playing game over their stored seeds, so every test run covers what the
// fuzzers start from: the MP3 player, a shop layout in a real level, a catalogue in a running shop, and
// player names as save files. Each seed is also cut at a few lengths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../fuzz/play_fuzz_checks.h"

namespace {

struct Target {
    const char* folder;
    void (*check)(const uint8_t*, size_t);
};

constexpr Target kTargets[] = {
    {"mp3_player", play_fuzz::CheckMp3Player},
    {"shop_level", play_fuzz::CheckShopInLevel},
    {"catalogue_shop", play_fuzz::CheckCatalogueInShop},
    {"save_name", play_fuzz::CheckSaveNames},
};

class PlayFuzzSeeds : public ::testing::TestWithParam<Target> {};

TEST_P(PlayFuzzSeeds, SeedsAndTheirCutCopiesPass) {
    const Target& t = GetParam();
    const std::filesystem::path folder =
        std::filesystem::path(QUINDLE_SOURCE_DIR) / "fuzz" / "seeds" / t.folder;
    size_t seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> seed((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        ++seeds;
        t.check(seed.data(), seed.size());
        for (size_t cut : {seed.size() / 10, seed.size() / 2, seed.size() * 99 / 100})
            t.check(seed.data(), cut);
    }
    EXPECT_GT(seeds, 0u) << t.folder;
}

INSTANTIATE_TEST_SUITE_P(Checks, PlayFuzzSeeds, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& target) {
                             return std::string(target.param.folder);
                         });

}  // namespace
