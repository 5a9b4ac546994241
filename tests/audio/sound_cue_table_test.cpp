/*
 * Tests SoundCueTable, which reads a semicolon-separated cue table through the test file services,
 * builds variants for known cue names and registers their waves in the SoundSystem's bank. The
 * fixture places four small waves and the table text, sets a hook that counts music resets, then
 * calls Init and LoadSoundTable, so each test starts from a loaded table. Separate tests cover a
 * missing table and the check that keeps sound file names inside the program folder.
 */
#include "audio/sound_cue_table.h"

#include <gtest/gtest.h>

#include "audio/sound_system.h"
#include "sound_test_support.h"

namespace {

using sound_test::ScopedSoundServices;

// Times the music reset hook ran; the fixture zeroes it before loading, and loading is expected to
// raise it once.
int g_musicResets = 0;
void CountMusicReset() {
    ++g_musicResets;
}

std::vector<uint8_t> Csv(const std::string& text) {
    return {text.begin(), text.end()};
}

class SoundCueTableTest : public testing::Test {
protected:
    void SetUp() override {
        SoundMixer::SetOutputOpener(nullptr);
        for (const char* name :
             {"sound\\buy.wav", "sound\\happy1.wav", "sound\\happy2.wav", "sound\\click.wav"})
            sound_test::Files()[name] = sound_test::WaveFile(std::vector<int16_t>(32, 500));
        // Rows whose first field names no known cue, such as the header, the blank line and
        // no_such_cue, are expected to add nothing. A repeated cue name adds a variant to the cue
        // first seen. A row of one field, or one without its closing CR LF, is dropped.
        sound_test::Files()[kSoundTableFile] =
            Csv("cue;file;loop;positional;volume;pan;tag\r\n"
                "\r\n"
                "names;of;the;columns\r\n"
                "object_buy;buy.wav\r\n"
                "game_music;track1.ogg;1;0;0.8\r\n"
                "customer_happy_male;happy1.wav;;1;1.0;1.0;0\r\n"
                "no_such_cue;buy.wav\r\n"
                "customer_happy_male;happy2.wav;;1;1.0;1.0;1\r\n"
                "common_click\r\n"
                "default_click;click.wav;0;0;1.0;0\r\n"
                "default_type;click.wav;0;0;1.0;0\r\n"
                "default_slide;click.wav;0;0;0.5;0\r\n"
                "mouse_clear;\r\n"
                "game_music;track2.mp3\r\n"
                "menu_music;menu.ogg\r\n"
                "time_stop;buy.wav");  // no CR LF: not a row
        SoundCueTable::SetMusicResetHook(&CountMusicReset);
        g_musicResets = 0;
        ASSERT_EQ(system_.Init(nullptr, DSSCL_PRIORITY, 2, 22050, 16), 0);
        ASSERT_EQ(table_.LoadSoundTable(), 0);
    }
    void TearDown() override { SoundCueTable::SetMusicResetHook(nullptr); }

    // Members are built in order, so the services exist before system_, and table_, which is built
    // from system_, comes after it.
    ScopedSoundServices services_{7};
    SoundSystem system_;
    SoundCueTable table_{system_};
};

TEST_F(SoundCueTableTest, ReadsRowsVariantsAndDefaults) {
    EXPECT_EQ(g_musicResets, 1);
    // Order of first appearance: object_buy, game_music, customer_happy_male, default_click, default_type,
    // default_slide, mouse_clear, menu_music.
    EXPECT_EQ(table_.CueCount(), 8u);
    const SoundCue* buy = table_.GetCue(5);
    ASSERT_NE(buy, nullptr);
    ASSERT_EQ(buy->variants.size(), 1u);
    // The buy row gives only cue and file, so every other column shows its default: no loop,
    // positional, full volume, centre pan and tag -1, with the file put under sound\\.
    const CueVariant& v = *buy->variants[0];
    EXPECT_EQ(v.file, "sound\\buy.wav");
    EXPECT_EQ(v.loop, 0);
    EXPECT_EQ(v.positional, 1);
    EXPECT_EQ(v.volumeFactor, 1.0f);
    EXPECT_EQ(v.pan, 0.0f);
    EXPECT_EQ(v.tag, -1);
    EXPECT_GE(v.waveIndex, 0);

    EXPECT_EQ(table_.GetCue(16), nullptr);  // a single field is no row
    EXPECT_EQ(table_.GetCue(6), nullptr);   // the last line had no CR LF
    EXPECT_EQ(table_.GetCue(64), nullptr);
    EXPECT_EQ(SoundCueTable::CueIdFromName("customer_happy_male"), 55);
    EXPECT_EQ(SoundCueTable::CueIdFromName("Object_Buy"), -1);
    EXPECT_EQ(SoundCueTable::CueIdFromName(nullptr), -1);

    // An empty file field still gives a variant. It is backed by a bank wave of size 0 whose name
    // starts with UnknownWave; rfind at 0 tests that prefix.
    const SoundCue* clear = table_.GetCue(17);
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->variants[0]->hasFile);
    const WaveData* silent = system_.GetBank().GetWave(clear->variants[0]->waveIndex);
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(std::string(silent->GetName()).rfind("UnknownWave", 0), 0u);
    EXPECT_EQ(silent->GetSize(), 0);
}

