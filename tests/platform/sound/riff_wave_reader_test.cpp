/*
 * Checks the RIFF WAVE reader against files built in memory. The Riff helper writes the form id
 * and each chunk, then wraps them in a RIFF header whose size can be pushed past the real length.
 * The tests cover chunks in any order with odd padding, non-PCM formats that keep their extra
 * bytes, and damaged files that must return a specific error with no samples. A last test reads
 * back what WriteRiffWave produces.
 */
#include "platform/sound/riff_wave_reader.h"

#include <gtest/gtest.h>

#include "platform/byte_io.h"

namespace {

// Builds a RIFF file from chunks given as (id, declared size, body); odd bodies get a pad byte.
struct ChunkSpec {
    const char* id;
    // Size written into the chunk header. It may be larger than body.size(), so a test can declare
    // more data than the file holds.
    uint32_t declared;
    std::vector<uint8_t> body;
};

// Only the real body length decides the pad byte. The outer size counts the form id and every
// chunk. Example: form plus one 3-byte data chunk gives 4 + 8 + 3 + 1 = 16.
std::vector<uint8_t> Riff(const std::vector<ChunkSpec>& chunks, const char* form = "WAVE",
                          int riffSizeDelta = 0) {
    ByteWriter inner;
    inner.Write(form, 4);
    for (const ChunkSpec& c : chunks) {
        inner.Write(c.id, 4);
        inner.U32(c.declared);
        inner.Write(c.body.data(), c.body.size());
        if (c.body.size() & 1) inner.U8(0);
    }
    ByteWriter w;
    w.Write("RIFF", 4);
    // The sum is done in signed 64 bits, so a negative riffSizeDelta does not wrap before the
    // final cast.
    w.U32(static_cast<uint32_t>(static_cast<int64_t>(inner.Size()) + riffSizeDelta));
    w.Write(inner.Bytes().data(), inner.Size());
    return w.Bytes();
}

// Without extra the body is the 16-byte header with no cbSize word. For example, Fmt(1, 1, 22050,
// 16) gives 44100 bytes per second and a block align of 2.
std::vector<uint8_t> Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, int extra = -1) {
    ByteWriter w;
    w.U16(tag);
    w.U16(channels);
    w.U32(rate);
    w.U32(rate * channels * bits / 8);
    w.U16(static_cast<uint16_t>(channels * bits / 8));
    w.U16(bits);
    if (extra >= 0) w.U16(static_cast<uint16_t>(extra));
    return w.Bytes();
}

ChunkSpec FmtChunk(std::vector<uint8_t> body) {
    return {"fmt ", static_cast<uint32_t>(body.size()), body};
}

TEST(RiffWaveReader, ChunksInAnyOrderWithOddPadding) {
    std::vector<uint8_t> data = {1, 2, 3};
    // The 5-byte LIST body forces a pad byte the reader must skip. The format chunk comes only
    // after the data chunk.
    auto file = Riff({{"LIST", 5, {9, 9, 9, 9, 9}}, {"data", 3, data}, FmtChunk(Fmt(1, 1, 22050, 8))});
    RiffWave wave;
    ASSERT_EQ(ReadRiffWave(file, &wave), RiffWaveError::kNone);
    EXPECT_EQ(wave.format.nChannels, 1);
    EXPECT_EQ(wave.format.nSamplesPerSec, 22050u);
    // A 16-byte PCM format has no cbSize word, and the reader reports 0.
    EXPECT_EQ(wave.format.cbSize, 0);
    EXPECT_EQ(wave.samples, data);
}

TEST(RiffWaveReader, NonPcmKeepsItsExtraBytes) {
    // Passing extra = 2 writes cbSize 2, and the two pushed bytes make the chunk 20 bytes long.
    std::vector<uint8_t> body = Fmt(2, 1, 22050, 4, 2);
    body.push_back(0xAB);
    body.push_back(0xCD);
    auto file = Riff({FmtChunk(body), {"data", 2, {5, 6}}});
    RiffWave wave;
    ASSERT_EQ(ReadRiffWave(file, &wave), RiffWaveError::kNone);
    EXPECT_EQ(wave.format.wFormatTag, 2);
    EXPECT_EQ(wave.format.cbSize, 2);
    EXPECT_EQ(wave.formatExtra, (std::vector<uint8_t>{0xAB, 0xCD}));
}

struct BadCase {
    const char* name;
    std::vector<uint8_t> file;
    RiffWaveError error;
};

TEST(RiffWaveReader, DamagedFilesFailWithoutReadingPastTheEnd) {
    std::vector<uint8_t> pcm = Fmt(1, 1, 22050, 16);
    // This declares 60000 extra bytes inside a format chunk that holds only 18 bytes.
    std::vector<uint8_t> hugeExtra = Fmt(2, 1, 22050, 16, 60000);
    // shortFormat has two bytes fewer than Fmt's header. dataBeyondFile declares far more data
    // than exists. riffSizeBeyondFile claims 1000 bytes past the file.
    const BadCase cases[] = {
        {"empty", {}, RiffWaveError::kNotRiffWave},
        {"notWave", Riff({FmtChunk(pcm)}, "AVI "), RiffWaveError::kNotRiffWave},
        {"noFormat", Riff({{"data", 2, {1, 2}}}), RiffWaveError::kNoFormat},
        {"shortFormat", Riff({{"fmt ", 14, std::vector<uint8_t>(14, 0)}, {"data", 2, {1, 2}}}),
         RiffWaveError::kBadFormat},
        {"extraBeyondChunk", Riff({FmtChunk(hugeExtra), {"data", 2, {1, 2}}}), RiffWaveError::kBadFormat},
        {"noData", Riff({FmtChunk(pcm)}), RiffWaveError::kNoData},
        {"emptyData", Riff({FmtChunk(pcm), {"data", 0, {}}}), RiffWaveError::kEmptyData},
        {"dataBeyondFile", Riff({FmtChunk(pcm), {"data", 0x7FFFFFF0, {1, 2}}}),
         RiffWaveError::kTruncatedData},
        {"riffSizeBeyondFile", Riff({FmtChunk(pcm), {"data", 4, {1, 2}}}, "WAVE", 1000),
         RiffWaveError::kTruncatedData},
    };
    for (const BadCase& c : cases) {
        RiffWave wave;
        EXPECT_EQ(ReadRiffWave(c.file, &wave), c.error) << c.name;
        // Every failure must leave the output samples empty.
        EXPECT_TRUE(wave.samples.empty()) << c.name;
    }
}

TEST(RiffWaveReader, WriterRoundTrips) {
    std::vector<uint8_t> samples = {1, 2, 3, 4, 5};
    auto file = WriteRiffWave(MakePcmFormat(1, 11025, 8), samples);
    // The written file must have an even length, whatever the sample count.
    EXPECT_EQ(file.size() % 2, 0u);
    RiffWave wave;
    ASSERT_EQ(ReadRiffWave(file, &wave), RiffWaveError::kNone);
    EXPECT_EQ(wave.samples, samples);
    // Mono 8-bit at 11025 Hz gives 11025 * 1 * 8 / 8 = 11025 bytes per second.
    EXPECT_EQ(wave.format.nAvgBytesPerSec, 11025u);
}

}  // namespace
