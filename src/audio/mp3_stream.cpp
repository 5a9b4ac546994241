/*
 * Plays an MP3 file through the MP3 player while keeping the stream interface of OggStream. The
 * base is built with a null file name, so its constructor returns before it creates a reader or a
 * ring buffer. Each Update polls the player's position. At the end, a stream that does not loop
 * stops and reports that it ended, and a looping one seeks back to the wrapped position.
 */
#include "audio/mp3_stream.h"

#include "audio/file_access.h"
#include "audio/sound_system.h"

// Whole durations are taken off the position; for example, position 185.5 with duration 180 gives
// 5.5. A negative position becomes 0, and a duration of zero or less gives 0 before the loop could
// spin.
double WrapMusicPosition(double position, double duration) {
    if (duration <= 0.0) return 0.0;
    while (position >= duration) position -= duration;
    return position < 0.0 ? 0.0 : position;
}

Mp3Stream::Mp3Stream(SoundSystem& system, const char* fileName, int32_t loop, int32_t volume,
                     SoundEndCallback callback)
    : OggStream(system, nullptr, loop, volume, std::move(callback)) {
    IDirectSound8* ds = system_.GetDirectSound();
    // Without a name or DirectSound, player_ stays null, and Play, Stop, Pause, Resume and Update
    // then return E_FAIL.
    if (!fileName || !ds) return;
    // Only local files in the program folder are played; the name never reaches outside it.
    const std::string path = ResolveSoundPath(fileName);
    if (path.empty()) return;
    auto player = std::make_unique<Mp3Player>(ds->Mixer());
    // The player is kept only after Open succeeds; a failed open discards it.
    if (!player->Open(path)) return;
    player_ = std::move(player);
    player_->SetPosition(0.0);
    // The volume is set only now, because SetVolume does nothing while player_ is null.
    SetVolume(volume);
    duration_ = static_cast<float>(player_->GetDuration());
    position_ = 0.0f;
    Play();
}

Mp3Stream::~Mp3Stream() {
    if (player_) player_->Stop();
}

HRESULT Mp3Stream::Play() {
    if (!player_) return E_FAIL;
    Rewind();
    player_->Run();
    return 0;
}

HRESULT Mp3Stream::Stop() {
    if (!player_) return E_FAIL;
    player_->Stop();
    return 0;
}

HRESULT Mp3Stream::Pause() {
    if (!player_) return E_FAIL;
    player_->Pause();
    return 0;
}

HRESULT Mp3Stream::Resume() {
    if (!player_) return E_FAIL;
    player_->Run();
    return 0;
}

HRESULT Mp3Stream::Rewind() {
    position_ = 0.0f;
    if (player_) player_->SetPosition(0.0);
    return OggStream::Rewind();
}

HRESULT Mp3Stream::Update() {
    if (!player_) return E_FAIL;
    position_ = static_cast<float>(player_->GetPosition());
    // An unknown duration or a negative reported position counts as failure, not as the end of the
    // track.
    if (duration_ <= 0.0f || position_ < 0.0f) return E_FAIL;
    if (position_ < duration_) return 0;
    if (!loop_) {
        Stop();
        return Ended();
    }
    // With a duration of 180 and a polled position of 180.02, playback seeks to 0.02.
    position_ = static_cast<float>(WrapMusicPosition(position_, duration_));
    player_->SetPosition(position_);
    return 0;
}

HRESULT Mp3Stream::SetVolume(int32_t volume) {
    if (player_) player_->SetVolume(VolumeToMillibels(volume, 1.0f));
    return 0;
}
