/*
 * Drives the DirectSound buffers through the mixer by hand: each test builds buffers on a Device,
 * fills them with one whole-buffer Lock and Unlock, plays them and pulls interleaved 16-bit stereo
 * frames. The left and right samples show volume and pan, one-shot against looping playback, stop
 * and resume positions, wrapped locks, 8-bit conversion and resampling. Status changes, refused
 * descriptions, the primary buffer's output format and deferred listener values go through the
 * same interfaces. Millibel-to-gain conversion is checked on its own.
 */
#include "platform/sound/direct_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// A device without any audio output: tests pull from its mixer.
struct Device {
    Device() {
        // The opener is cleared before DirectSoundCreate8, so the new device opens no output, and
        // the mixer advances only when Pull calls Mix.
        SoundMixer::SetOutputOpener(nullptr);
        DirectSoundCreate8(nullptr, &ds, nullptr);
    }
    ~Device() { ds->Release(); }

    // Sizes the buffer to data, then locks all of it with DSBLOCK_ENTIREBUFFER, which overrides
    // the zero offset and size, and copies data into the first part. A whole-buffer lock does not
    // wrap, so the second part is passed back untouched. The default flags enable volume, pan and
    // frequency control.
    IDirectSoundBuffer8* Buffer(const std::vector<uint8_t>& data, WAVEFORMATEX format,
                                DWORD flags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY) {
        DSBUFFERDESC desc;
        desc.dwFlags = flags;
        desc.dwBufferBytes = static_cast<DWORD>(data.size());
        // desc points at the by-value format parameter, which lives until Buffer returns.
        // CreateSoundBuffer is called within that time.
        desc.lpwfxFormat = &format;
        IDirectSoundBuffer8* b = nullptr;
        EXPECT_EQ(ds->CreateSoundBuffer(&desc, &b, nullptr), DS_OK);
        void* p1;
        void* p2;
        DWORD n1, n2;
        EXPECT_EQ(b->Lock(0, 0, &p1, &n1, &p2, &n2, DSBLOCK_ENTIREBUFFER), DS_OK);
        std::memcpy(p1, data.data(), n1);
        b->Unlock(p1, n1, p2, n2);
        return b;
    }

    // Interleaved stereo: frames * 2 samples, with left at even indexes and right at odd ones.
    std::vector<int16_t> Pull(size_t frames) {
        std::vector<int16_t> out(frames * 2);
        ds->Mixer()->Mix(out.data(), frames);
        return out;
    }

    IDirectSound8* ds = nullptr;
};

// Packs each sample little-endian, low byte first. For example, 1000 (0x03E8) becomes E8 03.
std::vector<uint8_t> Mono16(std::initializer_list<int16_t> values) {
    std::vector<uint8_t> b;
    for (int16_t v : values) {
        b.push_back(static_cast<uint8_t>(v & 0xFF));
        b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    }
    return b;
}

struct GainCase {
    const char* name;
    LONG volume;
    LONG pan;
    int16_t sample;
    int16_t left;
    int16_t right;
};

// Volume and pan are in millibels: -2000 is a factor of 10, so 10000 becomes 1000. Pan cuts only
// the opposite side, so a pan of +2000 leaves the right at full and cuts the left by 10. In
// volumeAndPan, 20000 cut by 10 gives 2000 on the left, and cut by 10 again gives 200 on the
// right. -10000 reaches silence.
constexpr GainCase kGainCases[] = {
    {.name = "full", .volume = 0, .pan = 0, .sample = 10000, .left = 10000, .right = 10000},
    {.name = "minus20dB", .volume = -2000, .pan = 0, .sample = 10000, .left = 1000, .right = 1000},
    {.name = "silence", .volume = -10000, .pan = 0, .sample = 10000, .left = 0, .right = 0},
    {.name = "hardLeft", .volume = 0, .pan = -10000, .sample = 10000, .left = 10000, .right = 0},
    {.name = "hardRight", .volume = 0, .pan = 10000, .sample = -8000, .left = 0, .right = -8000},
    {.name = "rightBy20dB", .volume = 0, .pan = 2000, .sample = 10000, .left = 1000, .right = 10000},
    {.name = "volumeAndPan", .volume = -2000, .pan = -2000, .sample = 20000, .left = 2000, .right = 200},
};

// gtest uses this PrintTo to show a parameter in failure output, so a case appears by its name.
void PrintTo(const GainCase& c, std::ostream* os) {
    *os << c.name;
}

class BufferGain : public testing::TestWithParam<GainCase> {};

TEST_P(BufferGain, StereoSamplesAfterVolumeAndPan) {
    const GainCase& c = GetParam();
    Device d;
    IDirectSoundBuffer8* b =
        d.Buffer(Mono16({c.sample, c.sample, c.sample, c.sample}), MakePcmFormat(1, 22050, 16));
    ASSERT_EQ(b->SetVolume(c.volume), DS_OK);
    ASSERT_EQ(b->SetPan(c.pan), DS_OK);
    b->Play(0, 0, 0);
    std::vector<int16_t> out = d.Pull(2);
    EXPECT_EQ(out[0], c.left);
    EXPECT_EQ(out[1], c.right);
    b->Release();
}

