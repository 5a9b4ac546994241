/*
 * Checks how a played sound turns volume, volume factor and screen position into its buffer's
 * volume and pan, and how pause, resume and the end callback behave inside a SoundSystem. The
 * curve tests call VolumeToMillibels directly with tables of input and expected millibels. The
 * instance tests go through a fixture that puts a short constant wave in the in-memory file store
 * and initialises a stereo 16-bit system. Each of them adds a wave, plays it, then either reads
 * the buffer's settings or pulls mixed samples straight from the mixer.
 */
#include "audio/sound_instance.h"

#include <gtest/gtest.h>

#include <limits>

#include "audio/sound_system.h"
#include "sound_test_support.h"

namespace {

using sound_test::ScopedSoundServices;

// One table row: a volume (1000 is full in these rows), the factor applied with it, and the
// expected millibels.
struct CurveCase {
    int32_t volume;
    float factor;
    int32_t mB;
};

TEST(SoundVolumeCurve, MapsVolumesOntoMillibels) {
    // Full volume gives 0 mB, 0 gives -10000 (silent), and 1500 stays at 0. Volume 500 at factor
    // 2.0 also reaches 0, as 1000 does at factor 1.0.
    const CurveCase cases[] = {
        {10, 1.0f, -5555}, {100, 1.0f, -2015}, {250, 1.0f, -1107}, {500, 1.0f, -519}, {750, 1.0f, -208},
        {999, 1.0f, -3},   {1000, 1.0f, 0},    {0, 1.0f, -10000},  {1500, 1.0f, 0},   {500, 2.0f, 0},
    };
    // The message names the volume and factor, so a failing row can be found in the table.
    for (const CurveCase& c : cases)
        EXPECT_EQ(VolumeToMillibels(c.volume, c.factor), c.mB)
            << "volume " << c.volume << " factor " << c.factor;
}

// The sound table's volume field read as a negative, huge or infinite factor, or as no number.
TEST(SoundVolumeCurve, FactorsFromADamagedTableStayBetweenSilentAndFull) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Negative, minus-infinite, zero and not-a-number factors all give -10000, even at full
    // volume. A huge or infinite factor gives 0, even for volume 10.
    const CurveCase cases[] = {
        {1000, -1.0f, -10000}, {500, -inf, -10000}, {1000, nan, -10000}, {0, nan, -10000},
        {1000, 1e30f, 0},      {10, inf, 0},        {500, 0.0f, -10000},
    };
    for (const CurveCase& c : cases)
        EXPECT_EQ(VolumeToMillibels(c.volume, c.factor), c.mB)
            << "volume " << c.volume << " factor " << c.factor;
}

// Services are set up before the system and Mix is driven by hand, so every sample the tests see
// comes from Pull.
class SoundInstanceTest : public testing::Test {
protected:
    void SetUp() override {
        // The opener is static on SoundMixer, so it is cleared before Init to keep an earlier
        // test's setting out of this one.
        SoundMixer::SetOutputOpener(nullptr);
        // Eight mono samples of 10000: at full volume and centre pan, each mixed sample equals
        // 10000, and the wave ends after eight frames.
        sound_test::Files()["center.wav"] = sound_test::WaveFile(std::vector<int16_t>(8, 10000));
        ASSERT_EQ(system_.Init(nullptr, DSSCL_PRIORITY, 2, 22050, 16), 0);
    }
    // The system is stereo, so each frame holds two interleaved samples, left then right.
    std::vector<int16_t> Pull(size_t frames) {
        std::vector<int16_t> out(frames * 2);
        system_.GetDirectSound()->Mixer()->Mix(out.data(), frames);
        return out;
    }

    // Members are built in declaration order, so the file store and services are in place before
    // the system and outlive it.
    ScopedSoundServices services_;
    SoundSystem system_;
};

// A screen x, the wave's pan from the sound table, the positional flag, g_soundPanFactor, and the
// expected buffer pan in -10000..10000.
struct PanCase {
    float x;
    float wavePan;
    int32_t positional;
    float panFactor;
    LONG pan;
};

