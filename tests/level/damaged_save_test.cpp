// A damaged shop save, continued in free play or opened from the view-level list: a file that does not read
// back whole opens the level's own shop, with its own money and customers; its bytes are kept beside it
// before anything is written over them, each damaged version under a name of its own; and the player is told
// in a message box what happened, where the copy is and how the shop goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <utility>

#include "base/file_problems.h"
#include "base/log.h"
#include "level/level_start_support.h"
#include "said_to_player.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

enum class Damage { kRandomBytes, kCut10, kCut50, kCut99, kOneByteShort, kSevenBytes, kEmpty, kGridOutOfBounds,
                    kKindOutOfRange };

struct DamageCase {
    const char* label;
    Damage damage;
};

constexpr DamageCase kDamages[] = {
    {"RandomBytes", Damage::kRandomBytes},
    {"CutAt10Percent", Damage::kCut10},
    {"CutAt50Percent", Damage::kCut50},
    {"CutAt99Percent", Damage::kCut99},
    {"OneByteShort", Damage::kOneByteShort},
    {"SevenBytes", Damage::kSevenBytes},
    {"Empty", Damage::kEmpty},
    {"GridOutOfBounds", Damage::kGridOutOfBounds},
    {"TileKindOutOfRange", Damage::kKindOutOfRange},
};

void PutWord(std::vector<uint8_t>& bytes, size_t at, uint32_t word) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(word >> (8 * i));
}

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
        case Damage::kOneByteShort:
            bytes.pop_back();
            return bytes;
        case Damage::kSevenBytes:
            bytes.resize(7);
            return bytes;
        case Damage::kEmpty:
            return {};
        case Damage::kGridOutOfBounds:
            PutWord(bytes, 0, 100000);  // columns
            return bytes;
        case Damage::kKindOutOfRange:
            PutWord(bytes, 8, 9);  // the kind of the tile (0, 0)
            return bytes;
    }
    return bytes;
}

// Whether the bytes read back as a whole shop the street can have, nothing after it.
bool ReadsBackWhole(const std::vector<uint8_t>& bytes) {
    return ReadBackLayout(bytes).fileWhole;
}

// What makes the level's own shop: its street, its stored objects, its money, its customers and its name.
struct ShopFacts {
    int32_t columns = 0, rows = 0, devices = 0;
    float money = 0.0f;
    size_t arrivals = 0;
    std::string title;
};

class DamagedSaveTest : public LevelStartTest {
protected:
    static constexpr float kSavedMoney = 54321.0f;

    std::vector<uint8_t> Read(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(folder_ / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        os::ForgetListings();
    }
    ShopFacts Facts() const {
        return {level_->GetColumns(),
                level_->GetRows(),
                level_->GetDeviceCount(),
                level_->GetMoney(),
                level_->GetTodaysArrivals().size(),
                level_->GetScenario()->GetTitle() ? level_->GetScenario()->GetTitle() : ""};
    }
    void ExpectOwnShop(const ShopFacts& own, const std::string& what) const {
        const ShopFacts now = Facts();
        EXPECT_EQ(now.columns, own.columns) << what;
        EXPECT_EQ(now.rows, own.rows) << what;
        EXPECT_EQ(now.devices, own.devices) << what;
        EXPECT_EQ(now.money, own.money) << what;
        EXPECT_EQ(now.arrivals, own.arrivals) << what;
        EXPECT_EQ(now.title, own.title) << what;
    }
    // A free-play shop started from its own layout (its facts), then saved with other money.
    ShopFacts StartAndSaveFreePlayShop() {
        g_freePlayMode = 1;
        player_->freePlaySlot_ = 0;
        level_->Start();
        const ShopFacts own = Facts();
        EXPECT_GT(own.arrivals, 0u);
        EXPECT_NE(own.money, kSavedMoney);
        level_->SetStartMoney(kSavedMoney);
        EXPECT_EQ(level_->SaveFreePlayShop(), 0);
        EXPECT_TRUE(ReadsBackWhole(Read(kFreeSave)));
        return own;
    }
    // The real path of a program-folder file, as the message names it.
    std::string Shown(const std::string& name) const { return (folder_ / name); }
    // Whose the shop is, as the message names it first: the free-play shop, or the campaign shop of the level
    // titled so.
    static std::string FreePlayShop() { return "ann's free-play shop"; }
    static std::string ShopOf(const ShopFacts& own) { return "ann's shop of \"" + own.title + "\""; }

    const std::string kFreeSave = "saves/ann_free_0.qvn";
};

class DamagedSaveCaseTest : public DamagedSaveTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedSaveCaseTest, AContinuedFreePlayShopOpensAsItsOwnAndIsKeptAndSaid) {
    const ShopFacts own = StartAndSaveFreePlayShop();
    const std::vector<uint8_t> damaged = Damaged(Read(kFreeSave), GetParam().damage);
    ASSERT_FALSE(ReadsBackWhole(damaged));
    Write(kFreeSave, damaged);

