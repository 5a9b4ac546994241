// The shop layout file: its exact bytes, the scenario block, what a damaged file reads as, and the level's
// saves and loads through the program folder.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <limits>

#include "base/file_source.h"
#include "game/game_data.h"
#include "game/game.h"
#include "game/player_profile.h"
#include "game/settings_file.h"
#include "game/save_names.h"
#include "level/layout_codec.h"
#include "level/layout_loading.h"
#include "level/level_scenario.h"
#include "level/street_test_support.h"
#include "platform/byte_io.h"
#include "temp_folder.h"
#include "world/tutorial_queue.h"

namespace {

// Bytes that Save writes for a default LevelScenario. The size tests below add the bytes of each
// filled-in part on top of it, so a change to the scenario's fixed part shows up in all of them.
constexpr size_t kEmptyScenarioBytes = 136;

// Makes one default FloorTileRecord per tile with x in the outer loop, so records run column by
// column: a 2 x 2 street holds (0,0), (0,1), (1,0), (1,1). Nothing is placed on the tiles, so each
// one encodes as its kind word alone, 4 bytes, as the first test counts.
ShopLayout EmptyStreet(int32_t columns, int32_t rows) {
    ShopLayout layout;
    layout.columns = columns;
    layout.rows = rows;
    for (int32_t x = 0; x < columns; ++x)
        for (int32_t y = 0; y < rows; ++y) layout.records.push_back(std::make_unique<FloorTileRecord>(x, y));
    return layout;
}

// Reads the 32-bit integer at byte offset at through a ByteReader bounded to those 4 bytes, so the
// byte order is the codec's own. The caller keeps at + 4 within the vector.
int32_t WordAt(const std::vector<uint8_t>& bytes, size_t at) {
    ByteReader reader(bytes.data() + at, 4);
    return reader.I32();
}

// The float counterpart of WordAt, with the same bound and byte order.
float FloatAt(const std::vector<uint8_t>& bytes, size_t at) {
    ByteReader reader(bytes.data() + at, 4);
    return reader.F32();
}

// The 160 bytes break down as 8 for columns and rows, one 4-byte kind word for each of the 4 tiles
// at offsets 8 to 23, and the 136-byte scenario block. That block must match a separately saved
// block byte for byte from offset 24.
TEST(LayoutCodec, AnEmptyStreetAndAnEmptyScenarioHaveTheirExactSizes) {
    LevelScenario scenario;
    ByteWriter block;
    scenario.Save(&block);
    EXPECT_EQ(block.Size(), kEmptyScenarioBytes);
    const std::vector<uint8_t> bytes = EncodeLayout(EmptyStreet(2, 2), scenario);
    ASSERT_EQ(bytes.size(), 160u) << "8 bytes of size, four kind words and the scenario block";
    EXPECT_EQ(WordAt(bytes, 0), 2);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(WordAt(bytes, 8 + 4 * k), 0);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 24, bytes.end()), block.Bytes());
}

TEST(LayoutCodec, ScenarioFieldsKeepTheirPlacesAndOrder) {
    LevelScenario scenario;
    scenario.tuning_[kTuneShopClassMood] = 0.6f;
    scenario.tuning_[kTuneServiceStartMood] = 0.7f;
    scenario.categoryWeights_ = {{.category_ = 9, .weight_ = 0.5f}};
    scenario.SetDescription("desc");
    scenario.SetTitle("");
    ByteWriter block;
    scenario.Save(&block);
    // Offsets below count from the start of the scenario block, not from the start of a layout
    // file.
    const std::vector<uint8_t>& b = block.Bytes();
    // Two empty lists, the lock, novelty, saturation, points target and tuning values 1 to 5.
    EXPECT_FLOAT_EQ(FloatAt(b, 44), 0.7f) << "tuning value 7 comes first";
    EXPECT_FLOAT_EQ(FloatAt(b, 48), 0.6f);
    // After the scalars (84 bytes from 8), the character list and the arrivals: the weight, then its category.
    EXPECT_EQ(WordAt(b, 100), 1);
    EXPECT_FLOAT_EQ(FloatAt(b, 104), 0.5f);
    EXPECT_EQ(WordAt(b, 108), 9);
    // The description comes before the title.
    EXPECT_EQ(WordAt(b, b.size() - 12), 4);
    EXPECT_EQ(WordAt(b, b.size() - 4), 0) << "an empty title is written as length 0";

    // Reading the block back must give the same values, and an empty title comes back as nullptr
    // rather than as an empty string.
    LevelScenario back;
    ByteReader reader(b.data(), b.size());
    back.Load(&reader);
    EXPECT_FLOAT_EQ(back.tuning_[kTuneShopClassMood], 0.6f);
    EXPECT_FLOAT_EQ(back.tuning_[kTuneServiceStartMood], 0.7f);
    EXPECT_FLOAT_EQ(back.GetCategoryWeight(0), 0.5f);
    EXPECT_EQ(back.categoryWeights_[0].category_, 9);
    EXPECT_STREQ(back.GetDescription(), "desc");
    EXPECT_EQ(back.GetTitle(), nullptr);
}

