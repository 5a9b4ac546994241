// Fill rate of the software device for each sprite state block, against memcpy of the 800 x 600 back buffer
// and against SDL2's own software renderer drawing the same pictures the way its documentation has a game
// draw them: SDL_RenderCopy for rectangles (tints through the texture's colour and alpha modulation), one
// flush per frame; SDL_RenderGeometry only where a rectangle copy cannot say it (half a texel off).
// Sprites come untinted and tinted; the filtered cases sample between texels. After the run a table puts
// each case beside memcpy and beside SDL, all from this one run.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"
#include "render/render_hooks.h"
#include "render/state_block_manager.h"

namespace {

// Where a quad goes, and how far across its texture it reaches from (u0, v0).
struct QuadRect {
    float x, y, w, h;
};
struct UvSpan {
    float u, v;
};

constexpr int kWidth = 800, kHeight = 600;

struct SpriteVertex {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};

struct Scene {
    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;
    IDirect3DTexture8* texture = nullptr;
    IDirect3DTexture8* small = nullptr;
    StateBlockManager blocks;

    Scene() {
        d3d = new IDirect3D8();
        D3DPRESENT_PARAMETERS pp;
        pp.BackBufferWidth = kWidth;
        pp.BackBufferHeight = kHeight;
        pp.Windowed = 1;
        d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device);
        GetRenderHooks().device = [this] { return device; };
        SetDefaultSpriteStates(device, 0x7F7F7F7F);
        RecordSpriteStateBlocks(&blocks, device, 0);
        texture = MakeTexture(1024, 1024);
        small = MakeTexture(64, 64);
    }
    ~Scene() {
        blocks.Release();
        texture->Release();
        small->Release();
        device->Release();
        d3d->Release();
    }
    IDirect3DTexture8* MakeTexture(int w, int h) {
        IDirect3DTexture8* t = nullptr;
        device->CreateTexture(w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t);
        D3DLOCKED_RECT lr;
        t->LockRect(0, &lr, nullptr, 0);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch);
            for (int x = 0; x < w; ++x)
                row[x] = (static_cast<uint32_t>((x * 7 + y * 3) & 0xFF) << 24) | (x * 0x10203u);
        }
        t->UnlockRect(0);
        return t;
    }
    void Quad(const QuadRect& at, const UvSpan& span, uint32_t tint = 0xFFFFFFFF, float u0 = 0,
              float v0 = 0) {
        const float x = at.x, y = at.y, w = at.w, h = at.h, uMax = span.u, vMax = span.v;
        SpriteVertex v[4] = {{x - 0.5f, y - 0.5f, 10, 1, tint, u0, v0},
                             {x - 0.5f, y + h - 0.5f, 10, 1, tint, u0, v0 + vMax},
                             {x + w - 0.5f, y - 0.5f, 10, 1, tint, u0 + uMax, v0},
                             {x + w - 0.5f, y + h - 0.5f, 10, 1, tint, u0 + uMax, v0 + vMax}};
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(SpriteVertex));
    }
};

Scene& GetScene() {
    static Scene scene;
    return scene;
}

void BM_MemcpyBackBuffer(benchmark::State& state) {
    std::vector<uint32_t> a(kWidth * kHeight, 1), b(kWidth * kHeight);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_MemcpyBackBuffer);

