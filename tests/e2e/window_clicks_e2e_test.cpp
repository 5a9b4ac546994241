// Clicks and keys through the game's window, as a player gives them, with the generated data set:
// - the click or key that leaves the start-up screen presses nothing of the main menu that opens under it;
// - every catalogue tab, catalogue icon and HUD button is reached by a click at its middle and at the four
//   points a quarter of its width and height in from its corners, and missed by a point just outside. The
//   free-play shop offers the whole catalogue with every tab enabled; the table runs in the 800 x 600 window
//   and in the 1024 x 768 fullscreen window, whose letterbox maps the window's points back onto the frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "game/screen_factory.h"
#include "level/level.h"
#include "level/level_input_codes.h"
#include "level/level_test_access.h"
#include "platform/sdl/sdl_event_translator.h"
#include "window_driver.h"
#include "world/build_menu_node.h"

namespace {

struct FramePoint {
    float x, y;
};

// The middle and the four points a quarter of the size in from the corners of a rectangle.
std::vector<FramePoint> InnerPoints(float x, float y, float w, float h) {
    return {{x + w / 2, y + h / 2},
            {x + w / 4, y + h / 4},
            {x + 3 * w / 4, y + h / 4},
            {x + w / 4, y + 3 * h / 4},
            {x + 3 * w / 4, y + 3 * h / 4}};
}

struct WindowMode {
    const char* name;
    bool fullscreen;
    int width, height;  // of the window
};
void PrintTo(const WindowMode& mode, std::ostream* out) {
    *out << mode.name;
}

class WindowClicksE2ETest : public e2e::WindowE2ETest {
protected:
    void SetUp() override {
        WindowE2ETest::SetUp();
        home_->Put("settings.dat", e2e::SettingsWithPlayerAt(0));
    }

