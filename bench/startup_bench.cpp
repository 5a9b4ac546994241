// Start-up: from GameApp::Create to the running state with the generated data set, headless. The loader's
// minimum display time (it holds the loading screen for two seconds) is left out: its wait is skipped, so
// the figure is the work of the fourteen stages and of the start-up itself.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_game.h"
#include "app/game_app.h"
#include "app/game_runtime.h"
#include "game/options_record.h"
#include "game/game.h"
#include "loader/staged_loader.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/sdl/sdl_window.h"

namespace {

// The data set, made once by the data tool that is built beside this program.
const std::string& DataFolder() {
    static const std::string folder = bench::MakeGeneratedDataSet("startup-bench");
    return folder;
}

void BM_CreateToRunningState(benchmark::State& state) {
    const std::string& folder = DataFolder();
    if (folder.empty()) {
        state.SkipWithError("the data tool could not make the data set");
        return;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    os::SetProgramFolderForTest(folder);
    int64_t frames = 0;
    for (auto _ : state) {
        os::ForgetListings();
        g_loadStage = 0;
        g_loadingTexture = -1;
        g_options = OptionsRecord();
        auto app = std::make_unique<GameApp>();
        SRand(1);
        auto game = std::make_unique<Game>();
        app->SetGame(game.get());
        auto runtime = std::make_unique<GameRuntime>(*app, *game);
        runtime->sleep = [](uint32_t) {};
        app->SetWindowFactory([] { return std::make_unique<SdlWindow>(); });
        if (app->Create() != 0) {
            state.SkipWithError("GameApp::Create failed");
            break;
        }
        while (app->GetState() != 6 && app->RenderFrame() == 0) ++frames;
        benchmark::DoNotOptimize(app->GetState());

        state.PauseTiming();
        app->SetGame(nullptr);
        runtime.reset();
        game.reset();
        app.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    os::SetProgramFolderForTest("");
}
BENCHMARK(BM_CreateToRunningState)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
