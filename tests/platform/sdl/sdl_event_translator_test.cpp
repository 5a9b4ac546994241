/*
 * Tests SdlEventTranslator, which turns SDL events into Windows-style messages (message, wParam,
 * lParam) appended to a deque. Each table case sets a window size, feeds its events with one
 * modifier state, calls Flush, and compares the whole queue in order. The table covers virtual
 * keys and lParam key flags, typed characters, text input as single bytes, mouse buttons with
 * their flags, letterbox mapping, wheel, motion coalescing and window events. VirtualKeyFromSdl is
 * also tested directly.
 */
#include "platform/sdl/sdl_event_translator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

// Lets EXPECT_EQ compare messages field by field, and lets gtest print them in hex on failure.
bool operator==(const WindowMessage& a, const WindowMessage& b) {
    return a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
}

void PrintTo(const WindowMessage& m, std::ostream* os) {
    *os << "{0x" << std::hex << m.message << ", 0x" << m.wParam << ", 0x" << m.lParam << std::dec << "}";
}

namespace {

// Sets both the symbol and the scancode, because the cases need both: the layout's symbol decides
// letters, and the scancode decides keys whose symbol is not ASCII.
SDL_Event Key(bool down, SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod = KMOD_NONE,
              bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    return e;
}

// Copies at most one byte less than the buffer, so the zero left by e{} always ends the text.
SDL_Event Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
    return e;
}

SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Button(bool down, uint8_t button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.type = e.type;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// A positive y is a notch away from the user. A flipped direction reverses its sign in the
// messages.
SDL_Event Wheel(int y, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

SDL_Event WindowEvent(uint8_t event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

SDL_Event Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

constexpr int64_t kPress = 0x00000001;     // repeat count 1
constexpr int64_t kRepeat = 0x40000001;    // key was already down
constexpr int64_t kRelease = 0xC0000001;   // was down, now released
constexpr int64_t kExtended = 0x01000000;  // extended key flag

WindowMessage Msg(uint32_t message, uint64_t wParam, int64_t lParam) {
    return {message, wParam, lParam};
}
// Packs x and y into lParam with MakePointLParam, the same way the translator is expected to.
WindowMessage At(uint32_t message, uint64_t wParam, int x, int y) {
    return {message, wParam, MakePointLParam(x, y)};
}

// The default 800x600 window matches the frame, so coordinates pass through unchanged. mods is the
// modifier state given to every Translate call in the case.
struct TranslationCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<WindowMessage> expected;
    int windowWidth = 800;
    int windowHeight = 600;
    uint16_t mods = KMOD_NONE;
};

void PrintTo(const TranslationCase& c, std::ostream* os) {
    *os << c.name;
}

// Letterbox cases, assuming an 800x600 frame: in 1920x1080 the scale is 1080/600 = 1.8, so the
// frame is 1440 wide with 240-pixel bars. (960,540) maps to (720/1.8, 540/1.8) = (400,300), and
// (1679,1079) maps to (799,599). Motion(100,540) gives x = -140/1.8, which the case expects as
// -78, stored as low 16 bits 0xFFB2. In 800x1000 the scale is 1 with 200-pixel bars, so (400,500)
// maps to (400,300). After resizing to 1600x1200 the scale is 2, and (800,600) maps to (400,300).
std::vector<TranslationCase> Cases() {
    // Wheel deltas are 120 per notch in the high word of wParam. For example 0xFF880000 holds
    // -120, and its lParam repeats the last mouse position. Moves coalesce into the last position,
    // but a button or key sends the pending move first. Text becomes single-byte WM_CHAR: é gives
    // 0xE9, the euro sign gives 0x80, and a character with no byte is dropped. Losing focus
    // releases held buttons, WM_MOUSELEAVE needs the mouse to have entered and comes once, and
    // repeated exposes give one WM_PAINT.
    return {
        {"letter down", {Key(true, SDLK_a, SDL_SCANCODE_A)}, {Msg(WM_KEYDOWN, 'A', kPress)}},
        {"layout letter follows the symbol",
         {Key(true, SDLK_z, SDL_SCANCODE_Y)},
         {Msg(WM_KEYDOWN, 'Z', kPress)}},
        {"key without ascii symbol by place",
         {Key(true, 0xF6, SDL_SCANCODE_SEMICOLON)},
         {Msg(WM_KEYDOWN, VK_OEM_1, kPress)}},
        {"digit repeat",
         {Key(true, SDLK_7, SDL_SCANCODE_7, KMOD_NONE, true)},
         {Msg(WM_KEYDOWN, '7', kRepeat)}},
        {"letter up", {Key(false, SDLK_q, SDL_SCANCODE_Q)}, {Msg(WM_KEYUP, 'Q', kRelease)}},
        {"backspace types 8",
         {Key(true, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE)},
         {Msg(WM_KEYDOWN, VK_BACK, kPress), Msg(WM_CHAR, 8, kPress)}},
        {"tab types 9",
         {Key(true, SDLK_TAB, SDL_SCANCODE_TAB)},
         {Msg(WM_KEYDOWN, VK_TAB, kPress), Msg(WM_CHAR, 9, kPress)}},
        {"enter repeat types 13",
         {Key(true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, true)},
         {Msg(WM_KEYDOWN, VK_RETURN, kRepeat), Msg(WM_CHAR, 13, kRepeat)}},
        {"escape types 27",
         {Key(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)},
         {Msg(WM_KEYDOWN, VK_ESCAPE, kPress), Msg(WM_CHAR, 27, kPress)}},
        {"escape up types nothing",
         {Key(false, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)},
         {Msg(WM_KEYUP, VK_ESCAPE, kRelease)}},
        {"ctrl backspace types 127",
         {Key(true, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_LCTRL)},
         {Msg(WM_KEYDOWN, VK_BACK, kPress), Msg(WM_CHAR, 0x7F, kPress)}},
        {"keypad enter",
         {Key(true, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER)},
         {Msg(WM_KEYDOWN, VK_RETURN, kPress | kExtended), Msg(WM_CHAR, 13, kPress | kExtended)}},
        {"space", {Key(true, SDLK_SPACE, SDL_SCANCODE_SPACE)}, {Msg(WM_KEYDOWN, VK_SPACE, kPress)}},
        {"arrows are extended",
         {Key(true, SDLK_LEFT, SDL_SCANCODE_LEFT), Key(true, SDLK_DOWN, SDL_SCANCODE_DOWN)},
         {Msg(WM_KEYDOWN, 37, kPress | kExtended), Msg(WM_KEYDOWN, 40, kPress | kExtended)}},
        {"delete",
         {Key(true, SDLK_DELETE, SDL_SCANCODE_DELETE)},
         {Msg(WM_KEYDOWN, VK_DELETE, kPress | kExtended)}},
        {"function keys",
         {Key(true, SDLK_F1, SDL_SCANCODE_F1), Key(true, SDLK_F12, SDL_SCANCODE_F12)},
         {Msg(WM_KEYDOWN, 112, kPress), Msg(WM_KEYDOWN, 123, kPress)}},
        {"either shift is shift",
         {Key(true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), Key(true, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT)},
         {Msg(WM_KEYDOWN, VK_SHIFT, kPress), Msg(WM_KEYDOWN, VK_SHIFT, kPress)}},
        {"control", {Key(true, SDLK_LCTRL, SDL_SCANCODE_LCTRL)}, {Msg(WM_KEYDOWN, VK_CONTROL, kPress)}},
        {"keypad with num lock",
         {Key(true, SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NUM),
          Key(true, SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM)},
         {Msg(WM_KEYDOWN, VK_NUMPAD5, kPress), Msg(WM_KEYDOWN, VK_NUMPAD0, kPress)}},
        {"keypad without num lock",
         {Key(true, SDLK_KP_5, SDL_SCANCODE_KP_5), Key(true, SDLK_KP_8, SDL_SCANCODE_KP_8)},
         {Msg(WM_KEYDOWN, VK_CLEAR, kPress), Msg(WM_KEYDOWN, VK_UP, kPress)}},
        {"keypad plus and minus",
         {Key(true, SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS), Key(true, SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS)},
         {Msg(WM_KEYDOWN, 107, kPress), Msg(WM_KEYDOWN, 109, kPress)}},
        {"alt is a system key",
         {Key(true, SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT)},
         {Msg(WM_SYSKEYDOWN, VK_MENU, kPress)}},
        {"f10 is a system key",
         {Key(true, SDLK_F10, SDL_SCANCODE_F10), Key(false, SDLK_F10, SDL_SCANCODE_F10)},
         {Msg(WM_SYSKEYDOWN, VK_F10, kPress), Msg(WM_SYSKEYUP, VK_F10, kRelease)}},
        {"alt enter types nothing",
         {Key(true, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT)},
         {Msg(WM_SYSKEYDOWN, VK_RETURN, kPress)}},
        {"unknown key dropped", {Key(true, SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP)}, {}},
        {"text ascii", {Text("ab")}, {Msg(WM_CHAR, 'a', kPress), Msg(WM_CHAR, 'b', kPress)}},
        {"text latin above 127",
         {Text("\xC3\xA9\xC3\xBF")},
         {Msg(WM_CHAR, 0xE9, kPress), Msg(WM_CHAR, 0xFF, kPress)}},
        {"text euro", {Text("\xE2\x82\xAC")}, {Msg(WM_CHAR, 0x80, kPress)}},
        {"text without a byte dropped", {Text("\xE6\x97\xA5")}, {}},
        {"left button",
         {Button(true, SDL_BUTTON_LEFT, 10, 20), Button(false, SDL_BUTTON_LEFT, 11, 21)},
         {At(WM_LBUTTONDOWN, MK_LBUTTON, 10, 20), At(WM_LBUTTONUP, 0, 11, 21)}},
        {"middle button",
         {Button(true, SDL_BUTTON_MIDDLE, 5, 6), Button(false, SDL_BUTTON_MIDDLE, 5, 6)},
         {At(WM_MBUTTONDOWN, MK_MBUTTON, 5, 6), At(WM_MBUTTONUP, 0, 5, 6)}},
        {"right button",
         {Button(true, SDL_BUTTON_RIGHT, 799, 599), Button(false, SDL_BUTTON_RIGHT, 799, 599)},
         {At(WM_RBUTTONDOWN, MK_RBUTTON, 799, 599), At(WM_RBUTTONUP, 0, 799, 599)}},
        {"buttons held together",
         {Button(true, SDL_BUTTON_LEFT, 1, 1), Button(true, SDL_BUTTON_RIGHT, 1, 1), Motion(2, 2)},
         {At(WM_LBUTTONDOWN, MK_LBUTTON, 1, 1), At(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 1, 1),
          At(WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON, 2, 2)}},
        {"shift and control flags",
         {Button(true, SDL_BUTTON_LEFT, 3, 4)},
         {At(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT | MK_CONTROL, 3, 4)},
         800,
         600,
         KMOD_LSHIFT | KMOD_RCTRL},
        {"extra button",
         {Button(true, SDL_BUTTON_X1, 3, 4)},
         {At(WM_XBUTTONDOWN, MK_XBUTTON1 | (XBUTTON1 << 16), 3, 4)}},
        {"letterboxed centre",
         {Button(true, SDL_BUTTON_LEFT, 960, 540)},
         {At(WM_LBUTTONDOWN, MK_LBUTTON, 400, 300)},
         1920,
         1080},
        {"letterboxed corners",
         {Motion(240, 0), Button(true, SDL_BUTTON_LEFT, 1679, 1079)},
         {At(WM_MOUSEMOVE, 0, 0, 0), At(WM_LBUTTONDOWN, MK_LBUTTON, 799, 599)},
         1920,
         1080},
        {"left of the frame arrives unsigned",
         {Motion(100, 540)},
         {Msg(WM_MOUSEMOVE, 0, (300 << 16) | 0xFFB2)},
         1920,
         1080},
        {"bars above and below", {Motion(400, 500)}, {At(WM_MOUSEMOVE, 0, 400, 300)}, 800, 1000},
        {"wheel away", {Wheel(1)}, {At(WM_MOUSEWHEEL, MakeWheelWParam(120, 0), 0, 0)}},
        {"wheel towards two notches", {Wheel(-2)}, {At(WM_MOUSEWHEEL, MakeWheelWParam(-240, 0), 0, 0)}},
        {"wheel flipped", {Wheel(1, true)}, {At(WM_MOUSEWHEEL, MakeWheelWParam(-120, 0), 0, 0)}},
        {"wheel at the mouse",
         {Motion(30, 40), Wheel(-1)},
         {At(WM_MOUSEMOVE, 0, 30, 40), At(WM_MOUSEWHEEL, 0xFF880000, 30, 40)}},
        {"sideways wheel dropped", {Wheel(0)}, {}},
        {"motions coalesce", {Motion(1, 1), Motion(2, 2), Motion(3, 4)}, {At(WM_MOUSEMOVE, 0, 3, 4)}},
        {"motion keeps its place",
         {Motion(1, 1), Motion(2, 2), Button(true, SDL_BUTTON_LEFT, 2, 2), Motion(5, 5), Motion(6, 6)},
         {At(WM_MOUSEMOVE, 0, 2, 2), At(WM_LBUTTONDOWN, MK_LBUTTON, 2, 2),
          At(WM_MOUSEMOVE, MK_LBUTTON, 6, 6)}},
        {"motion before a key",
         {Motion(7, 8), Key(true, SDLK_a, SDL_SCANCODE_A)},
         {At(WM_MOUSEMOVE, 0, 7, 8), Msg(WM_KEYDOWN, 'A', kPress)}},
        {"focus",
         {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {Msg(WM_ACTIVATE, WA_INACTIVE, 0), Msg(WM_ACTIVATE, WA_ACTIVE, 0)}},
        {"focus lost lets the buttons go",
         {Button(true, SDL_BUTTON_LEFT, 1, 1), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Motion(2, 2)},
         {At(WM_LBUTTONDOWN, MK_LBUTTON, 1, 1), Msg(WM_ACTIVATE, WA_INACTIVE, 0), At(WM_MOUSEMOVE, 0, 2, 2)}},
        {"close", {WindowEvent(SDL_WINDOWEVENT_CLOSE)}, {Msg(WM_CLOSE, 0, 0)}},
        {"quit signal closes", {Quit()}, {Msg(WM_CLOSE, 0, 0)}},
        {"leave without a mouse message", {WindowEvent(SDL_WINDOWEVENT_LEAVE)}, {}},
        {"leave after the mouse came in",
         {Motion(5, 5), WindowEvent(SDL_WINDOWEVENT_LEAVE), WindowEvent(SDL_WINDOWEVENT_LEAVE)},
         {At(WM_MOUSEMOVE, 0, 5, 5), Msg(WM_MOUSELEAVE, 0, 0)}},
        {"exposed asks for one paint",
         {WindowEvent(SDL_WINDOWEVENT_EXPOSED), WindowEvent(SDL_WINDOWEVENT_EXPOSED)},
         {Msg(WM_PAINT, 0, 0)}},
        {"minimise and restore",
         {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowEvent(SDL_WINDOWEVENT_RESTORED)},
         {Msg(WM_SIZE, SIZE_MINIMIZED, 0), Msg(WM_SIZE, SIZE_RESTORED, MakePointLParam(800, 600))}},
        {"resize changes the mapping",
         {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1600, 1200), Button(true, SDL_BUTTON_LEFT, 800, 600)},
         {At(WM_LBUTTONDOWN, MK_LBUTTON, 400, 300)}},
    };
}

class SdlTranslation : public testing::TestWithParam<TranslationCase> {};

// A new translator per case keeps held buttons, pending motion and the mouse-inside state from
// leaking between cases. Flush sends a move still held back, so "motions coalesce" yields only the
// last of three moves.
TEST_P(SdlTranslation, MakesTheMessagesWindowsWould) {
    const TranslationCase& c = GetParam();
    SdlEventTranslator translator;
    translator.SetWindowSize(c.windowWidth, c.windowHeight);
    std::deque<WindowMessage> out;
    for (const SDL_Event& e : c.events) translator.Translate(e, c.mods, &out);
    translator.Flush(&out);
    EXPECT_EQ(std::vector<WindowMessage>(out.begin(), out.end()), c.expected);
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_',
// for example "letter down" becomes "letter_down".
INSTANTIATE_TEST_SUITE_P(Events, SdlTranslation, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TranslationCase>& testInfo) {
                             std::string name;
                             for (const char* p = testInfo.param.name; *p; ++p)
                                 name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
                             return name;
                         });

// Letters get a matching symbol and scancode. Digits are found with an unknown scancode. With num
// lock on, keypad keys are told apart by scancode alone, because the symbol passed is always
// SDLK_KP_0.
TEST(SdlVirtualKeys, LettersDigitsAndKeypad) {
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(VirtualKeyFromSdl(SDLK_a + i, static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), 0), 'A' + i);
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(VirtualKeyFromSdl(SDLK_0 + i, SDL_SCANCODE_UNKNOWN, 0), '0' + i);
    }
    const SDL_Scancode pad[] = {SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3,
                                SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_7,
                                SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_9};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(VirtualKeyFromSdl(SDLK_KP_0, pad[i], KMOD_NUM), VK_NUMPAD0 + i);
    }
}

}  // namespace
