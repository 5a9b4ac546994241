#include "game/settings_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "game/options_record.h"
#include "data_test_support.h"
#include "temp_folder.h"

namespace {

std::vector<uint8_t> FirstRunBytes() {
    ByteWriter w;
    w.I32(1);
    w.String("Ann");
    for (int i = 0; i < 20; ++i) w.I32(1);
    for (int32_t v : {0, 0, 0, 0, 1, 0, 1, 0})
        w.I32(v);  // counter, slot, advance, advance 2, tabs, review,
                   // hints, reserved
    w.I32(3);
    for (int32_t v : {0, 1, 0, 0, 0, 0}) w.I32(v);
    w.I32(0);  // current player
    w.I32(3);
    for (int i = 0; i < 3; ++i) {
        for (int n = 0; n < 3; ++n) w.String(kDefaultRecordName);
        for (int n = 0; n < 3; ++n) w.I32(-1);
    }
    w.I32(5);
    const std::pair<int32_t, const char*> seeds[5] = {
        {10000, "Ottilie"}, {5000, "Bastian"}, {1000, "Rosalind"}, {300, "Casimir"}, {10, "Wilma"}};
    for (const auto& [score, name] : seeds) {
        w.String(std::string("\x7F") + name + "\x7F");
        w.I32(score);
    }
    for (int i = 0; i < 4; ++i) w.I32(-1);
    w.F32(1.0f);
    w.F32(1.0f);
    w.I32(1);
    w.I32(1);
    w.Write(kSettingsTrailer, kSettingsTrailerSize);
    return std::move(w.Bytes());
}

struct Folder {
    explicit Folder(DataScope& scope) { scope.UseProgramFolder(temp.Path()); }
    std::vector<uint8_t> Read(const std::string& name) const {
        std::string text = temp.Get(name);
        return std::vector<uint8_t>(text.begin(), text.end());
    }
    size_t FileCount() const {
        size_t n = 0;
        for (auto& e : std::filesystem::directory_iterator(temp.Path())) (void)e, ++n;
        return n;
    }
    TempFolder temp;
};

}  // namespace

TEST(SettingsFile, FirstRunWithOnePlayerHasTheExactBytes) {
    DataScope scope;
    OptionsRecord options;
    PlayerData players;
    players.ReadSettings(nullptr, 0, &options);  // no file: a fresh start
    EXPECT_EQ(players.GetHallOfFame().GetCount(), 5);
    scope.SetCampaignLevels(3);
    players.FillLevelRecords();
    players.SelectPlayer(players.AddPlayer("Ann"));

    const std::vector<uint8_t> want = FirstRunBytes();
    std::vector<uint8_t> bytes = players.WriteSettings(&options);
    EXPECT_EQ(bytes, want);
    EXPECT_EQ(std::string(kSettingsTrailer).size(), 37u);

    PlayerData again;
    OptionsRecord readOptions;
    readOptions.customCursor_ = 0;
    again.ReadSettings(bytes.data(), bytes.size(), &readOptions);
    EXPECT_EQ(again.GetCurrentPlayerIndex(), 0);
    EXPECT_EQ(again.GetPlayer(0)->name_, "Ann");
    EXPECT_EQ(readOptions.customCursor_, 1);
    EXPECT_EQ(again.WriteSettings(&readOptions), want);
}

TEST(SettingsFile, CurrentPlayerPastTheEndMeansNone) {
    DataScope scope;
    PlayerData players;
    players.AddPlayer("Solo");
    players.currentPlayer_ = 3;
    std::vector<uint8_t> bytes = players.WriteSettings(nullptr);
    PlayerData back;
    back.ReadSettings(bytes.data(), bytes.size(), nullptr);
    EXPECT_EQ(back.GetCurrentPlayerIndex(), 3);
    EXPECT_EQ(back.GetCurrentPlayer(), nullptr);
    EXPECT_EQ(back.GetCurrentPlayerHints(), 1);
}

TEST(SettingsFile, DamagedFilesReadWhatTheyHold) {
    DataScope scope;
    OptionsRecord options;
    PlayerData players;
    players.SelectPlayer(players.AddPlayer("Ann"));
    std::vector<uint8_t> full = players.WriteSettings(&options);
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        int32_t profiles, current, hallOfFame;
    } cases[] = {
        {"empty", {}, 0, -1, 5},
        {"huge profile count", {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 'Z'}, 1, -1, 5},
        {"cut after the profile", std::vector<uint8_t>(full.begin(), full.begin() + 4 + 7 + 4 * 28 + 4), 1,
         -1, 5},
        {"cut after the current index", std::vector<uint8_t>(full.begin(), full.begin() + 4 + 7 + 4 * 28 + 8),
         1, 0, 5},
        {"whole", full, 1, 0, 5},
    };
    for (const Case& c : cases) {
        PlayerData back;
        back.levelRecords_.push_back(std::make_unique<LevelRecord>());  // replaced by the read
        back.ReadSettings(c.bytes.data(), c.bytes.size(), nullptr);
        EXPECT_EQ(back.GetPlayerCount(), c.profiles) << c.label;
        EXPECT_EQ(back.GetCurrentPlayerIndex(), c.current) << c.label;
        EXPECT_EQ(back.GetHallOfFame().GetCount(), c.hallOfFame) << c.label;
        EXPECT_EQ(back.GetLevelRecordCount(), 0) << c.label;
    }
}

TEST(SettingsFile, SaveReplacesTheFileAndLoadReadsItBack) {
    DataScope scope;
    Folder folder(scope);
    OptionsRecord options;
    PlayerData players;
    int beforeSave = 0;
    players.beforeSave = [&] { ++beforeSave; };
    players.interfaceDeclared = [] { return true; };
    g_displayChoiceSource.get = [](int32_t* f, int32_t* a, int32_t* d, int32_t* m) {
        *f = 0, *a = 1, *d = 2, *m = 3;
    };
    int cursorCalls = 0;
    GetDataHooks().showSystemCursor = [&](int32_t) { ++cursorCalls; };
    players.LoadSettings(&options);  // no file yet: the options keep their defaults
    EXPECT_EQ(players.GetHallOfFame().GetCount(), 5);
    EXPECT_EQ(cursorCalls, 0);
    players.AddPlayer("Eve");
    ASSERT_EQ(players.SaveSettings(&options), S_OK);
    g_displayChoiceSource.get = nullptr;
    EXPECT_EQ(beforeSave, 1);
    EXPECT_EQ(options.mode_, 3);
    EXPECT_EQ(folder.Read("settings.dat"), players.WriteSettings(&options));

    PlayerData loaded;
    OptionsRecord loadedOptions;
    loaded.LoadSettings(&loadedOptions);
    EXPECT_EQ(cursorCalls, 2);  // the new record's constructor, then its read
    EXPECT_EQ(loaded.GetPlayer(0)->name_, "Eve");
    EXPECT_EQ(loadedOptions.adapter_, 1);
    EXPECT_EQ(folder.FileCount(), 1u);  // no temporary file left behind
}

TEST(SettingsFile, AFailedSaveKeepsTheOldFile) {
    DataScope scope;
    Folder folder(scope);
    PlayerData players;
    players.AddPlayer("Old");
    ASSERT_EQ(players.SaveSettings(nullptr), S_OK);
    std::vector<uint8_t> before = folder.Read("settings.dat");

    // A file-size limit makes the write fail part-way, as a full disk would.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    players.AddPlayer("New");
    HRESULT result = players.SaveSettings(nullptr);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, E_FAIL);
    EXPECT_EQ(folder.Read("settings.dat"), before);
    EXPECT_EQ(folder.FileCount(), 1u);
}