    // The waiting messages dispatched, a quit message among them passed over, then one frame.
    void Pump() {
        WindowMessage msg;
        while (Window() && Window()->PeekMessage(&msg, true))
            if (msg.message != WM_QUIT) Window()->DispatchMessage(msg);
        ASSERT_EQ(Frame(), 0);
    }
    // The window pixel whose frame point is the frame pixel holding (x, y).
    void FrameToWindow(FramePoint p, int* wx, int* wy) {
        const LetterboxRect& box = Window()->Translator().Letterbox();
        const int64_t fx = static_cast<int64_t>(p.x), fy = static_cast<int64_t>(p.y);
        *wx = box.x + static_cast<int>((fx * box.width + kFrameWidth - 1) / kFrameWidth);
        *wy = box.y + static_cast<int>((fy * box.height + kFrameHeight - 1) / kFrameHeight);
    }
    void PushMouse(Uint32 type, int wx, int wy) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = WindowId();
            e.motion.x = wx, e.motion.y = wy;
        } else {
            e.button.windowID = WindowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = wx, e.button.y = wy;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // The window's messages dispatched as the run loop dispatches them, without a frame.
    void Dispatch() {
        WindowMessage msg;
        while (Window() && Window()->PeekMessage(&msg, true))
            if (msg.message != WM_QUIT) Window()->DispatchMessage(msg);
    }
    // The pointer moves to the point, then the press and the release; `ready` readies the state the click
    // is judged by, before the move and again just before the press. The handlers decide what a click
    // reaches, so no frame need pass unless asked for.
    template <class Ready>
    void ClickAt(FramePoint p, Ready ready, int frames = 0) {
        int wx = 0, wy = 0;
        FrameToWindow(p, &wx, &wy);
        ready();
        PushMouse(SDL_MOUSEMOTION, wx, wy);
        Dispatch();
        ASSERT_EQ(Window()->Translator().LastX(), static_cast<int>(p.x)) << "the letterbox maps back";
        ASSERT_EQ(Window()->Translator().LastY(), static_cast<int>(p.y));
        ready();
        PushMouse(SDL_MOUSEBUTTONDOWN, wx, wy);
        PushMouse(SDL_MOUSEBUTTONUP, wx, wy);
        Dispatch();
        for (int i = 0; i < frames; ++i) ASSERT_EQ(Frame(), 0);
    }
    void ClickControl(const char* panel, const char* name) {
        GuiControl* control = Control(panel, name);
        ASSERT_NE(control, nullptr) << panel << "/" << name;
        ClickAt(
            {static_cast<float>(control->GetAbsX() + control->GetWidth() / 2),
             static_cast<float>(control->GetAbsY() + control->GetHeight() / 2)},
            [] {}, 1);
    }
    void PushKey(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, bool repeat = false) {
        SDL_Event e{};
        e.key.type = type;
        e.key.repeat = repeat ? 1 : 0;
        e.key.windowID = WindowId();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void PressEscape() {
        PushKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
        PushKey(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
        ASSERT_NO_FATAL_FAILURE(Pump());
    }
    template <class Done>
    void RunUntil(Done done, int limit, const char* what) {
        for (int i = 0; i < limit && !done(); ++i) ASSERT_NO_FATAL_FAILURE(Pump());
        ASSERT_TRUE(done()) << what;
    }

    Level* RunningLevel() { return dynamic_cast<Level*>(game_->GetLevel()); }

    // From the main menu to the free-play shop's street, in a window of that mode.
    void EnterFreePlay(const WindowMode& mode) {
        StartToMainMenu();
        ASSERT_TRUE(Window()->SetFullscreen(mode.fullscreen));
        Settle();
        const LetterboxRect& box = Window()->Translator().Letterbox();
        ASSERT_EQ(box.width, mode.width);
        ASSERT_EQ(box.height, mode.height);
        ClickControl("MainMenuPanel01", "Button03");
        Settle();
        ClickControl("ReplayMenuPanel01", "Button02");
        Settle();
        ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenStartFreePlay});
        ClickControl("StartFreePlayMenuPanel01", "Button01");
        RunUntil([&] { return Stack() == std::vector<int32_t>{kScreenEnableTabs}; }, 600, "the tabs' notice");
        Settle();
        ClickControl("EnableTab2And3MenuPanel01", "Button01");
        RunUntil([&] { return Stack().empty(); }, 600, "the street");
        Settle();
        ASSERT_NE(RunningLevel(), nullptr);
    }

    // The clock stands still and nothing is held or selected, so a click only does what it hits.
    void Calm(Level& level) {
        LevelTestAccess(level).SetSpeedMode(kSpeedPaused);
        level.SetStartMoney(900000.0f);
    }
};

// ---- The start-up screen's closing click or key ----

// How the player leaves the start-up screen, over which main-menu button.
struct LeaveCase {
    const char* what;
    const char* button;  // the main-menu button under the pointer
    int heldFrames;      // frames between the press (or key down) and its release
    SDL_Keycode key;     // 0: a click
    SDL_Scancode scancode;
    const char* text;  // the key's character, when it has one
};
void PrintTo(const LeaveCase& c, std::ostream* out) {
    *out << c.what;
}

constexpr int kRepeatDelayFrames = 12;

constexpr LeaveCase kLeaveCases[] = {
    {"a quick click on play", "Button02", 0, 0, SDL_SCANCODE_UNKNOWN, nullptr},
    {"a held click on the options", "Button04", 20, 0, SDL_SCANCODE_UNKNOWN, nullptr},
    {"a quick click on quit", "Button06", 0, 0, SDL_SCANCODE_UNKNOWN, nullptr},
    {"a held click on quit", "Button06", 20, 0, SDL_SCANCODE_UNKNOWN, nullptr},
    {"space over play", "Button02", 0, SDLK_SPACE, SDL_SCANCODE_SPACE, " "},
    {"a held letter over the options", "Button04", 40, SDLK_o, SDL_SCANCODE_O, "o"},
    {"a held return over play", "Button02", 40, SDLK_RETURN, SDL_SCANCODE_RETURN, nullptr},
};

class LeaveStartUpE2ETest : public WindowClicksE2ETest, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveStartUpE2ETest, TheClosingClickOrKeyPressesNothingOfTheMainMenu) {
    const LeaveCase& c = GetParam();
    ASSERT_EQ(app_->Create(), 0);
    while (app_->GetState() != 6) ASSERT_EQ(Frame(), 0);
    Settle();
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenAfterLoading});
    GuiControl* button = Control("MainMenuPanel01", c.button);
    ASSERT_NE(button, nullptr);
    int wx = 0, wy = 0;
    FrameToWindow({static_cast<float>(button->GetAbsX() + button->GetWidth() / 2),
                   static_cast<float>(button->GetAbsY() + button->GetHeight() / 2)},
                  &wx, &wy);
    PushMouse(SDL_MOUSEMOTION, wx, wy);
    ASSERT_NO_FATAL_FAILURE(Pump());
    if (c.key == 0) {
        PushMouse(SDL_MOUSEBUTTONDOWN, wx, wy);
    } else {
        PushKey(SDL_KEYDOWN, c.key, c.scancode);
        if (c.text) PushText(c.text);
    }
    // A key held down repeats, as the keyboard does, from half a second on.
    for (int i = 0; i < c.heldFrames; ++i) {
        if (c.key != 0 && i >= kRepeatDelayFrames && i % 2 == 0) {
            PushKey(SDL_KEYDOWN, c.key, c.scancode, true);
            if (c.text) PushText(c.text);
        }
        ASSERT_NO_FATAL_FAILURE(Pump());
    }
    if (c.key == 0)
        PushMouse(SDL_MOUSEBUTTONUP, wx, wy);
    else
        PushKey(SDL_KEYUP, c.key, c.scancode);
    for (int i = 0; i < 40; ++i) ASSERT_NO_FATAL_FAILURE(Pump());
    EXPECT_EQ(Stack(), std::vector<int32_t>{kScreenMainMenu});
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveStartUpE2ETest, testing::ValuesIn(kLeaveCases),
                         [](const testing::TestParamInfo<LeaveCase>& param) {
                             std::string name;
                             for (const char* p = param.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// ---- The intro's first key or click ----

// A first player's press on the main menu's play opens the intro; its release, after a press held until the
// intro is fully shown, belongs to that press and does not lead on past the story the player has not read.
// A click of the player's own then does.
struct HeldPlayCase {
    const char* what;
    int heldFrames;  // frames between the press on play and its release
};
void PrintTo(const HeldPlayCase& c, std::ostream* out) {
    *out << c.what;
}

constexpr HeldPlayCase kHeldPlayCases[] = {
    {"a quick click", 0},
    {"a press held while the intro fades in", 5},
    {"a press held past the fade", 40},
};

class HeldPlayE2ETest : public WindowClicksE2ETest, public testing::WithParamInterface<HeldPlayCase> {};

TEST_P(HeldPlayE2ETest, TheReleaseOfThePressOnPlayLeavesTheIntroUp) {
    ASSERT_NO_FATAL_FAILURE(StartToMainMenu());
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMainMenu});
    GuiControl* play = Control("MainMenuPanel01", "Button02");
    ASSERT_NE(play, nullptr);
    int wx = 0, wy = 0;
    FrameToWindow({static_cast<float>(play->GetAbsX() + play->GetWidth() / 2),
                   static_cast<float>(play->GetAbsY() + play->GetHeight() / 2)},
                  &wx, &wy);
    PushMouse(SDL_MOUSEMOTION, wx, wy);
    ASSERT_NO_FATAL_FAILURE(Pump());
    PushMouse(SDL_MOUSEBUTTONDOWN, wx, wy);
    for (int i = 0; i < GetParam().heldFrames; ++i) ASSERT_NO_FATAL_FAILURE(Pump());
    PushMouse(SDL_MOUSEBUTTONUP, wx, wy);
    for (int i = 0; i < 40; ++i) ASSERT_NO_FATAL_FAILURE(Pump());
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenIntro});

    PushMouse(SDL_MOUSEBUTTONDOWN, wx, wy);
    PushMouse(SDL_MOUSEBUTTONUP, wx, wy);
    RunUntil([&] { return Stack() == std::vector<int32_t>{kScreenMap}; }, 200, "the map after a click");
}

