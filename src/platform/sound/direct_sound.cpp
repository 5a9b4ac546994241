/*
 * Emulates DirectSound 8 on top of SoundMixer. The device owns a mixer shared with its buffers
 * and, when an opener is registered, an audio output at the mixer's rate. Secondary buffers hold
 * PCM bytes and join the mixer as voices. The primary buffer holds no data; setting its format can
 * reopen the output. The 3D listener only stores values. Game code writes through Lock/Unlock
 * under the mixer's mutex. MixInto resamples each playing voice into an interleaved stereo float
 * accumulator, keeping the play position in 32.32 fixed point frames. Status is published
 * atomically so that GetStatus takes no lock.
 */
#include "platform/sound/direct_sound.h"

#include <algorithm>
#include <cstring>

namespace {

// Accepts only what SampleAt can decode: PCM, mono or stereo, 8 or 16 bits, 100 to 200000 Hz.
// Block align must equal bytes per frame exactly, so 16-bit stereo needs nBlockAlign 4.
bool IsPlayableFormat(const WAVEFORMATEX& f) {
    return f.wFormatTag == WAVE_FORMAT_PCM && (f.nChannels == 1 || f.nChannels == 2) &&
           (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) && f.nSamplesPerSec >= 100 &&
           f.nSamplesPerSec <= 200000 && f.nBlockAlign == f.wBitsPerSample / 8 * f.nChannels;
}

// How far the write cursor runs ahead of the play cursor while a buffer plays: 15 ms.
DWORD WriteLead(const WAVEFORMATEX& f) {
    // Rounds to whole frames before scaling to bytes: 22050 Hz gives 22050 * 15 / 1000 = 330
    // frames, times 4 bytes for 16-bit stereo = 1320 bytes.
    return f.nSamplesPerSec * 15 / 1000 * f.nBlockAlign;
}

}  // namespace

// ---- listener ----

HRESULT IDirectSound3DListener::SetPosition(float x, float y, float z, DWORD apply) {
    Target(apply).position = {x, y, z};
    // The pending flag is sticky: an immediate call after a deferred one leaves it set until
    // CommitDeferredSettings.
    pending_ |= apply == DS3D_DEFERRED;
    return DS_OK;
}
HRESULT IDirectSound3DListener::SetVelocity(float x, float y, float z, DWORD apply) {
    Target(apply).velocity = {x, y, z};
    pending_ |= apply == DS3D_DEFERRED;
    return DS_OK;
}
HRESULT IDirectSound3DListener::SetOrientation(float fx, float fy, float fz, float tx, float ty, float tz,
                                               DWORD apply) {
    Target(apply).front = {fx, fy, fz};
    Target(apply).top = {tx, ty, tz};
    pending_ |= apply == DS3D_DEFERRED;
    return DS_OK;
}
HRESULT IDirectSound3DListener::SetDistanceFactor(float f, DWORD apply) {
    Target(apply).distance = f;
    pending_ |= apply == DS3D_DEFERRED;
    return DS_OK;
}
HRESULT IDirectSound3DListener::SetDopplerFactor(float f, DWORD apply) {
    Target(apply).doppler = f;
    pending_ |= apply == DS3D_DEFERRED;
    return DS_OK;
}
HRESULT IDirectSound3DListener::SetRolloffFactor(float f, DWORD apply) {
    Target(apply).rolloff = f;
    pending_ |= apply == DS3D_DEFERRED;
    return DS_OK;
}
HRESULT IDirectSound3DListener::GetPosition(D3DVECTOR* out) const {
    if (!out) return DSERR_INVALIDPARAM;
    *out = current_.position;
    return DS_OK;
}
HRESULT IDirectSound3DListener::GetVelocity(D3DVECTOR* out) const {
    if (!out) return DSERR_INVALIDPARAM;
    *out = current_.velocity;
    return DS_OK;
}
HRESULT IDirectSound3DListener::GetOrientation(D3DVECTOR* front, D3DVECTOR* top) const {
    if (!front || !top) return DSERR_INVALIDPARAM;
    *front = current_.front;
    *top = current_.top;
    return DS_OK;
}
HRESULT IDirectSound3DListener::GetDistanceFactor(float* out) const {
    if (!out) return DSERR_INVALIDPARAM;
    *out = current_.distance;
    return DS_OK;
}
HRESULT IDirectSound3DListener::GetDopplerFactor(float* out) const {
    if (!out) return DSERR_INVALIDPARAM;
    *out = current_.doppler;
    return DS_OK;
}
HRESULT IDirectSound3DListener::GetRolloffFactor(float* out) const {
    if (!out) return DSERR_INVALIDPARAM;
    *out = current_.rolloff;
    return DS_OK;
}
HRESULT IDirectSound3DListener::CommitDeferredSettings() {
    // Resyncing deferred_ to current_ makes the next deferred batch start from the values now in
    // effect rather than from stale ones.
    if (pending_) current_ = deferred_;
    deferred_ = current_;
    pending_ = false;
    return DS_OK;
}

