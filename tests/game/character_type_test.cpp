/*
 * Tests CharacterType, a customer record: a full write and read, a hand-built stream with empty
 * entries, sprite slots found from a base name, weighted wish picks against a FakeLevel with
 * scripted Rand() draws, random quotes, and damaged numbers the reader clamps and notes. Every
 * test but the damaged-number ones opens a DataScope before reading or picking.
 */
#include "game/character_type.h"

#include <gtest/gtest.h>

#include <limits>

#include "data_test_support.h"

namespace {

// Writes a count, then each string; the hand-built stream below relies on this list layout.
void WriteList(ByteWriter& w, const std::vector<std::string>& items) {
    w.I32(static_cast<int32_t>(items.size()));
    for (const auto& s : items) w.String(s);
}

// Expects S_OK and every byte consumed, so any field that is written but not read fails here.
CharacterType RoundTrip(const CharacterType& in) {
    ByteWriter w;
    in.Write(&w);
    ByteReader r(w.Bytes());
    CharacterType out;
    EXPECT_EQ(out.Read(&r), S_OK);
    EXPECT_TRUE(r.AtEnd());
    return out;
}

}  // namespace

TEST(CharacterType, WriteThenReadKeepsFieldsAndOrder) {
    DataScope scope;
    CharacterType c;
    c.name_ = "Shopper";
    c.description_ = {"likes hats"};
    c.quotes_ = {"Nice!", "Too dear."};
    c.thoughts_ = {"angry", "", "happy"};
    c.spriteBaseName_ = "lady.png";
    c.secondText_ = "extra";
    c.integerList_ = {4, 5};
    c.wishList_ = {{3, 0.5f}, {7, 2.0f}};
    c.impulseList_ = {{9, 1.5f}};
    // The comma operator lets several assignments share a line. Each field gets a distinct value,
    // and a sample across the record is checked.
    c.walkMoodLoss_ = 0.1f, c.queueMoodLoss_ = 0.2f, c.searchMoodLoss_ = 0.3f, c.sex_ = 0;
    c.integer1_ = 6, c.firstLevel_ = 2, c.initialMood_ = 80, c.maximumMood_ = 120, c.moodDrain_ = 0.05f;
    c.impulseGain_ = 0.6f, c.spendFactor_ = 1.25f, c.minimumPace_ = 0.9f, c.maximumPace_ = 1.1f;
    c.tryOnChance_ = 0.11f, c.rejectChance_ = 0.12f, c.firstWanderMin_ = 1, c.firstWanderMax_ = 3;
    c.firstWanderChance_ = 0.13f, c.wanderMin_ = 4, c.wanderMax_ = 6, c.wanderChance_ = 0.14f;
    c.secondWishChance_ = 0.15f, c.bodyHighlightStrength_ = 0.7f, c.itemHighlightStrength_ = 0.8f;

    CharacterType b = RoundTrip(c);
    EXPECT_EQ(b.name_, "Shopper");
    EXPECT_EQ(b.quotes_, c.quotes_);
    EXPECT_EQ(b.thoughts_, c.thoughts_);
    EXPECT_EQ(b.secondText_, "extra");
    EXPECT_EQ(b.integerList_, c.integerList_);
    ASSERT_EQ(b.wishList_.size(), 2u);
    EXPECT_EQ(b.wishList_[1].category_, 7);
    EXPECT_EQ(b.wishList_[1].weight_, 2.0f);
    ASSERT_EQ(b.impulseList_.size(), 1u);
    EXPECT_EQ(b.impulseList_[0].category_, 9);
    EXPECT_EQ(b.sex_, 0);
    EXPECT_EQ(b.firstLevel_, 2);
    EXPECT_EQ(b.maximumMood_, 120.0f);
    EXPECT_EQ(b.spendFactor_, 1.25f);
    EXPECT_EQ(b.maximumPace_, 1.1f);
    EXPECT_EQ(b.firstWanderChance_, 0.13f);
    EXPECT_EQ(b.secondWishChance_, 0.15f);
    EXPECT_EQ(b.itemHighlightStrength_, 0.8f);
}

