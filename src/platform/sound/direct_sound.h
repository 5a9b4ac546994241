// Our DirectSound 8 stand-in: a device object that owns a software mixer and an audio output, primary
// and secondary buffers with the locking, cursors, status, volume and pan the game expects, and a 3D
// listener that simply keeps its values. Buffers are mixed in software (see SoundMixer); without any
// audio device everything still works and is silent.
#pragma once

#include "platform/d3dmath.h"  // D3DVECTOR, shared with the graphics device

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound/sound_mixer.h"
#include "platform/sound/wave_format.h"
#include "platform/types.h"

constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;

constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_STATIC = 0x00000002;
constexpr DWORD DSBCAPS_CTRL3D = 0x00000010;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;

constexpr DWORD DSBPLAY_LOOPING = 0x00000001;

constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
constexpr DWORD DSBSTATUS_BUFFERLOST = 0x00000002;
constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;

constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x00000001;
constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;

constexpr DWORD DS3D_IMMEDIATE = 0;
constexpr DWORD DS3D_DEFERRED = 1;

constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;
constexpr LONG DSBPAN_LEFT = -10000;
constexpr LONG DSBPAN_RIGHT = 10000;
constexpr DWORD DSBSIZE_MIN = 4;
constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;

constexpr HRESULT DS_OK = S_OK;
constexpr HRESULT DS_NO_VIRTUALIZATION = 0x0878000A;
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT DSERR_INVALIDPARAM = E_INVALIDARG;
constexpr HRESULT DSERR_NOINTERFACE = E_NOINTERFACE;
constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032u);
constexpr HRESULT DSERR_CONTROLUNAVAIL = static_cast<HRESULT>(0x8878001Eu);
constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064u);
constexpr HRESULT DSERR_BUFFERLOST = static_cast<HRESULT>(0x88780096u);

struct GUID {
    uint32_t data1 = 0;
    uint16_t data2 = 0, data3 = 0;
    uint8_t data4[8] = {};
};

struct DSBUFFERDESC {
    DWORD dwSize = 36;
    DWORD dwFlags = 0;
    DWORD dwBufferBytes = 0;
    DWORD dwReserved = 0;
    const WAVEFORMATEX* lpwfxFormat = nullptr;
    GUID guid3DAlgorithm;
};


// Reference-counted like the objects it stands in for: Release deletes on the last reference.
class DsRefCounted {
public:
    virtual ~DsRefCounted() = default;
    uint32_t AddRef() { return ++refs_; }
    uint32_t Release() {
        uint32_t left = --refs_;
        if (left == 0) delete this;
        return left;
    }

private:
    std::atomic<uint32_t> refs_{1};
};

class IDirectSound3DListener : public DsRefCounted {
public:
    HRESULT SetPosition(float x, float y, float z, DWORD apply);
    HRESULT SetVelocity(float x, float y, float z, DWORD apply);
    HRESULT SetOrientation(float fx, float fy, float fz, float tx, float ty, float tz, DWORD apply);
    HRESULT SetDistanceFactor(float f, DWORD apply);
    HRESULT SetDopplerFactor(float f, DWORD apply);
    HRESULT SetRolloffFactor(float f, DWORD apply);
    HRESULT GetPosition(D3DVECTOR* out) const;
    HRESULT GetVelocity(D3DVECTOR* out) const;
    HRESULT GetOrientation(D3DVECTOR* front, D3DVECTOR* top) const;
    HRESULT GetDistanceFactor(float* out) const;
    HRESULT GetDopplerFactor(float* out) const;
    HRESULT GetRolloffFactor(float* out) const;
    HRESULT CommitDeferredSettings();

private:
    struct Values {
        D3DVECTOR position, velocity, front{0, 0, 1}, top{0, 1, 0};
        float distance = 1.0f, doppler = 1.0f, rolloff = 1.0f;
    };
    Values current_, deferred_;
    Values& Target(DWORD apply) { return apply == DS3D_DEFERRED ? deferred_ : current_; }
    bool pending_ = false;
};

