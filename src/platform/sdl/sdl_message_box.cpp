/*
 * Shows the game's message boxes through SDL. ShowSdlMessageBox wraps the text with
 * WrapMessageText and shows an error box with one OK button, in MessageBoxColours, over the window
 * last given to SetMessageBoxParent. With no display, or when SDL fails to show the box, the title
 * and text go to the fallback stream instead. InstallSdlMessageBox routes os's boxes here with no
 * fallback.
 */
#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/os.h"

namespace {

bool HasDisplay() {
    // With video started, the driver in use decides; before that, the driver asked for in
    // SDL_VIDEODRIVER decides. When no driver is named, a display is assumed.
    const char* driver =
        SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
    return true;
}

SDL_Window* g_parent = nullptr;

// The width of the box's lines, in bytes of the text.
constexpr size_t kMessageColumns = 72;

// The box's colours (the window toolkit's own grey label on grey reads at 3.7 : 1).
constexpr SDL_MessageBoxColor kMessageBoxBackground{246, 239, 220};
constexpr SDL_MessageBoxColor kMessageBoxText{32, 26, 20};
constexpr SDL_MessageBoxColor kMessageBoxButtonBorder{110, 92, 64};
constexpr SDL_MessageBoxColor kMessageBoxButton{226, 214, 186};
constexpr SDL_MessageBoxColor kMessageBoxButtonSelected{122, 18, 18};

}  // namespace

std::string WrapMessageText(const std::string& text, size_t columns) {
    std::string out;
    size_t lineLength = 0;
    size_t begin = 0;
    for (;;) {
        // The next piece ends at a space, a line break or the text's end, with find_first_of's
        // npos held to the size.
        const size_t end = std::min(text.find_first_of(" \n", begin), text.size());
        // Empty pieces, from spaces in a row or around line breaks, are dropped, so runs of spaces
        // collapse to one.
        if (const size_t length = end - begin; length > 0) {
            // A word that would pass `columns` starts a new line unless the line is empty, so an
            // overlong word stands alone. With 5 columns, "ab cd ef" becomes "ab cd" then "ef",
            // because 5 + 1 + 2 passes 5.
            if (lineLength > 0 && lineLength + 1 + length > columns) {
                out += '\n';
                lineLength = 0;
            }
            if (lineLength > 0) {
                out += ' ';
                ++lineLength;
            }
            out.append(text, begin, length);
            lineLength += length;
        }
        if (end == text.size()) break;
        // A line break in the text is kept, and the next word starts a line of its own.
        if (text[end] == '\n') {
            out += '\n';
            lineLength = 0;
        }
        begin = end + 1;
    }
    return out;
}

const SDL_MessageBoxColorScheme& MessageBoxColours() {
    // Dark ink on a light parchment: the text reads at 15 : 1, the button's label at 11.9 : 1 and the
    // label under the pointer, in dark red, at 7.5 : 1.
    static const SDL_MessageBoxColorScheme scheme = {{
        kMessageBoxBackground,
        kMessageBoxText,
        kMessageBoxButtonBorder,
        kMessageBoxButton,
        kMessageBoxButtonSelected,
    }};
    return scheme;
}

void ShowSdlMessageBox(const std::string& title, const std::string& text, std::FILE* fallback) {
    if (HasDisplay()) {
        const std::string shown = WrapMessageText(text, kMessageColumns);
        const SDL_MessageBoxButtonData ok = {
            SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"};
        const SDL_MessageBoxData box = {SDL_MESSAGEBOX_ERROR, g_parent, title.c_str(), shown.c_str(), 1, &ok,
                                        &MessageBoxColours()};
        int pressed = 0;
        // When SDL cannot show the box, the text falls through to `fallback`.
        if (SDL_ShowMessageBox(&box, &pressed) == 0) return;
    }
    if (!fallback) return;
    std::fprintf(fallback, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(fallback);
}

void InstallSdlMessageBox() {
    // os::ShowMessageBox has written the line on standard error already.
    os::SetMessageBoxHandler(
        [](const std::string& title, const std::string& text) { ShowSdlMessageBox(title, text, nullptr); });
}

void SetMessageBoxParent(SDL_Window* window) { g_parent = window; }

void ForgetMessageBoxParent(const SDL_Window* window) {
    // Only the window now registered is forgotten, so a window closing after another opened leaves
    // the newer parent in place.
    if (g_parent == window) g_parent = nullptr;
}
