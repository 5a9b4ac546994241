// Music played from an MP3 file by the MP3 player; looping is done here, by seeking back once the
// player reports that it has reached the end.
#pragma once

#include <memory>

#include "audio/ogg_stream.h"
#include "platform/mp3/mp3_player.h"

// The position a looping track continues from once `position` has reached `duration`.
double WrapMusicPosition(double position, double duration);

class Mp3Stream : public OggStream {
public:
    Mp3Stream(SoundSystem& system, const char* fileName, int32_t loop, int32_t volume,
              SoundEndCallback callback);
    ~Mp3Stream() override;

    HRESULT Play() override;
    HRESULT Stop() override;
    HRESULT Rewind() override;
    HRESULT Resume() override;
    HRESULT Pause() override;
    HRESULT Update() override;
    HRESULT SetVolume(int32_t volume) override;
    float GetLength() const override { return duration_; }
    float GetPosition() const override { return position_; }

    Mp3Player* GetPlayer() const { return player_.get(); }

private:
    std::unique_ptr<Mp3Player> player_;
    float duration_ = 0.0f;
    float position_ = 0.0f;
};
