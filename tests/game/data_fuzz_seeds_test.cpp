// Runs the data-file fuzz checks over the stored seeds and a fixed set of damaged copies of them, so every
// test run covers what the fuzzers start from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../../fuzz/data_fuzz_checks.h"
#include "data_test_support.h"

namespace {

std::vector<std::vector<uint8_t>> Seeds(const std::string& target) {
    std::vector<std::vector<uint8_t>> seeds;
    std::filesystem::path folder = std::filesystem::path(QUINDLE_SOURCE_DIR) / "fuzz" / "seeds" / target;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// Every cut, and every byte replaced by a few telling values (0, 0xFF, 0x7F, 0x80).
template <typename Check>
void RunDamaged(const std::vector<uint8_t>& seed, Check check) {
    check(seed.data(), seed.size());
    for (size_t cut = 0; cut < seed.size(); ++cut) check(seed.data(), cut);
    for (size_t i = 0; i < seed.size(); ++i) {
        for (uint8_t value : {uint8_t{0}, uint8_t{0xFF}, uint8_t{0x7F}, uint8_t{0x80}}) {
            std::vector<uint8_t> damaged = seed;
            damaged[i] = value;
            check(damaged.data(), damaged.size());
        }
    }
}

}  // namespace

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
    EXPECT_EQ(catalog.characterTypes_[0]->thoughts_, (std::vector<std::string>{"angry", "", "happy"}));
    EXPECT_EQ(catalog.roots_[0]->children_.size(), 2u);
}

TEST(DataFuzzSeeds, DamagedCopiesNeverBreakTheReaders) {
    DataScope scope;
    struct Target {
        const char* folder;
        void (*check)(const uint8_t*, size_t);
    } targets[] = {
        {"objects", data_fuzz::CheckObjectsFile},
        {"settings", data_fuzz::CheckSettingsFile},
        {"level_lists", data_fuzz::CheckLevelLists},
        {"qvn", data_fuzz::CheckLayoutFile},
    };
    for (const Target& t : targets) {
        auto seeds = Seeds(t.folder);
        EXPECT_FALSE(seeds.empty()) << t.folder;
        for (const auto& seed : seeds) RunDamaged(seed, t.check);
    }
}
