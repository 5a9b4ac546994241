// Runs the reader fuzz checks over their stored seeds, so every test run covers what the fuzzers start
// from, the regression inputs among them; small seeds are also cut at every length and have each byte
// replaced by a few telling values.
#include <gtest/gtest.h>

#include "../fuzz/reader_fuzz_checks.h"
#include "fuzz_seed_files.h"

namespace {

constexpr size_t kDamageSeedsUpTo = 512;

constexpr FuzzSeedTarget kTargets[] = {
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

class ReaderFuzzSeeds : public ::testing::TestWithParam<FuzzSeedTarget> {};

TEST_P(ReaderFuzzSeeds, SeedsAndTheirDamagedCopiesPass) {
    const FuzzSeedTarget& t = GetParam();
    const std::vector<std::vector<uint8_t>> seeds = StoredSeeds(t);
    for (const std::vector<uint8_t>& seed : seeds) {
        if (seed.size() > kDamageSeedsUpTo)
            t.check(seed.data(), seed.size());
        else
            CheckSeedAndDamagedCopies(seed, t.check);
    }
    EXPECT_FALSE(seeds.empty()) << t.folder;
}

INSTANTIATE_TEST_SUITE_P(Readers, ReaderFuzzSeeds, ::testing::ValuesIn(kTargets), FuzzSeedCaseName);

}  // namespace