INSTANTIATE_TEST_SUITE_P(Holds, HeldPlayE2ETest, testing::ValuesIn(kHeldPlayCases),
                         [](const testing::TestParamInfo<HeldPlayCase>& param) {
                             std::string name;
                             for (const char* p = param.param.what; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// ---- The hit table ----

class HitTableE2ETest : public WindowClicksE2ETest, public testing::WithParamInterface<WindowMode> {};

TEST_P(HitTableE2ETest, EveryTabIconAndHudButtonIsReachedInsideAndMissedOutside) {
    ASSERT_NO_FATAL_FAILURE(EnterFreePlay(GetParam()));
    Level& level = *RunningLevel();
    auto& roots = level.BuildMenuRoots();
    ASSERT_EQ(roots.size(), 3u);

    // ---- Tabs: a click opens the tab while its neighbour is the open one ----
    for (size_t i = 0; i < roots.size(); ++i) {
        BuildMenuNode& tab = *roots[i];
        BuildMenuNode& other = *roots[(i + 1) % roots.size()];
        ASSERT_EQ(tab.enabled_, 1) << i;
        const auto openOther = [&] {
            Calm(level);
            level.CloseCatalogTabs();
            other.opened_ = 1;
            other.LayoutChildren();
        };
        const float x = tab.position_.x, y = tab.position_.y;
        for (const FramePoint p : InnerPoints(x, y, BuildMenuNode::kTabWidth, BuildMenuNode::kTabHeight)) {
            ClickAt(p, openOther);
            EXPECT_EQ(tab.opened_, 1) << "tab " << i << " at " << p.x << "," << p.y;
        }
        ClickAt({x + BuildMenuNode::kTabWidth / 2, y - 4}, openOther);
        EXPECT_EQ(tab.opened_, 0) << "tab " << i << " above it";
    }

    // ---- Icons: a click picks the icon's item; between two icons it does not ----
    int32_t icons = 0;
    for (size_t i = 0; i < roots.size(); ++i) {
        BuildMenuNode& root = *roots[i];
        level.CloseCatalogTabs();
        root.opened_ = 1;
        root.scrollOffset_ = 0;
        root.LayoutChildren();
        for (int32_t k = 0; k < root.GetChildCount(); ++k) {
            if (k >= root.scrollOffset_ + BuildMenuNode::kVisibleIcons) root.ScrollDown();
            BuildMenuNode& leaf = *root.GetChild(k);
            ASSERT_EQ(leaf.visible_, 1) << i << "/" << k;
            const ObjectType* type = leaf.GetOfferedType();
            ASSERT_NE(type, nullptr);
            const int32_t typeId = leaf.GetCatalogNode()->objectType_;
            // Another item is held before each click: the click's own item shows that it arrived.
            const auto holdOther = [&] {
                Calm(level);
                for (const auto& r : roots)
                    for (int32_t c = 0; c < r->GetChildCount(); ++c) r->GetChild(c)->selected_ = 0;
                level.SelectDeviceTool(typeId == 0 ? 1 : 0);
            };
            const auto picked = [&] {
                return level.GetDeviceToolType() == typeId || level.GetWallToolType() == typeId ||
                       level.GetFloorToolType() == typeId;
            };
            const float x = leaf.position_.x, y = leaf.position_.y;
            for (const FramePoint p :
                 InnerPoints(x, y, BuildMenuNode::kIconWidth, BuildMenuNode::kIconHitHeight)) {
                ClickAt(p, holdOther);
                EXPECT_TRUE(picked()) << "tab " << i << " icon " << k << " at " << p.x << "," << p.y;
            }
            ClickAt({x + BuildMenuNode::kIconWidth + 1, y + BuildMenuNode::kIconHitHeight / 2}, holdOther);
            EXPECT_FALSE(picked()) << "tab " << i << " icon " << k << " beside it";
            ++icons;
        }
    }
    EXPECT_GT(icons, 40) << "the whole catalogue";
    for (const auto& r : roots)
        for (int32_t c = 0; c < r->GetChildCount(); ++c) r->GetChild(c)->selected_ = 0;

    // ---- HUD buttons: the press shows on the button it hits ----
    ASSERT_EQ(level.GetHudButtonCount(), 9);
    for (int32_t index = 0; index < level.GetHudButtonCount(); ++index) {
        HudButton& button = *level.GetHudButton(index);
        const auto ready = [&] {
            Calm(level);
            // The rotate button answers a held item, enabled by the frame that shows it held.
            if (index == level_input::kHudRotate) {
                level.SelectDeviceTool(0);
                EXPECT_EQ(Frame(), 0);
            }
            for (int32_t b = 0; b < level.GetHudButtonCount(); ++b) level.GetHudButton(b)->hovered = 0;
        };
        // The game menu's button opens the in-game menu over the street (which takes the hover off the
        // street's buttons); once it is open, Escape resumes.
        const auto reached = [&] {
            return index == level_input::kHudGameMenu ? Stack() == std::vector<int32_t>{kScreenInGameMenu}
                                                      : button.hovered == 1;
        };
        const auto afterwards = [&] {
            if (game_->GetScreenCount() == 0) return;
            Settle();
            PressEscape();
            RunUntil([&] { return Stack().empty(); }, 200, "back on the street");
            Settle();
        };
        for (const FramePoint p : InnerPoints(button.x, button.y, button.width, button.height)) {
            ClickAt(p, ready);
            EXPECT_TRUE(reached()) << "button " << index << " at " << p.x << "," << p.y;
            afterwards();
        }
        // Beside it, clear of the other buttons: left of the lower ones, below the top one.
        const FramePoint outside = button.y < 100.0f
                                       ? FramePoint{button.x + button.width / 2, button.y + button.height + 2}
                                       : FramePoint{button.x - 3, button.y + button.height / 2};
        ClickAt(outside, ready);
        EXPECT_FALSE(reached()) << "button " << index << " beside it";
        afterwards();
    }
    Save((std::string("hit_table_") + GetParam().name + ".png").c_str());
}

INSTANTIATE_TEST_SUITE_P(Windows, HitTableE2ETest,
                         testing::Values(WindowMode{"window_800x600", false, 800, 600},
                                         WindowMode{"fullscreen_1024x768", true, 1024, 768}),
                         [](const testing::TestParamInfo<WindowMode>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
