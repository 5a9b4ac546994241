/*
 * Holds the sound code's global counters and routes the random, app-state and screen-width queries
 * through hooks kept in the shared services object, using local defaults when no hook is
 * installed.
 */
#include "audio/sound_globals.h"

#include "base/app_state.h"
#include "base/services.h"

int32_t g_soundSerial = 0;
float g_soundPanFactor = 0.0f;
int32_t g_unknownWaveCounter = 0;

namespace {

SoundHooks& Hooks() {
    return GetServices().soundHooks;
}

int32_t FallbackRand() {
    uint32_t& state = Hooks().fallbackRandState;
    state = state * 214013u + 2531011u;
    return static_cast<int32_t>((state >> 16) & 0x7FFF);
}

}  // namespace

void SetSoundRandomInt(SoundRandomIntFn fn) {
    Hooks().randomInt = fn;
}

int32_t SoundRandomInt(int32_t n) {
    if (Hooks().randomInt) return Hooks().randomInt(n);
    // FallbackRand yields 0..32767, so v lies in 0..n; only the top draw 32767 reaches n, and it
    // is folded to n-1.
    int32_t v = static_cast<int32_t>(FallbackRand() / 32767.0 * n);
    return v == n ? n - 1 : v;
}

void SetSoundAppStateQuery(SoundAppStateFn fn) {
    Hooks().appState = fn;
}
int32_t SoundAppState() {
    return Hooks().appState ? Hooks().appState() : kStateRunning;
}

void SetSoundScreenWidthQuery(SoundScreenWidthFn fn) {
    Hooks().screenWidth = fn;
}
int32_t SoundScreenWidth() {
    return Hooks().screenWidth ? Hooks().screenWidth() : 800;
}
