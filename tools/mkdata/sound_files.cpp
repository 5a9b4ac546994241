/*
 * Generates the game's sound data: a semicolon-separated cue table and synthesised audio for every
 * file it names. AddSoundFiles adds the table from BuildSoundTable, then one WAV per effect cue
 * from SynthesiseEffect, then each kMusic track from SynthesiseMusic, encoded as Ogg or MP3 by its
 * flag. The table rows and the added file names are built from the same cue names, the same
 * "fx_%02d_%s.wav" pattern and the same kMusic list. Cues 0 and 1 appear only as music rows, so
 * the effect loops start at cue 2.
 */
#include "mkdata/sound_files.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/sound_cue_table.h"
#include "platform/sound/ogg_vorbis_encoder.h"
#include "platform/sound/riff_wave_reader.h"
#include "platform/sound/wave_format.h"

namespace mkdata {
namespace {

// One music row and its file: cue is the table's cue id, variant selects the tune, and mp3 picks
// the encoder; several tracks may share a cue, as cue 1 does three times.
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
// Length of every music track; at 22050 Hz this is 286650 samples.
constexpr double kMusicSeconds = 13.0;

bool IsVoiceCue(int cue) {
    // The four voice cues are ids 55 to 58.
    return cue >= kFirstVoiceCue && cue < kFirstVoiceCue + 4;
}

int16_t Clip(double v) {
    if (v > 32767.0) return 32767;
    if (v < -32768.0) return -32768;
    return static_cast<int16_t>(v);
}

}  // namespace

const char* CueName(int cue) {
    return SoundCueTable::CueName(cue);
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate) {
    WAVEFORMATEX format = MakePcmFormat(1, static_cast<DWORD>(rate), 16);
    std::vector<uint8_t> bytes;
    bytes.reserve(samples.size() * 2);
    for (int16_t s : samples) {
        // Little-endian, low byte first: the sample -2 (0xFFFE) is written as FE then FF.
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s)));
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
    }
    return WriteRiffWave(format, bytes);
}

std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int rate) {
    return EncodeOggVorbis(samples.data(), static_cast<int>(samples.size()), 1, rate, 0.0f);
}

std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& samples, int rate) {
    std::vector<uint8_t> out;
    lame_global_flags* lame = lame_init();
    // Any failure during setup returns an empty vector instead of a partial file.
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
    // Sized as 1.25 times the sample count plus 7200 bytes, LAME's worst case; for 286650 samples
    // that is 365512 bytes, and the same buffer is reused for the flush.
    std::vector<unsigned char> buffer(pcm.size() * 5 / 4 + 7200);
    // Mono input, so the same samples are passed as both left and right channels.
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), buffer.data(),
                               static_cast<int>(buffer.size()));
    // A negative return is an error and adds nothing, so the result may be empty or truncated.
    if (n > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + n);
    // Flushing emits the frames still held inside the encoder; without it the tail of the track is
    // lost.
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
    // Example for cue 7: base about 329.6 Hz, 0.18 s or 3969 samples, sweep 1.6 so pitch rises,
    // and 7 % 4 is 3 so a sine rather than a square.
    int count = static_cast<int>(seconds * kSoundRate);
    std::vector<int16_t> out(static_cast<size_t>(count));
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / count;
        // Frequency moves linearly from base at the start to base times sweep at the end.
        double freq = base * (1.0 + (sweep - 1.0) * t);
        // The phase is accumulated rather than computed from t so the changing frequency causes no
        // jumps.
        phase += 2.0 * M_PI * freq / kSoundRate;
        double wave = square ? (std::sin(phase) >= 0 ? 0.6 : -0.6) : std::sin(phase);
        // Rises to full over the first 5% (t*20 reaches 1 at t = 0.05), then decays linearly to
        // zero at the end.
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
    // Each variant shifts the key up three semitones: variant 0 is 196 Hz, variant 1 about 233.1
    // Hz.
    double root = 196.0 * std::pow(2.0, (variant * 3) / 12.0);
    // Samples per note: variant 0 or 3 gives 7350, variant 1 gives 5512, variant 2 gives 4410.
    int noteLength = kSoundRate / (3 + variant % 3);
    double phase = 0.0, bassPhase = 0.0;
    for (int i = 0; i < count; ++i) {
        int note = i / noteLength;
        // Offsetting by variant*5 starts each variant at a different point of the 16-note loop.
        int step = kTune[(note + variant * 5) % 16];
        double freq = root * std::pow(2.0, kScale[step % 8] / 12.0);
        // The bass alternates every four notes between root/2 and a fifth above it (kScale[4] is 7
        // semitones).
        double bass = root / 2 * std::pow(2.0, kScale[(note / 4) % 2 == 0 ? 0 : 4] / 12.0);
        phase += 2.0 * M_PI * freq / kSoundRate;
        bassPhase += 2.0 * M_PI * bass / kSoundRate;
        double inNote = static_cast<double>(i % noteLength) / noteLength;
        // Each note attacks over its first thirtieth and then decays to 30% by its end.
        double envelope = std::min(1.0, inNote * 30.0) * (1.0 - 0.7 * inNote);
        // Fades in and out over half a second (11025 samples) at each end of the track.
        double fade = std::min(1.0, std::min(i, count - i) / (0.5 * kSoundRate));
        // Peak is 0.8 before scaling, so at most 9600 reaches Clip.
        double v = (std::sin(phase) * 0.5 * envelope + std::sin(bassPhase) * 0.3) * fade;
        out[static_cast<size_t>(i)] = Clip(v * 12000.0);
    }
    return out;
}

