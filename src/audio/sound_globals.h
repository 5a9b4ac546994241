// Values the sound code shares program-wide, and the few questions it asks the application.
#pragma once

#include <cstdint>

// Ids of sounds and music streams: one counter for the whole run; -1 means none.
extern int32_t g_soundSerial;
// Spread of positional sounds across the screen: 0 uses the whole stereo width, 1 halves it. The options
// file sets it at start-up ("Sound pan factor(0-100)" / 100).
extern float g_soundPanFactor;
// Counter behind the generated names of waves without a file.
extern int32_t g_unknownWaveCounter;

// A draw 0..n-1 from the program's random numbers. The application installs its own; the fallback is the
// classic C generator, seeded with 1.
using SoundRandomIntFn = int32_t (*)(int32_t n);
void SetSoundRandomInt(SoundRandomIntFn fn);
int32_t SoundRandomInt(int32_t n);

// The application's state (-1 none, 1 loading, 3 reloading, 6 running ...); without a query the game
// counts as running.
using SoundAppStateFn = int32_t (*)();
void SetSoundAppStateQuery(SoundAppStateFn fn);
int32_t SoundAppState();

// The back-buffer width that positional sounds are panned across; 800 without a query.
using SoundScreenWidthFn = int32_t (*)();
void SetSoundScreenWidthQuery(SoundScreenWidthFn fn);
int32_t SoundScreenWidth();
