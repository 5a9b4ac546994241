// The generated catalogue and level lists, read back through the game's own readers with every name the
// start-up list registers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../game/data_test_support.h"
#include "game/env_texture_names.h"
#include "game/floor_covering_family.h"
#include "game/game_data.h"
#include "game/objects_file.h"
#include "loader/registration_table.h"
#include "mkdata/catalog_files.h"
#include "mkdata/level_files.h"
#include "mkdata/text_wording.h"

namespace mkdata {
namespace {

// The managers with exactly the names of the registration list.
class RegisteredNames : public CatalogWorld {
public:
    RegisteredNames() {
        ForEachRegistration([this](const RegistrationEntry& e) {
            if (e.kind == RegistrationKind::Animation)
                AddSprite(e.name, 32, 24);
            else
                AddTexture(e.name);
        });
    }
};

class CatalogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        bytes_ = WriteObjectsFile(BuildCatalog());
        ReadObjectsFile(bytes_.data(), bytes_.size(), catalog_);
    }
    RegisteredNames names_;
    std::vector<uint8_t> bytes_;
    Catalog catalog_;
};

TEST_F(CatalogFileTest, ReadsBackToTheSameBytes) {
    // The readers consumed every field the writers wrote: writing the read catalogue gives the file again.
    EXPECT_EQ(WriteObjectsFile(catalog_), bytes_);
}

TEST_F(CatalogFileTest, EveryObjectTypeFindsItsSpritesAndPictures) {
    ASSERT_GE(catalog_.objectTypes_.size(), 43u);
    for (size_t i = 0; i < catalog_.objectTypes_.size(); ++i) {
        const ObjectType& t = *catalog_.objectTypes_[i];
        SCOPED_TRACE(t.spriteBaseName_);
        // Floor coverings exist only as their colour mask; everything else has a still sprite.
        if (t.floorCovering_ && !t.floorObject_ && t.colourable_)
            EXPECT_GE(t.sprites_[ObjectType::kMaskSlot], 0);
        else
            EXPECT_GE(t.sprites_[ObjectType::kStillSlot], 0);
        for (int o = 0; o < ObjectType::kOrientations; ++o) {
            EXPECT_TRUE(t.sprites_[ObjectType::kStillSlot + o] >= 0 ||
                        t.sprites_[ObjectType::kMaskSlot + o] >= 0)
                << "orientation " << o;
        }
        EXPECT_GE(t.sprites_[ObjectType::kPictureSlot], 0);
        EXPECT_GE(t.sprites_[ObjectType::kPictureHSlot], 0);
        EXPECT_GE(t.sprites_[ObjectType::kPictureESlot], 0);
        if (t.colourable_) {
            EXPECT_GE(t.sprites_[ObjectType::kPictureCSlot], 0);
        }
        if (t.wallCovering_) {
            for (int s = 0; s < 6; ++s) EXPECT_GE(t.sprites_[s], 0) << "wall piece " << s;
        }
    }
}

TEST_F(CatalogFileTest, CounterTypesHaveTheirGoodsSections) {
    int counters = 0;
    for (const auto& t : catalog_.objectTypes_) {
        std::string base = UpperName(t->spriteBaseName_);
        bool counter = base.rfind("STORE_DIAMOND01", 0) == 0 || base.rfind("STORE_CLOCK0", 0) == 0 ||
                       base.rfind("DONUT01", 0) == 0 || base.rfind("ICE_CREAM01", 0) == 0;
        if (!counter) continue;
        ++counters;
        EXPECT_EQ(t->hasSections_, 1) << base;
    }
    EXPECT_GE(counters, 1);
}

TEST_F(CatalogFileTest, EveryCustomerTypeFindsItsSprites) {
    for (const auto& t : catalog_.characterTypes_) {
        SCOPED_TRACE(t->spriteBaseName_);
        // Walking, portrait, menu pictures, three standing poses and the first action, in four directions.
        for (int slot = 0; slot <= CharacterType::kActionSlot + 3; ++slot)
            EXPECT_GE(t->sprites_[slot], 0) << slot;
    }
}

