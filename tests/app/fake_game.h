// A game object that records what the application hands it.
#pragma once

#include <string>
#include <vector>

#include "app/game_hooks.h"

// Implements GameHooks by appending one text line to calls for each input event, frame step, pause
// change, tool rotation and device invalidation. Pause depth, level presence and idle-screen state
// live in public fields that a test sets directly. Each logged callback returns 0 through Log.
// Count tallies exact matches: after two mouse moves to 3,4, Count("move 3,4") gives 2.
class FakeGame : public GameHooks {
public:
    std::vector<std::string> calls;
    int pauseDepth = 0;
    bool hasLevel = false;
    bool idleScreenOpen = false;

    int OnMouseMove(int x, int y) override { return Log("move " + Xy(x, y)); }
    int OnMouseDown(int x, int y, int b) override {
        return Log("down " + Xy(x, y) + " " + std::to_string(b));
    }
    int OnMouseUp(int x, int y, int b) override { return Log("up " + Xy(x, y) + " " + std::to_string(b)); }
    int OnKeyDown(uint16_t key) override { return Log("keydown " + std::to_string(key)); }
    int OnKeyUp(uint16_t key) override { return Log("keyup " + std::to_string(key)); }
    int OnChar(uint8_t c) override { return Log("char " + std::to_string(c)); }
    int GetPauseDepth() const override { return pauseDepth; }
    void PushPause() override {
        ++pauseDepth;
        Log("push");
    }
    // Nothing stops the depth at zero, so more pops than pushes leave it negative.
    void PopPause() override {
        --pauseDepth;
        Log("pop");
    }
    // The 0 from Log, returned as an HRESULT, equals S_OK.
    HRESULT FrameMove(uint32_t, IDirect3DDevice8*) override { return Log("framemove"); }
    HRESULT Render(uint32_t, IDirect3DDevice8*) override { return Log("render"); }
    HRESULT FrameEnd(uint32_t, IDirect3DDevice8*) override { return Log("frameend"); }
    // Only screen id 36 can report open, and only while idleScreenOpen is set.
    bool IsScreenOpen(int id) const override { return id == 36 && idleScreenOpen; }
    bool HasLevel() const override { return hasLevel; }
    void RotateToolClockwise() override { Log("rotate cw"); }
    void RotateToolCounterClockwise() override { Log("rotate ccw"); }
    // These overrides neither act nor log, so Count never sees them.
    void ResetHotkeys() override {}
    void SetNameLayoutPending(int) override {}
    void Cleanup() override {}
    void InvalidateDeviceObjects() override { Log("invalidate"); }
    void RestoreDeviceObjects() override {}

    // How often a call was recorded.
    int Count(const std::string& call) const {
        int n = 0;
        // Each comparison adds 1 on a match and 0 otherwise.
        for (const auto& c : calls) n += c == call;
        return n;
    }

private:
    int Log(const std::string& s) {
        calls.push_back(s);
        return 0;
    }
    static std::string Xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
};
