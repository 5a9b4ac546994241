// The game object: the game clock with its pause counter, the stack of menu screens and the factory that
// opens them by id, the running level, input routing with the hot-key slots, and the drawing shortcuts
// through which screens, the level and the shop objects queue their sprites.
//
// Exactly one exists; g_game points to it. The application drives it through its hooks: one-time
// initialisation, clean-up, device invalidation and restoration, and in the running state the frame and
// input calls. It reaches the clock, the sounds, the texts, the GUI and the graphics managers through the
// services object (base/services.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/hot_key_slot.h"
#include "platform/types.h"

class GameData;
class IDirect3DDevice8;
class PlayerData;
class ShellLevel;
class ShellScreen;
class Texture;

class Game {
public:
    Game();
    virtual ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ---- Hooks of the application ----
    HRESULT OneTimeInit() { return 0; }
    HRESULT Cleanup();
    // The game holds no device objects, so invalidating them always succeeds.
    HRESULT InvalidateDeviceObjects() { return 0; }
    HRESULT RestoreDeviceObjects() { return 0; }
    HRESULT FrameMove(uint32_t now, IDirect3DDevice8* device);
    HRESULT Render(uint32_t now, IDirect3DDevice8* device);
    HRESULT FrameEnd(uint32_t /*now*/, IDirect3DDevice8* /*device*/) { return 0; }
    HRESULT ResetFrameClock() { return 0; }

    // ---- Game clock ----
    int32_t PushPause();
    int32_t PopPause();
    int32_t GetPauseDepth() const { return pauseDepth_; }
    // Application time minus every paused span; stands still while paused.
    uint32_t GetGameTime(uint32_t now) const;

    // ---- Data ----
    HRESULT LoadData();
    int32_t IsDataLoaded() const { return dataLoaded_; }
    // The data holder (not owned): the catalogue, the level lists, the map points and the preload queue.
    // LoadData runs its loading with the game's own steps (clean-up, the screen after loading, the
    // players' level records) at their places, and Cleanup empties it. Without one, LoadData runs those
    // steps alone.
    void SetGameData(GameData* data) { data_ = data; }
    GameData* GetGameData() const { return data_; }
    // The players of settings.dat (not owned): how many there are, the current one's name, and the
    // per-level records the data loading fills. Without them there are no players.
    void SetPlayerData(PlayerData* players) { players_ = players; }
    PlayerData* GetPlayerData() const { return players_; }
    // The player data selected a player (or none): every screen on the stack hears of it.
    void OnCurrentPlayerChanged();

    // ---- Main menu ----
    Game* SetNameLayoutPending(int32_t value) {
        nameLayoutPending_ = value;
        return this;
    }
    int32_t GetNameLayoutPending() const { return nameLayoutPending_; }
    HRESULT LayoutMainMenuName();

    // ---- Screens and the level ----
    ShellScreen* FindScreen(int32_t id) const;
    ShellScreen* PushScreen(int32_t id, ShellScreen* opener);
    ShellScreen* InsertScreen(int32_t position, int32_t id, ShellScreen* opener);
    ShellScreen* CreateScreen(int32_t id, ShellScreen* opener);
    HRESULT OnScreenClosed(int32_t code, ShellScreen* closingScreen);
    int32_t GetScreenCount() const { return static_cast<int32_t>(screens_.size()); }
    // Screen at a stack position (0 = bottom), null outside the stack.
    ShellScreen* GetScreen(int32_t index) const;
    ShellLevel* GetLevel() const { return level_.get(); }
    HRESULT StartLevel();
    HRESULT DeleteLevel();

    // ---- Input ----
    int32_t OnKeyDown(uint16_t key);
    int32_t OnKeyUp(uint16_t key);
    int32_t OnChar(uint8_t character);
    HRESULT OnMouseDown(int32_t x, int32_t y, int32_t button);
    HRESULT OnMouseUp(int32_t x, int32_t y, int32_t button);
    HRESULT OnMouseMove(int32_t x, int32_t y);
    int32_t GetLastMouseX() const { return lastMouseX_; }
    int32_t GetLastMouseY() const { return lastMouseY_; }