TEST(LayoutCodec, AFullScenarioReadsBackToTheSameBytes) {
    LevelScenario scenario;
    scenario.objectAvailability_ = {1, 0, 1};
    scenario.goals_.push_back(std::make_unique<LevelGoal>());
    scenario.goals_.back()->kind = 2;
    scenario.goals_.back()->objectType = 4;
    scenario.arrivals_.push_back(std::make_unique<CustomerArrival>());
    scenario.arrivals_.back()->time = 12.5f;
    scenario.arrivals_.back()->wishCategory = 37;
    scenario.buildMenuLists_.push_back(std::make_unique<LevelIdList>());
    scenario.buildMenuLists_.back()->ids = {3, 1, 2};
    auto text = std::make_unique<TutorialStep>();
    text->kind = kTutorialText;
    text->SetText("Hello %s");
    scenario.tutorialSteps_.push_back(std::move(text));
    auto tuning = std::make_unique<TutorialStep>();
    tuning->kind = kTutorialTuning;
    tuning->tuneImpulseCost = 3.0f;
    scenario.tutorialSteps_.push_back(std::move(tuning));
    scenario.backgroundPieces_.push_back(std::make_unique<BackgroundPiece>());
    scenario.newCharacterFlags_ = {0, 1};
    scenario.startMoney_ = 777;
    scenario.SetTitle("Title");
    ByteWriter once;
    scenario.Save(&once);
    // Each added element adds its own bytes on top of the empty block. The last 5 are the
    // characters of "Title", since the empty block already holds the title's length word.
    EXPECT_EQ(once.Size(), kEmptyScenarioBytes + 12 + 12 + 12 + 16 + (4 + 8 + 36) + (4 + 4 + 40) + 12 + 8 + 5);

    LevelScenario back;
    ByteReader reader(once.Bytes().data(), once.Size());
    back.Load(&reader);
    // Load must stop at the end of what Save wrote, and saving the loaded copy must reproduce the
    // first save exactly, so each filled-in field survives the round trip.
    EXPECT_FALSE(reader.Overrun());
    ByteWriter twice;
    back.Save(&twice);
    EXPECT_EQ(twice.Bytes(), once.Bytes());
    ASSERT_EQ(back.tutorialSteps_.size(), 2u);
    EXPECT_FLOAT_EQ(back.tutorialSteps_[1]->tuneImpulseCost, 3.0f);
    EXPECT_EQ(back.startMoney_, 777);
    // IsCharacterNew looks up newCharacterFlags_ by type index: flags {0, 1} make type 0 not new,
    // and type 5 lies past both flags.
    EXPECT_FALSE(back.IsCharacterNew(0));
    EXPECT_TRUE(back.IsCharacterNew(5)) << "a type past the end of the flags is new";
}

