// The music scheduling's view of the real sound system and sound cue table.
#pragma once

#include "audio/music_scheduler.h"

class SoundSystem;
class SoundCueTable;

// Holds references only and adds no state of its own, so the sound system and cue table passed in
// must outlive it.
class SoundSystemMusicPlayback : public MusicPlayback {
public:
    SoundSystemMusicPlayback(SoundSystem& system, SoundCueTable& cues) : system_(system), cues_(cues) {}

    int32_t GetMusicVolume() override;
    int32_t IsMusicEnabled() override;
    int32_t PlayMusic(const char* file) override;
    bool StreamExists(int32_t id) override;
    float GetLength(int32_t id) override;
    float GetPosition(int32_t id) override;
    void SetVolume(int32_t id, int32_t volume) override;
    void StopMusic(int32_t id) override;
    void StopAllMusic() override;
    void StopAllSounds() override;
    void PauseAllSounds() override;
    void ResumeAllSounds() override;
    // The three variant methods consult the cue table; every other override goes to the sound
    // system.
    int32_t PickVariant(int32_t selector, int32_t previous) override;
    const char* VariantFile(int32_t selector, int32_t variant) override;
    float VariantVolume(int32_t selector, int32_t variant) override;
    int32_t RandomInt(int32_t n) override;

private:
    SoundSystem& system_;
    SoundCueTable& cues_;
};
