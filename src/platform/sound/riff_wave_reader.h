// Our reader of RIFF WAVE files, in place of the multimedia file functions: the "fmt " and "data" chunks
// are found inside the "RIFF"/"WAVE" form in any order, odd chunk sizes are padded to even, and no size
// from the file is trusted before it is checked against the bytes that are really there.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/sound/wave_format.h"

struct RiffWave {
    WAVEFORMATEX format;
    std::vector<uint8_t> formatExtra;  // the cbSize bytes after a non-PCM format
    std::vector<uint8_t> samples;
};

enum class RiffWaveError { kNone, kNotRiffWave, kNoFormat, kBadFormat, kNoData, kEmptyData, kTruncatedData };

RiffWaveError ReadRiffWave(std::span<const uint8_t> bytes, RiffWave* out);

// Writes a plain PCM WAVE file (the data tool and the tests use it).
std::vector<uint8_t> WriteRiffWave(const WAVEFORMATEX& format, std::span<const uint8_t> samples);
