// One sound effect decoded whole into memory (WAVE or Ogg Vorbis), with the playback properties that the
// sound table gives it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/wave_format.h"
#include "platform/types.h"

class WaveData {
public:
    WaveData(const char* name, float volumeFactor, float pan, int32_t positional);
    WaveData(const WaveData&) = delete;
    WaveData& operator=(const WaveData&) = delete;

    HRESULT SetName(const char* name);
    HRESULT Load();
    // Copies min(count, size) bytes; E_FAIL (and 0 copied) without a destination, samples or a count.
    HRESULT CopySamples(void* dest, int32_t count, int32_t* copied) const;

    // The format, null until loaded; non-PCM formats keep their extra bytes in GetFormatExtra.
    const WAVEFORMATEX* GetFormat() const { return format_.get(); }
    const std::vector<uint8_t>& GetFormatExtra() const { return formatExtra_; }
    int32_t GetSize() const { return size_; }
    const uint8_t* GetSamples() const { return samples_.data(); }
    const char* GetName() const { return name_.c_str(); }
    float GetVolumeFactor() const { return volumeFactor_; }
    float GetPan() const { return pan_; }
    int32_t IsPositional() const { return positional_; }
    int32_t GetIndex() const { return index_; }
    void SetIndex(int32_t index) { index_ = index; }

private:
    HRESULT LoadOgg();
    HRESULT LoadWave();

    int32_t index_ = -1;
    std::unique_ptr<WAVEFORMATEX> format_;
    std::vector<uint8_t> formatExtra_;
    int32_t size_ = 0;
    std::vector<uint8_t> samples_;
    std::string name_;
    float volumeFactor_;
    float pan_;
    int32_t positional_;
};
