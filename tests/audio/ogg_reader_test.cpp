#include "audio/ogg_reader.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include "audio/ogg_stream.h"
#include "audio/sound_system.h"
#include "audio/wave_data.h"
#include "platform/sound/ogg_vorbis_encoder.h"
#include "sound_test_support.h"
#include "temp_folder.h"

namespace {

using sound_test::ScopedSoundServices;

// One second of stereo tone at 22050 Hz, encoded here.
void AddSecondOfOgg(const char* name) {
    std::vector<int16_t> pcm = sound_test::Tone(22050, 2, 22050);
    sound_test::Files()[name] = EncodeOggVorbis(pcm.data(), 22050, 2, 22050, 0.3f);
}

// The file with its last page's granule position (the stream's length in frames) set to `frames` and the
// page's checksum made right again, as a tool that writes a wrong length leaves it.
std::vector<uint8_t> WithClaimedFrames(std::vector<uint8_t> bytes, uint64_t frames) {
    size_t at = 0, last = 0;
    while (at + 27 <= bytes.size()) {
        last = at;
        const size_t segments = bytes[at + 26];
        at += 27 + segments;
        for (size_t i = 0; i < segments; ++i) at += bytes[last + 27 + i];
    }
    for (int i = 0; i < 8; ++i) bytes[last + 6 + i] = static_cast<uint8_t>(frames >> (8 * i));
    ogg_page page{};
    page.header = bytes.data() + last;
    page.header_len = 27 + bytes[last + 26];
    page.body = page.header + page.header_len;
    page.body_len = static_cast<long>(at - last) - page.header_len;
    ogg_page_checksum_set(&page);
    return bytes;
}

TEST(OggReader, LengthAndReadsWithAndWithoutLooping) {
    ScopedSoundServices services;
    AddSecondOfOgg("tone.ogg");
    OggReader reader;
    ASSERT_EQ(reader.Open("tone.ogg"), 0);
    EXPECT_EQ(reader.GetTotalBytes(), 88200);
    EXPECT_FLOAT_EQ(reader.GetLength(), 1.0f);
    EXPECT_EQ(reader.GetFormat().nBlockAlign, 4);

    std::vector<uint8_t> whole(100000, 0xEE);
    EXPECT_EQ(reader.Read(whole.data(), 100000, 0), 100000);
    for (size_t i = 88200; i < 100000; ++i) ASSERT_EQ(whole[i], 0) << "byte " << i;

    reader.Rewind();
    std::vector<uint8_t> looped(100000, 0xEE);
    EXPECT_EQ(reader.Read(looped.data(), 100000, 1), 100000);
    EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + 88200, looped.begin()));
    EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + 11800, looped.begin() + 88200));
    EXPECT_FLOAT_EQ(reader.GetPosition(), 11800.0f / 88200.0f);

    EXPECT_EQ(reader.Read(looped.data(), 0, 1), 0);
    EXPECT_FLOAT_EQ(reader.GetPosition(), 11800.0f / 88200.0f);
}

TEST(OggReader, BadFilesFailAndEmptyStreamsDoNotSpin) {
    ScopedSoundServices services;
    sound_test::Files()["junk.ogg"] = std::vector<uint8_t>(500, 7);
    OggReader reader;
    EXPECT_EQ(reader.Open("missing.ogg"), E_FAIL);
    EXPECT_EQ(reader.Open("junk.ogg"), E_FAIL);
    uint8_t buf[16];
    EXPECT_EQ(reader.Read(buf, 16, 1), 0);

    sound_test::Files()["empty.ogg"] = EncodeOggVorbis(nullptr, 0, 1, 22050, 0.3f);
    int16_t none = 0;
    sound_test::Files()["empty.ogg"] = EncodeOggVorbis(&none, 0, 1, 22050, 0.3f);
    if (reader.Open("empty.ogg") == 0) {
        std::vector<uint8_t> out(1000, 0xEE);
        EXPECT_EQ(reader.Read(out.data(), 1000, 1), 1000);
        EXPECT_EQ(out[999], 0);
    }
}

