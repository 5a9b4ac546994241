#include "mkdata/sound_files.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>

#include "platform/byte_io.h"

namespace mkdata {
namespace {

constexpr const char* kCueNames[kCueCount] = {
    "menu_music",
    "game_music",
    "bookmark_click",
    "object_icon_click",
    "click_forbidden",
    "object_buy",
    "time_stop",
    "time_start",
    "time_fast",
    "shop_open",
    "shop_close",
    "object_sell1",
    "object_sell2",
    "object_rotate",
    "customer_select_male",
    "customer_select_female",
    "common_click",
    "mouse_clear",
    "object_reload_1",
    "object_reload_2",
    "money",
    "select_device",
    "default_click",
    "default_type",
    "default_slide",
    "default_select",
    "info_button_click",
    "move_button_click",
    "big_play_button_click",
    "door_open",
    "door_close",
    "fitting_open",
    "fitting_close",
    "tutor_off",
    "tutor_on",
    "good_object_built",
    "inc_shop_class_salute",
    "inc_shop_class_sign",
    "dec_shop_class_salute",
    "dec_shop_class_sign",
    "goal_complete_salute",
    "goal_complete_sign",
    "end_day_menu",
    "lost_level_menu",
    "win_level_menu",
    "win_level_menu_salute",
    "menu_open",
    "menu_warning_open",
    "menu_win_game_open",
    "inc_score",
    "dec_score",
    "inc_score_bar",
    "dec_score_bar",
    "end_reloading",
    "end_building",
    "map_menu_salute",
    "customer_happy_male",
    "customer_happy_female",
    "customer_angry_male",
    "customer_angry_female",
    "cash_desk",
    "lost_goal_salute",
    "lost_goal_sign",
    "beauty_buy",
};

struct MusicTrack {
    int cue;
    const char* file;
    int variant;
    bool mp3;
};
constexpr MusicTrack kMusic[] = {
    {0, "menu01.ogg", 0, false},
    {1, "game01.ogg", 1, false},
    {1, "game02.ogg", 2, false},
    {1, "game03.mp3", 3, true},
};
constexpr double kMusicSeconds = 13.0;

int16_t Clip(double v) {
    if (v > 32767.0) return 32767;
    if (v < -32768.0) return -32768;
    return static_cast<int16_t>(v);
}

}  // namespace

const char* CueName(int cue) {
    return cue >= 0 && cue < kCueCount ? kCueNames[cue] : nullptr;
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate) {
    ByteWriter w;
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    w.Write("RIFF", 4);
    w.U32(36 + dataBytes);
    w.Write("WAVE", 4);
    w.Write("fmt ", 4);
    w.U32(16);
    w.U16(1);  // PCM
    w.U16(1);  // mono
    w.U32(static_cast<uint32_t>(rate));
    w.U32(static_cast<uint32_t>(rate) * 2);
    w.U16(2);
    w.U16(16);
    w.Write("data", 4);
    w.U32(dataBytes);
    for (int16_t s : samples) w.U16(static_cast<uint16_t>(s));
    return w.Bytes();
}

std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int rate) {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.0f) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x51554E44);  // fixed serial: the same bytes on every run
    auto flushPages = [&](bool force) {
        ogg_page og;
        while (force ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
            out.insert(out.end(), og.header, og.header + og.header_len);
            out.insert(out.end(), og.body, og.body + og.body_len);
        }
    };
    ogg_packet header, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    flushPages(true);

    constexpr size_t kChunk = 4096;
    for (size_t pos = 0; pos <= samples.size(); pos += kChunk) {
        size_t n = std::min(kChunk, samples.size() - std::min(pos, samples.size()));
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) buffer[0][i] = samples[pos + i] / 32768.0f;
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                flushPages(false);
            }
        }
        if (n == 0) break;
    }
    flushPages(true);
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& samples, int rate) {
    std::vector<uint8_t> out;
    lame_global_flags* lame = lame_init();
    if (lame == nullptr) return out;
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 32);
    lame_set_VBR(lame, vbr_off);
    lame_set_quality(lame, 7);
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return out;
    }
    std::vector<int16_t> pcm = samples;
    std::vector<unsigned char> buffer(pcm.size() * 5 / 4 + 7200);
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), buffer.data(),
                               static_cast<int>(buffer.size()));
    if (n > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + n);
    n = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
    if (n > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + n);
    lame_close(lame);
    return out;
}

