/*
 * Gives each SoundInstance its own static DirectSound buffer, filled with the bank wave's samples;
 * the constructor then sets the volume and pan and starts playback. Volume and pan come from the
 * wave's volume factor and pan, found through FindWave. Update polls the buffer status and calls
 * the end callback once the buffer has stopped while not paused. Without a buffer, every control
 * method answers E_FAIL or does nothing.
 */
#include "audio/sound_instance.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/sound_globals.h"
#include "audio/sound_system.h"

// Scales volume to 0..255 by the factor, then takes log10 of a log curve. a=255 gives inner 10,
// level 1 and 0 mB. a=0 gives inner 1, level 0 and -10000 (silent). Volume 500 with factor 1 gives
// a=127, inner 8.875 and about -519 mB.
int32_t VolumeToMillibels(int32_t volume, float factor) {
    if (volume < 0) volume = 0;
    if (volume > 1000) volume = 1000;
    // The factor comes from the sound table, where a damaged field reads as a negative or huge factor, or
    // as no number: the level stays on the curve, between silent and full.
    const double scaled = static_cast<double>(volume * 255) * factor / 1000.0;
    const int32_t a = scaled > 0.0 ? static_cast<int32_t>(std::min(scaled, 255.0)) : 0;
    const float inner = 1.0f + 9.0f * std::log(static_cast<float>(a + 1)) / (8.0f * std::log(2.0f));
    const float level = std::log10(inner);
    int32_t mB = static_cast<int32_t>(10000.0f * level) - 10000;
    if (mB < -10000) mB = -10000;
    if (mB > 0) mB = 0;
    return mB;
}

// The mode, velocity and distance arguments are unnamed and ignored.
SoundInstance::SoundInstance(SoundSystem& system, int32_t waveIndex, int32_t loop, int32_t volume,
                             SoundEndCallback callback, int32_t, float x, float y, float z, float, float,
                             float, float, float)
    : system_(system),
      loop_(loop),
      id_(g_soundSerial++),
      waveIndex_(waveIndex),
      callback_(std::move(callback)) {
    WaveData* wave = system_.GetBank().GetWave(waveIndex_);
    // These early returns leave buffer_ null; the instance still exists, but its Update answers
    // E_FAIL, so SoundSystem drops it on its next update.
    if (!wave || wave->GetSize() == 0 || !wave->GetFormat()) return;
    IDirectSound8* ds = system_.GetDirectSound();
    if (!ds) return;
    DSBUFFERDESC desc;
    desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME;
    desc.dwBufferBytes = static_cast<DWORD>(wave->GetSize());
    desc.lpwfxFormat = wave->GetFormat();
    if (FAILED(ds->CreateSoundBuffer(&desc, &buffer_, nullptr))) {
        // Nulled so the destructor does not Release a buffer that was never made.
        buffer_ = nullptr;
        return;
    }
    size_ = wave->GetSize();
    void* part = nullptr;
    DWORD locked = 0;
    if (SUCCEEDED(buffer_->Lock(0, static_cast<DWORD>(size_), &part, &locked, nullptr, nullptr, 0))) {
        int32_t copied = 0;
        wave->CopySamples(part, static_cast<int32_t>(locked), &copied);
        // The rest of the buffer gets silence: 8-bit PCM is unsigned with its midpoint at 128, and
        // wider PCM is signed with silence at 0.
        const int silence = wave->GetFormat()->wBitsPerSample == 8 ? 128 : 0;
        if (copied < static_cast<int32_t>(locked))
            std::memset(static_cast<uint8_t*>(part) + copied, silence, locked - static_cast<DWORD>(copied));
        buffer_->Unlock(part, locked, nullptr, 0);
    }
    SetVolume(volume);
    SetPosition(x, y, z);
    UpdatePan(0.0f);
    Play();
}

SoundInstance::~SoundInstance() {
    if (buffer_) buffer_->Release();
}

WaveData* SoundInstance::FindWave() const {
    WaveData* wave = system_.GetBank().GetWave(waveIndex_);
    if (!wave) wave = system_.GetBank().GetWaveByName(name_.c_str());
    return wave;
}

// Always restarts from the beginning; Resume instead continues from where Pause stopped.
HRESULT SoundInstance::Play() {
    if (!buffer_) return E_FAIL;
    paused_ = 0;
    Rewind();
    return buffer_->Play(0, 0, (loop_ || bufferAlwaysLoops_) ? DSBPLAY_LOOPING : 0);
}

