// Encodes 16-bit PCM into an Ogg Vorbis file with libvorbisenc (the data tool and the tests use it).
#pragma once

#include <cstdint>
#include <vector>

// `samples` holds frames * channels interleaved values; quality -0.1..1. Empty on failure.
std::vector<uint8_t> EncodeOggVorbis(const int16_t* samples, int frames, int channels, int rate,
                                     float quality);
