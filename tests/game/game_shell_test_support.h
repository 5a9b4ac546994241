// Fixtures for the game object's tests: the real managers over fake devices (services_fixture.h) with a
// hand-set clock, the players of settings.dat, screens and a level that write what happens to them into
// one shared log, and a fixture that owns a Game wired to all of them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/screen_factory.h"
#include "game/settings_file.h"
#include "level/level.h"
#include "menus/menu_panel.h"
#include "services_fixture.h"

namespace shell_test {

// Everything the recording screens and level saw, in order ("update 3", "render 1", "level key 65" ...).
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

inline void Note(const std::string& entry) {
    Log().push_back(entry);
}

// A screen that logs its updates, drawing and input, and answers input with a set value.
class RecordingScreen : public MenuPanel {
public:
    explicit RecordingScreen(int32_t id) { screenId_ = id; }
    ~RecordingScreen() override { Note("delete " + std::to_string(screenId_)); }

    int32_t Update(uint32_t now, IDirect3DDevice8* device) override {
        Note("update " + std::to_string(screenId_) + " at " + std::to_string(now));
        return MenuPanel::Update(now, device);
    }
    int32_t Render(uint32_t now, IDirect3DDevice8* /*device*/) override {
        Note("render " + std::to_string(screenId_) + " at " + std::to_string(now));
        return 0;
    }
    int32_t OnKeyDown(uint16_t key) override { return Input("key down", key); }
    int32_t OnKeyUp(uint16_t key) override { return Input("key up", key); }
    int32_t OnChar(uint8_t character) override { return Input("char", character); }
    int32_t OnMouseDown(int32_t x, int32_t y, int32_t button) override {
        return Input("mouse down", x, y, button);
    }
    int32_t OnMouseUp(int32_t x, int32_t y, int32_t button) override {
        return Input("mouse up", x, y, button);
    }
    int32_t OnMouseMove(int32_t x, int32_t y, int32_t dx, int32_t dy) override {
        return Input("mouse move", x, y, dx, dy);
    }

    static inline int32_t answer = 0;

private:
    template <typename... Args>
    int32_t Input(const char* what, Args... args) {
        std::string entry = std::to_string(screenId_) + " " + what;
        ((entry += " " + std::to_string(args)), ...);
        Note(entry);
        return answer;
    }
};

inline ShellScreen* ConstructRecordingScreen(int32_t id) {
    return new RecordingScreen(id);
}

// A level that logs every call the game object makes.
class RecordingLevel : public Level {
public:
    RecordingLevel() { Note("level new"); }
    ~RecordingLevel() override { Note("level delete"); }
    void Start() override {
        Note("level start");
        if (startsRunning) state_ = kLevelRunning;
    }
    void Update(uint32_t t, IDirect3DDevice8* /*device*/) override {
        Note("level update at " + std::to_string(t));
    }
    void Render(uint32_t t, IDirect3DDevice8* /*device*/) override {
        Note("level render at " + std::to_string(t));
    }
    void OnMouseDown(int32_t x, int32_t y, int32_t b) override { Note(Join("level mouse down", {x, y, b})); }
    void OnMouseUp(int32_t x, int32_t y, int32_t b) override { Note(Join("level mouse up", {x, y, b})); }
    void OnMouseMove(int32_t x, int32_t y, int32_t dx, int32_t dy) override {
        Note(Join("level mouse move", {x, y, dx, dy}));
    }
    void OnKeyDown(uint16_t key) override { Note(Join("level key down", {key})); }
    void OnKeyUp(uint16_t key) override { Note(Join("level key up", {key})); }
    void OnChar(uint8_t c) override { Note(Join("level char", {c})); }
    void SaveToolState() override { Note("level save tools"); }
    void RestoreToolState() override { Note("level restore tools"); }
    int32_t PushPlayScreen() override {
        Note("level play screen");
        return Level::PushPlayScreen();
    }

    static inline bool startsRunning = true;

private:
    static std::string Join(const char* what, std::initializer_list<int32_t> values) {
        std::string entry = what;
        for (int32_t v : values) entry += " " + std::to_string(v);
        return entry;
    }
};

// The level constructor the fixture registers; false makes none.
inline bool g_makeLevels = true;
inline ShellLevel* ConstructRecordingLevel() {
    return g_makeLevels ? new RecordingLevel() : nullptr;
}

// Owns a Game wired to the services world, a PlayerData and recording screens; g_game points to it.
class GameFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Log().clear();
        RecordingScreen::answer = 0;
        RecordingLevel::startsRunning = true;
        SetScreenConstructor(ConstructRecordingScreen);
        g_makeLevels = true;
        SetLevelConstructor(ConstructRecordingLevel);
        SetTime(1);
        game_ = std::make_unique<Game>();
        game_->SetPlayerData(&players_);
        ASSERT_EQ(g_game, game_.get());
    }
    void TearDown() override {
        game_.reset();
        SetScreenConstructor(nullptr);
        SetLevelConstructor(nullptr);
        g_makeLevels = true;
        Log().clear();
        ServicesFixture::TearDown();
    }

    // The application's clock.
    static void SetTime(uint32_t ms) { GetServices().clock.time = ms; }
    // n players named "Player 1" ...; the current one is `current` (-1 for none).
    void AddPlayers(int n, int current = -1) {
        for (int i = 0; i < n; ++i) players_.AddPlayer(("Player " + std::to_string(i + 1)).c_str());
        players_.SelectPlayer(current);
    }

    // Screen ids from the bottom of the stack to the top.
    std::vector<int32_t> StackIds() const {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < game_->GetScreenCount(); ++i)
            ids.push_back(game_->GetScreen(i)->GetScreenId());
        return ids;
    }

    // Log entries that start with a prefix, in order.
    static std::vector<std::string> LogWith(const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& e : Log())
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

    PlayerData players_;
    std::unique_ptr<Game> game_;
};

}  // namespace shell_test
