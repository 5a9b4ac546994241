#include "platform/mp3/mp3_player.h"

#include <mpg123.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "platform/os.h"

Mp3Player::Mp3Player(std::shared_ptr<SoundMixer> mixer) : mixer_(std::move(mixer)) {
    // The decoder library is set up once, by the first player.
    static std::once_flag libraryReady;
    std::call_once(libraryReady, [] {
#if MPG123_API_VERSION < 46
        mpg123_init();
#endif
    });
}

Mp3Player::~Mp3Player() {
    if (mixer_) mixer_->RemoveVoice(this);
    Close();
}

void Mp3Player::Close() {
    if (handle_) {
        mpg123_close(handle_);
        mpg123_delete(handle_);
        handle_ = nullptr;
    }
    if (fd_ >= 0) close(fd_);  // the decoder reads it but leaves it open
    fd_ = -1;
}

bool Mp3Player::Open(const std::string& path) {
    if (mixer_) mixer_->RemoveVoice(this);
    Close();
    int err = MPG123_OK;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h) return false;
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    long rate = 0;
    int channels = 0, encoding = 0;
    // Only a regular file: a named pipe or a device in its place is refused at once. The scan below reads
    // the whole file, so, as every data file, it is no larger than the data files' limit.
    const int fd = os::OpenForReading(path);
    struct stat st {};
    const bool fits = fd >= 0 && fstat(fd, &st) == 0 && static_cast<uint64_t>(st.st_size) <= os::kDataFileReadLimit;
    if (!fits || mpg123_open_fd(h, fd) != MPG123_OK ||
        mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1 ||
        channels > 2) {
        mpg123_close(h);
        mpg123_delete(h);
        if (fd >= 0) close(fd);
        return false;
    }
    // Always decode to 16-bit signed samples at the file's own rate and channel count.
    mpg123_format_none(h);
    mpg123_format(h, rate, channels, MPG123_ENC_SIGNED_16);
    // Scanning the whole file gives an exact length also for files of variable bit rate.
    mpg123_scan(h);
    off_t length = mpg123_length(h);
    if (length <= 0) {
        mpg123_close(h);
        mpg123_delete(h);
        close(fd);
        return false;
    }
    mpg123_seek(h, 0, SEEK_SET);
    handle_ = h;
    fd_ = fd;
    rate_ = static_cast<uint32_t>(rate);
    channels_ = channels;
    totalFrames_ = static_cast<int64_t>(length);
    duration_ = static_cast<double>(length) / static_cast<double>(rate);
    state_ = State::kStopped;
    decoderDone_ = atEnd_ = false;
    pos_ = 0;
    pendingBase_ = 0;
    pending_.clear();
    if (mixer_) mixer_->AddVoice(this);
    return true;
}

void Mp3Player::Run() {
    if (!mixer_) return;
    std::lock_guard lock(mixer_->Mutex());
    if (handle_) state_ = State::kRunning;
}

void Mp3Player::Pause() {
    if (!mixer_) return;
    std::lock_guard lock(mixer_->Mutex());
    if (handle_) state_ = State::kPaused;
}

void Mp3Player::Stop() {
    if (!mixer_) return;
    std::lock_guard lock(mixer_->Mutex());
    state_ = State::kStopped;
}

Mp3Player::State Mp3Player::GetState() const {
    std::lock_guard lock(mixer_->Mutex());
    return state_;
}

void Mp3Player::SetVolume(int32_t mB) {
    std::lock_guard lock(mixer_->Mutex());
    gain_ = GainFromMillibels(mB);
}

double Mp3Player::GetPosition() const {
    std::lock_guard lock(mixer_->Mutex());
    if (!handle_) return 0.0;
    if (atEnd_) return duration_;
    // A damaged file can decode to more frames than its scanned length: the position stops at the end.
    return std::min(static_cast<double>(pos_ >> 32) / static_cast<double>(rate_), duration_);
}

bool Mp3Player::AtEnd() const {
    std::lock_guard lock(mixer_->Mutex());
    return atEnd_;
}

void Mp3Player::SetPosition(double seconds) {
    std::lock_guard lock(mixer_->Mutex());
    if (!handle_) return;
    // Before and past the file (and a position that is no number) seek to its start and its end.
    if (!(seconds > 0.0)) seconds = 0.0;
    const double frames = seconds * rate_;
    const int64_t frame =
        frames < static_cast<double>(totalFrames_) ? static_cast<int64_t>(frames) : totalFrames_;
    off_t got = mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET);
    if (got < 0) got = 0;
    pos_ = static_cast<uint64_t>(got) << 32;
    pendingBase_ = got;
    pending_.clear();
    decoderDone_ = false;
    atEnd_ = false;
}

bool Mp3Player::DecodeMore() {
    if (decoderDone_) return false;
    unsigned char chunk[16384];
    size_t done = 0;
    int err = mpg123_read(handle_, chunk, sizeof chunk, &done);
    if (done > 0) {
        const int16_t* s = reinterpret_cast<const int16_t*>(chunk);
        pending_.insert(pending_.end(), s, s + done / 2);
    }
    if (err != MPG123_OK && err != MPG123_NEW_FORMAT) decoderDone_ = true;
    return done > 0 || !decoderDone_;
}

void Mp3Player::MixInto(float* acc, size_t frames, uint32_t outRate) {
    if (!handle_ || state_ != State::kRunning || atEnd_) return;
    const uint64_t step = (static_cast<uint64_t>(rate_) << 32) / outRate;
    const int ch = channels_;
    for (size_t i = 0; i < frames; ++i) {
        int64_t idx = static_cast<int64_t>(pos_ >> 32) - pendingBase_;
        auto available = [&] { return static_cast<int64_t>(pending_.size()) / ch; };
        while (idx + 1 >= available() && DecodeMore()) {
        }
        if (idx >= available()) {
            atEnd_ = true;
            break;
        }
        const int16_t* f = pending_.data() + idx * ch;
        float l = f[0], r = f[ch - 1];
        uint32_t fracBits = static_cast<uint32_t>(pos_);
        if (fracBits && idx + 1 < available()) {
            float frac = static_cast<float>(fracBits / 4294967296.0);
            l += (f[ch] - l) * frac;
            r += (f[ch + ch - 1] - r) * frac;
        }
        acc[2 * i] += l * gain_;
        acc[2 * i + 1] += r * gain_;
        pos_ += step;
    }
    // Forget what has been played.
    int64_t used = static_cast<int64_t>(pos_ >> 32) - pendingBase_;
    if (used > 0 && used * ch <= static_cast<int64_t>(pending_.size())) {
        pending_.erase(pending_.begin(), pending_.begin() + used * ch);
        pendingBase_ += used;
    }
    if (decoderDone_ &&
        static_cast<int64_t>(pos_ >> 32) >= pendingBase_ + static_cast<int64_t>(pending_.size()) / ch)
        atEnd_ = true;
}
