// Runs the real game as the player starts it, on whatever SDL video driver the environment picks (the
// dummy driver, or an X server such as Xvfb), and prints what it costs: the start-up from the process's
// start to the running state (the loader's two-second hold skipped; processor time counted from the
// process's start too), the slowest loading frame, then over N frames of the title screen and N frames of
// the free-play street (reached through the main menu as a player reaches it) the frames per second, the
// processor time per frame (every thread of the process, the system's drivers included) and the peak
// resident memory by then.
//
//   QUINDLE_HOME=DIR game_run_bench [frames]      (DIR made by quindle-mkdata; 600 frames by default)
//
// A data folder without settings gets one with a single player, so that the main menu opens.
// scripts/game_run_bench.sh makes the data set and runs it under Xvfb. With a display the loading frames are
// paced to it as well, so the start-up there is longer than startup_bench's headless one.
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>

#include "bench_game.h"
#include "app/game_app.h"
#include "app/game_runtime.h"
#include "base/services.h"
#include "game/game.h"
#include "graphics/texture_manager.h"
#include "platform/gfx/d3d_resources.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_window.h"
#include "platform/window.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time of the whole process (user + system, all threads) in seconds.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Seconds since the process started (the kernel's start time, in clock ticks since boot, against the
// system's uptime); 0 when they cannot be read.
double SecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // Fields from the third (the state) on; the start time is the 22nd.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    const double started = std::atof(field.c_str()) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return uptime > started ? uptime - started : 0;
}

double PeakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A line of /proc/self/status ("VmRSS:" and the like) in MB; 0 when it cannot be read.
double StatusMb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == key) {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
    }
    return 0;
}

int ThreadCount() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "Threads:") {
            int threads = 0;
            status >> threads;
            return threads;
        }
    }
    return 0;
}

// How the window shows its frames.
std::string PresenterLine(PlatformWindow* window) {
    auto* sdl = dynamic_cast<SdlWindow*>(window);
    if (!sdl) return "(not an SDL window)";
    if (sdl->IsHeadless()) return "none (no display: frames are neither shown nor paced)";
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(sdl->NativeWindow(), &width, &height);
    return sdl->Presenter().Description() + " (window " + std::to_string(width) + " x " +
           std::to_string(height) + (sdl->IsFullscreen() ? ", fullscreen)" : ")");
}

double HeapInUseMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Hands every waiting message to the window procedure; false once the window is gone.
bool PumpMessages(PlatformWindow* window) {
    WindowMessage msg;
    while (window && window->PeekMessage(&msg, true)) {
        if (msg.message == WM_QUIT) return false;
        window->DispatchMessage(msg);
    }
    return window != nullptr && window->IsOpen();
}

// What the loaded textures of the texture manager hold, in MB: every level's bytes, split into the first
// level's picture, the first level's padding (the part a power-of-two or even size adds around the picture)
// and the smaller mip levels.
struct TextureBytes {
    int textures = 0;
    double total = 0, picture = 0, padding = 0, mips = 0;
};

TextureBytes CountTextureBytes() {
    TextureBytes bytes;
    TextureManager* manager = GetServices().textures;
    if (!manager) return bytes;
    constexpr double kMb = 1024.0 * 1024.0;
    for (int32_t i = 0; i < manager->GetCount(); ++i) {
        Texture* texture = manager->GetTexture(i);
        if (!texture || !texture->IsLoaded()) continue;
        const IDirect3DTexture8* device = texture->GetD3DTexture();
        ++bytes.textures;
        for (UINT l = 0; l < device->GetLevelCount(); ++l) {
            const GfxTextureLevel& level = device->Level(l);
            const double size = static_cast<double>(level.pitch) * level.height / kMb;
            bytes.total += size;
            if (l > 0) {
                bytes.mips += size;
                continue;
            }
            const double used = static_cast<double>(texture->GetUsedWidth()) * texture->GetUsedHeight() *
                                (static_cast<double>(level.pitch) / level.width) / kMb;
            bytes.picture += std::min(used, size);
            bytes.padding += size - std::min(used, size);
        }
    }
    return bytes;
}

// N frames of the state the game is in: wall time, processor time of the whole process.
struct FramesRun {
    int frames = 0;
    double wall = 0, cpu = 0;
};

FramesRun RunFrames(GameApp& app, int frames) {
    FramesRun run;
    const double cpuStart = ProcessCpuSeconds();
    const Clock::time_point wallStart = Clock::now();
    for (; run.frames < frames; ++run.frames) {
        if (!PumpMessages(app.GetWindow())) break;
        if (FAILED(app.RenderFrame())) break;
    }
    run.wall = SecondsSince(wallStart);
    run.cpu = ProcessCpuSeconds() - cpuStart;
    return run;
}

