/*
 * Adapts SoundSystem and SoundCueTable to the MusicPlayback interface that the music scheduling
 * calls, so scheduling code reaches real streams only through these forwarding methods. Queries
 * about one stream look the id up with GetMusic each time and answer 0, or do nothing, when no
 * stream has that id. Variant choice and the variant's file and volume come from the cue table
 * instead. Both targets are held by reference and must outlive this object.
 */
#include "audio/sound_system_music_playback.h"

#include "audio/ogg_stream.h"
#include "audio/sound_cue_table.h"
#include "audio/sound_globals.h"
#include "audio/sound_system.h"

int32_t SoundSystemMusicPlayback::GetMusicVolume() {
    return system_.GetMusicVolume();
}
int32_t SoundSystemMusicPlayback::IsMusicEnabled() {
    return system_.IsMusicEnabled();
}

int32_t SoundSystemMusicPlayback::PlayMusic(const char* file) {
    // Every track started this way loops (loop 1) and has no end callback; the volume argument is
    // always -1.
    return system_.PlayMusic(file, 1, -1, nullptr);
}

bool SoundSystemMusicPlayback::StreamExists(int32_t id) {
    return system_.GetMusic(id) != nullptr;
}

float SoundSystemMusicPlayback::GetLength(int32_t id) {
    const OggStream* stream = system_.GetMusic(id);
    // An id with no stream reads as length 0 rather than failing.
    return stream ? stream->GetLength() : 0.0f;
}

float SoundSystemMusicPlayback::GetPosition(int32_t id) {
    const OggStream* stream = system_.GetMusic(id);
    return stream ? stream->GetPosition() : 0.0f;
}

void SoundSystemMusicPlayback::SetVolume(int32_t id, int32_t volume) {
    // An unknown id is ignored, so setting a volume on a stream that is gone does nothing.
    if (OggStream* stream = system_.GetMusic(id)) stream->SetVolume(volume);
}

void SoundSystemMusicPlayback::StopMusic(int32_t id) {
    system_.StopMusic(id);
}
void SoundSystemMusicPlayback::StopAllMusic() {
    system_.StopAllMusic();
}
void SoundSystemMusicPlayback::StopAllSounds() {
    system_.StopAllSounds();
}
void SoundSystemMusicPlayback::PauseAllSounds() {
    system_.PauseAllSounds();
}
void SoundSystemMusicPlayback::ResumeAllSounds() {
    system_.ResumeAllSounds();
}

int32_t SoundSystemMusicPlayback::PickVariant(int32_t selector, int32_t previous) {
    return cues_.PickMusicVariant(selector, previous);
}

const char* SoundSystemMusicPlayback::VariantFile(int32_t selector, int32_t variant) {
    return cues_.GetMusicVariantFile(selector, variant);
}

float SoundSystemMusicPlayback::VariantVolume(int32_t selector, int32_t variant) {
    return cues_.GetMusicVariantVolume(selector, variant);
}

// The scheduler's random draws go through SoundRandomInt here, not through a generator of its own.
int32_t SoundSystemMusicPlayback::RandomInt(int32_t n) {
    return SoundRandomInt(n);
}