HRESULT SoundInstance::Stop() {
    if (!buffer_) return E_FAIL;
    paused_ = 0;
    return buffer_->Stop();
}

HRESULT SoundInstance::Rewind() {
    if (!buffer_) return E_FAIL;
    return buffer_->SetCurrentPosition(0);
}

HRESULT SoundInstance::Pause() {
    if (!buffer_) return E_FAIL;
    // Repeated Pause or Resume calls answer 0 without touching the buffer.
    if (paused_) return 0;
    paused_ = 1;
    return buffer_->Stop();
}

HRESULT SoundInstance::Resume() {
    if (!buffer_) return E_FAIL;
    if (!paused_) return 0;
    paused_ = 0;
    return buffer_->Play(0, 0, (loop_ || bufferAlwaysLoops_) ? DSBPLAY_LOOPING : 0);
}

HRESULT SoundInstance::Ended() {
    return callback_ ? callback_(this) : E_FAIL;
}

// A lost buffer is restored and its status read again. A stopped buffer counts as ended only when
// not paused, so paused sounds survive. The callback's result, or E_FAIL without a callback,
// decides whether SoundSystem removes the sound.
HRESULT SoundInstance::Update() {
    if (!buffer_) return E_FAIL;
    DWORD status = 0;
    buffer_->GetStatus(&status);
    if (status & DSBSTATUS_BUFFERLOST) {
        buffer_->Restore();
        buffer_->GetStatus(&status);
    }
    if (status & DSBSTATUS_PLAYING) return 0;
    if (paused_) return 0;
    return Ended();
}

HRESULT SoundInstance::SetVolume(int32_t volume) {
    if (!buffer_) return 0;
    WaveData* wave = FindWave();
    float factor = wave ? wave->GetVolumeFactor() : 1.0f;
    return buffer_->SetVolume(VolumeToMillibels(volume, factor));
}

void SoundInstance::SetPosition(float x, float y, float z) {
    position_[0] = x;
    position_[1] = y;
    position_[2] = z;
    UpdatePan(0.0f);
}

void SoundInstance::GetPosition(float* x, float* y, float* z) const {
    if (x) *x = position_[0];
    if (y) *y = position_[1];
    if (z) *z = position_[2];
}

// A pan of 0 means derive one. A positional wave pans by x from the screen centre: with width 800,
// factor 0, x 600 and wave pan 0.5, p = 200/400*0.5 = 0.25, giving 2500. A non-positional wave
// uses its own pan.
void SoundInstance::UpdatePan(float pan) {
    if (!buffer_) return;
    float p = pan;
    if (p == 0.0f) {
        if (WaveData* wave = FindWave()) {
            if (wave->IsPositional()) {
                const int32_t w = SoundScreenWidth();
                p = (position_[0] - static_cast<float>(w / 2)) /
                    (static_cast<float>(w) * (1.0f + g_soundPanFactor) / 2.0f) * std::fabs(wave->GetPan());
            } else {
                p = wave->GetPan();
            }
        }
    }
    if (std::isnan(p)) p = 0.0f;  // a pan from a damaged sound table
    if (p < -1.0f) p = -1.0f;
    if (p > 1.0f) p = 1.0f;
    int32_t value = static_cast<int32_t>(10000.0f * p);
    if (value < DSBPAN_LEFT) value = DSBPAN_LEFT;
    if (value > DSBPAN_RIGHT) value = DSBPAN_RIGHT;
    buffer_->SetPan(value);
}

int32_t SoundInstance::IsPlaying() const {
    if (!buffer_) return 0;
    DWORD status = 0;
    buffer_->GetStatus(&status);
    return (status & DSBSTATUS_PLAYING) ? 1 : 0;
}

float SoundInstance::GetPan() const {
    LONG pan = 0;
    if (buffer_) buffer_->GetPan(&pan);
    return static_cast<float>(pan) / 10000.0f;
}

int32_t SoundInstance::GetVolume() const {
    LONG mB = 0;
    if (buffer_) buffer_->GetVolume(&mB);
    // Maps millibels linearly onto 0..1000 (-10000 gives 0, -5000 gives 500, 0 gives 1000), not
    // back through the log curve of VolumeToMillibels.
    return (mB + 10000) * 1000 / 10000;
}
