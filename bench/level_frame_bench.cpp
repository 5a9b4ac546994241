// One whole frame of a running level, headless on the software device with the generated data set: the
// largest generated street in painter's order under the HUD, the build menu, a spotlight and a few tooltips.
// Queueing the frame (Level::RenderFrame) and drawing the queued quads (QuadQueue::DrawFrame) are measured
// apart. The goal for both together is 2 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_runtime.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/options_record.h"
#include "graphics/quad_queue.h"
#include "graphics/texture_manager.h"
#include "level/level.h"
#include "loader/staged_loader.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/sdl/sdl_window.h"
#include "world/floor_tile.h"

namespace {

namespace fs = std::filesystem;

const std::string& DataFolder() {
    static std::string folder = [] {
        std::string pattern = (fs::temp_directory_path() / "quindle-level-frame-bench-XXXXXX").string();
        const char* madeFolder = mkdtemp(pattern.data());
        if (!madeFolder) return std::string();
        const std::string made = madeFolder;
        const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "quindle-mkdata";
        std::string command = "\"";
        command += tool.string();
        command += "\" \"";
        command += made;
        command += "\" > /dev/null";
        if (std::system(command.c_str()) != 0) return std::string();
        return made;
    }();
    return folder;
}

// The running game with one level on its largest generated street.
struct RunningStreet {
    std::unique_ptr<GameApp> app;
    std::unique_ptr<Game> game;
    std::unique_ptr<GameRuntime> runtime;
    Level* level = nullptr;  // the game's running level
    std::vector<std::string> tooltip{"Tooltip title", "a line of the tooltip", "another line"};

    bool Start() {
        const std::string& folder = DataFolder();
        if (folder.empty()) return false;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        os::SetProgramFolderForTest(folder);
        g_loadStage = 0;
        g_options = OptionsRecord();
        app = std::make_unique<GameApp>();
        SRand(1);
        game = std::make_unique<Game>();
        app->SetGame(game.get());
        runtime = std::make_unique<GameRuntime>(*app, *game);
        runtime->sleep = [](uint32_t) {};
        app->SetWindowFactory([] { return std::make_unique<SdlWindow>(); });
        if (app->Create() != 0) return false;
        while (app->GetState() != 6)
            if (app->RenderFrame() != 0) return false;
        Level::Register();
        game->StartLevel();
        level = dynamic_cast<Level*>(game->GetLevel());
        return level && LoadLargestStreet();
    }

    bool LoadLargestStreet() {
        std::string best;
        int32_t bestTiles = -1;
        for (int32_t i = 0; i < CampaignLevelCount(); ++i) {
            const char* name = g_gameData ? g_gameData->GetLevelLayoutName(i) : nullptr;
            if (!name) continue;
            const std::string path = std::string(name) + ".qvn";
            level->LoadLayout(path.c_str());
            level->BuildStreet();
            if (level->GetTileCount() > bestTiles) bestTiles = level->GetTileCount(), best = path;
        }
        if (best.empty()) return false;
        level->LoadLayout(best.c_str());
        level->BuildStreet();
        level->ClearDrawList();
        for (int32_t x = 0; x < level->GetColumns(); ++x)
            for (int32_t y = 0; y < level->GetRows(); ++y)
                if (FloorTile* tile = level->TileAt(x, y)) level->AppendDrawTile(tile);
        level->BuildCatalogTabs();
        for (int32_t i = 0; i < 9; ++i) level->AddHudButton();
        // The street's still picture, painted by the level when the texture loads on its first draw.
        level->SetBackgroundTextureForTest(app->GetTextureManager().FindTexture("BackgroundTexture01"));
        return true;
    }

    // What the tick refills each frame: a spotlight and three tooltips.
    void Refill() {
        level->ClearSpotlights();
        level->ClearTooltipRequests();
        level->QueueSpotlight(SpotlightCircle{400.0f, 300.0f, 40.0f, 0.0f});
        for (int32_t layer : {-1, 99, 100})
            level->AddTooltipRequest(&tooltip, 0, 200 + 100 * layer / 50, 300, 1.0f, 0.6f, 255, 255, 255,
                                     0.75f, 0, layer, nullptr);
    }

    ~RunningStreet() {
        if (app) app->SetGame(nullptr);
        runtime.reset();
        game.reset();
        app.reset();
        os::SetProgramFolderForTest("");
    }
};

RunningStreet& Street() {
    static RunningStreet street;
    static const bool started = street.Start();
    (void)started;
    return street;
}

void BM_LevelFrameQueue(benchmark::State& state) {
    RunningStreet& s = Street();
    if (!s.level) {
        state.SkipWithError("the street could not be started");
        return;
    }
    QuadQueue& quads = s.app->GetQuadQueue();
    uint32_t time = 1000;
    size_t queued = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.Refill();
        state.ResumeTiming();
        s.level->RenderFrame(time += 40, s.app->GetDevice());
        state.PauseTiming();
        queued = quads.Current().size();
        quads.EndFrame();
        state.ResumeTiming();
    }
    state.counters["quads"] = static_cast<double>(queued);
}
BENCHMARK(BM_LevelFrameQueue)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameDraw(benchmark::State& state) {
    RunningStreet& s = Street();
    if (!s.level) {
        state.SkipWithError("the street could not be started");
        return;
    }
    QuadQueue& quads = s.app->GetQuadQueue();
    uint32_t time = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        s.Refill();
        s.level->RenderFrame(time += 40, s.app->GetDevice());
        state.ResumeTiming();
        benchmark::DoNotOptimize(quads.DrawFrame());
    }
}
BENCHMARK(BM_LevelFrameDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
