/*
 * Turns SDL input and window events into the Windows messages the game's window procedure expects.
 * Keys become virtual-key codes through a fixed order of lookups: the keypad by scancode and Num
 * Lock, letters and digits by keysym, named keys, then punctuation by scancode. Those codes then
 * become key messages with their lParam and, for a few keys, a WM_CHAR. The translator keeps the
 * mouse state these messages need: the buttons held, the last position in frame coordinates
 * through the letterbox, and one pending motion that a run of SDL motions collapses into. It also
 * tracks whether a WM_MOUSELEAVE may be sent. Translate takes one event at a time, and Flush must
 * follow the last one so that a pending motion is not left behind.
 */
#include "platform/sdl/sdl_event_translator.h"

#include <string>

namespace {

// A key of SDL's and the virtual-key code the game knows it by.
template <typename SdlKey>
struct KeyName {
    SdlKey sdl;
    uint16_t vk;
};

// The code `table` gives `sdl`, or 0 for a key it does not hold.
template <typename SdlKey, size_t N>
uint16_t LookUpKey(const KeyName<SdlKey> (&table)[N], SdlKey sdl) {
    for (const KeyName<SdlKey>& name : table)
        if (name.sdl == sdl) return name.vk;
    return 0;
}

// The keypad's digits and point, as themselves with Num Lock on and as the keys printed under them without.
struct KeypadName {
    SDL_Scancode scancode;
    uint16_t numLocked, unlocked;
};

constexpr KeypadName kKeypadNames[] = {
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, VK_INSERT},      {SDL_SCANCODE_KP_1, VK_NUMPAD1, VK_END},
    {SDL_SCANCODE_KP_2, VK_NUMPAD2, VK_DOWN},        {SDL_SCANCODE_KP_3, VK_NUMPAD3, VK_NEXT},
    {SDL_SCANCODE_KP_4, VK_NUMPAD4, VK_LEFT},        {SDL_SCANCODE_KP_5, VK_NUMPAD5, VK_CLEAR},
    {SDL_SCANCODE_KP_6, VK_NUMPAD6, VK_RIGHT},       {SDL_SCANCODE_KP_7, VK_NUMPAD7, VK_HOME},
    {SDL_SCANCODE_KP_8, VK_NUMPAD8, VK_UP},          {SDL_SCANCODE_KP_9, VK_NUMPAD9, VK_PRIOR},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, VK_DELETE},
};

// The keypad's keys that Num Lock leaves alone.
constexpr KeyName<SDL_Scancode> kKeypadOperators[] = {
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY}, {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
};

// A keypad digit or point gives its Num Lock meaning when `numLock` is set, else the navigation
// key printed on it. An operator key gives the same code either way, and any other scancode gives
// 0, so the caller goes on looking.
uint16_t KeypadKey(SDL_Scancode scancode, bool numLock) {
    for (const KeypadName& name : kKeypadNames)
        if (name.scancode == scancode) return numLock ? name.numLocked : name.unlocked;
    return LookUpKey(kKeypadOperators, scancode);
}

// Keys known by what they do, wherever the keyboard puts them.
constexpr KeyName<SDL_Keycode> kNamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_CLEAR, VK_CLEAR},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
};

uint16_t NamedKey(SDL_Keycode sym) {
    if (const uint16_t vk = LookUpKey(kNamedKeys, sym)) return vk;
    // SDL numbers F13 to F24 apart from F1 to F12, while the virtual-key codes run on: SDLK_F14
    // gives VK_F1 + 12 + 1, the code of F14.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<uint16_t>(VK_F1 + (sym - SDLK_F1));
    if (sym >= SDLK_F13 && sym <= SDLK_F24) return static_cast<uint16_t>(VK_F1 + 12 + (sym - SDLK_F13));
    return 0;
}

