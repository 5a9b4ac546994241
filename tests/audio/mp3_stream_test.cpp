/*
 * Checks MP3 music playback through the sound system. A pure helper folds a play position back
 * into a track's duration. A fixture writes half a second of encoded tone under two file names
 * into a temporary program folder, then starts a SoundSystem. Each test starts music by name,
 * finds its Mp3Stream through GetMusic, mixes frames by hand and calls Update, so position,
 * looping, ending and refusal to open are seen only after those calls.
 */
#include "audio/mp3_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "audio/sound_system.h"
#include "platform/mp3/mp3_encoder.h"
#include "platform/os.h"
#include "sound_test_support.h"
#include "temp_folder.h"

namespace {

using sound_test::ScopedSoundServices;

// Each row is position, duration and expected result: 400 of 180 loses two whole durations and
// leaves 40, and a zero duration is expected to give 0.
TEST(WrapMusicPosition, SeeksBackByWholeDurations) {
    const double cases[][3] = {
        {185.0, 180.0, 5.0}, {180.0, 180.0, 0.0}, {400.0, 180.0, 40.0}, {1.0, 0.0, 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(WrapMusicPosition(c[0], c[1]), c[2]) << c[0] << " of " << c[1];
}

class Mp3StreamTest : public testing::Test {
protected:
    void SetUp() override {
        SoundMixer::SetOutputOpener(nullptr);
        folder_ = MakeTempFolderOrStop("quindle_mp3_");
        SetSoundProgramFolder(folder_);
        // Half a second of stereo tone at 22050 Hz.
        std::vector<int16_t> pcm = sound_test::Tone(11025, 2, 22050);
        std::vector<uint8_t> mp3 = EncodeMp3(pcm.data(), 11025, 2, 22050, 64);
        ASSERT_FALSE(mp3.empty());
        // The upper-case name is the one the one-shot test plays, so both spellings must be on
        // disk.
        for (const char* name : {"/song.mp3", "/TUNE.MP3"}) {
            FILE* f = std::fopen((folder_ + name).c_str(), "wb");
            ASSERT_NE(f, nullptr);
            std::fwrite(mp3.data(), 1, mp3.size(), f);
            std::fclose(f);
        }
        ASSERT_EQ(system_.Init(nullptr, DSSCL_PRIORITY, 2, 22050, 16), 0);
    }
    void TearDown() override {
        std::remove((folder_ + "/song.mp3").c_str());
        std::remove((folder_ + "/TUNE.MP3").c_str());
        std::remove(folder_.c_str());
        SetSoundProgramFolder(".");
    }
    // Mixes straight from the mixer, two interleaved samples per frame, and keeps the largest
    // absolute sample in peak_, so a test can tell tone (above 1000) from silence (0).
    void Mix(size_t frames) {
        std::vector<int16_t> out(frames * 2);
        system_.GetDirectSound()->Mixer()->Mix(out.data(), frames);
        peak_ = 0;
        for (int16_t s : out) peak_ = std::max<int>(peak_, std::abs(s));
    }

    // Declared before system_, so the services exist while the sound system is built and outlive
    // it on teardown.
    ScopedSoundServices services_;
    SoundSystem system_;
    std::string folder_;
    int peak_ = 0;
};

// Second argument 1 loops. After 2205 of the 11025 frames the position reads 0.1 s, and mixing
// 11025 more passes the end. Update answers that by seeking to the start, and the stream stays.
TEST_F(Mp3StreamTest, PlaysReportsDurationAndLoopsBySeeking) {
    int32_t id = system_.PlayMusic("song.mp3", 1, -1, nullptr);
    auto* stream = dynamic_cast<Mp3Stream*>(system_.GetMusic(id));
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(stream->GetPlayer(), nullptr);
    EXPECT_NEAR(stream->GetLength(), 0.5f, 0.001f);
    Mix(2205);
    EXPECT_GT(peak_, 1000);  // it is heard
    system_.Update();
    EXPECT_NEAR(stream->GetPosition(), 0.1f, 0.001f);
    Mix(11025);  // past the end: the player falls silent at the end
    EXPECT_TRUE(stream->GetPlayer()->AtEnd());
    system_.Update();  // the stream seeks back to the start
    EXPECT_FALSE(stream->GetPlayer()->AtEnd());
    EXPECT_LT(stream->GetPosition(), 0.05f);
    Mix(2205);
    EXPECT_GT(peak_, 1000);
    EXPECT_EQ(system_.MusicCount(), 1u);
}

// Second argument 0 plays once. While paused, a mix stays silent and the position stays 0. After
// Resume, 12000 frames pass the 11025-frame end, so Update calls the callback once and removes the
// stream.
TEST_F(Mp3StreamTest, OneShotEndsAndPauseHolds) {
    int ended = 0;
    int32_t id = system_.PlayMusic("TUNE.MP3", 0, -1, [&ended](SoundInstance*) {
        ++ended;
        return -1;
    });
    auto* stream = dynamic_cast<Mp3Stream*>(system_.GetMusic(id));
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(stream->GetPlayer(), nullptr);
    stream->Pause();
    Mix(2205);
    EXPECT_EQ(peak_, 0);
    system_.Update();
    EXPECT_FLOAT_EQ(stream->GetPosition(), 0.0f);
    stream->Resume();
    Mix(12000);
    system_.Update();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(system_.MusicCount(), 0u);
}

// The length is found by reading the whole file, so a file past the data files' limit (here the tune and then
// a hole that takes no disk) is not played, as no data file that large is read.
TEST_F(Mp3StreamTest, AFileLargerThanAnyDataFileIsNotPlayed) {
    std::filesystem::resize_file(folder_ + "/song.mp3", os::kDataFileReadLimit + 1);
    int32_t id = system_.PlayMusic("song.mp3", 1, -1, nullptr);
    auto* stream = dynamic_cast<Mp3Stream*>(system_.GetMusic(id));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetPlayer(), nullptr);
    system_.Update();
    EXPECT_EQ(system_.MusicCount(), 0u);
}

TEST_F(Mp3StreamTest, NamesOutsideTheFolderDoNotOpen) {
    int32_t id = system_.PlayMusic("..\\song.mp3", 1, -1, nullptr);
    auto* stream = dynamic_cast<Mp3Stream*>(system_.GetMusic(id));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetPlayer(), nullptr);
    system_.Update();
    EXPECT_EQ(system_.MusicCount(), 0u);
}

}  // namespace
