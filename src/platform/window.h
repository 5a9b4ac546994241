// The game's window as the rest of the program sees it: Windows-style messages and key codes, the
// packing of their parameters, the text and coordinate conversions the input needs, and the abstract
// window with a headless implementation. No SDL here; the SDL window lives in platform/sdl.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Message ids, with the values Windows gives them.
constexpr uint32_t WM_NULL = 0x0000;
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_SETCURSOR = 0x0020;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MBUTTONDBLCLK = 0x0209;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_XBUTTONDOWN = 0x020B;
constexpr uint32_t WM_XBUTTONUP = 0x020C;
constexpr uint32_t WM_POWERBROADCAST = 0x0218;
constexpr uint32_t WM_MOUSELEAVE = 0x02A3;

// WM_ACTIVATE: low word of wParam.
constexpr uint32_t WA_INACTIVE = 0;
constexpr uint32_t WA_ACTIVE = 1;
constexpr uint32_t WA_CLICKACTIVE = 2;

// WM_SIZE: wParam.
constexpr uint32_t SIZE_RESTORED = 0;
constexpr uint32_t SIZE_MINIMIZED = 1;
constexpr uint32_t SIZE_MAXIMIZED = 2;

// WM_POWERBROADCAST: wParam.
constexpr uint32_t PBT_APMQUERYSUSPEND = 0;
constexpr uint32_t PBT_APMRESUMESUSPEND = 7;

// Mouse messages: key and button flags in wParam.
constexpr uint32_t MK_LBUTTON = 0x0001;
constexpr uint32_t MK_RBUTTON = 0x0002;
constexpr uint32_t MK_SHIFT = 0x0004;
constexpr uint32_t MK_CONTROL = 0x0008;
constexpr uint32_t MK_MBUTTON = 0x0010;
constexpr uint32_t MK_XBUTTON1 = 0x0020;
constexpr uint32_t MK_XBUTTON2 = 0x0040;
constexpr uint32_t XBUTTON1 = 0x0001;
constexpr uint32_t XBUTTON2 = 0x0002;

// One notch of the mouse wheel.
constexpr int WHEEL_DELTA = 120;

// Virtual-key codes.
constexpr uint16_t VK_LBUTTON = 0x01;
constexpr uint16_t VK_RBUTTON = 0x02;
constexpr uint16_t VK_MBUTTON = 0x04;
constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_CLEAR = 0x0C;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_SHIFT = 0x10;
constexpr uint16_t VK_CONTROL = 0x11;
constexpr uint16_t VK_MENU = 0x12;
constexpr uint16_t VK_PAUSE = 0x13;
constexpr uint16_t VK_CAPITAL = 0x14;
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;
constexpr uint16_t VK_PRIOR = 0x21;
constexpr uint16_t VK_NEXT = 0x22;
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_SNAPSHOT = 0x2C;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A, as their characters.
constexpr uint16_t VK_LWIN = 0x5B;
constexpr uint16_t VK_RWIN = 0x5C;
constexpr uint16_t VK_APPS = 0x5D;
constexpr uint16_t VK_NUMPAD0 = 0x60;
constexpr uint16_t VK_NUMPAD1 = 0x61;
constexpr uint16_t VK_NUMPAD2 = 0x62;
constexpr uint16_t VK_NUMPAD3 = 0x63;
constexpr uint16_t VK_NUMPAD4 = 0x64;
constexpr uint16_t VK_NUMPAD5 = 0x65;
constexpr uint16_t VK_NUMPAD6 = 0x66;
constexpr uint16_t VK_NUMPAD7 = 0x67;
constexpr uint16_t VK_NUMPAD8 = 0x68;
constexpr uint16_t VK_NUMPAD9 = 0x69;
constexpr uint16_t VK_MULTIPLY = 0x6A;
constexpr uint16_t VK_ADD = 0x6B;
constexpr uint16_t VK_SEPARATOR = 0x6C;
constexpr uint16_t VK_SUBTRACT = 0x6D;
constexpr uint16_t VK_DECIMAL = 0x6E;
constexpr uint16_t VK_DIVIDE = 0x6F;
constexpr uint16_t VK_F1 = 0x70;
constexpr uint16_t VK_F2 = 0x71;
constexpr uint16_t VK_F3 = 0x72;
constexpr uint16_t VK_F4 = 0x73;
constexpr uint16_t VK_F5 = 0x74;
constexpr uint16_t VK_F6 = 0x75;
constexpr uint16_t VK_F7 = 0x76;
constexpr uint16_t VK_F8 = 0x77;
constexpr uint16_t VK_F9 = 0x78;
constexpr uint16_t VK_F10 = 0x79;
constexpr uint16_t VK_F11 = 0x7A;
constexpr uint16_t VK_F12 = 0x7B;
constexpr uint16_t VK_NUMLOCK = 0x90;
constexpr uint16_t VK_SCROLL = 0x91;
constexpr uint16_t VK_OEM_1 = 0xBA;       // ;:
constexpr uint16_t VK_OEM_PLUS = 0xBB;    // =+
constexpr uint16_t VK_OEM_COMMA = 0xBC;   // ,<
constexpr uint16_t VK_OEM_MINUS = 0xBD;   // -_
constexpr uint16_t VK_OEM_PERIOD = 0xBE;  // .>
constexpr uint16_t VK_OEM_2 = 0xBF;       // /?
constexpr uint16_t VK_OEM_3 = 0xC0;       // `~
constexpr uint16_t VK_OEM_4 = 0xDB;       // [{
constexpr uint16_t VK_OEM_5 = 0xDC;       // backslash |
constexpr uint16_t VK_OEM_6 = 0xDD;       // ]}
constexpr uint16_t VK_OEM_7 = 0xDE;       // '"
constexpr uint16_t VK_OEM_102 = 0xE2;     // the extra key left of Z on some keyboards

