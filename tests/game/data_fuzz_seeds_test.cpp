// Runs the data-file fuzz checks over the stored seeds and a fixed set of damaged copies of them, so every
// test run covers what the fuzzers start from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../fuzz/data_fuzz_checks.h"
#include "data_test_support.h"
#include "fuzz_seed_files.h"

// The stored objects seed is read straight from the source tree and must give exactly these
// counts, so any change to the seed file or to how the reader counts its records fails here.
TEST(DataFuzzSeeds, SeedsReadWhole) {
    DataScope scope;
    std::filesystem::path file =
        std::filesystem::path(QUINDLE_SOURCE_DIR) / "fuzz/seeds/objects/catalogue.dat";
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Catalog catalog;
    ReadObjectsFile(bytes.data(), bytes.size(), catalog);
    EXPECT_EQ(catalog.objectTypes_.size(), 2u);
    EXPECT_EQ(catalog.characterTypes_.size(), 1u);
    EXPECT_EQ(catalog.roots_.size(), 2u);
    EXPECT_EQ(catalog.nameTables_.phraseLists_.size(), 3u);
    EXPECT_EQ(catalog.objectTypes_[1]->customerAction_, -1);  // 11 is no action
    // The empty middle thought must stay as an empty string in its place, so thoughts keep their
    // order and their empties.
    EXPECT_EQ(catalog.characterTypes_[0]->thoughts_, (std::vector<std::string>{"angry", "", "happy"}));
    EXPECT_EQ(catalog.roots_[0]->children_.size(), 2u);
}

// Each target pairs a seed folder with its check function.
TEST(DataFuzzSeeds, DamagedCopiesNeverBreakTheReaders) {
    DataScope scope;
    const FuzzSeedTarget targets[] = {
        {"objects", data_fuzz::CheckObjectsFile},
        {"settings", data_fuzz::CheckSettingsFile},
        {"level_lists", data_fuzz::CheckLevelLists},
        {"qvn", data_fuzz::CheckLayoutFile},
    };
    for (const FuzzSeedTarget& t : targets) {
        const std::vector<std::vector<uint8_t>> seeds = StoredSeeds(t);
        // An empty or missing seed folder fails here and names the folder; otherwise that target
        // would pass without checking anything.
        EXPECT_FALSE(seeds.empty()) << t.folder;
        // Each seed goes through its check along with a fixed set of damaged copies of it.
        for (const std::vector<uint8_t>& seed : seeds) CheckSeedAndDamagedCopies(seed, t.check);
    }
}
