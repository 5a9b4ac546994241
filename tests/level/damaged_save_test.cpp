// A damaged shop save, continued in free play or opened from the view-level list: the level plays what the
// file holds (the level's own layout when the file holds no street it can have), and the first save that
// writes over the file keeps it beside the new one as "NAME.bak", byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <utility>

#include "base/log.h"

#include "level/level_start_support.h"

namespace {

enum class Damage { kRandomBytes, kCut10, kCut50, kCut99, kEmpty };

struct DamageCase {
    const char* label;
    Damage damage;
};

constexpr DamageCase kDamages[] = {
    {"RandomBytes", Damage::kRandomBytes},
    {"CutAt10Percent", Damage::kCut10},
    {"CutAt50Percent", Damage::kCut50},
    {"CutAt99Percent", Damage::kCut99},
    {"Empty", Damage::kEmpty},
};

std::vector<uint8_t> Damaged(std::vector<uint8_t> bytes, Damage damage) {
    switch (damage) {
        case Damage::kRandomBytes: {
            std::mt19937 random(38);
            for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
            return bytes;
        }
        case Damage::kCut10:
            bytes.resize(bytes.size() / 10);
            return bytes;
        case Damage::kCut50:
            bytes.resize(bytes.size() / 2);
            return bytes;
        case Damage::kCut99:
            bytes.resize(bytes.size() * 99 / 100);
            return bytes;
        case Damage::kEmpty:
            return {};
    }
    return bytes;
}

// The grid a file gives, and whether it reads back whole as a street.
struct FileGrid {
    int32_t columns = 0, rows = 0;
    bool whole = false;
    bool FitsStreet() const {
        return columns >= 1 && rows >= 1 && columns <= kMaxStreetColumns && rows <= kMaxStreetRows;
    }
};

FileGrid GridOf(const std::vector<uint8_t>& bytes) {
    ShopLayout layout;
    LevelScenario scenario;
    const LayoutReadResult read = DecodeLayout(bytes, &layout, &scenario);
    FileGrid grid{layout.columns, layout.rows, false};
    grid.whole = !read.cutShort && !read.badValues && grid.FitsStreet();
    return grid;
}

class DamagedSaveTest : public LevelStartTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    std::vector<uint8_t> Read(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        os::ForgetListings();
    }
    // Replaces the save with its damaged copy; the damaged bytes.
    std::vector<uint8_t> DamageSave(const std::string& save) {
        const std::vector<uint8_t> whole = Read(save);
        EXPECT_TRUE(GridOf(whole).whole) << "the game's own save reads back whole";
        const std::vector<uint8_t> damaged = Damaged(whole, GetParam().damage);
        Write(save, damaged);
        return damaged;
    }
    // The street in play: the damaged file's grid where the street can have it, else the level's own.
    void ExpectStreetOf(const std::vector<uint8_t>& damaged, const FileGrid& own, int32_t ownDevices) {
        const FileGrid read = GridOf(damaged);
        if (read.FitsStreet()) {
            EXPECT_EQ(level_->GetColumns(), read.columns);
            EXPECT_EQ(level_->GetRows(), read.rows);
            return;
        }
        EXPECT_EQ(level_->GetColumns(), own.columns) << "the level's own layout";
        EXPECT_EQ(level_->GetRows(), own.rows) << "the level's own layout";
        EXPECT_EQ(level_->GetDeviceCount(), ownDevices) << "the level's own layout";
    }
    // The damaged file kept byte for byte, and a new save that reads back whole.
    void ExpectKeptAndSavedAnew(const std::string& save, const std::vector<uint8_t>& damaged) {
        ASSERT_TRUE(Exists(save + ".bak"));
        EXPECT_EQ(Read(save + ".bak"), damaged);
        EXPECT_TRUE(GridOf(Read(save)).whole);
    }
};

TEST_P(DamagedSaveTest, AContinuedFreePlayShopKeepsTheDamagedFileAndSavesAWholeOne) {
    g_freePlayMode = 1;
    player_->freePlaySlot_ = 0;
    const std::string save = "saves/ann_free_0.qvn";
    level_->Start();  // from the base layout, saved as the player's shop
    const FileGrid own{level_->GetColumns(), level_->GetRows(), true};
    const int32_t ownDevices = level_->GetDeviceCount();
    ASSERT_EQ(level_->SaveFreePlayShop(), 0);
    EXPECT_FALSE(Exists(save + ".bak")) << "a whole save leaves no backup";

    const std::vector<uint8_t> damaged = DamageSave(save);
    level_->Start();  // "Continue"
    ExpectStreetOf(damaged, own, ownDevices);
    ExpectKeptAndSavedAnew(save, damaged);
}

