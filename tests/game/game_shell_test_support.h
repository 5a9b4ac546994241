// Fixtures for the game object's tests: a host with a hand-set clock that records cues and quads and
// stands in for GUI controls and textures, screens and a level that write what happens to them into one
// shared log, and a fixture that owns a Game wired to all of them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/game_host.h"
#include "game/screen_factory.h"
#include "level/level.h"
#include "menus/menu_panel.h"

namespace shell_test {

// Everything the recording screens and level saw, in order ("update 3", "render 1", "level key 65" ...).
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

inline void Note(const std::string& entry) {
    Log().push_back(entry);
}

// A texture stand-in: the host answers its questions from these fields.
struct FakeTexture {
    int32_t width = 64;
    int32_t height = 32;
    bool loaded = true;
    bool hasD3D = true;
    int loadCalls = 0;
};

// An animation frame the host hands out: its texture and texel rectangle.
struct SpriteFrame {
    Texture* texture = nullptr;
    int32_t rect[4] = {0, 0, 0, 0};
};

// A GUI control stand-in.
struct FakeControl {
    std::string text;
    int32_t x = -1;
    uint16_t keyCode = 0;
    std::map<std::string, FakeControl*> children;
};

class FakeHost : public GameShellHost {
public:
    uint32_t time = 1;
    int32_t players = 0;
    const char* playerName = nullptr;
    std::map<int32_t, std::string> texts;
    int32_t cursorX = 0, cursorY = 0;
    std::vector<int32_t> cues;
    std::vector<TexturedQuad> quads;
    std::map<std::string, FakeControl*> topLevel;
    std::map<int32_t, Texture*> textures;
    std::map<int32_t, SpriteFrame> sprites;
    bool makeLevels = true;
    int loopingStops = 0;

    uint32_t GetTime() override { return time; }
    int32_t PlayCue(int32_t cue, float x, float y, float z, int32_t loop, int32_t tag,
                    int32_t strict) override {
        EXPECT_EQ(x, 400.0f);
        EXPECT_EQ(y, 300.0f);
        EXPECT_EQ(z, 0.0f);
        EXPECT_EQ(loop, -1);
        EXPECT_EQ(tag, -1);
        EXPECT_EQ(strict, 0);
        cues.push_back(cue);
        return 1;
    }
    int32_t GetPlayerCount() override { return players; }
    const char* GetCurrentPlayerName() override { return playerName; }
    const char* GetText(int32_t id) override {
        auto it = texts.find(id);
        return it == texts.end() ? nullptr : it->second.c_str();
    }
    void StopLoopingSounds() override { ++loopingStops; }
    int32_t GetCursorX() override { return cursorX; }
    int32_t GetCursorY() override { return cursorY; }

    GuiControl* FindTopLevel(const char* name) override {
        auto it = topLevel.find(name);
        return it == topLevel.end() ? nullptr : As(it->second);
    }
    GuiControl* FindChild(GuiControl* parent, const char* name) override {
        auto& children = Of(parent)->children;
        auto it = children.find(name);
        return it == children.end() ? nullptr : As(it->second);
    }
    const char* GetControlText(GuiControl* control) override { return Of(control)->text.c_str(); }
    void SetControlText(GuiControl* control, const char* text) override {
        Of(control)->text = text ? text : "";
    }
    void SetControlX(GuiControl* control, int32_t x) override { Of(control)->x = x; }
    uint16_t GetHotKeyCode(GuiControl* control) override { return Of(control)->keyCode; }
    // Every character is 7 pixels wide.
    float GetTextWidth(int32_t font, const char* text) override {
        EXPECT_EQ(font, 3);
        return 7.0f * static_cast<float>(std::string(text).size());
    }

    Texture* GetTexture(int32_t index) override {
        auto it = textures.find(index);
        return it == textures.end() ? nullptr : it->second;
    }
    bool IsTextureLoaded(Texture* texture) override { return Of(texture)->loaded; }
    void LoadTexture(Texture* texture) override {
        ++Of(texture)->loadCalls;
        Of(texture)->loaded = true;
    }
    IDirect3DTexture8* GetD3DTexture(Texture* texture) override {
        return Of(texture)->hasD3D ? reinterpret_cast<IDirect3DTexture8*>(texture) : nullptr;
    }
    int32_t GetTextureWidth(Texture* texture) override { return Of(texture)->width; }
    int32_t GetTextureHeight(Texture* texture) override { return Of(texture)->height; }
    // u and v in texels here, so the tests read whole numbers.
    float PixelToU(Texture* /*texture*/, int32_t x) override { return static_cast<float>(x); }
    float PixelToV(Texture* /*texture*/, int32_t y) override { return static_cast<float>(y); }
    Texture* GetFrameTextureAtTime(int32_t sprite, float /*t*/, int32_t* rect) override {
        return GetFrameTexture(sprite, 0, rect);
    }
    Texture* GetFrameTexture(int32_t sprite, int32_t /*frame*/, int32_t* rect) override {
        auto it = sprites.find(sprite);
        if (it == sprites.end()) return nullptr;
        for (int i = 0; i < 4; ++i) rect[i] = it->second.rect[i];
        return it->second.texture;
    }
    void QueueQuad(TexturedQuad* quad) override {
        quads.push_back(*quad);
        delete quad;
    }

    static GuiControl* As(FakeControl* c) { return reinterpret_cast<GuiControl*>(c); }
    static FakeControl* Of(GuiControl* c) { return reinterpret_cast<FakeControl*>(c); }
    static Texture* As(FakeTexture* t) { return reinterpret_cast<Texture*>(t); }
    static FakeTexture* Of(Texture* t) { return reinterpret_cast<FakeTexture*>(t); }
};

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

// The level constructor the fixture registers; FakeHost::makeLevels = false makes none.
inline FakeHost* g_levelHost = nullptr;
inline ShellLevel* ConstructRecordingLevel() {
    return g_levelHost && g_levelHost->makeLevels ? new RecordingLevel() : nullptr;
}

// Owns a Game wired to a FakeHost and recording screens; g_game points to it.
class GameFixture : public testing::Test {
protected:
    void SetUp() override {
        Log().clear();
        RecordingScreen::answer = 0;
        RecordingLevel::startsRunning = true;
        SetGameShellHost(&host_);
        SetScreenConstructor(ConstructRecordingScreen);
        g_levelHost = &host_;
        SetLevelConstructor(ConstructRecordingLevel);
        game_ = std::make_unique<Game>();
        ASSERT_EQ(g_game, game_.get());
    }
    void TearDown() override {
        // Controls and textures of a test live on its stack; the game's last clean-up must not see them.
        host_.topLevel.clear();
        host_.textures.clear();
        host_.sprites.clear();
        game_.reset();
        SetScreenConstructor(nullptr);
        SetLevelConstructor(nullptr);
        g_levelHost = nullptr;
        SetGameShellHost(nullptr);
        Log().clear();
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

    FakeHost host_;
    std::unique_ptr<Game> game_;
};

}  // namespace shell_test
