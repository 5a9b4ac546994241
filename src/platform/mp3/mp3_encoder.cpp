/*
 * Encodes a whole buffer of interleaved 16-bit PCM to MP3 in one pass: the encoder is set to a
 * fixed bit rate at the input's own rate, fed every frame, flushed, and then its tag frame is
 * copied over the first bytes of the output. Returns an empty vector on bad arguments or when the
 * encoder cannot be set up.
 */
#include "platform/mp3/mp3_encoder.h"

#include <lame/lame.h>

#include <cstring>

std::vector<uint8_t> EncodeMp3(const int16_t* samples, int frames, int channels, int rate, int kbps) {
    if (!samples || frames < 0 || channels < 1 || channels > 2 || rate <= 0) return {};
    lame_global_flags* lame = lame_init();
    if (!lame) return {};
    lame_set_num_channels(lame, channels);
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_brate(lame, kbps);
    lame_set_mode(lame, channels == 2 ? JOINT_STEREO : MONO);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return {};
    }
    std::vector<uint8_t> out;
    // The buffer grows with the frame count plus fixed slack, and the same buffer is reused for
    // the flush.
    std::vector<unsigned char> buf(static_cast<size_t>(1.25 * frames + 7200 + 16384));
    int n;
    if (channels == 2) {
        n = lame_encode_buffer_interleaved(lame, const_cast<short*>(samples), frames, buf.data(),
                                           static_cast<int>(buf.size()));
    } else {
        n = lame_encode_buffer(lame, samples, samples, frames, buf.data(), static_cast<int>(buf.size()));
    }
    if (n > 0) out.insert(out.end(), buf.data(), buf.data() + n);
    n = lame_encode_flush(lame, buf.data(), static_cast<int>(buf.size()));
    if (n > 0) out.insert(out.end(), buf.data(), buf.data() + n);
    // The tag frame at the start carries the exact length, so decoders trim the encoder's padding.
    unsigned char tag[2880];
    size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    // The tag replaces the output's first tagSize bytes in place; it is skipped when the output is
    // shorter than the tag.
    if (tagSize > 0 && tagSize <= out.size()) std::memcpy(out.data(), tag, tagSize);
    lame_close(lame);
    return out;
}
