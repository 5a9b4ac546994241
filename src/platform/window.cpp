/*
 * Supplies the text, geometry and message handling of the platform window. The text helpers
 * convert between UTF-8 and Windows-1252, mapping 0x80..0x9F through kHighControlRange and
 * dropping what the other side cannot hold. ComputeLetterbox fits the frame into a window, and
 * WindowToFrame maps window pixels back into frame coordinates. PlatformWindow drains posted
 * messages before platform ones and dispatches to handler_ or DefWindowProc, whose WM_CLOSE leads
 * through Destroy to a WM_DESTROY. NullWindow is a backend without a real window that keeps the
 * last presented frame and replays queued input.
 */
#include "platform/window.h"

#include <cstring>

namespace {

// The characters of 0x80..0x9F in Windows-1252; 0 where the code page leaves the byte unassigned.
constexpr uint16_t kHighControlRange[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Floor division for a positive divisor, so positions left of or above the frame stay negative.
int FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    // Integer division truncates toward zero, so -1 / 4 gives 0. Stepping down to -1 keeps a point
    // just outside the box from landing on frame column 0.
    if ((a % b) != 0 && a < 0) --q;
    return static_cast<int>(q);
}

}  // namespace

int UnicodeToWindows1252(uint32_t codePoint) {
    if (codePoint < 0x80) return static_cast<int>(codePoint);
    // Bytes A0..FF of the code page hold the same characters as those code points, so they map
    // straight across.
    if (codePoint >= 0xA0 && codePoint <= 0xFF) return static_cast<int>(codePoint);
    if (codePoint < 0xA0) return -1;  // C1 controls have no place in the code page
    for (int i = 0; i < 32; ++i) {
        // Entries of 0 can never match here, since code point 0 already returned above.
        if (kHighControlRange[i] == codePoint) return 0x80 + i;
    }
    return -1;
}

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    size_t i = 0;
    const size_t n = utf8.size();
    while (i < n) {
        const auto lead = static_cast<uint8_t>(utf8[i]);
        uint32_t cp = 0;
        size_t len = 0;
        uint32_t min = 0;
        // The lead byte's length bits set the sequence length and the smallest code point that
        // length may encode, which is what rejects overlong forms.
        if (lead < 0x80) {
            cp = lead, len = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F, len = 2, min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F, len = 3, min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07, len = 4, min = 0x10000;
        } else {
            ++i;  // a stray continuation byte or an invalid lead
            continue;
        }
        // A sequence cut off by the end of the input stops the conversion, and its bytes are
        // dropped.
        if (i + len > n) break;  // cut short at the end
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            const auto c = static_cast<uint8_t>(utf8[i + k]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                len = k;  // resume at the byte that broke the sequence
                break;
            }
            // Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, which the code page holds as byte
            // E9.
            cp = (cp << 6) | (c & 0x3F);
        }
        i += len;
        // Broken, overlong (such as C0 80 for 0), out-of-range and surrogate sequences are
        // skipped. Characters the code page lacks are dropped without any replacement.
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) continue;
        const int byte = UnicodeToWindows1252(cp);
        if (byte >= 0) out.push_back(static_cast<char>(byte));
    }
    return out;
}

