#include "game/settings_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <random>
#include <utility>

#include "app/recording_game.h"
#include "base/file_problems.h"
#include "base/log.h"
#include "base/services.h"
#include "game/options_record.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "data_test_support.h"
#include "said_to_player.h"
#include "settings_test_support.h"
#include "temp_folder.h"

using settings_test::kFirstHintsAt;
using settings_test::PlayedSettings;
using settings_test::RandomBytes;
using settings_test::WithWord;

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

// The game writes no current player or one of the list: one past its end is damage, and means none.
TEST(SettingsFile, CurrentPlayerPastTheEndMeansNone) {
    DataScope scope;
    PlayerData players;
    players.ReadSettings(nullptr, 0, nullptr);
    players.AddPlayer("Solo");
    players.currentPlayer_ = 3;
    std::vector<uint8_t> bytes = players.WriteSettings(nullptr);
    PlayerData back;
    EXPECT_FALSE(back.ReadSettings(bytes.data(), bytes.size(), nullptr));
    EXPECT_EQ(back.GetPlayerCount(), 1);
    EXPECT_EQ(back.GetCurrentPlayerIndex(), -1);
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
        // A profile cut after its name is none the game wrote: not read back.
        {"huge profile count", {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 'Z'}, 0, -1, 5},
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
    // The game holds these player data and a running level; the GUI holds a top-level control.
    RecordingGame game;
    game.game.SetPlayerData(&players);
    game.SetHasLevel(true);
    GuiManager gui;
    GuiControlDesc top("Top");
    gui.AddTopLevel(new GuiControl(&top));
    GetServices().gui = &gui;
    GetServices().displayChoice.get = [](int32_t* f, int32_t* a, int32_t* d, int32_t* m) {
        *f = 0, *a = 1, *d = 1, *m = 3;  // windowed, on the second adapter's reference device
    };
    int cursorCalls = 0;
    GetDataHooks().showSystemCursor = [&](int32_t) { ++cursorCalls; };
    players.LoadSettings(&options);  // no file yet: the options keep their defaults
    EXPECT_EQ(players.GetHallOfFame().GetCount(), 5);
    EXPECT_EQ(cursorCalls, 0);
    players.AddPlayer("Eve");
    ASSERT_EQ(players.SaveSettings(&options), S_OK);
    GetServices().displayChoice.get = nullptr;
    GetServices().gui = nullptr;
    EXPECT_EQ(game.Count("level settings saved"), 1);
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
    SaidToPlayer said;
    HRESULT result = players.SaveSettings(nullptr);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, E_FAIL);
    EXPECT_EQ(folder.Read("settings.dat"), before);
    EXPECT_EQ(folder.FileCount(), 1u);
    ASSERT_EQ(said.Boxes().size(), 1u);
    EXPECT_EQ(said.Boxes()[0], "The players' progress could not be saved to " + (folder.temp / "settings.dat") +
                                   ": File too large. The file already there is left as it was; the game goes on.");
    EXPECT_NE(said.StandardError().find("Quindle: " + said.Boxes()[0]), std::string::npos);
}