// GetCategoryWeight indexes categoryWeights_ by position, not by the category_ stored in an entry,
// so index 0 gives 0.5 although its category is 30. Any index outside 0 to 1 falls back to 1.0,
// including the category numbers 30 and 37.
TEST(LayoutCodec, CategoryWeightsAreReadByPosition) {
    LevelScenario scenario;
    scenario.categoryWeights_ = {{.category_ = 30, .weight_ = 0.5f}, {.category_ = 2, .weight_ = 2.0f}};
    EXPECT_FLOAT_EQ(scenario.GetCategoryWeight(0), 0.5f);
    EXPECT_FLOAT_EQ(scenario.GetCategoryWeight(1), 2.0f);
    for (int32_t i : {-1, 2, 30, 37}) EXPECT_FLOAT_EQ(scenario.GetCategoryWeight(i), 1.0f) << i;
}

TEST(LayoutCodec, TileRecordsKeepDeviceAndFloorGroupsApart) {
    ShopLayout layout = EmptyStreet(1, 1);
    FloorTileRecord& record = *layout.records[0];
    record.kind = kTileWall;
    record.deviceType = 5;
    record.deviceRotation = 3;
    record.floorObjectType = 8;
    record.floorCovering.typeId = 2;
    auto wall = std::make_unique<TileWallRecord>();
    wall->elementKind = 7;
    wall->wallObjectSide = 1;
    record.wallRecords.push_back(std::move(wall));
    LevelScenario scenario;
    const std::vector<uint8_t> bytes = EncodeLayout(layout, scenario);
    // The exact size pins down how a wall tile with one wall record is laid out, so an added or
    // dropped field changes it.
    EXPECT_EQ(bytes.size(), 8 + 4 + 20 + 20 + 16 + 4 + 40 + kEmptyScenarioBytes);
    // Byte 8 is the tile's kind word, so offset 12 is the first word after it. Finding deviceType
    // 5 there shows the device fields are written before the floor-object fields.
    EXPECT_EQ(WordAt(bytes, 12), 5) << "the device group comes first";

    ShopLayout back;
    LevelScenario backScenario;
    // A well-formed file must decode with neither flag set, and each field must come back in its
    // own group.
    const LayoutReadResult result = DecodeLayout(bytes, &back, &backScenario);
    EXPECT_FALSE(result.cutShort || result.badValues);
    ASSERT_EQ(back.records.size(), 1u);
    EXPECT_EQ(back.records[0]->deviceType, 5);
    EXPECT_EQ(back.records[0]->deviceRotation, 3);
    EXPECT_EQ(back.records[0]->floorObjectType, 8);
    ASSERT_EQ(back.records[0]->wallRecords.size(), 1u);
    EXPECT_EQ(back.records[0]->wallRecords[0]->elementKind, 7);
    EXPECT_EQ(back.records[0]->wallRecords[0]->wallObjectSide, 1);
}

// One damaged word of a one-tile file and what its field reads as.
struct BadValueCase {
    const char* name;
    size_t word;  // index of the 32-bit word replaced
    int32_t value;
    // Pointer to the FloorTileRecord member the damaged word lands in. expected is what
    // DecodeLayout must leave there.
    int32_t FloorTileRecord::*field;
    int32_t expected;
};

// In a one-tile file, word 0 is columns, word 1 rows and word 2 the tile's kind. Word 3 holds
// deviceType (byte 12, as shown above), so word 4 is its rotation. Each value lies outside its
// field's range and must read as 0.
constexpr BadValueCase kBadValues[] = {
    {.name = "rotation", .word = 4, .value = 7, .field = &FloorTileRecord::deviceRotation, .expected = 0},
    {.name = "negative rotation", .word = 9, .value = -1, .field = &FloorTileRecord::floorObjectRotation,
     .expected = 0},
    {.name = "tile kind", .word = 2, .value = 9, .field = &FloorTileRecord::kind, .expected = 0},
    {.name = "negative tile kind", .word = 2, .value = -4, .field = &FloorTileRecord::kind, .expected = 0},
};

