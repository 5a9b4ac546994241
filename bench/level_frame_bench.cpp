// The real frame loop of a running level, as the player has it: the generated free-play street (the only
// and so the largest free-play street of the generated data set: five objects of four kinds and a cash
// desk) at normal speed with 25, 50, 100 or 200 customers in it. Each timed iteration is one whole frame of
// GameApp::RenderFrame: the tick, the level's render, the panels, the quads drawn by the software device
// and the frame presented through the presenter into an SDL window of the dummy driver (800 x 600, or
// fullscreen on the driver's 1024 x 768 display, the frame scaled by the presenter). The fake clock moves
// 40 ms a frame. Customers who leave are replaced by arrivals scheduled between the timed frames; the
// customer count is checked after every timed frame and must stay within 5 % of the case's number. The CPU
// column is the processor time of the whole process per frame; the goal at 100 customers is 3 ms. A timed
// frame whose quads take a chunk from the system allocator (not from the quad pool) fails the case.
//
// Before timing, each street prints a checksum of one frame drawn at a fixed moment (equal checksums: equal
// pixels), so a change of the rasterizer can be checked against the frame it drew before.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "bench_game.h"
#include "graphics/quad_queue.h"
#include "graphics/textured_quad.h"
#include "level/level.h"
#include "level/level_test_access.h"
#include "platform/gfx/d3d_device.h"
#include "platform/sdl/sdl_window.h"

namespace {

// A data set of its own for each street: a street played before leaves its save and settings behind, and
// the menus of the next one would differ.
std::string FreshDataFolder() {
    const std::string made = bench::MakeGeneratedDataSet("level-frame-bench");
    if (made.empty() || !bench::WriteOnePlayerSettings(made)) return std::string();
    return made;
}

// FNV-1a over the back buffer's pixels.
uint64_t FrameChecksum(IDirect3DDevice8* device) {
    uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            hash ^= device->Pixel(x, y);
            hash *= 1099511628211ull;
        }
    return hash;
}

// The running game on the free-play street with a number of customers kept in it.
struct BusyStreet : bench::RunningGame {
    Level* level = nullptr;
    int32_t customers = 0;
    bool fullscreen = false;
    int32_t nextType = 0;

    static constexpr int32_t kFillFrames = 4000;
    static constexpr int32_t kSettleFrames = 100;

    std::string failure;  // why Start failed

    bool Fail(const char* why) {
        failure = why;
        return false;
    }
    bool Start(int32_t wanted, bool wantFullscreen) {
        customers = wanted;
        fullscreen = wantFullscreen;
        presentFrames = true;
        now = 500000;
        auto frame = [this] { return Frame() == 0; };
        // A frame, then any notice that opened over the street closed.
        auto step = [&] {
            return frame() && (game->GetScreenCount() == 0 || bench::OpenFreePlayStreet(*app, *game, frame));
        };
        if (!Create(FreshDataFolder())) return Fail("the game did not start");
        if (!bench::OpenFreePlayStreet(*app, *game, frame)) return Fail("the free-play street did not open");
        if (auto* window = dynamic_cast<SdlWindow*>(app->GetWindow())) window->SetFullscreen(fullscreen);
        level = dynamic_cast<Level*>(game->GetLevel());
        if (!level) return Fail("no level");
        // Fast to mid-day, the customers brought in at fast speed, then normal speed for a while.
        LevelTestAccess(*level).SetSpeedMode(kSpeedFast);
        for (int32_t i = 0; i < kFillFrames && level->GetClock() < level->GetDayEnd() / 2.0f; ++i)
            if (!step()) return Fail("a frame failed");
        for (int32_t i = 0; i < kFillFrames && level->GetCustomerCount() < customers; ++i) {
            bench::TopUpCustomers(*level, customers, &nextType);
            if (!step()) return Fail("a frame failed");
        }
        LevelTestAccess(*level).SetSpeedMode(kSpeedNormal);
        for (int32_t i = 0; i < kSettleFrames; ++i) {
            Between();
            if (!step()) return Fail("a frame failed");
        }
        if (game->GetScreenCount() > 0) return Fail("a screen stays open over the street");
        if (!InRange()) {
            failure = "the street holds " + std::to_string(level->GetCustomerCount()) + " customers";
            return false;
        }
        std::printf("street with %d customers%s: frame checksum %016llx\n", customers,
                    fullscreen ? " (fullscreen)" : "",
                    static_cast<unsigned long long>(FrameChecksum(app->GetDevice())));
        return true;
    }
    // What happens between two timed frames: customers who left replaced, the clock kept short of the day's
    // end (the day-end screens would stop the street).
    void Between() {
        bench::TopUpCustomers(*level, customers, &nextType);
        if (level->GetClock() > level->GetDayEnd() * 0.9f)
            LevelTestAccess(*level).SetClock(level->GetDayEnd() / 2.0f);
    }
    bool InRange() const {
        const int32_t n = level->GetCustomerCount();
        return n * 20 >= customers * 19 && n * 20 <= customers * 21;
    }
};

