// Saving settings.dat: the whole file goes through a temporary file, fsync, rename and a sync of the
// folder, so the cost of a save is mostly the disk's. Serialising alone is measured beside it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/options_record.h"
#include "game/settings_file.h"
#include "platform/os.h"
#include "temp_folder.h"

namespace {

constexpr int kLevels = 20;

// Four players who have played a while, a record per level and the seeded hall of fame.
void FillPlayers(PlayerData& players) {
    players.ReadSettings(nullptr, 0, nullptr);
    for (const char* name : {"Ann", "Bert", "Clara", "Dieter"}) {
        PlayerProfile* p = players.GetPlayer(players.AddPlayer(name));
        p->done_.assign(kLevels, 1);
        p->open_.assign(kLevels, 1);
    }
    players.SelectPlayer(0);
    for (int i = 0; i < kLevels; ++i) {
        auto record = std::make_unique<LevelRecord>();
        record->name1_ = record->name2_ = record->name3_ = "Bert";
        players.levelRecords_.push_back(std::move(record));
    }
}

struct Folder {
    std::string path;
    Folder() {
        path = MakeTempFolderOrStop("quindle_bench_");
        os::SetProgramFolderForTest(path);
    }
    ~Folder() {
        os::SetProgramFolderForTest("");
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void BM_SaveSettings(benchmark::State& state) {
    Folder folder;
    OptionsRecord options;
    PlayerData players;
    FillPlayers(players);
    for (auto _ : state) {
        HRESULT result = players.SaveSettings(&options);
        if (result != S_OK) state.SkipWithError("settings.dat could not be written");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveSettings)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_WriteSettingsBytes(benchmark::State& state) {
    OptionsRecord options;
    PlayerData players;
    FillPlayers(players);
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> file = players.WriteSettings(&options);
        bytes = file.size();
        benchmark::DoNotOptimize(file);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteSettingsBytes);

}  // namespace

BENCHMARK_MAIN();
