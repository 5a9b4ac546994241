/*
 * Plays the software mixer through SDL's default audio device. OpenSdlAudioOutput builds an
 * SdlAudioOutput, and its Open starts SDL's audio subsystem with standard error silenced. Open
 * then opens the device for 16-bit stereo at the given rate and unpauses it, after which SDL's
 * audio thread calls Callback to have the mixer fill each buffer. When no device opens, the opener
 * returns null.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Said once on standard error when no device plays: the game goes on without sound.
constexpr const char* kNoSoundDeviceLine = "no sound device: playing without sound\n";

// Standard error sent to nowhere while it lives: the sound library's back ends print their own complaints
// there while SDL tries them one after another. Start-up only, before the audio thread runs.
class QuietStandardError {
public:
    QuietStandardError() {
        // Text already buffered is written out before the descriptor changes, so it lands where it
        // was meant to.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // If either descriptor failed, standard error stays as it was, and a negative saved_ makes
        // the destructor do nothing.
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

class SdlAudioOutput : public AudioOutput {
public:
    explicit SdlAudioOutput(std::shared_ptr<SoundMixer> mixer) : mixer_(std::move(mixer)) {}
    ~SdlAudioOutput() override {
        // The device closes in the body, before the members go, so the audio thread stops calling
        // Callback before mixer_ is released.
        if (device_) SDL_CloseAudioDevice(device_);
        if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open(uint32_t rate) {
        QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        // Set only once the subsystem started, so the destructor quits exactly what was started,
        // even after a failed open.
        subsystemStarted_ = true;
        SDL_AudioSpec want{};
        want.freq = static_cast<int>(rate);
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioOutput::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!device_) return false;
        // SDL opens a device paused; this starts the callbacks.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

private:
    static void SDLCALL Callback(void* self, Uint8* stream, int len) {
        auto* out = static_cast<SdlAudioOutput*>(self);
        // Each frame is two 16-bit samples, four bytes, so a 4096-byte buffer asks for 1024
        // frames.
        out->mixer_->Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / 4);
    }

    std::shared_ptr<SoundMixer> mixer_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystemStarted_ = false;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSdlAudioOutput(std::shared_ptr<SoundMixer> mixer, uint32_t rate) {
    auto out = std::make_unique<SdlAudioOutput>(std::move(mixer));
    if (out->Open(rate)) return out;
    // told lives for the whole process, so however often opening fails, the line is printed once.
    static bool told = false;
    if (!told) std::fputs(kNoSoundDeviceLine, stderr);
    told = true;
    return nullptr;
}

void InstallSdlAudioOutput() {
    SoundMixer::SetOutputOpener(&OpenSdlAudioOutput);
}
