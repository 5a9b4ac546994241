// Archive look-ups: the file layer asks the archive for every file the game opens, so a look-up by name
// among a thousand entries has to stay cheap.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/resource_archive.h"

namespace {

struct ArchiveFixture {
    std::string folder;
    std::vector<std::string> names;

    explicit ArchiveFixture(int count) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quindle-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        std::filesystem::create_directory(folder + "/src");
        ResourceArchive writer(nullptr, 0, folder);
        writer.Open("data.grp");
        for (int i = 0; i < count; ++i) {
            char name[64];
            std::snprintf(name, sizeof(name), "%s_%04i.png",
                          (i % 3 == 0)   ? "button"
                          : (i % 3 == 1) ? "shelf"
                                         : "font",
                          i);
            std::string path = folder + "/src/" + name;
            FILE* f = std::fopen(path.c_str(), "wb");
            std::fputs(name, f);
            std::fclose(f);
            writer.AddFile(path.c_str());
            names.push_back(name);
        }
        std::filesystem::remove_all(folder + "/src");
    }
    ~ArchiveFixture() { std::filesystem::remove_all(folder); }
};

void BM_ArchiveIndexOf(benchmark::State& state) {
    ArchiveFixture fixture(static_cast<int>(state.range(0)));
    ResourceArchive archive("data.grp", 0, fixture.folder);
    size_t i = 0;
    for (auto _ : state) {
        int index = archive.IndexOf(fixture.names[i++ % fixture.names.size()].c_str());
        benchmark::DoNotOptimize(index);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ArchiveIndexOf)->Arg(100)->Arg(1000);

void BM_ArchiveLoadDirectory(benchmark::State& state) {
    ArchiveFixture fixture(static_cast<int>(state.range(0)));
    ResourceArchive archive(nullptr, 0, fixture.folder);
    for (auto _ : state) {
        archive.Open("data.grp");
        benchmark::DoNotOptimize(archive.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ArchiveLoadDirectory)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
