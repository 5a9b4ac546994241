// A damaged settings.dat at the start: only players and records the game could have written are read back,
// the damaged file is kept byte for byte at once, the player is told once in a message box, and the next
// save writes a file that reads back whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file_problems.h"
#include "game/options_record.h"
#include "game/player_profile.h"
#include "game/settings_file.h"
#include "gui/gui_edit_box.h"
#include "said_to_player.h"
#include "settings_test_support.h"
#include "temp_folder.h"

namespace {

using settings_test::kFirstHintsAt;
using settings_test::RandomBytes;
using settings_test::WithWord;

// Options with a display choice.
OptionsRecord Chosen(int32_t fullscreen, int32_t adapter, int32_t device, int32_t mode) {
    OptionsRecord options;
    options.fullscreen_ = fullscreen;
    options.adapter_ = adapter;
    options.device_ = device;
    options.mode_ = mode;
    return options;
}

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

// Two players, the second current and half-way through a campaign of four levels, as the game writes them.
std::vector<uint8_t> TwoPlayers(DataScope& scope, PlayerData& players, OptionsRecord& options) {
    scope.SetCampaignLevels(4);
    players.ReadSettings(nullptr, 0, &options);
    players.FillLevelRecords();
    players.AddPlayer("Ann");
    players.SelectPlayer(players.AddPlayer("Bert"));
    PlayerProfile& bert = *players.GetPlayer(1);
    bert.RecordWin();
    bert.RecordWin();
    bert.freePlaySlot_ = 9;
    bert.reviewLevel_ = 1;
    bert.hints_ = 0;
    players.UpdateLevelRecord(0, "Bert", 40, 50, 900);
    options = Chosen(0, 0, 1, 7);
    return players.WriteSettings(&options);
}

PlayerProfile& Bert(PlayerData& players) { return *players.GetPlayer(1); }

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

// A whole file with one value the game never writes is damaged all the same: it is kept byte for byte, read up
// to the record that holds the value, said once, and the next save writes only what the game writes.
TEST(DamagedSettingsFile, AWholeFileWithAValueTheGameNeverWritesIsDamaged) {
    using P = PlayerData;
    using O = OptionsRecord;
    const struct {
        const char* what;
        void (*change)(PlayerData&, OptionsRecord&);
        std::vector<std::string> players;  // read back
        int32_t current;
        int32_t levelRecords;  // read back, of 4
    } cases[] = {
        {"an empty name", [](P& p, O&) { Bert(p).name_ = ""; }, {"Ann"}, -1, 0},
        {"a control byte", [](P& p, O&) { Bert(p).name_ = "tab\there"; }, {"Ann"}, -1, 0},
        {"DEL", [](P& p, O&) { Bert(p).name_ = "bb\x7F"; }, {"Ann"}, -1, 0},
        {"a zero byte", [](P& p, O&) { Bert(p).name_ = std::string("b\0b", 3); }, {"Ann"}, -1, 0},
        {"a name of 100 bytes", [](P& p, O&) { Bert(p).name_ = std::string(100, 'b'); }, {"Ann"}, -1, 0},
        {"an undefined code-page byte", [](P& p, O&) { Bert(p).name_ = "B\x9D" "rt"; }, {"Ann"}, -1, 0},
        {"a name taken twice", [](P& p, O&) { Bert(p).name_ = "Ann"; }, {"Ann"}, -1, 0},
        {"the current player out of range", [](P& p, O&) { p.currentPlayer_ = 2; }, {"Ann", "Bert"}, -1, 0},
        {"a negative free-play slot", [](P& p, O&) { Bert(p).freePlaySlot_ = -1; }, {"Ann"}, -1, 0},
        {"free-play slot 0x7FFFFFFF", [](P& p, O&) { Bert(p).freePlaySlot_ = 0x7FFFFFFF; }, {"Ann"}, -1, 0},
        {"free-play slot 10", [](P& p, O&) { Bert(p).freePlaySlot_ = 10; }, {"Ann"}, -1, 0},
        {"review level -123456", [](P& p, O&) { Bert(p).reviewLevel_ = -123456; }, {"Ann"}, -1, 0},
        {"level counter 100", [](P& p, O&) { Bert(p).levelCounter_ = 100; }, {"Ann"}, -1, 0},
        {"flag word 987654", [](P& p, O&) { Bert(p).flags_[19] = 987654; }, {"Ann"}, -1, 0},
        {"hints 2", [](P& p, O&) { Bert(p).hints_ = 2; }, {"Ann"}, -1, 0},
        {"reserved word 1", [](P& p, O&) { Bert(p).reserved_ = 1; }, {"Ann"}, -1, 0},
        {"101 level pairs",
         [](P& p, O&) {
             Bert(p).done_.resize(101);
             Bert(p).open_.resize(101);
         },
         {"Ann"}, -1, 0},
        {"the first level closed", [](P& p, O&) { Bert(p).open_[0] = 0; }, {"Ann"}, -1, 0},
        {"a level won but not open", [](P& p, O&) { Bert(p).open_[1] = 0; }, {"Ann"}, -1, 0},
        {"a level record value -2", [](P& p, O&) { p.GetLevelRecord(2)->value3_ = -2; }, {"Ann", "Bert"}, 1, 2},
        {"an escape in a record name", [](P& p, O&) { p.GetLevelRecord(3)->name1_ = "bb\x1B[7m"; }, {"Ann", "Bert"},
         1, 3},
        {"101 level records",
         [](P& p, O&) {
             while (p.GetLevelRecordCount() < 101) p.levelRecords_.push_back(std::make_unique<LevelRecord>());
         },
         {"Ann", "Bert"}, 1, 0},
        {"eight hall-of-fame entries",
         [](P& p, O&) {
             for (int i = 0; i < 3; ++i) {
                 p.hallOfFame_.entries_.push_back(std::make_unique<HallOfFameEntry>());
                 p.hallOfFame_.entries_.back()->name_ = "Ann";
             }
         },
         {"Ann", "Bert"}, 1, 4},
        {"a score above the one before it", [](P& p, O&) { p.GetHallOfFameEntry(3)->score_ = 20000; },
         {"Ann", "Bert"}, 1, 4},
        {"a negative score", [](P& p, O&) { p.GetHallOfFameEntry(4)->score_ = -1; }, {"Ann", "Bert"}, 1, 4},
        {"full screen 254", [](P&, O& o) { o.fullscreen_ = 254; }, {"Ann", "Bert"}, 1, 4},
        {"a third device", [](P&, O& o) { o = Chosen(1, 0, 2, 0); }, {"Ann", "Bert"}, 1, 4},
        {"a negative mode", [](P&, O& o) { o = Chosen(1, 0, 0, -5); }, {"Ann", "Bert"}, 1, 4},
    };
    DataScope scope;
    {
        PlayerData written;
        OptionsRecord options;
        const std::vector<uint8_t> good = TwoPlayers(scope, written, options);
        PlayerData whole;
        ASSERT_TRUE(whole.ReadSettings(good.data(), good.size(), nullptr)) << "unchanged, the file reads whole";
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData written;
        OptionsRecord writtenOptions;
        TwoPlayers(scope, written, writtenOptions);
        c.change(written, writtenOptions);
        const std::vector<uint8_t> bytes = written.WriteSettings(&writtenOptions);
        TempFolder folder;
        scope.UseProgramFolder(folder.Path());
        folder.Put("settings.dat", std::string(bytes.begin(), bytes.end()));
        scope.SetCampaignLevels(0);  // the game reads its settings before its level lists

        SaidToPlayer said;
        OptionsRecord options;
        PlayerData players;
        players.LoadSettings(&options);
        EXPECT_EQ(Names(players), c.players);
        EXPECT_EQ(players.GetCurrentPlayerIndex(), c.current);
        EXPECT_EQ(players.GetLevelRecordCount(), c.levelRecords);
        EXPECT_EQ(players.hallOfFame_.GetCount(), kHallOfFameSize);
        EXPECT_EQ(options.fullscreen_, -1) << "the options are those of a first start";
        ExpectOnlyWhatTheGameWrites(players, c.what);
        EXPECT_EQ(Bytes(folder.Get("settings.dat.bak")), bytes) << "kept byte for byte";
        const std::string head = "The players' file " + (folder / "settings.dat") + " was damaged. A copy";
        EXPECT_EQ(said.Boxes().size(), 1u);
        if (!said.Boxes().empty()) EXPECT_EQ(said.Boxes()[0].rfind(head, 0), 0u) << said.Boxes()[0];

        scope.SetCampaignLevels(4);
        players.FillLevelRecords();
        EXPECT_EQ(players.SaveSettings(&options), S_OK);
        const std::vector<uint8_t> saved = Bytes(folder.Get("settings.dat"));
        PlayerData back;
        EXPECT_TRUE(back.ReadSettings(saved.data(), saved.size(), nullptr)) << "the new file reads whole";
        EXPECT_EQ(said.Boxes().size(), 1u);
    }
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
    {
        const ClosingSaves closing;
        EXPECT_EQ(players.SaveSettings(&options), E_FAIL);
    }
    EXPECT_EQ(Bytes(folder.Get("settings.dat")), damaged);
    for (const std::string& name : KeptCopyNames("settings.dat"))
        EXPECT_EQ(folder.Get(name), "another damaged version") << name;
    // Said once, at the start: the saves that follow fail for the same reason.
    ASSERT_EQ(said.Boxes().size(), 1u);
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
        {"\x7F" "Ann\x7F", false}, {"\x80\x8E\x9F", true},  // the euro sign, Z and Y with their marks
        {"B\x81", false},       {"B\x8D", false},               {"B\x8F", false},
        {"B\x90", false},       {"B\x9D", false},  // the five bytes the code page leaves undefined
    };
    for (const auto& c : cases) EXPECT_EQ(IsPlayerName(c.name), c.valid) << c.name;
    // One rule: a name is of the characters the name field types, and the field types no other.
    for (int byte = 1; byte < 256; ++byte) {
        const auto character = static_cast<uint8_t>(byte);
        EXPECT_EQ(IsPlayerName(std::string(1, static_cast<char>(byte))), IsEditBoxCharacter(character)) << byte;
    }
}

