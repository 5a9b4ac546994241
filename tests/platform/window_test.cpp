/*
 * Covers the pure helpers and the headless window. These include Win32-style packing of points,
 * wheel, key and activation words, Windows-1252 conversion of code points, UTF-8 text and system
 * names, and 4:3 letterbox layout with window-to-frame mapping. NullWindow is checked for its
 * cursor counter, its message queue order and shutdown, and the rows it keeps from Present. Each
 * NullWindow must be created before use, and Create refuses a zero width.
 */
#include "platform/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// lParam puts x in the low 16 bits and y in the high word.
struct PointCase {
    int x, y;
    int64_t lParam;
    int readX, readY;  // as the game reads them: unsigned words
};

// -1 packs as 0xFFFF: the word reader gives 65535, while the signed reader restores -1. For (3,
// -2) the high word is 0xFFFE, giving 0xFFFE0003.
constexpr PointCase kPointCases[] = {
    {0, 0, 0, 0, 0},
    {799, 599, (599 << 16) | 799, 799, 599},
    {-1, 5, (5 << 16) | 0xFFFF, 65535, 5},
    {3, -2, 0xFFFE0003LL, 3, 65534},
};

TEST(WindowParams, PointsPackAsWindowsDoes) {
    for (const auto& c : kPointCases) {
        SCOPED_TRACE(testing::Message() << "point " << c.x << "," << c.y);
        // Packing must match the table, and both the unsigned and the signed readers must recover
        // their values.
        EXPECT_EQ(MakePointLParam(c.x, c.y), c.lParam);
        EXPECT_EQ(PointXFromLParam(c.lParam), c.readX);
        EXPECT_EQ(PointYFromLParam(c.lParam), c.readY);
        EXPECT_EQ(SignedXFromLParam(c.lParam), c.x);
        EXPECT_EQ(SignedYFromLParam(c.lParam), c.y);
    }
}

// The delta sits in the high word as a signed 16-bit value, with the key flags in the low word.
// Example: -120 is 0xFF88, so -120 with MK_LBUTTON is 0xFF880001.
TEST(WindowParams, WheelDeltaIsSignedHighWord) {
    const struct {
        int delta;
        uint32_t keys;
        uint64_t wParam;
    } cases[] = {
        {120, 0, 0x00780000},
        {-120, MK_LBUTTON, 0xFF880001},
        {-360, MK_SHIFT | MK_CONTROL, 0xFE98000C},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delta);
        EXPECT_EQ(MakeWheelWParam(c.delta, c.keys), c.wParam);
        EXPECT_EQ(WheelDeltaFromWParam(c.wParam), c.delta);
        // Key flags read back unchanged from the low word, e.g. MK_SHIFT | MK_CONTROL is 0x000C.
        EXPECT_EQ(LoWord(c.wParam), c.keys);
    }
}

TEST(WindowParams, KeyAndActivationWords) {
    // The repeat count of 1 fills the low word, and the was-down flag sets bit 30, giving
    // 0x40000001.
    const int64_t repeat = MakeKeyLParam(1, 0, false, true, false);
    EXPECT_EQ(repeat, 0x40000001);
    EXPECT_TRUE(KeyWasDown(repeat));
    EXPECT_FALSE(KeyReleased(repeat));
    // Scan code 0x1C goes to bits 16 to 23 and the extended flag to bit 24. Bits 30 and 31 come
    // from was-down and released: 0xC0000000 | 0x01000000 | 0x1C0000 | 1.
    const int64_t up = MakeKeyLParam(1, 0x1C, true, true, true);
    EXPECT_EQ(static_cast<uint64_t>(up), 0xC11C0001u);
    EXPECT_TRUE(KeyReleased(up));
    EXPECT_EQ(KeyRepeatCount(up), 1);
    // The activation state sits in the low word and the second flag in the high word.
    EXPECT_EQ(LoWord(MakeActivateWParam(WA_INACTIVE, true)), WA_INACTIVE);
    EXPECT_EQ(HiWord(MakeActivateWParam(WA_ACTIVE, true)), 1);
}