// Full-screen 800 x 600 quad, texels 1:1, per state block (0 default, 1 point, 2 opaque, 3 additive). Every
// pixel centre falls on a texel centre, so even the bilinear default block filters nothing: each pixel is
// one texel blended (the filtered cases are BM_FullScreenFiltered's).
void BM_FullScreenQuad(benchmark::State& state) {
    Scene& s = GetScene();
    s.blocks.Apply(static_cast<int>(state.range(0)));
    s.device->SetVertexShader(0x144);
    s.device->SetTexture(0, s.texture);
    for (auto _ : state) {
        s.Quad({0, 0, kWidth, kHeight}, {kWidth / 1024.0f, kHeight / 1024.0f});
        benchmark::DoNotOptimize(s.device->Pixel(400, 300));
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_FullScreenQuad)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// Full-screen blended bilinear quads whose texels are really filtered: 0 the 1:1 quad moved by half a
// texel, 1 a 1024 x 768 picture made 800 x 600.
void BM_FullScreenFiltered(benchmark::State& state) {
    Scene& s = GetScene();
    s.blocks.Apply(kStateBlockDefault);
    s.device->SetVertexShader(0x144);
    s.device->SetTexture(0, s.texture);
    const bool halfTexel = state.range(0) == 0;
    for (auto _ : state) {
        if (halfTexel) {
            s.Quad({0, 0, kWidth, kHeight}, {kWidth / 1024.0f, kHeight / 1024.0f}, 0xFFFFFFFF, 0.5f / 1024,
                   0.5f / 1024);
        } else {
            s.Quad({0, 0, kWidth, kHeight}, {1.0f, 0.75f});
        }
        benchmark::DoNotOptimize(s.device->Pixel(400, 300));
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_FullScreenFiltered)->Arg(0)->Arg(1);

// Scaled full-screen quad (a 64 x 64 texture stretched), per state block.
void BM_FullScreenScaled(benchmark::State& state) {
    Scene& s = GetScene();
    s.blocks.Apply(static_cast<int>(state.range(0)));
    s.device->SetVertexShader(0x144);
    s.device->SetTexture(0, s.small);
    for (auto _ : state) {
        s.Quad({0, 0, kWidth, kHeight}, {1, 1});
        benchmark::DoNotOptimize(s.device->Pixel(400, 300));
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_FullScreenScaled)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// The sprite tints: untinted (the device skips the modulation), faded to half, and coloured.
constexpr uint32_t kSpriteTints[] = {0xFFFFFFFFu, 0x80FFFFFFu, 0xFFFF8040u};
constexpr int kSpritesPerFrame = 1000;

// Small blended sprites (32 x 32 or 64 x 64) per second, a frame of 1000 at positions spread over the
// screen per iteration; the second argument picks the tint.
void BM_SmallSprites(benchmark::State& state) {
    Scene& s = GetScene();
    const int size = static_cast<int>(state.range(0));
    const uint32_t tint = kSpriteTints[state.range(1)];
    s.blocks.Apply(kStateBlockDefault);
    s.device->SetVertexShader(0x144);
    s.device->SetTexture(0, s.small);
    const float uv = size / 64.0f;
    for (auto _ : state) {
        for (int i = 0; i < kSpritesPerFrame; ++i) {
            float x = static_cast<float>((i * 37) % (kWidth - size)),
                  y = static_cast<float>((i * 53) % (kHeight - size));
            s.Quad({x, y, static_cast<float>(size), static_cast<float>(size)}, {uv, uv}, tint);
        }
        benchmark::DoNotOptimize(s.device->Pixel(10, 10));
    }
    state.SetItemsProcessed(state.iterations() * kSpritesPerFrame);
}
BENCHMARK(BM_SmallSprites)->ArgsProduct({{32, 64}, {0, 1, 2}});

// 64 x 64 sprites turned by 30 degrees (the triangle path), per state block (0 blended bilinear, 1 blended
// point, 2 opaque, 3 additive).
void BM_RotatedSprite64(benchmark::State& state) {
    Scene& s = GetScene();
    s.blocks.Apply(static_cast<int>(state.range(0)));
    s.device->SetVertexShader(0x144);
    s.device->SetTexture(0, s.small);
    const float c = 0.8660254f, sn = 0.5f;
    const float corners[4][2] = {{-32, -32}, {-32, 32}, {32, -32}, {32, 32}};
    const float uv[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    SpriteVertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {400 + corners[i][0] * c - corners[i][1] * sn,
                300 + corners[i][0] * sn + corners[i][1] * c,
                10,
                1,
                0xFFFFFFFF,
                uv[i][0],
                uv[i][1]};
    for (auto _ : state) s.device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(SpriteVertex));
    benchmark::DoNotOptimize(s.device->Pixel(400, 300));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RotatedSprite64)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// SDL2's software renderer drawing the same quads with SDL_RenderGeometry.
struct SdlScene {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Texture* small = nullptr;
    SdlScene() {
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        texture = Make(1024);
        small = Make(64);
    }
    SDL_Texture* Make(int n) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, n, n);
        std::vector<uint32_t> px(n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                px[y * n + x] = (static_cast<uint32_t>((x * 7 + y * 3) & 0xFF) << 24) | (x * 0x10203u);
        SDL_UpdateTexture(t, nullptr, px.data(), n * 4);
        return t;
    }
    void Quad(SDL_Texture* t, const QuadRect& at, const UvSpan& span, uint32_t tint = 0xFFFFFFFF,
              float u0 = 0, float v0 = 0) {
        const float x = at.x, y = at.y, w = at.w, h = at.h, uMax = span.u, vMax = span.v;
        const SDL_Color c{static_cast<Uint8>(tint >> 16), static_cast<Uint8>(tint >> 8),
                          static_cast<Uint8>(tint), static_cast<Uint8>(tint >> 24)};
        SDL_Vertex v[4] = {{{x, y}, c, {u0, v0}},
                           {{x, y + h}, c, {u0, v0 + vMax}},
                           {{x + w, y}, c, {u0 + uMax, v0}},
                           {{x + w, y + h}, c, {u0 + uMax, v0 + vMax}}};
        int idx[6] = {0, 1, 2, 2, 1, 3};
        SDL_RenderGeometry(renderer, t, v, 4, idx, 6);
    }
    // The tint of every copy from t that follows, as colour and alpha modulation.
    static void Tint(SDL_Texture* t, uint32_t tint) {
        SDL_SetTextureColorMod(t, static_cast<Uint8>(tint >> 16), static_cast<Uint8>(tint >> 8),
                               static_cast<Uint8>(tint));
        SDL_SetTextureAlphaMod(t, static_cast<Uint8>(tint >> 24));
    }
};

SdlScene& GetSdlScene() {
    static SdlScene scene;
    return scene;
}

// Modes: 0 blended linear, 1 blended nearest, 2 opaque, 3 additive (as close as SDL's modes come).
void SetSdlMode(SDL_Texture* t, int mode) {
    SDL_SetTextureScaleMode(t, mode == 1 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, mode == 2   ? SDL_BLENDMODE_NONE
                               : mode == 3 ? SDL_BLENDMODE_ADD
                                           : SDL_BLENDMODE_BLEND);
}

void BM_SdlFullScreenQuad(benchmark::State& state) {
    SdlScene& s = GetSdlScene();
    SetSdlMode(s.texture, static_cast<int>(state.range(0)));
    const SDL_Rect source{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        SDL_RenderCopy(s.renderer, s.texture, &source, nullptr);
        SDL_RenderFlush(s.renderer);
        benchmark::DoNotOptimize(static_cast<uint32_t*>(s.target->pixels)[300 * kWidth + 400]);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_SdlFullScreenQuad)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

void BM_SdlFullScreenScaled(benchmark::State& state) {
    SdlScene& s = GetSdlScene();
    SetSdlMode(s.small, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SDL_RenderCopy(s.renderer, s.small, nullptr, nullptr);
        SDL_RenderFlush(s.renderer);
        benchmark::DoNotOptimize(static_cast<uint32_t*>(s.target->pixels)[300 * kWidth + 400]);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_SdlFullScreenScaled)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// The filtered full-screen cases: 0 half a texel off through SDL_RenderGeometry, 1 the 1024 x 768 picture
// made 800 x 600 by SDL_RenderCopy.
void BM_SdlFullScreenFiltered(benchmark::State& state) {
    SdlScene& s = GetSdlScene();
    SetSdlMode(s.texture, 0);
    const bool halfTexel = state.range(0) == 0;
    const SDL_Rect source{0, 0, 1024, 768};
    for (auto _ : state) {
        if (halfTexel) {
            s.Quad(s.texture, {0, 0, kWidth, kHeight}, {kWidth / 1024.0f, kHeight / 1024.0f}, 0xFFFFFFFF,
                   0.5f / 1024, 0.5f / 1024);
        } else {
            SDL_RenderCopy(s.renderer, s.texture, &source, nullptr);
        }
        SDL_RenderFlush(s.renderer);
        benchmark::DoNotOptimize(static_cast<uint32_t*>(s.target->pixels)[300 * kWidth + 400]);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_SdlFullScreenFiltered)->Arg(0)->Arg(1);

// The same frames of 1000 sprites, each an SDL_RenderCopy of the sprite's part of the texture, flushed once
// per frame as a game would.
void BM_SdlSmallSprites(benchmark::State& state) {
    SdlScene& s = GetSdlScene();
    const int size = static_cast<int>(state.range(0));
    SetSdlMode(s.small, 0);
    SdlScene::Tint(s.small, kSpriteTints[state.range(1)]);
    const SDL_Rect source{0, 0, size, size};
    for (auto _ : state) {
        for (int i = 0; i < kSpritesPerFrame; ++i) {
            const SDL_Rect place{(i * 37) % (kWidth - size), (i * 53) % (kHeight - size), size, size};
            SDL_RenderCopy(s.renderer, s.small, &source, &place);
        }
        SDL_RenderFlush(s.renderer);
        benchmark::DoNotOptimize(static_cast<uint32_t*>(s.target->pixels)[10 * kWidth + 10]);
    }
    SdlScene::Tint(s.small, 0xFFFFFFFFu);
    state.SetItemsProcessed(state.iterations() * kSpritesPerFrame);
}
BENCHMARK(BM_SdlSmallSprites)->ArgsProduct({{32, 64}, {0, 1, 2}});

// The console report, keeping each case's rate for the table after the run: with --benchmark_repetitions,
// its best repetition (the one the rest of a busy machine disturbed least).
class RateKeeper : public benchmark::ConsoleReporter {
public:
    explicit RateKeeper(OutputOptions options) : ConsoleReporter(options) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            auto found = run.counters.find("items_per_second");
            if (run.run_type != Run::RT_Iteration || found == run.counters.end()) continue;
            double& best = rates[run.benchmark_name()];
            best = std::max(best, found->second.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> rates;
};

// Each of our cases beside memcpy of the back buffer (for pixel rates) and beside SDL's case drawing the
// same picture.
void PrintComparisons(const std::map<std::string, double>& rates) {
    struct Pair {
        const char* what;
        const char* ours;
        const char* sdl;
        bool pixels;  // a pixel rate, comparable with memcpy's
    };
    const Pair pairs[] = {
        {"1:1 blended, texel centres (not filtered)", "BM_FullScreenQuad/0", "BM_SdlFullScreenQuad/0", true},
        {"1:1 opaque full screen", "BM_FullScreenQuad/2", "BM_SdlFullScreenQuad/2", true},
        {"1:1 additive full screen", "BM_FullScreenQuad/3", "BM_SdlFullScreenQuad/3", true},
        {"half-texel blended bilinear full screen", "BM_FullScreenFiltered/0", "BM_SdlFullScreenFiltered/0",
         true},
        {"1024x768 -> 800x600 blended bilinear", "BM_FullScreenFiltered/1", "BM_SdlFullScreenFiltered/1",
         true},
        {"64x64 -> 800x600 blended bilinear", "BM_FullScreenScaled/0", "BM_SdlFullScreenScaled/0", true},
        {"32x32 sprites untinted (M/s)", "BM_SmallSprites/32/0", "BM_SdlSmallSprites/32/0", false},
        {"32x32 sprites 0x80FFFFFF (M/s)", "BM_SmallSprites/32/1", "BM_SdlSmallSprites/32/1", false},
        {"32x32 sprites 0xFFFF8040 (M/s)", "BM_SmallSprites/32/2", "BM_SdlSmallSprites/32/2", false},
        {"64x64 sprites untinted (M/s)", "BM_SmallSprites/64/0", "BM_SdlSmallSprites/64/0", false},
        {"64x64 sprites 0x80FFFFFF (M/s)", "BM_SmallSprites/64/1", "BM_SdlSmallSprites/64/1", false},
        {"64x64 sprites 0xFFFF8040 (M/s)", "BM_SmallSprites/64/2", "BM_SdlSmallSprites/64/2", false},
    };
    auto rate = [&](const char* name) {
        auto found = rates.find(name);
        return found == rates.end() ? 0.0 : found->second;
    };
    const double memcpyRate = rate("BM_MemcpyBackBuffer");
    std::printf("\n%-42s %12s %10s %10s\n", "case", "rate", "of memcpy", "x SDL");
    for (const Pair& p : pairs) {
        const double ours = rate(p.ours), sdl = rate(p.sdl);
        if (ours == 0) continue;
        char ofMemcpy[32] = "-", timesSdl[32] = "-";
        if (p.pixels && memcpyRate > 0) std::snprintf(ofMemcpy, sizeof ofMemcpy, "%.3f", ours / memcpyRate);
        if (sdl > 0) std::snprintf(timesSdl, sizeof timesSdl, "%.2f", ours / sdl);
        std::printf("%-42s %12.4g %10s %10s\n", p.what, p.pixels ? ours : ours / 1e6, ofMemcpy, timesSdl);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Coloured on a terminal only, as the library's own reporter does by default.
    RateKeeper reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                              : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintComparisons(reporter.rates);
    return 0;
}
