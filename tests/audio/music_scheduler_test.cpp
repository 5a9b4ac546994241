/*
 * Drives MusicScheduler against a fake playback whose streams run on a millisecond clock that the
 * test advances by hand. Each Frame builds a MusicFrame and calls Step once, and RunUntil repeats
 * 40 ms steps. Volumes, ramps, fades and cross-fades are then read back from the fake after the
 * scheduler has set them. The fake records every started file and every stop, pause and resume
 * call, so tests can check what was played. OnStateChange, FadeAgainst and StopEverything are
 * called directly.
 */
#include "audio/music_scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/app_state.h"

namespace {

// Streams that play along a fake millisecond clock; every call is recorded.
class FakeMusicPlayback : public MusicPlayback {
public:
    // One started stream: its file, its length in seconds, the clock time it started at and the
    // last volume the scheduler set.
    struct Stream {
        std::string file;
        float length = 0.0f;
        uint32_t startMs = 0;
        int32_t volume = 0;
    };

    int32_t GetMusicVolume() override { return musicVolume; }
    int32_t IsMusicEnabled() override { return musicEnabled; }
    int32_t PlayMusic(const char* file) override {
        const int32_t id = nextId++;
        Stream s;
        s.file = file ? file : "";
        // Files without an entry in lengths play for 30 s.
        s.length = lengths.count(s.file) ? lengths[s.file] : 30.0f;
        s.startMs = nowMs;
        s.volume = musicVolume;
        streams[id] = s;
        played.push_back(s.file);
        return id;
    }
    bool StreamExists(int32_t id) override { return streams.count(id) != 0; }
    float GetLength(int32_t id) override { return streams.at(id).length; }
    float GetPosition(int32_t id) override {
        const Stream& s = streams.at(id);
        // Position is the elapsed time folded by the length, so it drops back near zero when a
        // track wraps: started at 1000 ms with length 20, at 21040 ms it reads 20.04 mod 20 =
        // 0.04.
        return std::fmod(static_cast<float>(nowMs - s.startMs) / 1000.0f, s.length);
    }
    void SetVolume(int32_t id, int32_t volume) override { streams.at(id).volume = volume; }
    void StopMusic(int32_t id) override { streams.erase(id); }
    void StopAllMusic() override {
        streams.clear();
        ++stopAllMusicCalls;
    }
    void StopAllSounds() override { calls.push_back("StopAllSounds"); }
    void PauseAllSounds() override { calls.push_back("PauseAllSounds"); }
    void ResumeAllSounds() override { calls.push_back("ResumeAllSounds"); }
    // Steps to the variant after previous, so previous -1 with two files gives 0 and the first
    // game track is game1. An empty list gives -1 and a single file always gives 0.
    int32_t PickVariant(int32_t selector, int32_t previous) override {
        const int32_t count = static_cast<int32_t>(files[selector].size());
        if (count == 0) return -1;
        if (count == 1) return 0;
        return (previous + 1) % count;
    }
    const char* VariantFile(int32_t selector, int32_t variant) override {
        // Out-of-range variants give null instead of a name.
        if (variant < 0 || variant >= static_cast<int32_t>(files[selector].size())) return nullptr;
        return files[selector][static_cast<size_t>(variant)].c_str();
    }
    float VariantVolume(int32_t, int32_t) override { return variantVolume; }
    int32_t RandomInt(int32_t) override { return randomValue; }

    int32_t Volume(int32_t id) const { return streams.at(id).volume; }

