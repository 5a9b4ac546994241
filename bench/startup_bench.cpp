// Start-up as the player meets it: the game started as a fresh process, the way ./run starts it, on the
// generated data set, up to its first interactive frame (the first frame of the running state, presented),
// with the loader's two-second hold skipped. Beside it, in the same run, a bare SDL program (video, one
// 800 x 600 window, one cleared frame presented by the software renderer) started the same way. Both are
// measured inside the process at that frame: processor time of every thread from process start, and page
// faults. Each pair runs three times after one unmeasured warm-up pair; min and median are printed, and
// the game's fourteen loading stages with the processor time and the page faults of each (median over the
// runs).
//
//   startup_bench [runs]
//
// The video driver is the environment's (SDL_VIDEODRIVER, or the display). Without either, like ./run, it
// starts itself again under xvfb-run (the dummy driver when that is missing). Sound always goes to the
// dummy driver.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench_game.h"

namespace {

struct Sample {
    double cpuMs = 0;
    double minorFaults = 0;
    double majorFaults = 0;
    std::vector<double> stageMs;
    std::vector<double> stageFaults;
};

std::string ProgramBeside(const char* name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// Starts the program with the data folder as its home and reads the line it prints at its first frame.
bool RunProbe(const std::string& program, const std::string& home, Sample* out) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setenv("QUINDLE_HOME", home.c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const size_t at = text.find("first-frame ");
    if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not reach its first frame (status %d): %s\n", program.c_str(), status,
                     text.c_str());
        return false;
    }
    std::istringstream line(text.substr(at));
    std::string word;
    while (line >> word) {
        const size_t eq = word.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
        if (key == "cpu_ms") out->cpuMs = std::atof(value.c_str());
        if (key == "minflt") out->minorFaults = std::atof(value.c_str());
        if (key == "majflt") out->majorFaults = std::atof(value.c_str());
        if (key == "stages") {
            std::istringstream stages(value);
            std::string ms;
            while (std::getline(stages, ms, ',')) out->stageMs.push_back(std::atof(ms.c_str()));
        }
        if (key == "stage_minflt") {
            std::istringstream faults(value);
            std::string count;
            while (std::getline(faults, count, ',')) out->stageFaults.push_back(std::atof(count.c_str()));
        }
        if (word.find('\n') != std::string::npos) break;
    }
    return true;
}

double Min(std::vector<double> v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename Field>
std::vector<double> Column(const std::vector<Sample>& samples, Field field) {
    std::vector<double> values;
    for (const Sample& s : samples) values.push_back(field(s));
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") == 0) {
            const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
            const std::string runsText = std::to_string(runs);
            execlp("xvfb-run", "xvfb-run", "-a", "-s", "-screen 0 1024x768x24", self.c_str(), runsText.c_str(),
                   static_cast<char*>(nullptr));
        }
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string home = bench::MakeGeneratedDataSet("startup-bench");
    if (home.empty()) {
        std::fprintf(stderr, "the data tool could not make the data set\n");
        return 1;
    }
    const std::string game = ProgramBeside("quindle-startup-probe");
    const std::string bare = ProgramBeside("bare-window-probe");

    std::vector<Sample> games, bares;
    bool ok = true;
    for (int run = 0; run <= runs && ok; ++run) {
        Sample b, g;
        ok = RunProbe(bare, home, &b) && RunProbe(game, home, &g);
        if (run == 0) continue;  // the warm-up pair fills the file cache and writes the first settings
        bares.push_back(b);
        games.push_back(g);
    }
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    if (!ok) return 1;

    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::printf("Start-up to the first interactive frame, %d runs (video driver: %s)\n", runs,
                driver ? driver : "the display's");
    std::printf("%-44s %10s %10s %12s %12s %8s\n", "program", "cpu min", "cpu median", "minflt median",
                "majflt median", "");
    auto row = [](const char* name, const std::vector<Sample>& s) {
        std::printf("%-44s %8.1f ms %8.1f ms %12.0f %12.0f\n", name,
                    Min(Column(s, [](const Sample& x) { return x.cpuMs; })),
                    Median(Column(s, [](const Sample& x) { return x.cpuMs; })),
                    Median(Column(s, [](const Sample& x) { return x.minorFaults; })),
                    Median(Column(s, [](const Sample& x) { return x.majorFaults; })));
    };
    row("bare SDL window, one cleared frame", bares);
    row("game, first interactive frame (hold skipped)", games);
    const double gameMedian = Median(Column(games, [](const Sample& x) { return x.cpuMs; }));
    const double bareMedian = Median(Column(bares, [](const Sample& x) { return x.cpuMs; }));
    std::printf("game / bare window (medians): %.2f   (goal: game <= 300 ms and <= 3x the bare window)\n",
                bareMedian > 0 ? gameMedian / bareMedian : 0.0);

    size_t stages = games.front().stageMs.size();
    for (const Sample& s : games) stages = std::min(stages, s.stageMs.size());
    std::printf("loading stages: %zu, one a frame; processor ms of each (median):", stages);
    double slowest = 0;
    for (size_t i = 0; i < stages; ++i) {
        const double ms = Median(Column(games, [i](const Sample& x) { return x.stageMs[i]; }));
        slowest = std::max(slowest, ms);
        std::printf(" %zu:%.1f", i, ms);
    }
    std::printf("\nminor page faults of each stage (median):");
    for (size_t i = 0; i < stages; ++i) {
        bool all = true;
        for (const Sample& s : games) all = all && i < s.stageFaults.size();
        if (all) std::printf(" %zu:%.0f", i, Median(Column(games, [i](const Sample& x) { return x.stageFaults[i]; })));
    }
    std::printf("\nslowest loading stage (median): %.1f ms   (goal: <= 100 ms)\n", slowest);
    return 0;
}
