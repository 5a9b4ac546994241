// Small helpers shared by the audio tests: an in-memory file store behind the sound file reader, a seeded
// random generator, and PCM builders.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "audio/file_access.h"
#include "audio/sound_globals.h"
#include "platform/sound/riff_wave_reader.h"

namespace sound_test {

inline std::map<std::string, std::vector<uint8_t>>& Files() {
    static std::map<std::string, std::vector<uint8_t>> files;
    return files;
}

inline bool ReadFromStore(const char* name, std::vector<uint8_t>* out) {
    auto it = Files().find(name);
    if (it == Files().end()) return false;
    *out = it->second;
    return true;
}

// The classic C generator with its own state, so a test fixes every draw by its seed.
inline uint32_t& RandState() {
    static uint32_t state = 1;
    return state;
}
inline int32_t SeededRandomInt(int32_t n) {
    RandState() = RandState() * 214013u + 2531011u;
    int32_t r = static_cast<int32_t>((RandState() >> 16) & 0x7FFF);
    int32_t v = static_cast<int32_t>(r / 32767.0 * n);
    return v == n ? n - 1 : v;
}

// Installs the file store and the seeded generator; undone by the destructor.
struct ScopedSoundServices {
    explicit ScopedSoundServices(uint32_t seed = 1) {
        Files().clear();
        RandState() = seed;
        SetSoundFileReader(&ReadFromStore);
        SetSoundRandomInt(&SeededRandomInt);
        SetSoundAppStateQuery(nullptr);
        g_soundPanFactor = 0.0f;
    }
    ~ScopedSoundServices() {
        Files().clear();
        SetSoundFileReader(nullptr);
        SetSoundPathResolver(nullptr);
        SetSoundRandomInt(nullptr);
        SetSoundAppStateQuery(nullptr);
        g_soundPanFactor = 0.0f;
    }
};

inline std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes;
    for (int16_t s : samples) {
        bytes.push_back(static_cast<uint8_t>(s & 0xFF));
        bytes.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
    return bytes;
}

inline std::vector<uint8_t> WaveFile(const std::vector<int16_t>& samples, int channels = 1,
                                     int rate = 22050) {
    return WriteRiffWave(MakePcmFormat(static_cast<WORD>(channels), static_cast<DWORD>(rate), 16),
                         Pcm16(samples));
}

// A sine tone of `frames` frames (both channels alike when stereo).
inline std::vector<int16_t> Tone(int frames, int channels, int rate, double hz = 440.0,
                                 double amplitude = 8000.0) {
    std::vector<int16_t> s;
    for (int i = 0; i < frames; ++i) {
        auto v = static_cast<int16_t>(amplitude * __builtin_sin(2.0 * 3.141592653589793 * hz * i / rate));
        for (int c = 0; c < channels; ++c) s.push_back(v);
    }
    return s;
}

}  // namespace sound_test