    // ---- Hot keys ----
    HRESULT PressHotkey(int32_t slot);
    HRESULT ReleaseHotkey(int32_t slot);
    HRESULT HandleHotkeyInput(int32_t pressed, int32_t mouse, uint16_t key, int32_t button);
    HRESULT ResetHotkeys();
    const HotKeySlot& GetHotkey(int32_t slot) const { return hotKeys_[static_cast<size_t>(slot)]; }

    // ---- Drawing shortcuts (game_draw.cpp) ----
    HRESULT DrawTextureRect(IDirect3DDevice8* device, int32_t stateBlock, float x, float y, float w, float h,
                            Texture* texture, const int32_t* rect, int32_t r, int32_t g, int32_t b,
                            float alpha, int32_t flags);
    HRESULT DrawTexture(IDirect3DDevice8* device, int32_t stateBlock, float x, float y, float w, float h,
                        Texture* texture, int32_t r, int32_t g, int32_t b, float alpha, int32_t flags);
    HRESULT DrawSpriteFrame(IDirect3DDevice8* device, int32_t stateBlock, float x, float y, float w, float h,
                            int32_t sprite, float t, int32_t r, int32_t g, int32_t b, float alpha,
                            int32_t flags);
    HRESULT DrawTexturePartial(IDirect3DDevice8* device, int32_t stateBlock, float fu, float fv, float x,
                               float y, float w, float h, Texture* texture, int32_t r, int32_t g, int32_t b,
                               float alpha);
    HRESULT DrawTextureSection(IDirect3DDevice8* device, int32_t stateBlock, float fu0, float fv0, float fu1,
                               float fv1, float x, float y, float w, float h, Texture* texture, int32_t r,
                               int32_t g, int32_t b, float alpha);
    HRESULT DrawTextureRemainder(IDirect3DDevice8* device, int32_t stateBlock, float fu, float fv, float x,
                                 float y, float w, float h, Texture* texture, int32_t r, int32_t g, int32_t b,
                                 float alpha);
    HRESULT DrawTextureRectRotated(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy,
                                   float halfWidth, float halfHeight, float angle, Texture* texture,
                                   const int32_t* rect, int32_t r, int32_t g, int32_t b, int32_t flags,
                                   float alpha);
    HRESULT DrawSpriteFrameRotated(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy,
                                   float halfWidth, float halfHeight, float angle, int32_t sprite, float t,
                                   int32_t r, int32_t g, int32_t b, int32_t flags, float alpha);
    HRESULT DrawSpriteFrameFitted(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy,
                                  float size, float angle, int32_t sprite, float t, int32_t r, int32_t g,
                                  int32_t b, int32_t flags, float alpha);
    HRESULT DrawSpriteFrameIndexFitted(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy,
                                       float size, float angle, int32_t sprite, int32_t frame, int32_t r,
                                       int32_t g, int32_t b, int32_t flags, float alpha);
    HRESULT DrawTextureFitted(IDirect3DDevice8* device, int32_t stateBlock, float cx, float cy, float size,
                              float angle, Texture* texture, int32_t r, int32_t g, int32_t b, int32_t flags,
                              float alpha);

private:
    // Takes one screen off the stack after it has closed; false when it is no longer there.
    bool RemoveScreen(ShellScreen* screen);
    // Finds screen `id` and, when it is open, starts its closing fade with `code`.
    void CloseScreenWith(int32_t id, int32_t code);
    int32_t GetPlayerCount() const;
    // Creates and starts a level, as the play buttons do.
    void CreateAndStartLevel();
    void PushLoadedScreen();

    std::vector<std::unique_ptr<ShellScreen>> screens_;
    std::unique_ptr<ShellLevel> level_;
    GameData* data_ = nullptr;
    PlayerData* players_ = nullptr;
    int32_t nameLayoutPending_ = 0;
    int32_t pauseDepth_ = 0;
    uint32_t pauseStart_ = 0;
    uint32_t pausedTotal_ = 0;
    int32_t dataLoaded_ = 0;
    int32_t lastMouseX_ = 0;
    int32_t lastMouseY_ = 0;
    HotKeySlots hotKeys_{};
};

extern Game* g_game;
