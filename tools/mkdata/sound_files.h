// The sound table and its sounds: a short synthesised WAV effect for every cue the game plays, Ogg Vorbis
// music for the menu and the game, and one MP3 game track.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mkdata/data_set.h"

namespace mkdata {

inline constexpr int kSoundRate = 22050;
inline constexpr int kCueCount = 64;
// select_device has one variant for each category tag 0..19 of the device selection.
inline constexpr int kSelectDeviceCue = 21;
inline constexpr int kSelectDeviceTags = 20;
// The four customer voice cues (happy and angry, male and female) have one variant per voice 0..3.
inline constexpr int kFirstVoiceCue = 55;
inline constexpr int kVoiceTags = 4;

// The cue names in id order, as the game's cue table spells them.
const char* CueName(int cue);

// A mono 16-bit PCM RIFF/WAVE file, written by the game's wave writer.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate);
// Ogg Vorbis, mono, low quality, through the game's encoder (its fixed stream serial keeps the bytes).
std::vector<uint8_t> EncodeOgg(const std::vector<int16_t>& samples, int rate);
// MP3, mono, constant 32 kbit/s.
std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& samples, int rate);

// The effect of a cue: a tone shape chosen by the cue id, a fraction of a second long.
std::vector<int16_t> SynthesiseEffect(int cue);
// A simple tune of the given length; `variant` changes key and rhythm.
std::vector<int16_t> SynthesiseMusic(int variant, double seconds);

// The table text: two header rows and one row per variant, each ended by CR LF.
std::string BuildSoundTable();

// Adds `sound\quarrick_sounds.csv` and every file it names, loose in the `sound` folder.
void AddSoundFiles(DataSet& data);

}  // namespace mkdata
