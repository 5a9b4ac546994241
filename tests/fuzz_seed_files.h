// The stored seeds of a fuzz check, which the seed tests run the checks over.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// A fuzz check and the folder of fuzz/seeds/ that holds its seeds.
struct FuzzSeedTarget {
    const char* folder;
    void (*check)(const uint8_t*, size_t);
};

// Every seed in the target's folder, as its bytes.
inline std::vector<std::vector<uint8_t>> StoredSeeds(const FuzzSeedTarget& target) {
    const std::filesystem::path folder =
        std::filesystem::path(QUINDLE_SOURCE_DIR) / "fuzz" / "seeds" / target.folder;
    std::vector<std::vector<uint8_t>> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// Runs `check` over the seed, every cut of it, and copies of it with each byte replaced by a few telling
// values (0, 0xFF, 0x7F, 0x80).
inline void CheckSeedAndDamagedCopies(const std::vector<uint8_t>& seed, void (*check)(const uint8_t*, size_t)) {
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

// Names a parameterised case by its target's folder.
inline std::string FuzzSeedCaseName(const ::testing::TestParamInfo<FuzzSeedTarget>& target) {
    return target.param.folder;
}