std::string BuildSoundTable() {
    // The first header row names the columns; the second describes each column's values.
    std::string table = "cue;file;loop;positional;volume;pan;tag\r\n";
    table += "name;file in the sound folder;0/1;0/1;factor;-1..1;number\r\n";
    for (const MusicTrack& m : kMusic)
        table += std::string(CueName(m.cue)) + ";" + m.file + ";0;0;1.0;0.0;-1\r\n";
    char row[160];
    for (int cue = 2; cue < kCueCount; ++cue) {
        // Device selection picks its variant by the category's tag, strictly; a customer's voice cues by
        // the customer's voice. Each tag gets a row of its own (the variants share the cue's sound).
        const int tags = cue == kSelectDeviceCue ? kSelectDeviceTags : IsVoiceCue(cue) ? kVoiceTags : 0;
        // With no tags the loop runs once with tag -1; select_device gets rows tagged 0 to 19, all
        // naming the same file.
        for (int tag = tags > 0 ? 0 : -1; tag < std::max(tags, 0); ++tag) {
            std::snprintf(row, sizeof row, "%s;fx_%02d_%s.wav;0;1;1.0;0.5;%d\r\n", CueName(cue), cue,
                          CueName(cue), tag);
            table += row;
        }
    }
    return table;
}

void AddSoundFiles(DataSet& data) {
    data.Add("sound/quarrick_sounds.csv", BuildSoundTable(), Placement::Loose);
    char name[160];
    for (int cue = 2; cue < kCueCount; ++cue) {
        // Same pattern as the table's file column, with the sound folder in front.
        std::snprintf(name, sizeof name, "sound/fx_%02d_%s.wav", cue, CueName(cue));
        data.Add(name, EncodeWav(SynthesiseEffect(cue), kSoundRate), Placement::Loose);
    }
    for (const MusicTrack& m : kMusic) {
        std::vector<int16_t> samples = SynthesiseMusic(m.variant, kMusicSeconds);
        data.Add(std::string("sound/") + m.file,
                 m.mp3 ? EncodeMp3(samples, kSoundRate) : EncodeOgg(samples, kSoundRate), Placement::Loose);
    }
}

}  // namespace mkdata
