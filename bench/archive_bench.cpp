// Archive look-ups: the file layer asks the archive for every file the game opens, so a look-up by name
// has to take the same time among a hundred entries as among ten thousand.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/resource_archive.h"
#include "temp_folder.h"

namespace {

// Builds a temporary folder holding data.grp, an archive of count entries; the folder goes away
// with the fixture.
struct ArchiveFixture {
    std::string folder;
    std::vector<std::string> names;

    explicit ArchiveFixture(int count) {
        folder = MakeTempFolderOrStop("quindle-bench-");
        for (int i = 0; i < count; ++i) {
            char name[64];
            // Names cycle through three prefixes with the index in five digits, so every name is
            // distinct; for example, i = 4 gives "shelf_00004.png".
            std::snprintf(name, sizeof(name), "%s_%05i.png",
                          (i % 3 == 0)   ? "button"
                          : (i % 3 == 1) ? "shelf"
                                         : "font",
                          i);
            names.push_back(name);
        }
        // Spans are taken only after names is complete, because growing the vector earlier could
        // move the strings they point into. Each entry's content is its own name's bytes.
        std::vector<ResourceArchive::PackedFile> files;
        for (const std::string& name : names)
            files.push_back(
                {name, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(name.data()), name.size())});
        const auto bytes = ResourceArchive::Pack(files);
        FILE* f = std::fopen((folder + "/data.grp").c_str(), "wb");
        // Nothing is written when packing fails. data.grp is then left empty, or missing if it
        // could not be opened.
        if (f && bytes) std::fwrite(bytes->data(), 1, bytes->size(), f);
        if (f) std::fclose(f);
    }
    ~ArchiveFixture() { std::filesystem::remove_all(folder); }
};

void BM_ArchiveIndexOf(benchmark::State& state) {
    ArchiveFixture fixture(static_cast<int>(state.range(0)));
    ResourceArchive archive("data.grp", 0, fixture.folder);
    size_t i = 0;
    for (auto _ : state) {
        // Names are asked in the order they were packed, wrapping around after the last.
        int index = archive.IndexOf(fixture.names[i++ % fixture.names.size()].c_str());
        benchmark::DoNotOptimize(index);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ArchiveIndexOf)->Arg(100)->Arg(1000)->Arg(10000);

// The same names asked in a scattered order, and names the archive does not hold (every loose file the game
// opens is asked of the archive first).
void BM_ArchiveIndexOfScattered(benchmark::State& state) {
    ArchiveFixture fixture(static_cast<int>(state.range(0)));
    ResourceArchive archive("data.grp", 0, fixture.folder);
    std::vector<std::string> asked;
    const size_t count = fixture.names.size();
    // 7919 shares no factor with 100, 1000 or 10000, so this visits every name once. With 100
    // names, i = 1, 2, 3 asks names 19, 38, 57.
    for (size_t i = 0; i < count; ++i) asked.push_back(fixture.names[(i * 7919) % count]);
    for (std::string& name : asked)
        for (char& c : name) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    size_t i = 0;
    for (auto _ : state) {
        int index = archive.IndexOf(asked[i++ % count].c_str());
        benchmark::DoNotOptimize(index);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ArchiveIndexOfScattered)->Arg(100)->Arg(1000)->Arg(10000);

void BM_ArchiveIndexOfMissing(benchmark::State& state) {
    ArchiveFixture fixture(static_cast<int>(state.range(0)));
    ResourceArchive archive("data.grp", 0, fixture.folder);
    std::vector<std::string> missing;
    // No stored name starts with "loose_", so each of these is absent from the archive.
    for (const std::string& name : fixture.names) missing.push_back("loose_" + name);
    size_t i = 0;
    for (auto _ : state) {
        int index = archive.IndexOf(missing[i++ % missing.size()].c_str());
        benchmark::DoNotOptimize(index);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ArchiveIndexOfMissing)->Arg(100)->Arg(1000)->Arg(10000);

void BM_ArchiveLoadDirectory(benchmark::State& state) {
    ArchiveFixture fixture(static_cast<int>(state.range(0)));
    // No archive is opened on construction; each iteration opens data.grp afresh.
    ResourceArchive archive(nullptr, 0, fixture.folder);
    for (auto _ : state) {
        archive.Open("data.grp");
        benchmark::DoNotOptimize(archive.GetCount());
    }
    // Counts entries rather than opens: 1000 per iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ArchiveLoadDirectory)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
