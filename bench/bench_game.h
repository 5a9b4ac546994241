// What the benchmarks of the whole game share: a data set made once by the data tool built beside the
// program, and the game brought to its running state headless, on a fake clock that only frames move.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_runtime.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/options_record.h"
#include "game/screen_factory.h"
#include "game/settings_file.h"
#include "game/shell_screen.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "level/customer_arrival.h"
#include "level/level.h"
#include "loader/staged_loader.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/sdl/sdl_window.h"
#include "temp_folder.h"

namespace bench {

// A fresh folder under the temporary folder holding the generated data set; empty when the data tool failed.
// A folder that cannot be made stops the run with the reason.
inline std::string MakeGeneratedDataSet(const char* name) {
    namespace fs = std::filesystem;
    const std::string made = MakeTempFolderOrStop(std::string("quindle-") + name + "-");
    const fs::path tool = fs::read_symlink("/proc/self/exe").parent_path() / "quindle-mkdata";
    std::string command = "\"";
    command += tool.string();
    command += "\" \"";
    command += made;
    command += "\" > /dev/null";
    if (std::system(command.c_str()) != 0) return std::string();
    return made;
}

// Writes a settings file with one player, "Ann", into the data folder (so that the main menu opens), unless
// the folder has settings already; false when it cannot be written.
inline bool WriteOnePlayerSettings(const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path path = fs::path(folder) / "settings.dat";
    if (fs::exists(path)) return true;
    PlayerData players;
    players.ReadSettings(nullptr, 0, nullptr);
    players.SelectPlayer(players.AddPlayer("Ann"));
    OptionsRecord options;
    const std::vector<uint8_t> bytes = players.WriteSettings(&options);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The button the player clicks on a screen.
struct ScreenAnswer {
    int32_t screen;
    const char* panel;
    const char* button;
};

// The answer a table gives to the screen, or null.
template <size_t N>
const ScreenAnswer* AnswerFor(int32_t screen, const ScreenAnswer (&answers)[N]) {
    for (const ScreenAnswer& answer : answers)
        if (answer.screen == screen) return &answer;
    return nullptr;
}

// The answer's button on the open screen, or null.
inline GuiControl* AnswerButton(GameApp& app, const ScreenAnswer& answer) {
    GuiControl* panel = app.GetGuiManager().FindByName(answer.panel);
    return panel ? panel->FindChild(answer.button) : nullptr;
}

// The screens between the title screen and the free-play street, answered as the player answers them
// (past the intro to the main menu, free play, the first shop, its briefing and the notices closed), one
// answer every 40 frames; `frame` runs one frame and says whether it went well. True once no screen is
// left over the running level.
template <typename FrameFn>
bool OpenFreePlayStreet(GameApp& app, Game& game, FrameFn frame, int32_t maxFrames = 3000) {
    static constexpr ScreenAnswer kAnswers[] = {{kScreenMainMenu, "MainMenuPanel01", "Button03"},
                                                {kScreenFreePlay, "ReplayMenuPanel01", "Button02"},
                                                {kScreenStartFreePlay, "StartFreePlayMenuPanel01", "Button01"},
                                                {kScreenEnableTabs, "EnableTab2And3MenuPanel01", "Button01"}};
    for (int32_t k = 0; k < maxFrames && (game.GetScreenCount() > 0 || !game.GetLevel()); ++k) {
        if (k % 40 == 39 && game.GetScreenCount() > 0) {
            const int32_t top = game.GetScreen(game.GetScreenCount() - 1)->GetScreenId();
            if (const ScreenAnswer* answer = AnswerFor(top, kAnswers)) {
                if (GuiControl* button = AnswerButton(app, *answer)) button->SimulateClick();
            } else {
                game.OnKeyDown(' ');
            }
        }
        if (!frame()) return false;
    }
    return game.GetScreenCount() == 0 && game.GetLevel();
}

// Keeps `customers` customers in a level's street: an arrival at the present clock for each one missing
// (counting those already due), character types in turn. The level lets in its arrivals in the order of
// the list and no further than the first one still to come, so these go in front of the day's schedule:
// behind it they would wait for the schedule's next arrival, seconds away.
inline void TopUpCustomers(Level& level, int32_t customers, int32_t* nextType) {
    const int32_t types = GetServices().gameData ? GetServices().gameData->GetCharacterTypeCount() : 0;
    if (types <= 0) return;
    auto& arrivals = level.TodaysArrivals();
    const float now = level.GetClock();
    const auto pending =
        std::count_if(arrivals.begin(), arrivals.end(), [now](const auto& a) { return a->time <= now; });
    const int32_t missing = customers - level.GetCustomerCount() - static_cast<int32_t>(pending);
    for (int32_t k = 0; k < missing; ++k) {
        auto arrival = std::make_unique<CustomerArrival>();
        arrival->time = now;
        arrival->characterType = (*nextType)++ % types;
        arrivals.insert(arrivals.begin(), std::move(arrival));
    }
}

// The running game over a data folder, headless, with the dummy drivers.
struct RunningGame {
    std::unique_ptr<GameApp> app;
    std::unique_ptr<Game> game;
    std::unique_ptr<GameRuntime> runtime;
    uint32_t now = 100000;  // the fake application clock
    bool presentFrames = false;  // frames go through the presenter into the dummy driver's window


    // Create and load up to the running state (the loader's hold is skipped by the fake sleep).
    bool Create(const std::string& folder) {
        if (folder.empty()) return false;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        os::SetProgramFolderForTest(folder);
        os::SetTickHook([this] { return now; });
        g_loadStage = 0;
        g_options = OptionsRecord();
        app = std::make_unique<GameApp>();
        SRand(1);
        game = std::make_unique<Game>();
        app->SetGame(game.get());
        runtime = std::make_unique<GameRuntime>(*app, *game);
        runtime->sleep = [this](uint32_t ms) { now += ms; };
        app->SetWindowFactory([this] {
            auto window = std::make_unique<SdlWindow>();
            window->SetPresentsWhenHeadless(presentFrames);
            return window;
        });
        if (app->Create() != 0) return false;
        while (app->GetState() != 6)
            if (Frame() != 0) return false;
        return true;
    }

    // One idle pass: 40 ms later, one frame.
    HRESULT Frame() {
        now += 40;
        return app->RenderFrame();
    }

    ~RunningGame() {
        if (app) app->SetGame(nullptr);
        runtime.reset();
        game.reset();
        app.reset();
        g_freePlayMode = g_freePlayRestart = g_reviewMode = 0;
        os::SetTickHook(nullptr);
        os::SetProgramFolderForTest("");
    }
};

}  // namespace bench
