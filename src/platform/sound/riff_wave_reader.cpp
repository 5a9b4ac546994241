/*
 * Parses and writes RIFF WAVE bytes. ReadRiffWave checks the 12-byte RIFF/WAVE header and bounds
 * the form by its stated size or by the end of the file. It then scans chunk headers from the
 * start of the form with FindChunk, once for "fmt " and once for "data", so their order does not
 * matter. RiffWave is filled from the fmt fields, plus cbSize extra bytes for non-PCM tags, and
 * from a copy of the sample bytes. WriteRiffWave emits a minimal 16-byte fmt chunk and a padded
 * data chunk.
 */
#include "platform/sound/riff_wave_reader.h"

#include <cstring>

#include "platform/byte_io.h"

namespace {

// Packs the four characters with the first in the low byte, for comparison with a 32-bit id read
// from the file.
constexpr uint32_t FourCc(const char (&s)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(s[0])) |
           (static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(s[3])) << 24);
}

struct Chunk {
    size_t dataOffset = 0;
    uint32_t size = 0;  // as the file states it
};

// Finds the first chunk with the id between `begin` and `end`; chunks with odd sizes are padded.
bool FindChunk(std::span<const uint8_t> bytes, size_t begin, size_t end, uint32_t id, Chunk* out) {
    ByteReader r(bytes.data(), end);
    r.Seek(begin);
    while (r.Remaining() >= 8) {
        uint32_t chunkId = r.U32();
        uint32_t size = r.U32();
        if (chunkId == id) {
            out->dataOffset = r.Position();
            out->size = size;
            return true;
        }
        // Odd sizes carry one pad byte, so a 3-byte chunk skips 4. The 64-bit sum keeps a size
        // near 4 GB from wrapping, and a skip past `end` ends the search.
        uint64_t skip = static_cast<uint64_t>(size) + (size & 1);
        if (skip > r.Remaining()) return false;
        r.Skip(static_cast<size_t>(skip));
    }
    return false;
}

}  // namespace

RiffWaveError ReadRiffWave(std::span<const uint8_t> bytes, RiffWave* out) {
    *out = RiffWave{};
    ByteReader r(bytes);
    if (r.Remaining() < 12) return RiffWaveError::kNotRiffWave;
    uint32_t riff = r.U32();
    uint32_t riffSize = r.U32();
    uint32_t form = r.U32();
    if (riff != FourCc("RIFF") || form != FourCc("WAVE")) return RiffWaveError::kNotRiffWave;
    // The form ends where it says, or at the end of the file when it says more than the file holds.
    const size_t formBegin = 12;
    // Example: riffSize 36 in a 100-byte file gives a form end of 44, and a riffSize larger than
    // the file is clamped to the file size.
    uint64_t formEnd64 = 8ull + riffSize;
    const size_t formEnd = formEnd64 < bytes.size() ? static_cast<size_t>(formEnd64) : bytes.size();

    Chunk fmt;
    if (!FindChunk(bytes, formBegin, formEnd, FourCc("fmt "), &fmt)) return RiffWaveError::kNoFormat;
    const size_t fmtAvail = formEnd - fmt.dataOffset;
    const size_t fmtSize = fmt.size < fmtAvail ? fmt.size : fmtAvail;
    // Both the stated size and the size actually available must cover the 16 fixed bytes read
    // next.
    if (fmt.size < 16 || fmtSize < 16) return RiffWaveError::kBadFormat;
    ByteReader f(bytes.data() + fmt.dataOffset, fmtSize);
    WAVEFORMATEX& w = out->format;
    w.wFormatTag = f.U16();
    w.nChannels = f.U16();
    w.nSamplesPerSec = f.U32();
    w.nAvgBytesPerSec = f.U32();
    w.nBlockAlign = f.U16();
    w.wBitsPerSample = f.U16();
    w.cbSize = 0;
    if (w.wFormatTag != WAVE_FORMAT_PCM) {
        uint16_t extra = f.U16();
        if (f.Overrun() || !f.CanHold(extra, 1)) return RiffWaveError::kBadFormat;
        w.cbSize = extra;
        out->formatExtra.resize(extra);
        f.Read(out->formatExtra.data(), extra);
    }

    Chunk data;
    if (!FindChunk(bytes, formBegin, formEnd, FourCc("data"), &data)) return RiffWaveError::kNoData;
    // A size of zero, or one that reads as negative as a signed 32-bit value, is reported as
    // kEmptyData.
    if (static_cast<int32_t>(data.size) < 1) return RiffWaveError::kEmptyData;
    if (data.size > formEnd - data.dataOffset) return RiffWaveError::kTruncatedData;
    out->samples.assign(bytes.begin() + data.dataOffset, bytes.begin() + data.dataOffset + data.size);
    return RiffWaveError::kNone;
}

std::vector<uint8_t> WriteRiffWave(const WAVEFORMATEX& format, std::span<const uint8_t> samples) {
    ByteWriter w;
    const uint32_t dataSize = static_cast<uint32_t>(samples.size());
    const uint32_t pad = dataSize & 1;
    w.Write("RIFF", 4);
    // The RIFF size counts everything after its own 8-byte header: "WAVE", the fmt header and its
    // 16 bytes, the data header, the samples and the pad. For example, 3 sample bytes give 4 + 8 +
    // 16 + 8 + 3 + 1 = 40.
    w.U32(4 + 8 + 16 + 8 + dataSize + pad);
    w.Write("WAVE", 4);
    w.Write("fmt ", 4);
    w.U32(16);
    w.U16(format.wFormatTag);
    w.U16(format.nChannels);
    w.U32(format.nSamplesPerSec);
    w.U32(format.nAvgBytesPerSec);
    w.U16(format.nBlockAlign);
    w.U16(format.wBitsPerSample);
    w.Write("data", 4);
    w.U32(dataSize);
    w.Write(samples.data(), samples.size());
    if (pad) w.U8(0);
    return std::move(w.Bytes());
}
