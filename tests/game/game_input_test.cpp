/*
 * Tests for input routing in Game. Key and character events go to the topmost open screen, or else
 * to a level that has finished starting, while key-up and mouse events also reach a level that is
 * still starting. Depending on the path, an event also presses or releases the hot-key slot bound
 * to that key or button. Each routing case sets up a screen, a level and held slots, sends one
 * event, then compares the return value, the log, the pressed slots and the screen stack. The
 * hot-key tests check the default bindings, the first-match lookup and rebinding from hot-key edit
 * controls through ResetHotkeys.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game_shell_test_support.h"
#include "gui/gui_control_desc.h"
#include "gui/gui_hot_key_edit.h"
#include "platform/window.h"

namespace shell_test {
namespace {

// ---- Routing ----

struct RouteCase {
    const char* name;
    bool screen;   // an open screen (id 23) is on the stack
    bool level;    // a level exists
    bool running;  // the level has finished starting
    // The event to send; its return value is compared with result.
    std::function<int32_t(Game&)> act;
    int32_t result;
    std::vector<std::string> log;    // what the screens and the level saw
    std::vector<int32_t> pressed;    // hot-key slots held afterwards
    std::vector<int32_t> stack;      // screen ids afterwards
    // Defaults to none, so most cases leave it out of their braces.
    std::vector<int32_t> held = {};  // slots held before the event
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutingTest : public GameFixture, public testing::WithParamInterface<RouteCase> {};

TEST_P(RoutingTest, EventsReachTheTopScreenOrTheLevel) {
    const RouteCase& c = GetParam();
    // Static switches on the recording classes: whether a started level counts as running, and
    // what a screen returns from its handlers, 5 here so a screen's answer stands out from the
    // game's 0.
    RecordingLevel::startsRunning = c.running;
    RecordingScreen::answer = 5;
    if (c.level) game_->StartLevel();
    // Screen 23 is put in its open state so that it takes events.
    if (c.screen) game_->PushScreen(kScreenOptions, nullptr)->SetState(kMenuOpen);
    for (int32_t slot : c.held) game_->PressHotkey(slot);
    // Drops the log entries made during setup so only the event's own entries are compared.
    Log().clear();

    EXPECT_EQ(c.act(*game_), c.result);
    std::vector<std::string> seen;
    for (const std::string& e : Log())
        if (e.rfind("update", 0) != 0) seen.push_back(e);
    EXPECT_EQ(seen, c.log);
    std::vector<int32_t> pressed;
    // Collects every slot left pressed, in slot order.
    for (int32_t slot = 0; slot < kHotKeySlotCount; ++slot)
        if (game_->GetHotkey(slot).pressed) pressed.push_back(slot);
    EXPECT_EQ(pressed, c.pressed);
    EXPECT_EQ(StackIds(), c.stack);
}

// Lets the lambdas pass a plain character or VK_ constant as the key.
int32_t KeyDown(Game& g, uint16_t key) {
    return g.OnKeyDown(key);
}

// Escape with no open screen pushes screen 6; over a running level, the level first saves its
// tools and gets a mouse move to -1000, -1000. Key-down and characters skip a starting level, but
// key-up and mouse events reach it. Mouse down returns 0 even when a screen takes it. Slot 12 is
// the left button, 14 the right and 13 space, and the middle button has no slot.
INSTANTIATE_TEST_SUITE_P(Input, RoutingTest,
                         testing::Values(RouteCase{"escape_without_screen_or_level_opens_the_in_game_menu",
                                                   false,
                                                   false,
                                                   false,
                                                   [](Game& g) { return KeyDown(g, VK_ESCAPE); },
                                                   0,
                                                   {},
                                                   {},
                                                   {6}},
                                         RouteCase{"escape_over_a_running_level",
                                                   false,
                                                   true,
                                                   true,
                                                   [](Game& g) { return KeyDown(g, VK_ESCAPE); },
                                                   0,
                                                   {"level save tools", "level mouse move -1000 -1000 0 0"},
                                                   {},
                                                   {6}},
                                         RouteCase{"escape_goes_to_an_open_screen",
                                                   true,
                                                   true,
                                                   true,
                                                   [](Game& g) { return KeyDown(g, VK_ESCAPE); },
                                                   5,
                                                   {"23 key down 27"},
                                                   {},
                                                   {23}},
                                         RouteCase{"key_down_reaches_the_running_level",
                                                   false,
                                                   true,
                                                   true,
                                                   [](Game& g) { return KeyDown(g, 'W'); },
                                                   0,
                                                   {"level key down 87"},
                                                   {0},
                                                   {}},
                                         RouteCase{"unbound_key_still_reaches_the_level",
                                                   false,
                                                   true,
                                                   true,
                                                   [](Game& g) { return KeyDown(g, 'Q'); },
                                                   0,
                                                   {"level key down 81"},
                                                   {},
                                                   {}},
                                         RouteCase{"key_down_waits_for_the_level_to_start",
                                                   false,
                                                   true,
                                                   false,
                                                   [](Game& g) { return KeyDown(g, 'W'); },
                                                   0,
                                                   {},
                                                   {},
                                                   {}},
                                         RouteCase{"key_up_reaches_a_starting_level",
                                                   false,
                                                   true,
                                                   false,
                                                   [](Game& g) { return g.OnKeyUp('W'); },
                                                   0,
                                                   {"level key up 87"},
                                                   {},
                                                   {},
                                                   {0}},
                                         RouteCase{"key_up_goes_to_the_screen_and_keeps_the_hot_key",
                                                   true,
                                                   true,
                                                   true,
                                                   [](Game& g) { return g.OnKeyUp('W'); },
                                                   5,
                                                   {"23 key up 87"},
                                                   {0},
                                                   {23},
                                                   {0}},
                                         RouteCase{"char_waits_for_the_level_to_start",
                                                   false,
                                                   true,
                                                   false,
                                                   [](Game& g) { return g.OnChar('a'); },
                                                   0,
                                                   {},
                                                   {},
                                                   {}},
                                         RouteCase{"char_reaches_the_running_level",
                                                   false,
                                                   true,
                                                   true,
                                                   [](Game& g) { return g.OnChar('a'); },
                                                   0,
                                                   {"level char 97"},
                                                   {},
                                                   {}},
                                         RouteCase{"char_goes_to_the_screen",
                                                   true,
                                                   false,
                                                   false,
                                                   [](Game& g) { return g.OnChar('a'); },
                                                   5,
                                                   {"23 char 97"},
                                                   {},
                                                   {23}},
                                         RouteCase{"key_without_screen_or_level_sets_the_hot_key",
                                                   false,
                                                   false,
                                                   false,
                                                   [](Game& g) { return KeyDown(g, VK_SPACE); },
                                                   0,
                                                   {},
                                                   {13},
                                                   {}},
                                         RouteCase{"mouse_over_a_screen_sets_its_hot_key",
                                                   true,
                                                   true,
                                                   true,
                                                   [](Game& g) { return g.OnMouseDown(5, 6, 0); },
                                                   0,
                                                   {"23 mouse down 5 6 0"},
                                                   {12},
                                                   {23}},
                                         RouteCase{"mouse_reaches_a_starting_level",
                                                   false,
                                                   true,
                                                   false,
                                                   [](Game& g) { return g.OnMouseDown(5, 6, 2); },
                                                   0,
                                                   {"level mouse down 5 6 2"},
                                                   {14},
                                                   {}},
                                         RouteCase{"middle_button_has_no_hot_key",
                                                   false,
                                                   true,
                                                   true,
                                                   [](Game& g) { return g.OnMouseDown(5, 6, 1); },
                                                   0,
                                                   {"level mouse down 5 6 1"},
                                                   {},
                                                   {}},
                                         RouteCase{"mouse_up_releases",
                                                   false,
                                                   true,
                                                   true,
                                                   [](Game& g) { return g.OnMouseUp(7, 8, 0); },
                                                   0,
                                                   {"level mouse up 7 8 0"},
                                                   {},
                                                   {},
                                                   {12}},
                                         RouteCase{"first_mouse_move_is_measured_from_the_origin",
                                                   false,
                                                   true,
                                                   true,
                                                   [](Game& g) { return g.OnMouseMove(10, 20); },
                                                   0,
                                                   {"level mouse move 10 20 10 20"},
                                                   {},
                                                   {}},
                                         RouteCase{"mouse_move_after_a_click",
                                                   true,
                                                   false,
                                                   false,
                                                   [](Game& g) {
                                                       // The click at (100, 50) becomes the last mouse
                                                       // position.
                                                       g.OnMouseDown(100, 50, 0);
                                                       // The move reports its delta from that click, 90 -
                                                       // 100 = -10 and 70 - 50 = 20; with no earlier click
                                                       // the delta is taken from (0, 0), as the previous
                                                       // case shows.
                                                       return g.OnMouseMove(90, 70);
                                                   },
                                                   0,
                                                   {"23 mouse down 100 50 0", "23 mouse move 90 70 -10 20"},
                                                   {12},
                                                   {23}}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---- Hot keys ----

using HotkeyTest = GameFixture;

TEST_F(HotkeyTest, DefaultBindings) {
    // Slots 12 and 14 have key 0 because they are mouse slots; slot 13 holds 32, the code the
    // VK_SPACE routing case relies on.
    const uint16_t keys[kHotKeySlotCount] = {'W', 'S', 'A', 'D', '1', '2', '3', '4', '5',
                                             '6', 'N', 'M', 0,   32,  0,   112, 107, 109};
    for (int32_t slot = 0; slot < kHotKeySlotCount; ++slot) {
        // Numbers slots from 1 in the trace, as the HotKey01..HotKey18 control names do.
        SCOPED_TRACE("slot " + std::to_string(slot + 1));
        const HotKeySlot& s = game_->GetHotkey(slot);
        EXPECT_EQ(s.key, keys[slot]);
        // Only slots 12 and 14 are mouse slots, bound to buttons 0 and 2.
        EXPECT_EQ(s.mouse, slot == 12 || slot == 14 ? 1u : 0u);
        if (s.mouse) {
            EXPECT_EQ(s.button, slot == 12 ? 0u : 2u);
        }
        EXPECT_EQ(s.pressed, 0u);
    }
}

TEST_F(HotkeyTest, LookupTakesTheFirstMatchingSlotAndReportsUnboundInput) {
    // 'Q' is bound to no slot and button 1 to no mouse slot, so both report E_FAIL.
    EXPECT_EQ(game_->HandleHotkeyInput(1, 0, 'Q', 0), E_FAIL);
    EXPECT_EQ(game_->HandleHotkeyInput(1, 1, 0, 1), E_FAIL);
    // Button 2 matches mouse slot 14 and presses it.
    EXPECT_EQ(game_->HandleHotkeyInput(1, 1, 0, 2), 0);
    EXPECT_EQ(game_->GetHotkey(14).pressed, 1u);
    // Key 0 does not match a mouse slot.
    EXPECT_EQ(game_->HandleHotkeyInput(1, 0, 0, 0), E_FAIL);
    // Slots outside 0..17 are ignored.
    EXPECT_EQ(game_->PressHotkey(-1), 0);
    // 18 is one past the last slot, and both calls still return 0.
    EXPECT_EQ(game_->PressHotkey(18), 0);
    EXPECT_EQ(game_->ReleaseHotkey(18), 0);
}

TEST_F(HotkeyTest, HotKeyControlsRebindTheirSlots) {
    const struct {
        const char* name;
        uint16_t code;
    } controls[] = {
        {"HotKey01", 'S'},  // slot 1 now shares slot 2's key
        {"HotKey05", kHotKeyMiddleButton},
        {"HotKey06", kHotKeyLeftButton},
        {"HotKey18", 'Z'},
    };
    for (const auto& c : controls) {
        // The control's name picks its slot, HotKey01 being slot 0.
        GuiControlDesc d(c.name);
        auto* edit = new GuiHotKeyEdit(&d);
        // The key code must come back unchanged from the edit before the control is registered.
        edit->SetKeyCode(c.code);
        ASSERT_EQ(edit->GetKeyCode(), c.code);
        // Registered as top-level GUI controls, where ResetHotkeys reads them.
        World().gui.AddTopLevel(edit);
    }
    game_->PressHotkey(2);
    // The reset releases held slot 2 as well as applying the four controls.
    EXPECT_EQ(game_->ResetHotkeys(), 0);
    EXPECT_EQ(game_->GetHotkey(2).pressed, 0u);

    game_->OnKeyDown('S');
    // Slots 0 and 1 both hold 'S' now, and the first match, slot 0, is the one pressed.
    EXPECT_EQ(game_->GetHotkey(0).pressed, 1u);
    EXPECT_EQ(game_->GetHotkey(1).pressed, 0u);
    game_->OnMouseDown(0, 0, 1);
    // Binding the middle button turns slot 4 into a mouse slot with key 0.
    EXPECT_EQ(game_->GetHotkey(4).pressed, 1u);
    EXPECT_EQ(game_->GetHotkey(4).key, 0u);
    // The left button now finds slot 6 before slot 13.
    game_->OnMouseDown(0, 0, 0);
    EXPECT_EQ(game_->GetHotkey(5).pressed, 1u);
    EXPECT_EQ(game_->GetHotkey(12).pressed, 0u);
    game_->OnKeyDown('Z');
    // Slot 17 now holds 'Z'.
    EXPECT_EQ(game_->GetHotkey(17).pressed, 1u);
}

}  // namespace
}  // namespace shell_test
