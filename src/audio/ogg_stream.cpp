/*
 * Streams Ogg Vorbis music through a 128 KiB DirectSound buffer that plays as a ring. The
 * constructor opens the reader, creates the buffer and starts playing. Each Update restores a lost
 * buffer, finds the span between the write offset and the play cursor and refills it from the
 * reader. bytesWritten_ counts every byte ever written, so its remainder by the ring size is the
 * write offset.
 */
#include "audio/ogg_stream.h"

#include "audio/sound_system.h"

// With a ring of 131072 and 200000 bytes written, the write offset is 68928. A cursor at 100000
// gives a gap of 31072, a cursor at 10000 gives 131072 − 68928 + 10000 = 72144, and a cursor equal
// to the offset gives 0.
RingRefill ComputeRingRefill(int64_t bytesWritten, int32_t playCursor, int32_t ringSize) {
    const int32_t w = static_cast<int32_t>(bytesWritten % ringSize);
    const int32_t gap = w <= playCursor ? playCursor - w : ringSize - w + playCursor;
    return {w, gap};
}

OggStream::OggStream(SoundSystem& system, const char* fileName, int32_t loop, int32_t volume,
                     SoundEndCallback callback)
    : SoundInstance(system, -1, loop, volume, std::move(callback), 1, 0, 0, 0, 0, 0, 0, 1.0f, 1000000000.0f) {
    bufferAlwaysLoops_ = true;
    IDirectSound8* ds = system_.GetDirectSound();
    if (!fileName || !ds) return;
    reader_ = std::make_unique<OggReader>();
    // When the reader fails to open, the constructor returns without a buffer and without playing.
    if (reader_->Open(fileName) != 0) return;
    const WAVEFORMATEX format = reader_->GetFormat();
    size_ = kRingBytes;
    DSBUFFERDESC desc;
    desc.dwFlags = DSBCAPS_GETCURRENTPOSITION2 | DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;
    desc.dwBufferBytes = kRingBytes;
    desc.lpwfxFormat = &format;
    if (FAILED(ds->CreateSoundBuffer(&desc, &buffer_, nullptr))) {
        buffer_ = nullptr;
        return;
    }
    // An empty name is not stored.
    if (*fileName) fileName_ = fileName;
    SoundInstance::Play();
    SoundInstance::SetVolume(volume);
}

OggStream::~OggStream() = default;

HRESULT OggStream::Rewind() {
    bytesWritten_ = 0;
    if (reader_) reader_->Rewind();
    if (buffer_) buffer_->SetCurrentPosition(0);
    return 0;
}

HRESULT OggStream::Refill(int32_t offset, int32_t count) {
    if (!buffer_ || !reader_) return E_FAIL;
    void* part1 = nullptr;
    void* part2 = nullptr;
    DWORD bytes1 = 0, bytes2 = 0;
    // The locked span can wrap at the end of the ring into two parts, and both are filled.
    if (FAILED(buffer_->Lock(static_cast<DWORD>(offset), static_cast<DWORD>(count), &part1, &bytes1, &part2,
                             &bytes2, 0)))
        return E_FAIL;
    reader_->Read(static_cast<uint8_t*>(part1), static_cast<int32_t>(bytes1), loop_);
    if (part2 && bytes2) reader_->Read(static_cast<uint8_t*>(part2), static_cast<int32_t>(bytes2), loop_);
    buffer_->Unlock(part1, bytes1, part2, bytes2);
    // The requested count is added, so the write offset moves by the whole gap.
    bytesWritten_ += count;
    return 0;
}

HRESULT OggStream::Update() {
    if (!reader_ || !buffer_) return E_FAIL;
    DWORD status = 0;
    buffer_->GetStatus(&status);
    if (status & DSBSTATUS_BUFFERLOST) {
        buffer_->Restore();
        buffer_->GetStatus(&status);
    }
    // A buffer that has stopped playing ends the stream, unless it is paused.
    if (!(status & DSBSTATUS_PLAYING)) return paused_ ? 0 : Ended();
    DWORD play = 0;
    buffer_->GetCurrentPosition(&play, nullptr);
    const RingRefill refill = ComputeRingRefill(bytesWritten_, static_cast<int32_t>(play), kRingBytes);
    if (refill.gap <= 0) return 0;
    Refill(refill.offset, refill.gap);
    // A stream that does not loop ends once every decoded byte has been heard: the ring still holds one
    // ring length of written data ahead of the cursor.
    if (!loop_ && bytesWritten_ >= static_cast<int64_t>(reader_->GetTotalBytes()) + kRingBytes) {
        Stop();
        return Ended();
    }
    return 0;
}

float OggStream::GetLength() const {
    return reader_ ? reader_->GetLength() : 0.0f;
}
float OggStream::GetPosition() const {
    return reader_ ? reader_->GetPosition() : 0.0f;
}