// A save that cannot be written says so to the player, with the file and the reason, on standard error and
// in the log, as a shop that cannot be saved does; the callers go on regardless.
TEST(SettingsFile, AFailedSaveIsSaid) {
    DataScope scope;
    const struct {
        const char* what;
        const char* damagedFile;  // a settings.dat that reads back damaged, or none
        const char* why;
    } cases[] = {{"a folder in the file's place", nullptr,
                  "what stood there at the start (it is a folder, not a file) is left as it is, and this run's "
                  "progress is not saved over it; the game goes on."},
                 {"a damaged file that cannot be kept", "damaged",
                  "the file already there is damaged, and it is replaced only once a copy of it is kept. Every name "
                  "for a copy beside it is taken: settings.dat.bak, settings.dat.2.bak, settings.dat.3.bak, "
                  "settings.dat.4.bak and settings.dat.5.bak. Moving one of those files out of the folder frees its "
                  "name for the copy. Until then the file is left as it was; the game goes on."}};
    for (const auto& c : cases) {
        Folder folder(scope);
        // A folder that holds a file cannot be renamed over.
        const std::filesystem::path home = folder.temp.Path();
        if (c.damagedFile) {
            folder.temp.Put("settings.dat", c.damagedFile);
            for (const std::string& name : KeptCopyNames("settings.dat"))
                std::filesystem::create_directories(home / name / "inside");
        } else {
            std::filesystem::create_directories(home / "settings.dat" / "inside");
        }
        Log log;
        Log* programLog = std::exchange(g_log, &log);
        ASSERT_EQ(log.Open((folder.temp / "log.txt").c_str()), 1);

        OptionsRecord options;
        PlayerData players;
        players.LoadSettings(&options);  // a damaged file is said here already
        const size_t logBefore = folder.temp.Get("log.txt").size();
        players.AddPlayer("Ann");
        SaidToPlayer said;
        EXPECT_EQ(players.SaveSettings(&options), E_FAIL) << c.what;
        ASSERT_EQ(said.Boxes().size(), 1u) << c.what;
        EXPECT_EQ(said.Boxes()[0],
                  "The players' progress could not be saved to " + (folder.temp / "settings.dat") + ": " + c.why)
            << c.what;
        EXPECT_NE(said.StandardError().find(said.Boxes()[0]), std::string::npos) << c.what;

        const std::string logged = folder.temp.Get("log.txt").substr(logBefore);
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << c.what << ": " << logged;
        EXPECT_NE(logged.find("settings.dat"), std::string::npos) << c.what << ": " << logged;
        if (c.damagedFile) {
            EXPECT_EQ(folder.temp.Get("settings.dat"), c.damagedFile) << c.what;
        }
        // What is in the way, and the log.
        EXPECT_EQ(folder.FileCount(), c.damagedFile ? 2u + KeptCopyNames("settings.dat").size() : 2u) << c.what;
        log.Close();
        g_log = programLog;
    }
}


// A settings file that is there but cannot be opened (a link that leads through a regular file, which no user
// can follow, root included) starts the game with no player, said at once, and the save at the end leaves it
// as it was: every player's progress may be behind it.
TEST(SettingsFile, AFileThatCannotBeReadIsNeverReplaced) {
    DataScope scope;
    Folder folder(scope);
    const std::filesystem::path home = folder.temp.Path();
    const std::filesystem::path target = PutLinkThroughARegularFile(home, home / "settings.dat");
    os::ForgetListings();

    SaidToPlayer said;
    OptionsRecord options;
    PlayerData players;
    players.LoadSettings(&options);
    EXPECT_EQ(players.GetPlayerCount(), 0);
    players.AddPlayer("New");
    EXPECT_EQ(players.SaveSettings(&options), E_FAIL);

    EXPECT_TRUE(std::filesystem::is_symlink(home / "settings.dat")) << "not replaced";
    EXPECT_EQ(std::filesystem::read_symlink(home / "settings.dat"), target);
    EXPECT_EQ(folder.FileCount(), 2u);
    ASSERT_EQ(said.Boxes().size(), 1u);
    EXPECT_EQ(said.Boxes()[0], "The players' file " + (home / "settings.dat").string() + " is a symbolic link to " +
                                   target.string() +
                                   ", which leads to nothing. It is left as it is, and this run's progress is not "
                                   "saved over it.");
}

// A settings file far larger than any the game writes holds no players: it is not read, it is kept byte for
// byte at once, and the player is told.
TEST(SettingsFile, AFileFarLargerThanAnyTheGameWritesIsKeptAndNotRead) {
    DataScope scope;
    const std::vector<uint8_t> played = PlayedSettings(scope);
    std::vector<uint8_t> huge;
    while (huge.size() <= kMaxSettingsBytes) huge.insert(huge.end(), played.begin(), played.end());
    Folder folder(scope);
    folder.temp.Put("settings.dat", std::string(huge.begin(), huge.end()));

    SaidToPlayer said;
    OptionsRecord options;
    PlayerData players;
    players.LoadSettings(&options);
    EXPECT_EQ(players.GetPlayerCount(), 0);
    EXPECT_EQ(folder.Read("settings.dat.bak"), huge);
    ASSERT_EQ(players.SaveSettings(&options), S_OK);
    EXPECT_EQ(folder.Read("settings.dat.bak"), huge);
    EXPECT_LT(folder.Read("settings.dat").size(), played.size());
    ASSERT_EQ(said.Boxes().size(), 1u);
    EXPECT_EQ(said.Boxes()[0], "The players' file " + (folder.temp / "settings.dat") +
                                   " was damaged. A copy of it is kept as " + (folder.temp / "settings.dat.bak") +
                                   ". No player could be read back from it.");
}