class LayoutBadValues : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(LayoutBadValues, ReadAsAllowedValues) {
    const BadValueCase& c = GetParam();
    ShopLayout layout = EmptyStreet(1, 1);
    // The tile is given the floor kind so that the word indexes in kBadValues land on the fields
    // they name.
    layout.records[0]->kind = kTileFloor;
    LevelScenario scenario;
    std::vector<uint8_t> bytes = EncodeLayout(layout, scenario);
    ByteWriter word;
    word.I32(c.value);
    // Writing the value through a ByteWriter gives it the encoder's byte order before it replaces
    // bytes 4 * word to 4 * word + 3.
    std::copy(word.Bytes().begin(), word.Bytes().end(), bytes.begin() + static_cast<long>(4 * c.word));
    ShopLayout back;
    const LayoutReadResult result = DecodeLayout(bytes, &back, &scenario);
    // Each out-of-range value must set badValues. The tile's record is still made, and the value
    // reads as the allowed one.
    EXPECT_TRUE(result.badValues);
    ASSERT_EQ(back.records.size(), 1u);
    EXPECT_EQ((*back.records[0]).*c.field, c.expected);
}

// gtest names take only letters, digits and underscores, so the spaces in each case name become
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, LayoutBadValues, ::testing::ValuesIn(kBadValues),
                         [](const ::testing::TestParamInfo<BadValueCase>& param) {
                             std::string name = param.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// Wall element kind 12, wall side 5 and wish category 38 lie outside what the codec accepts, so
// they read as 0, 0 and -1 and set badValues. Category 37 survives a round trip in the
// full-scenario test, while 38 does not.
TEST(LayoutCodec, WallValuesAndWishesOutOfRangeReadAsAllowed) {
    ShopLayout layout = EmptyStreet(1, 1);
    layout.records[0]->kind = kTileWall;
    auto wall = std::make_unique<TileWallRecord>();
    wall->elementKind = 12;
    wall->wallObjectSide = 5;
    layout.records[0]->wallRecords.push_back(std::move(wall));
    LevelScenario scenario;
    scenario.arrivals_.push_back(std::make_unique<CustomerArrival>());
    scenario.arrivals_[0]->wishCategory = 38;
    ShopLayout back;
    LevelScenario backScenario;
    EXPECT_TRUE(DecodeLayout(EncodeLayout(layout, scenario), &back, &backScenario).badValues);
    EXPECT_EQ(back.records[0]->wallRecords[0]->elementKind, 0);
    EXPECT_EQ(back.records[0]->wallRecords[0]->wallObjectSide, 0);
    EXPECT_EQ(backScenario.arrivals_[0]->wishCategory, -1);
}

// A damaged scenario's numbers that the level's day and its customers run on: each reads inside the range
// the level makes sense of it in, NaN as the value a new scenario holds, and the read reports bad values;
// a value the game's own levels hold reads unchanged. An arrival at NaN never came and held back every
// arrival after it; a day of NaN never ended.
struct DamagedScenarioNumber {
    const char* name;
    float& (*field)(LevelScenario&);  // the number, made on a scenario with one arrival, weight and step
    // stored is written into the scenario before encoding. read is the exact value the decoded
    // scenario must hold, and bad says whether DecodeLayout must report badValues.
    float stored;
    float read;
    bool bad;
};

// Each accessor returns a reference to one number, so a case can set it before encoding and read
// it after decoding through the same function pointer. The last three index element 0 and need the
// one arrival, weight and step the test adds.
float& DayLength(LevelScenario& s) { return s.dayLength_; }
float& NoveltyTime(LevelScenario& s) { return s.noveltyTime_; }
float& SaturationStep(LevelScenario& s) { return s.saturationStep_; }
float& ShopPointsTarget(LevelScenario& s) { return s.shopPointsTarget_; }
float& TryOnFactor(LevelScenario& s) { return s.tuning_[kTuneTryOn]; }
float& WanderFactor(LevelScenario& s) { return s.tuning_[kTuneWander]; }
float& ImpulseSearch(LevelScenario& s) { return s.tuning_[kTuneImpulseSearchTime]; }
float& ArrivalTime(LevelScenario& s) { return s.arrivals_[0]->time; }
float& CategoryWeightOf(LevelScenario& s) { return s.categoryWeights_[0].weight_; }
float& StepRejectFactor(LevelScenario& s) { return s.tutorialSteps_[0]->tuneReject; }

// NaN and infinity both fit in the float fields, and reading must turn them into finite values.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The test compares with EXPECT_EQ, and a NaN that came back unchanged would equal no read value.
// So each NaN row proves that NaN is replaced, not kept.
constexpr DamagedScenarioNumber kDamagedScenarioNumbers[] = {
    {"DayOfNaNIsTheUsualDay", DayLength, kNaN, 600.0f, true},
    {"DayOfZeroLastsAUnit", DayLength, 0.0f, 1.0f, true},
    {"EndlessDayEnds", DayLength, kInf, 1.0e6f, true},
    {"NegativeNoveltyTimeIsZero", NoveltyTime, -10.0f, 0.0f, true},
    {"SaturationStepNaNIsTheDefault", SaturationStep, kNaN, 120.0f, true},
    {"NegativeShopPointsTargetIsZero", ShopPointsTarget, -5.0f, 0.0f, true},
    {"TuningNaNIsTheDefault", TryOnFactor, kNaN, 1.0f, true},
    {"NegativeTuningIsZero", WanderFactor, -3.0f, 0.0f, true},
    {"InfiniteTuningIsFinite", ImpulseSearch, kInf, 1000.0f, true},
    {"ArrivalAtNaNComesAtOnce", ArrivalTime, kNaN, 0.0f, true},
    {"ArrivalBeforeTheDayComesAtOnce", ArrivalTime, -kInf, 0.0f, true},
    {"CategoryWeightNaNIsANewWeight", CategoryWeightOf, kNaN, 1.0f, true},
    {"NegativeCategoryWeightIsZero", CategoryWeightOf, -1.0f, 0.0f, true},
    {"TuningStepNaNIsTheDefault", StepRejectFactor, kNaN, 1.0f, true},
    {"NegativeTuningStepIsZero", StepRejectFactor, -2.0f, 0.0f, true},
    {"UsualDayIsKept", DayLength, 450.0f, 450.0f, false},
    {"ArrivalIsKept", ArrivalTime, 12.5f, 12.5f, false},
    {"TuningIsKept", TryOnFactor, 0.5f, 0.5f, false},
};

class DamagedScenarioNumbers : public ::testing::TestWithParam<DamagedScenarioNumber> {};

TEST_P(DamagedScenarioNumbers, ReadInsideTheirRange) {
    const DamagedScenarioNumber& c = GetParam();
    // Gives each list the element 0 that the accessors use. The step is made a tuning step, the
    // kind whose reject factor these cases damage.
    const auto oneOfEach = [](LevelScenario& s) {
        s.arrivals_.push_back(std::make_unique<CustomerArrival>());
        s.categoryWeights_.push_back(CategoryWeight{});
        s.tutorialSteps_.push_back(std::make_unique<TutorialStep>());
        s.tutorialSteps_[0]->kind = kTutorialTuning;
    };
    LevelScenario scenario;
    oneOfEach(scenario);
    c.field(scenario) = c.stored;
    const std::vector<uint8_t> bytes = EncodeLayout(EmptyStreet(1, 1), scenario);
    ShopLayout back;
    LevelScenario backScenario;
    const LayoutReadResult result = DecodeLayout(bytes, &back, &backScenario);
    EXPECT_EQ(result.badValues, c.bad);
    // A clamped number must never cost its arrival, weight or step, so each list keeps exactly one
    // entry after decoding.
    ASSERT_EQ(backScenario.arrivals_.size(), 1u);
    ASSERT_EQ(backScenario.categoryWeights_.size(), 1u);
    ASSERT_EQ(backScenario.tutorialSteps_.size(), 1u);
    EXPECT_EQ(c.field(backScenario), c.read);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedScenarioNumbers, ::testing::ValuesIn(kDamagedScenarioNumbers),
                         [](const ::testing::TestParamInfo<DamagedScenarioNumber>& param) {
                             return std::string(param.param.name);
                         });

// The grid limit is 200 per side: 201 columns, 201 rows or a negative count each give a 0 x 0
// street with no records. The 8-byte file holds nothing else to read.
TEST(LayoutCodec, GridsBeyondTheLimitOrNegativeReadAsAnEmptyStreet) {
    for (const auto& [columns, rows] : {std::pair{201, 1}, std::pair{1, 201}, std::pair{-1, 4}}) {
        ByteWriter w;
        w.I32(columns);
        w.I32(rows);
        ShopLayout back;
        LevelScenario scenario;
        DecodeLayout(w.Bytes(), &back, &scenario);
        EXPECT_EQ(back.columns, 0) << columns << " x " << rows;
        EXPECT_EQ(back.rows, 0);
        EXPECT_TRUE(back.records.empty());
    }
}

TEST(LayoutCodec, CountsLargerThanTheFileMakeNothingPastItsEnd) {
    // A 200 x 200 grid of 8 bytes, then an availability list that claims two billion entries.
    ByteWriter w;
    w.I32(200);
    w.I32(200);
    // Only one tile's kind word follows the 200 x 200 header, so decoding runs out at the second
    // tile and reports cutShort.
    w.I32(kTileNone);
    ShopLayout back;
    LevelScenario scenario;
    EXPECT_TRUE(DecodeLayout(w.Bytes(), &back, &scenario).cutShort);
    EXPECT_EQ(back.records.size(), 1u) << "no record for tiles wholly past the end";

    ByteWriter lists;
    // A count of 0x7fffffff is followed by just two values. Load keeps the two values that are
    // there rather than two billion entries, and the lists after it stay empty.
    lists.I32(0x7fffffff);
    lists.I32(1);
    lists.I32(2);
    ByteReader reader(lists.Bytes().data(), lists.Size());
    scenario.Load(&reader);
    EXPECT_EQ(scenario.objectAvailability_, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(scenario.goals_.empty());
    // 600 is the default day length, the same value a NaN day reads as.
    EXPECT_FLOAT_EQ(scenario.dayLength_, 600.0f) << "values past the end keep what they were";
}

// ---- The level's saves ----

class LayoutFileTest : public StreetTest {
protected:
    // Points the program folder at the temporary folder so every save lands there, and creates
    // saves/ for them. It also clears the global modes and level a previous test may have set, and
    // lets the level find the current player through game_.
    void SetUp() override {
        StreetTest::SetUp();
        os::SetProgramFolderForTest(folder_.Path());
        std::filesystem::create_directories(folder_ / "saves");
        g_freePlayMode = g_reviewMode = 0;
        g_currentLevel = 0;
        game_.SetPlayerData(&players_);
    }
    // Globals are reset before the base tear-down so no mode or program folder carries over into
    // the next test.
    void TearDown() override {
        g_freePlayMode = g_reviewMode = 0;
        os::SetProgramFolderForTest("");
        StreetTest::TearDown();
    }
    // Replaces players_ with a fresh PlayerData holding only this player. levelCounter and
    // reviewLevel take the same number, so a campaign save and a later review load refer to the
    // same level.
    void SetPlayer(const char* name, int32_t levelCounter) {
        players_ = PlayerData();
        players_.SelectPlayer(players_.AddPlayer(name));
        player_ = players_.GetCurrentPlayer();
        player_->levelCounter_ = levelCounter;
        player_->reviewLevel_ = levelCounter;
    }
    // Lists regular files only, relative to the folder, so the saves directory itself is not
    // counted and a save shows up as "saves/" plus its name.
    std::vector<std::string> SaveFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.Path()))
            if (entry.is_regular_file())
                names.push_back(std::filesystem::relative(entry.path(), folder_.Path()).string());
        return names;
    }

    TempFolder folder_;
    // The game object the level reads the current player through.
    Game game_;
    PlayerData players_;
    PlayerProfile* player_ = nullptr;  // the current one of players_
};

