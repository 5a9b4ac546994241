// The software mixer behind the sound device: every playing voice adds itself into a stereo float
// accumulator, and Mix turns that into 16-bit stereo frames at the output rate. Mix is the pull API: the
// audio output's thread calls it, and tests call it directly without any device.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// One source of sound that the mixer pulls from. MixInto is called with the mixer's mutex held.
class MixVoice {
public:
    virtual ~MixVoice() = default;
    // Adds `frames` stereo frames (left, right interleaved) at `outRate` into `acc`.
    virtual void MixInto(float* acc, size_t frames, uint32_t outRate) = 0;
};

// Keeps an audio device open while it lives; destroying it closes the device.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
};

class SoundMixer;
// Opens a device that pulls stereo 16-bit frames at `rate` from the mixer; null when no device can start,
// in which case the game simply stays silent.
using AudioOutputOpener = std::unique_ptr<AudioOutput> (*)(std::shared_ptr<SoundMixer> mixer, uint32_t rate);

class SoundMixer {
public:
    static constexpr uint32_t kDefaultRate = 22050;

    // The opener every new device uses; the program wires the real one in at start-up.
    static void SetOutputOpener(AudioOutputOpener opener);
    static AudioOutputOpener OutputOpener();

    uint32_t OutputRate() const;
    void SetOutputRate(uint32_t rate);

    void AddVoice(MixVoice* voice);
    void RemoveVoice(MixVoice* voice);
    size_t VoiceCount() const;

    // Mixes `frames` stereo frames into `out` (2 * frames samples), clamped to 16 bits.
    void Mix(int16_t* out, size_t frames);

    // Frames mixed since creation; lets a caller wait for a real device to have pulled some sound.
    uint64_t FramesMixed() const;
    bool WaitForFramesMixed(uint64_t frames, int timeoutMs);

    // The lock guarding every voice's state against the output thread.
    std::mutex& Mutex() const { return mutex_; }

private:
    mutable std::mutex mutex_;
    std::condition_variable mixed_;
    uint32_t rate_ = kDefaultRate;
    std::vector<MixVoice*> voices_;
    std::vector<float> acc_;
    uint64_t framesMixed_ = 0;
};

// Gain of an attenuation in hundredths of a decibel (-10000 and below is silence, 0 is full).
float GainFromMillibels(int32_t mB);
// Left and right gains of a pan in hundredths of a decibel: the side opposite the pan is attenuated.
void PanGains(int32_t pan, float* left, float* right);