    // Each stream's start time and position are measured against this clock, which only the test
    // moves.
    uint32_t nowMs = 1000;
    int32_t musicVolume = 1000;
    int32_t musicEnabled = 1;
    int32_t randomValue = 0;
    float variantVolume = 1.0f;
    int32_t nextId = 1;
    int32_t stopAllMusicCalls = 0;
    std::map<int32_t, Stream> streams;
    std::map<std::string, float> lengths;
    // Selector 0 is the menu list and selector 1 the game list, as the menu and game tests expect.
    std::vector<std::string> files[2] = {{"sound\\menu.ogg"}, {"sound\\game1.ogg", "sound\\game2.ogg"}};
    std::vector<std::string> played;
    std::vector<std::string> calls;
};

class MusicSchedulerTest : public ::testing::Test {
protected:
    // Runs frames of 40 ms until the clock reaches `untilMs` (the last frame lands on it).
    void RunUntil(uint32_t untilMs, bool menu) {
        // No frame runs when the clock is already at untilMs. The target is met exactly only when
        // the gap is a multiple of 40 ms, as every gap in these tests is.
        while (playback.nowMs < untilMs) {
            playback.nowMs += 40;
            Frame(menu);
        }
    }
    void Frame(bool menu) {
        MusicFrame frame;
        frame.appState = kStateRunning;
        frame.menuScreenOpen = menu;
        frame.frameScale = 1.0f;
        scheduler.Step(frame);
    }