std::vector<int16_t> SynthesiseEffect(int cue) {
    // Each cue gets its own pitch, length and sweep so that they can be told apart.
    double base = 220.0 * std::pow(2.0, (cue % 24) / 12.0);
    double seconds = 0.08 + (cue % 5) * 0.05;
    double sweep = (cue % 3 == 0) ? 1.0 : (cue % 3 == 1 ? 1.6 : 0.6);
    bool square = cue % 4 == 1;
    int count = static_cast<int>(seconds * kSoundRate);
    std::vector<int16_t> out(static_cast<size_t>(count));
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / count;
        double freq = base * (1.0 + (sweep - 1.0) * t);
        phase += 2.0 * M_PI * freq / kSoundRate;
        double wave = square ? (std::sin(phase) >= 0 ? 0.6 : -0.6) : std::sin(phase);
        double envelope = std::min(1.0, t * 20.0) * (1.0 - t);
        out[static_cast<size_t>(i)] = Clip(wave * envelope * 12000.0);
    }
    return out;
}

std::vector<int16_t> SynthesiseMusic(int variant, double seconds) {
    static constexpr int kScale[] = {0, 2, 4, 5, 7, 9, 11, 12};
    static constexpr int kTune[] = {0, 2, 4, 2, 5, 4, 2, 0, 4, 5, 7, 5, 4, 2, 1, 0};
    int count = static_cast<int>(seconds * kSoundRate);
    std::vector<int16_t> out(static_cast<size_t>(count));
    double root = 196.0 * std::pow(2.0, (variant * 3) / 12.0);
    int noteLength = kSoundRate / (3 + variant % 3);
    double phase = 0.0, bassPhase = 0.0;
    for (int i = 0; i < count; ++i) {
        int note = i / noteLength;
        int step = kTune[(note + variant * 5) % 16];
        double freq = root * std::pow(2.0, kScale[step % 8] / 12.0);
        double bass = root / 2 * std::pow(2.0, kScale[(note / 4) % 2 == 0 ? 0 : 4] / 12.0);
        phase += 2.0 * M_PI * freq / kSoundRate;
        bassPhase += 2.0 * M_PI * bass / kSoundRate;
        double inNote = static_cast<double>(i % noteLength) / noteLength;
        double envelope = std::min(1.0, inNote * 30.0) * (1.0 - 0.7 * inNote);
        double fade = std::min(1.0, std::min(i, count - i) / (0.5 * kSoundRate));
        double v = (std::sin(phase) * 0.5 * envelope + std::sin(bassPhase) * 0.3) * fade;
        out[static_cast<size_t>(i)] = Clip(v * 12000.0);
    }
    return out;
}

std::string BuildSoundTable() {
    std::string table = "cue;file;loop;positional;volume;pan;tag\r\n";
    table += "name;file in the sound folder;0/1;0/1;factor;-1..1;number\r\n";
    for (const MusicTrack& m : kMusic)
        table += std::string(kCueNames[m.cue]) + ";" + m.file + ";0;0;1.0;0.0;-1\r\n";
    char row[160];
    for (int cue = 2; cue < kCueCount; ++cue) {
        std::snprintf(row, sizeof row, "%s;fx_%02d_%s.wav;0;1;1.0;0.5;-1\r\n", kCueNames[cue], cue,
                      kCueNames[cue]);
        table += row;
    }
    return table;
}

void AddSoundFiles(DataSet& data) {
    data.Add("sound/quarrick_sounds.csv", BuildSoundTable(), Placement::Loose);
    char name[160];
    for (int cue = 2; cue < kCueCount; ++cue) {
        std::snprintf(name, sizeof name, "sound/fx_%02d_%s.wav", cue, kCueNames[cue]);
        data.Add(name, EncodeWav(SynthesiseEffect(cue), kSoundRate), Placement::Loose);
    }
    for (const MusicTrack& m : kMusic) {
        std::vector<int16_t> samples = SynthesiseMusic(m.variant, kMusicSeconds);
        data.Add(std::string("sound/") + m.file,
                 m.mp3 ? EncodeMp3(samples, kSoundRate) : EncodeOgg(samples, kSoundRate), Placement::Loose);
    }
}

}  // namespace mkdata