// The generator makes each case's name part of its test name.
INSTANTIATE_TEST_SUITE_P(Mixer, BufferGain, testing::ValuesIn(kGainCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(DirectSoundBuffer, OneShotEndsAndLoopingWraps) {
    Device d;
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "one-shot");
        IDirectSoundBuffer8* b = d.Buffer(Mono16({1, 2, 3}), MakePcmFormat(1, 22050, 16));
        b->Play(0, 0, loop ? DSBPLAY_LOOPING : 0);
        // Seven frames from a three-frame buffer. One-shot plays 1, 2, 3, then silence, and its
        // status drops to 0. Looping wraps back to 1 and keeps both status flags.
        std::vector<int16_t> out = d.Pull(7);
        std::vector<int16_t> left;
        for (size_t i = 0; i < 7; ++i) left.push_back(out[2 * i]);
        DWORD status = 0;
        b->GetStatus(&status);
        if (loop) {
            EXPECT_EQ(left, (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1}));
            EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
        } else {
            EXPECT_EQ(left, (std::vector<int16_t>{1, 2, 3, 0, 0, 0, 0}));
            EXPECT_EQ(status, 0u);
        }
        b->Release();
    }
}

// Each step of a buffer's life shows in its status at once, the mixer's playing out included.
TEST(DirectSoundBuffer, StatusFollowsEveryChange) {
    Device d;
    IDirectSoundBuffer8* b = d.Buffer(Mono16({1, 2, 3, 4}), MakePcmFormat(1, 22050, 16));
    struct Step {
        const char* what;
        std::function<void()> act;
        DWORD status;
    };
    // The steps share one buffer, so each status depends on the steps before it. Play while lost
    // fails with DSERR_BUFFERLOST and changes nothing until Restore. Pull(8) outlasts the four
    // frames, so the one-shot ends within that call.
    const Step steps[] = {
        {"made", [] {}, 0},
        {"played once", [&] { b->Play(0, 0, 0); }, DSBSTATUS_PLAYING},
        {"played looping", [&] { b->Play(0, 0, DSBPLAY_LOOPING); }, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING},
        {"stopped", [&] { b->Stop(); }, 0},
        {"played once more", [&] { b->Play(0, 0, 0); }, DSBSTATUS_PLAYING},
        {"lost while playing", [&] { b->ForceLost(); }, DSBSTATUS_BUFFERLOST},
        {"played while lost", [&] { EXPECT_EQ(b->Play(0, 0, 0), DSERR_BUFFERLOST); }, DSBSTATUS_BUFFERLOST},
        {"restored", [&] { b->Restore(); }, 0},
        {"played again", [&] { b->Play(0, 0, 0); }, DSBSTATUS_PLAYING},
        {"played out by the mixer", [&] { d.Pull(8); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Starts with all bits set, so a GetStatus that wrote nothing fails the check.
        DWORD status = 0xFFFFFFFFu;
        ASSERT_EQ(b->GetStatus(&status), DS_OK);
        EXPECT_EQ(status, step.status);
    }
    b->Release();
}

TEST(DirectSoundBuffer, StopKeepsPositionAndPlayContinues) {
    Device d;
    IDirectSoundBuffer8* b = d.Buffer(Mono16({1, 2, 3, 4, 5, 6}), MakePcmFormat(1, 22050, 16));
    b->Play(0, 0, 0);
    d.Pull(2);
    b->Stop();
    DWORD play = 0, write = 0;
    b->GetCurrentPosition(&play, &write);
    // Two 16-bit mono frames have played, so both positions stand at 4 bytes.
    EXPECT_EQ(play, 4u);
    EXPECT_EQ(write, 4u);
    EXPECT_EQ(d.Pull(2)[0], 0);  // stopped: silence, position unchanged
    b->Play(0, 0, 0);
    std::vector<int16_t> out = d.Pull(2);
    // Play resumes at the third frame, value 3, right after the two already played.
    EXPECT_EQ(out[0], 3);
    EXPECT_EQ(out[2], 4);
    b->SetCurrentPosition(3);  // aligned down to the block
    b->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 2u);
    b->Release();
}

TEST(DirectSoundBuffer, LockWrapsInTwoParts) {
    Device d;
    IDirectSoundBuffer8* b = d.Buffer(std::vector<uint8_t>(16, 0), MakePcmFormat(1, 22050, 16));
    void* p1;
    void* p2;
    DWORD n1, n2;
    // Locking 8 bytes at offset 12 of a 16-byte buffer gives 4 bytes up to the end and 4 wrapped
    // from the start.
    ASSERT_EQ(b->Lock(12, 8, &p1, &n1, &p2, &n2, 0), DS_OK);
    EXPECT_EQ(n1, 4u);
    EXPECT_EQ(n2, 4u);
    std::memcpy(p1, Mono16({7, 8}).data(), 4);
    std::memcpy(p2, Mono16({9, 10}).data(), 4);
    b->Unlock(p1, n1, p2, n2);
    b->Play(0, 0, 0);
    std::vector<int16_t> out = d.Pull(8);
    std::vector<int16_t> left;
    for (size_t i = 0; i < 8; ++i) left.push_back(out[2 * i]);
    // The wrapped part filled frames 0 and 1 with 9 and 10, and the first part filled frames 6 and
    // 7 with 7 and 8.
    EXPECT_EQ(left, (std::vector<int16_t>{9, 10, 0, 0, 0, 0, 7, 8}));
    // Bad requests are refused.
    EXPECT_EQ(b->Lock(16, 4, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(b->Lock(0, 17, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM);
    b->Release();
}

TEST(DirectSoundBuffer, EightBitStereoAndResampling) {
    Device d;
    // 8-bit unsigned stereo: 128 is silence, 192 is +64 * 256.
    IDirectSoundBuffer8* b8 = d.Buffer({192, 64, 192, 64}, MakePcmFormat(2, 22050, 8));
    b8->Play(0, 0, 0);
    std::vector<int16_t> out = d.Pull(1);
    EXPECT_EQ(out[0], 16384);
    // The right byte of 64 gives (64 - 128) * 256 = -16384.
    EXPECT_EQ(out[1], -16384);
    b8->Release();
    // 11025 Hz doubled to the 22050 Hz output: linear steps between the source frames.
    IDirectSoundBuffer8* half = d.Buffer(Mono16({0, 1000, 2000}), MakePcmFormat(1, 11025, 16));
    half->Play(0, 0, 0);
    out = d.Pull(6);
    std::vector<int16_t> left;
    for (size_t i = 0; i < 6; ++i) left.push_back(out[2 * i]);
    // Past the last source frame, the output holds 2000.
    EXPECT_EQ(left, (std::vector<int16_t>{0, 500, 1000, 1500, 2000, 2000}));
    half->Release();
}

TEST(DirectSound, RefusesBadDescriptionsAndKeepsListenerValues) {
    Device d;
    WAVEFORMATEX adpcm = MakePcmFormat(1, 22050, 16);
    // This format tag is refused with DSERR_BADFORMAT, and b stays null. A null format is refused
    // with DSERR_INVALIDPARAM instead.
    adpcm.wFormatTag = 2;
    DSBUFFERDESC desc;
    desc.dwBufferBytes = 64;
    desc.lpwfxFormat = &adpcm;
    IDirectSoundBuffer8* b = nullptr;
    EXPECT_EQ(d.ds->CreateSoundBuffer(&desc, &b, nullptr), DSERR_BADFORMAT);
    EXPECT_EQ(b, nullptr);
    desc.lpwfxFormat = nullptr;
    EXPECT_EQ(d.ds->CreateSoundBuffer(&desc, &b, nullptr), DSERR_INVALIDPARAM);

    DSBUFFERDESC primary;
    primary.dwFlags = DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D;
    // The primary buffer takes no size or format. SetFormat on it sets the mixer's output rate to
    // 44100. Its listener is still used after the buffer's Release and is released on its own.
    ASSERT_EQ(d.ds->CreateSoundBuffer(&primary, &b, nullptr), DS_OK);
    WAVEFORMATEX out = MakePcmFormat(2, 44100, 16);
    EXPECT_EQ(b->SetFormat(&out), DS_OK);
    EXPECT_EQ(d.ds->Mixer()->OutputRate(), 44100u);
    IDirectSound3DListener* listener = nullptr;
    ASSERT_EQ(b->QueryListener(&listener), DS_OK);
    b->Release();
    // With DS3D_DEFERRED the position is held back, so x still reads 0 until
    // CommitDeferredSettings applies it and y reads 2.
    listener->SetPosition(1, 2, 3, DS3D_DEFERRED);
    D3DVECTOR v;
    listener->GetPosition(&v);
    EXPECT_EQ(v.x, 0.0f);
    listener->CommitDeferredSettings();
    listener->GetPosition(&v);
    EXPECT_EQ(v.y, 2.0f);
    listener->Release();
}

TEST(SoundMixerGain, MillibelsToGain) {
    // The gain is 10^(millibels / 2000): -600 gives 10^-0.3, about 0.5. -10000 gives exactly 0
    // rather than 10^-5.
    EXPECT_EQ(GainFromMillibels(0), 1.0f);
    EXPECT_EQ(GainFromMillibels(-10000), 0.0f);
    EXPECT_NEAR(GainFromMillibels(-600), std::pow(10.0, -0.3), 1e-6);
}

}  // namespace