// A file of no bytes: a reader that hands it over as read must not have the decoder copy from nothing,
// and the plain reader refuses it as the application's file access does.
TEST(OggReader, EmptyFilesFailFromEitherReader) {
    ScopedSoundServices services;
    sound_test::Files()["nothing.ogg"] = {};
    OggReader reader;
    EXPECT_EQ(reader.Open("nothing.ogg"), E_FAIL);
    EXPECT_FALSE(reader.IsOpen());

    TempFolder folder;
    folder.Put("sound/nothing.ogg", "");
    folder.Put("sound/nothing.wav", "");
    SetSoundFileReader(nullptr);
    SetSoundProgramFolder(folder.Path());
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(ReadSoundFile("sound\\nothing.ogg", &bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(reader.Open("sound\\nothing.ogg"), E_FAIL);
    WaveData wave("sound\\nothing.wav", 1.0f, 0.0f, 0);
    EXPECT_EQ(wave.Load(), E_FAIL);
    EXPECT_EQ(wave.GetSize(), 0);
    SetSoundProgramFolder(".");
}

TEST(WaveData, OggNamesAnywhereDecodeWhole) {
    ScopedSoundServices services;
    AddSecondOfOgg("sound\\a.ogg.wav");
    WaveData wave("sound\\a.ogg.wav", 1.0f, 0.0f, 0);
    EXPECT_EQ(wave.GetSize(), 88200);
    ASSERT_NE(wave.GetFormat(), nullptr);
    EXPECT_EQ(wave.GetFormat()->nChannels, 2);
    std::vector<uint8_t> dest(100000);
    int32_t copied = 0;
    EXPECT_EQ(wave.CopySamples(dest.data(), 100000, &copied), 0);
    EXPECT_EQ(copied, 88200);
    EXPECT_EQ(wave.CopySamples(dest.data(), 0, &copied), E_FAIL);
    EXPECT_EQ(copied, 0);
}

// A stream that claims more than it holds: a sound decodes to what it holds (not to the claimed length, up to
// 2 GB of silence from a few kilobytes), and a reader that reaches the real end takes it as the length.
TEST(WaveData, AnOggClaimingMoreThanItHoldsDecodesWhatItHolds) {
    ScopedSoundServices services;
    // Eight seconds of mono tone: several pages, so the claim on the last one is not cancelled by the first.
    const std::vector<int16_t> pcm = sound_test::Tone(8 * 22050, 1, 22050);
    const std::vector<uint8_t> whole = EncodeOggVorbis(pcm.data(), 8 * 22050, 1, 22050, 0.3f);
    // The tone, and the encoder's padding of its last block, which only a true last page trims off.
    constexpr int32_t kTone = 8 * 22050 * 2, kLastBlock = 2048 * 2;
    for (uint64_t frames : {uint64_t{22050 * 12}, uint64_t{1} << 28, uint64_t{1} << 40}) {
        SCOPED_TRACE(frames);
        sound_test::Files()["claims.ogg"] = WithClaimedFrames(whole, frames);
        OggReader reader;
        ASSERT_EQ(reader.Open("claims.ogg"), 0);
        EXPECT_GE(reader.GetTotalBytes(), 12 * 22050 * 2) << "the claim, before the end is reached";
        std::vector<uint8_t> out(kTone + 20000, 0xEE);
        EXPECT_EQ(reader.Read(out.data(), kTone + 20000, 0), kTone + 20000);
        const int32_t held = reader.GetTotalBytes();
        EXPECT_GE(held, kTone);
        ASSERT_LT(held, kTone + kLastBlock);
        EXPECT_EQ(out[static_cast<size_t>(held)], 0) << "silence after the end";

        WaveData wave("claims.ogg", 1.0f, 0.0f, 0);
        EXPECT_EQ(wave.GetSize(), held);
    }

    // As music it ends after its eight seconds, not hours of silence later.
    SoundMixer::SetOutputOpener(nullptr);
    SoundSystem system;
    ASSERT_EQ(system.Init(nullptr, DSSCL_PRIORITY, 2, 22050, 16), 0);
    int ended = 0;
    system.PlayMusic("claims.ogg", 0, -1, [&ended](SoundInstance*) {
        ++ended;
        return -1;
    });
    std::vector<int16_t> out(2 * 1024);
    for (int i = 0; i < 400 && system.MusicCount() > 0; ++i) {
        system.GetDirectSound()->Mixer()->Mix(out.data(), 1024);
        system.Update();
    }
    EXPECT_EQ(ended, 1);
}

struct RefillCase {
    int64_t written;
    int32_t cursor;
    int32_t offset;
    int32_t gap;
};

TEST(OggStreamRing, RefillSpansUpToThePlayCursor) {
    const RefillCase cases[] = {
        {0, 0, 0, 0},
        {0, 4096, 0, 4096},
        {4096, 4096, 4096, 0},
        {131072 - 1000, 500, 130072, 1500},  // the cursor wrapped: two parts
        {131072 * 3 + 100, 200, 100, 100},   // many rings written
        {120000, 100000, 120000, 131072 - 20000},
    };
    for (const RefillCase& c : cases) {
        RingRefill r = ComputeRingRefill(c.written, c.cursor, OggStream::kRingBytes);
        EXPECT_EQ(r.offset, c.offset) << c.written << " @ " << c.cursor;
        EXPECT_EQ(r.gap, c.gap) << c.written << " @ " << c.cursor;
    }
}

TEST(OggStream, RefillsBehindTheCursorPausesAndEnds) {
    ScopedSoundServices services;
    SoundMixer::SetOutputOpener(nullptr);
    AddSecondOfOgg("music.ogg");
    SoundSystem system;
    ASSERT_EQ(system.Init(nullptr, DSSCL_PRIORITY, 2, 22050, 16), 0);
    int ended = 0;
    int32_t id = system.PlayMusic("music.ogg", 0, -1, [&ended](SoundInstance*) {
        ++ended;
        return -1;
    });
    OggStream* stream = system.GetMusic(id);
    ASSERT_NE(stream, nullptr);
    EXPECT_FLOAT_EQ(stream->GetLength(), 1.0f);
    std::vector<int16_t> out(2 * 2048);
    auto mix = [&](size_t frames) { system.GetDirectSound()->Mixer()->Mix(out.data(), frames); };
    mix(1000);
    system.Update();
    EXPECT_EQ(stream->GetBytesWritten(), 4000);

    stream->Pause();
    mix(1000);
    system.Update();
    EXPECT_EQ(stream->GetBytesWritten(), 4000);
    stream->Resume();

    // Play on until every decoded byte has been heard: 88200 bytes of data after one ring of lead.
    for (int i = 0; i < 200 && system.MusicCount() > 0; ++i) {
        mix(1024);
        system.Update();
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(system.MusicCount(), 0u);
}

}  // namespace
