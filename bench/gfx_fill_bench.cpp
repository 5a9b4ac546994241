// Fill rate of the software device for each sprite state block, against memcpy of the 800 x 600 back buffer
// and against SDL2's own software renderer drawing the same quads.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"
#include "render/render_hooks.h"
#include "render/state_block_manager.h"

namespace {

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
    void Quad(float x, float y, float w, float h, float uMax, float vMax) {
        SpriteVertex v[4] = {{x - 0.5f, y - 0.5f, 10, 1, 0xFFFFFFFF, 0, 0},
                             {x - 0.5f, y + h - 0.5f, 10, 1, 0xFFFFFFFF, 0, vMax},
                             {x + w - 0.5f, y - 0.5f, 10, 1, 0xFFFFFFFF, uMax, 0},
                             {x + w - 0.5f, y + h - 0.5f, 10, 1, 0xFFFFFFFF, uMax, vMax}};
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

// Full-screen 800 x 600 quad, texels 1:1, per state block (0 default, 1 point, 2 opaque, 3 additive).
void BM_FullScreenQuad(benchmark::State& state) {
    Scene& s = GetScene();
    s.blocks.Apply(static_cast<int>(state.range(0)));
    s.device->SetVertexShader(0x144);
    s.device->SetTexture(0, s.texture);
    for (auto _ : state) {
        s.Quad(0, 0, kWidth, kHeight, kWidth / 1024.0f, kHeight / 1024.0f);
        benchmark::DoNotOptimize(s.device->Pixel(400, 300));
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_FullScreenQuad)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// Scaled full-screen quad (a 64 x 64 texture stretched), per state block.
void BM_FullScreenScaled(benchmark::State& state) {
    Scene& s = GetScene();
    s.blocks.Apply(static_cast<int>(state.range(0)));
    s.device->SetVertexShader(0x144);
    s.device->SetTexture(0, s.small);
    for (auto _ : state) {
        s.Quad(0, 0, kWidth, kHeight, 1, 1);
        benchmark::DoNotOptimize(s.device->Pixel(400, 300));
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_FullScreenScaled)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// Small sprites (32 x 32 or 64 x 64) per second, blended, at positions spread over the screen.
void BM_SmallSprites(benchmark::State& state) {
    Scene& s = GetScene();
    const int size = static_cast<int>(state.range(0));
    s.blocks.Apply(kStateBlockDefault);
    s.device->SetVertexShader(0x144);
    s.device->SetTexture(0, s.small);
    int i = 0;
    const float uv = size / 64.0f;
    for (auto _ : state) {
        float x = static_cast<float>((i * 37) % (kWidth - size)),
              y = static_cast<float>((i * 53) % (kHeight - size));
        s.Quad(x, y, static_cast<float>(size), static_cast<float>(size), uv, uv);
        ++i;
    }
    benchmark::DoNotOptimize(s.device->Pixel(10, 10));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SmallSprites)->Arg(32)->Arg(64);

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
    void Quad(SDL_Texture* t, float x, float y, float w, float h, float uMax, float vMax) {
        SDL_Color white{255, 255, 255, 255};
        SDL_Vertex v[4] = {{{x, y}, white, {0, 0}},
                           {{x, y + h}, white, {0, vMax}},
                           {{x + w, y}, white, {uMax, 0}},
                           {{x + w, y + h}, white, {uMax, vMax}}};
        int idx[6] = {0, 1, 2, 2, 1, 3};
        SDL_RenderGeometry(renderer, t, v, 4, idx, 6);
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
    for (auto _ : state) {
        s.Quad(s.texture, 0, 0, kWidth, kHeight, kWidth / 1024.0f, kHeight / 1024.0f);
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
        s.Quad(s.small, 0, 0, kWidth, kHeight, 1, 1);
        SDL_RenderFlush(s.renderer);
        benchmark::DoNotOptimize(static_cast<uint32_t*>(s.target->pixels)[300 * kWidth + 400]);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_SdlFullScreenScaled)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

void BM_SdlSmallSprites(benchmark::State& state) {
    SdlScene& s = GetSdlScene();
    const int size = static_cast<int>(state.range(0));
    SetSdlMode(s.small, 0);
    int i = 0;
    const float uv = size / 64.0f;
    for (auto _ : state) {
        float x = static_cast<float>((i * 37) % (kWidth - size)),
              y = static_cast<float>((i * 53) % (kHeight - size));
        s.Quad(s.small, x, y, static_cast<float>(size), static_cast<float>(size), uv, uv);
        SDL_RenderFlush(s.renderer);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SdlSmallSprites)->Arg(32)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