TEST_F(SoundInstanceTest, PanFollowsScreenPosition) {
    // A wave pan that is no number (a damaged sound table's field) plays in the middle.
    const float noNumber = std::numeric_limits<float>::quiet_NaN();
    // Positional rows at pan factor 0 map x 0, 200, 400 and 1200 to -10000, -5000, 0 and 10000.
    // Pan factor 1.0 halves x 0 to -5000. Non-positional rows use the wave pan times 10000 (0.3
    // gives 3000), and -2.0 stays at -10000.
    const PanCase cases[] = {
        {0.0f, 1.0f, 1, 0.0f, -10000},  {400.0f, 1.0f, 1, 0.0f, 0},      {1200.0f, 1.0f, 1, 0.0f, 10000},
        {200.0f, 1.0f, 1, 0.0f, -5000}, {200.0f, -0.5f, 1, 0.0f, -2500}, {0.0f, 1.0f, 1, 1.0f, -5000},
        {0.0f, 0.0f, 1, 0.0f, 0},       {0.0f, 0.3f, 0, 0.0f, 3000},     {700.0f, -2.0f, 0, 0.0f, -10000},
        {700.0f, noNumber, 0, 0.0f, 0}, {700.0f, noNumber, 1, 0.0f, 0},
    };
    for (const PanCase& c : cases) {
        // The global is read while the sound is placed, so it is set before each row's Play and
        // SetPosition.
        g_soundPanFactor = c.panFactor;
        // Every row adds another wave; earlier rows' waves and sounds stay in the system.
        int32_t wave = system_.AddWave("center.wav", 1.0f, c.wavePan, c.positional);
        int32_t id = system_.Play(wave, 0, 1000, nullptr);
        SoundInstance* s = system_.GetSound(id);
        ASSERT_NE(s, nullptr);
        s->SetPosition(c.x, 0, 0);
        LONG pan = 0;
        s->GetBuffer()->GetPan(&pan);
        EXPECT_EQ(pan, c.pan) << "x " << c.x << " wave pan " << c.wavePan << " positional " << c.positional;
    }
}

// At x 1200 the pan is hard right, so the full-volume sample 10000 reaches only the right channel.
TEST_F(SoundInstanceTest, MixedSamplesCarryVolumeAndPan) {
    int32_t wave = system_.AddWave("center.wav", 1.0f, 1.0f, 1);
    int32_t id = system_.Play(wave, 0, 1000, nullptr);
    system_.GetSound(id)->SetPosition(1200, 0, 0);  // hard right
    std::vector<int16_t> out = Pull(1);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 10000);
}

// Pausing does not count: two Pause calls are undone by one Resume.
TEST_F(SoundInstanceTest, PauseTwiceResumeOnceAndEndCallbacks) {
    int32_t wave = system_.AddWave("center.wav", 1.0f, 0.0f, 0);
    int calls = 0;
    // A callback returning 0 keeps the finished sound, and it is called again on every later
    // Update.
    int32_t id = system_.Play(wave, 0, 1000, [&calls](SoundInstance*) {
        ++calls;
        return 0;
    });
    SoundInstance* s = system_.GetSound(id);
    s->Pause();
    s->Pause();
    EXPECT_EQ(system_.Update(), 0);
    EXPECT_NE(system_.GetSound(id), nullptr);  // paused: kept
    EXPECT_EQ(Pull(1)[0], 0);                  // and silent
    s->Resume();
    EXPECT_EQ(s->IsPlaying(), 1);
    EXPECT_EQ(Pull(1)[0], 10000);
    // Sixteen frames run past the seven frames left of the eight-frame wave, so the next Update
    // sees the sound ended.
    Pull(16);  // plays out
    system_.Update();
    system_.Update();
    EXPECT_EQ(calls, 2);  // the callback keeps it and is asked again every update
    EXPECT_NE(system_.GetSound(id), nullptr);
}

// A wave whose file is missing still yields an id, with no buffer behind it, and the first Update
// removes it.
TEST_F(SoundInstanceTest, SilentWaveStillGetsAnIdAndGoesAtFirstUpdate) {
    int32_t wave = system_.AddWave("missing.wav", 1.0f, 0.0f, 0);
    int32_t id = system_.Play(wave, 0, -1, nullptr);
    ASSERT_GE(id, 0);
    EXPECT_EQ(system_.GetSound(id)->GetBuffer(), nullptr);
    system_.Update();
    EXPECT_EQ(system_.GetSound(id), nullptr);
}

}  // namespace