// The punctuation keys and 0, known by their place on a US keyboard.
constexpr KeyName<SDL_Scancode> kPlacedKeys[] = {
    {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},
    {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
};

// Keys known by their place on a US keyboard.
uint16_t PlacedKey(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<uint16_t>('A' + (scancode - SDL_SCANCODE_A));
    // SDL's scancodes put 0 after 9, so this range covers 1 to 9 and 0 comes from kPlacedKeys.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<uint16_t>('1' + (scancode - SDL_SCANCODE_1));
    return LookUpKey(kPlacedKeys, scancode);
}

// The keys whose key messages carry the extended flag: the navigation cluster, right Ctrl and Alt,
// and the keypad's Enter and divide.
bool IsExtendedKey(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_INSERT:
        case SDL_SCANCODE_DELETE:
        case SDL_SCANCODE_HOME:
        case SDL_SCANCODE_END:
        case SDL_SCANCODE_PAGEUP:
        case SDL_SCANCODE_PAGEDOWN:
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_RCTRL:
        case SDL_SCANCODE_RALT:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_KP_DIVIDE:
            return true;
        default:
            return false;
    }
}

// Windows sends Alt, F10 and the keys pressed while Alt alone is held as system keys, which the game's
// window procedure leaves to the default processing.
bool IsSystemKey(uint16_t vk, uint16_t mod) {
    // Ctrl held takes any key out of the system keys: Alt+X or F10 alone gives true, while
    // Ctrl+Alt+X or Ctrl+F10 gives false.
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    if (vk == VK_F10) return !ctrl;
    if (vk == VK_MENU) return !ctrl;
    return (mod & KMOD_ALT) != 0 && !ctrl;
}

// The character Windows makes of a key that types a control character.
int ControlCharacter(uint16_t vk, uint16_t mod) {
    // Returns -1 when the key types nothing. Ctrl changes what Backspace and Return make and makes
    // Tab type nothing, while Escape types the same either way.
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    switch (vk) {
        case VK_BACK:
            return ctrl ? 0x7F : 0x08;
        case VK_TAB:
            return ctrl ? -1 : 0x09;
        case VK_RETURN:
            return ctrl ? 0x0A : 0x0D;
        case VK_ESCAPE:
            return 0x1B;
        default:
            return -1;
    }
}

}  // namespace

