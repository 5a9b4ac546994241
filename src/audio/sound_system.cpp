/*
 * SoundSystem owns the DirectSound device, the wave bank and two lists of live playback: effect
 * instances, and music streams (Mp3Stream for .mp3 names, OggStream otherwise). Init must succeed
 * before any Play call. Each Play call builds an entry and returns its id, which the Get and Stop
 * calls look up linearly. Update, called regularly, commits deferred listener settings and removes
 * entries whose own Update answers negative; this is how finished sounds leave the lists. Volume
 * changes are clamped to 0..1000 and pushed to every live entry.
 */
#include "audio/sound_system.h"

#include <cstring>

#include "audio/mp3_stream.h"
#include "audio/sound_globals.h"
#include "base/app_state.h"

namespace {

// Walks a list, deleting every entry whose update fails; the walk goes on with the entry that moved up.
template <typename T>
void UpdateList(std::vector<std::unique_ptr<T>>& list) {
    for (size_t i = 0; i < list.size();) {
        if (list[i]->Update() < 0) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Linear scan returning the first entry with the id, or null.
template <typename T>
T* FindById(const std::vector<std::unique_ptr<T>>& list, int32_t id) {
    for (const auto& s : list)
        if (s->GetId() == id) return s.get();
    return nullptr;
}

// Only the first match is removed, and erasing destroys the entry; an unknown id does nothing.
template <typename T>
void RemoveById(std::vector<std::unique_ptr<T>>& list, int32_t id) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i]->GetId() == id) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

// Each entry is stopped explicitly before clear destroys it.
template <typename T>
void StopAndClear(std::vector<std::unique_ptr<T>>& list) {
    for (auto& s : list) s->Stop();
    list.clear();
}

int32_t ClampVolume(int32_t v) {
    return v < 0 ? 0 : v > 1000 ? 1000 : v;
}

}  // namespace

SoundSystem::SoundSystem() {
    sounds_.reserve(1000);
    music_.reserve(10);
}

SoundSystem::~SoundSystem() {
    Shutdown();
}

// Entries are destroyed first, so their buffers are released while the device that made them still
// exists.
void SoundSystem::ReleaseDevice() {
    sounds_.clear();
    music_.clear();
    if (listener_) {
        listener_->Release();
        listener_ = nullptr;
    }
    if (directSound_) {
        directSound_->Release();
        directSound_ = nullptr;
    }
}

// Drops any earlier device and every live entry. The first primary buffer exists only to set the
// output format and is released at once. initialised_ is set as soon as the format succeeds, so a
// later failure only leaves listener_ null, while playback still works.
HRESULT SoundSystem::Init(void* window, DWORD level, int32_t channels, int32_t rate, int32_t bits) {
    initialised_ = 0;
    ReleaseDevice();
    HRESULT hr = DirectSoundCreate8(nullptr, &directSound_, nullptr);
    if (FAILED(hr)) return hr;
    hr = directSound_->SetCooperativeLevel(window, level);
    if (FAILED(hr)) return hr;
    DSBUFFERDESC desc;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    IDirectSoundBuffer8* primary = nullptr;
    hr = directSound_->CreateSoundBuffer(&desc, &primary, nullptr);
    if (FAILED(hr)) return hr;
    WAVEFORMATEX format =
        MakePcmFormat(static_cast<WORD>(channels), static_cast<DWORD>(rate), static_cast<WORD>(bits));
    hr = primary->SetFormat(&format);
    primary->Release();
    if (FAILED(hr)) return hr;
    initialised_ = 1;
    // A second primary buffer, with 3D control, is made only to obtain the listener interface.
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
    hr = directSound_->CreateSoundBuffer(&desc, &primary, nullptr);
    if (FAILED(hr)) return hr;
    hr = primary->QueryListener(&listener_);
    primary->Release();
    return FAILED(hr) ? hr : 0;
}

HRESULT SoundSystem::Shutdown() {
    ReleaseDevice();
    bank_.Clear();
    initialised_ = 0;
    return 0;
}

int32_t SoundSystem::AddWave(const char* name, float volumeFactor, float pan, int32_t positional) {
    return bank_.AddWave(name, volumeFactor, pan, positional);
}

