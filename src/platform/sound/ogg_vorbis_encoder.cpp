/*
 * Turns interleaved 16-bit PCM into a complete Ogg Vorbis byte stream in memory. EncodeOggVorbis
 * sets up the libvorbis encoder at a VBR quality and puts the three header packets on pages of
 * their own. It then feeds the samples in chunks of 1024 frames, pulls analysed blocks out as
 * packets, and appends each finished Ogg page through Append. Bad arguments, or settings the
 * encoder rejects, give an empty result.
 */
#include "platform/sound/ogg_vorbis_encoder.h"

#include <vorbis/vorbisenc.h>

#include <cstdlib>

namespace {

void Append(std::vector<uint8_t>* out, const ogg_page& page) {
    out->insert(out->end(), page.header, page.header + page.header_len);
    out->insert(out->end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const int16_t* samples, int frames, int channels, int rate,
                                     float quality) {
    // Only mono and stereo are accepted. Zero frames is allowed and goes straight to the end of
    // input, so the result holds the header pages and the closing pages.
    if (!samples || frames < 0 || channels < 1 || channels > 2 || rate <= 0) return {};
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        return {};
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);  // a fixed serial keeps the output the same on every run

    std::vector<uint8_t> out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) Append(&out, page);

    const int chunk = 1024;
    int done = 0;
    bool eos = false;
    while (!eos) {
        int n = frames - done < chunk ? frames - done : chunk;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * channels + c] / 32768.0f;
            vorbis_analysis_wrote(&vd, n);
            done += n;
        } else {
            // Writing zero frames tells libvorbis the input has ended, so the blocks that follow
            // drain the remaining audio and the last packet is marked as the end of the stream.
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) {
                    Append(&out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // If no end-of-stream page has come out through pageout, flushing emits whatever is still
        // buffered, and the loop ends either way.
        if (n <= 0 && !eos) {
            while (ogg_stream_flush(&os, &page)) {
                Append(&out, page);
                if (ogg_page_eos(&page)) eos = true;
            }
            eos = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}
