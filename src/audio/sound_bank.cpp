/*
 * Owns the waves in one vector of unique pointers: AddWave appends and stamps each wave with its
 * position, GetWave bounds-checks an index against the vector size, and both name lookups walk the
 * vector in order, so the first wave with a given name wins.
 */
#include "audio/sound_bank.h"

#include <cstring>

int32_t SoundBank::AddWave(const char* name, float volumeFactor, float pan, int32_t positional) {
    auto wave = std::make_unique<WaveData>(name, volumeFactor, pan, positional);
    // The index is the size before the push, so the first wave gets 0 and every stored index
    // equals the wave's vector position.
    int32_t index = static_cast<int32_t>(waves_.size());
    wave->SetIndex(index);
    waves_.push_back(std::move(wave));
    return index;
}

WaveData* SoundBank::GetWave(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(waves_.size())) return nullptr;
    return waves_[static_cast<size_t>(index)].get();
}

WaveData* SoundBank::GetWaveByName(const char* name) const {
    if (!name || !*name) return nullptr;
    for (const auto& w : waves_)
        if (*w->GetName() && std::strcmp(w->GetName(), name) == 0) return w.get();
    return nullptr;
}

int32_t SoundBank::IndexOfName(const char* name) const {
    WaveData* w = GetWaveByName(name);
    return w ? w->GetIndex() : -1;
}

HRESULT SoundBank::CopySamples(int32_t index, void* dest, int32_t count, int32_t* copied) const {
    WaveData* w = GetWave(index);
    if (!w) {
        if (copied) *copied = 0;
        return E_FAIL;
    }
    return w->CopySamples(dest, count, copied);
}