// One street at a time: the case's street, started anew when the case differs from the last one.
BusyStreet* Street(benchmark::State& state, int32_t customers, bool fullscreen) {
    static std::unique_ptr<BusyStreet> street;
    static bool ok = false;
    if (!street || street->customers != customers || street->fullscreen != fullscreen) {
        street.reset();
        street = std::make_unique<BusyStreet>();
        ok = street->Start(customers, fullscreen);
    }
    if (!ok) state.SkipWithError(street->failure.c_str());
    return ok ? street.get() : nullptr;
}

// One timed frame, in a function of its own so that a profiler can count the timed frames alone:
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*TimedFrame*' level_frame_bench ...
[[gnu::noinline]] bool TimedFrame(BusyStreet& s) {
    return s.Frame() == 0;
}

void RunFrames(benchmark::State& state, bool fullscreen) {
    BusyStreet* s = Street(state, static_cast<int32_t>(state.range(0)), fullscreen);
    if (!s) return;
    int32_t fewest = s->level->GetCustomerCount(), most = fewest, outside = 0;
    bool failed = false;
    // The street has drawn many frames already: its quads must all come back from the pool.
    const int64_t poolChunks = TexturedQuad::PoolChunksTaken();
    size_t fewestQuads = SIZE_MAX, mostQuads = 0;
    for (auto _ : state) {
        if (!TimedFrame(*s)) {
            failed = true;
            break;
        }
        state.PauseTiming();
        const size_t quads = s->app->GetQuadQueue().Previous().size();
        fewestQuads = std::min(fewestQuads, quads);
        mostQuads = std::max(mostQuads, quads);
        const int32_t n = s->level->GetCustomerCount();
        fewest = std::min(fewest, n);
        most = std::max(most, n);
        if (!s->InRange() || s->game->GetScreenCount() > 0) ++outside;
        s->Between();
        state.ResumeTiming();
    }
    state.counters["fewest"] = fewest;
    state.counters["most"] = most;
    state.counters["quad_chunks_taken"] = static_cast<double>(TexturedQuad::PoolChunksTaken() - poolChunks);
    state.counters["fewest_quads"] = static_cast<double>(fewestQuads);
    state.counters["most_quads"] = static_cast<double>(mostQuads);
    if (failed)
        state.SkipWithError("a frame failed");
    else if (TexturedQuad::PoolChunksTaken() != poolChunks)
        state.SkipWithError("quads of a timed frame reached the system allocator");
    else if (outside > 0)
        state.SkipWithError("the customer count left the 5 % band (or a screen opened) during a timed frame");
}

void BM_LevelFrameWindowed(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_LevelFrameWindowed)
    ->ArgName("customers")
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_LevelFrameFullscreen(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_LevelFrameFullscreen)
    ->ArgName("customers")
    ->Arg(100)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
