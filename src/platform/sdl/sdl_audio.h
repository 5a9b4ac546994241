// The audio output through SDL2: a device that pulls 16-bit stereo frames from the software mixer on
// SDL's audio thread. The callback only copies mixed frames; all mixing maths lives in the mixer.
#pragma once

#include <memory>

#include "platform/sound/sound_mixer.h"

// Opens the default SDL audio device at `rate`; null when SDL has no audio device (the game stays silent).
std::unique_ptr<AudioOutput> OpenSdlAudioOutput(std::shared_ptr<SoundMixer> mixer, uint32_t rate);

// Makes every sound device created from now on play through SDL.
void InstallSdlAudioOutput();