TEST_F(LayoutFileTest, AnObjectOverTwoTilesIsStoredOnItsOriginOnly) {
    Level level;
    LayOutStreet(level, {"....", "....", "....", "....", "....", "...."});
    PlaceDevice(level, 6, 3, 4, 1, 2);
    SetPlayer("ann", 2);
    ASSERT_EQ(level.SaveCampaignShop(), 0);
    EXPECT_STREQ(level.GetLayoutPath(), "saves/ann_2.qvn");

    Level again;
    LoadLayoutFile(again, "saves/ann_2.qvn");
    ASSERT_EQ(again.GetColumns(), 4);
    ASSERT_EQ(again.LayoutRecords().size(), 24u);
    // A 4 x 6 street reads back as 24 records. Exactly one of them, the one at (3, 4), must hold
    // deviceType 6, so the object's other tile is stored without it.
    int32_t holders = 0;
    for (const auto& record : again.LayoutRecords()) {
        EXPECT_EQ(record->floorObjectType, -1) << "the device group never lands in the floor object fields";
        if (record->deviceType == 6) {
            ++holders;
            EXPECT_EQ(record->x, 3);
            EXPECT_EQ(record->y, 4);
        }
    }
    EXPECT_EQ(holders, 1);
}

TEST_F(LayoutFileTest, TheFreePlaySaveStoresTheMoneyAsStartMoney) {
    Level level;
    LayOutStreet(level, {"..", ".."});
    SetPlayer("bob", 0);
    level.SetStartMoney(1234.9f);
    EXPECT_EQ(level.SaveFreePlayShop(), 0);
    EXPECT_TRUE(SaveFiles().empty()) << "nothing outside free play";
    g_freePlayMode = 1;
    g_currentLevel = 3;
    EXPECT_EQ(level.SaveFreePlayShop(), 0);
    EXPECT_EQ(SaveFiles(), (std::vector<std::string>{FreePlaySavePath("bob", 3)}));
    Level again;
    LoadLayoutFile(again, FreePlaySavePath("bob", 3).c_str());
    // The saved money 1234.9 reads back as 1234: the fraction is dropped, not rounded.
    EXPECT_EQ(again.GetScenario()->startMoney_, 1234);
}