TEST(CharacterType, EmptyEntriesDroppedExceptInTheThoughtList) {
    DataScope scope;
    ByteWriter w;
    // The stream ends after the sex field, so the later numbers keep their constructed values.
    // Read's result is left unchecked for that reason.
    w.String("x");
    WriteList(w, {"a", "", "b"});    // description
    WriteList(w, {"", "q"});         // quotes
    WriteList(w, {"t0", "", "t2"});  // thoughts
    w.String("");                    // sprite base name
    w.String("");
    w.I32(0), w.I32(0), w.I32(0);  // integer list, two weight lists
    w.F32(0.5f), w.F32(1), w.F32(4);
    w.I32(7);  // sex: normalised to 1
    ByteReader r(w.Bytes());
    CharacterType c;
    c.Read(&r);
    // Empty entries vanish from the description and quotes but stay in the thoughts, where
    // GetThought finds them by position.
    EXPECT_EQ(c.description_, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(c.quotes_, std::vector<std::string>{"q"});
    EXPECT_EQ(c.thoughts_, (std::vector<std::string>{"t0", "", "t2"}));
    EXPECT_EQ(c.sex_, 1);
    EXPECT_EQ(c.initialMood_, 100.0f);  // cut off: default kept
    // Thoughts are indexed from -3: -3 gives the first and -2 the second, while 0 and -4 give
    // null.
    EXPECT_STREQ(c.GetThought(-3), "t0");
    EXPECT_STREQ(c.GetThought(-2), "");
    EXPECT_EQ(c.GetThought(0), nullptr);
    EXPECT_EQ(c.GetThought(-4), nullptr);
}

TEST(CharacterType, SpriteSlotsFollowTheirNames) {
    DataScope scope;
    CatalogWorld world;
    // Files are registered in a mixed order and one in upper case. The slot each lands in follows
    // from its name, and the match with "Girl.png" ignores case.
    int32_t walkLu = world.AddSprite("girl_walk_lu.png");
    int32_t picture = world.AddTexture("girl_picture.png");
    int32_t menuH = world.AddTexture("girl_menu_h.png");
    int32_t stand2Rd = world.AddSprite("girl_stand2_rd.png");
    int32_t action8Lu = world.AddSprite("girl_action8_lu.png");
    int32_t action1Ru = world.AddSprite("GIRL_ACTION1_RU.PNG");
    CharacterType c;
    c.spriteBaseName_ = "Girl.png";
    CharacterType b = RoundTrip(c);
    // Slots 0 and 5 have no file and stay -1. The picture and menu textures sit in sprites_ beside
    // the sprites.
    EXPECT_EQ(b.sprites_[3], walkLu);
    EXPECT_EQ(b.sprites_[0], -1);
    EXPECT_EQ(b.sprites_[4], picture);
    EXPECT_EQ(b.sprites_[5], -1);
    EXPECT_EQ(b.sprites_[6], menuH);
    EXPECT_EQ(b.sprites_[12], stand2Rd);
    EXPECT_EQ(b.sprites_[19], action1Ru);
    EXPECT_EQ(b.sprites_[50], action8Lu);
    std::vector<int32_t> sprites, textures;
    b.CollectResources(&sprites, &textures);
    // Collection walks the slots in order and skips -1: sprites come from slots 3, 12, 19 and 50,
    // textures from slots 4 and 6.
    EXPECT_EQ(sprites, (std::vector<int32_t>{walkLu, stand2Rd, action1Ru, action8Lu}));
    EXPECT_EQ(textures, (std::vector<int32_t>{picture, menuH}));
}

// Holds the level's category weights, unlock and device counts, the Rand() value both picks draw,
// and the category each pick should return, -1 for none.
struct WishCase {
    const char* label;
    std::vector<CategoryWeight> wishes;
    std::map<int32_t, float> levelWeights;
    std::map<int32_t, int> unlocked, devices;
    int draw;  // Rand() value
    int32_t present, any;
};

class CharacterWishes : public testing::TestWithParam<WishCase> {};

TEST_P(CharacterWishes, WeightedChoices) {
    const WishCase& c = GetParam();
    DataScope scope;
    FakeLevel level;
    level.weights = c.levelWeights;
    level.unlocked = c.unlocked;
    level.devices = c.devices;
    scope.data.SetLevel(&level);
    CharacterType type;
    type.wishList_ = c.wishes;
    // Each pick takes one draw, so the value is queued twice.
    scope.ScriptRand({c.draw, c.draw});
    EXPECT_EQ(type.PickPresentWish(), c.present) << c.label;
    EXPECT_EQ(type.PickAnyWish(), c.any) << c.label;
}

// Draws scale over 0 to 32767. With weights 1 and 3, 16384 lands at about 2 of 4, past the first
// wish's 1. Only category 1 has a device in the fourth case, so the present pick ends on 1. In the
// last case, category 1 is locked, which leaves the present pick nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterWishes,
    testing::Values(
        WishCase{"empty list", {}, {}, {{1, 1}}, {{1, 1}}, 0, -1, -1},
        WishCase{"zero weights give the first passing",
                 {{1, 1}, {2, 1}},
                 {{1, 0}, {2, 0}},
                 {{1, 1}, {2, 1}},
                 {{1, 1}, {2, 1}},
                 0,
                 1,
                 1},
        WishCase{"draw lands in the second",
                 {{1, 1}, {2, 3}},
                 {},
                 {{1, 1}, {2, 1}},
                 {{1, 1}, {2, 1}},
                 16384,
                 2,
                 2},
        WishCase{
            "the whole total gives the last", {{1, 1}, {2, 1}}, {}, {{1, 1}, {2, 1}}, {{1, 1}}, 32767, 1, 2},
        WishCase{"locked categories never", {{1, 1}, {2, 1}}, {}, {{2, 1}}, {{1, 1}}, 0, -1, 2}),
    [](const testing::TestParamInfo<WishCase>& testInfo) { return "case" + std::to_string(testInfo.index); });