// ---- device ----

IDirectSound8::IDirectSound8() : mixer_(std::make_shared<SoundMixer>()) {
    // Without a registered opener, output_ stays empty and the device mixes for nothing; SetFormat
    // on the primary buffer retries the opening.
    OpenOutput(mixer_->OutputRate());
}

IDirectSound8::~IDirectSound8() {
    // The output goes before the listener; the device drops only its own reference, and callers of
    // QueryListener hold theirs.
    output_.reset();
    if (listener_) listener_->Release();
}

void IDirectSound8::OpenOutput(uint32_t rate) {
    // Closes the old output before the rate changes, then opens a new one at that rate.
    output_.reset();
    mixer_->SetOutputRate(rate);
    if (AudioOutputOpener opener = SoundMixer::OutputOpener()) output_ = opener(mixer_, rate);
}

IDirectSound3DListener* IDirectSound8::Listener() {
    // Made on first use; every QueryListener on this device gets this one listener.
    if (!listener_) listener_ = new IDirectSound3DListener();
    return listener_;
}

HRESULT IDirectSound8::SetCooperativeLevel(void*, DWORD level) {
    if (level < DSSCL_NORMAL || level > 3) return DSERR_INVALIDPARAM;
    level_ = level;
    return DS_OK;
}

HRESULT IDirectSound8::CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer8** out, void* outer) {
    if (!out) return DSERR_INVALIDPARAM;
    *out = nullptr;
    // Aggregation through `outer` is refused, as are descriptors declaring fewer than 36 bytes.
    if (!desc || outer || desc->dwSize < 36) return DSERR_INVALIDPARAM;
    if (desc->dwFlags & DSBCAPS_PRIMARYBUFFER) {
        // A primary buffer takes neither size nor format; both come from the mixer.
        if (desc->dwBufferBytes != 0 || desc->lpwfxFormat) return DSERR_INVALIDPARAM;
    } else {
        if (!desc->lpwfxFormat) return DSERR_INVALIDPARAM;
        if (!IsPlayableFormat(*desc->lpwfxFormat)) return DSERR_BADFORMAT;
        if (desc->dwBufferBytes < DSBSIZE_MIN || desc->dwBufferBytes > DSBSIZE_MAX) return DSERR_INVALIDPARAM;
        // At least one whole frame must fit in the buffer.
        if (desc->dwBufferBytes < desc->lpwfxFormat->nBlockAlign) return DSERR_INVALIDPARAM;
    }
    *out = new IDirectSoundBuffer8(this, mixer_, *desc);
    return DS_OK;
}

HRESULT DirectSoundCreate8(const GUID*, IDirectSound8** out, void* outer) {
    if (!out) return DSERR_INVALIDPARAM;
    *out = nullptr;
    if (outer) return DSERR_INVALIDPARAM;
    *out = new IDirectSound8();
    return DS_OK;
}

// ---- buffers ----

IDirectSoundBuffer8::IDirectSoundBuffer8(IDirectSound8* device, std::shared_ptr<SoundMixer> mixer,
                                         const DSBUFFERDESC& desc)
    : device_(device), mixer_(std::move(mixer)), flags_(desc.dwFlags) {
    // Each buffer holds a device reference until it is destroyed, so the device outlives its
    // buffers.
    device_->AddRef();
    if (flags_ & DSBCAPS_PRIMARYBUFFER) {
        // Reports 16-bit stereo at the mixer's rate; no data is allocated and the buffer is never
        // a mixer voice.
        format_ = MakePcmFormat(2, mixer_->OutputRate(), 16);
        return;
    }
    format_ = *desc.lpwfxFormat;
    format_.cbSize = 0;
    // Starts silent: 8-bit PCM is unsigned and centred on 128, 16-bit is signed and centred on 0.
    data_.assign(desc.dwBufferBytes, format_.wBitsPerSample == 8 ? 128 : 0);
    mixer_->AddVoice(this);
}