TEST_F(LayoutFileTest, TheCampaignSaveWritesNothingInReviewOrFreePlayOrWithoutAPlayer) {
    Level level;
    LayOutStreet(level, {".."});
    // Each refused save still returns 0, so only the file list and SavedShopExists show that
    // nothing was written.
    EXPECT_EQ(level.SaveCampaignShop(), 0) << "no player";
    SetPlayer("cy", 1);
    g_reviewMode = 1;
    EXPECT_EQ(level.SaveCampaignShop(), 0);
    g_reviewMode = 0;
    g_freePlayMode = 1;
    EXPECT_EQ(level.SaveCampaignShop(), 0);
    EXPECT_TRUE(SaveFiles().empty());
    EXPECT_EQ(Level::SavedShopExists("cy", 1), 0);
    g_freePlayMode = 0;
    level.SaveCampaignShop();
    // SavedShopExists checks the level number too: level 1 exists after the real save, and level 2
    // does not.
    EXPECT_EQ(Level::SavedShopExists("cy", 1), 1);
    EXPECT_EQ(Level::SavedShopExists("cy", 2), 0);
}

class CountingFiles : public FileSource {
public:
    // Counts every call and reports each file as absent, so a test can check that no file was
    // touched and can also see how a missing file is handled.
    bool ReadFileIfPresent(const char*, std::vector<uint8_t>*) override {
        ++calls;
        return false;
    }
    int FileExists(const char*) override {
        ++calls;
        return 0;
    }
    int calls = 0;
};

