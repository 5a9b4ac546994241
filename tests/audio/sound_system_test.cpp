/*
 * Checks SoundSystem's bookkeeping: which Play and PlayMusic calls are refused, how ids are handed
 * out, how volume changes reach buffers, and what Update, StopLoopingSounds and the enable
 * switches remove. The fixture routes the app-state query to a variable that tests change, puts a
 * 64-sample wave in the file store and adds it once. A system that was never initialised refuses
 * every sound and stream.
 */
#include "audio/sound_system.h"

#include <gtest/gtest.h>

#include "sound_test_support.h"

namespace {

using sound_test::ScopedSoundServices;

// 6 lets sounds play in these tests; -1, 1 and 3 are refused.
int32_t g_state = 6;
int32_t AppState() {
    return g_state;
}

class SoundSystemTest : public testing::Test {
protected:
    void SetUp() override {
        SoundMixer::SetOutputOpener(nullptr);
        g_state = 6;
        // ScopedSoundServices clears this query when it is built and when it is destroyed, so it
        // is set after the services exist.
        SetSoundAppStateQuery(&AppState);
        sound_test::Files()["beep.wav"] = sound_test::WaveFile(std::vector<int16_t>(64, 1000));
        ASSERT_EQ(system_.Init(nullptr, DSSCL_PRIORITY, 2, 22050, 16), 0);
        wave_ = system_.AddWave("beep.wav", 1.0f, 0.0f, 0);
    }

    ScopedSoundServices services_;
    SoundSystem system_;
    int32_t wave_ = -1;
};

TEST_F(SoundSystemTest, RefusesSoundsWhileLoadingOrWithoutWave) {
    // In every refused state Play returns -1, and so does a wave index that was never added;
    // nothing is counted.
    for (int32_t state : {-1, 1, 3}) {
        g_state = state;
        EXPECT_EQ(system_.Play(wave_, 0, -1, nullptr), -1) << "state " << state;
    }
    g_state = 6;
    EXPECT_EQ(system_.Play(99, 0, -1, nullptr), -1);
    EXPECT_EQ(system_.SoundCount(), 0u);
    EXPECT_GE(system_.Play(wave_, 0, -1, nullptr), 0);
}

TEST_F(SoundSystemTest, IdsCountAcrossSoundsAndStreams) {
    // Sounds and music streams draw from one counter, so ids run on by one across both.
    int32_t first = system_.Play(wave_, 0, -1, nullptr);
    EXPECT_EQ(system_.Play(wave_, 0, -1, nullptr), first + 1);
    EXPECT_EQ(system_.Play(wave_, 0, -1, nullptr), first + 2);
    EXPECT_EQ(system_.PlayMusic("none.ogg", 1, -1, nullptr), first + 3);
    EXPECT_EQ(system_.PlayMusic(nullptr, 1, -1, nullptr), first + 4);  // a null name makes a silent stream
    EXPECT_EQ(system_.PlayMusic("Song.Mp3", 1, -1, nullptr), first + 5);
    EXPECT_EQ(system_.MusicCount(), 3u);
    // Streams that fail to open are counted until the next Update drops them.
    system_.Update();  // none of the streams opened: all removed
    EXPECT_EQ(system_.MusicCount(), 0u);
    EXPECT_EQ(system_.GetMusic(first + 3), nullptr);
}

TEST_F(SoundSystemTest, VolumesClampAndApplyOnlyOnChange) {
    // Volume 500 gives -519 mB, as the curve does at factor 1.0.
    system_.SetSoundVolume(500);
    int32_t id = system_.Play(wave_, 1, -1, nullptr);
    LONG mB = 0;
    system_.GetSound(id)->GetBuffer()->GetVolume(&mB);
    EXPECT_EQ(mB, -519);
    // 1200 is kept as 1000, and the playing buffer moves to 0 mB.
    system_.SetSoundVolume(1200);
    EXPECT_EQ(system_.GetSoundVolume(), 1000);
    system_.GetSound(id)->GetBuffer()->GetVolume(&mB);
    EXPECT_EQ(mB, 0);
    // The buffer is set by hand, so the next step can show that setting an unchanged volume leaves
    // buffers alone.
    system_.GetSound(id)->GetBuffer()->SetVolume(-100);
    system_.SetSoundVolume(1000);  // unchanged: nothing is set
    system_.GetSound(id)->GetBuffer()->GetVolume(&mB);
    EXPECT_EQ(mB, -100);
    system_.SetMusicVolume(-5);
    EXPECT_EQ(system_.GetMusicVolume(), 0);
}

TEST_F(SoundSystemTest, FinishedSoundsGoAndLoopingOnesStop) {
    int32_t once = system_.Play(wave_, 0, -1, nullptr);
    int32_t looped = system_.Play(wave_, 1, -1, nullptr);
    // 128 frames outlast the 64-sample wave, so the one-shot sound has ended by the Update while
    // the looping one goes on.
    std::vector<int16_t> out(2 * 128);
    system_.GetDirectSound()->Mixer()->Mix(out.data(), 128);
    system_.Update();
    EXPECT_EQ(system_.GetSound(once), nullptr);
    EXPECT_NE(system_.GetSound(looped), nullptr);
    // Stopping looping sounds removes the last sound as well, leaving none.
    system_.StopLoopingSounds();
    EXPECT_EQ(system_.SoundCount(), 0u);
}

TEST_F(SoundSystemTest, DisablingStopsEverything) {
    system_.Play(wave_, 1, -1, nullptr);
    system_.PlayMusic("none.ogg", 1, -1, nullptr);
    // Disabling music drops every stream and refuses new ones; disabling sounds does the same for
    // sounds.
    system_.EnableMusic(0);
    EXPECT_EQ(system_.MusicCount(), 0u);
    EXPECT_EQ(system_.PlayMusic("none.ogg", 1, -1, nullptr), -1);
    system_.EnableSounds(0);
    EXPECT_EQ(system_.SoundCount(), 0u);
    EXPECT_EQ(system_.Play(wave_, 0, -1, nullptr), -1);
}

TEST(SoundSystemWithoutDevice, StaysMute) {
    ScopedSoundServices services;
    SoundSystem system;
    EXPECT_EQ(system.Play(system.AddWave("x.wav", 1, 0, 0), 0, -1, nullptr), -1);
    EXPECT_EQ(system.PlayMusic("x.ogg", 1, -1, nullptr), -1);
    EXPECT_EQ(system.Update(), 0);
    EXPECT_EQ(system.SetListenerOrientation(0, 0, 1, 0, 1, 0), E_FAIL);
}

}  // namespace