TEST_F(CatalogFileTest, EveryCatalogueNodeFindsItsPictures) {
    ASSERT_GE(catalog_.roots_.size(), 3u);
    for (const auto& root : catalog_.roots_) {
        SCOPED_TRACE(root->name_);
        EXPECT_GE(root->picture_, 0);
        EXPECT_NE(root->pictureP_, root->picture_);
        EXPECT_NE(root->pictureE_, root->picture_);
        EXPECT_GE(root->pictureBack_, 0);
        for (const auto& leaf : root->children_) {
            EXPECT_GE(leaf->picture_, 0) << leaf->name_;
            EXPECT_NE(leaf->pictureE_, leaf->picture_) << leaf->name_;
            ASSERT_GE(leaf->objectType_, 0);
            ASSERT_LT(leaf->objectType_, static_cast<int32_t>(catalog_.objectTypes_.size()));
            EXPECT_EQ(
                UpperName(leaf->name_),
                UpperName(catalog_.objectTypes_[static_cast<size_t>(leaf->objectType_)]->spriteBaseName_));
            EXPECT_TRUE(leaf->children_.empty());
        }
    }
}

TEST_F(CatalogFileTest, HoldsEveryKindTheShopNeeds) {
    std::set<int32_t> categories;
    for (const auto& t : catalog_.objectTypes_) categories.insert(t->category_);
    for (int32_t c = 1; c < kCategoryCount; ++c) EXPECT_TRUE(categories.count(c)) << "category " << c;

    // The floor tool's families: plain floor coverings at all of their places.
    for (const FloorCoveringLooks& looks : kFloorCoveringLooks)
        for (const int32_t p : {looks.type, looks.first, looks.second}) {
            const ObjectType& t = *catalog_.objectTypes_[static_cast<size_t>(p)];
            EXPECT_EQ(t.category_, kDecorCategory) << p;
            EXPECT_NE(t.floorCovering_, 0) << p;
            EXPECT_EQ(t.floorObject_, 0) << p;
        }

    struct Placing {
        const char* what;
        bool (*matches)(const ObjectType&);
    };
    const Placing kinds[] = {
        {"floor object", [](const ObjectType& t) { return t.floorObject_ != 0; }},
        {"wall covering", [](const ObjectType& t) { return t.wallCovering_ != 0; }},
        {"wall object",
         [](const ObjectType& t) { return t.IsDecoration() && !t.IsFloorItem() && !t.wallCovering_; }},
        {"fitting room hiding its user",
         [](const ObjectType& t) { return t.category_ == 2 && t.hidesUser_; }},
        {"goods with stock", [](const ObjectType& t) { return t.stockSize_ > 0 && t.serviceSlots_ > 0; }},
        {"counter with sections", [](const ObjectType& t) { return t.hasSections_ != 0; }},
        {"type on offer at level 0", [](const ObjectType& t) { return t.requiredLevel_ == 0; }},
    };
    for (const Placing& kind : kinds) {
        bool found = false;
        for (const auto& t : catalog_.objectTypes_) found = found || kind.matches(*t);
        EXPECT_TRUE(found) << kind.what;
    }

    // A tab with more icons than the menu shows at once (18), so that it scrolls.
    size_t most = 0;
    for (const auto& root : catalog_.roots_) most = std::max(most, root->children_.size());
    EXPECT_GE(most, 19u);
}