TEST_F(LayoutFileTest, ANullNameTouchesNoFileAndAMissingFileChangesNothing) {
    CountingFiles files;
    FileSource* before = GetServices().files;
    GetServices().files = &files;
    EXPECT_EQ(Level::SavedShopExists(nullptr, 0), 0);
    EXPECT_EQ(files.calls, 0);
    Level level;
    LayOutStreet(level, {"..."});
    level.GetScenario()->startMoney_ = 5;
    // A missing file makes LoadLayoutFile return 0 and must leave the street size, the start money
    // and the empty layout path as they were.
    EXPECT_EQ(LoadLayoutFile(level, "saves/none_0.qvn"), 0);
    EXPECT_EQ(level.GetColumns(), 3);
    EXPECT_EQ(level.GetScenario()->startMoney_, 5);
    EXPECT_EQ(level.GetLayoutPath(), nullptr);
    // The fake is a local, so the previous FileSource is put back before the test ends.
    GetServices().files = before;
}

TEST_F(LayoutFileTest, AFailedSaveKeepsTheOldFileByteForByte) {
    Level level;
    LayOutStreet(level, {"..", ".."});
    SetPlayer("dee", 0);
    ASSERT_EQ(level.SaveCampaignShop(), 0);
    const std::string old = folder_.Get("saves/dee_0.qvn");
    ASSERT_FALSE(old.empty());
    // A longer title makes the new save larger than the old one.
    level.GetScenario()->SetTitle("a longer scenario than before");
    // A disk that takes no more bytes (also for a privileged user): a file size limit below the save.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit tight = saved;
    // 16 bytes is far below either save, so the write fails partway.
    tight.rlim_cur = 16;
    // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of ending the process.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    const int32_t result = level.SaveCampaignShop();
    // The limit and the signal handler go back straight after the save, before the test reads any
    // files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, E_FAIL);
    // The old save must survive byte for byte, so the failed save cannot have written over it in
    // place.
    EXPECT_EQ(folder_.Get("saves/dee_0.qvn"), old);
    EXPECT_EQ(SaveFiles().size(), 1u) << "no temporary file left behind";
}

