// Plays an MP3 file through the software mixer, decoding with libmpg123 as it is heard: run, pause and
// stop, volume in hundredths of a dB, the duration (the file is scanned, so VBR files are exact), the
// position and seeking, both in seconds. At the end of the file it falls silent and reports the duration
// as its position, until it is sought elsewhere or stopped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/sound_mixer.h"

struct mpg123_handle_struct;

class Mp3Player : private MixVoice {
public:
    enum class State { kStopped, kPaused, kRunning };

    explicit Mp3Player(std::shared_ptr<SoundMixer> mixer);
    ~Mp3Player() override;
    Mp3Player(const Mp3Player&) = delete;
    Mp3Player& operator=(const Mp3Player&) = delete;

    // Opens a local file by its real path; false when it cannot be opened or decoded, or is no regular file.
    bool Open(const std::string& path);
    bool IsOpen() const { return handle_ != nullptr; }

    void Run();
    void Pause();
    void Stop();
    State GetState() const;

    void SetVolume(int32_t mB);
    double GetDuration() const { return duration_; }
    double GetPosition() const;
    void SetPosition(double seconds);
    bool AtEnd() const;
    uint32_t SampleRate() const { return rate_; }

private:
    void MixInto(float* acc, size_t frames, uint32_t outRate) override;
    bool DecodeMore();
    void Close();

    std::shared_ptr<SoundMixer> mixer_;
    mpg123_handle_struct* handle_ = nullptr;
    int fd_ = -1;  // the file the decoder reads, ours to close
    uint32_t rate_ = 0;
    int channels_ = 0;
    double duration_ = 0.0;
    int64_t totalFrames_ = 0;
    State state_ = State::kStopped;
    float gain_ = 1.0f;
    bool decoderDone_ = false;
    bool atEnd_ = false;
    uint64_t pos_ = 0;         // frames from the start of the file, 32.32 fixed point
    int64_t pendingBase_ = 0;  // file frame of pending_[0]
    std::vector<int16_t> pending_;
};
