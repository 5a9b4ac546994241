// Decodes an Ogg Vorbis file into 16-bit signed little-endian PCM bytes on demand, with optional looping.
#pragma once

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <vector>

#include "platform/sound/wave_format.h"
#include "platform/types.h"

class OggReader {
public:
    OggReader();
    virtual ~OggReader();
    OggReader(const OggReader&) = delete;
    OggReader& operator=(const OggReader&) = delete;

    virtual HRESULT Open(const char* name);
    virtual HRESULT Rewind();
    // Writes `count` bytes: decoded data, then (looping) the file again from its start, or silence.
    virtual int32_t Read(uint8_t* dest, int32_t count, int32_t loop);
    // Decodes up to `count` bytes from the current position, no looping and no silence: the bytes written,
    // fewer once the data ends.
    int32_t Decode(uint8_t* dest, int32_t count);
    virtual HRESULT Close();

    WAVEFORMATEX GetFormat() const { return format_; }
    // The length the file's last page claims, until a read reaches the real end of the data: from then on
    // where the data ended, which a damaged file may put far before its claim.
    int32_t GetTotalBytes() const { return total_; }
    float GetLength() const;
    float GetPosition() const;
    bool IsOpen() const { return open_; }

private:
    // Decodes from the current position until `count` is reached or the data ends.
    void ReadRun(uint8_t* dest, int32_t count, int32_t* done);

    static size_t ReadCallback(void* ptr, size_t size, size_t nmemb, void* self);
    static int SeekCallback(void* self, ogg_int64_t offset, int whence);
    static long TellCallback(void* self);

    OggVorbis_File decoder_{};
    bool open_ = false;
    std::vector<uint8_t> file_;  // the whole file, read through the game's file access
    size_t fileOffset_ = 0;
    WAVEFORMATEX format_{};
    int32_t total_ = 0;
    int32_t position_ = 0;
};
