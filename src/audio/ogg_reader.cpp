/*
 * Decodes an Ogg Vorbis file that is held whole in memory. Open reads the file through
 * ReadSoundFile and gives vorbisfile read, seek and tell callbacks that work on file_ and
 * fileOffset_. position_ counts the decoded bytes against total_. Close resets every field and is
 * called by Open and by the destructor.
 */
#include "audio/ogg_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "audio/file_access.h"

OggReader::OggReader() = default;

OggReader::~OggReader() {
    Close();
}

size_t OggReader::ReadCallback(void* ptr, size_t size, size_t nmemb, void* self) {
    auto* r = static_cast<OggReader*>(self);
    if (size == 0) return 0;
    size_t left = r->file_.size() - r->fileOffset_;
    // Only whole items are copied: with 10 bytes left, size 4 and nmemb 5, 2 items (8 bytes) are
    // copied.
    size_t items = std::min(nmemb, left / size);
    if (items == 0) return 0;  // also an empty file, whose buffer has no data pointer
    std::memcpy(ptr, r->file_.data() + r->fileOffset_, items * size);
    r->fileOffset_ += items * size;
    return items;
}

int OggReader::SeekCallback(void* self, ogg_int64_t offset, int whence) {
    auto* r = static_cast<OggReader*>(self);
    int64_t base = whence == SEEK_SET   ? 0
                   : whence == SEEK_CUR ? static_cast<int64_t>(r->fileOffset_)
                                        : static_cast<int64_t>(r->file_.size());
    int64_t target = base + offset;
    // A target before the start or past the end is refused with -1, and the offset stays where it
    // was.
    if (target < 0 || target > static_cast<int64_t>(r->file_.size())) return -1;
    r->fileOffset_ = static_cast<size_t>(target);
    return 0;
}

long OggReader::TellCallback(void* self) {
    return static_cast<long>(static_cast<OggReader*>(self)->fileOffset_);
}

HRESULT OggReader::Open(const char* name) {
    Close();
    if (!ReadSoundFile(name, &file_)) return E_FAIL;
    fileOffset_ = 0;
    // No close callback is given, because the vector owns the bytes.
    ov_callbacks callbacks{&OggReader::ReadCallback, &OggReader::SeekCallback, nullptr,
                           &OggReader::TellCallback};
    if (ov_open_callbacks(this, &decoder_, nullptr, 0, callbacks) < 0) {
        // A failed open leaves nothing for us to clear.
        Close();
        return E_FAIL;
    }
    open_ = true;
    (void)ov_seekable(&decoder_);
    vorbis_info* info = ov_info(&decoder_, 0);
    // Only mono or stereo with a positive rate is accepted.
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < 1) {
        Close();
        return E_FAIL;
    }
    format_ = MakePcmFormat(static_cast<WORD>(info->channels), static_cast<DWORD>(info->rate), 16);
    ogg_int64_t frames = ov_pcm_total(&decoder_, 0);
    // 44100 stereo frames give 44100 × 2 × 2 = 176400 bytes. The cap is rounded down to a multiple
    // of 4, so whole stereo frames remain.
    int64_t bytes = frames > 0 ? static_cast<int64_t>(frames) * info->channels * 2 : 0;
    total_ = static_cast<int32_t>(std::min<int64_t>(bytes, std::numeric_limits<int32_t>::max() & ~3));
    Rewind();
    uint8_t scratch[100];
    // Decoding a first piece lowers total_ right away when the data ends before 100 bytes; the
    // rewind that follows restores the start.
    Read(scratch, std::min<int32_t>(total_, 100), 0);
    Rewind();
    return 0;
}

HRESULT OggReader::Rewind() {
    if (open_) {
        position_ = 0;
        ov_pcm_seek(&decoder_, 0);
    }
    return 0;
}

void OggReader::ReadRun(uint8_t* dest, int32_t count, int32_t* done) {
    int section = 0;
    while (*done < count && position_ < total_) {
        int want = std::min(count - *done, 65536);
        // The arguments ask for little-endian (0), 16-bit (2), signed (1) samples.
        long n = ov_read(&decoder_, reinterpret_cast<char*>(dest + *done), want, 0, 2, 1, &section);
        // End of data or a damaged stream before the computed total: the data ends here. At the end of the
        // data that is the length, whatever the last page claimed.
        if (n == 0) total_ = position_;
        if (n <= 0) break;
        position_ += static_cast<int32_t>(n);
        *done += static_cast<int32_t>(n);
    }
}

int32_t OggReader::Decode(uint8_t* dest, int32_t count) {
    if (!open_ || !dest || count <= 0) return 0;
    int32_t done = 0;
    ReadRun(dest, count, &done);
    return done;
}

int32_t OggReader::Read(uint8_t* dest, int32_t count, int32_t loop) {
    if (!open_ || !dest || count <= 0) return 0;
    int32_t done = 0;
    ReadRun(dest, count, &done);
    // Looping starts the file again; a pass from the start that yields nothing ends the loop, so an
    // empty or undecodable stream cannot spin for ever.
    while (done < count && loop) {
        Rewind();
        int32_t before = done;
        ReadRun(dest, count, &done);
        if (done == before) break;
    }
    // The rest is filled with silence, so an open reader always reports count bytes.
    if (done < count) {
        std::memset(dest + done, 0, static_cast<size_t>(count - done));
        done = count;
    }
    return done;
}

HRESULT OggReader::Close() {
    if (open_) {
        ov_clear(&decoder_);
        open_ = false;
    }
    decoder_ = OggVorbis_File{};
    file_.clear();
    file_.shrink_to_fit();
    fileOffset_ = 0;
    total_ = 0;
    position_ = 0;
    format_ = WAVEFORMATEX{};
    return 0;
}

float OggReader::GetLength() const {
    // A 44100 Hz 16-bit stereo format gives 176400 bytes per second, so a total of 1764000 bytes
    // is 10 seconds.
    if (format_.nAvgBytesPerSec == 0) return 0.0f;
    return static_cast<float>(total_) / static_cast<float>(format_.nAvgBytesPerSec);
}

float OggReader::GetPosition() const {
    if (format_.nAvgBytesPerSec == 0) return 0.0f;
    return static_cast<float>(position_) / static_cast<float>(format_.nAvgBytesPerSec);
}
