/*
 * Checks SdlWindow, SdlPresenter and the message box helpers against real SDL calls. The fixture
 * opens one 800 x 600 window and empties its queue, so each test pushes SDL events and reads back
 * only the window messages they become through PollMessage, GetMessage and DispatchMessage. The
 * window tests cover how events are translated and merged, the close path, the cursor counter,
 * presenting, and how fullscreen maps mouse positions through the letterbox. The presenter tests
 * draw a frame into plain surfaces and classify OpenGL drivers. LentFrameWindow wires a software
 * device to the window so that frames are drawn straight into the window surface, and the
 * frame-memory tests check how that memory is lent out and taken back.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gfx/d3d_device.h"
#include "platform/gfx/direct3d8.h"
#include "platform/sdl/sdl_event_translator.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_presenter.h"
#include "wcag_contrast.h"

namespace {

// Runs under the dummy video driver that the test environment selects.
class SdlWindowTest : public testing::Test {
protected:
    // If Create fails, ASSERT_TRUE ends the setup and the test with SDL's error text. The loop
    // then drops any messages already waiting, so later counts only see pushed events.
    void SetUp() override {
        ASSERT_TRUE(window_.Create("Quindle", 800, 600, false)) << SDL_GetError();
        WindowMessage m;
        while (window_.PollMessage(&m)) {
        }
    }

    // SDL_PushEvent returns 1 when the event is queued. A failed ASSERT here returns only from
    // this helper, but gtest still marks the test as failed.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    // Returns the messages in the order PollMessage yields them and stops at the first false,
    // which is when the queue is empty.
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
    // Each pushed event is stamped with this window's SDL id, as the events SDL produces for it
    // would be.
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
    // snprintf copies the two UTF-8 bytes into the fixed text array and always terminates it.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "\xC3\xBC");
    Push(text);

    // Three motions merge into one WM_MOUSEMOVE at the last point, (3 * 10, 3 * 20) = (30, 60).
    // Escape gives a WM_KEYDOWN and also a WM_CHAR of 27. The two-byte text becomes one WM_CHAR
    // holding code point 0xFC. That makes 1 + 2 + 1 = 4 messages.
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
    // The handler records every message, posts the quit on WM_DESTROY and passes everything else
    // to DefWindowProc. Since the handler never destroys the window itself, the recorded list
    // shows that DefWindowProc's handling of WM_CLOSE is what leads to WM_DESTROY.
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
    // Destroy on a window that is already gone must not reach the handler again, so handled stays
    // at two.
    window_.Destroy();
    EXPECT_EQ(handled.size(), 2u);
}

// ShowCursor keeps a display counter and returns it after the change. From 0, hiding gives -1 and
// turns the system cursor off; showing brings the counter back to 0 and turns the cursor on.
TEST_F(SdlWindowTest, CursorCounterDrivesTheSystemCursor) {
    EXPECT_EQ(window_.ShowCursor(false), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(window_.ShowCursor(true), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    int x = -5, y = -5;
    // Only the return value is checked; the coordinates written to x and y are not.
    EXPECT_TRUE(window_.GetCursorPos(&x, &y));
}

TEST_F(SdlWindowTest, PresentAndFullscreenWorkHeadless) {
    std::vector<uint32_t> frame(800 * 600, 0xFF102030u);
    // 800 * 4 is the pitch in bytes of a packed row of 800 32-bit pixels. PresentCount rises by
    // one per Present, including the Present made after the fullscreen round trip.
    window_.Present(frame.data(), 800, 600, 800 * 4);
    EXPECT_EQ(window_.PresentCount(), 1);
    EXPECT_TRUE(window_.SetFullscreen(true));
    EXPECT_TRUE(window_.IsFullscreen());
    EXPECT_TRUE(window_.SetFullscreen(false));
    EXPECT_FALSE(window_.IsFullscreen());
    window_.Present(frame.data(), 800, 600, 800 * 4);
    EXPECT_EQ(window_.PresentCount(), 2);
}

// Mouse positions in window coordinates and where they land in the 800 x 600 frame.
struct MousePoint {
    int windowX, windowY, frameX, frameY;
};

// Each point is pushed as its own motion, and the queue is drained before the next one, so the
// motions cannot merge. Only WM_MOUSEMOVE messages are kept, one per point, in order.
std::vector<WindowMessage> MotionsAt(SdlWindow& window, const std::vector<MousePoint>& points) {
    std::vector<WindowMessage> out;
    for (const MousePoint& p : points) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window.NativeWindow());
        e.motion.x = p.windowX;
        e.motion.y = p.windowY;
        EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        WindowMessage m;
        while (window.PollMessage(&m)) {
            if (m.message == WM_MOUSEMOVE) out.push_back(m);
        }
    }
    return out;
}

TEST_F(SdlWindowTest, FullscreenCoversTheDisplayAndMapsTheMouseBackOnce) {
    SDL_Rect bounds{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0) << SDL_GetError();
    const LetterboxRect box = ComputeLetterbox(bounds.w, bounds.h);
    // Fullscreen comes first and windowed second. The second step therefore also checks that
    // leaving fullscreen restores 800 x 600 and a one-to-one mapping. In fullscreen, the box's
    // first pixel, last pixel and centre must land on frame pixels (0, 0), (799, 599) and (400,
    // 300).
    const struct {
        bool fullscreen;
        int width, height;
        std::vector<MousePoint> points;
    } steps[] = {
        {true,
         bounds.w,
         bounds.h,
         {{box.x, box.y, 0, 0},
          {box.x + box.width - 1, box.y + box.height - 1, 799, 599},
          {box.x + box.width / 2, box.y + box.height / 2, 400, 300}}},
        {false, 800, 600, {{0, 0, 0, 0}, {799, 599, 799, 599}, {400, 300, 400, 300}}},
    };
    for (const auto& step : steps) {
        // Labels any failure inside the loop with the step it came from.
        SCOPED_TRACE(step.fullscreen ? "fullscreen" : "windowed");
        ASSERT_TRUE(window_.SetFullscreen(step.fullscreen));
        int w = 0, h = 0;
        SDL_GetWindowSize(window_.NativeWindow(), &w, &h);
        EXPECT_EQ(w, step.width);
        EXPECT_EQ(h, step.height);
        const auto moves = MotionsAt(window_, step.points);
        ASSERT_EQ(moves.size(), step.points.size());
        for (size_t i = 0; i < moves.size(); ++i) {
            EXPECT_EQ(moves[i].lParam, MakePointLParam(step.points[i].frameX, step.points[i].frameY))
                << "window point " << step.points[i].windowX << "," << step.points[i].windowY;
        }
    }
}

// Opening straight into fullscreen puts the window on display 0's bounds. By the time Create
// returns, the event translator already holds the letterbox that ComputeLetterbox gives for that
// size.
TEST(SdlWindowFullscreen, OpensOverTheWholeDisplay) {
    SdlWindow window;
    ASSERT_TRUE(window.Create("Quindle", 800, 600, true)) << SDL_GetError();
    SDL_Rect bounds{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0) << SDL_GetError();
    int x = -1, y = -1, w = 0, h = 0;
    SDL_GetWindowPosition(window.NativeWindow(), &x, &y);
    SDL_GetWindowSize(window.NativeWindow(), &w, &h);
    EXPECT_TRUE(window.IsFullscreen());
    EXPECT_EQ(x, bounds.x);
    EXPECT_EQ(y, bounds.y);
    EXPECT_EQ(w, bounds.w);
    EXPECT_EQ(h, bounds.h);
    const LetterboxRect box = ComputeLetterbox(bounds.w, bounds.h);
    const LetterboxRect& mapped = window.Translator().Letterbox();
    EXPECT_EQ(mapped.x, box.x);
    EXPECT_EQ(mapped.y, box.y);
    EXPECT_EQ(mapped.width, box.width);
    EXPECT_EQ(mapped.height, box.height);
    // Back in a window of the frame's own size.
    ASSERT_TRUE(window.SetFullscreen(false));
    SDL_GetWindowSize(window.NativeWindow(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
}

// The presenter draws the frame once into the letterbox of the output: the frame's corner pixels land on
// the box's corners, the bars stay black.
TEST(SdlPresenter, DrawsTheFrameLetterboxedOnce) {
    // Several aspect ratios are tried against one frame. Because the bar checks below are guarded
    // by box.x or box.y being above zero, an output whose box reaches its edges skips them.
    const struct {
        int width, height;
    } outputs[] = {{1000, 600}, {1024, 768}, {1280, 720}, {800, 600}, {640, 800}};
    std::vector<uint32_t> frame(800 * 600, 0xFF336699u);
    frame[0] = 0xFFFF0000u;                // top-left
    frame[599 * 800 + 799] = 0xFF00FF00u;  // bottom-right
    for (const auto& o : outputs) {
        SCOPED_TRACE(testing::Message() << o.width << "x" << o.height);
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        SdlPresenter presenter;
        ASSERT_TRUE(presenter.CreateForSurface(surface)) << SDL_GetError();
        EXPECT_TRUE(presenter.IsSoftware());
        // A pitch of 100 bytes holds only 25 pixels, fewer than the 800 in a row, so Present
        // refuses it before anything is drawn.
        EXPECT_FALSE(presenter.Present(frame.data(), 800, 600, 100));  // pitch shorter than a row
        ASSERT_TRUE(presenter.Present(frame.data(), 800, 600, 800 * 4));
        // Rows are read in steps of pitch / 4 words, since a surface row may be longer than its
        // width. OR-ing in 0xFF000000 ignores whatever alpha byte the presenter leaves.
        auto pixel = [&](int x, int y) {
            return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] | 0xFF000000u;
        };
        // right and bottom are the box's last column and row, inclusive, so the two corner pixels
        // of the frame are expected exactly on them.
        const LetterboxRect box = ComputeLetterbox(o.width, o.height);
        const int right = box.x + box.width - 1;
        const int bottom = box.y + box.height - 1;
        EXPECT_EQ(pixel(box.x, box.y), 0xFFFF0000u);
        EXPECT_EQ(pixel(right, bottom), 0xFF00FF00u);
        EXPECT_EQ(pixel(box.x + box.width / 2, box.y + box.height / 2), 0xFF336699u);
        if (box.x > 0) {
            EXPECT_EQ(pixel(box.x - 1, box.y + box.height / 2), 0xFF000000u);
            EXPECT_EQ(pixel(right + 1, box.y + box.height / 2), 0xFF000000u);
        }
        if (box.y > 0) {
            EXPECT_EQ(pixel(box.x + box.width / 2, box.y - 1), 0xFF000000u);
            EXPECT_EQ(pixel(box.x + box.width / 2, bottom + 1), 0xFF000000u);
        }
        // The presenter is destroyed before the surface it was created for is freed.
        presenter.Destroy();
        SDL_FreeSurface(surface);
    }
}

// A window shown through its own surface and a software device wired to it as the game wires them: the
// frames are drawn straight into the window's pixels.
struct LentFrameWindow {
    SdlWindow window;
    // Released in the destructor through Release, not deleted.
    IDirect3D8* d3d = new IDirect3D8();
    IDirect3DDevice8* device = nullptr;

    LentFrameWindow() {
        // Without this, a headless window lends no frame memory, as the quiet window in the loan
        // test shows.
        window.SetPresentsWhenHeadless(true);
        EXPECT_TRUE(window.Create("Quindle", 800, 600, false)) << SDL_GetError();
        D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferWidth = 800;
        pp.BackBufferHeight = 600;
        pp.Windowed = 1;
        EXPECT_EQ(
            d3d->CreateDevice(0, D3DDEVTYPE_HAL, &window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device),
            S_OK);
        // The lambdas hold a raw pointer to the window member. The destructor body releases the
        // device before members are destroyed, so the device stops using them while the window
        // still exists.
        SdlWindow* shown = &window;
        device->SetPresenter([shown](const uint32_t* pixels, int width, int height, int pitch) {
            shown->Present(pixels, width, height, pitch);
        });
        // The first function lends the window's pixels for a frame of width x height and hands the
        // window a revoke callback for ending the loan. The second is how the device gives the
        // memory back itself.
        device->SetFrameLender({[shown](int width, int height, std::function<const uint32_t*()> revoke) {
                                    return shown->LendFrameMemory(width, height, std::move(revoke));
                                },
                                [shown] { shown->ReturnFrameMemory(); }});
    }
    ~LentFrameWindow() {
        if (device) device->Release();
        d3d->Release();
    }
    // One scene that clears the whole target to colour. While a loan is active, this writes
    // straight into the window surface.
    void DrawFrame(uint32_t colour) {
        device->BeginScene();
        device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0);
        device->EndScene();
    }
    // SDL_GetWindowSurface is called each time because a resize makes SDL replace the window
    // surface.
    SDL_Surface* Surface() { return SDL_GetWindowSurface(window.NativeWindow()); }
    // Uses the same row stepping and alpha masking as the presenter test's pixel reader.
    uint32_t Shown(int x, int y) {
        SDL_Surface* s = Surface();
        return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] | 0xFF000000u;
    }
};

// The frame is drawn in the window surface and shown from there. When the window changes size, the
// surface is taken back before SDL frees it: the device keeps the frame in memory of its own, the frame is
// still shown (letterboxed), and drawing goes back into the window once it has the frame's size again.
TEST(SdlWindowFrameMemory, FramesAreDrawnInTheWindowAndKeptWhenItResizes) {
    LentFrameWindow w;
    w.DrawFrame(0xFF336699u);
    ASSERT_TRUE(w.device->DrawsIntoLentMemory());
    // The device's back buffer is the window surface's pixel memory itself, not a copy.
    EXPECT_EQ(w.device->BackBuffer(), w.Surface()->pixels);
    w.device->Present(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(w.Shown(400, 300), 0xFF336699u);

    // At 1000 x 600 the window surface no longer fits an 800 x 600 frame. After the next Present
    // the device draws in its own memory, which still holds the frame, and the window shows it
    // letterboxed with black at x = 10.
    SDL_SetWindowSize(w.window.NativeWindow(), 1000, 600);
    w.device->Present(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(w.device->DrawsIntoLentMemory());
    EXPECT_EQ(w.device->Pixel(400, 300), 0xFF336699u);
    EXPECT_EQ(w.Surface()->w, 1000);
    EXPECT_EQ(w.Shown(500, 300), 0xFF336699u);
    EXPECT_EQ(w.Shown(10, 300), 0xFF000000u);  // a bar

    w.DrawFrame(0xFF00FF00u);  // the window cannot lend a surface of another size
    EXPECT_FALSE(w.device->DrawsIntoLentMemory());

    SDL_SetWindowSize(w.window.NativeWindow(), 800, 600);
    w.device->BeginScene();
    // With the window back at 800 x 600, BeginScene takes out a new loan, and the green drawn
    // while unlent is in the window's memory.
    ASSERT_TRUE(w.device->DrawsIntoLentMemory());
    EXPECT_EQ(w.device->Pixel(400, 300), 0xFF00FF00u);  // carried over
    w.device->EndScene();

    // Closing the window takes its surface back too.
    w.window.Destroy();
    EXPECT_FALSE(w.device->DrawsIntoLentMemory());
    EXPECT_EQ(w.device->Pixel(400, 300), 0xFF00FF00u);
}

// A device that goes away while it draws in the window gives the surface back: the window neither calls
// it afterwards nor keeps lending to it.
TEST(SdlWindowFrameMemory, ADeviceReleasedWhileDrawingInTheWindowEndsTheLoan) {
    LentFrameWindow w;
    w.DrawFrame(0xFF336699u);
    ASSERT_TRUE(w.device->DrawsIntoLentMemory());
    // Releasing the device ends the loan. The resize and Present that follow must not call into
    // the released device, and the window shows the frame passed to Present.
    w.device->Release();
    w.device = nullptr;
    std::vector<uint32_t> frame(800 * 600, 0xFF102030u);
    SDL_SetWindowSize(w.window.NativeWindow(), 1024, 768);
    w.window.Present(frame.data(), 800, 600, 800 * 4);
    EXPECT_EQ(w.Shown(512, 384), 0xFF102030u);
    // A headless window that shows nothing lends nothing.
    SdlWindow quiet;
    ASSERT_TRUE(quiet.Create("Quindle", 800, 600, false));
    // The revoke callback given here returns nullptr. LendFrameMemory returning nullptr means no
    // loan was made.
    EXPECT_EQ(quiet.LendFrameMemory(800, 600, [] { return static_cast<const uint32_t*>(nullptr); }), nullptr);
}

// OpenGL drivers that draw on the processor are told apart from hardware ones by their renderer name.
TEST(SdlPresenter, KnowsSoftwareOpenGlDrivers) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"softpipe", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
        {nullptr, false},
    };
    // Null and empty names count as hardware. The last hardware name contains LLVM and is still
    // hardware, so the match cannot simply look for LLVM.
    for (const auto& c : cases) {
        EXPECT_EQ(SdlPresenter::IsSoftwareGlRenderer(c.name), c.software) << (c.name ? c.name : "(null)");
    }
}

// OpenGL counts as software without loading it when Mesa is told to draw on the processor or when no
// device that draws exists (a display-only device such as simpledrm makes no render node).
TEST(SdlPresenter, TellsSoftwareOpenGlFromTheSystem) {
    using GlSystem = SdlPresenter::GlSystem;
    const struct {
        GlSystem system;
        bool onlySoftware;
    } cases[] = {
        {{}, true},
        {{.renderNodes = 1}, false},
        {{.nvidiaDevice = true}, false},
        {{.forcedSoftware = true, .renderNodes = 2}, true},
        {{.galliumDriver = "llvmpipe", .renderNodes = 1}, true},
        {{.galliumDriver = "SOFTPIPE", .renderNodes = 1}, true},
        {{.galliumDriver = "radeonsi", .renderNodes = 1}, false},
        {{.galliumDriver = "radeonsi"}, true},
    };
    // An empty GlSystem is software only. One render node or an nvidia device is enough for
    // hardware. forcedSoftware wins over render nodes. A gallium driver of llvmpipe or softpipe,
    // in upper or lower case, means software. Any gallium driver with no render node also means
    // software. The index names the failing case.
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(SdlPresenter::OnlySoftwareGl(cases[i].system), cases[i].onlySoftware) << "case " << i;
    }
}

// The box shows its text as it stands: a UTF-8 path (a home folder "zoë") is not converted a second time.
TEST(SdlMessageBox, WritesToTheFallbackWithoutADisplayAsItStands) {
    // tmpfile gives the stream the box falls back to when there is no display. It is rewound and
    // read back, and fclose deletes it.
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    ShowSdlMessageBox("Quindle", "Not saved to /home/zo\xC3\xAB/saves", out);
    std::rewind(out);
    char buffer[128] = {};
    ASSERT_NE(std::fgets(buffer, sizeof(buffer), out), nullptr);
    // The fallback line is the title, a colon and a space, the message and a newline, with the
    // UTF-8 bytes left unchanged.
    EXPECT_STREQ(buffer, "Quindle: Not saved to /home/zo\xC3\xAB/saves\n");
    std::fclose(out);
}

// Each text of the box reads on its background at 4.5 : 1 or more: the message, the button's label and the
// label under the pointer.
TEST(SdlMessageBox, ItsTextsReadOnTheirBackgrounds) {
    // The colors array of the returned scheme is indexed by SDL_MessageBoxColorType, so c[p.text]
    // and c[p.background] pick the colours of each pair.
    const SDL_MessageBoxColor* c = MessageBoxColours().colors;
    const auto luminance = [](const SDL_MessageBoxColor& colour) {
        return wcag::Luminance(colour.r, colour.g, colour.b);
    };
    const struct {
        const char* what;
        SDL_MessageBoxColorType text, background;
    } pairs[] = {
        {"the message", SDL_MESSAGEBOX_COLOR_TEXT, SDL_MESSAGEBOX_COLOR_BACKGROUND},
        {"the button's label", SDL_MESSAGEBOX_COLOR_TEXT, SDL_MESSAGEBOX_COLOR_BUTTON_BACKGROUND},
        {"the label under the pointer", SDL_MESSAGEBOX_COLOR_BUTTON_SELECTED, SDL_MESSAGEBOX_COLOR_BUTTON_BACKGROUND},
    };
    for (const auto& p : pairs)
        EXPECT_GE(wcag::Contrast(luminance(c[p.text]), luminance(c[p.background])), 4.5) << p.what;
}

TEST(SdlMessageBox, LongTextsAreBrokenAtSpacesIntoLinesTheBoxCanShow) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"short text", "short text"},
        {"one two three four", "one two\nthree four"},
        {"exactly ten", "exactly\nten"},
        {"a /a/very/long/folder/path. ends", "a\n/a/very/long/folder/path.\nends"},
        {"kept\nbreaks  and  spaces", "kept\nbreaks and\nspaces"},
        {"", ""},
    };
    // The width is 10. "one two" stays together at 7 characters because adding " three" would
    // reach 13. "exactly ten" is 11 characters, so it breaks at its space. A word longer than 10
    // stays whole on its own line. Existing newlines are kept, runs of spaces collapse to one, and
    // "breaks and" fits at exactly 10.
    for (const auto& c : cases) EXPECT_EQ(WrapMessageText(c.text, 10), c.shown) << c.text;
}

}  // namespace