class IDirectSound8;

class IDirectSoundBuffer8 : public DsRefCounted, private MixVoice {
public:
    ~IDirectSoundBuffer8() override;

    HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2,
                 DWORD flags);
    HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2);
    HRESULT Play(DWORD reserved, DWORD priority, DWORD flags);
    HRESULT Stop();
    HRESULT SetCurrentPosition(DWORD offset);
    HRESULT GetCurrentPosition(DWORD* play, DWORD* write) const;
    HRESULT GetStatus(DWORD* status) const;
    HRESULT SetVolume(LONG mB);
    HRESULT GetVolume(LONG* mB) const;
    HRESULT SetPan(LONG pan);
    HRESULT GetPan(LONG* pan) const;
    HRESULT SetFrequency(DWORD hz);
    HRESULT GetFrequency(DWORD* hz) const;
    HRESULT Restore();
    // Primary buffer only: sets the output format of the device.
    HRESULT SetFormat(const WAVEFORMATEX* format);
    HRESULT GetFormat(WAVEFORMATEX* format) const;
    // Primary buffer with 3D control only: the device's listener (a new reference).
    HRESULT QueryListener(IDirectSound3DListener** out);

    DWORD Size() const { return static_cast<DWORD>(data_.size()); }
    // Test hook: marks the buffer lost, as when another program took the device.
    void ForceLost();

private:
    friend class IDirectSound8;
    IDirectSoundBuffer8(IDirectSound8* device, std::shared_ptr<SoundMixer> mixer, const DSBUFFERDESC& desc);
    void MixInto(float* acc, size_t frames, uint32_t outRate) override;
    float SampleAt(size_t frame, int channel) const;
    DWORD FrameCount() const { return format_.nBlockAlign ? Size() / format_.nBlockAlign : 0; }

    IDirectSound8* device_;  // held by reference while the buffer lives
    std::shared_ptr<SoundMixer> mixer_;
    DWORD flags_;
    WAVEFORMATEX format_;
    std::vector<uint8_t> data_;
    std::vector<uint8_t> lockScratch_;
    DWORD lockOffset_ = 0;
    bool locked_ = false;
    uint64_t pos_ = 0;  // play position in frames, 32.32 fixed point
    bool playing_ = false;
    bool looping_ = false;
    bool lost_ = false;
    // The three above as GetStatus reports them, written under the mixer's lock at each change and read
    // without it: the game asks every playing sound's status each frame, and waiting each time for the
    // mixer to finish a pass over all of them cost more than the answer.
    std::atomic<DWORD> status_{0};
    void PublishStatus();
    LONG volume_ = 0;
    LONG pan_ = 0;
    DWORD frequency_ = 0;  // 0: the format's own rate
};

class IDirectSound8 : public DsRefCounted {
public:
    IDirectSound8();
    ~IDirectSound8() override;

    HRESULT SetCooperativeLevel(void* window, DWORD level);
    HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer8** out, void* outer);

    // The mixer of this device: tests pull from it, and other players of the program mix into it.
    const std::shared_ptr<SoundMixer>& Mixer() const { return mixer_; }
    // True while a real audio output pulls from the mixer.
    bool HasOutput() const { return output_ != nullptr; }

private:
    friend class IDirectSoundBuffer8;
    void OpenOutput(uint32_t rate);
    IDirectSound3DListener* Listener();

    std::shared_ptr<SoundMixer> mixer_;
    std::unique_ptr<AudioOutput> output_;
    IDirectSound3DListener* listener_ = nullptr;
    DWORD level_ = 0;
};

// Creates the device on the default output. The output opens when the primary format is set; when no
// device can be opened the mixer still runs on demand and the program stays silent.
HRESULT DirectSoundCreate8(const GUID* device, IDirectSound8** out, void* outer);
