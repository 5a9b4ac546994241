// A real game object as the application drives it, with a level and screens that write what reaches them
// into one log ("level key down 65", "level update", "screen 36 render" ...). The level and screen
// constructors are registered for the life of the object.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/screen_factory.h"
#include "game/shell_level.h"
#include "game/shell_screen.h"

namespace app_test {

inline std::vector<std::string>& GameLog() {
    static std::vector<std::string> log;
    return log;
}

inline std::string Join(const std::string& what, std::initializer_list<int32_t> values) {
    std::string entry = what;
    for (int32_t v : values) entry += " " + std::to_string(v);
    return entry;
}

// A running level that logs every call.
class RecordingLevel : public ShellLevel {
public:
    void Start() override { Note("level start"); }
    void Update(uint32_t, IDirect3DDevice8*) override { Note("level update"); }
    void Render(uint32_t, IDirect3DDevice8*) override { Note("level render"); }
    void OnMouseDown(int32_t x, int32_t y, int32_t b) override { Note(Join("level mouse down", {x, y, b})); }
    void OnMouseUp(int32_t x, int32_t y, int32_t b) override { Note(Join("level mouse up", {x, y, b})); }
    void OnMouseMove(int32_t x, int32_t y, int32_t dx, int32_t dy) override {
        Note(Join("level mouse move", {x, y, dx, dy}));
    }
    void OnKeyDown(uint16_t key) override { Note(Join("level key down", {key})); }
    void OnKeyUp(uint16_t key) override { Note(Join("level key up", {key})); }
    void OnChar(uint8_t c) override { Note(Join("level char", {c})); }
    void SaveToolState() override {}
    void RestoreToolState() override {}
    int32_t PushPlayScreen() override { return 0; }
    void RotateToolClockwise() override { Note("level rotate cw"); }
    void RotateToolCounterClockwise() override { Note("level rotate ccw"); }
    int32_t GetState() const override { return kLevelRunning; }
    void OnSettingsSave() override { Note("level settings saved"); }

private:
    static void Note(const std::string& entry) { GameLog().push_back(entry); }
};

// A screen that stays open and logs its updates, drawing and input.
class RecordingScreen : public ShellScreen {
public:
    explicit RecordingScreen(int32_t id) {
        screenId_ = id;
        state_ = kMenuOpen;
    }
    int32_t Setup() override { return 0; }
    int32_t Show() override { return 0; }
    int32_t SetBackgroundTexture(int32_t) override { return 0; }
    int32_t Update(uint32_t, IDirect3DDevice8*) override { return Note("update"); }
    int32_t Render(uint32_t, IDirect3DDevice8*) override { return Note("render"); }
    int32_t OnKeyDown(uint16_t key) override { return Note(Join("key down", {key})); }
    int32_t OnKeyUp(uint16_t key) override { return Note(Join("key up", {key})); }
    int32_t OnChar(uint8_t c) override { return Note(Join("char", {c})); }
    int32_t OnMouseDown(int32_t x, int32_t y, int32_t b) override { return Note(Join("mouse down", {x, y, b})); }
    int32_t OnMouseUp(int32_t x, int32_t y, int32_t b) override { return Note(Join("mouse up", {x, y, b})); }
    int32_t OnMouseMove(int32_t x, int32_t y, int32_t dx, int32_t dy) override {
        return Note(Join("mouse move", {x, y, dx, dy}));
    }
    void OnCurrentPlayerChanged() override { Note("current player changed"); }

private:
    int32_t Note(const std::string& what) {
        GameLog().push_back("screen " + std::to_string(screenId_) + " " + what);
        return 0;
    }
};

class RecordingGame {
public:
    RecordingGame() {
        GameLog().clear();
        SetScreenConstructor([](int32_t id) -> ShellScreen* { return new RecordingScreen(id); });
        SetLevelConstructor([]() -> ShellLevel* { return new RecordingLevel(); });
    }
    ~RecordingGame() {
        game.Cleanup();
        SetScreenConstructor(nullptr);
        SetLevelConstructor(nullptr);
        GameLog().clear();
    }
    RecordingGame(const RecordingGame&) = delete;
    RecordingGame& operator=(const RecordingGame&) = delete;

    // What reached the level and the screens, in order; a test may clear it.
    std::vector<std::string>& Calls() { return GameLog(); }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(GameLog().begin(), GameLog().end(), call));
    }
    // Starts a level, or takes it away.
    void SetHasLevel(bool has) {
        if (has && !game.GetLevel())
            game.StartLevel();
        else if (!has)
            game.DeleteLevel();
    }
    // Opens the idle-loading screen.
    void OpenIdleScreen() { game.PushScreen(kScreenIdleLoading, nullptr); }
    // Pushes or pops pauses until the game's pause depth is `depth`.
    void SetPauseDepth(int depth) {
        while (game.GetPauseDepth() < depth) game.PushPause();
        while (game.GetPauseDepth() > depth) game.PopPause();
    }
    int PauseDepth() const { return game.GetPauseDepth(); }

    Game game;
};

}  // namespace app_test

using app_test::RecordingGame;
