// A damaged settings.dat at the start: only players and records the game could have written are read back,
// the damaged file is kept byte for byte at once, the player is told once in a message box, and the next
// save writes a file that reads back whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file_problems.h"
#include "game/options_record.h"
#include "game/player_profile.h"
#include "game/settings_file.h"
#include "said_to_player.h"
#include "settings_test_support.h"
#include "temp_folder.h"

namespace {

using settings_test::kFirstHintsAt;
using settings_test::RandomBytes;
using settings_test::WithWord;

// Three players, level records with a record holder and a hall of fame with her score.
std::vector<uint8_t> ThreePlayers(DataScope& scope) {
    scope.SetCampaignLevels(4);
    OptionsRecord options;
    PlayerData players;
    players.ReadSettings(nullptr, 0, &options);
    players.FillLevelRecords();
    for (const char* name : {"Ann", "Bert", "Cleo"}) players.AddPlayer(name);
    players.SelectPlayer(2);
    players.UpdateLevelRecord(0, "Cleo", 40, 50, 900);
    players.InsertHallOfFameScore("Cleo", 2000, 0);
    return players.WriteSettings(&options);
}

std::vector<std::string> Names(const PlayerData& players) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < players.GetPlayerCount(); ++i) names.push_back(players.GetPlayer(i)->name_);
    return names;
}

// Nothing in the players that the game's own play could not have put there.
void ExpectOnlyWhatTheGameWrites(const PlayerData& players, const std::string& what) {
    for (int32_t i = 0; i < players.GetPlayerCount(); ++i)
        EXPECT_TRUE(IsPlayerName(players.GetPlayer(i)->name_)) << what << ": player " << i;
    EXPECT_GE(players.GetCurrentPlayerIndex(), -1) << what;
    EXPECT_LT(players.GetCurrentPlayerIndex(), std::max(players.GetPlayerCount(), 1)) << what;
    for (int32_t i = 0; i < players.GetLevelRecordCount(); ++i) {
        const LevelRecord* r = players.GetLevelRecord(i);
        for (const std::string* name : {&r->name1_, &r->name2_, &r->name3_})
            EXPECT_TRUE(IsPlayerName(*name)) << what << ": level record " << i;
    }
    for (int32_t i = 0; i < players.hallOfFame_.GetCount(); ++i) {
        std::string name = players.GetHallOfFameEntry(i)->name_;
        if (name.size() >= 2 && name.front() == kHallOfFameTag && name.back() == kHallOfFameTag)
            name = name.substr(1, name.size() - 2);
        EXPECT_TRUE(IsPlayerName(name)) << what << ": hall of fame " << i;
    }
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Where the first record name of a level nobody has played lies.
size_t FirstDefaultNameAt(const std::vector<uint8_t>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    return text.find(kDefaultRecordName);
}

// The bytes of a player's record with four campaign levels: her name, 20 flags, eight words, the list.
constexpr size_t ProfileBytes(size_t nameLength) {
    return 4 + nameLength + 4 * 28 + 4 + 8 * 4;
}
constexpr size_t kPlayersEnd = 4 + ProfileBytes(3) + ProfileBytes(4) + ProfileBytes(4);

}  // namespace

TEST(DamagedSettingsFile, OnlyWhatTheGameCouldHaveWrittenIsReadBackAndTheFileIsKeptAndSaidOnce) {
    DataScope scope;
    const std::vector<uint8_t> three = ThreePlayers(scope);
    std::vector<uint8_t> flippedName = three;
    // The length of a record holder's name 7 -> 9: "Marlene" and two bytes of the next length word.
    flippedName[FirstDefaultNameAt(three) - 4] = 9;
    const std::vector<uint8_t> cut(three.begin(), three.begin() + kPlayersEnd);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<std::string> players;
        int32_t current;
        const char* told;
    } cases[] = {
        {"37 random bytes", RandomBytes(37, 1), {}, -1, "No player could be read back from it."},
        {"4,096 random bytes", RandomBytes(4096, 2), {}, -1, "No player could be read back from it."},
        {"a huge player count in a whole file", WithWord(three, 0, 0x7FFFFFFF), {"Ann", "Bert", "Cleo"}, -1,
         "3 players were read back from it."},
        {"a flipped byte in a record holder's name length", flippedName, {"Ann", "Bert", "Cleo"}, 2,
         "3 players were read back from it."},
        {"the second player's hints word 7", WithWord(three, kFirstHintsAt + ProfileBytes(3) + 1, 7),
         {"Ann"}, -1, "1 player was read back from it."},
        {"cut after the players", cut, {"Ann", "Bert", "Cleo"}, -1, "3 players were read back from it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        scope.UseProgramFolder(folder.Path());
        folder.Put("settings.dat", std::string(c.bytes.begin(), c.bytes.end()));
        scope.SetCampaignLevels(0);  // the game reads its settings before its level lists

        SaidToPlayer said;
        OptionsRecord options;
        PlayerData players;
        players.LoadSettings(&options);
        EXPECT_EQ(Names(players), c.players);
        EXPECT_EQ(players.GetCurrentPlayerIndex(), c.current);
        ExpectOnlyWhatTheGameWrites(players, c.what);
        EXPECT_EQ(Bytes(folder.Get("settings.dat.bak")), c.bytes) << "kept byte for byte";

        scope.SetCampaignLevels(4);
        players.FillLevelRecords();
        ASSERT_EQ(players.SaveSettings(&options), S_OK);
        const std::vector<uint8_t> saved = Bytes(folder.Get("settings.dat"));
        PlayerData back;
        OptionsRecord backOptions;
        EXPECT_TRUE(back.ReadSettings(saved.data(), saved.size(), &backOptions)) << "the new file reads back whole";
        EXPECT_EQ(Names(back), c.players);
        ExpectOnlyWhatTheGameWrites(back, c.what);
        EXPECT_EQ(Bytes(folder.Get("settings.dat.bak")), c.bytes) << "the copy stays as it was";
        EXPECT_FALSE(std::filesystem::exists(folder / "settings.dat.2.bak")) << "one damaged file, one copy";

        ASSERT_EQ(said.Boxes().size(), 1u);
        EXPECT_EQ(said.Boxes()[0], "The players' file " + (folder / "settings.dat") +
                                       " was damaged. A copy of it is kept as " + (folder / "settings.dat.bak") +
                                       ". " + c.told);
        EXPECT_NE(said.StandardError().find("Quindle: " + said.Boxes()[0]), std::string::npos);
    }
}

