// Encodes 16-bit PCM into an MP3 file with libmp3lame (the data tool and the tests use it).
#pragma once

#include <cstdint>
#include <vector>

// `samples` holds frames * channels interleaved values. Empty on failure.
std::vector<uint8_t> EncodeMp3(const int16_t* samples, int frames, int channels, int rate, int kbps);
