// One playing sound effect: its own sound buffer holding a copy of a bank wave, an id, a loop flag, a
// volume on the decibel curve and a stereo pan that follows its horizontal screen position.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/sound/direct_sound.h"
#include "platform/types.h"

class SoundSystem;
class SoundInstance;
class WaveData;

// Called when a sound has ended; a negative result removes it, 0 or more keeps it.
using SoundEndCallback = std::function<int32_t(SoundInstance*)>;

// The attenuation (hundredths of a dB, -10000..0) for a volume 0..1000 and a wave's volume factor.
int32_t VolumeToMillibels(int32_t volume, float factor);

class SoundInstance {
public:
    SoundInstance(SoundSystem& system, int32_t waveIndex, int32_t loop, int32_t volume,
                  SoundEndCallback callback, int32_t mode, float x, float y, float z, float vx, float vy,
                  float vz, float minDistance, float maxDistance);
    virtual ~SoundInstance();
    SoundInstance(const SoundInstance&) = delete;
    SoundInstance& operator=(const SoundInstance&) = delete;

    virtual HRESULT Play();
    virtual HRESULT Stop();
    virtual HRESULT Rewind();
    virtual HRESULT Resume();
    virtual HRESULT Pause();
    virtual HRESULT Update();
    virtual HRESULT SetVolume(int32_t volume);

    void SetPosition(float x, float y, float z);
    void GetPosition(float* x, float* y, float* z) const;
    void UpdatePan(float pan);
    int32_t GetId() const { return id_; }
    // The bank wave it plays.
    int32_t GetWaveIndex() const { return waveIndex_; }
    int32_t IsLooping() const { return loop_; }
    int32_t IsPlaying() const;
    float GetPan() const;
    int32_t GetVolume() const;
    bool IsPaused() const { return paused_ != 0; }

    // The 3D buffer is never obtained, so these do nothing and the getters answer 0.
    void SetVelocity(float, float, float) {}
    void SetMinDistance(float) {}
    void SetMaxDistance(float) {}
    void SetMode(int32_t) {}
    float GetMinDistance() const { return 0.0f; }
    float GetMaxDistance() const { return 0.0f; }
    int32_t GetMode() const { return 0; }

    // The sound buffer (null when none was made); for tests and the streams.
    IDirectSoundBuffer8* GetBuffer() const { return buffer_; }

protected:
    // The bank wave whose volume factor and pan apply to this sound, or null.
    WaveData* FindWave() const;
    // Calls the end callback, or answers E_FAIL without one.
    HRESULT Ended();

    SoundSystem& system_;
    IDirectSoundBuffer8* buffer_ = nullptr;
    int32_t size_ = 0;
    int32_t paused_ = 0;
    int32_t loop_;
    // Streams keep their ring cycling whatever the loop flag says.
    bool bufferAlwaysLoops_ = false;
    std::string name_;
    int32_t id_;
    int32_t waveIndex_;
    float position_[3] = {0, 0, 0};
    SoundEndCallback callback_;
};