int32_t SoundSystem::Play(int32_t wave, int32_t loop, int32_t volume, SoundEndCallback callback) {
    const int32_t state = SoundAppState();
    // Play refuses in these states; Play3D does not check the application state.
    if (state == kStateNone || state == kStateLoading || state == kStateReloading) return -1;
    if (!initialised_ || !soundsEnabled_ || !bank_.GetWave(wave)) return -1;
    if (volume == -1) volume = soundVolume_;
    // The instance starts playing inside its constructor at x = 0, which pans a positional wave
    // toward the left until SetPosition moves it, as PlayCue does. If buffer creation failed, the
    // entry is still stored and its id returned.
    sounds_.push_back(std::make_unique<SoundInstance>(*this, wave, loop, volume, std::move(callback), 1, 0.0f,
                                                      0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1000000000.0f));
    return sounds_.back()->GetId();
}

int32_t SoundSystem::Play3D(int32_t wave, int32_t loop, int32_t volume, float x, float y, float z, float vx,
                            float vy, float vz, float minDistance, float maxDistance,
                            SoundEndCallback callback) {
    if (!initialised_ || !soundsEnabled_ || !bank_.GetWave(wave)) return -1;
    if (volume == -1) volume = soundVolume_;
    sounds_.push_back(std::make_unique<SoundInstance>(*this, wave, loop, volume, std::move(callback), 0, x, y,
                                                      z, vx, vy, vz, minDistance, maxDistance));
    return sounds_.back()->GetId();
}

int32_t SoundSystem::PlayMusic(const char* fileName, int32_t loop, int32_t volume,
                               SoundEndCallback callback) {
    if (!initialised_ || !musicEnabled_) return -1;
    if (volume == -1) volume = musicVolume_;
    // A missing name is not an MP3 name; it makes a silent stream that the next update removes.
    const bool mp3 = fileName && (std::strstr(fileName, ".mp3") || std::strstr(fileName, ".MP3"));
    // Both kinds are held as OggStream pointers; the .mp3 test matches the substring anywhere in
    // the name, in all lower or all upper case only, so "a.Mp3" is not treated as MP3.
    std::unique_ptr<OggStream> stream;
    if (mp3) {
        stream = std::make_unique<Mp3Stream>(*this, fileName, loop, volume, std::move(callback));
    } else {
        stream = std::make_unique<OggStream>(*this, fileName, loop, volume, std::move(callback));
    }
    music_.push_back(std::move(stream));
    return music_.back()->GetId();
}

SoundInstance* SoundSystem::GetSound(int32_t id) const {
    return FindById(sounds_, id);
}
OggStream* SoundSystem::GetMusic(int32_t id) const {
    return FindById(music_, id);
}

// Removal destroys the instance; the call answers 0 even for an unknown id.
HRESULT SoundSystem::StopSound(int32_t id) {
    RemoveById(sounds_, id);
    return 0;
}

HRESULT SoundSystem::StopMusic(int32_t id) {
    RemoveById(music_, id);
    return 0;
}

void SoundSystem::PauseAllSounds() {
    for (auto& s : sounds_) s->Pause();
}
void SoundSystem::ResumeAllSounds() {
    for (auto& s : sounds_) s->Resume();
}
void SoundSystem::PauseAllMusic() {
    for (auto& s : music_) s->Pause();
}
void SoundSystem::ResumeAllMusic() {
    for (auto& s : music_) s->Resume();
}
void SoundSystem::RewindAllSounds() {
    for (auto& s : sounds_) s->Rewind();
}
void SoundSystem::RewindAllMusic() {
    for (auto& s : music_) s->Rewind();
}

