// What presenting one 800 x 600 frame costs on the window-surface way (the way taken where no graphics
// hardware draws): through SdlWindow and SdlPresenter into a window of SDL's dummy driver, 800 x 600 in a
// window (a copy), fullscreen on the driver's 1024 x 768 display (scaled by the presenter), and 800 x 600
// in a window with the frame drawn in the window's own pixels (as the game draws it there). After the run
// a line gives what fullscreen costs more per frame, from this one run (the best repetition of each, with
// --benchmark_repetitions); the goal is at most 0.5 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_window.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

// A frame with detail in every pixel, so that no scaling step meets long runs of one colour.
const std::vector<uint32_t>& Frame() {
    static const std::vector<uint32_t> frame = [] {
        std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                pixels[static_cast<size_t>(y) * kWidth + x] =
                    0xFF000000u | static_cast<uint32_t>((x * 7 + y) & 0xFF) << 16 |
                    static_cast<uint32_t>((x ^ y) & 0xFF) << 8 | static_cast<uint32_t>((x * y) & 0xFF);
        return pixels;
    }();
    return frame;
}

void BM_PresentWindowSurface(benchmark::State& state) {
    const bool fullscreen = state.range(0) != 0;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlWindow window;
    window.SetPresentsWhenHeadless(true);
    if (!window.Create("present bench", kWidth, kHeight, fullscreen) || !window.Presenter().IsSoftware()) {
        state.SkipWithError("no window surface on the dummy driver");
        return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window.NativeWindow(), &w, &h);
    const std::vector<uint32_t>& frame = Frame();
    for (auto _ : state) window.Present(frame.data(), kWidth, kHeight, kWidth * 4);
    state.counters["window_w"] = w;
    state.counters["window_h"] = h;
}
BENCHMARK(BM_PresentWindowSurface)->ArgName("fullscreen")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PresentFrameDrawnInTheWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlWindow window;
    window.SetPresentsWhenHeadless(true);
    if (!window.Create("present bench", kWidth, kHeight, false)) {
        state.SkipWithError("no window on the dummy driver");
        return;
    }
    const std::vector<uint32_t>& frame = Frame();
    uint32_t* lent = window.LendFrameMemory(kWidth, kHeight, [&] { return frame.data(); });
    if (!lent) {
        state.SkipWithError("the window lends no memory");
        return;
    }
    std::copy(frame.begin(), frame.end(), lent);
    for (auto _ : state) window.Present(lent, kWidth, kHeight, kWidth * 4);
    window.ReturnFrameMemory();
}
BENCHMARK(BM_PresentFrameDrawnInTheWindow)->Unit(benchmark::kMicrosecond);

// The console report, keeping each case's best processor time per iteration for the line after the run.
class TimeKeeper : public benchmark::ConsoleReporter {
public:
    explicit TimeKeeper(OutputOptions options) : ConsoleReporter(options) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
            const double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            auto [it, added] = best.emplace(run.benchmark_name(), seconds);
            if (!added) it->second = std::min(it->second, seconds);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> best;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimeKeeper reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                              : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto windowed = reporter.best.find("BM_PresentWindowSurface/fullscreen:0");
    const auto full = reporter.best.find("BM_PresentWindowSurface/fullscreen:1");
    if (windowed != reporter.best.end() && full != reporter.best.end())
        std::printf(
            "\nfullscreen 1024 x 768 costs %.3f ms a frame more than 800 x 600 (%.3f against %.3f ms)\n",
            (full->second - windowed->second) * 1e3, full->second * 1e3, windowed->second * 1e3);
    const auto lent = reporter.best.find("BM_PresentFrameDrawnInTheWindow");
    if (lent != reporter.best.end())
        std::printf("800 x 600 drawn in the window's own pixels: %.3f ms a frame\n", lent->second * 1e3);
    SdlWindow::ShutdownSdl();
    return 0;
}
