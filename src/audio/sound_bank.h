// The decoded sound effects of the game, indexed by their position; waves are only appended, so an
// index stays valid until the bank is cleared.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/wave_data.h"

class SoundBank {
public:
    SoundBank() { waves_.reserve(1000); }
    virtual ~SoundBank() = default;

    // Adds a wave (decoding its file now) even when loading fails; returns its index.
    int32_t AddWave(const char* name, float volumeFactor, float pan, int32_t positional);
    WaveData* GetWave(int32_t index) const;
    WaveData* GetWaveByName(const char* name) const;
    int32_t IndexOfName(const char* name) const;
    HRESULT CopySamples(int32_t index, void* dest, int32_t count, int32_t* copied) const;
    void Clear() { waves_.clear(); }
    int32_t Count() const { return static_cast<int32_t>(waves_.size()); }

private:
    std::vector<std::unique_ptr<WaveData>> waves_;
};