TEST(SettingsFile, ADamagedFileIsKeptBesideTheNewOneAtTheFirstSave) {
    DataScope scope;
    const std::vector<uint8_t> played = PlayedSettings(scope);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"cut to 100 bytes", std::vector<uint8_t>(played.begin(), played.begin() + 100)},
        {"random bytes", RandomBytes(700)},
        {"huge profile count", WithWord(played, 0, 0x7FFFFFFF)},
        {"hints of 7", WithWord(played, kFirstHintsAt, 7)},
        {"a byte after the trailer",
         [&] {
             std::vector<uint8_t> longer = played;
             longer.push_back(0);
             return longer;
         }()},
    };
    for (const auto& c : cases) {
        Folder folder(scope);
        folder.temp.Put("settings.dat", std::string(c.bytes.begin(), c.bytes.end()));
        folder.temp.Put("settings.dat.bak", "an older backup");
        Log log;
        Log* programLog = std::exchange(g_log, &log);  // the program's own log exists already
        ASSERT_EQ(log.Open((folder.temp / "log.txt").c_str()), 1);
        const size_t logBefore = folder.temp.Get("log.txt").size();

        OptionsRecord options;
        PlayerData players;
        SaidToPlayer said;
        players.LoadSettings(&options);                             // start: kept and said at once
        EXPECT_EQ(folder.Read("settings.dat.2.bak"), c.bytes) << c.what;
        ASSERT_EQ(players.SaveSettings(&options), S_OK) << c.what;  // close
        EXPECT_EQ(folder.temp.Get("settings.dat.bak"), "an older backup") << c.what;
        EXPECT_EQ(folder.Read("settings.dat.2.bak"), c.bytes) << c.what;
        ASSERT_EQ(said.Boxes().size(), 1u) << c.what;
        EXPECT_NE(said.StandardError().find("Quindle: The players' file " + (folder.temp / "settings.dat") +
                                            " was damaged. A copy of it is kept as " +
                                            (folder.temp / "settings.dat.2.bak") + "."),
                  std::string::npos)
            << c.what;
        std::vector<uint8_t> saved = folder.Read("settings.dat");
        PlayerData back;
        OptionsRecord backOptions;
        EXPECT_TRUE(back.ReadSettings(saved.data(), saved.size(), &backOptions)) << c.what;
        EXPECT_EQ(back.WriteSettings(&backOptions), saved) << c.what;

        std::string logged = folder.temp.Get("log.txt").substr(logBefore);
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << c.what << ": " << logged;
        EXPECT_NE(logged.find("settings.dat.2.bak"), std::string::npos) << c.what;

        // Later saves replace the new file only; the copies stay as they are.
        players.AddPlayer("Later");
        ASSERT_EQ(players.SaveSettings(&options), S_OK) << c.what;
        EXPECT_EQ(folder.Read("settings.dat.2.bak"), c.bytes) << c.what;
        EXPECT_EQ(folder.FileCount(), 4u) << c.what;  // the file, the two copies and the log
        log.Close();
        g_log = programLog;
    }
}

TEST(SettingsFile, SoundAndEmptyFilesLeaveNoBackup) {
    DataScope scope;
    const std::vector<uint8_t> played = PlayedSettings(scope);
    for (const std::vector<uint8_t>& bytes : {played, std::vector<uint8_t>{}}) {
        Folder folder(scope);
        folder.temp.Put("settings.dat", std::string(bytes.begin(), bytes.end()));
        OptionsRecord options;
        PlayerData players;
        players.LoadSettings(&options);
        ASSERT_EQ(players.SaveSettings(&options), S_OK);
        EXPECT_EQ(folder.FileCount(), 1u) << bytes.size() << " bytes";
        if (!bytes.empty()) {
            EXPECT_EQ(folder.Read("settings.dat"), bytes) << "saved unchanged";
        }
    }
}