namespace {

// Whether the bytes read as UTF-8 throughout: every sequence whole, shortest and within Unicode.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        size_t len = 1;
        uint32_t cp = lead, min = 0;
        if (lead >= 0x80) {
            if ((lead & 0xE0) == 0xC0) {
                len = 2, cp = lead & 0x1F, min = 0x80;
            } else if ((lead & 0xF0) == 0xE0) {
                len = 3, cp = lead & 0x0F, min = 0x800;
            } else if ((lead & 0xF8) == 0xF0) {
                len = 4, cp = lead & 0x07, min = 0x10000;
            } else {
                return false;
            }
        }
        if (i + len > text.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            const auto c = static_cast<uint8_t>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

}  // namespace

std::string SystemNameToWindows1252(std::string_view name) {
    // Text that is not valid UTF-8 is taken to be in the code page already and is returned
    // unchanged. Plain ASCII is valid UTF-8 and converts to itself.
    return IsUtf8(name) ? Utf8ToWindows1252(name) : std::string(name);
}

std::string Windows1252ToUtf8(std::string_view text) {
    std::string out;
    for (char ch : text) {
        const auto byte = static_cast<uint8_t>(ch);
        uint32_t cp = byte;
        if (byte >= 0x80 && byte < 0xA0) {
            // Bytes the code page leaves unassigned are dropped. Every table value fits in 16
            // bits, so three UTF-8 bytes always suffice.
            cp = kHighControlRange[byte - 0x80];
            if (cp == 0) continue;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

LetterboxRect ComputeLetterbox(int windowWidth, int windowHeight) {
    LetterboxRect box;
    if (windowWidth <= 0 || windowHeight <= 0) return box;
    const int64_t w = windowWidth;
    const int64_t h = windowHeight;
    // Comparing cross products in 64 bits picks the limiting side without floating point or
    // overflow. With a 4:3 frame, a 1920x1080 window gets a box 1440 wide at x = 240.
    if (w * kFrameHeight > h * kFrameWidth) {
        // Wider than 4:3: bars left and right.
        box.height = windowHeight;
        box.width = static_cast<int>(h * kFrameWidth / kFrameHeight);
        box.x = (windowWidth - box.width) / 2;
        box.y = 0;
    } else {
        box.width = windowWidth;
        box.height = static_cast<int>(w * kFrameHeight / kFrameWidth);
        box.x = 0;
        box.y = (windowHeight - box.height) / 2;
    }
    // Keeping the box at least one pixel wide and high stops WindowToFrame from dividing by zero.
    if (box.width <= 0) box.width = 1;
    if (box.height <= 0) box.height = 1;
    return box;
}

void WindowToFrame(const LetterboxRect& box, int windowX, int windowY, int* frameX, int* frameY) {
    const int width = box.width > 0 ? box.width : 1;
    const int height = box.height > 0 ? box.height : 1;
    *frameX = FloorDiv((static_cast<int64_t>(windowX) - box.x) * kFrameWidth, width);
    *frameY = FloorDiv((static_cast<int64_t>(windowY) - box.y) * kFrameHeight, height);
}

bool PlatformWindow::PeekMessage(WindowMessage* out, bool remove) {
    std::deque<WindowMessage>* queue = nullptr;
    // Posted messages always come before platform ones, and the platform is pumped only when its
    // own queue has run dry.
    if (!posted_.empty()) {
        queue = &posted_;
    } else {
        if (platform_.empty()) PumpPlatformMessages(&platform_);
        if (!platform_.empty()) queue = &platform_;
    }
    if (!queue) return false;
    // A null `out` lets a caller just test for a message, and remove false leaves the message
    // queued for the next call.
    if (out) *out = queue->front();
    if (remove) queue->pop_front();
    return true;
}

void PlatformWindow::WaitMessage() {
    while (!PeekMessage(nullptr, false)) {
        if (!WaitPlatformEvent()) return;
    }
}

bool PlatformWindow::GetMessage(WindowMessage* out) {
    WindowMessage message;
    while (!PeekMessage(&message, true)) {
        if (!WaitPlatformEvent()) {
            // When waiting fails, a WM_QUIT is made up, so a GetMessage loop ends as it would on a
            // real quit.
            message = {WM_QUIT, 0, 0};
            break;
        }
    }
    if (out) *out = message;
    return message.message != WM_QUIT;
}

int64_t PlatformWindow::DispatchMessage(const WindowMessage& message) {
    if (handler_) return handler_(message);
    return DefWindowProc(message);
}

int64_t PlatformWindow::DefWindowProc(const WindowMessage& message) {
    if (message.message == WM_CLOSE) Destroy();
    return 0;
}

void PlatformWindow::Destroy() {
    // destroying_ blocks re-entry while the handler processes WM_DESTROY, for instance if the
    // handler calls Destroy again.
    if (destroying_ || !IsOpen()) return;
    destroying_ = true;
    if (handler_) handler_({WM_DESTROY, 0, 0});
    CloseNative();
    // Platform messages still queued for the closed window are discarded, while posted ones are
    // kept.
    platform_.clear();
    destroying_ = false;
}

int PlatformWindow::ShowCursor(bool show) {
    const bool wasShown = cursorCounter_ >= 0;
    cursorCounter_ += show ? 1 : -1;
    const bool shown = cursorCounter_ >= 0;
    // The cursor is visible while the counter is zero or above, and the native state changes only
    // when the counter crosses that line. From 0, two hides reach -2, and two shows are then
    // needed before the cursor reappears.
    if (shown != wasShown) ApplyCursorVisible(shown);
    return cursorCounter_;
}

bool NullWindow::Create(const std::string& title, int width, int height, bool fullscreen) {
    // Width and height are used only for this check and are not stored.
    if (width <= 0 || height <= 0) return false;
    title_ = title;
    fullscreen_ = fullscreen;
    open_ = true;
    return true;
}

bool NullWindow::SetFullscreen(bool fullscreen) {
    if (!open_) return false;
    fullscreen_ = fullscreen;
    return true;
}

void NullWindow::Present(const uint32_t* argb8888, int width, int height, int pitchBytes) {
    // A pitch shorter than a row of 4-byte pixels is rejected. A longer pitch is accepted and its
    // padding is dropped, so lastFrame_ is packed at width pixels per row.
    if (!open_ || !argb8888 || width <= 0 || height <= 0 || pitchBytes < width * 4) return;
    lastFrame_.resize(static_cast<size_t>(width) * height);
    for (int row = 0; row < height; ++row) {
        const auto* src = reinterpret_cast<const uint8_t*>(argb8888) + static_cast<size_t>(row) * pitchBytes;
        std::memcpy(&lastFrame_[static_cast<size_t>(row) * width], src, static_cast<size_t>(width) * 4);
    }
    lastWidth_ = width;
    lastHeight_ = height;
    ++presentCount_;
}

bool NullWindow::GetCursorPos(int* x, int* y) const {
    if (!x || !y) return false;
    *x = cursorX_;
    *y = cursorY_;
    return true;
}

bool NullWindow::PumpPlatformMessages(std::deque<WindowMessage>* out) {
    // Returns false when nothing is queued or the window is closed; otherwise all queued input is
    // moved over in order.
    if (input_.empty() || !open_) return false;
    out->insert(out->end(), input_.begin(), input_.end());
    input_.clear();
    return true;
}
