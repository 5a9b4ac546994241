// Runs the reader fuzz checks over their stored seeds, so every test run covers what the fuzzers start
// from, the regression inputs among them; small seeds are also cut at every length and have each byte
// replaced by a few telling values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../fuzz/reader_fuzz_checks.h"

namespace {

constexpr size_t kDamageSeedsUpTo = 512;

struct Target {
    const char* folder;
    void (*check)(const uint8_t*, size_t);
};

constexpr Target kTargets[] = {
    {"archive", reader_fuzz::CheckArchive},
    {"text_table", reader_fuzz::CheckTextTable},
    {"ini", reader_fuzz::CheckIniReader},
    {"frame_table", reader_fuzz::CheckFrameTable},
    {"bitmap_font", reader_fuzz::CheckBitmapFont},
    {"fast_cache", reader_fuzz::CheckFastCache},
    {"image", reader_fuzz::CheckImages},
    {"picture_texture", reader_fuzz::CheckPictureTexture},
    {"wave", reader_fuzz::CheckWave},
    {"ogg", reader_fuzz::CheckOgg},
    {"sound_table", reader_fuzz::CheckSoundTable},
    {"logo_desc", reader_fuzz::CheckLogoDesc},
    {"options_record", reader_fuzz::CheckOptionsRecord},
};

class ReaderFuzzSeeds : public ::testing::TestWithParam<Target> {};

TEST_P(ReaderFuzzSeeds, SeedsAndTheirDamagedCopiesPass) {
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
        if (seed.size() > kDamageSeedsUpTo) continue;
        for (size_t cut = 0; cut < seed.size(); ++cut) t.check(seed.data(), cut);
        for (size_t i = 0; i < seed.size(); ++i) {
            for (uint8_t value : {uint8_t{0}, uint8_t{0xFF}, uint8_t{0x7F}, uint8_t{0x80}}) {
                std::vector<uint8_t> damaged = seed;
                damaged[i] = value;
                t.check(damaged.data(), damaged.size());
            }
        }
    }
    EXPECT_GT(seeds, 0u) << t.folder;
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderFuzzSeeds, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& target) {
                             return std::string(target.param.folder);
                         });

}  // namespace
