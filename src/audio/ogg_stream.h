// Music decoded from an Ogg Vorbis file piece by piece into a 128 KiB ring buffer that keeps playing while
// every frame's update refills the part the play cursor has already passed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "audio/ogg_reader.h"
#include "audio/sound_instance.h"

// Where and how much the next refill writes: the span from the write offset up to the play cursor.
struct RingRefill {
    int32_t offset;
    int32_t gap;
};
RingRefill ComputeRingRefill(int64_t bytesWritten, int32_t playCursor, int32_t ringSize);

class OggStream : public SoundInstance {
public:
    static constexpr int32_t kRingBytes = 131072;

    OggStream(SoundSystem& system, const char* fileName, int32_t loop, int32_t volume,
              SoundEndCallback callback);
    ~OggStream() override;

    HRESULT Rewind() override;
    HRESULT Update() override;
    HRESULT Refill(int32_t offset, int32_t count);
    virtual float GetLength() const;
    virtual float GetPosition() const;

    int64_t GetBytesWritten() const { return bytesWritten_; }
    const std::string& GetFileName() const { return fileName_; }

protected:
    std::string fileName_;
    int64_t bytesWritten_ = 0;
    std::unique_ptr<OggReader> reader_;
};