// The size of the game's frame: every mouse position the game sees is in these units.
constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;

// One message of the window, laid out as Windows hands it to a window procedure.
struct WindowMessage {
    uint32_t message = WM_NULL;
    uint64_t wParam = 0;
    int64_t lParam = 0;
};

constexpr uint16_t LoWord(uint64_t v) {
    return static_cast<uint16_t>(v & 0xFFFF);
}
constexpr uint16_t HiWord(uint64_t v) {
    return static_cast<uint16_t>((v >> 16) & 0xFFFF);
}
constexpr uint8_t LoByte(uint64_t v) {
    return static_cast<uint8_t>(v & 0xFF);
}

// x in the low 16 bits, y in the high 16 bits, each cut to 16 bits as Windows packs them.
constexpr int64_t MakePointLParam(int x, int y) {
    return static_cast<int64_t>(static_cast<uint32_t>(static_cast<uint16_t>(x)) |
                                (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
}
// The two words read back as the game reads them: unsigned, so -1 arrives as 65535.
constexpr int PointXFromLParam(int64_t lParam) {
    return LoWord(static_cast<uint64_t>(lParam));
}
constexpr int PointYFromLParam(int64_t lParam) {
    return HiWord(static_cast<uint64_t>(lParam));
}
// The same words taken as signed 16-bit values.
constexpr int SignedXFromLParam(int64_t lParam) {
    return static_cast<int16_t>(PointXFromLParam(lParam));
}
constexpr int SignedYFromLParam(int64_t lParam) {
    return static_cast<int16_t>(PointYFromLParam(lParam));
}

// Wheel: the signed delta (120 per notch) in the high word, the key and button flags in the low word.
constexpr uint64_t MakeWheelWParam(int delta, uint32_t keyFlags) {
    return (static_cast<uint64_t>(static_cast<uint16_t>(static_cast<int16_t>(delta))) << 16) |
           (keyFlags & 0xFFFF);
}
constexpr int WheelDeltaFromWParam(uint64_t wParam) {
    return static_cast<int16_t>(HiWord(wParam));
}

// Activation: WA_ACTIVE / WA_INACTIVE in the low word, the minimised flag in the high word.
constexpr uint64_t MakeActivateWParam(uint32_t state, bool minimized) {
    return (state & 0xFFFF) | (static_cast<uint64_t>(minimized ? 1 : 0) << 16);
}

// Key messages: repeat count in bits 0-15, scan code in 16-23, extended flag in bit 24, the previous key
// state in bit 30 (1 when the key was already down, so on every auto-repeat) and the transition state in
// bit 31 (1 on release).
constexpr int64_t MakeKeyLParam(uint16_t repeatCount, uint8_t scanCode, bool extended, bool wasDown,
                                bool released) {
    return static_cast<int64_t>(static_cast<uint32_t>(repeatCount) | (static_cast<uint32_t>(scanCode) << 16) |
                                (extended ? (1u << 24) : 0u) | (wasDown ? (1u << 30) : 0u) |
                                (released ? (1u << 31) : 0u));
}
constexpr bool KeyWasDown(int64_t lParam) {
    return (static_cast<uint64_t>(lParam) >> 30) & 1;
}
constexpr bool KeyReleased(int64_t lParam) {
    return (static_cast<uint64_t>(lParam) >> 31) & 1;
}
constexpr int KeyRepeatCount(int64_t lParam) {
    return LoWord(static_cast<uint64_t>(lParam));
}

// The Windows-1252 byte of a Unicode code point, or -1 when the code page has no such character
// (control characters below 32 and 127 map to themselves).
int UnicodeToWindows1252(uint32_t codePoint);
// UTF-8 text as Windows-1252 bytes; characters without a byte and broken sequences are dropped.
std::string Utf8ToWindows1252(std::string_view utf8);
// A name the system gives (the login name) as the game's Windows-1252 text: UTF-8 is converted as typed
// text is; bytes that do not read as UTF-8 are taken as Windows-1252 already.
std::string SystemNameToWindows1252(std::string_view name);
// The game's Windows-1252 text as UTF-8 for the system (titles, message boxes); unassigned bytes are
// dropped.
std::string Windows1252ToUtf8(std::string_view text);

// Where the 800 x 600 frame lies inside a window of another size: scaled by the same factor on both
// axes, as large as fits, centred, with black bars on the other axis.
struct LetterboxRect {
    int x = 0;
    int y = 0;
    int width = kFrameWidth;
    int height = kFrameHeight;
};
LetterboxRect ComputeLetterbox(int windowWidth, int windowHeight);
// A window position mapped back to frame coordinates (rounded down; outside the frame the results run
// below 0 or past 800 x 600 as they would outside a Windows client area).
void WindowToFrame(const LetterboxRect& box, int windowX, int windowY, int* frameX, int* frameY);

// The game's window. The platform's events arrive as WindowMessages; messages posted by the program come
// out first, in the order they were posted. A message handler, when set, plays the part of the window
// procedure for DispatchMessage, SendMessage and the WM_DESTROY that Destroy sends.
class PlatformWindow {
public:
    using MessageHandler = std::function<int64_t(const WindowMessage&)>;

    virtual ~PlatformWindow() = default;

    // Opens the window with the frame size given; false when the platform cannot.
    virtual bool Create(const std::string& title, int width, int height, bool fullscreen) = 0;
    // Switches between a window and the whole screen; the frame keeps its size.
    virtual bool SetFullscreen(bool fullscreen) = 0;
    virtual bool IsFullscreen() const = 0;
    virtual bool IsOpen() const = 0;
    // Shows the frame: 32-bit ARGB pixels, `pitchBytes` from one row to the next.
    virtual void Present(const uint32_t* argb8888, int width, int height, int pitchBytes) = 0;
    // The mouse position in frame coordinates; false when it cannot be read.
    virtual bool GetCursorPos(int* x, int* y) const = 0;
    // The window's own pixels, for frames of this size to be drawn straight into so that showing them
    // costs no copy; null when the window cannot lend them (another size or pixel layout, a renderer of
    // its own, nothing shown). `revoke` runs before the memory goes away (the window changes size, its
    // way of showing frames changes, it closes): the borrower stops drawing into it and returns where the
    // frame now is. Present is then called with the lent memory, or with other memory after a revoke.
    virtual uint32_t* LendFrameMemory(int /*width*/, int /*height*/,
                                      std::function<const uint32_t*()> /*revoke*/) {
        return nullptr;
    }
    // The borrower stops drawing into the lent memory without being asked.
    virtual void ReturnFrameMemory() {}

    // Takes the next message; false when none is waiting.
    bool PollMessage(WindowMessage* out) { return PeekMessage(out, true); }
    // Looks at the next message, removing it when `remove` is true.
    bool PeekMessage(WindowMessage* out, bool remove);
    // Waits until a message is waiting (at once when one is).
    void WaitMessage();
    // Waits for the next message and takes it; false when it is WM_QUIT. When nothing can ever arrive
    // (a headless window whose input is used up) it answers as if WM_QUIT with exit code 0 was posted,
    // so a loop driven by scripted input ends instead of waiting for ever.
    bool GetMessage(WindowMessage* out);
    void PostMessage(const WindowMessage& message) { posted_.push_back(message); }
    void PostMessage(uint32_t message, uint64_t wParam, int64_t lParam) {
        PostMessage({message, wParam, lParam});
    }
    void PostQuitMessage(int exitCode) { PostMessage(WM_QUIT, static_cast<uint32_t>(exitCode), 0); }

    void SetMessageHandler(MessageHandler handler) { handler_ = std::move(handler); }
    // Hands the message to the handler and returns its result; without a handler, the default processing.
    int64_t DispatchMessage(const WindowMessage& message);
    int64_t SendMessage(uint32_t message, uint64_t wParam, int64_t lParam) {
        return DispatchMessage({message, wParam, lParam});
    }
    // What the system does with a message the handler passes on: WM_CLOSE destroys the window; the rest
    // is ignored and answers 0.
    int64_t DefWindowProc(const WindowMessage& message);
    // Sends WM_DESTROY to the handler while the window still exists, then closes it. Once only.
    void Destroy();

    // The system cursor's display counter: each call adds or takes one and returns the new value; the
    // cursor shows while the counter is 0 or more. It starts at 0.
    int ShowCursor(bool show);
    int CursorCounter() const { return cursorCounter_; }
    bool IsCursorShown() const { return cursorCounter_ >= 0; }

protected:
    // Moves whatever the platform has waiting into `out`, in order; returns false when nothing came.
    virtual bool PumpPlatformMessages(std::deque<WindowMessage>* out) = 0;
    // Blocks until the platform has something for PumpPlatformMessages; false when nothing can ever
    // come (a headless window with its input used up).
    virtual bool WaitPlatformEvent() = 0;
    // Shows or hides the system cursor over the window.
    virtual void ApplyCursorVisible(bool visible) = 0;
    // Closes the platform window.
    virtual void CloseNative() = 0;

private:
    std::deque<WindowMessage> posted_;
    std::deque<WindowMessage> platform_;
    MessageHandler handler_;
    int cursorCounter_ = 0;
    bool destroying_ = false;
};

// A window with no display: messages come only from PostMessage or from the test's queue, presented
// frames are kept for inspection, the cursor position is whatever was last set.
class NullWindow : public PlatformWindow {
public:
    bool Create(const std::string& title, int width, int height, bool fullscreen) override;
    bool SetFullscreen(bool fullscreen) override;
    bool IsFullscreen() const override { return fullscreen_; }
    bool IsOpen() const override { return open_; }
    void Present(const uint32_t* argb8888, int width, int height, int pitchBytes) override;
    bool GetCursorPos(int* x, int* y) const override;

    // Queues a message as if it came from the user.
    void InjectInput(const WindowMessage& message) { input_.push_back(message); }
    void SetCursorPos(int x, int y) { cursorX_ = x, cursorY_ = y; }

    const std::string& Title() const { return title_; }
    int PresentCount() const { return presentCount_; }
    // The last frame shown, tightly packed (width x height ARGB pixels).
    const std::vector<uint32_t>& LastFrame() const { return lastFrame_; }
    int LastFrameWidth() const { return lastWidth_; }
    int LastFrameHeight() const { return lastHeight_; }
    bool SystemCursorVisible() const { return cursorVisible_; }

protected:
    bool PumpPlatformMessages(std::deque<WindowMessage>* out) override;
    // Nothing will ever arrive that was not queued already.
    bool WaitPlatformEvent() override { return open_ && !input_.empty(); }
    void ApplyCursorVisible(bool visible) override { cursorVisible_ = visible; }
    void CloseNative() override { open_ = false; }

private:
    std::deque<WindowMessage> input_;
    std::string title_;
    bool open_ = false;
    bool fullscreen_ = false;
    bool cursorVisible_ = true;
    int cursorX_ = 0;
    int cursorY_ = 0;
    int presentCount_ = 0;
    std::vector<uint32_t> lastFrame_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};
