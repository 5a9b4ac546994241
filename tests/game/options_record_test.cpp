/*
 * Tests OptionsRecord's 32-byte settings record and how it applies the cursor option through the
 * showSystemCursor data hook. CursorSpy swaps that hook for one that logs each call, so the tests
 * can check that construction and Read show the system cursor only when the custom cursor is off,
 * and that Read holds volumes and the extra flag to valid values.
 */
#include "game/options_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "game/data_hooks.h"

namespace {

std::vector<int32_t> g_cursorCalls;

// Must be installed before the record is constructed, because the constructor already calls the
// hook; the destructor resets all data hooks.
struct CursorSpy {
    CursorSpy() {
        g_cursorCalls.clear();
        GetDataHooks().showSystemCursor = [](int32_t show) { g_cursorCalls.push_back(show); };
    }
    ~CursorSpy() { ResetDataHooks(); }
};

// Builds a record in the order Read takes it: four display words, music and sound volumes, then
// the cursor and extra words.
std::vector<uint8_t> Record(int32_t cursor, float music, float sound, int32_t extra) {
    ByteWriter w;
    for (int32_t v : {1, 0, 1, 5}) w.I32(v);  // full screen, adapter 0, its reference device, mode 5
    w.F32(music);
    w.F32(sound);
    w.I32(cursor);
    w.I32(extra);
    return std::move(w.Bytes());
}

}  // namespace

TEST(OptionsRecord, DefaultsHideTheSystemCursor) {
    CursorSpy spy;
    OptionsRecord o;
    EXPECT_EQ(g_cursorCalls, std::vector<int32_t>{0});
    EXPECT_EQ(o.fullscreen_, -1);
    EXPECT_EQ(o.mode_, -1);
    EXPECT_EQ(o.customCursor_, 1);
    EXPECT_EQ(o.extraFlag_, 1);
    EXPECT_EQ(o.musicVolume_, 1.0f);
    ByteWriter w;
    o.Write(&w);
    EXPECT_EQ(w.Size(), 32u);
    EXPECT_EQ(o.Write(nullptr), S_OK);
}

TEST(OptionsRecord, ReadKeepsVolumesSaneAndAppliesTheCursor) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        int32_t cursor;
        float music, sound;
        int32_t extra;
        float wantMusic, wantSound;
        int32_t wantExtra, shown;
    } cases[] = {
        {1, 0.25f, 0.75f, 0, 0.25f, 0.75f, 0, 0},
        {0, 2.0f, -1.0f, 7, 1.0f, 0.0f, 1, 1},
        {5, nan, -nan, -3, 1.0f, 1.0f, 1, 0},
        {0, tiny, 1.0f, 1, tiny, 1.0f, 1, 1},
        {1, -0.0f, std::numeric_limits<float>::infinity(), 0, -0.0f, 1.0f, 0, 0},
    };
    // Volumes outside 0..1 clamp, NaN and infinity read as 1, and tiny or -0.0 values stay bit for
    // bit; any extra value but 0 reads as 1; the system cursor is shown only when the cursor word
    // is 0.
    for (const Case& c : cases) {
        CursorSpy spy;
        OptionsRecord o;
        // Cleared after construction so only the call Read makes is counted.
        g_cursorCalls.clear();
        std::vector<uint8_t> bytes = Record(c.cursor, c.music, c.sound, c.extra);
        ByteReader r(bytes);
        EXPECT_EQ(o.Read(&r), S_OK);
        EXPECT_EQ(o.fullscreen_, 1);
        EXPECT_EQ(o.mode_, 5);
        uint32_t gotBits, wantBits;
        // Bits are compared because -0.0f equals 0.0f under ==.
        std::memcpy(&gotBits, &o.musicVolume_, 4);
        std::memcpy(&wantBits, &c.wantMusic, 4);
        EXPECT_EQ(gotBits, wantBits) << "music " << c.music;
        EXPECT_EQ(o.soundVolume_, c.wantSound) << "sound " << c.sound;
        EXPECT_EQ(o.extraFlag_, c.wantExtra);
        EXPECT_EQ(g_cursorCalls, std::vector<int32_t>{c.shown});

        // Writing and reading again must keep the normalised volume's exact bits.
        ByteWriter w;
        o.Write(&w);
        OptionsRecord again;
        ByteReader r2(w.Bytes());
        again.Read(&r2);
        EXPECT_EQ(std::memcmp(&again.musicVolume_, &o.musicVolume_, 4), 0);
    }
}

// Without a stream Read leaves every field as constructed and still applies customCursor_, here 0,
// so the cursor is shown.
TEST(OptionsRecord, ReadWithoutAStreamOnlyAppliesTheCursor) {
    CursorSpy spy;
    OptionsRecord o;
    o.customCursor_ = 0;
    g_cursorCalls.clear();
    o.Read(nullptr);
    EXPECT_EQ(g_cursorCalls, std::vector<int32_t>{1});
    EXPECT_EQ(o.fullscreen_, -1);
}

TEST(OptionsRecord, SoftwareCursorOptionFollowsTheGlobalRecord) {
    // g_options is global, so its cursor value is saved and restored around the check.
    const int32_t saved = g_options.customCursor_;
    for (int32_t value : {0, 1}) {
        g_options.customCursor_ = value;
        EXPECT_EQ(GetSoftwareCursorOption(), value);
    }
    g_options.customCursor_ = saved;
}