// A whole file keeps what it holds as it is, also a name the game's name entry could not make.
TEST(DamagedSettingsFile, AWholeFileReadsAsItIs) {
    DataScope scope;
    PlayerData written;
    written.ReadSettings(nullptr, 0, nullptr);
    written.AddPlayer("");
    written.AddPlayer("tab\there");
    const std::vector<uint8_t> bytes = written.WriteSettings(nullptr);
    PlayerData players;
    EXPECT_TRUE(players.ReadSettings(bytes.data(), bytes.size(), nullptr));
    EXPECT_EQ(Names(players), (std::vector<std::string>{"", "tab\there"}));
    EXPECT_EQ(players.WriteSettings(nullptr), bytes);
}

// Every kept name taken: the file is left as it is and not saved over, and the player hears why.
TEST(DamagedSettingsFile, WithoutACopyTheFileIsLeftAsItIsAndSaidWhy) {
    DataScope scope;
    const std::vector<uint8_t> damaged = WithWord(ThreePlayers(scope), 0, 0x7FFFFFFF);
    TempFolder folder;
    scope.UseProgramFolder(folder.Path());
    folder.Put("settings.dat", std::string(damaged.begin(), damaged.end()));
    for (const std::string& name : KeptCopyNames("settings.dat")) folder.Put(name, "another damaged version");

    SaidToPlayer said;
    OptionsRecord options;
    PlayerData players;
    players.LoadSettings(&options);
    EXPECT_EQ(players.GetPlayerCount(), 3);
    EXPECT_EQ(players.SaveSettings(&options), E_FAIL);
    EXPECT_EQ(Bytes(folder.Get("settings.dat")), damaged);
    for (const std::string& name : KeptCopyNames("settings.dat"))
        EXPECT_EQ(folder.Get(name), "another damaged version") << name;
    ASSERT_GE(said.Boxes().size(), 1u);
    EXPECT_EQ(said.Boxes()[0], "The players' file " + (folder / "settings.dat") +
                                   " was damaged. Every name for a copy beside it is taken: settings.dat.bak, "
                                   "settings.dat.2.bak, settings.dat.3.bak, settings.dat.4.bak and "
                                   "settings.dat.5.bak. Moving one of those files out of the folder frees its name "
                                   "for the copy. Until then it is left as it is and not saved over. 3 players were "
                                   "read back from it.");
}

// The name entry and the damaged file share one rule.
TEST(DamagedSettingsFile, APlayerNameIsOneTheNameEntryCanMake) {
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {"Ann", true},           {"Zo\xEB", true},  // Windows-1252, as the game's texts
        {"", false},             {std::string("a\0b", 3), false}, {"tab\there", false},
        {"del\x7F", false},      {std::string(99, 'x'), true},    {std::string(100, 'x'), false},
        {"\x7F" "Ann\x7F", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPlayerName(c.name), c.valid) << c.name;
}

// A named pipe or a link to an endless device in settings.dat's place is refused at once (the suite runs
// under a time limit: a read that waited or never ended fails it), and is never replaced: it cannot be kept.
TEST(HostileSettingsFiles, APipeOrAnEndlessDeviceIsRefusedAtOnceAndLeftInPlace) {
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a named pipe" : "a link to /dev/zero");
        DataScope scope;
        TempFolder folder;
        scope.UseProgramFolder(folder.Path());
        const std::string file = folder / "settings.dat";
        if (pipe)
            ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
        else
            std::filesystem::create_symlink("/dev/zero", file);

        SaidToPlayer said;
        OptionsRecord options;
        PlayerData players;
        players.LoadSettings(&options);
        EXPECT_EQ(players.GetPlayerCount(), 0);
        players.AddPlayer("Ann");
        EXPECT_EQ(players.SaveSettings(&options), E_FAIL);
        const std::filesystem::file_status status = std::filesystem::symlink_status(file);
        EXPECT_EQ(status.type(), pipe ? std::filesystem::file_type::fifo : std::filesystem::file_type::symlink);
        for (const std::string& name : KeptCopyNames("settings.dat"))
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / name))) << name;
        ASSERT_EQ(said.Boxes().size(), 1u);
        EXPECT_NE(said.Boxes()[0].find("the file already there cannot be read, so no copy of it can be kept before "
                                       "it is replaced"),
                  std::string::npos)
            << said.Boxes()[0];
    }
}