// A settings.dat that is there but cannot be read is said at the start, once, with the reason, and left as it
// is all the run: no save replaces it, also not once it reads, and nothing calls it damaged. A pipe or a link
// to an endless device is refused at once (the suite runs under a time limit: a read that waited or never
// ended fails it). Root reads what permissions forbid, so those reasons come from a stand-in reader.
TEST(UnreadableSettingsFile, IsSaidAtTheStartOnceAndLeftAsItIsAllTheRun) {
    enum class Put { kFolder, kPipe, kLinkToDevice, kLinkToFolder, kDanglingLink, kLinkThroughAFile, kFile };
    const struct {
        const char* what;
        Put put;
        int error;         // what the stand-in reader says of the file
        std::string said;  // after "The players' file PATH "
    } cases[] = {
        {"a folder", Put::kFolder, 0, "is a folder, not a file"},
        {"a named pipe", Put::kPipe, 0, "is a named pipe, not a file"},
        {"a link to /dev/zero", Put::kLinkToDevice, 0, "is a symbolic link to /dev/zero, a device, not a file"},
        {"a link to a folder", Put::kLinkToFolder, 0, "is a symbolic link to players, a folder, not a file"},
        {"a link to nothing", Put::kDanglingLink, 0, "is a symbolic link to gone.dat, which leads to nothing"},
        {"a link through a file", Put::kLinkThroughAFile, 0, "/notes.txt/settings.dat, which leads to nothing"},
        {"permission denied", Put::kFile, EACCES, "cannot be read: Permission denied"},
        {"an input/output error", Put::kFile, EIO, "cannot be read: Input/output error"},
    };
    const std::string settings = "a players' file that reads later";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DataScope scope;
        TempFolder folder;
        scope.UseProgramFolder(folder.Path());
        const std::string file = folder / "settings.dat";
        switch (c.put) {
            case Put::kFolder:
                std::filesystem::create_directory(file);
                folder.Put("settings.dat/inside", "a file in the folder");
                break;
            case Put::kPipe:
                ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
                break;
            case Put::kLinkToDevice:
                std::filesystem::create_symlink("/dev/zero", file);
                break;
            case Put::kLinkToFolder:
                std::filesystem::create_directory(folder / "players");
                std::filesystem::create_symlink("players", file);
                break;
            case Put::kDanglingLink:
                std::filesystem::create_symlink("gone.dat", file);
                break;
            case Put::kLinkThroughAFile:
                PutLinkThroughARegularFile(folder.Path(), file);
                break;
            case Put::kFile:
                folder.Put("settings.dat", settings);
                SetSettingsReaderForTest([error = c.error](const std::string&, size_t) {
                    os::FileBytes refused;
                    refused.refusal = os::ReadRefusal::kReadFailed;
                    refused.error = error;
                    return refused;
                });
                break;
        }
        const std::filesystem::file_type type = std::filesystem::symlink_status(file).type();

        SaidToPlayer said;
        OptionsRecord options;
        PlayerData players;
        players.LoadSettings(&options);
        SetSettingsReaderForTest(nullptr);  // the file reads from now on
        EXPECT_EQ(players.GetPlayerCount(), 0);
        ASSERT_EQ(said.Boxes().size(), 1u) << "said at the start";
        const std::string& box = said.Boxes()[0];
        EXPECT_EQ(box.rfind("The players' file " + file + " ", 0), 0u) << box;
        EXPECT_NE(box.find(c.said + ". It is left as it is, and this run's progress is not saved over it."),
                  std::string::npos)
            << box;

        players.AddPlayer("Ann");
        EXPECT_EQ(players.SaveSettings(&options), E_FAIL);
        {
            const ClosingSaves closing;
            EXPECT_EQ(players.SaveSettings(&options), E_FAIL);
        }
        EXPECT_EQ(said.Boxes().size(), 1u) << "said once";
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), type);
        if (c.put == Put::kFile) EXPECT_EQ(folder.Get("settings.dat"), settings) << "byte for byte";
        if (c.put == Put::kFolder) EXPECT_EQ(folder.Get("settings.dat/inside"), "a file in the folder");
        for (const std::string& name : KeptCopyNames("settings.dat"))
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / name))) << name;
        const std::string& err = said.StandardError();
        EXPECT_EQ(err.find("damaged"), std::string::npos) << err;
        EXPECT_NE(err.find(c.said + ") is left as it is, and this run's progress is not saved over it; the game "
                                    "closes without this save."),
                  std::string::npos)
            << err;
    }
}