    SaidToPlayer said;
    level_->Start();  // "Continue", which saves the shop it continues
    ExpectOwnShop(own, "the level's own shop");
    EXPECT_EQ(Read(kFreeSave + ".bak"), damaged) << "kept byte for byte";
    EXPECT_TRUE(ReadsBackWhole(Read(kFreeSave))) << "the shop that starts afresh is saved";
    ASSERT_EQ(said.Boxes().size(), 1u);
    const std::string& box = said.Boxes()[0];
    EXPECT_THAT(box, HasSubstr(FreePlayShop() + " could not be read: " + Shown(kFreeSave) + " is damaged."));
    EXPECT_THAT(box, HasSubstr("A copy of it is kept as " + Shown(kFreeSave + ".bak") + "."));
    EXPECT_THAT(box, HasSubstr("The shop starts afresh"));
    const std::string& err = said.StandardError();
    EXPECT_THAT(err, HasSubstr(box));
    EXPECT_THAT(err, Not(HasSubstr("did not read back whole"))) << "the copy is said once";
    const std::vector<std::string> copies = KeptCopyNames(kFreeSave);
    for (size_t i = 1; i < copies.size(); ++i) EXPECT_FALSE(Exists(copies[i])) << "one damaged file, one copy";
}

TEST_P(DamagedSaveCaseTest, ACampaignShopOpenedFromTheViewLevelListShowsTheLevelsOwnAndIsKept) {
    constexpr int32_t kLevel = 3;
    const std::string save = "saves/ann_3.qvn";
    player_->levelCounter_ = kLevel;
    player_->reviewLevel_ = kLevel;
    level_->Start();
    ShopFacts own = Facts();
    own.money = 0.0f;  // a review opens with no money
    ASSERT_EQ(level_->SaveCampaignShop(), 0);
    const std::vector<uint8_t> damaged = Damaged(Read(save), GetParam().damage);
    Write(save, damaged);

    SaidToPlayer said;
    g_reviewMode = 1;
    level_->Start();
    level_->Start();  // the same damaged file opened twice
    ExpectOwnShop(own, "the level's own shop");
    EXPECT_EQ(Read(save), damaged) << "a review writes nothing over the file";
    EXPECT_EQ(Read(save + ".bak"), damaged);
    EXPECT_FALSE(Exists(save + ".2.bak")) << "the same bytes are kept once";
    ASSERT_FALSE(own.title.empty());
    ASSERT_EQ(said.Boxes().size(), 1u) << "the same file's same damage is said once in a box";
    const std::string& box = said.Boxes()[0];
    EXPECT_THAT(box, HasSubstr(ShopOf(own) + " could not be read: " + Shown(save) + " is damaged."));
    EXPECT_THAT(box, HasSubstr("The shop is shown as it stood when the level began."));
    const std::string& err = said.StandardError();
    const size_t first = err.find(box);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(err.find(box, first + box.size()), std::string::npos) << "the repeat on standard error";

    g_reviewMode = 0;
    level_->Start();  // the level played again and won
    ASSERT_EQ(level_->SaveCampaignShop(), 0);
    EXPECT_TRUE(ReadsBackWhole(Read(save)));
    EXPECT_EQ(Read(save + ".bak"), damaged);
    EXPECT_FALSE(Exists(save + ".2.bak"));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSaveCaseTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<DamageCase>& c) {
                             return std::string(c.param.label);
                         });

