// The game started as the player starts it, stopped at its first interactive frame: the wiring of
// src/main.cpp (keep the two in step), with the loader's two-second hold skipped. When the first frame of
// the running state has been presented it prints one line and ends at once:
//
//   first-frame cpu_ms=<user + system, every thread> minflt=<minor faults> majflt=<major faults>
//     frames=<frames before it> stages=<processor ms of each loading stage, comma-separated>
//     stage_minflt=<minor page faults of each loading stage, comma-separated>
//
// startup_bench starts it as a separate process, beside bare-window-probe.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/game_runtime.h"
#include "game/game.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_window.h"

namespace {

constexpr int kStateRunning = 6;

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

std::string g_stages, g_stageFaults;
int g_frames = 0;

// The window of the game that reports at the first present of the running state.
class ProbeWindow : public SdlWindow {
public:
    void Present(const uint32_t* argb8888, int width, int height, int pitchBytes) override {
        SdlWindow::Present(argb8888, width, height, pitchBytes);
        if (!g_app || g_app->GetState() != kStateRunning) {
            ++g_frames;
            return;
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double cpuMs = ProcessCpuMs();
        std::printf("first-frame cpu_ms=%.3f minflt=%ld majflt=%ld frames=%d stages=%s stage_minflt=%s\n", cpuMs,
                    usage.ru_minflt, usage.ru_majflt, g_frames, g_stages.c_str(), g_stageFaults.c_str());
        std::fflush(stdout);
        _exit(0);
    }
};

}  // namespace

int main() {
    InstallSdlMessageBox();
    InstallSdlAudioOutput();
    int exitCode = 0;
    {
        GameApp app;
        app.ShowSystemCursor(0);
        Game game;
        app.SetGame(&game);
        GameRuntime runtime(app, game);
        runtime.sleep = [](uint32_t) {};
        // Every loading stage's processor time.
        auto stage = app.Hooks().runLoaderStage;
        app.Hooks().runLoaderStage = [stage] {
            const double before = ProcessCpuMs();
            const long faultsBefore = MinorFaults();
            const int result = stage();
            char text[32];
            std::snprintf(text, sizeof text, "%s%.1f", g_stages.empty() ? "" : ",", ProcessCpuMs() - before);
            g_stages += text;
            std::snprintf(text, sizeof text, "%s%ld", g_stageFaults.empty() ? "" : ",", MinorFaults() - faultsBefore);
            g_stageFaults += text;
            return result;
        };
        app.SetWindowFactory([] { return std::make_unique<ProbeWindow>(); });
        if (SUCCEEDED(app.Create())) exitCode = app.Run();
        app.SetGame(nullptr);
    }
    SdlWindow::ShutdownSdl();
    std::fprintf(stderr, "the game ended before its first interactive frame\n");
    return exitCode == 0 ? 1 : exitCode;
}
