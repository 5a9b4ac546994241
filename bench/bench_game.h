// What the benchmarks of the whole game share: a data set made once by the data tool built beside the
// program, and the game brought to its running state headless, on a fake clock that only frames move.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/game_runtime.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/options_record.h"
#include "loader/staged_loader.h"
#include "platform/os.h"
#include "platform/random.h"
#include "platform/sdl/sdl_window.h"

namespace bench {

// A fresh folder under the temporary folder holding the generated data set; empty when it could not be made.
inline std::string MakeGeneratedDataSet(const char* name) {
    namespace fs = std::filesystem;
    std::string leaf = "quindle-";
    leaf += name;
    leaf += "-XXXXXX";
    std::string pattern = (fs::temp_directory_path() / leaf).string();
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
}

// The running game over a data folder, headless, with the dummy drivers.
struct RunningGame {
    std::unique_ptr<GameApp> app;
    std::unique_ptr<Game> game;
    std::unique_ptr<GameRuntime> runtime;
    uint32_t now = 100000;  // the fake application clock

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
        app->SetWindowFactory([] { return std::make_unique<SdlWindow>(); });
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