// Each damaged version of a shop is kept under a name of its own: a later one never writes over an earlier
// copy. Once every name is taken the damaged file is left as it was and is not saved over, said in one box
// that names the copies to move away; moving one away frees its name for the next start's copy.
TEST_F(DamagedSaveTest, FiveDamagedVersionsKeepFiveCopiesThenOneBoxNamesTheCopiesToMoveAway) {
    const ShopFacts own = StartAndSaveFreePlayShop();
    const std::vector<uint8_t> whole = Read(kFreeSave);
    std::vector<std::vector<uint8_t>> versions;
    for (size_t i = 0; i < KeptCopyNames(kFreeSave).size(); ++i) {
        versions.push_back(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(100 + i)));
        Write(kFreeSave, versions.back());
        SaidToPlayer said;
        level_->Start();
        EXPECT_EQ(said.Boxes().size(), 1u) << i;
        for (size_t k = 0; k <= i; ++k) EXPECT_EQ(Read(KeptCopyNames(kFreeSave)[k]), versions[k]) << i << " " << k;
    }
    EXPECT_TRUE(Exists(kFreeSave + ".2.bak"));
    EXPECT_TRUE(Exists(kFreeSave + ".5.bak"));

    const std::vector<uint8_t> oneMore(whole.begin(), whole.begin() + 50);
    Write(kFreeSave, oneMore);
    {
        SaidToPlayer said;
        level_->Start();
        level_->SaveFreePlayShop();  // a later save of the same shop
        EXPECT_EQ(Read(kFreeSave), oneMore) << "not kept, so not saved over";
        for (size_t k = 0; k < versions.size(); ++k) EXPECT_EQ(Read(KeptCopyNames(kFreeSave)[k]), versions[k]) << k;
        ASSERT_EQ(said.Boxes().size(), 1u) << "the damaged shop and the saves it stops are one failure";
        EXPECT_EQ(said.Boxes()[0],
                  FreePlayShop() + " could not be read: " + Shown(kFreeSave) +
                      " is damaged. Every name for a copy beside it is taken: ann_free_0.qvn.bak, "
                      "ann_free_0.qvn.2.bak, ann_free_0.qvn.3.bak, ann_free_0.qvn.4.bak and ann_free_0.qvn.5.bak. "
                      "Moving one of those files out of the folder frees its name for the copy. Until then it is "
                      "left as it was, and the shop is not saved over it. The shop starts afresh, with the money "
                      "and customers it had when it was new.");
        const std::string& err = said.StandardError();
        const std::string refused = FreePlayShop() + " could not be saved to " + Shown(kFreeSave) +
                                    ": the file already there is damaged, and it is replaced only once a copy of it "
                                    "is kept. Every name for a copy beside it is taken";
        const size_t first = err.find(refused);
        ASSERT_NE(first, std::string::npos) << "the refused save on standard error";
        EXPECT_NE(err.find(refused, first + refused.size()), std::string::npos) << "each refused save";
    }

    // As the box says: one copy moved away frees its name.
    std::filesystem::rename(folder_ / (kFreeSave + ".3.bak"), folder_ / "moved.bak");
    os::ForgetListings();
    SaidToPlayer said;
    level_->Start();
    EXPECT_EQ(Read(kFreeSave + ".3.bak"), oneMore);
    EXPECT_TRUE(ReadsBackWhole(Read(kFreeSave))) << "the shop that starts afresh is saved";
    ExpectOwnShop(own, "the level's own shop");
    ASSERT_EQ(said.Boxes().size(), 1u);
    EXPECT_THAT(said.Boxes()[0], HasSubstr("A copy of it is kept as " + Shown(kFreeSave + ".3.bak") + "."));
}