TEST_F(LayoutFileTest, PlayerNamesStayInsideTheSavesFolder) {
    // A name with a path step, a 200-character name and ".." must each still save and be found
    // again.
    for (const std::string& name : {std::string("a/../b"), std::string(200, 'x'), std::string("..")}) {
        Level level;
        LayOutStreet(level, {"."});
        SetPlayer(name.c_str(), 0);
        ASSERT_EQ(level.SaveCampaignShop(), 0) << name;
        EXPECT_EQ(Level::SavedShopExists(name.c_str(), 0), 1) << name;
    }
    const std::vector<std::string> files = SaveFiles();
    EXPECT_EQ(files.size(), 3u);
    for (const std::string& file : files) {
        // Every file must start with "saves/", hold no further slash after those 6 characters, and
        // stay under 200 characters, so the long name gets shortened. Three files for three names
        // means none of them overwrote another.
        EXPECT_EQ(file.rfind("saves/", 0), 0u) << file;
        EXPECT_EQ(file.find('/', 6), std::string::npos) << file;
        EXPECT_LT(file.size(), 200u) << file;
    }
}

TEST_F(LayoutFileTest, ReviewLoadsTheSavedShopAndAppliesItsScenario) {
    Level level;
    LayOutStreet(level, {".."});
    // The campaign save carries the scenario too: a 300 s day, one arrival and one text step.
    level.GetScenario()->dayLength_ = 300.0f;
    level.GetScenario()->arrivals_.push_back(std::make_unique<CustomerArrival>());
    auto step = std::make_unique<TutorialStep>();
    step->kind = kTutorialText;
    level.GetScenario()->tutorialSteps_.push_back(std::move(step));
    SetPlayer("eve", 4);
    level.SaveCampaignShop();

    g_reviewMode = 1;
    Level review;
    EXPECT_EQ(review.LoadReviewLayout(), 0);
    // In review mode, the loaded scenario's day length and arrivals apply to the level, but its
    // tutorial steps do not.
    EXPECT_FLOAT_EQ(review.GetDayEnd(), 300.0f);
    EXPECT_EQ(review.GetTodaysArrivals().size(), 1u);
    EXPECT_EQ(review.GetTutorial().GetStepCount(), 0) << "no tutorial outside the campaign";
}

}  // namespace
