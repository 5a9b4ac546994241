#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>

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

}  // namespace

void ShowSdlMessageBox(const std::string& title, const std::string& text, std::FILE* fallback) {
    const std::string utf8Title = Windows1252ToUtf8(title);
    const std::string utf8Text = Windows1252ToUtf8(text);
    if (HasDisplay() &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, utf8Title.c_str(), utf8Text.c_str(), nullptr) == 0) {
        return;
    }
    if (!fallback) return;
    std::fprintf(fallback, "%s: %s\n", utf8Title.c_str(), utf8Text.c_str());
    std::fflush(fallback);
}

void InstallSdlMessageBox() {
    os::SetMessageBoxHandler([](const std::string& title, const std::string& text) {
        std::fprintf(stderr, "%s: %s\n", Windows1252ToUtf8(title).c_str(), Windows1252ToUtf8(text).c_str());
        std::fflush(stderr);
        ShowSdlMessageBox(title, text, nullptr);
    });
}
