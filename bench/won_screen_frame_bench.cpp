// One whole 40 ms frame of the running game (GameApp::RenderFrame: the tick, the street, the in-game panels,
// the screens over them and the software device's drawing), headless with the generated data set and a
// fake clock: a running career level on its own, then with the won screen open over it. The won screen is
// measured through its reveal (the first 60 frames: the stages fading in, the salutes and their stars) and
// once it stands still. The goal for a frame is well under the 40 ms it stands for.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/game_runtime.h"
#include "bench_game.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/options_record.h"
#include "game/screen_factory.h"
#include "game/settings_file.h"
#include "game/shell_screen.h"
#include "level/level.h"
#include "level/level_test_access.h"
#include "loader/staged_loader.h"
#include "menus/result_screens.h"
#include "platform/gfx/back_buffer_png.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/sdl/sdl_window.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kCareerLevel = 3;
constexpr int kRevealFrames = 60;

// The game in its running state with a player and a career level running at normal speed.
struct RunningGame : bench::RunningGame {
    Level* level = nullptr;

    bool Start() {
        if (!Create(bench::MakeGeneratedDataSet("won-frame-bench"))) return false;
        PlayerData& players = runtime->GetPlayerData();
        players.SelectPlayer(players.AddPlayer("Bench"));
        players.GetCurrentPlayer()->levelCounter_ = kCareerLevel;
        g_currentLevel = kCareerLevel;
        g_freePlayMode = g_reviewMode = 0;
        // The start-up screen goes; the level starts under no screen at all.
        while (game->GetScreenCount() > 0) {
            game->GetScreen(game->GetScreenCount() - 1)->Close(0);
            for (int i = 0; i < 40; ++i)
                if (Frame() != 0) return false;
        }
        if (FAILED(game->StartLevel())) return false;
        level = dynamic_cast<Level*>(game->GetLevel());
        if (!level) return false;
        LevelTestAccess(*level).SetSpeedMode(kSpeedNormal);
        // Into the day: customers on the street and in the shop.
        for (int i = 0; i < 1500; ++i)
            if (Frame() != 0) return false;
        return true;
    }

    // Closes the screens over the level and waits until they have gone.
    void CloseScreens() {
        for (int32_t i = 0; i < game->GetScreenCount(); ++i) game->GetScreen(i)->Close(0);
        for (int i = 0; i < 40 && game->GetScreenCount() > 0; ++i) Frame();
    }
};

RunningGame& Running() {
    static RunningGame running;
    static const bool started = running.Start();
    if (!started) running.level = nullptr;
    return running;
}

void BM_RunningLevelFrame(benchmark::State& state) {
    RunningGame& g = Running();
    if (!g.level) {
        state.SkipWithError("the level could not be started");
        return;
    }
    g.CloseScreens();
    for (auto _ : state) benchmark::DoNotOptimize(g.Frame());
    state.counters["customers"] = static_cast<double>(g.level->GetCustomerCount());
}
BENCHMARK(BM_RunningLevelFrame)->Unit(benchmark::kMillisecond);

// state.range(0): 1 measures the reveal (the screen opened anew every 60 frames), 0 the still screen.
void BM_WonScreenFrame(benchmark::State& state) {
    RunningGame& g = Running();
    if (!g.level) {
        state.SkipWithError("the level could not be started");
        return;
    }
    const bool reveal = state.range(0) != 0;
    g.CloseScreens();
    auto open = [&] {
        g.game->PushScreen(kScreenWinLevel, nullptr);
        if (!reveal)
            for (int i = 0; i < 2 * kRevealFrames; ++i) g.Frame();
    };
    open();
    // QUINDLE_BENCH_PICTURE=FILE.png keeps a picture of the frame measured, half-way through the reveal.
    if (const char* picture = std::getenv("QUINDLE_BENCH_PICTURE"); picture && reveal) {
        for (int i = 0; i < kRevealFrames / 2; ++i) g.Frame();
        SaveBackBufferPng(*g.app->GetDevice(), picture);
        g.CloseScreens();
        open();
    }
    int frame = 0;
    double stars = 0;
    for (auto _ : state) {
        if (reveal && ++frame % kRevealFrames == 0) {
            state.PauseTiming();
            g.CloseScreens();
            open();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(g.Frame());
        if (auto* won = dynamic_cast<WinLevelMenuPanel*>(g.game->FindScreen(kScreenWinLevel)))
            stars += won->GetEffectCount();
    }
    state.counters["stars"] = benchmark::Counter(stars, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WonScreenFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