uint16_t VirtualKeyFromSdl(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod) {
    // The keypad is judged first and by scancode, so its keys follow KMOD_NUM whatever keysym SDL
    // gives them.
    if (uint16_t vk = KeypadKey(scancode, (mod & KMOD_NUM) != 0)) return vk;
    // Letters and digits go by keysym, so they follow the layout; whatever is left goes by
    // scancode last, so a punctuation key is known by its place.
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<uint16_t>('A' + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<uint16_t>('0' + (sym - SDLK_0));
    if (uint16_t vk = NamedKey(sym)) return vk;
    return PlacedKey(scancode);
}

void SdlEventTranslator::SetWindowSize(int width, int height) {
    // Mouse positions translated after this go through the new letterbox; earlier ones are not
    // redone.
    letterbox_ = ComputeLetterbox(width, height);
}

void SdlEventTranslator::PointerInFrame(SDL_Window* window, int* x, int* y) const {
    int globalX = 0, globalY = 0, windowX = 0, windowY = 0;
    // The position is read from global state rather than from an event, so it works when the
    // pointer has not moved. The global position less the window's gives window coordinates, and
    // the letterbox then gives the frame's.
    SDL_GetGlobalMouseState(&globalX, &globalY);
    SDL_GetWindowPosition(window, &windowX, &windowY);
    WindowToFrame(letterbox_, globalX - windowX, globalY - windowY, x, y);
}

void SdlEventTranslator::FollowPointer(SDL_Window* window) {
    // Nothing happens while the pointer is over another window or when no window is given.
    if (!window || SDL_GetMouseFocus() != window) return;
    int x = 0, y = 0;
    PointerInFrame(window, &x, &y);
    // No motion is queued when the pointer lands on the same frame position it last had.
    if (x == lastX_ && y == lastY_) return;
    lastX_ = x;
    lastY_ = y;
    // There is no event to carry modifiers, so SDL's current modifier state supplies the key
    // flags.
    motion_ = {WM_MOUSEMOVE, MouseKeyFlags(static_cast<uint16_t>(SDL_GetModState())), MakePointLParam(x, y)};
    motionPending_ = true;
}

uint32_t SdlEventTranslator::MouseKeyFlags(uint16_t mods) const {
    // Held buttons plus Shift and Ctrl: with the left button held and Shift down, the flags are
    // MK_LBUTTON | MK_SHIFT.
    uint32_t flags = buttons_;
    if (mods & KMOD_SHIFT) flags |= MK_SHIFT;
    if (mods & KMOD_CTRL) flags |= MK_CONTROL;
    return flags;
}

void SdlEventTranslator::EmitMouse(uint32_t message, uint64_t wParam, std::deque<WindowMessage>* out) {
    // The position comes from lastX_ and lastY_, so the caller updates them first.
    out->push_back({message, wParam, MakePointLParam(lastX_, lastY_)});
    leaveArmed_ = true;
}

void SdlEventTranslator::Flush(std::deque<WindowMessage>* out) {
    if (!motionPending_) return;
    out->push_back(motion_);
    motionPending_ = false;
    // A motion sent counts as mouse activity, so the next leave of the window is reported.
    leaveArmed_ = true;
}

void SdlEventTranslator::Translate(const SDL_Event& event, uint16_t mods, std::deque<WindowMessage>* out) {
    if (event.type == SDL_MOUSEMOTION) {
        // The position is mapped at once, so a button or wheel message that follows uses it even
        // before the motion is flushed. The motion keeps the modifiers of the last event in the
        // run.
        WindowToFrame(letterbox_, event.motion.x, event.motion.y, &lastX_, &lastY_);
        motion_ = {WM_MOUSEMOVE, MouseKeyFlags(mods), MakePointLParam(lastX_, lastY_)};
        motionPending_ = true;
        return;
    }
    // Anything else keeps its place after the motion that came before it.
    Flush(out);
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key, out);
            break;
        case SDL_TEXTINPUT:
            // Each byte of the text, as Utf8ToWindows1252 gives it, becomes one WM_CHAR.
            for (char byte : Utf8ToWindows1252(event.text.text)) {
                const auto ch = static_cast<uint8_t>(byte);
                // Control characters come from the key downs, as Windows makes them.
                if (ch < 0x20 || ch == 0x7F) continue;
                out->push_back({WM_CHAR, ch, MakeKeyLParam(1, 0, false, false, false)});
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            TranslateButton(event.button, mods, out);
            break;
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.y;
            // Flipped wheels report their motion reversed, so the sign is put back.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // A horizontal scroll alone has y of 0 and sends nothing.
            if (notches == 0) break;
            int delta = notches * WHEEL_DELTA;
            // The delta is held in the signed 16-bit range: 300 notches at 120 each make 36000,
            // which is sent as 32767.
            if (delta > 32767) delta = 32767;
            if (delta < -32768) delta = -32768;
            out->push_back({WM_MOUSEWHEEL, MakeWheelWParam(delta, MouseKeyFlags(mods)),
                            MakePointLParam(lastX_, lastY_)});
            break;
        }
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window, out);
            break;
        case SDL_QUIT:
            // Quitting SDL asks the game to close, just as the window's close event does.
            out->push_back({WM_CLOSE, 0, 0});
            break;
        default:
            break;
    }
}

