#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_presenter.h"

namespace {

// Runs under the dummy video driver that the test environment selects.
class SdlWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window_.Create("Quindle", 800, 600, false)) << SDL_GetError();
        WindowMessage m;
        while (window_.PollMessage(&m)) {
        }
    }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    std::vector<WindowMessage> Drain() {
        std::vector<WindowMessage> out;
        WindowMessage m;
        while (window_.PollMessage(&m)) out.push_back(m);
        return out;
    }

    SdlWindow window_;
};

TEST_F(SdlWindowTest, OpensHeadlessWithTheTitle) {
    EXPECT_TRUE(window_.IsOpen());
    EXPECT_TRUE(window_.IsHeadless());
    EXPECT_STREQ(SDL_GetWindowTitle(window_.NativeWindow()), "Quindle");
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.NativeWindow(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_FALSE(window_.Create("Quindle", 800, 600, false));  // one window only
}

TEST_F(SdlWindowTest, PumpTranslatesAndCoalescesQueuedEvents) {
    const uint32_t id = SDL_GetWindowID(window_.NativeWindow());
    for (int i = 1; i <= 3; ++i) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = id;
        e.motion.x = 10 * i;
        e.motion.y = 20 * i;
        Push(e);
    }
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = id;
    key.key.keysym.sym = SDLK_ESCAPE;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    Push(key);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = id;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "\xC3\xBC");
    Push(text);

    const auto got = Drain();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].message, WM_MOUSEMOVE);
    EXPECT_EQ(got[0].lParam, MakePointLParam(30, 60));
    EXPECT_EQ(got[1].message, WM_KEYDOWN);
    EXPECT_EQ(got[1].wParam, VK_ESCAPE);
    EXPECT_EQ(got[2].message, WM_CHAR);
    EXPECT_EQ(got[2].wParam, 27u);
    EXPECT_EQ(got[3].message, WM_CHAR);
    EXPECT_EQ(got[3].wParam, 0xFCu);
}

TEST_F(SdlWindowTest, CloseRunsTheDestroyPathOnce) {
    std::vector<uint32_t> handled;
    window_.SetMessageHandler([&](const WindowMessage& m) -> int64_t {
        handled.push_back(m.message);
        if (m.message == WM_DESTROY) {
            window_.PostQuitMessage(0);
            return 0;
        }
        return window_.DefWindowProc(m);
    });
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window_.NativeWindow());
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(e);
    WindowMessage m;
    while (window_.GetMessage(&m)) window_.DispatchMessage(m);
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_FALSE(window_.IsOpen());
    EXPECT_EQ(window_.NativeWindow(), nullptr);
    EXPECT_EQ(handled, (std::vector<uint32_t>{WM_CLOSE, WM_DESTROY}));
    window_.Destroy();
    EXPECT_EQ(handled.size(), 2u);
}

TEST_F(SdlWindowTest, CursorCounterDrivesTheSystemCursor) {
    EXPECT_EQ(window_.ShowCursor(false), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(window_.ShowCursor(true), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    int x = -5, y = -5;
    EXPECT_TRUE(window_.GetCursorPos(&x, &y));
}

TEST_F(SdlWindowTest, PresentAndFullscreenWorkHeadless) {
    std::vector<uint32_t> frame(800 * 600, 0xFF102030u);
    window_.Present(frame.data(), 800, 600, 800 * 4);
    EXPECT_EQ(window_.PresentCount(), 1);
    EXPECT_TRUE(window_.SetFullscreen(true));
    EXPECT_TRUE(window_.IsFullscreen());
    EXPECT_TRUE(window_.SetFullscreen(false));
    EXPECT_FALSE(window_.IsFullscreen());
    window_.Present(frame.data(), 800, 600, 800 * 4);
    EXPECT_EQ(window_.PresentCount(), 2);
}

TEST(SdlPresenter, DrawsTheFrameLetterboxed) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SdlPresenter presenter;
    ASSERT_TRUE(presenter.CreateForSurface(surface)) << SDL_GetError();
    EXPECT_TRUE(presenter.IsSoftware());
    std::vector<uint32_t> frame(800 * 600, 0xFF336699u);
    frame[0] = 0xFFFF0000u;                                        // top-left
    frame[599 * 800 + 799] = 0xFF00FF00u;                          // bottom-right
    EXPECT_FALSE(presenter.Present(frame.data(), 800, 600, 100));  // pitch shorter than a row
    ASSERT_TRUE(presenter.Present(frame.data(), 800, 600, 800 * 4));
    auto pixel = [&](int x, int y) {
        return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] | 0xFF000000u;
    };
    EXPECT_EQ(pixel(50, 300), 0xFF000000u);   // left bar
    EXPECT_EQ(pixel(950, 300), 0xFF000000u);  // right bar
    EXPECT_EQ(pixel(100, 0), 0xFFFF0000u);
    EXPECT_EQ(pixel(899, 599), 0xFF00FF00u);
    EXPECT_EQ(pixel(500, 300), 0xFF336699u);
    presenter.Destroy();
    SDL_FreeSurface(surface);
}

TEST(SdlMessageBox, WritesToTheFallbackWithoutADisplay) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ShowSdlMessageBox("Quindle", "Wrong DirectX version \xE9", out);
    std::rewind(out);
    char buffer[128] = {};
    ASSERT_NE(std::fgets(buffer, sizeof(buffer), out), nullptr);
    EXPECT_STREQ(buffer, "Quindle: Wrong DirectX version \xC3\xA9\n");
    std::fclose(out);
}

}  // namespace