TEST_F(SoundCueTableTest, SharesBankWavesWithEqualProperties) {
    // The first two click rows have equal columns and are expected to share one bank wave, found
    // again by the file's name. The third row differs in volume and gets its own wave.
    const int32_t click = table_.GetCue(22)->variants[0]->waveIndex;
    EXPECT_EQ(table_.GetCue(23)->variants[0]->waveIndex, click);
    EXPECT_NE(table_.GetCue(24)->variants[0]->waveIndex, click);
    EXPECT_EQ(system_.GetBank().IndexOfName("sound\\click.wav"), click);
    EXPECT_EQ(table_.GetCue(1)->variants[0]->waveIndex, -1);  // music cues get no wave
}

TEST_F(SoundCueTableTest, MusicVariants) {
    // Music variants keep row order. The volume column gives 0.8, an out-of-range variant falls
    // back to 1.0, and with previous 1 the pick is 0 every time.
    EXPECT_STREQ(table_.GetMusicVariantFile(1, 0), "sound\\track1.ogg");
    EXPECT_STREQ(table_.GetMusicVariantFile(1, 1), "sound\\track2.mp3");
    EXPECT_EQ(table_.GetMusicVariantFile(1, 2), nullptr);
    EXPECT_FLOAT_EQ(table_.GetMusicVariantVolume(1, 0), 0.8f);
    EXPECT_FLOAT_EQ(table_.GetMusicVariantVolume(1, 5), 1.0f);
    EXPECT_EQ(table_.PickMusicVariant(0, -1), 0);  // one variant
    for (int i = 0; i < 20; ++i) EXPECT_EQ(table_.PickMusicVariant(1, 1), 0);
}

struct ChoiceCase {
    int32_t tag;
    int32_t strict;
    bool plays;
    const char* onlyFile;  // when set, the only file that may be chosen
};

TEST_F(SoundCueTableTest, PlayCueChoosesByTagAndStrictFlag) {
    // Cue 55 has happy1 at tag 0 and happy2 at tag 1, so a matching tag picks that file. An
    // unknown tag plays nothing when strict and any variant when not, and tag -1 plays any variant
    // even when strict.
    const ChoiceCase cases[] = {
        {.tag = 1, .strict = 1, .plays = true, .onlyFile = "sound\\happy2.wav"},
        {.tag = 0, .strict = 0, .plays = true, .onlyFile = "sound\\happy1.wav"},
        {.tag = 2, .strict = 1, .plays = false, .onlyFile = nullptr},
        {.tag = 2, .strict = 0, .plays = true, .onlyFile = nullptr},
        {.tag = -1, .strict = 1, .plays = true, .onlyFile = nullptr},
    };
    for (const ChoiceCase& c : cases) {
        for (int round = 0; round < 8; ++round) {
            int32_t wave = table_.GetCueSoundId(55, c.tag, c.strict);
            int32_t id = table_.PlayCue(55, 0.0f, 0.0f, 0.0f, -1, c.tag, c.strict);
            EXPECT_EQ(id >= 0, c.plays) << "tag " << c.tag << " strict " << c.strict;
            EXPECT_EQ(wave >= 0, c.plays);
            if (c.onlyFile) {
                EXPECT_STREQ(system_.GetBank().GetWave(wave)->GetName(), c.onlyFile);
            }
            if (id >= 0) {
                LONG pan = 0;
                system_.GetSound(id)->GetBuffer()->GetPan(&pan);
                EXPECT_EQ(pan, -10000);  // positional, pan strength 1, at the left edge
            }
        }
    }
    system_.SetSoundVolume(0);
    EXPECT_EQ(table_.PlayCue(5, 400, 0, 0, -1, -1, 0), -1);
}

TEST_F(SoundCueTableTest, SeededDrawsAreRepeatable) {
    auto draws = [&] {
        std::vector<int32_t> picks;
        for (int i = 0; i < 12; ++i) picks.push_back(table_.GetCueSoundId(55, -1, 0));
        return picks;
    };
    // Resetting the random state to the same seed must give the same twelve picks, and not all of
    // them the same variant.
    sound_test::RandState() = 42;
    std::vector<int32_t> first = draws();
    sound_test::RandState() = 42;
    EXPECT_EQ(draws(), first);
    EXPECT_NE(std::count(first.begin(), first.end(), first[0]), 12);  // both variants come up
}

TEST(SoundCueTableMissing, NoFileLeavesEveryCueEmpty) {
    ScopedSoundServices services;
    SoundSystem system;
    SoundCueTable table(system);
    // With no table file, loading still succeeds and every lookup reports nothing.
    EXPECT_EQ(table.LoadSoundTable(), 0);
    EXPECT_EQ(table.CueCount(), 0u);
    EXPECT_EQ(table.PickMusicVariant(0, -1), -1);
    EXPECT_EQ(table.GetCueSoundId(5, -1, 0), -1);
}

TEST(SoundFileNames, StayInsideTheProgramFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"sound\\buy.wav", "sound/buy.wav"},
        {"a/./b.ogg", "a/b.ogg"},
        {"sound\\..\\..\\x", ""},
        {"/etc/passwd", ""},
        {"C:\\x.wav", ""},
        {"", ""},
        {"sound\\\\x.wav", "sound/x.wav"},
    };
    // Backslashes become slashes, and . parts and doubled separators drop out. Names that climb
    // out with .., start from the root or a drive, or are empty give an empty path.
    for (const auto& [name, expected] : cases) EXPECT_EQ(SafeRelativeSoundPath(name), expected) << name;
}

}  // namespace