TEST(CharacterType, WishTotalsUseLevelWeights) {
    DataScope scope;
    FakeLevel level;
    level.weights = {{1, 2.0f}, {2, 0.5f}};
    level.unlocked = {{1, 1}, {2, 1}};
    scope.data.SetLevel(&level);
    CharacterType type;
    type.wishList_ = {{1, 3.0f}, {2, 4.0f}};
    // Level weights multiply the wish weights: 3 x 2 and 4 x 0.5 give category 1 the first 6 of 8
    // and category 2 the rest.
    struct Draw {
        int rand;
        int32_t want;
    } draws[] = {{26624, 2}, {24000, 1}, {0, 1}};  // 6.5 and 5.86 of the weighted total 8
    for (const Draw& d : draws) {
        scope.ScriptRand({d.rand});
        EXPECT_EQ(type.PickAnyWish(), d.want) << d.rand;
    }

    // Without a level, the pick is -1, and no draw is queued for it.
    scope.data.SetLevel(nullptr);
    EXPECT_EQ(type.PickAnyWish(), -1);
}

TEST(CharacterType, AvailableWishAcceptsATypeTheShopCouldBuy) {
    DataScope scope;
    FakeLevel level;
    level.unlocked = {{5, 1}, {6, 1}};
    level.money = 1000;
    scope.data.SetLevel(&level);
    auto type = std::make_unique<ObjectType>();
    type->category_ = 6;
    type->price_ = 100;
    scope.data.GetCatalog().objectTypes_.push_back(std::move(type));
    CharacterType c;
    c.wishList_ = {{5, 1}, {6, 1}};
    // Draw 0 would choose category 5 if it passed.
    scope.ScriptRand({0});
    EXPECT_EQ(c.PickAvailableWish(), 6);  // no device of 5 and no type of it
}

TEST(CharacterType, RandomQuote) {
    DataScope scope;
    CharacterType c;
    EXPECT_EQ(c.GetRandomQuote(), nullptr);
    c.quotes_ = {"one", "two", "three"};
    // Draw 32767 gives the last of the three quotes, and 0 gives the first.
    scope.ScriptRand({32767, 0});
    EXPECT_STREQ(c.GetRandomQuote(), "three");
    EXPECT_STREQ(c.GetRandomQuote(), "one");
}

// A damaged objects.dat: each number of a customer type reads inside the range the customer logic makes
// sense of it in, NaN as the constructed value, and the reader notes the change: a pace that would stop a
// customer or divide by zero, a chance that is no chance, a mood scale the indicators cannot divide by.
// A value the game's own files hold reads unchanged and unnoted.
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The field is named by a pointer to member. Every expected value is finite, because a NaN would
// never compare equal.
struct DamagedCustomerNumber {
    const char* name;
    float CharacterType::*field;
    float stored;
    float read;
    bool noted;
};