// A link to the save where its copy would go is no copy: before the save is replaced its damaged bytes are
// kept under the next name, the link is left as it is, and the box names the real copy.
TEST_F(DamagedSaveTest, ALinkToTheSaveInItsCopysPlaceIsNoCopy) {
    StartAndSaveFreePlayShop();
    const std::vector<uint8_t> damaged = Damaged(Read(kFreeSave), Damage::kCut50);
    Write(kFreeSave, damaged);
    std::filesystem::create_symlink("ann_free_0.qvn", folder_ / (kFreeSave + ".bak"));
    os::ForgetListings();

    SaidToPlayer said;
    level_->Start();  // "Continue", which saves the shop it continues
    EXPECT_TRUE(ReadsBackWhole(Read(kFreeSave))) << "the shop that starts afresh is saved";
    EXPECT_EQ(Read(kFreeSave + ".2.bak"), damaged) << "kept byte for byte";
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / (kFreeSave + ".bak"))) << "left as it is";
    ASSERT_EQ(said.Boxes().size(), 1u);
    EXPECT_THAT(said.Boxes()[0], HasSubstr("A copy of it is kept as " + Shown(kFreeSave + ".2.bak") + "."));
}

// A save that fails again and again (a regular file where the saves folder should be) is said in a box once,
// its repeats on standard error; once a save works again, the next failure has its box again.
TEST_F(DamagedSaveTest, AFailingSaveIsSaidInABoxOnceUntilASaveWorksAgain) {
    StartAndSaveFreePlayShop();
    const std::filesystem::path saves = folder_ / "saves";
    const std::filesystem::path moved = folder_ / "saves moved";
    const auto breakSaves = [&] {
        std::filesystem::rename(saves, moved);
        folder_.Put("saves", "a regular file");
        os::ForgetListings();
    };
    SaidToPlayer said;
    breakSaves();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(level_->SaveFreePlayShop(), E_FAIL) << i;
    EXPECT_EQ(said.Boxes().size(), 1u);

    std::filesystem::remove(saves);
    std::filesystem::rename(moved, saves);
    os::ForgetListings();
    EXPECT_EQ(level_->SaveFreePlayShop(), 0);
    breakSaves();
    EXPECT_EQ(level_->SaveFreePlayShop(), E_FAIL);
    ASSERT_EQ(said.Boxes().size(), 2u) << "said again after the save that worked";
    const std::string text = FreePlayShop() + " could not be saved to " + Shown(kFreeSave) +
                             ": Not a directory. Nothing was written there; the game goes on.";
    EXPECT_EQ(said.Boxes()[0], text);
    EXPECT_EQ(said.Boxes()[1], text);
    const std::string& err = said.StandardError();
    size_t lines = 0;
    for (size_t at = err.find(text); at != std::string::npos; at = err.find(text, at + 1)) ++lines;
    EXPECT_EQ(lines, 4u) << "each failure on standard error:\n" << err;
}

// Bytes after a whole shop are no damage to the shop: it plays as saved, and the file as it was found is kept
// before the save that follows drops them, said on standard error only.
TEST_F(DamagedSaveTest, BytesAfterAWholeShopAreKeptAndTheShopPlays) {
    StartAndSaveFreePlayShop();
    std::vector<uint8_t> longer = Read(kFreeSave);
    longer.insert(longer.end(), {'j', 'u', 'n', 'k'});
    Write(kFreeSave, longer);

    SaidToPlayer said;
    level_->Start();
    EXPECT_EQ(level_->GetMoney(), kSavedMoney) << "the saved shop plays";
    EXPECT_EQ(Read(kFreeSave + ".bak"), longer);
    EXPECT_TRUE(ReadsBackWhole(Read(kFreeSave)));
    EXPECT_TRUE(said.Boxes().empty());
    EXPECT_THAT(said.StandardError(), HasSubstr(kFreeSave + " holds more than a shop; it is kept as " + kFreeSave +
                                                ".bak"));
}

