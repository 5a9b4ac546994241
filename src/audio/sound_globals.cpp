#include "audio/sound_globals.h"

int32_t g_soundSerial = 0;
float g_soundPanFactor = 0.0f;
int32_t g_unknownWaveCounter = 0;

namespace {

SoundRandomIntFn g_randomInt = nullptr;
SoundAppStateFn g_appState = nullptr;
SoundScreenWidthFn g_screenWidth = nullptr;
uint32_t g_fallbackRandState = 1;

int32_t FallbackRand() {
    g_fallbackRandState = g_fallbackRandState * 214013u + 2531011u;
    return static_cast<int32_t>((g_fallbackRandState >> 16) & 0x7FFF);
}

}  // namespace

void SetSoundRandomInt(SoundRandomIntFn fn) {
    g_randomInt = fn;
}

int32_t SoundRandomInt(int32_t n) {
    if (g_randomInt) return g_randomInt(n);
    int32_t v = static_cast<int32_t>(FallbackRand() / 32767.0 * n);
    return v == n ? n - 1 : v;
}

void SetSoundAppStateQuery(SoundAppStateFn fn) {
    g_appState = fn;
}
int32_t SoundAppState() {
    return g_appState ? g_appState() : 6;
}

void SetSoundScreenWidthQuery(SoundScreenWidthFn fn) {
    g_screenWidth = fn;
}
int32_t SoundScreenWidth() {
    return g_screenWidth ? g_screenWidth() : 800;
}
