/*
 * Implements the software mixer. Each Mix call, under the one mutex, zeroes a stereo float
 * accumulator and lets every registered voice add into it at the current output rate. It then
 * clamps and truncates the sums to 16 bits, counts the frames, and wakes threads waiting in
 * WaitForFramesMixed. The output opener is one process-wide atomic function pointer, shared by all
 * mixers.
 */
#include "platform/sound/sound_mixer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace {
std::atomic<AudioOutputOpener> g_outputOpener{nullptr};
}

void SoundMixer::SetOutputOpener(AudioOutputOpener opener) {
    g_outputOpener = opener;
}
AudioOutputOpener SoundMixer::OutputOpener() {
    return g_outputOpener;
}

uint32_t SoundMixer::OutputRate() const {
    std::lock_guard lock(mutex_);
    return rate_;
}

void SoundMixer::SetOutputRate(uint32_t rate) {
    std::lock_guard lock(mutex_);
    if (rate > 0) rate_ = rate;
}

void SoundMixer::AddVoice(MixVoice* voice) {
    std::lock_guard lock(mutex_);
    // Adding a voice that is already registered keeps a single entry, so no voice is mixed twice
    // in one pass.
    if (std::find(voices_.begin(), voices_.end(), voice) == voices_.end()) voices_.push_back(voice);
}

void SoundMixer::RemoveVoice(MixVoice* voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

size_t SoundMixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void SoundMixer::Mix(int16_t* out, size_t frames) {
    {
        std::lock_guard lock(mutex_);
        acc_.assign(frames * 2, 0.0f);
        for (MixVoice* v : voices_) v->MixInto(acc_.data(), frames, rate_);
        for (size_t i = 0; i < frames * 2; ++i) {
            float s = acc_[i];
            if (s > 32767.0f) s = 32767.0f;
            if (s < -32768.0f) s = -32768.0f;
            out[i] = static_cast<int16_t>(s);
        }
        framesMixed_ += frames;
    }
    // Waiters are woken after the lock is released, so they can take it straight away to re-check
    // framesMixed_.
    mixed_.notify_all();
}

uint64_t SoundMixer::FramesMixed() const {
    std::lock_guard lock(mutex_);
    return framesMixed_;
}

bool SoundMixer::WaitForFramesMixed(uint64_t frames, int timeoutMs) {
    std::unique_lock lock(mutex_);
    return mixed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                           [&] { return framesMixed_ >= frames; });
}

float GainFromMillibels(int32_t mB) {
    if (mB <= -10000) return 0.0f;
    if (mB >= 0) return 1.0f;
    // Example: -2000 gives 10^-1 = 0.1, and -600 gives about 0.5.
    return static_cast<float>(std::pow(10.0, mB / 2000.0));
}

void PanGains(int32_t pan, float* left, float* right) {
    *left = pan > 0 ? GainFromMillibels(-pan) : 1.0f;
    *right = pan < 0 ? GainFromMillibels(pan) : 1.0f;
}
