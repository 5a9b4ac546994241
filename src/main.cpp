// Entry of the game: makes the application object and the game object (in that order), wires the
// platform's window and message box into them, and runs the application until its window is closed.
#include <memory>

#include "app/game_app.h"
#include "app/game_runtime.h"
#include "game/game.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_window.h"

namespace {

// A start that fails ends the program with this code, after its message.
constexpr int kFailedStartExitCode = 1;

}  // namespace

int main() {
    InstallSdlMessageBox();
    // Sound devices play through SDL's audio output (silent when there is no audio device).
    InstallSdlAudioOutput();
    int exitCode = 0;
    {
        GameApp app;
        // The options record hides the system cursor as it is made, right after the application object.
        app.ShowSystemCursor(0);
        Game game;
        app.SetGame(&game);
        // The player data, the game data, the music scheduling and the loader.
        GameRuntime runtime(app, game);
        app.SetWindowFactory([] { return std::make_unique<SdlWindow>(); });
        exitCode = SUCCEEDED(app.Create()) ? app.Run() : kFailedStartExitCode;
        // The game object goes first; the application's own clean-up then skips the game.
        app.SetGame(nullptr);
    }
    SdlWindow::ShutdownSdl();
    return exitCode;
}
