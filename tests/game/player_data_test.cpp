/*
 * Checks player profiles, the player list, level records and the hall of fame: how a profile takes
 * its level lists from the campaign and reads back from bytes, how the list adds, selects and
 * deletes players and removes their save files, and how scores enter the five seeded hall-of-fame
 * entries. All but the hall-of-fame tests open a DataScope first and call SetCampaignLevels before
 * making profiles, since a profile's level lists take their length from the campaign. File tests
 * add a scratch program folder, so deletions only ever touch temporary files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/recording_game.h"
#include "base/file_problems.h"
#include "game/options_record.h"
#include "data_test_support.h"
#include "game/save_names.h"
#include "game/settings_file.h"
#include "temp_folder.h"

namespace {

// Wraps a name in the same byte on both sides, the form TagName gives a hall-of-fame name;
// SeedAndTag checks that the seeded names carry kHallOfFameTag at both ends.
std::string Tagged(const std::string& name) {
    return "\x7F" + name + "\x7F";
}

// A scratch program folder with a saves folder, for the file tests.
struct SaveFolder {
    // The saves subfolder is made before the scope is pointed at the scratch folder, so paths such
    // as "saves/a_0.qvn" land inside it.
    explicit SaveFolder(DataScope& scope) {
        std::filesystem::create_directories(temp.Path() + "/saves");
        scope.UseProgramFolder(temp.Path());
    }
    // Each one-byte file is followed by os::ForgetListings, as is the folder reset between cases
    // further down, so a later deletion works from listings that include it.
    void Touch(const std::string& relative) {
        temp.Put(relative, "x");
        os::ForgetListings();
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(temp / relative); }
    TempFolder temp;
};

}  // namespace

// With 12 campaign levels a new profile has twelve zeros in done_, and only the first level is
// open; hints start at 1 and flag 19 is set. With no campaign levels, and a null name, both lists
// stay empty, and SyncLevelLists returns 0 and leaves them empty.
TEST(PlayerProfile, NewProfilesFollowTheCampaign) {
    DataScope scope;
    scope.SetCampaignLevels(12);
    PlayerProfile p("Ann");
    EXPECT_EQ(p.name_, "Ann");
    EXPECT_EQ(p.done_, std::vector<int32_t>(12, 0));
    ASSERT_EQ(p.open_.size(), 12u);
    EXPECT_EQ(p.open_[0], 1);
    EXPECT_EQ(p.open_[1], 0);
    EXPECT_EQ(p.hints_, 1);
    EXPECT_EQ(p.flags_[19], 1);

    scope.SetCampaignLevels(0);  // settings are read before the level lists
    PlayerProfile early(nullptr);
    EXPECT_TRUE(early.done_.empty());
    EXPECT_TRUE(early.open_.empty());
    EXPECT_EQ(early.SyncLevelLists(), 0);
    EXPECT_TRUE(early.open_.empty());
}

TEST(PlayerProfile, ReadPadsListsAndMissingFlagsReadAsOne) {
    DataScope scope;
    scope.SetCampaignLevels(12);
    ByteWriter w;
    w.String("Bob");
    for (int i = 0; i < 20; ++i) w.I32(i == 4 ? 0 : 1);
    // Eight words, in the order the checks below read them: counter 2, three more words, tabs
    // notice 0, review level 3, hints 0 and reserved 9.
    for (int32_t v : {2, 1, 1, 1, 0, 3, 0, 9}) w.I32(v);
    // The three stored levels read as done/open pairs, (1,0), (1,1) and (0,1), giving done 1,1,0
    // and open 0,1,1. Yet open_ reads 1,1,1, so the first level ends open, and both lists are
    // padded with zeros to the campaign's 12.
    w.I32(3);
    for (int32_t v : {1, 0, 1, 1, 0, 1}) w.I32(v);
    ByteReader r(w.Bytes());
    PlayerProfile p;
    ASSERT_EQ(p.Read(&r), S_OK);
    EXPECT_EQ(p.name_, "Bob");
    EXPECT_EQ(p.flags_[4], 0);
    EXPECT_EQ(p.levelCounter_, 2);
    EXPECT_EQ(p.tabsNotice_, 0);
    EXPECT_EQ(p.reviewLevel_, 3);
    EXPECT_EQ(p.hints_, 0);
    EXPECT_EQ(p.reserved_, 9);
    EXPECT_EQ(p.done_, (std::vector<int32_t>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.open_, (std::vector<int32_t>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Writing the padded profile and reading it into a fresh one gives the same lists.
    ByteWriter back;
    p.Write(&back);
    ByteReader again(back.Bytes());
    PlayerProfile q;
    q.Read(&again);
    EXPECT_EQ(q.done_, p.done_);
    EXPECT_EQ(q.open_, p.open_);

    // Cut inside the flags: the rest of the flags stay 1.
    std::vector<uint8_t> cut(w.Bytes().begin(), w.Bytes().begin() + 7 + 4 * 3);
    // 7 + 4 * 3 keeps the name's 7 bytes and flags 0 to 2. flags_[10] is set to 0 beforehand to
    // show that the read sets it to 1 rather than leaving it alone; with no level lists in the
    // bytes, open_[0] is still 1.
    ByteReader shortReader(cut);
    PlayerProfile s;
    s.flags_[10] = 0;
    s.Read(&shortReader);
    EXPECT_EQ(s.flags_[10], 1);
    EXPECT_EQ(s.open_[0], 1);
    EXPECT_EQ(s.Read(nullptr), E_FAIL);
}

// With three levels, a win at level 0 moves the counter to 1, while a win at level 2, the last,
// leaves it at 2. A one-level campaign keeps 0, and with no campaign nothing changes.
// SyncLevelLists returns 1 only in the two last-level cases.
TEST(PlayerProfile, WinningTheLastLevel) {
    DataScope scope;
    struct Case {
        // Campaign length, counter before and after RecordWin, and the value SyncLevelLists
        // returns afterwards.
        int levels, counterBefore, counterAfter, synced;
    } cases[] = {{3, 0, 1, 0}, {3, 2, 2, 1}, {1, 0, 0, 1}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        scope.SetCampaignLevels(c.levels);
        PlayerProfile p("x");
        p.levelCounter_ = c.counterBefore;
        p.RecordWin();
        EXPECT_EQ(p.levelCounter_, c.counterAfter) << c.levels << " levels";
        EXPECT_EQ(p.SyncLevelLists(), c.synced) << c.levels << " levels";
    }
}

TEST(PlayerData, ProfilesAddSelectAndDelete) {
    DataScope scope;
    scope.SetCampaignLevels(2);
    PlayerData players;
    // The game holds these player data; its open screen hears of every selection.
    RecordingGame game;
    game.game.SetPlayerData(&players);
    game.game.PushScreen(kScreenMainMenu, nullptr);
    // Counts the selection notices the open screen has received; each SelectPlayer call adds one.
    const auto selected = [&] { return game.Count("screen 1 current player changed"); };
    EXPECT_EQ(players.AddPlayer("Ann"), 0);
    // Names are told apart by case: "ann" is added beside "Ann", and PlayerNameExists matches
    // "ann" but not "ANN".
    EXPECT_EQ(players.AddPlayer("ann"), 1);
    EXPECT_EQ(players.AddPlayer("Cy"), 2);
    // Adding players selects none of them, so hints read as 1 with nobody current.
    EXPECT_EQ(players.GetCurrentPlayerIndex(), -1);
    EXPECT_EQ(players.PlayerNameExists("ann"), 1);
    EXPECT_EQ(players.PlayerNameExists("ANN"), 0);
    EXPECT_EQ(players.GetCurrentPlayerHints(), 1);
    players.SetCurrentPlayerHints(0);  // nobody selected: nothing happens

    // An index past the end leaves nobody current, yet still sends a notice.
    players.SelectPlayer(5);
    EXPECT_EQ(players.GetCurrentPlayerIndex(), -1);
    EXPECT_EQ(selected(), 1) << "a selection that leaves nobody current is reported too";
    players.SelectPlayer(2);
    EXPECT_EQ(players.GetCurrentPlayerIndex(), 2);
    EXPECT_EQ(selected(), 2);
    players.SetCurrentPlayerHints(0);
    EXPECT_EQ(players.GetCurrentPlayerHints(), 0);

    // The folder is set up before the deletions because deleting a player also deletes that
    // player's saves.
    SaveFolder folder(scope);
    players.DeletePlayer(1);
    // An index past the end deletes nothing; the count stays at 2.
    players.DeletePlayer(7);
    ASSERT_EQ(players.GetPlayerCount(), 2);
    EXPECT_EQ(players.GetPlayer(1)->name_, "Cy");
    EXPECT_EQ(players.GetPlayer(2), nullptr);
    EXPECT_EQ(players.GetPlayer(-1), nullptr);
    EXPECT_EQ(players.GetCurrentPlayerIndex(), 2);  // the screen sets it afterwards
}

// The names are chosen to trip up a loose match: one that extends "a" with "_free", names holding
// path characters, and "%41", which looks like an escape.
TEST(PlayerData, DeleteSavesTouchesOnlyThePlayersOwnFiles) {
    DataScope scope;
    scope.SetCampaignLevels(2);
    scope.data.SetFreeLayoutNames({"f0", "f1"});
    SaveFolder folder(scope);
    struct Case {
        const char* name;
    } players[] = {{"a"}, {"a_free"}, {"../x"}, {"b/c"}, {"%41"}};
    std::vector<std::string> files;
    for (const Case& p : players) {
        for (int i = 0; i < 2; ++i) {
            files.push_back(CampaignSavePath(p.name, i));
            files.push_back(FreePlaySavePath(p.name, i));
        }
    }
    for (const auto& f : files) folder.Touch(f);
    // x_0.qvn sits where saves/../x_0.qvn would lead, so it survives only if "../x" is escaped
    // into a single file stem.
    folder.Touch("x_0.qvn");
    folder.Touch("A_0.qvn");

    PlayerProfile("a").DeleteSaves();
    EXPECT_FALSE(folder.Exists(CampaignSavePath("a", 0)));
    EXPECT_FALSE(folder.Exists(FreePlaySavePath("a", 1)));
    EXPECT_TRUE(folder.Exists(CampaignSavePath("a_free", 0)));
    EXPECT_TRUE(folder.Exists(CampaignSavePath("%41", 0)));

    PlayerProfile("../x").DeleteSaves();
    PlayerProfile("b/c").DeleteSaves();
    EXPECT_TRUE(folder.Exists("x_0.qvn"));
    EXPECT_TRUE(folder.Exists("A_0.qvn"));
    EXPECT_FALSE(folder.Exists(CampaignSavePath("b/c", 1)));
}

// A deleted player's damaged saves were kept as "NAME.bak"; those copies go with the saves, so a later player
// of the same name starts clean. Every other player's saves and copies stay, whatever their names share with
// the deleted one's: its letters in another case, its name with a suffix, path characters around it, or the
// first hundreds of bytes of a long name.
TEST(PlayerData, DeleteSavesTakesTheKeptCopiesAndNoOneElses) {
    DataScope scope;
    scope.SetCampaignLevels(2);
    scope.data.SetFreeLayoutNames({"f0", "f1"});
    SaveFolder folder(scope);
    // 300 bytes is past the stem length limit, so the stem is a 160-byte prefix plus a hash. The
    // 299- and 160-byte names share that prefix and differ only in the hash.
    const std::string longName(300, 'n');
    struct Case {
        std::string deleted;
        std::vector<std::string> others;
    } cases[] = {
        {"ann", {"Ann", "ANN", "ann_free", "ann ", "ann.bak", "../ann", "saves/ann", "%61nn"}},
        {"Ann", {"ann", "aNN", "Ann\\"}},
        {"a/b", {"a\\b", "a", "b", "a%2Fb"}},
        {longName, {longName + "x", longName.substr(0, 299), longName.substr(0, 160)}},
    };
    const auto filesOf = [](const std::string& name) {
        std::vector<std::string> files;
        for (int i = 0; i < 2; ++i)
            for (const std::string& save : {CampaignSavePath(name, i), FreePlaySavePath(name, i)}) {
                files.push_back(save);
                // Each save's kept-copy names count as its files, so the test checks that the
                // copies are deleted along with the saves.
                for (const std::string& kept : KeptCopyNames(save)) files.push_back(kept);
            }
        return files;
    };
    for (const Case& c : cases) {
        for (const std::string& name : c.others)
            for (const std::string& f : filesOf(name)) folder.Touch(f);
        for (const std::string& f : filesOf(c.deleted)) folder.Touch(f);

        PlayerData players;
        players.AddPlayer(c.deleted.c_str());
        players.DeletePlayer(0);

        for (const std::string& f : filesOf(c.deleted)) EXPECT_FALSE(folder.Exists(f)) << c.deleted << ": " << f;
        for (const std::string& name : c.others)
            for (const std::string& f : filesOf(name)) EXPECT_TRUE(folder.Exists(f)) << c.deleted << " took " << f;
        // The saves folder is cleared and listings are dropped, so each case sees only its own
        // files.
        std::filesystem::remove_all(folder.temp / "saves");
        std::filesystem::create_directories(folder.temp / "saves");
        os::ForgetListings();
    }
}

// A damaged or hand-written settings file can hold two profiles of one name, which share their saved shops:
// deleting one leaves the shops to the other, and deleting the last of the name takes them.
TEST(PlayerData, ProfilesOfOneNameShareTheirShopsUntilTheLastIsDeleted) {
    DataScope scope;
    scope.SetCampaignLevels(1);
    SaveFolder folder(scope);
    const std::string save = CampaignSavePath("ann", 0);
    folder.Touch(save);
    folder.Touch(KeptCopyNames(save).back());
    PlayerData players;
    players.AddPlayer("ann");
    players.AddPlayer("bob");
    players.AddPlayer("ann");

    // Index 0 is the first "ann"; "bob" and the second "ann" remain, so the files stay.
    players.DeletePlayer(0);
    EXPECT_TRUE(folder.Exists(save));
    EXPECT_TRUE(folder.Exists(KeptCopyNames(save).back()));
    // After the first deletion the second "ann" sits at index 1, and it is the last of that name.
    players.DeletePlayer(1);
    EXPECT_FALSE(folder.Exists(save));
    EXPECT_FALSE(folder.Exists(KeptCopyNames(save).back()));
    ASSERT_EQ(players.GetPlayerCount(), 1);
    EXPECT_EQ(players.GetPlayer(0)->name_, "bob");
}

// Five records are filled to the campaign's 12; the added ones hold value2 -1 and the default
// name. Each update keeps the lower of the old and new value2 and value3 (5 holds against 6, 7
// gives way to 6) and the higher value1 (100 holds against 90, 200 replaces it). An update with an
// empty name changes value1 but leaves name1 as it was. Index 12 is past the end and returns null.
TEST(LevelRecords, FillUpdateAndRead) {
    DataScope scope;
    scope.SetCampaignLevels(12);
    PlayerData players;
    for (int i = 0; i < 5; ++i) {
        auto r = std::make_unique<LevelRecord>();
        r->value1_ = i;
        players.levelRecords_.push_back(std::move(r));
    }
    players.FillLevelRecords();
    ASSERT_EQ(players.GetLevelRecordCount(), 12);
    EXPECT_EQ(players.GetLevelRecord(4)->value1_, 4);
    EXPECT_EQ(players.GetLevelRecord(11)->value2_, -1);
    EXPECT_EQ(players.GetLevelRecord(11)->name3_, kDefaultRecordName);
    EXPECT_EQ(players.GetLevelRecord(12), nullptr);

    LevelRecord* r = players.UpdateLevelRecord(11, "Zoe", 5, 7, 100);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->value2_, 5);
    EXPECT_EQ(r->value3_, 7);
    EXPECT_EQ(r->value1_, 100);
    EXPECT_EQ(r->name1_, "Zoe");
    players.UpdateLevelRecord(11, "Max", 6, 6, 90);
    EXPECT_EQ(r->value2_, 5);
    EXPECT_EQ(r->name2_, "Zoe");
    EXPECT_EQ(r->value3_, 6);
    EXPECT_EQ(r->name3_, "Max");
    EXPECT_EQ(r->value1_, 100);
    players.UpdateLevelRecord(11, "", 1, 1, 200);
    EXPECT_EQ(r->value1_, 200);
    EXPECT_EQ(r->name1_, "Zoe");
    EXPECT_EQ(players.UpdateLevelRecord(12, "x", 1, 1, 1), nullptr);

    ByteWriter w;
    // The record written and read back keeps the last name and best value1.
    r->Write(&w);
    ByteReader rd(w.Bytes());
    LevelRecord back;
    back.Read(&rd);
    EXPECT_EQ(back.name3_, "Max");
    EXPECT_EQ(back.value1_, 200);
}

// The seed scores are 10000, 5000, 1000, 300 and 10, under names A, Z, B, C and D. A new 1000 goes
// ahead of the equal 1000 at index 2, and the last entry drops off. A name already listed moves to
// its new score's place only if that score is higher, unless force is set, as with C and 100. An
// empty name, or a score below every entry, returns -1 and changes nothing.
TEST(HallOfFame, InsertScores) {
    struct Case {
        const char* label;
        const char* name;
        int32_t score, force, want;
        std::vector<int32_t> scores;
        // Index where the inserted name is expected; -1 skips the check.
        int32_t namedAt;
    } cases[] = {
        {"new name in the middle", "New", 1000, 0, 2, {10000, 5000, 1000, 1000, 300}, 2},
        {"below every entry", "New", 5, 0, -1, {10000, 5000, 1000, 300, 10}, -1},
        {"empty name", "", 99999, 0, -1, {10000, 5000, 1000, 300, 10}, -1},
        {"same name moves up", "C", 6000, 0, 1, {10000, 6000, 5000, 1000, 10}, 1},
        {"same name lower score stays", "C", 100, 0, -1, {10000, 5000, 1000, 300, 10}, 3},
        {"same name lower score forced", "C", 100, 1, 3, {10000, 5000, 1000, 100, 10}, 3},
        {"forced to its own place", "B", 1000, 1, 2, {10000, 5000, 1000, 300, 10}, 2},
    };
    for (const Case& c : cases) {
        HallOfFame hof;
        hof.Seed();
        const char* names[5] = {"A", "Z", "B", "C", "D"};
        for (int i = 0; i < 5; ++i) hof.entries_[static_cast<size_t>(i)]->name_ = names[i];
        EXPECT_EQ(hof.InsertScore(c.name, c.score, c.force), c.want) << c.label;
        std::vector<int32_t> scores;
        for (const auto& e : hof.entries_) scores.push_back(e->score_);
        EXPECT_EQ(scores, c.scores) << c.label;
        if (c.namedAt >= 0) {
            EXPECT_EQ(hof.GetEntry(c.namedAt)->name_, c.name) << c.label;
        }
    }
    // An unseeded hall of fame takes no score, and neither does a null name.
    HallOfFame empty;
    EXPECT_EQ(empty.InsertScore("x", 1, 0), -1);
    EXPECT_EQ(empty.InsertScore(nullptr, 1, 0), -1);
}

// Seed fills five tagged entries with descending scores. TagName wraps the entry whose name
// matches "Kim", and an index past the fifth entry returns null.
TEST(HallOfFame, SeedAndTag) {
    HallOfFame hof;
    hof.Seed();
    ASSERT_EQ(hof.GetCount(), 5);
    const int32_t scores[5] = {10000, 5000, 1000, 300, 10};
    for (int i = 0; i < 5; ++i) {
        const std::string& name = hof.GetEntry(i)->name_;
        EXPECT_EQ(hof.GetEntry(i)->score_, scores[i]);
        EXPECT_EQ(name.front(), kHallOfFameTag);
        EXPECT_EQ(name.back(), kHallOfFameTag);
    }
    hof.entries_[1]->name_ = "Kim";
    hof.TagName("Kim");
    EXPECT_EQ(hof.GetEntry(1)->name_, Tagged("Kim"));
    EXPECT_EQ(hof.GetEntry(5), nullptr);
}