// Does not advance after an erase, so adjacent looping sounds are all removed.
void SoundSystem::StopLoopingSounds() {
    for (size_t i = 0; i < sounds_.size();) {
        if (sounds_[i]->IsLooping()) {
            sounds_[i]->Stop();
            sounds_.erase(sounds_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void SoundSystem::StopAllSounds() {
    StopAndClear(sounds_);
}
void SoundSystem::StopAllMusic() {
    StopAndClear(music_);
}

// The value is clamped first (1500 becomes 1000, -3 becomes 0). An unchanged value touches no
// buffer; otherwise every live sound gets it, replacing the volume it was started with.
void SoundSystem::SetSoundVolume(int32_t volume) {
    volume = ClampVolume(volume);
    if (volume == soundVolume_) return;
    soundVolume_ = volume;
    for (auto& s : sounds_) s->SetVolume(volume);
}

void SoundSystem::SetMusicVolume(int32_t volume) {
    volume = ClampVolume(volume);
    if (volume == musicVolume_) return;
    musicVolume_ = volume;
    for (auto& s : music_) s->SetVolume(volume);
}

// Disabling stops and destroys every sound; enabling again restarts none.
void SoundSystem::EnableSounds(int32_t enabled) {
    if (enabled == soundsEnabled_) return;
    soundsEnabled_ = enabled;
    if (!enabled) StopAllSounds();
}

void SoundSystem::EnableMusic(int32_t enabled) {
    if (enabled == musicEnabled_) return;
    musicEnabled_ = enabled;
    if (!enabled) StopAllMusic();
}

// Listener settings made with DS3D_DEFERRED take effect here, at most once per update. While
// sounds are disabled they stay pending and sound entries are not updated, but music still is.
HRESULT SoundSystem::Update() {
    if (!initialised_) return 0;
    if (soundsEnabled_) {
        if (listener_) listener_->CommitDeferredSettings();
        UpdateList(sounds_);
    }
    if (musicEnabled_) UpdateList(music_);
    return 0;
}

// Answers 0 without a listener, where the other listener setters answer E_FAIL.
HRESULT SoundSystem::SetListenerPosition(float x, float y, float z) {
    if (!listener_) return 0;
    return listener_->SetPosition(x, y, z, DS3D_DEFERRED);
}

HRESULT SoundSystem::SetListenerOrientation(float fx, float fy, float fz, float tx, float ty, float tz) {
    if (!listener_) return E_FAIL;
    return listener_->SetOrientation(fx, fy, fz, tx, ty, tz, DS3D_DEFERRED);
}

HRESULT SoundSystem::SetListenerVelocity(float x, float y, float z) {
    if (!listener_) return E_FAIL;
    return listener_->SetVelocity(x, y, z, DS3D_DEFERRED);
}

HRESULT SoundSystem::SetDistanceFactor(float f) {
    if (!listener_) return E_FAIL;
    return listener_->SetDistanceFactor(f, DS3D_DEFERRED);
}

HRESULT SoundSystem::SetDopplerFactor(float f) {
    if (!listener_) return E_FAIL;
    return listener_->SetDopplerFactor(f, DS3D_DEFERRED);
}

HRESULT SoundSystem::SetRolloffFactor(float f) {
    if (!listener_) return E_FAIL;
    return listener_->SetRolloffFactor(f, DS3D_DEFERRED);
}

HRESULT SoundSystem::GetListenerPosition(float* x, float* y, float* z) const {
    D3DVECTOR v;
    HRESULT hr = listener_ ? listener_->GetPosition(&v) : E_FAIL;
    if (x) *x = v.x;
    if (y) *y = v.y;
    if (z) *z = v.z;
    return hr;
}

HRESULT SoundSystem::GetListenerVelocity(float* x, float* y, float* z) const {
    D3DVECTOR v;
    HRESULT hr = listener_ ? listener_->GetVelocity(&v) : E_FAIL;
    if (x) *x = v.x;
    if (y) *y = v.y;
    if (z) *z = v.z;
    return hr;
}

HRESULT SoundSystem::GetListenerOrientation(float* fx, float* fy, float* fz, float* tx, float* ty,
                                            float* tz) const {
    D3DVECTOR front, top;
    if (!listener_) return E_FAIL;
    HRESULT hr = listener_->GetOrientation(&front, &top);
    if (fx) *fx = front.x;
    if (fy) *fy = front.y;
    if (fz) *fz = front.z;
    if (tx) *tx = top.x;
    if (ty) *ty = top.y;
    if (tz) *tz = top.z;
    return hr;
}

// The factor getters answer 0 when there is no listener.
float SoundSystem::GetDistanceFactor() const {
    float f = 0.0f;
    if (listener_) listener_->GetDistanceFactor(&f);
    return f;
}

float SoundSystem::GetDopplerFactor() const {
    float f = 0.0f;
    if (listener_) listener_->GetDopplerFactor(&f);
    return f;
}

float SoundSystem::GetRolloffFactor() const {
    float f = 0.0f;
    if (listener_) listener_->GetRolloffFactor(&f);
    return f;
}
