// What presenting one 800 x 600 frame costs on the window-surface way (the way taken where no graphics
// hardware draws), through SdlWindow and SdlPresenter into a window of SDL's dummy driver:
// - Windowed: the frame drawn in the window's own pixels, as the game draws it in an 800 x 600 window, so
//   that presenting copies nothing;
// - Fullscreen: on the driver's 1024 x 768 display, the frame scaled into the window by the presenter;
// - WindowedCopy: an 800 x 600 window whose pixels the frame is copied into (the way taken when the window
//   cannot lend its pixels).
// After the run a line gives what fullscreen costs more per frame than the windowed game, from this one run
// (the median repetition of each, with --benchmark_repetitions); the goal is at most 0.5 ms.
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

// Through the presenter's copy or scaling.
void PresentCopied(benchmark::State& state, bool fullscreen) {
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

void BM_PresentWindowed(benchmark::State& state) {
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
BENCHMARK(BM_PresentWindowed)->Unit(benchmark::kMicrosecond);

void BM_PresentFullscreen(benchmark::State& state) {
    PresentCopied(state, true);
}
BENCHMARK(BM_PresentFullscreen)->Unit(benchmark::kMicrosecond);

void BM_PresentWindowedCopy(benchmark::State& state) {
    PresentCopied(state, false);
}
BENCHMARK(BM_PresentWindowedCopy)->Unit(benchmark::kMicrosecond);

// The console report, keeping each case's processor times per iteration for the line after the run.
class TimeKeeper : public benchmark::ConsoleReporter {
public:
    explicit TimeKeeper(OutputOptions options) : ConsoleReporter(options) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            const double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            if (run.run_type == Run::RT_Iteration)
                times_[run.run_name.str()].push_back(seconds);
            else if (run.aggregate_name == "median")  // the only line of the repetitions that is reported
                medians_[run.run_name.str()] = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The case's median repetition in seconds (the lower middle one of an even count), or -1 when it did
    // not run.
    double Median(const std::string& name) const {
        const auto it = times_.find(name);
        if (it == times_.end() || it->second.empty()) {
            const auto median = medians_.find(name);
            return median == medians_.end() ? -1.0 : median->second;
        }
        std::vector<double> sorted = it->second;
        std::sort(sorted.begin(), sorted.end());
        return sorted[(sorted.size() - 1) / 2];
    }

private:
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimeKeeper reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                              : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double windowed = reporter.Median("BM_PresentWindowed");
    const double full = reporter.Median("BM_PresentFullscreen");
    const double copied = reporter.Median("BM_PresentWindowedCopy");
    if (windowed >= 0 && full >= 0)
        std::printf("\nfullscreen 1024 x 768 costs %.3f ms a frame more than the windowed game, drawn in the "
                    "window's own pixels (%.3f against %.3f ms)\n",
                    (full - windowed) * 1e3, full * 1e3, windowed * 1e3);
    if (copied >= 0)
        std::printf("an 800 x 600 window whose pixels the frame is copied into: %.3f ms a frame\n", copied * 1e3);
    SdlWindow::ShutdownSdl();
    return 0;
}