// The rows expect pace between 0.05 and 20, chances between 0 and 1, wander times between 0 and
// 10000, and spend factor at most 1000. A zero mood scale reads as 1, and NaN reads as the
// constructed value. The last three rows hold values that are kept without a note.
constexpr DamagedCustomerNumber kDamagedCustomerNumbers[] = {
    {"ZeroPaceStillWalks", &CharacterType::minimumPace_, 0.0f, 0.05f, true},
    {"PaceNaNIsTheDefault", &CharacterType::maximumPace_, kNaN, 1.0f, true},
    {"NegativePaceStillWalks", &CharacterType::maximumPace_, -2.0f, 0.05f, true},
    {"InfinitePaceIsFinite", &CharacterType::minimumPace_, kInf, 20.0f, true},
    {"ChanceOfSevenIsCertain", &CharacterType::tryOnChance_, 7.0f, 1.0f, true},
    {"NegativeChanceIsNever", &CharacterType::wanderChance_, -1.0f, 0.0f, true},
    {"ChanceNaNIsTheDefault", &CharacterType::secondWishChance_, kNaN, 0.25f, true},
    {"NegativeWanderTimeIsZero", &CharacterType::firstWanderMin_, -5.0f, 0.0f, true},
    {"InfiniteWanderTimeIsFinite", &CharacterType::wanderMax_, kInf, 10000.0f, true},
    {"ZeroMoodScaleIsOne", &CharacterType::maximumMood_, 0.0f, 1.0f, true},
    {"NegativeStartMoodIsZero", &CharacterType::initialMood_, -50.0f, 0.0f, true},
    {"MoodDrainNaNIsTheDefault", &CharacterType::moodDrain_, kNaN, 0.04f, true},
    {"NegativeWalkMoodLossIsZero", &CharacterType::walkMoodLoss_, -1.0f, 0.0f, true},
    {"HugeSpendFactorIsFinite", &CharacterType::spendFactor_, 1.0e30f, 1000.0f, true},
    {"HighlightStrengthNaNIsTheDefault", &CharacterType::bodyHighlightStrength_, kNaN, 1.0f, true},
    {"ValidPaceIsKept", &CharacterType::minimumPace_, 0.9f, 0.9f, false},
    {"CertainChanceIsKept", &CharacterType::tryOnChance_, 1.0f, 1.0f, false},
    {"ValidSpendFactorIsKept", &CharacterType::spendFactor_, 1.8f, 1.8f, false},
};

class DamagedCharacterTypeNumbers : public ::testing::TestWithParam<DamagedCustomerNumber> {};

TEST_P(DamagedCharacterTypeNumbers, ReadInsideTheirRange) {
    const DamagedCustomerNumber& c = GetParam();
    CharacterType stored;
    // Only this one field differs from a constructed record, so any note can come only from it.
    stored.*c.field = c.stored;
    ByteWriter w;
    stored.Write(&w);
    ByteReader r(w.Bytes());
    CharacterType read;
    ASSERT_EQ(read.Read(&r), S_OK);
    EXPECT_EQ(read.*c.field, c.read);
    EXPECT_EQ(r.HadBadValue(), c.noted);
    EXPECT_TRUE(r.AtEnd()) << "the record keeps its length";
}

// Each row is named by its name field, which gtest needs to be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Table, DamagedCharacterTypeNumbers, ::testing::ValuesIn(kDamagedCustomerNumbers),
                         [](const ::testing::TestParamInfo<DamagedCustomerNumber>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace

TEST(CharacterType, DamagedWishWeightsReadAsWeights) {
    CharacterType stored;
    // One record holds NaN, negative and in-range wish weights and an infinite impulse weight.
    stored.wishList_ = {{3, kNaN}, {4, -2.0f}, {5, 0.5f}};
    stored.impulseList_ = {{6, kInf}};
    ByteWriter w;
    stored.Write(&w);
    ByteReader r(w.Bytes());
    CharacterType read;
    read.Read(&r);
    ASSERT_EQ(read.wishList_.size(), 3u);
    EXPECT_EQ(read.wishList_[0].weight_, 1.0f) << "NaN reads as a new entry's weight";
    EXPECT_EQ(read.wishList_[1].weight_, 0.0f);
    EXPECT_EQ(read.wishList_[2].weight_, 0.5f);
    ASSERT_EQ(read.impulseList_.size(), 1u);
    // Impulse weights are capped like the spend factor: infinity reads as 1000.
    EXPECT_EQ(read.impulseList_[0].weight_, 1000.0f);
    EXPECT_EQ(read.impulseList_[0].category_, 6);
    EXPECT_TRUE(r.HadBadValue());
}
