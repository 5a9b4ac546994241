// The application's sound manager: the sound device, the bank of decoded waves, the playing sound
// effects and music streams with their ids, the sound and music volumes, and the per-frame update.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/ogg_stream.h"
#include "audio/sound_bank.h"
#include "audio/sound_instance.h"
#include "platform/sound/direct_sound.h"

// Owns every effect and music stream through unique_ptr vectors, keeps the sound and music volumes
// and enable flags, and holds the raw device and listener interfaces plus the bank of decoded
// waves.
class SoundSystem {
public:
    SoundSystem();
    ~SoundSystem();
    // Copying is deleted because a copy would share the raw device and listener pointers with the
    // original.
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    HRESULT Init(void* window, DWORD level, int32_t channels, int32_t rate, int32_t bits);
    HRESULT Shutdown();

    int32_t AddWave(const char* name, float volumeFactor, float pan, int32_t positional);
    int32_t Play(int32_t wave, int32_t loop, int32_t volume, SoundEndCallback callback);
    int32_t Play3D(int32_t wave, int32_t loop, int32_t volume, float x, float y, float z, float vx, float vy,
                   float vz, float minDistance, float maxDistance, SoundEndCallback callback);
    int32_t PlayMusic(const char* fileName, int32_t loop, int32_t volume, SoundEndCallback callback);

    // Non-owning pointers; callers such as the music playback adapter treat a null result as an id
    // with no sound or stream.
    SoundInstance* GetSound(int32_t id) const;
    OggStream* GetMusic(int32_t id) const;
    HRESULT StopSound(int32_t id);
    HRESULT StopMusic(int32_t id);
    void PauseAllSounds();
    void ResumeAllSounds();
    void PauseAllMusic();
    void ResumeAllMusic();
    void RewindAllSounds();
    void RewindAllMusic();
    void StopLoopingSounds();
    void StopAllSounds();
    void StopAllMusic();

    void SetSoundVolume(int32_t volume);
    void SetMusicVolume(int32_t volume);
    int32_t GetSoundVolume() const { return soundVolume_; }
    int32_t GetMusicVolume() const { return musicVolume_; }
    void EnableSounds(int32_t enabled);
    void EnableMusic(int32_t enabled);
    int32_t IsSoundEnabled() const { return soundsEnabled_; }
    int32_t IsMusicEnabled() const { return musicEnabled_; }
    int32_t IsInitialised() const { return initialised_; }

    IDirectSound8* GetDirectSound() const { return directSound_; }
    IDirectSound3DListener* GetListener() const { return listener_; }
    SoundBank& GetBank() { return bank_; }
    const SoundBank& GetBank() const { return bank_; }
    size_t SoundCount() const { return sounds_.size(); }
    size_t MusicCount() const { return music_.size(); }

    HRESULT Update();

    HRESULT SetListenerPosition(float x, float y, float z);
    HRESULT SetListenerOrientation(float fx, float fy, float fz, float tx, float ty, float tz);
    HRESULT SetListenerVelocity(float x, float y, float z);
    HRESULT SetDistanceFactor(float f);
    HRESULT SetDopplerFactor(float f);
    HRESULT SetRolloffFactor(float f);
    HRESULT GetListenerPosition(float* x, float* y, float* z) const;
    HRESULT GetListenerVelocity(float* x, float* y, float* z) const;
    HRESULT GetListenerOrientation(float* fx, float* fy, float* fz, float* tx, float* ty, float* tz) const;
    float GetDistanceFactor() const;
    float GetDopplerFactor() const;
    float GetRolloffFactor() const;

private:
    void ReleaseDevice();

    // Both volumes start at 1000 and the getters return them exactly as stored.
    int32_t soundVolume_ = 1000;
    int32_t musicVolume_ = 1000;
    // Each entry is owned by its unique_ptr, so erasing an entry destroys that instance or stream;
    // SoundCount and MusicCount are these vectors' sizes.
    std::vector<std::unique_ptr<SoundInstance>> sounds_;
    std::vector<std::unique_ptr<OggStream>> music_;
    // Plain interface pointers, null until a device is set; no smart pointer releases them.
    IDirectSound8* directSound_ = nullptr;
    IDirectSound3DListener* listener_ = nullptr;
    // Stored as int32_t 0/1 flags and returned as they are; nothing is initialised at first, while
    // sounds and music start enabled.
    int32_t initialised_ = 0;
    int32_t soundsEnabled_ = 1;
    int32_t musicEnabled_ = 1;
    // Held by value, so the references GetBank hands out stay valid only as long as this system.
    SoundBank bank_;
};