// Code points below 0x80 and from 0xA0 to 0xFF map to the same byte. Other characters map to bytes
// 0x80 to 0x9F, such as U+20AC to 0x80. A code point with no byte gives -1, including 0x81 and
// 0x9D.
TEST(Windows1252, CodePointsMapToTheirBytes) {
    const struct {
        uint32_t codePoint;
        int byte;
    } cases[] = {
        {'A', 0x41},    {0x09, 0x09},   {0x7F, 0x7F},   {0xA0, 0xA0},   {0xE9, 0xE9},
        {0xFF, 0xFF},   {0x20AC, 0x80}, {0x201A, 0x82}, {0x2026, 0x85}, {0x0160, 0x8A},
        {0x017D, 0x8E}, {0x2018, 0x91}, {0x2122, 0x99}, {0x0178, 0x9F}, {0x81, -1},
        {0x9D, -1},     {0x0100, -1},   {0x3042, -1},   {0x1F600, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnicodeToWindows1252(c.codePoint), c.byte) << "U+" << std::hex << c.codePoint;
    }
}

// Characters the code page lacks are dropped, not replaced. Malformed UTF-8 is also dropped and
// decoding resumes at the next valid lead. This covers a truncated end, a stray continuation, a
// lead without continuation, overlong forms, encoded surrogates and the 0xFF and 0xFE leads.
TEST(Windows1252, Utf8TextKeepsOnlyCharactersTheCodePageHas) {
    const struct {
        const char* name;
        std::string utf8;
        std::string bytes;
    } cases[] = {
        {"ascii", "Shop 1", "Shop 1"},
        {"latin", "h\xC3\xA9llo \xC3\x9F", "h\xE9llo \xDF"},
        {"euro and trade mark",
         "\xE2\x82\xAC"
         "5\xE2\x84\xA2",
         "\x80"
         "5\x99"},
        {"no mapping dropped",
         "a\xE6\x97\xA5"
         "b\xF0\x9F\x98\x80"
         "c",
         "abc"},
        {"cut short at the end", "ab\xC3", "ab"},
        {"stray continuation",
         "a\x80"
         "b",
         "ab"},
        {"broken sequence resumes",
         "\xC3"
         "A",
         "A"},
        {"overlong",
         "\xC0\xAF"
         "x",
         "x"},
        {"surrogate",
         "\xED\xA0\x80"
         "x",
         "x"},
        {"invalid lead",
         "\xFF\xFE"
         "x",
         "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.bytes) << c.name;
    }
}

TEST(Windows1252, EveryAssignedByteSurvivesTheRoundTrip) {
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = Windows1252ToUtf8(byte);
        // These five bytes have no character in Windows-1252, so their round trip comes back
        // empty.
        const bool unassigned = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_EQ(Utf8ToWindows1252(utf8), unassigned ? std::string() : byte) << "byte " << b;
    }
}

// Valid UTF-8 is converted like Utf8ToWindows1252. A name that is not valid UTF-8 passes through
// unchanged as code-page bytes, so a cut-short sequence is kept here.
TEST(Windows1252, SystemNamesReachTheGameInItsCodePage) {
    struct Case {
        const char* name;
        const char* system;
        const char* game;
    } cases[] = {
        {"plain login", "alice", "alice"},
        {"UTF-8 accent", "jos\xC3\xA9", "jos\xE9"},
        {"UTF-8 euro", "\xE2\x82\xAC" "co", "\x80" "co"},
        {"no byte for it", "\xE6\x97\xA5" "x", "x"},
        {"already a code-page byte", "jos\xE9", "jos\xE9"},
        {"cut-short sequence", "ab\xC3", "ab\xC3"},
    };
    for (const auto& c : cases) EXPECT_EQ(SystemNameToWindows1252(c.system), c.game) << c.name;
}

