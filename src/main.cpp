// Entry of the game. For now it opens the window and shows a plain frame until the window is closed;
// the application object takes over this loop once it is in place.
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_window.h"
#if __has_include("platform/os.h")
#include "platform/os.h"
#define QUINDLE_HAS_OS_MESSAGE_BOX 1
#endif

namespace {

void InstallMessageBox() {
#ifdef QUINDLE_HAS_OS_MESSAGE_BOX
    os::SetMessageBoxHandler(
        [](const std::string& title, const std::string& text) { ShowSdlMessageBox(title, text); });
#endif
}

int RunWindow() {
    SdlWindow window;
    if (!window.Create("Quindle", kFrameWidth, kFrameHeight, false)) {
        ShowSdlMessageBox("Quindle", "Can't create the window.");
        return 1;
    }
    window.SetMessageHandler([&window](const WindowMessage& message) -> int64_t {
        switch (message.message) {
            case WM_DESTROY:
                window.PostQuitMessage(0);
                return 0;
            default:
                return window.DefWindowProc(message);
        }
    });

    std::vector<uint32_t> frame(static_cast<size_t>(kFrameWidth) * kFrameHeight, 0xFF203040u);
    WindowMessage message;
    for (;;) {
        if (window.PollMessage(&message)) {
            if (message.message == WM_QUIT) break;
            window.DispatchMessage(message);
            continue;
        }
        window.Present(frame.data(), kFrameWidth, kFrameHeight, kFrameWidth * 4);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    return static_cast<int>(message.wParam);
}

}  // namespace

int main() {
    InstallMessageBox();
    const int exitCode = RunWindow();
    SdlWindow::ShutdownSdl();
    return exitCode;
}
