#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/os.h"
#include "platform/window.h"

namespace {

bool HasDisplay() {
    const char* driver =
        SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
    return true;
}

SDL_Window* g_parent = nullptr;

// The width of the box's lines, in bytes of the text.
constexpr size_t kMessageColumns = 72;

}  // namespace

std::string WrapMessageText(const std::string& text, size_t columns) {
    std::string out;
    size_t lineLength = 0;
    size_t begin = 0;
    for (;;) {
        const size_t end = std::min(text.find_first_of(" \n", begin), text.size());
        if (const size_t length = end - begin; length > 0) {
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
        if (text[end] == '\n') {
            out += '\n';
            lineLength = 0;
        }
        begin = end + 1;
    }
    return out;
}

void ShowSdlMessageBox(const std::string& title, const std::string& text, std::FILE* fallback) {
    const std::string utf8Title = Windows1252ToUtf8(title);
    const std::string utf8Text = Windows1252ToUtf8(text);
    if (HasDisplay() && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, utf8Title.c_str(),
                                                 WrapMessageText(utf8Text, kMessageColumns).c_str(),
                                                 g_parent) == 0) {
        return;
    }
    if (!fallback) return;
    std::fprintf(fallback, "%s: %s\n", utf8Title.c_str(), utf8Text.c_str());
    std::fflush(fallback);
}

void InstallSdlMessageBox() {
    // os::ShowMessageBox has written the line on standard error already.
    os::SetMessageBoxHandler(
        [](const std::string& title, const std::string& text) { ShowSdlMessageBox(title, text, nullptr); });
}

void SetMessageBoxParent(SDL_Window* window) { g_parent = window; }

void ForgetMessageBoxParent(const SDL_Window* window) {
    if (g_parent == window) g_parent = nullptr;
}
