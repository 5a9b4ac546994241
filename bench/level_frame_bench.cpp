// One whole frame of a running level, headless on the software device with the generated data set: the
// free-play shop at mid-day with 100 customers in it, in painter's order under the HUD and the build menu.
// Queueing the frame (Level::Render into the quad queue) and drawing the queued quads (QuadQueue::DrawFrame
// on the device) are measured apart and together; the tick that precedes each frame is not timed. The goal
// for the whole frame is 2 ms. covered_px counts the screen pixels the quads cover, overdraw included.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_game.h"
#include "app/game_app.h"
#include "app/game_runtime.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/options_record.h"
#include "game/screen_factory.h"
#include "game/settings_file.h"
#include "game/shell_screen.h"
#include "graphics/quad_queue.h"
#include "graphics/textured_quad.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "level/customer_arrival.h"
#include "level/level.h"
#include "loader/staged_loader.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/sdl/sdl_window.h"
#include "world/customer.h"

namespace {

namespace fs = std::filesystem;

const std::string& DataFolder() {
    static std::string folder = [] {
        const std::string made = bench::MakeGeneratedDataSet("level-frame-bench");
        if (made.empty()) return made;
        // One player, so that the main menu opens.
        PlayerData players;
        players.ReadSettings(nullptr, 0, nullptr);
        players.SelectPlayer(players.AddPlayer("Ann"));
        OptionsRecord options;
        const std::vector<uint8_t> bytes = players.WriteSettings(&options);
        std::ofstream(fs::path(made) / "settings.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return made;
    }();
    return folder;
}

// The running game with the generated free-play shop (the busiest generated street: five objects of
// four kinds and a cash desk) at mid-day, 100 customers shopping in it.
struct RunningStreet : bench::RunningGame {
    Level* level = nullptr;  // the game's running level

    static constexpr int32_t kCustomers = 100;

    bool Start() {
        now = 500000;
        if (!Create(DataFolder()) || !CloseScreens()) return false;
        level = dynamic_cast<Level*>(game->GetLevel());
        if (level && FillTheShop()) return true;
        level = nullptr;
        return false;
    }

    bool Frame() { return bench::RunningGame::Frame() == 0; }
    // The screens over the street, answered as the player answers them: past the intro to the main menu,
    // free play, the first shop, its briefing and the notices closed.
    bool CloseScreens() {
        struct Answer {
            int32_t screen;
            const char* panel;
            const char* button;
        };
        static constexpr Answer kAnswers[] = {
            {kScreenMainMenu, "MainMenuPanel01", "Button03"},
            {kScreenFreePlay, "ReplayMenuPanel01", "Button02"},
            {kScreenStartFreePlay, "StartFreePlayMenuPanel01", "Button01"},
            {kScreenEnableTabs, "EnableTab2And3MenuPanel01", "Button01"}};
        for (int32_t frame = 0; frame < 3000 && (game->GetScreenCount() > 0 || !game->GetLevel()); ++frame) {
            if (frame % 40 == 39 && game->GetScreenCount() > 0) {
                const int32_t top = game->GetScreen(game->GetScreenCount() - 1)->GetScreenId();
                bool answered = false;
                for (const Answer& a : kAnswers) {
                    if (a.screen != top) continue;
                    GuiControl* panel = app->GetGuiManager().FindByName(a.panel);
                    if (GuiControl* button = panel ? panel->FindChild(a.button) : nullptr) button->SimulateClick();
                    answered = true;
                }
                if (!answered) game->OnKeyDown(' ');
            }
            if (!Frame()) return false;
        }
        return game->GetScreenCount() == 0 && game->GetLevel();
    }
    int32_t CustomersInside() const {
        int32_t n = 0;
        for (int32_t i = 0; i < level->GetCustomerCount(); ++i)
            if (const Customer* c = level->GetCustomer(i); c && c->GetAlpha() > 0.0f) ++n;
        return n;
    }
    // Fast to mid-day, then arrivals until 100 customers are in the shop; the clock paused there.
    bool FillTheShop() {
        level->SetSpeedModeForTest(kSpeedFast);
        for (int32_t i = 0; i < 5000 && level->GetClock() < level->GetDayEnd() / 2.0f; ++i)
            if (!Frame() || !CloseScreens()) return false;
        const int32_t types = g_gameData ? g_gameData->GetCharacterTypeCount() : 0;
        if (types <= 0) return false;
        for (int32_t k = 0; k < 2000 && CustomersInside() < kCustomers; ++k) {
            if (level->GetTodaysArrivals().empty()) {
                auto arrival = std::make_unique<CustomerArrival>();
                arrival->time = level->GetClock();
                arrival->characterType = k % types;
                level->AppendArrival(std::move(arrival));
            }
            if (!Frame() || !CloseScreens()) return false;
        }
        // Paused, the street stays as it is from frame to frame: the customers stand where they are.
        level->SetSpeedModeForTest(kSpeedPaused);
        return CustomersInside() >= kCustomers;
    }

    // The tick of one frame (not timed).
    void Tick() {
        now += 40;
        level->Update(game->GetGameTime(now), app->GetDevice());
    }
    void Queue() { level->Render(game->GetGameTime(now), app->GetDevice()); }

};

RunningStreet& Street() {
    static RunningStreet street;
    static const bool started = street.Start();
    (void)started;
    return street;
}

bool Ready(benchmark::State& state, RunningStreet& s) {
    if (s.level) return true;
    state.SkipWithError("the street could not be started");
    return false;
}

// The screen area the queued quads cover, overlaps counted as often as they are drawn.
double CoveredPixels(const QuadQueue& quads) {
    double area = 0.0;
    for (const TexturedQuad* q : quads.Current()) {
        if (!q) continue;
        const QuadVertex* v = q->vertices;
        float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
        for (int i = 1; i < 4; ++i)
            x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x), y0 = std::min(y0, v[i].y),
            y1 = std::max(y1, v[i].y);
        x0 = std::clamp(x0, 0.0f, 800.0f), x1 = std::clamp(x1, 0.0f, 800.0f);
        y0 = std::clamp(y0, 0.0f, 600.0f), y1 = std::clamp(y1, 0.0f, 600.0f);
        area += static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
    }
    return area;
}

void Count(benchmark::State& state, RunningStreet& s, size_t quads) {
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["customers"] = s.CustomersInside();
}

// Queueing: Level::Render fills the quad queue.
void BM_LevelFrameQueue(benchmark::State& state) {
    RunningStreet& s = Street();
    if (!Ready(state, s)) return;
    QuadQueue& quads = s.app->GetQuadQueue();
    size_t queued = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.Tick();
        state.ResumeTiming();
        s.Queue();
        state.PauseTiming();
        queued = quads.Current().size();
        quads.EndFrame();
        state.ResumeTiming();
    }
    Count(state, s, queued);
}
BENCHMARK(BM_LevelFrameQueue)->Unit(benchmark::kMicrosecond);

// Drawing: the device rasterises the queued quads.
void BM_LevelFrameDraw(benchmark::State& state) {
    RunningStreet& s = Street();
    if (!Ready(state, s)) return;
    QuadQueue& quads = s.app->GetQuadQueue();
    size_t queued = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.Tick();
        s.Queue();
        queued = quads.Current().size();
        state.counters["covered_px"] = CoveredPixels(quads);
        state.ResumeTiming();
        benchmark::DoNotOptimize(quads.DrawFrame());
    }
    Count(state, s, queued);
}
BENCHMARK(BM_LevelFrameDraw)->Unit(benchmark::kMicrosecond);

// The whole frame: queueing and drawing together (the goal).
void BM_LevelFrameWhole(benchmark::State& state) {
    RunningStreet& s = Street();
    if (!Ready(state, s)) return;
    QuadQueue& quads = s.app->GetQuadQueue();
    size_t queued = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.Tick();
        state.ResumeTiming();
        s.Queue();
        queued = quads.Current().size();
        benchmark::DoNotOptimize(quads.DrawFrame());
    }
    Count(state, s, queued);
}
BENCHMARK(BM_LevelFrameWhole)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