TEST_F(CatalogFileTest, CustomersAndTheirNames) {
    int women = 0, men = 0;
    for (const auto& t : catalog_.characterTypes_) {
        (t->sex_ ? women : men)++;
        EXPECT_FALSE(t->wishList_.empty()) << t->name_;
        EXPECT_FALSE(t->impulseList_.empty()) << t->name_;
        // A thought for every reaction icon, -3 to 37.
        EXPECT_EQ(t->thoughts_.size(), 41u) << t->name_;
        for (const CategoryWeight& w : t->wishList_) {
            EXPECT_GT(w.category_, 0);
            EXPECT_LT(w.category_, kCategoryCount);
        }
    }
    EXPECT_GE(women, 3);
    EXPECT_GE(men, 3);

    const NameTables& names = catalog_.nameTables_;
    EXPECT_GE(names.generalPhrases_.size(), 3u);
    EXPECT_LE(names.generalPhrases_.size(), 10u);
    ASSERT_EQ(names.phraseLists_.size(), 38u);
    for (const auto& list : names.phraseLists_) EXPECT_GE(list.size(), 4u);
    // Every customer on the street must find a free name of its sex.
    EXPECT_GE(names.firstNames1_.size() * names.surnames_.size(), 500u);
    EXPECT_GE(names.firstNames2_.size() * names.surnames_.size(), 500u);
}

// The customer's info window says how the type pays for what it buys, the price asked times its spend
// factor, in a player's words: "Spends 140 in 100" read as a riddle.
TEST_F(CatalogFileTest, ACustomerTypeSaysHowItPaysInPercentOfThePrice) {
    const struct {
        const char* type;
        const char* says;
    } cases[] = {
        {"Shopper", "Pays the usual price."},
        {"Businessman", "Pays 40% above the usual price."},
        {"Worker", "Pays 30% below the usual price."},
    };
    for (const auto& c : cases) {
        const CharacterType* found = nullptr;
        for (const auto& t : catalog_.characterTypes_)
            if (t->name_ == c.type) found = t.get();
        ASSERT_NE(found, nullptr) << c.type;
        ASSERT_EQ(found->description_.size(), 2u) << c.type;
        EXPECT_EQ(found->description_[1], c.says) << c.type;
    }
}

// An object's info window and the catalogue's tooltip say what it does for the shop; "For statues." said
// nothing of a statue.
TEST_F(CatalogFileTest, AnObjectSaysWhatItDoesForTheShop) {
    const struct {
        const char* type;
        const char* says;
    } cases[] = {
        {"Cash desk", "Customers pay here."},
        {"Clothes rail", "Sells clothes."},
        {"Fitting room", "Customers try things on here."},
        {"Soda machine", "Customers stop here on their way."},
        {"Statue", "Decoration: makes the shop finer."},
        {"Round rug", "Decoration: makes the shop finer."},
    };
    for (const auto& c : cases) {
        const ObjectType* found = nullptr;
        for (const auto& t : catalog_.objectTypes_)
            if (t->name_ == c.type) found = t.get();
        ASSERT_NE(found, nullptr) << c.type;
        ASSERT_FALSE(found->description_.empty()) << c.type;
        EXPECT_EQ(found->description_[0], c.says) << c.type;
    }
}

// The advisor lists up to three objects in one hint, joined by the separator text 83 ("Sold out! Click to
// restock: A, B"); a name with that separator in it, such as "Clothes rail, long", then reads as two things.
TEST_F(CatalogFileTest, AnObjectNameReadsAsOneThingInTheAdvisorsLists) {
    const char* separator = nullptr;
    for (const KnownText& t : KnownTexts())
        if (t.id == 83) separator = t.text;
    ASSERT_NE(separator, nullptr);
    const std::string mark = std::string(separator).substr(0, std::string(separator).find_first_of(' '));
    ASSERT_FALSE(mark.empty()) << "the separator is only spaces";
    for (const auto& t : catalog_.objectTypes_) EXPECT_EQ(t->name_.find(mark), std::string::npos) << t->name_;
}