// The 800x600 frame is scaled to the largest 4:3 rectangle that fits and centred, and a zero size
// falls back to 800x600. Example: 1920x1080 is height-bound, so the width is 1080 * 4 / 3 = 1440
// with bars of (1920 - 1440) / 2 = 240.
TEST(Letterbox, FrameFitsCentredWithBars) {
    const struct {
        int w, h;
        LetterboxRect box;
    } cases[] = {
        {800, 600, {0, 0, 800, 600}},    {1024, 768, {0, 0, 1024, 768}},  {1920, 1080, {240, 0, 1440, 1080}},
        {1000, 600, {100, 0, 800, 600}}, {800, 1000, {0, 200, 800, 600}}, {1366, 768, {171, 0, 1024, 768}},
        {0, 0, {0, 0, 800, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const LetterboxRect box = ComputeLetterbox(c.w, c.h);
        EXPECT_EQ(box.x, c.box.x);
        EXPECT_EQ(box.y, c.box.y);
        EXPECT_EQ(box.width, c.box.width);
        EXPECT_EQ(box.height, c.box.height);
    }
}

// The mapping is fx = floor((wx - box.x) * 800 / box.width), with no clamping, so points in the
// bars land outside the frame. Example: at 1920x1080, wx 0 gives -240 * 800 / 1440 = -133.3, which
// floors to -134.
TEST(Letterbox, WindowPointsMapBackToTheFrame) {
    const struct {
        int w, h, wx, wy, fx, fy;
    } cases[] = {
        {800, 600, 123, 456, 123, 456},     {1920, 1080, 240, 0, 0, 0},     {1920, 1080, 960, 540, 400, 300},
        {1920, 1080, 1679, 1079, 799, 599}, {1920, 1080, 239, 0, -1, 0},    {1920, 1080, 0, 0, -134, 0},
        {1920, 1080, 1919, 0, 932, 0},      {800, 1000, 400, 199, 400, -1}, {1600, 1200, 3, 3, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.wx << "," << c.wy);
        int fx = 0, fy = 0;
        WindowToFrame(ComputeLetterbox(c.w, c.h), c.wx, c.wy, &fx, &fy);
        EXPECT_EQ(fx, c.fx);
        EXPECT_EQ(fy, c.fy);
    }
}

// The counter starts at 0 and is visible. Each show adds one and each hide subtracts one, the new
// count is returned, and the cursor shows while the count is 0 or more.
TEST(SystemCursor, CounterShowsWhileZeroOrMore) {
    NullWindow window;
    ASSERT_TRUE(window.Create("Quindle", 800, 600, false));
    const struct {
        bool show;
        int counter;
        bool visible;
    } steps[] = {
        {false, -1, false}, {false, -2, false}, {true, -1, false},  {true, 0, true},
        {true, 1, true},    {false, 0, true},   {false, -1, false},
    };
    EXPECT_TRUE(window.SystemCursorVisible());
    for (const auto& s : steps) {
        EXPECT_EQ(window.ShowCursor(s.show), s.counter);
        EXPECT_EQ(window.IsCursorShown(), s.visible);
        EXPECT_EQ(window.SystemCursorVisible(), s.visible);
    }
}

TEST(SystemCursor, ShowUntilAtLeastZeroHideUntilBelow) {
    // The game's loops: show until the counter is at least 0, hide until it is below 0.
    NullWindow window;
    ASSERT_TRUE(window.Create("Quindle", 800, 600, false));
    // Three hides leave the counter at -3, so the show loop below runs three times.
    for (int i = 0; i < 3; ++i) window.ShowCursor(false);
    int counter = 0;
    while ((counter = window.ShowCursor(true)) < 0) {
    }
    EXPECT_EQ(counter, 0);
    while ((counter = window.ShowCursor(false)) >= 0) {
    }
    EXPECT_EQ(counter, -1);
    EXPECT_FALSE(window.SystemCursorVisible());
}

// Polls until the queue is empty and returns the message ids in delivery order.
std::vector<uint32_t> Drain(PlatformWindow& window) {
    std::vector<uint32_t> ids;
    WindowMessage m;
    while (window.PollMessage(&m)) ids.push_back(m.message);
    return ids;
}

// Posted messages are delivered before injected input, whatever order they were queued in.
TEST(MessageQueue, PostedMessagesComeBeforeInput) {
    NullWindow window;
    ASSERT_TRUE(window.Create("Quindle", 800, 600, false));
    window.InjectInput({WM_KEYDOWN, VK_SPACE, 1});
    window.PostMessage(WM_CLOSE, 0, 0);
    window.InjectInput({WM_KEYUP, VK_SPACE, 1});
    WindowMessage peeked;
    // Peeking without removal leaves WM_CLOSE queued, so Drain still sees it first.
    ASSERT_TRUE(window.PeekMessage(&peeked, false));
    EXPECT_EQ(peeked.message, WM_CLOSE);
    EXPECT_EQ(Drain(window), (std::vector<uint32_t>{WM_CLOSE, WM_KEYDOWN, WM_KEYUP}));
    EXPECT_FALSE(window.PollMessage(&peeked));
}

// The default handling of WM_CLOSE destroys the window, and WM_DESTROY reaches the handler
// directly, not through the queue. The handler posts quit code 3. GetMessage then returns false
// with WM_QUIT and that code in wParam.
TEST(MessageQueue, CloseDestroysThenQuitEndsTheLoop) {
    NullWindow window;
    ASSERT_TRUE(window.Create("Quindle", 800, 600, false));
    std::vector<uint32_t> handled;
    window.SetMessageHandler([&](const WindowMessage& m) -> int64_t {
        handled.push_back(m.message);
        if (m.message == WM_DESTROY) {
            window.Destroy();  // a second destroy from inside is ignored
            window.PostQuitMessage(3);
            return 0;
        }
        return window.DefWindowProc(m);
    });
    window.InjectInput({WM_CLOSE, 0, 0});
    window.InjectInput({WM_MOUSEMOVE, 0, 0});
    WindowMessage m;
    int dispatched = 0;
    while (window.GetMessage(&m)) {
        window.DispatchMessage(m);
        ++dispatched;
    }
    EXPECT_EQ(dispatched, 1);  // input left behind a destroyed window is dropped
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_FALSE(window.IsOpen());
    EXPECT_EQ(handled, (std::vector<uint32_t>{WM_CLOSE, WM_DESTROY}));
}

TEST(MessageQueue, GetMessageOnSpentHeadlessInputEndsLikeQuit) {
    NullWindow window;
    ASSERT_TRUE(window.Create("Quindle", 800, 600, false));
    window.WaitMessage();  // returns at once: nothing can come
    // The preset fields show that GetMessage overwrites the message with WM_QUIT and a wParam of
    // 0.
    WindowMessage m{WM_PAINT, 9, 9};
    EXPECT_FALSE(window.GetMessage(&m));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 0u);
}

TEST(NullWindowPresent, KeepsTheFrameRowsDespitePitch) {
    NullWindow window;
    // A zero width is refused before the valid Create call.
    EXPECT_FALSE(window.Create("Quindle", 0, 600, false));
    ASSERT_TRUE(window.Create("Quindle", 800, 600, false));
    const uint32_t pixels[] = {1, 2, 0xDEAD, 3, 4, 0xBEEF};  // 2 x 2 with a pitch of 3 pixels
    // The pitch is in bytes: 12 bytes is 3 pixels, so the third pixel of each row is skipped.
    window.Present(pixels, 2, 2, 12);
    window.Present(pixels, 2, 2, 4);  // pitch shorter than a row: refused
    EXPECT_EQ(window.PresentCount(), 1);
    EXPECT_EQ(window.LastFrame(), (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(window.LastFrameWidth(), 2);
    EXPECT_EQ(window.Title(), "Quindle");
}

}  // namespace