void PrintRun(const char* what, const FramesRun& run) {
    if (run.frames == 0) return;
    std::printf("%-24s%d frames in %.2f s: %.1f frames/s, processor %.2f ms per frame, %.1f %% of one core\n",
                what, run.frames, run.wall, run.frames / run.wall, run.cpu * 1e3 / run.frames,
                100.0 * run.cpu / run.wall);
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    const char* home = std::getenv("QUINDLE_HOME");
    if (!home) {
        std::fprintf(stderr, "set QUINDLE_HOME to a data set made by quindle-mkdata\n");
        return 2;
    }
    if (!bench::WriteOnePlayerSettings(home)) {
        std::fprintf(stderr, "could not write a player's settings into %s\n", home);
        return 2;
    }
    InstallSdlAudioOutput();
    int exitCode = 0;
    {
        GameApp app;
        app.ShowSystemCursor(0);
        Game game;
        app.SetGame(&game);
        GameRuntime runtime(app, game);
        runtime.sleep = [](uint32_t) {};  // the loader's hold is skipped
        app.SetWindowFactory([] { return std::make_unique<SdlWindow>(); });

        if (FAILED(app.Create())) {
            std::fprintf(stderr, "GameApp::Create failed\n");
            return 1;
        }
        double slowestLoadingFrame = 0;
        int loadingFrames = 0;
        while (app.GetState() != kStateRunning) {
            if (!PumpMessages(app.GetWindow())) break;
            const Clock::time_point frameStart = Clock::now();
            if (FAILED(app.RenderFrame())) break;
            slowestLoadingFrame = std::max(slowestLoadingFrame, SecondsSince(frameStart));
            ++loadingFrames;
        }
        // Both from the process's start: what came before GameApp::Create is part of the start-up.
        const double startup = SecondsSinceProcessStart();
        const double startupCpu = ProcessCpuSeconds();
        if (app.GetState() != kStateRunning) {
            std::fprintf(stderr, "the game did not reach the running state\n");
            return 1;
        }
        const double heapAfterLoading = HeapInUseMb();
        const TextureBytes textureBytes = CountTextureBytes();

        // The running state opens on the title screen.
        const FramesRun title = RunFrames(app, frames);
        const double titlePeak = PeakResidentMb(), titleResident = StatusMb("VmRSS:");

        // Then the player's way to the free-play street, and the street running at normal speed.
        auto frame = [&app] { return PumpMessages(app.GetWindow()) && SUCCEEDED(app.RenderFrame()); };
        const bool streetOpen = bench::OpenFreePlayStreet(app, game, frame);
        FramesRun street;
        int customers = 0;
        if (streetOpen) {
            street = RunFrames(app, frames);
            if (auto* level = dynamic_cast<Level*>(game.GetLevel())) customers = level->GetCustomerCount();
        } else {
            std::fprintf(stderr, "the free-play street could not be opened\n");
            exitCode = 1;
        }

        const char* driver = std::getenv("SDL_VIDEODRIVER");
        std::printf("video driver            %s\n", driver ? driver : "(SDL's choice)");
        std::printf("presenter               %s\n", PresenterLine(app.GetWindow()).c_str());
        std::printf(
            "start-up (hold skipped) %.0f ms (processor %.0f ms) from the process's start, %d loading frames, "
            "slowest %.0f ms\n",
            startup * 1e3, startupCpu * 1e3, loadingFrames, slowestLoadingFrame * 1e3);
        PrintRun("title screen", title);
        PrintRun("free-play street", street);
        if (streetOpen) std::printf("                        %d customers in the street at the end\n", customers);
        std::printf("memory                  heap %.1f MB after loading\n", heapAfterLoading);
        std::printf("                        title screen: peak resident %.1f MB, resident %.1f MB\n", titlePeak,
                    titleResident);
        if (streetOpen)
            std::printf("                        free-play street: peak resident %.1f MB, resident %.1f MB\n",
                        PeakResidentMb(), StatusMb("VmRSS:"));
        std::printf("threads                 %d\n", ThreadCount());
        std::printf(
            "textures                %d loaded: %.1f MB in levels (first levels %.1f MB of pictures and "
            "%.1f MB of padding, smaller mip levels %.1f MB)\n",
            textureBytes.textures, textureBytes.total, textureBytes.picture, textureBytes.padding,
            textureBytes.mips);
        app.SetGame(nullptr);
    }
    SdlWindow::ShutdownSdl();
    return exitCode;
}