// The level lists and the catalogue as the game loads them at the end of start-up.
TEST(LevelFiles, LoadThroughTheGameData) {
    RegisteredNames names;
    DataSet data;
    Catalog catalog = BuildCatalog();
    data.Add("objects.dat", WriteObjectsFile(catalog));
    AddLevelFiles(data, catalog);
    std::vector<std::string> asked;
    GetDataHooks().readFile = [&](const std::string& name) -> std::optional<std::vector<uint8_t>> {
        asked.push_back(name);
        const DataFile* file = data.Find(name);
        if (!file) return std::nullopt;
        return file->bytes;
    };

    GameData game;
    GetServices().gameData = &game;
    game.LoadData({});
    ResetDataHooks();

    for (const char* file : {"objects.dat", "map_point_list.dat", "level_list.dat", "level_address_list.dat",
                             "level_idle_load_list.dat", "level_list_free.dat", "level_address_list_free.dat",
                             "level_name_list_free.dat", "level_idle_load_list_free.dat"})
        EXPECT_TRUE(data.Contains(file)) << file;

    EXPECT_EQ(game.GetObjectTypeCount(), static_cast<int32_t>(catalog.objectTypes_.size()));
    EXPECT_EQ(game.GetCharacterTypeCount(), static_cast<int32_t>(catalog.characterTypes_.size()));
    ASSERT_GE(game.GetCampaignLevelCount(), 5);
    ASSERT_GE(game.GetFreeLevelCount(), 1);
    // The map stands its pawn on point (level counter - 1), the start point at counter 0, and the counter
    // stops at the last level: each level's own point is where the pawn stands while it is played next,
    // and no point lies beyond the last level's, where no walk would ever reach.
    EXPECT_EQ(game.GetMapPointCount(), game.GetCampaignLevelCount() - 1);
    for (int32_t counter = 0; counter < game.GetCampaignLevelCount(); ++counter)
        EXPECT_EQ(game.GetMapPoint(counter - 1), CampaignLevels()[static_cast<size_t>(counter)].mapPoint)
            << "level " << counter << " (" << game.GetLevelAddress(counter) << ")";

    struct Kind {
        int32_t isFree;
        int32_t count;
    };
    for (Kind kind : {Kind{0, game.GetCampaignLevelCount()}, Kind{1, game.GetFreeLevelCount()}}) {
        for (int32_t i = 0; i < kind.count; ++i) {
            SCOPED_TRACE(testing::Message() << (kind.isFree ? "free shop " : "level ") << i);
            const char* layout = kind.isFree ? game.GetFreeLevelLayoutName(i) : game.GetLevelLayoutName(i);
            ASSERT_NE(layout, nullptr);
            EXPECT_TRUE(IsSafeLayoutName(layout));
            EXPECT_NE(kind.isFree ? game.GetFreeLevelAddress(i) : game.GetLevelAddress(i), nullptr);
            if (kind.isFree) {
                EXPECT_NE(game.GetFreeLevelName(i), nullptr);
            }
            game.PreparePreload(i, kind.isFree);
            EXPECT_GT(game.GetPreloadTotal(), 50u);
        }
    }

    // Every index of every idle record names something, and every record offers a cash desk.
    for (int32_t level = 0; level <= static_cast<int32_t>(CampaignLevels().size()); ++level) {
        IdleLoadRecord r = IdleRecordFor(catalog, level);
        for (int32_t c : r.characterTypes_) EXPECT_NE(game.GetCharacterType(c), nullptr);
        for (int32_t o : r.objectTypes_) EXPECT_NE(game.GetObjectType(o), nullptr);
        for (int32_t e : r.envImages_) {
            EXPECT_GE(e, 0);
            EXPECT_LT(e, kEnvTextureNameCount);
        }
        bool cashDesk = false;
        for (int32_t o : r.objectTypes_)
            cashDesk = cashDesk || game.GetObjectType(o)->category_ == kCashDeskCategory;
        EXPECT_TRUE(cashDesk) << "level " << level;
    }
    game.Cleanup();
    GetServices().gameData = nullptr;
}

}  // namespace
}  // namespace mkdata