// A saved shop that is there but cannot be opened (a link that leads through a regular file, which no user
// can follow) is not continued: the shop starts afresh, the player is told, and no save replaces it.
TEST_F(DamagedSaveTest, AFreePlayShopThatCannotBeOpenedIsLeftAsItWas) {
    const ShopFacts own = StartAndSaveFreePlayShop();
    const std::filesystem::path file = folder_ / kFreeSave;
    const std::filesystem::path target = PutLinkThroughARegularFile(folder_.Path(), file);
    os::ForgetListings();

    SaidToPlayer said;
    level_->Start();  // "Continue", which saves the shop it continues
    ExpectOwnShop(own, "the level's own shop");
    EXPECT_EQ(level_->SaveFreePlayShop(), E_FAIL);

    EXPECT_TRUE(std::filesystem::is_symlink(file)) << "not replaced";
    EXPECT_EQ(std::filesystem::read_symlink(file), target);
    for (const std::string& name : KeptCopyNames(kFreeSave)) EXPECT_FALSE(Exists(name)) << name;
    ASSERT_EQ(said.Boxes().size(), 1u) << "the shop not read, and the saves it stops, are one failure";
    EXPECT_THAT(said.Boxes()[0], HasSubstr(FreePlayShop() + " could not be read: " + Shown(kFreeSave) +
                                           " cannot be opened. It is left as it was"));
    const std::string& err = said.StandardError();
    const std::string refused = FreePlayShop() + " could not be saved to " + Shown(kFreeSave) +
                                ": what stands there is a symbolic link to " + target.string() +
                                ", which leads to nothing, so no copy of it can be kept";
    const size_t first = err.find(refused);
    ASSERT_NE(first, std::string::npos) << "the start's save on standard error";
    EXPECT_NE(err.find(refused, first + refused.size()), std::string::npos) << "the save after it";
}

// The copies kept of a player's damaged shops go with the player: nothing of theirs is left in the saves
// folder, and a new player of the same name starts the free-play shop from its own layout, with no copy of
// the old player's shop to find.
TEST_F(DamagedSaveTest, ADeletedPlayerTakesTheKeptCopiesOfTheirShops) {
    const std::string campaignSave = "saves/ann_3.qvn";
    player_->levelCounter_ = 3;
    level_->Start();
    ASSERT_EQ(level_->SaveCampaignShop(), 0);
    Write(campaignSave, {1, 2, 3});
    ASSERT_EQ(level_->SaveCampaignShop(), 0);
    EXPECT_TRUE(Exists(campaignSave + ".bak"));

    const ShopFacts own = StartAndSaveFreePlayShop();
    const std::vector<uint8_t> whole = Read(kFreeSave);
    for (size_t cut : {10u, 20u}) {
        Write(kFreeSave, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        SaidToPlayer said;
        level_->Start();  // "Continue"
    }
    EXPECT_TRUE(Exists(kFreeSave + ".2.bak"));
    level_.reset();

    players_.DeletePlayer(0);
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "saves")) << "nothing of the deleted player is left";

    players_.SelectPlayer(players_.AddPlayer("ann"));
    player_ = players_.GetCurrentPlayer();
    player_->freePlaySlot_ = 0;
    level_ = std::make_unique<Level>();
    level_->Start();
    ExpectOwnShop(own, "the shop's own layout");
    EXPECT_TRUE(ReadsBackWhole(Read(kFreeSave)));
    for (const std::string& name : KeptCopyNames(kFreeSave)) EXPECT_FALSE(Exists(name)) << name;
}

// With the level's own layout missing from the data, the shop opens empty and the player is told; no save
// the game's own reader would call damaged is written.
TEST_F(DamagedSaveTest, AMissingOwnLayoutIsSaidAndNoEmptyShopIsSaved) {
    g_freePlayMode = 1;
    player_->freePlaySlot_ = 0;
    data_.SetFreeLayoutNames({"gone_shop"});

    SaidToPlayer said;
    level_->Start();
    EXPECT_EQ(level_->SaveFreePlayShop(), E_FAIL);
    EXPECT_FALSE(Exists(kFreeSave));
    ASSERT_EQ(said.Boxes().size(), 1u);
    EXPECT_THAT(said.Boxes()[0], HasSubstr("The street of this shop (gone_shop.qvn) is missing from the game's "
                                           "data, so the shop opens empty and is not saved."));
    EXPECT_THAT(said.StandardError(), HasSubstr("the shop has no street to save; " + kFreeSave));
}

}  // namespace