    FakeMusicPlayback playback;
    MusicScheduler scheduler{playback};
};

// Volume is the variant volume times the music volume, 0.8 × 1000 = 800. It is held at 0 for two
// seconds and then raised linearly: at 3 s it is (3 − 2) / 4 × 800 = 200.
TEST_F(MusicSchedulerTest, FirstTrackRampsFromSilenceAtTwoSecondsToFullAtSix) {
    playback.variantVolume = 0.8f;
    Frame(true);  // starts at position 0
    const int32_t id = scheduler.GetCurrentStream();
    ASSERT_NE(id, -1);
    EXPECT_EQ(playback.played.front(), "sound\\menu.ogg");
    EXPECT_EQ(scheduler.GetCurrentLoops(), 1) << "menu music: RandomInt(2) + 1";
    const struct {
        uint32_t atMs;
        int32_t volume;
    } cases[] = {{1000, 0}, {2000, 0}, {3000, 200}, {4000, 400}, {5000, 600}, {6000, 800}};
    const uint32_t start = playback.nowMs;
    for (const auto& c : cases) {
        RunUntil(start + c.atMs, true);
        EXPECT_NEAR(playback.Volume(id), c.volume, 1) << "at " << c.atMs << " ms";
    }
    EXPECT_EQ(scheduler.HasFirstStartRamp(), 1);
    RunUntil(start + 6040, true);
    EXPECT_EQ(scheduler.HasFirstStartRamp(), 0) << "past 6 s the ramp ends";
    EXPECT_NEAR(playback.Volume(id), 800, 1);
}

TEST_F(MusicSchedulerTest, LeavingTheMenusFadesOutThenStartsGameMusicWithTheSwitchRamp) {
    scheduler.SwitchReset();
    Frame(true);
    const int32_t menuId = scheduler.GetCurrentStream();
    RunUntil(playback.nowMs + 8000, true);
    ASSERT_EQ(playback.Volume(menuId), 1000);

    // Counts 40 ms frames until the menu stream is gone, checking that its volume falls on each
    // one; the 100 cap keeps a fade that never ends from hanging the test.
    int32_t frames = 0;
    int32_t previous = playback.Volume(menuId);
    while (playback.StreamExists(menuId) && frames < 100) {
        playback.nowMs += 40;
        Frame(false);
        ++frames;
        if (playback.StreamExists(menuId)) {
            EXPECT_LT(playback.Volume(menuId), previous) << "frame " << frames;
            previous = playback.Volume(menuId);
        }
    }
    EXPECT_GE(frames, 25);
    EXPECT_LE(frames, 27) << "a fade lasts about a second of 40 ms frames";
    EXPECT_EQ(scheduler.GetCurrentStream(), -1);
    EXPECT_EQ(scheduler.IsFading(), 0);
    EXPECT_EQ(scheduler.HasSwitchRamp(), 1);

    // The game track starts on the frame after the fade, at volume 0. The switch ramp then reaches
    // half of 1000 after 2 s and all of it after 4 s.
    playback.nowMs += 40;
    Frame(false);
    const int32_t gameId = scheduler.GetCurrentStream();
    ASSERT_NE(gameId, -1);
    EXPECT_EQ(playback.streams.at(gameId).file, "sound\\game1.ogg");
    EXPECT_EQ(playback.Volume(gameId), 0);
    const uint32_t start = playback.nowMs;
    RunUntil(start + 2000, false);
    EXPECT_NEAR(playback.Volume(gameId), 500, 1);
    RunUntil(start + 4000, false);
    EXPECT_NEAR(playback.Volume(gameId), 1000, 1);
}

// With a 20 s track the next one starts at 20 − 4 = 16 s. Over those four seconds the old volume
// falls and the new one rises by 250 each second. When the old track wraps at 20 s it is stopped
// and the new one becomes current.
TEST_F(MusicSchedulerTest, GameTrackCrossFadesIntoAnotherFourSecondsBeforeItsEnd) {
    playback.lengths["sound\\game1.ogg"] = 20.0f;
    playback.lengths["sound\\game2.ogg"] = 20.0f;
    scheduler.SwitchReset();
    Frame(false);
    const int32_t first = scheduler.GetCurrentStream();
    const uint32_t start = playback.nowMs;
    ASSERT_EQ(scheduler.GetCurrentLoops(), 0);

    RunUntil(start + 15960, false);
    EXPECT_EQ(scheduler.GetNextStream(), -1);
    RunUntil(start + 16000, false);
    const int32_t second = scheduler.GetNextStream();
    ASSERT_NE(second, -1) << "the next track starts on crossing length - 4";
    EXPECT_EQ(playback.streams.at(second).file, "sound\\game2.ogg") << "a different track";

    const struct {
        uint32_t atMs;
        int32_t oldVolume;
        int32_t newVolume;
    } cases[] = {{17000, 750, 250}, {18000, 500, 500}, {19000, 250, 750}};
    for (const auto& c : cases) {
        RunUntil(start + c.atMs, false);
        EXPECT_NEAR(playback.Volume(first), c.oldVolume, 1) << c.atMs;
        EXPECT_NEAR(playback.Volume(second), c.newVolume, 1) << c.atMs;
    }
    RunUntil(start + 20040, false);
    EXPECT_FALSE(playback.StreamExists(first)) << "the old track is stopped when it wraps";
    EXPECT_EQ(scheduler.GetCurrentStream(), second);
    EXPECT_EQ(scheduler.GetNextStream(), -1);
}

// RandomInt returning 1 gives one extra loop, so the first pass to 10 s has no cross-fade. The
// loop count drops to 0 as the track wraps, and the cross-fade comes at 10 + (10 − 4) = 16 s.
TEST_F(MusicSchedulerTest, TrackWithOneLoopPlaysTwiceBeforeTheCrossFade) {
    playback.lengths["sound\\game1.ogg"] = 10.0f;
    playback.randomValue = 1;
    scheduler.SwitchReset();
    Frame(false);
    const uint32_t start = playback.nowMs;
    ASSERT_EQ(scheduler.GetCurrentLoops(), 1);
    RunUntil(start + 8000, false);
    EXPECT_EQ(scheduler.GetNextStream(), -1) << "no cross-fade on the first pass";
    RunUntil(start + 10040, false);
    EXPECT_EQ(scheduler.GetCurrentLoops(), 0);
    RunUntil(start + 16000, false);
    EXPECT_NE(scheduler.GetNextStream(), -1);
}

// With one variant the pick returns the same file, so at 10 − 4 = 6 s the same track is started
// again as the next stream.
TEST_F(MusicSchedulerTest, SingleVariantCuePlaysItselfAgain) {
    playback.files[1] = {"sound\\only.ogg"};
    playback.lengths["sound\\only.ogg"] = 10.0f;
    scheduler.SwitchReset();
    Frame(false);
    RunUntil(playback.nowMs + 6000, false);
    ASSERT_NE(scheduler.GetNextStream(), -1);
    EXPECT_EQ(playback.played, (std::vector<std::string>{"sound\\only.ogg", "sound\\only.ogg"}));
}

TEST_F(MusicSchedulerTest, NoStreamRunsAtMusicVolumeZeroAndRaisingItStartsWithTheSwitchRamp) {
    // At music volume 0 no stream starts, and each of the five frames calls StopAllMusic once.
    // Raising the volume to 600 starts music on the switch ramp, at half of 600 after 2 s.
    playback.musicVolume = 0;
    for (int i = 0; i < 5; ++i) {
        playback.nowMs += 40;
        Frame(true);
    }
    EXPECT_TRUE(playback.played.empty());
    EXPECT_EQ(playback.stopAllMusicCalls, 5);
    EXPECT_EQ(scheduler.HasSwitchRamp(), 1);

    playback.musicVolume = 600;
    playback.nowMs += 40;
    Frame(true);
    const int32_t id = scheduler.GetCurrentStream();
    ASSERT_NE(id, -1);
    RunUntil(playback.nowMs + 2000, true);
    EXPECT_NEAR(playback.Volume(id), 300, 1);
}

TEST_F(MusicSchedulerTest, NothingRunsOutsideTheRunningStateOrWhileInactiveOrDisabled) {
    const struct {
        int32_t state;
        bool active;
        int32_t enabled;
        bool blocked;
    } cases[] = {{1, true, 1, false},
                 {3, true, 1, false},
                 {6, false, 1, false},
                 {6, true, 0, false},
                 {6, true, 1, true}};
    // Each case gets its own fake and scheduler, so no earlier step leaves a stream or a recorded
    // call behind.
    for (const auto& c : cases) {
        FakeMusicPlayback fake;
        fake.musicEnabled = c.enabled;
        MusicScheduler s(fake);
        MusicFrame frame;
        frame.appState = c.state;
        frame.windowActive = c.active;
        frame.startBlocked = c.blocked;
        s.Step(frame);
        EXPECT_TRUE(fake.played.empty()) << "state " << c.state;
        EXPECT_EQ(fake.stopAllMusicCalls, 0);
    }
}

TEST_F(MusicSchedulerTest, StateChangesStopPauseOrStartMusicByClass) {
    const struct {
        int32_t from;
        int32_t to;
        std::vector<std::string> calls;
        int32_t stops;
        bool menuMusic;
    } cases[] = {
        {6, 3, {"StopAllSounds"}, 1, false},   {-1, 1, {"StopAllSounds"}, 1, false},
        {1, 6, {"ResumeAllSounds"}, 1, false}, {6, 6, {}, 0, false},
        {6, 2, {"PauseAllSounds"}, 1, true},   {2, 4, {}, 0, false},
    };
    // Each transition runs on fresh objects; the last column says whether the first played file
    // must be music01.ogg.
    for (const auto& c : cases) {
        FakeMusicPlayback fake;
        MusicScheduler s(fake);
        s.OnStateChange(c.from, c.to);
        EXPECT_EQ(fake.calls, c.calls) << c.from << " -> " << c.to;
        EXPECT_EQ(fake.stopAllMusicCalls, c.stops) << c.from << " -> " << c.to;
        EXPECT_EQ(!fake.played.empty() && fake.played[0] == "music01.ogg", c.menuMusic);
    }
}

TEST_F(MusicSchedulerTest, ALoadingScreenFadesTheMusicAgainstItsOwnFadeInThenStopsEverything) {
    playback.variantVolume = 0.8f;
    Frame(true);
    const int32_t id = scheduler.GetCurrentStream();
    const struct {
        float alpha;
        int32_t volume;
    } cases[] = {{0.0f, 800}, {0.25f, 600}, {1.0f, 0}};
    for (const auto& c : cases) {
        // FadeAgainst scales the stream's volume by one minus alpha: 800 × (1 − 0.25) = 600, and
        // alpha 1 gives 0.
        scheduler.FadeAgainst(c.alpha);
        EXPECT_EQ(playback.Volume(id), c.volume) << c.alpha;
    }
    // StopEverything forgets both streams, empties the fake's streams and calls StopAllSounds just
    // once.
    scheduler.StopEverything();
    EXPECT_EQ(scheduler.GetCurrentStream(), -1);
    EXPECT_EQ(scheduler.GetNextStream(), -1);
    EXPECT_TRUE(playback.streams.empty());
    EXPECT_EQ(playback.calls, (std::vector<std::string>{"StopAllSounds"}));
    scheduler.FadeAgainst(0.5f);  // no stream left: nothing to touch
}

}  // namespace
