// What the application runs the game with beyond its own members: the player data of settings.dat, the game
// data, the music scheduling, and the start-up pieces (one-time initialisation, the staged loader, the
// reloader). The runtime installs itself into the application's service hooks and into the hosts the other
// parts of the game ask, and takes them out again when it goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/types.h"

class Game;
class GameApp;
class GameData;
class MusicScheduler;
class PlayerData;
class QuadQueue;
class SoundSystemMusicPlayback;
class TextureManager;

// The texture index of "loading.jpg" when that file exists, else -1.
extern int32_t g_loadingTexture;
// The processor clock measured on the first loading frame; -1 until then.
extern int32_t g_cpuMhz;

class GameRuntime {
public:
    GameRuntime(GameApp& app, Game& game);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    TextureManager& GetTextureManager() { return *textures_; }
    QuadQueue& GetQuadQueue() { return *quads_; }
    PlayerData& GetPlayerData() { return *players_; }
    GameData& GetGameData() { return *data_; }
    MusicScheduler& GetMusic() { return *music_; }
    GameApp& GetApp() { return app_; }
    Game& GetGame() { return game_; }

    // Where the loader and the reloader wait out the minimum time of the loading screen; tests make it
    // move their fake clock instead.
    std::function<void(uint32_t ms)> sleep;

    // ---- Work of the start-up ----
    HRESULT InitGame();
    HRESULT PrecreateQuadSlots(int32_t n);
    HRESULT ReleaseQuadSlots();
    HRESULT RecreateScreenQuad();
    HRESULT SetupRenderStates(float r, float g, float b);
    void InvalidateDeviceObjects();
    void FinalCleanup();
    void InitPreloadPanels();
    int32_t GetScreenQuadSlot() const { return screenQuadSlot_; }

private:
    class LoaderStages;
    class ReloaderStages;
    class PanelHost;

    void WireHooks();
    // What the front-end screens ask of the application: quitting, the display mode, the cursor, saving.
    void InstallFrontEndHost();

    GameApp& app_;
    Game& game_;
    int32_t screenQuadSlot_ = -1;
    TextureManager* textures_;  // the application's
    QuadQueue* quads_;          // the application's
    std::unique_ptr<PlayerData> players_;
    std::unique_ptr<GameData> data_;
    std::unique_ptr<SoundSystemMusicPlayback> musicPlayback_;
    std::unique_ptr<MusicScheduler> music_;
    std::unique_ptr<PanelHost> panelHost_;
    std::unique_ptr<LoaderStages> loader_;
    std::unique_ptr<ReloaderStages> reloader_;
};
