// File lookups by case-insensitive name in a folder of a thousand files, and the allocator.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/utility.h"
#include "platform/os.h"
#include "temp_folder.h"

namespace {

// Builds a temporary folder holding Sound/Effect_0000.WAV through Effect_0999.WAV, makes it the
// program folder for the lookups, and deletes the folder again on destruction.
struct Fixture {
    std::string folder;
    Fixture() {
        folder = MakeTempFolderOrStop("quindle_bench_");
        std::filesystem::create_directories(folder + "/Sound");
        for (int i = 0; i < 1000; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "/Sound/Effect_%04i.WAV", i);
            // Each file is left empty: only its name is looked up.
            if (FILE* f = std::fopen((folder + name).c_str(), "wb")) std::fclose(f);
        }
        os::SetProgramFolderForTest(folder);
    }
    ~Fixture() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(folder, ec);
    }
};

void BM_ResolveFile(benchmark::State& state) {
    Fixture fixture;
    int i = 0;
    for (auto _ : state) {
        char name[64];
        // The name is asked in lower case with a backslash, unlike the upper-case names on disk.
        std::snprintf(name, sizeof name, "sound\\effect_%04i.wav", i);
        // Since 37 and 1000 share no factor, the index visits all 1000 files before repeating: 0,
        // 37, 74, …, 999, 36.
        i = (i + 37) % 1000;
        auto found = os::ResolveFile(name);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResolveFile);

void BM_MemAllocFree(benchmark::State& state) {
    for (auto _ : state) {
        void* p = MemAlloc(static_cast<size_t>(state.range(0)));
        benchmark::DoNotOptimize(p);
        MemFree(p);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MemAllocFree)->Arg(16)->Arg(4096);

}  // namespace

BENCHMARK_MAIN();
