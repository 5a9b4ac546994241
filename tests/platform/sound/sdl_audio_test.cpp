/*
 * Drives the SDL audio output through the DirectSound-style interface under SDL's dummy and disk
 * drivers, chosen by SDL_AUDIODRIVER. ScopedDriver sets the variable and installs the output on
 * entry, then clears the mixer's opener and restores the variable on exit. The dummy test only
 * needs the mixer to advance. The disk test plays a 16-bit mono cue panned fully left. It expects
 * the cue as the left samples of the stereo frames in the output file, with silent right samples
 * and silence afterwards.
 */
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sound/direct_sound.h"

namespace {

// Restores the audio driver choice of the test run and the mixer's opener.
struct ScopedDriver {
    explicit ScopedDriver(const char* driver) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // An unset variable is saved as an empty string, so on exit it is set to empty rather than
        // removed.
        saved_ = old ? old : "";
        setenv("SDL_AUDIODRIVER", driver, 1);
        InstallSdlAudioOutput();
    }
    ~ScopedDriver() {
        // The opener is cleared so it does not reach past this scope.
        SoundMixer::SetOutputOpener(nullptr);
        setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    }
    std::string saved_;
};

TEST(SdlAudio, DummyDriverOpensAndMixes) {
    ScopedDriver driver("dummy");
    IDirectSound8* ds = nullptr;
    ASSERT_EQ(DirectSoundCreate8(nullptr, &ds, nullptr), DS_OK);
    EXPECT_TRUE(ds->HasOutput());
    // Mixed frames rising to 2048 within the time limit show that the mixer is running.
    EXPECT_TRUE(ds->Mixer()->WaitForFramesMixed(2048, 10000));
    ds->Release();
}

TEST(SdlAudio, DiskDriverWritesTheCueSamples) {
    char path[] = "/tmp/quindle_disk_audio_XXXXXX";
    // mkstemp creates the file. Only its name is kept for the disk driver.
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    setenv("SDL_DISKAUDIOFILE", path, 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    std::vector<int16_t> cue;
    // The cue runs from 1000 to 3990, so no sample is zero. The first non-zero left sample
    // therefore marks where the cue starts.
    for (int i = 0; i < 300; ++i) cue.push_back(static_cast<int16_t>(1000 + i * 10));
    {
        ScopedDriver driver("disk");
        IDirectSound8* ds = nullptr;
        ASSERT_EQ(DirectSoundCreate8(nullptr, &ds, nullptr), DS_OK);
        ASSERT_TRUE(ds->HasOutput());
        WAVEFORMATEX format = MakePcmFormat(1, 22050, 16);
        DSBUFFERDESC desc;
        desc.dwFlags = DSBCAPS_STATIC | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN;
        // Two bytes per mono 16-bit sample gives 600 bytes.
        desc.dwBufferBytes = static_cast<DWORD>(cue.size() * 2);
        desc.lpwfxFormat = &format;
        IDirectSoundBuffer8* b = nullptr;
        ASSERT_EQ(ds->CreateSoundBuffer(&desc, &b, nullptr), DS_OK);
        void* p1;
        DWORD n1;
        // With DSBLOCK_ENTIREBUFFER, the offset and size are ignored and n1 receives the full
        // buffer length.
        ASSERT_EQ(b->Lock(0, 0, &p1, &n1, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
        std::memcpy(p1, cue.data(), n1);
        b->Unlock(p1, n1, nullptr, 0);
        b->SetPan(-10000);  // left only
        b->Play(0, 0, 0);
        uint64_t mixed = ds->Mixer()->FramesMixed();
        // The wait covers 4096 frames past the count when play began, far more than the 300 cue
        // frames. This leaves room for the cue and the silence after it.
        ASSERT_TRUE(ds->Mixer()->WaitForFramesMixed(mixed + 4096, 10000));
        b->Release();
        ds->Release();  // closes the device and its file
    }
    FILE* f = std::fopen(path, "rb");
    ASSERT_NE(f, nullptr);
    std::vector<int16_t> written;
    int16_t frame[2];
    // The file is read as interleaved pairs of 16-bit left and right samples.
    while (std::fread(frame, sizeof frame, 1, f) == 1) {
        written.push_back(frame[0]);
        written.push_back(frame[1]);
    }
    std::fclose(f);
    std::remove(path);
    // start moves a whole frame at a time, skipping leading silent frames by their left sample.
    size_t start = 0;
    while (start < written.size() && written[start] == 0) start += 2;
    // At least one frame must follow the cue, so the silence check after the loop can index it.
    ASSERT_LT(start + cue.size() * 2, written.size()) << "the cue never reached the file";
    for (size_t i = 0; i < cue.size(); ++i) {
        // Left samples must equal the cue exactly: full left pan at default volume leaves them
        // unscaled.
        ASSERT_EQ(written[start + 2 * i], cue[i]) << "frame " << i;
        ASSERT_EQ(written[start + 2 * i + 1], 0) << "frame " << i;
    }
    EXPECT_EQ(written[start + 2 * cue.size()], 0);  // and then silence
}

}  // namespace