void SdlEventTranslator::TranslateKey(const SDL_KeyboardEvent& key, std::deque<WindowMessage>* out) {
    const uint16_t mod = key.keysym.mod;
    const uint16_t vk = VirtualKeyFromSdl(key.keysym.sym, key.keysym.scancode, mod);
    // Keys with no virtual-key code send nothing at all, neither a key message nor a character.
    if (vk == 0) return;
    const bool down = key.type == SDL_KEYDOWN;
    const bool system = IsSystemKey(vk, mod);
    const bool extended = IsExtendedKey(key.keysym.scancode);
    // A first press passes false as the fourth argument, while a repeat and every release pass
    // true; the fifth is true only on release.
    const int64_t lParam = MakeKeyLParam(1, 0, extended, down ? key.repeat != 0 : true, !down);
    uint32_t message = down ? WM_KEYDOWN : WM_KEYUP;
    if (system) message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    out->push_back({message, vk, lParam});
    // Control characters follow their key down with the same lParam. System keys and key ups make
    // none, and printable characters come from SDL_TEXTINPUT.
    if (down && !system) {
        const int ch = ControlCharacter(vk, mod);
        if (ch >= 0) out->push_back({WM_CHAR, static_cast<uint64_t>(ch), lParam});
    }
}

void SdlEventTranslator::TranslateButton(const SDL_MouseButtonEvent& button, uint16_t mods,
                                         std::deque<WindowMessage>* out) {
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    uint32_t message = 0;
    uint32_t flag = 0;
    uint32_t xbutton = 0;
    switch (button.button) {
        case SDL_BUTTON_LEFT:
            message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP, flag = MK_LBUTTON;
            break;
        case SDL_BUTTON_MIDDLE:
            message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP, flag = MK_MBUTTON;
            break;
        case SDL_BUTTON_RIGHT:
            message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP, flag = MK_RBUTTON;
            break;
        case SDL_BUTTON_X1:
            message = down ? WM_XBUTTONDOWN : WM_XBUTTONUP, flag = MK_XBUTTON1, xbutton = XBUTTON1;
            break;
        case SDL_BUTTON_X2:
            message = down ? WM_XBUTTONDOWN : WM_XBUTTONUP, flag = MK_XBUTTON2, xbutton = XBUTTON2;
            break;
        default:
            // Buttons other than these five leave both the state and the queue alone.
            return;
    }
    // The held set changes before the flags are read, so a button's down message includes its own
    // flag and its up message lacks it.
    if (down) {
        buttons_ |= flag;
    } else {
        buttons_ &= ~flag;
    }
    WindowToFrame(letterbox_, button.x, button.y, &lastX_, &lastY_);
    // An X button's number goes in the high 16 bits of wParam, above the key flags.
    EmitMouse(message, MouseKeyFlags(mods) | (static_cast<uint64_t>(xbutton) << 16), out);
}

void SdlEventTranslator::TranslateWindowEvent(const SDL_WindowEvent& window, std::deque<WindowMessage>* out) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out->push_back({WM_ACTIVATE, MakeActivateWParam(WA_ACTIVE, false), 0});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The buttons held are let go with the focus; their releases go elsewhere.
            buttons_ = 0;
            out->push_back({WM_ACTIVATE, MakeActivateWParam(WA_INACTIVE, false), 0});
            break;
        case SDL_WINDOWEVENT_CLOSE:
            out->push_back({WM_CLOSE, 0, 0});
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // A leave is sent only when some mouse message went out since the last one, so it goes
            // out at most once per such run.
            if (leaveArmed_) out->push_back({WM_MOUSELEAVE, 0, 0});
            leaveArmed_ = false;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // Exposes that follow each other with nothing queued between them make one WM_PAINT.
            if (out->empty() || out->back().message != WM_PAINT) out->push_back({WM_PAINT, 0, 0});
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            out->push_back({WM_SIZE, SIZE_MINIMIZED, 0});
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // The size reported is the frame's, kFrameWidth by kFrameHeight, whatever the window's
            // size.
            out->push_back({WM_SIZE, SIZE_RESTORED, MakePointLParam(kFrameWidth, kFrameHeight)});
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The letterbox changes before the pointer is followed, so the motion it queues is
            // mapped through the new box.
            SetWindowSize(window.data1, window.data2);
            FollowPointer(SDL_GetWindowFromID(window.windowID));
            break;
        default:
            break;
    }
}
