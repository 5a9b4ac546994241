// The game driven through its window: SDL events pushed into the window's own queue and dispatched as the
// run loop dispatches them, each click mapped through the window's letterbox from a point of the 800 x 600
// frame. Shared by the end-to-end tests that play through the window.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e_fixture.h"
#include "level/level.h"
#include "platform/sdl/sdl_event_translator.h"
#include "world/build_menu_node.h"
#include "world/tutorial_queue.h"

namespace e2e {

class WindowE2ETest : public GameE2ETest {
protected:
    SdlWindow* Window() { return dynamic_cast<SdlWindow*>(app_->GetWindow()); }
    uint32_t WindowId() { return Window() ? SDL_GetWindowID(Window()->NativeWindow()) : 0; }

    // One pass of the run loop: every message waiting is dispatched, then one frame 40 ms later.
    void Pump() {
        WindowMessage msg;
        while (app_->GetWindow() && app_->GetWindow()->PeekMessage(&msg, true)) {
            ASSERT_NE(msg.message, static_cast<uint32_t>(WM_QUIT));
            app_->GetWindow()->DispatchMessage(msg);
        }
        ASSERT_EQ(Frame(), 0);
    }
    void Pumps(int n) {
        for (int i = 0; i < n; ++i) ASSERT_NO_FATAL_FAILURE(Pump());
    }
    // Pumps until the condition holds; fails after `limit` frames, naming what did not come.
    void PumpUntil(const std::function<bool()>& done, int limit, const std::string& what) {
        for (int i = 0; i < limit && !done(); ++i) ASSERT_NO_FATAL_FAILURE(Pump());
        if (done()) return;
        OnStuck();
        FAIL() << what << "; " << Stack().size() << " screens open";
    }
    // What a test keeps of the moment it got stuck (a picture, say).
    virtual void OnStuck() {}

    void PushKey(SDL_Keycode sym, SDL_Scancode scancode) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.key.type = type;
            e.key.windowID = WindowId();
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = sym;
            e.key.keysym.scancode = scancode;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
    }
    void PressKey(SDL_Keycode sym, SDL_Scancode scancode) {
        PushKey(sym, scancode);
        ASSERT_NO_FATAL_FAILURE(Pump());
    }
    void PushText(const char* text) {
        SDL_Event e{};
        e.text.type = SDL_TEXTINPUT;
        e.text.windowID = WindowId();
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // A left click at a point of the frame, in window coordinates through the letterbox: a move there and
    // a frame for the hover to follow, then a press and a release, dispatched with the next pump.
    void PushClick(float frameX, float frameY) {
        const LetterboxRect& box = Window()->Translator().Letterbox();
        const int x = box.x + static_cast<int>((frameX + 0.5f) * static_cast<float>(box.width) / kFrameWidth);
        const int y =
            box.y + static_cast<int>((frameY + 0.5f) * static_cast<float>(box.height) / kFrameHeight);
        SDL_Event move{};
        move.motion.type = SDL_MOUSEMOTION;
        move.motion.windowID = WindowId();
        move.motion.x = x;
        move.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&move), 1);
        ASSERT_NO_FATAL_FAILURE(Pump());
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.button.type = type;
            e.button.windowID = WindowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        }
    }
    // The same click and the frame that dispatches it.
    void Click(float frameX, float frameY) {
        ASSERT_NO_FATAL_FAILURE(PushClick(frameX, frameY));
        ASSERT_NO_FATAL_FAILURE(Pump());
    }
    // The middle of a panel's control.
    void ClickControl(const char* panel, const char* name) {
        GuiControl* control = Control(panel, name);
        ASSERT_NE(control, nullptr) << panel << "/" << name;
        ASSERT_EQ(control->IsVisible(), 1) << panel << "/" << name;
        ASSERT_NO_FATAL_FAILURE(Click(static_cast<float>(control->GetAbsX()) + control->GetWidth() / 2.0f,
                                      static_cast<float>(control->GetAbsY()) + control->GetHeight() / 2.0f));
    }

    Level* RunningLevel() { return dynamic_cast<Level*>(game_->GetLevel()); }
    const TutorialStep* Head() { return RunningLevel()->GetTutorial().GetHead(); }
    void ClickHudButton(int32_t index) {
        HudButton* button = RunningLevel()->GetHudButton(index);
        ASSERT_NE(button, nullptr) << index;
        ASSERT_NO_FATAL_FAILURE(Click(button->x + button->width / 2.0f, button->y + button->height / 2.0f));
    }
    // The middle of a catalogue tab, where a newcomer clicks it.
    void ClickTab(const BuildMenuNode& tab) {
        ASSERT_NO_FATAL_FAILURE(Click(tab.position_.x + BuildMenuNode::kTabWidth / 2.0f,
                                      tab.position_.y + BuildMenuNode::kTabHeight / 2.0f));
    }
};

}  // namespace e2e
