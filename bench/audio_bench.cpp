/*
 * Times one 1024-frame call of the device's mixer over sixteen playing looping buffers, and
 * reports the voice-frames mixed per second.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/sound/direct_sound.h"

// Mixing 16 looping voices of 44100 Hz stereo into the 22050 Hz output, one device callback at a time.
static void BM_MixSixteenVoices(benchmark::State& state) {
    SoundMixer::SetOutputOpener(nullptr);
    IDirectSound8* ds = nullptr;
    DirectSoundCreate8(nullptr, &ds, nullptr);
    WAVEFORMATEX format = MakePcmFormat(2, 44100, 16);
    DSBUFFERDESC desc;
    desc.dwFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN;
    // One second of the buffers' format: 2 channels of 2 bytes make 4 bytes per frame.
    desc.dwBufferBytes = 44100 * 4;
    desc.lpwfxFormat = &format;
    std::vector<IDirectSoundBuffer8*> buffers;
    for (int i = 0; i < 16; ++i) {
        IDirectSoundBuffer8* b = nullptr;
        ds->CreateSoundBuffer(&desc, &b, nullptr);
        b->SetVolume(-300);
        // Pans step by 500, from -4000 for the first voice to 3500 for the sixteenth.
        b->SetPan(i * 500 - 4000);
        b->Play(0, 0, DSBPLAY_LOOPING);
        buffers.push_back(b);
    }
    std::vector<int16_t> out(1024 * 2);
    for (auto _ : state) {
        ds->Mixer()->Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out[0]);
    }
    // Each call mixes 1024 frames for each of the 16 voices.
    state.SetItemsProcessed(state.iterations() * 1024 * 16);
    for (auto* b : buffers) b->Release();
    ds->Release();
}
BENCHMARK(BM_MixSixteenVoices);
BENCHMARK_MAIN();
