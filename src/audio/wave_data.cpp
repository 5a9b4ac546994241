/*
 * Loads one sound effect whole into memory and hands out its bytes. The constructor stores the
 * playback properties and calls SetName, which takes the given name or makes an UnknownWave name
 * from a global counter, then calls Load. Load clears any earlier format and samples and picks the
 * Ogg reader or the RIFF WAVE reader by the name. A failed load leaves a null format and size 0;
 * the constructor discards Load's result, so callers find out through GetFormat.
 */
#include "audio/wave_data.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "audio/file_access.h"
#include "audio/ogg_reader.h"
#include "audio/sound_globals.h"
#include "platform/sound/riff_wave_reader.h"

WaveData::WaveData(const char* name, float volumeFactor, float pan, int32_t positional)
    : volumeFactor_(volumeFactor), pan_(pan), positional_(positional) {
    SetName(name);
}

HRESULT WaveData::SetName(const char* name) {
    if (name) {
        name_ = name;
    } else {
        char generated[32];
        // %03i pads to three digits, so counter value 7 gives UnknownWave007; the counter rises
        // even when that name later fails to load.
        std::snprintf(generated, sizeof generated, "UnknownWave%03i", g_unknownWaveCounter++);
        name_ = generated;
    }
    return Load();
}

HRESULT WaveData::Load() {
    format_.reset();
    formatExtra_.clear();
    samples_.clear();
    size_ = 0;
    std::string upper = name_;
    // The unsigned char cast keeps toupper defined for bytes above 127.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A match anywhere in the name counts, so "a.ogg.wav" goes to LoadOgg as well.
    return upper.find(".OGG") != std::string::npos ? LoadOgg() : LoadWave();
}

HRESULT WaveData::LoadOgg() {
    OggReader reader;
    if (reader.Open(name_.c_str()) != 0) return E_FAIL;
    format_ = std::make_unique<WAVEFORMATEX>(reader.GetFormat());
    // The length is what the file's last page claims, and a damaged file can claim gigabytes on a few
    // kilobytes: the samples grow a piece at a time with what really decodes.
    constexpr int32_t kPiece = 1 << 16;
    for (;;) {
        const size_t at = samples_.size();
        // Worked example: with 150000 total bytes the pieces are 65536, 65536 and 18928, then the
        // piece is 0 and the loop ends.
        const int32_t piece = std::min<int32_t>(kPiece, reader.GetTotalBytes() - static_cast<int32_t>(at));
        if (piece <= 0) break;
        samples_.resize(at + static_cast<size_t>(piece));
        const int32_t got = reader.Decode(samples_.data() + at, piece);
        // Shrinks back to what really decoded; a short piece means the stream ended early, and the
        // loop stops there.
        samples_.resize(at + static_cast<size_t>(got));
        if (got < piece) break;
    }
    samples_.shrink_to_fit();
    size_ = static_cast<int32_t>(samples_.size());
    return 0;
}

HRESULT WaveData::LoadWave() {
    std::vector<uint8_t> bytes;
    if (!ReadSoundFile(name_.c_str(), &bytes)) return E_FAIL;
    RiffWave wave;
    if (ReadRiffWave(bytes, &wave) != RiffWaveError::kNone) return E_FAIL;
    format_ = std::make_unique<WAVEFORMATEX>(wave.format);
    formatExtra_ = std::move(wave.formatExtra);
    samples_ = std::move(wave.samples);
    size_ = static_cast<int32_t>(samples_.size());
    return 0;
}

HRESULT WaveData::CopySamples(void* dest, int32_t count, int32_t* copied) const {
    if (copied) *copied = 0;
    // Example: count 100 on a 40-byte wave copies 40 bytes and reports 40.
    int32_t n = count < size_ ? count : size_;
    if (n < 1 || !dest || samples_.empty()) return E_FAIL;
    std::memcpy(dest, samples_.data(), static_cast<size_t>(n));
    if (copied) *copied = n;
    return 0;
}