TEST_P(DamagedSaveTest, ACampaignShopOpenedFromTheViewLevelListIsKeptBeforeItIsSavedAgain) {
    constexpr int32_t kLevel = 3;
    const std::string save = "saves/ann_3.qvn";
    player_->levelCounter_ = kLevel;
    level_->Start();
    const FileGrid own{level_->GetColumns(), level_->GetRows(), true};
    const int32_t ownDevices = level_->GetDeviceCount();
    ASSERT_EQ(level_->SaveCampaignShop(), 0);
    ASSERT_EQ(level_->SaveCampaignShop(), 0);
    EXPECT_FALSE(Exists(save + ".bak")) << "a whole save leaves no backup";

    const std::vector<uint8_t> damaged = DamageSave(save);
    g_reviewMode = 1;
    player_->reviewLevel_ = kLevel;
    level_->Start();
    ExpectStreetOf(damaged, own, ownDevices);
    EXPECT_FALSE(Exists(save + ".bak")) << "a review writes nothing";
    EXPECT_EQ(Read(save), damaged);

    g_reviewMode = 0;
    level_->Start();  // the level played again and won
    ASSERT_EQ(level_->SaveCampaignShop(), 0);
    ExpectKeptAndSavedAnew(save, damaged);
}

// A damaged shop whose backup cannot be written (a folder holding a file stands where "NAME.bak" would go) is
// left as it was: the save fails, says so in the log, and leaves no temporary file behind.
TEST_P(DamagedSaveTest, ADamagedShopThatCannotBeKeptIsLeftAsItWas) {
    g_freePlayMode = 1;
    player_->freePlaySlot_ = 0;
    const std::string save = "saves/ann_free_0.qvn";
    level_->Start();
    ASSERT_EQ(level_->SaveFreePlayShop(), 0);
    const std::vector<uint8_t> damaged = DamageSave(save);
    std::filesystem::create_directories(folder_ / (save + ".bak/inside"));
    os::ForgetListings();
    Log log;
    Log* const programLog = std::exchange(g_log, &log);
    ASSERT_EQ(log.Open((folder_ / "log.txt").c_str()), 1);

    level_->Start();  // "Continue", which saves the shop it continues
    const int32_t result = level_->SaveFreePlayShop();
    log.Close();
    g_log = programLog;

    EXPECT_EQ(result, E_FAIL);
    EXPECT_EQ(Read(save), damaged) << "the damaged shop is the player's until it is kept";
    const std::vector<uint8_t> logBytes = Read("log.txt");
    const std::string logged(logBytes.begin(), logBytes.end());
    EXPECT_NE(logged.find(save + " did not read back whole and could not be kept"), std::string::npos) << logged;
    size_t inSaves = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "saves")) {
        (void)entry;
        ++inSaves;
    }
    EXPECT_EQ(inSaves, 2u) << "the damaged shop and what stands in its backup's place, nothing more";
}

// The copies kept of a player's damaged shops go with the player: nothing of theirs is left in the saves
// folder, and a new player of the same name starts the free-play shop from its own layout, with no copy of
// the old player's shop to find.
TEST_P(DamagedSaveTest, ADeletedPlayerTakesTheKeptCopiesOfTheirShops) {
    const std::string freeSave = "saves/ann_free_0.qvn", campaignSave = "saves/ann_3.qvn";
    player_->levelCounter_ = 3;
    level_->Start();
    ASSERT_EQ(level_->SaveCampaignShop(), 0);
    const std::vector<uint8_t> damagedCampaign = DamageSave(campaignSave);
    ASSERT_EQ(level_->SaveCampaignShop(), 0);
    ExpectKeptAndSavedAnew(campaignSave, damagedCampaign);

    g_freePlayMode = 1;
    player_->freePlaySlot_ = 0;
    level_->Start();
    const FileGrid own{level_->GetColumns(), level_->GetRows(), true};
    const int32_t ownDevices = level_->GetDeviceCount();
    ASSERT_EQ(level_->SaveFreePlayShop(), 0);
    const std::vector<uint8_t> damagedFree = DamageSave(freeSave);
    level_->Start();  // "Continue"
    ExpectKeptAndSavedAnew(freeSave, damagedFree);
    level_.reset();

    players_.DeletePlayer(0);
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "saves")) << "nothing of the deleted player is left";

    players_.SelectPlayer(players_.AddPlayer("ann"));
    player_ = players_.GetCurrentPlayer();
    player_->freePlaySlot_ = 0;
    level_ = std::make_unique<Level>();
    level_->Start();
    EXPECT_EQ(level_->GetColumns(), own.columns) << "the shop's own layout";
    EXPECT_EQ(level_->GetRows(), own.rows) << "the shop's own layout";
    EXPECT_EQ(level_->GetDeviceCount(), ownDevices) << "the shop's own layout";
    EXPECT_TRUE(GridOf(Read(freeSave)).whole);
    EXPECT_FALSE(Exists(freeSave + ".bak"));
    EXPECT_FALSE(Exists(campaignSave + ".bak"));
}

// A saved shop that is there but cannot be read (its permissions) is not continued, and the save of the shop
// that starts in its place leaves it as it was.
TEST_F(LevelStartTest, AFreePlayShopThatCannotBeReadIsLeftAsItWas) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    g_freePlayMode = 1;
    player_->freePlaySlot_ = 0;
    const std::string save = "saves/ann_free_0.qvn";
    const std::filesystem::path file = folder_ / save;
    folder_.Put(save, "the player's shop");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    os::ForgetListings();

    level_->Start();  // "Continue", which saves the shop it continues
    EXPECT_EQ(level_->SaveFreePlayShop(), E_FAIL);

    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(folder_.Get(save), "the player's shop");
    EXPECT_FALSE(Exists(save + ".bak"));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSaveTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<DamageCase>& c) {
                             return std::string(c.param.label);
                         });

}  // namespace