IDirectSoundBuffer8::~IDirectSoundBuffer8() {
    mixer_->RemoveVoice(this);
    device_->Release();
}

HRESULT IDirectSoundBuffer8::Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2,
                                  DWORD* bytes2, DWORD flags) {
    if (!part1 || !bytes1) return DSERR_INVALIDPARAM;
    *part1 = nullptr;
    *bytes1 = 0;
    if (part2) *part2 = nullptr;
    if (bytes2) *bytes2 = 0;
    if (flags_ & DSBCAPS_PRIMARYBUFFER) return DSERR_INVALIDCALL;
    std::lock_guard lock(mixer_->Mutex());
    if (lost_) return DSERR_BUFFERLOST;
    if (locked_) return DSERR_INVALIDCALL;
    const DWORD size = Size();
    if (flags & DSBLOCK_ENTIREBUFFER) bytes = size;
    if (flags & DSBLOCK_FROMWRITECURSOR) {
        // The whole frame index times block align gives the play cursor in bytes. At 22050 Hz
        // 16-bit stereo, size 8000, play 7000: the write cursor is (7000 + 1320) % 8000 = 320.
        DWORD play = static_cast<DWORD>(pos_ >> 32) * format_.nBlockAlign;
        offset = playing_ ? (play + WriteLead(format_)) % size : play;
    }
    if (offset >= size || bytes == 0 || bytes > size) return DSERR_INVALIDPARAM;
    // Splits a lock that runs past the end: size 8000, offset 7000, 2000 bytes gives 1000 at the
    // end, then 1000 from the start.
    DWORD first = std::min(bytes, size - offset);
    DWORD second = bytes - first;
    // A wrapping lock needs both second-part pointers.
    if (second && (!part2 || !bytes2)) return DSERR_INVALIDPARAM;
    // The caller writes into a scratch copy; Unlock moves it into the buffer under the mixer's lock.
    lockScratch_.resize(bytes);
    std::memcpy(lockScratch_.data(), data_.data() + offset, first);
    if (second) std::memcpy(lockScratch_.data() + first, data_.data(), second);
    lockOffset_ = offset;
    locked_ = true;
    *part1 = lockScratch_.data();
    *bytes1 = first;
    if (second) {
        *part2 = lockScratch_.data() + first;
        *bytes2 = second;
    }
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::Unlock(void* part1, DWORD bytes1, void*, DWORD bytes2) {
    std::lock_guard lock(mixer_->Mutex());
    // Only the pointer Lock handed out is accepted. The second part is read from the scratch copy
    // right after the first, so the part2 argument is not consulted.
    if (!locked_ || part1 != lockScratch_.data()) return DSERR_INVALIDPARAM;
    const DWORD size = Size();
    // Clamps keep both copies inside the buffer and the scratch copy. `second` never exceeds
    // lockOffset_, so it stays before the region the first copy wrote: 7000/2000 gives 1000 and
    // 1000.
    DWORD first = std::min<DWORD>(bytes1, size - lockOffset_);
    first = std::min<DWORD>(first, static_cast<DWORD>(lockScratch_.size()));
    std::memcpy(data_.data() + lockOffset_, lockScratch_.data(), first);
    DWORD second = std::min<DWORD>(bytes2, static_cast<DWORD>(lockScratch_.size()) - first);
    second = std::min<DWORD>(second, lockOffset_);
    if (second) std::memcpy(data_.data(), lockScratch_.data() + first, second);
    locked_ = false;
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::Play(DWORD, DWORD, DWORD flags) {
    // The primary buffer accepts Play and changes nothing.
    if (flags_ & DSBCAPS_PRIMARYBUFFER) return DS_OK;
    std::lock_guard lock(mixer_->Mutex());
    if (lost_) return DSERR_BUFFERLOST;
    // The position is kept, so Play after Stop resumes where it left off.
    playing_ = true;
    looping_ = (flags & DSBPLAY_LOOPING) != 0;
    PublishStatus();
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::Stop() {
    std::lock_guard lock(mixer_->Mutex());
    playing_ = false;
    PublishStatus();
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::SetCurrentPosition(DWORD offset) {
    if (flags_ & DSBCAPS_PRIMARYBUFFER) return DSERR_INVALIDCALL;
    std::lock_guard lock(mixer_->Mutex());
    if (offset >= Size()) return DSERR_INVALIDPARAM;
    // Rounds down to a whole frame and clears the fraction: byte 1001 in 4-byte frames becomes
    // frame 250, read back as byte 1000.
    pos_ = static_cast<uint64_t>(offset / format_.nBlockAlign) << 32;
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::GetCurrentPosition(DWORD* play, DWORD* write) const {
    std::lock_guard lock(mixer_->Mutex());
    if (flags_ & DSBCAPS_PRIMARYBUFFER) {
        if (play) *play = 0;
        if (write) *write = 0;
        return DS_OK;
    }
    DWORD p = static_cast<DWORD>(pos_ >> 32) * format_.nBlockAlign;
    if (play) *play = p;
    // The write cursor leads only while playing; when stopped it equals the play cursor.
    if (write) *write = playing_ ? (p + WriteLead(format_)) % Size() : p;
    return DS_OK;
}

void IDirectSoundBuffer8::PublishStatus() {
    DWORD s = 0;
    // Looping is reported only while playing.
    if (playing_) s |= DSBSTATUS_PLAYING | (looping_ ? DSBSTATUS_LOOPING : 0);
    if (lost_) s |= DSBSTATUS_BUFFERLOST;
    // The release store pairs with the acquire load in GetStatus, which reads without the mixer's
    // mutex.
    status_.store(s, std::memory_order_release);
}

HRESULT IDirectSoundBuffer8::GetStatus(DWORD* status) const {
    if (!status) return DSERR_INVALIDPARAM;
    *status = status_.load(std::memory_order_acquire);
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::SetVolume(LONG mB) {
    // The primary buffer accepts volume and pan without the control flags.
    if (!(flags_ & DSBCAPS_CTRLVOLUME) && !(flags_ & DSBCAPS_PRIMARYBUFFER)) return DSERR_CONTROLUNAVAIL;
    if (mB < DSBVOLUME_MIN || mB > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
    std::lock_guard lock(mixer_->Mutex());
    volume_ = mB;
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::GetVolume(LONG* mB) const {
    if (!mB) return DSERR_INVALIDPARAM;
    std::lock_guard lock(mixer_->Mutex());
    *mB = volume_;
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::SetPan(LONG pan) {
    if (!(flags_ & DSBCAPS_CTRLPAN) && !(flags_ & DSBCAPS_PRIMARYBUFFER)) return DSERR_CONTROLUNAVAIL;
    if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
    std::lock_guard lock(mixer_->Mutex());
    pan_ = pan;
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::GetPan(LONG* pan) const {
    if (!pan) return DSERR_INVALIDPARAM;
    std::lock_guard lock(mixer_->Mutex());
    *pan = pan_;
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::SetFrequency(DWORD hz) {
    if (!(flags_ & DSBCAPS_CTRLFREQUENCY)) return DSERR_CONTROLUNAVAIL;
    // Zero means the format's own rate, which GetFrequency then reports.
    if (hz != 0 && (hz < 100 || hz > 200000)) return DSERR_INVALIDPARAM;
    std::lock_guard lock(mixer_->Mutex());
    frequency_ = hz;
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::GetFrequency(DWORD* hz) const {
    if (!hz) return DSERR_INVALIDPARAM;
    std::lock_guard lock(mixer_->Mutex());
    *hz = frequency_ ? frequency_ : format_.nSamplesPerSec;
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::Restore() {
    std::lock_guard lock(mixer_->Mutex());
    lost_ = false;
    PublishStatus();
    return DS_OK;
}

void IDirectSoundBuffer8::ForceLost() {
    std::lock_guard lock(mixer_->Mutex());
    // A lost buffer stops. Restore clears the loss without restarting; until then Lock and Play
    // return DSERR_BUFFERLOST.
    lost_ = true;
    playing_ = false;
    PublishStatus();
}

HRESULT IDirectSoundBuffer8::SetFormat(const WAVEFORMATEX* format) {
    if (!(flags_ & DSBCAPS_PRIMARYBUFFER)) return DSERR_INVALIDCALL;
    if (!format || !IsPlayableFormat(*format)) return DSERR_BADFORMAT;
    format_ = *format;
    format_.cbSize = 0;
    // The output is reopened when the primary buffer's rate differs from the mixer's, or when no
    // output exists yet.
    if (format_.nSamplesPerSec != device_->mixer_->OutputRate() || !device_->HasOutput())
        device_->OpenOutput(format_.nSamplesPerSec);
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::GetFormat(WAVEFORMATEX* format) const {
    if (!format) return DSERR_INVALIDPARAM;
    *format = format_;
    return DS_OK;
}

HRESULT IDirectSoundBuffer8::QueryListener(IDirectSound3DListener** out) {
    if (!out) return DSERR_INVALIDPARAM;
    *out = nullptr;
    // Only a primary buffer created with DSBCAPS_CTRL3D yields the listener.
    if (!(flags_ & DSBCAPS_PRIMARYBUFFER) || !(flags_ & DSBCAPS_CTRL3D)) return DSERR_NOINTERFACE;
    IDirectSound3DListener* listener = device_->Listener();
    listener->AddRef();
    *out = listener;
    return DS_OK;
}

float IDirectSoundBuffer8::SampleAt(size_t frame, int channel) const {
    const uint8_t* p = data_.data() + frame * format_.nBlockAlign;
    int ch = format_.nChannels == 2 ? channel : 0;
    // 8-bit samples are recentred and scaled to the 16-bit range: 0 gives -32768 and 255 gives
    // 32512. A mono buffer returns channel 0 for both sides.
    if (format_.wBitsPerSample == 8) return static_cast<float>((static_cast<int>(p[ch]) - 128) * 256);
    int16_t s = static_cast<int16_t>(p[ch * 2] | (p[ch * 2 + 1] << 8));
    return static_cast<float>(s);
}

void IDirectSoundBuffer8::MixInto(float* acc, size_t frames, uint32_t outRate) {
    if (!playing_) return;
    const size_t count = FrameCount();
    // A buffer with no whole frame stops at once, since it has nothing to index.
    if (count == 0) {
        playing_ = false;
        PublishStatus();
        return;
    }
    const uint32_t rate = frequency_ ? frequency_ : format_.nSamplesPerSec;
    // The step is the source rate over the output rate in 32.32: 22050 into 44100 gives
    // 0x80000000, half a frame per output frame.
    const uint64_t step = (static_cast<uint64_t>(rate) << 32) / outRate;
    const uint64_t end = static_cast<uint64_t>(count) << 32;
    float left, right;
    PanGains(pan_, &left, &right);
    const float gain = GainFromMillibels(volume_);
    const float gl = gain * left, gr = gain * right;
    for (size_t i = 0; i < frames; ++i) {
        if (pos_ >= end) {
            // A one-shot buffer that runs out stops adding; the rest of `acc` is left as it was.
            if (!looping_) break;
            pos_ %= end;
        }
        size_t idx = static_cast<size_t>(pos_ >> 32);
        uint32_t fracBits = static_cast<uint32_t>(pos_);
        float l = SampleAt(idx, 0), r = SampleAt(idx, 1);
        if (fracBits) {
            // The frame to blend with: the next one, frame 0 when a loop wraps, or the last frame
            // held at the end of a one-shot.
            size_t next = idx + 1 < count ? idx + 1 : (looping_ ? 0 : idx);
            // The low 32 bits over 2^32 give the blend weight in [0, 1).
            float frac = static_cast<float>(fracBits / 4294967296.0);
            l += (SampleAt(next, 0) - l) * frac;
            r += (SampleAt(next, 1) - r) * frac;
        }
        // Adds into interleaved left/right pairs, so several voices sum in the same accumulator.
        acc[2 * i] += l * gl;
        acc[2 * i + 1] += r * gr;
        pos_ += step;
    }
    // Checked again after the loop, so a buffer that ends on the last output frame still wraps or
    // stops in this call.
    if (pos_ >= end) {
        if (looping_) {
            pos_ %= end;
        } else {
            // A one-shot buffer that has played out stops and rewinds, as the device does.
            playing_ = false;
            pos_ = 0;
            PublishStatus();
        }
    }
}