TEST(SettingsFile, OnOffWordsReadAsZeroOrOne) {
    DataScope scope;
    const std::vector<uint8_t> played = PlayedSettings(scope);
    const size_t optionsAt = played.size() - kSettingsTrailerSize - OptionsRecord::kFileSize;
    const struct {
        const char* what;
        size_t at;
        uint32_t word;
        bool whole;
    } cases[] = {
        {"hints 1", kFirstHintsAt, 1, true},
        {"hints 0", kFirstHintsAt, 0, true},
        {"hints -1", kFirstHintsAt, 0xFFFFFFFF, false},
        {"advance flag 9", kFirstHintsAt - 16, 9, false},
        {"custom cursor 2", optionsAt + 24, 2, false},
        {"extra flag 7", optionsAt + 28, 7, false},
        {"music volume 3.0", optionsAt + 16, 0x40400000, false},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = WithWord(played, c.at, c.word);
        OptionsRecord options;
        PlayerData players;
        EXPECT_EQ(players.ReadSettings(bytes.data(), bytes.size(), &options), c.whole) << c.what;
        // A player whose record holds a word the game never writes is not read back from the file; her
        // record read alone reads it as 0 or 1.
        const bool annDamaged = !c.whole && c.at < optionsAt;
        EXPECT_EQ(players.GetPlayerCount(), annDamaged ? 0 : 2) << c.what;
        PlayerProfile ann;
        ByteReader record(bytes.data() + 4, bytes.size() - 4);
        ann.Read(&record);
        EXPECT_EQ(record.HadBadValue(), annDamaged) << c.what;
        for (int32_t flag : {ann.hints_, ann.advanceFlag_, ann.advanceFlag2_, ann.tabsNotice_,
                             options.customCursor_, options.extraFlag_})
            EXPECT_TRUE(flag == 0 || flag == 1) << c.what << ": " << flag;
        EXPECT_EQ(ann.hints_, c.word == 0 && c.at == kFirstHintsAt ? 0 : 1) << c.what;
        EXPECT_LE(options.musicVolume_, 1.0f) << c.what;
    }
}

// The level counter names a campaign level. A negative one is never written and reads as the first level, nor
// is one past the longest campaign the level lists can hold; one past this campaign can only be told once the
// level lists are read, after the settings, and reads as the last level from then on.
TEST(SettingsFile, ALevelCounterOutsideTheCampaignReadsAsItsNearestLevel) {
    DataScope scope;
    const std::vector<uint8_t> played = PlayedSettings(scope);  // four campaign levels
    constexpr size_t kFirstCounterAt = kFirstHintsAt - 4 * 6;
    const struct {
        uint32_t word;
        int32_t beforeLists, afterLists;
        bool whole;
    } cases[] = {
        {2, 2, 2, true},
        {0xFFFFFFFF, 0, 0, false},
        {0x80000000, 0, 0, false},
        {4, 4, 3, true},
        {99, 99, 3, true},
        {100, 100, 3, false},
        {0x7FFFFFFF, INT32_MAX, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const std::vector<uint8_t> bytes = WithWord(played, kFirstCounterAt, c.word);
        scope.SetCampaignLevels(0);
        PlayerData players;
        EXPECT_EQ(players.ReadSettings(bytes.data(), bytes.size(), nullptr), c.whole);
        // A counter the game never writes: that player is not read back from the file.
        EXPECT_EQ(players.GetPlayerCount(), c.whole ? 2 : 0);
        PlayerProfile ann;
        ByteReader record(bytes.data() + 4, bytes.size() - 4);
        EXPECT_EQ(ann.Read(&record), S_OK);
        EXPECT_EQ(ann.levelCounter_, c.beforeLists);
        scope.SetCampaignLevels(4);
        ann.SyncLevelLists();
        EXPECT_EQ(ann.levelCounter_, c.afterLists);
    }
}
