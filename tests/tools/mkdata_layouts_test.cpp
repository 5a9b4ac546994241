// The generated shop layouts read back through the game's own reader into a street the level can play,
// with a scenario that matches the catalogue; and the sound table's tagged variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../fuzz/reader_fuzz_checks.h"
#include "base/file_source.h"
#include "base/services.h"
#include "game/env_texture_names.h"
#include "game/level_lists.h"
#include "level/floor_tile_record.h"
#include "level/layout_loading.h"
#include "level/level.h"
#include "level/level_scenario.h"
#include "mkdata/catalog_files.h"
#include "mkdata/layout_files.h"
#include "mkdata/level_files.h"
#include "mkdata/sound_files.h"
#include "mkdata/sprite_painter.h"
#include "world/floor_tile.h"
#include "world/player_action.h"
#include "world/tutorial_step.h"

namespace {

using namespace mkdata;

class OneFolderFiles : public FileSource {
public:
    bool ReadFileIfPresent(const char* name, std::vector<uint8_t>* bytes) override {
        auto it = files.find(name);
        if (it == files.end()) return false;
        *bytes = it->second;
        return true;
    }
    int FileExists(const char* name) override { return files.count(name) ? 1 : 0; }
    std::map<std::string, std::vector<uint8_t>> files;
};

class GeneratedLayouts : public ::testing::Test {
protected:
    void SetUp() override {
        catalog_ = BuildCatalog();
        DataSet data;
        AddLevelFiles(data, catalog_);
        for (const auto& level : CampaignLevels()) Take(data, level.layout);
        for (const auto& shop : FreePlayShops()) Take(data, shop.layout);
        for (const char* list : {"level_idle_load_list.dat", "level_idle_load_list_free.dat"}) {
            const DataFile* file = data.Find(list);
            ASSERT_NE(file, nullptr) << list;
            files_.files[list] = file->bytes;
        }
        before_ = GetServices().files;
        GetServices().files = &files_;
    }
    void TearDown() override {
        GetServices().files = before_;
        ResetServices();
    }
    void Take(const DataSet& data, const std::string& layout) {
        const DataFile* file = data.Find(layout + ".qvn");
        ASSERT_NE(file, nullptr) << layout;
        EXPECT_EQ(file->placement, Placement::Archive);
        files_.files[layout + ".qvn"] = file->bytes;
        names_.push_back(layout + ".qvn");
    }
    // Reads the file into a level and builds its street, then checks what every level needs.
    void CheckLevel(const std::string& name, int32_t levelIndex) {
        SCOPED_TRACE(name);
        Level level;
        LoadLayoutFile(level, name.c_str());
        ASSERT_GT(level.GetColumns(), 0);
        level.BuildStreet();
        int32_t pairedDoors = 0;
        for (const FloorTile* door : level.GetDoorTiles()) pairedDoors += door->doorAnchor_;
        EXPECT_GE(pairedDoors, 1) << "a door pair";
        EXPECT_FALSE(level.GetWallTiles().empty());
        for (const FloorTile* wall : level.GetWallTiles())
            for (const auto& slot : wall->wallSlots_) EXPECT_TRUE(Level::IsWallElementKind(slot->elementKind));
        const LevelScenario& scenario = *level.GetScenario();
        for (size_t i = 1; i < scenario.arrivals_.size(); ++i)
            EXPECT_LE(scenario.arrivals_[i - 1]->time, scenario.arrivals_[i]->time) << "time order";
        for (const auto& arrival : scenario.arrivals_) {
            ASSERT_LT(static_cast<size_t>(arrival->characterType), catalog_.characterTypes_.size());
            EXPECT_LE(catalog_.characterTypes_[static_cast<size_t>(arrival->characterType)]->firstLevel_,
                      levelIndex);
            EXPECT_GE(arrival->wishCategory, -1);
            EXPECT_LT(arrival->wishCategory, mkdata::kCategoryCount);
        }
        ASSERT_EQ(scenario.categoryWeights_.size(), static_cast<size_t>(mkdata::kCategoryCount));
        for (int32_t c = 0; c < mkdata::kCategoryCount; ++c)
            EXPECT_EQ(scenario.categoryWeights_[static_cast<size_t>(c)].category_, c);
        EXPECT_EQ(scenario.objectAvailability_.size(), catalog_.objectTypes_.size());
        EXPECT_EQ(scenario.characterAvailability_.size(), catalog_.characterTypes_.size());
        ASSERT_EQ(scenario.buildMenuLists_.size(), catalog_.roots_.size());
        for (size_t root = 0; root < catalog_.roots_.size(); ++root)
            for (int32_t id : scenario.buildMenuLists_[root]->ids)
                EXPECT_LT(static_cast<size_t>(id), catalog_.roots_[root]->children_.size());
        for (const auto& goal : scenario.goals_) {
            EXPECT_GE(goal->kind, kGoalGaveUp);
            EXPECT_LE(goal->kind, kLastGoalKind);
            if (goal->kind == kGoalPlaced) {
                EXPECT_LT(static_cast<size_t>(goal->objectType), catalog_.objectTypes_.size());
            }
        }
        EXPECT_GT(scenario.startMoney_, 0);
        EXPECT_GT(scenario.dayLength_, 0.0f);
    }

    Catalog catalog_;
    OneFolderFiles files_;
    FileSource* before_ = nullptr;
    std::vector<std::string> names_;
};

TEST_F(GeneratedLayouts, EveryLevelTheListsNameReadsBackAsAPlayableStreet) {
    for (size_t i = 0; i < CampaignLevels().size(); ++i)
        CheckLevel(CampaignLevels()[i].layout + ".qvn", static_cast<int32_t>(i));
    for (size_t i = 0; i < FreePlayShops().size(); ++i)
        CheckLevel(FreePlayShops()[i].layout + ".qvn", static_cast<int32_t>(CampaignLevels().size() + i));
}

// What each lesson must teach: the first one building and the speed buttons, the second one a decoration
// turned before it is placed, the third one the panels of an object and of a customer and moving an object.
// Every lesson greets the player by name, sets the customers' tuning between two texts, opens the shop and
// ends its work with a money step; and each one teaches a kind of step no lesson before it did.
TEST_F(GeneratedLayouts, EachLessonTeachesItsOwnSteps) {
    struct Lesson {
        std::vector<int32_t> kinds;
    };
    const Lesson lessons[] = {
        {{kActionOpenTab, kActionPickItem, kActionPlaceDevice, kTutorialFastSpeed, kTutorialPause}},
        {{kActionOpenTab, kActionPickItem, kActionRotate, kActionPlaceDevice}},
        {{kActionSelectDevice, kActionDeviceInfo, kActionMoveDevice, kActionPlaceDevice, kTutorialPause,
          kActionSelectCustomer, kActionCustomerInfo, kActionClosePanel}},
    };
    static_assert(std::size(lessons) == kTutorialLevels);
    std::vector<int32_t> taught;
    for (int32_t index = 0; index < kTutorialLevels; ++index) {
        Level level;
        LoadLayoutFile(level, (CampaignLevels()[static_cast<size_t>(index)].layout + ".qvn").c_str());
        const auto& steps = level.GetScenario()->tutorialSteps_;
        const auto has = [&](int32_t kind) {
            return std::any_of(steps.begin(), steps.end(), [kind](const auto& s) { return s->kind == kind; });
        };
        for (int32_t kind : lessons[index].kinds) EXPECT_TRUE(has(kind)) << index << " kind " << kind;
        for (int32_t kind : {kTutorialText, kTutorialNormalSpeed, kTutorialMoney})
            EXPECT_TRUE(has(kind)) << index << " kind " << kind;
        EXPECT_TRUE(std::any_of(steps.begin(), steps.end(), [](const auto& s) {
            return s->GetText() && std::string(s->GetText()).find("%s") != std::string::npos;
        }));
        bool tuningBetweenTexts = false;
        for (size_t i = 1; i + 1 < steps.size(); ++i)
            tuningBetweenTexts = tuningBetweenTexts || (steps[i]->kind == 33 && steps[i - 1]->kind == 3 &&
                                                        steps[i + 1]->kind == 3);
        EXPECT_TRUE(tuningBetweenTexts) << index;
        EXPECT_TRUE(std::any_of(lessons[index].kinds.begin(), lessons[index].kinds.end(),
                                [&](int32_t kind) {
                                    return std::find(taught.begin(), taught.end(), kind) == taught.end();
                                }))
            << index << " teaches nothing new";
        taught.insert(taught.end(), lessons[index].kinds.begin(), lessons[index].kinds.end());
    }
    Level later;
    LoadLayoutFile(later, (CampaignLevels()[kTutorialLevels].layout + ".qvn").c_str());
    EXPECT_TRUE(later.GetScenario()->tutorialSteps_.empty());
}

// A step that names an object type can be answered in its lesson: the type picked is offered, and its tab
// is the one the step before opened; a turn waits for an object in hand; an object to select stands in the
// shop. A selected customer's panel is closed by the tutorial's own step before it asks for anything else
// (the tutorial refuses the clicks that would close it otherwise). A money step asks for more than the till
// holds after what the steps before it bought.
TEST_F(GeneratedLayouts, EveryLessonStepCanBeAnswered) {
    for (int32_t index = 0; index < kTutorialLevels; ++index) {
        Level level;
        LoadLayoutFile(level, (CampaignLevels()[static_cast<size_t>(index)].layout + ".qvn").c_str());
        const LevelScenario& scenario = *level.GetScenario();
        const auto& steps = scenario.tutorialSteps_;
        std::vector<int32_t> standing;
        for (const auto& record : level.LayoutRecords())
            if (record->deviceType >= 0) standing.push_back(record->deviceType);
        int32_t openTab = -1;
        bool holding = false, customerPanel = false;
        int32_t money = scenario.startMoney_;  // what the till holds when the player follows the steps
        for (size_t i = 0; i < steps.size(); ++i) {
            const TutorialStep& step = *steps[i];
            const std::string where = std::to_string(index) + " step " + std::to_string(i);
            if (customerPanel && step.kind != kActionCustomerInfo && step.kind != kTutorialText) {
                EXPECT_EQ(step.kind, kActionClosePanel) << where;
                customerPanel = false;
            }
            switch (step.kind) {
                case kActionOpenTab:
                    openTab = step.param;
                    break;
                case kActionPickItem: {
                    ASSERT_GE(step.param, 0) << where;
                    ASSERT_LT(static_cast<size_t>(step.param), scenario.objectAvailability_.size()) << where;
                    EXPECT_NE(scenario.objectAvailability_[static_cast<size_t>(step.param)], 0) << where;
                    bool inTab = false;
                    ASSERT_GE(openTab, 0) << where;
                    for (const auto& leaf : catalog_.roots_[static_cast<size_t>(openTab)]->children_)
                        inTab = inTab || leaf->objectType_ == step.param;
                    EXPECT_TRUE(inTab) << where;
                    holding = true;
                    break;
                }
                case kActionMoveDevice:
                    holding = true;
                    break;
                case kActionRotate:
                    EXPECT_TRUE(holding) << where;
                    break;
                case kActionPlaceDevice:
                    EXPECT_TRUE(holding) << where;
                    holding = false;
                    if (step.param >= 0 && static_cast<size_t>(step.param) < catalog_.objectTypes_.size())
                        money -= catalog_.objectTypes_[static_cast<size_t>(step.param)]->price_;
                    break;
                case kTutorialMoney:
                    // "Earn money until you have N": N is more than the till already holds.
                    EXPECT_GT(step.param, money) << where;
                    break;
                case kActionSelectDevice:
                    EXPECT_NE(std::find(standing.begin(), standing.end(), step.param), standing.end()) << where;
                    break;
                case kActionSelectCustomer:
                    customerPanel = true;
                    break;
                default:
                    break;
            }
        }
        EXPECT_FALSE(holding) << index;
        EXPECT_FALSE(customerPanel) << index;
    }
}

// Walking customers are hard to click, and while a lesson waits for a customer to be clicked it lets the
// player run the clock but not pause it. So the lesson first waits, with the clock running, until a
// customer is being served in the shop, then asks for the pause that holds that customer still: a pause
// asked of an empty shop left the player to chase walking customers. The step that asks for the click still
// lets the clock run, so a shop that has emptied meanwhile fills again.
TEST_F(GeneratedLayouts, ALessonPausesTheClockOnlyOnceACustomerIsInTheShopToBeClicked) {
    int32_t clicks = 0;
    for (int32_t index = 0; index < kTutorialLevels; ++index) {
        Level level;
        LoadLayoutFile(level, (CampaignLevels()[static_cast<size_t>(index)].layout + ".qvn").c_str());
        const auto& steps = level.GetScenario()->tutorialSteps_;
        for (size_t s = 0; s < steps.size(); ++s) {
            if (steps[s]->kind != kActionSelectCustomer) continue;
            ++clicks;
            const std::string where = std::to_string(index) + " step " + std::to_string(s);
            EXPECT_NE(steps[s]->allowsSpeed, 0) << where;
            size_t pause = s;
            while (pause > 0 && steps[pause]->kind != kTutorialPause) --pause;
            ASSERT_EQ(steps[pause]->kind, kTutorialPause) << where;
            size_t before = pause;
            while (before > 0 && steps[before - 1]->kind == kTutorialText) --before;
            ASSERT_GT(before, 0u) << where;
            EXPECT_EQ(steps[before - 1]->kind, kActionServiceBegun) << where;
            EXPECT_LT(steps[before - 1]->param, 0) << where << ": any customer will do";
            EXPECT_NE(steps[before - 1]->allowsSpeed, 0) << where;
        }
    }
    EXPECT_GT(clicks, 0);
}

// While a text step stands, a click anywhere on the street only acknowledges it: a text that tells the
// player to press, click or pick something has the press taken for "read" and the player must do it again
// for the step behind it. A text step explains; the action is asked by the step that waits for it.
TEST_F(GeneratedLayouts, NoLessonTextAsksForTheClickThatWouldOnlyAcknowledgeIt) {
    const std::set<std::string> orders = {"press", "click", "pick", "buy", "try", "open", "place", "put", "turn"};
    for (int32_t index = 0; index < kTutorialLevels; ++index) {
        Level level;
        LoadLayoutFile(level, (CampaignLevels()[static_cast<size_t>(index)].layout + ".qvn").c_str());
        for (const auto& step : level.GetScenario()->tutorialSteps_) {
            if (step->kind != kTutorialText || !step->GetText()) continue;
            const std::string text = step->GetText();
            // The first word of every clause, past a leading "now" or "then".
            size_t at = 0;
            while (at < text.size()) {
                const size_t end = text.find_first_of(".:!?;", at);
                std::string clause = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
                std::vector<std::string> words;
                std::string word;
                for (char c : clause + " ") {
                    if (std::isalpha(static_cast<unsigned char>(c))) {
                        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    } else if (!word.empty()) {
                        words.push_back(word);
                        word.clear();
                    }
                }
                size_t first = 0;
                while (first < words.size() && (words[first] == "now" || words[first] == "then")) ++first;
                if (first < words.size()) {
                    EXPECT_EQ(orders.count(words[first]), 0u) << "lesson " << index + 1 << ": \"" << text << "\"";
                }
                if (end == std::string::npos) break;
                at = end + 1;
            }
        }
    }
}

// Clothes are tried on before they are paid for: a lesson that teaches the clothes rail needs a cash desk
// and a fitting room in its shop, or its money step could never be reached. And its customers come for
// clothes: one who wants only what the lesson's shop cannot have gives up, and enough of them lose a lesson
// played right.
TEST_F(GeneratedLayouts, EveryLessonsShopCanSellTheClothesItTeachesToCustomersWhoWantThem) {
    for (int32_t index = 0; index < kTutorialLevels; ++index) {
        Level level;
        LoadLayoutFile(level, (CampaignLevels()[static_cast<size_t>(index)].layout + ".qvn").c_str());
        std::vector<int32_t> categories;
        for (const auto& record : level.LayoutRecords())
            if (record->deviceType >= 0)
                categories.push_back(catalog_.objectTypes_[static_cast<size_t>(record->deviceType)]->category_);
        const auto has = [&](int32_t c) {
            return std::find(categories.begin(), categories.end(), c) != categories.end();
        };
        EXPECT_TRUE(has(3)) << index << ": a cash desk";
        EXPECT_TRUE(has(2)) << index << ": a fitting room";
        // The lessons after the first one start from the first one's shop, rail and all.
        if (index > 0) {
            EXPECT_TRUE(has(1)) << index << ": a clothes rail";
        }
        ASSERT_FALSE(level.GetScenario()->arrivals_.empty()) << index;
        for (const auto& arrival : level.GetScenario()->arrivals_) {
            const CharacterType& character =
                *catalog_.characterTypes_[static_cast<size_t>(arrival->characterType)];
            EXPECT_TRUE(std::any_of(character.wishList_.begin(), character.wishList_.end(),
                                    [](const CategoryWeight& w) { return w.category_ == 1; }))
                << index << ": " << character.name_ << " does not come for clothes";
            EXPECT_TRUE(arrival->wishCategory == -1 || arrival->wishCategory == 1)
                << index << ": " << character.name_ << " asks for category " << arrival->wishCategory;
        }
    }
}

TEST_F(GeneratedLayouts, TheFreePlayShopIsFurnishedAndHasAShortDay) {
    Level level;
    LoadLayoutFile(level, (FreePlayShops()[0].layout + ".qvn").c_str());
    EXPECT_FLOAT_EQ(level.GetScenario()->dayLength_, 300.0f);
    std::vector<int32_t> categories;
    for (const auto& record : level.LayoutRecords())
        if (record->deviceType >= 0)
            categories.push_back(catalog_.objectTypes_[static_cast<size_t>(record->deviceType)]->category_);
    const auto has = [&](auto test) { return std::any_of(categories.begin(), categories.end(), test); };
    EXPECT_TRUE(has([](int32_t c) { return c == 3; })) << "a cash desk";
    EXPECT_TRUE(has([](int32_t c) { return c == 2; })) << "a fitting room";
    EXPECT_TRUE(has([](int32_t c) { return c == 1 || c == 9 || c == 11 || c == 17 || c == 21 || c == 29; }));
    EXPECT_TRUE(has([](int32_t c) { return c == 15 || c == 16 || c == 18 || (c >= 25 && c <= 28) || c == 30; }));
    EXPECT_TRUE(has([](int32_t c) {
        return c == 8 || c == 13 || c == 20 || c == 24 || (c >= 31 && c <= 35) || c == 37;
    })) << "an impulse device";
}

// The street's picture around the shop: its ground pieces lie on the game's grid, each door stands in the
// floor's front edge and opens straight onto the pavement and then the road, and nothing standing in the
// street reaches into the shop's floor, which the game draws over the picture.
TEST_F(GeneratedLayouts, TheDoorOpensOntoThePavementByTheRoadAndTheStreetsPiecesKeepOffTheFloor) {
    // The outer border the game draws around the floor reaches this far out from a tile's centre.
    constexpr float kFloorHalfWidth = 39.0f, kFloorHalfHeight = 26.0f;
    for (const std::string& name : names_) {
        SCOPED_TRACE(name);
        Level level;
        LoadLayoutFile(level, name.c_str());
        level.BuildStreet();
        std::map<std::pair<int32_t, int32_t>, std::string> ground;
        int32_t standing = 0;
        for (const auto& piece : level.GetScenario()->backgroundPieces_) {
            ASSERT_GE(piece->picture, 0);
            ASSERT_LT(piece->picture, static_cast<int32_t>(std::size(g_envTextureNames)));
            const std::string picture = g_envTextureNames[static_cast<size_t>(piece->picture)];
            const D3DXVECTOR3 at(static_cast<float>(piece->x), static_cast<float>(piece->y), 0.0f);
            if (picture.starts_with("env_road")) {
                const TilePos tile = level.ScreenToTile(at);
                const D3DXVECTOR3 centre = level.TileToWorld(tile.x, tile.y);
                EXPECT_TRUE(centre.x == at.x && centre.y == at.y)
                    << picture << " at " << piece->x << "," << piece->y << " is off the grid";
                ground[{piece->x, piece->y}] = picture;
                continue;
            }
            ++standing;
            const SpriteLook look = LookFor(picture);
            const float left = at.x - static_cast<float>(look.width / 2);
            const float top = at.y - static_cast<float>(look.height / 2);
            const float right = left + static_cast<float>(look.width);
            const float bottom = top + static_cast<float>(look.height);
            for (int32_t x = 0; x < level.GetColumns(); ++x)
                for (int32_t y = 0; y < level.GetRows(); ++y) {
                    const FloorTile* tile = level.TileAt(x, y);
                    if (!tile || (tile->kind_ != kTileFloor && tile->kind_ != kTileDoor)) continue;
                    // The point of the picture's box nearest the tile's centre lies outside the tile.
                    const D3DXVECTOR3 c = level.TileToWorld(x, y);
                    const float dx = std::clamp(c.x, left, right) - c.x;
                    const float dy = std::clamp(c.y, top, bottom) - c.y;
                    EXPECT_GE(std::abs(dx) / kFloorHalfWidth + std::abs(dy) / kFloorHalfHeight, 1.0f)
                        << picture << " at " << piece->x << "," << piece->y << " reaches tile " << x << ","
                        << y;
                }
        }
        EXPECT_GT(standing, 0) << "lamps, trees and the like";
        const auto groundAt = [&](TilePos t) {
            const D3DXVECTOR3 c = level.TileToWorld(t.x, t.y);
            const auto it = ground.find({static_cast<int32_t>(c.x), static_cast<int32_t>(c.y)});
            return it == ground.end() ? std::string("lawn") : it->second;
        };
        ASSERT_FALSE(level.GetDoorTiles().empty());
        for (const FloorTile* door : level.GetDoorTiles()) {
            const int32_t out = door->doorOrientation_ == 0 ? 1 : 2;
            const TilePos kerb = level.NeighbourCoords(out, door->x_, door->y_);
            const FloorTile* kerbTile = level.TileAt(kerb.x, kerb.y);
            EXPECT_TRUE(!kerbTile || kerbTile->kind_ == kTileNone) << "the door in the floor's front edge";
            EXPECT_EQ(groundAt(kerb), "env_road03.png") << "the pavement";
            const TilePos lane = level.NeighbourCoords(out, kerb.x, kerb.y);
            EXPECT_EQ(groundAt(lane), "env_road01.png") << "the road";
        }
    }
}

// A campaign level shows its goals in a column at the right edge of the screen, over the street's picture
// (116 wide, one 56 high entry a goal): nothing that stands in the street may be painted under it, where
// the column would cut a lamp or a bin in two.
TEST_F(GeneratedLayouts, NothingStandingInTheStreetHidesBehindTheGoalColumn) {
    for (size_t index = 0; index < CampaignLevels().size(); ++index) {
        const std::string name = CampaignLevels()[index].layout + ".qvn";
        SCOPED_TRACE(name);
        Level level;
        LoadLayoutFile(level, name.c_str());
        const LevelScenario& scenario = *level.GetScenario();
        const int32_t goals = static_cast<int32_t>(scenario.goals_.size());
        ASSERT_GT(goals, 0);
        const int32_t columnLeft = 800 - 116, columnTop = Level::GoalListTop(goals);
        const int32_t columnBottom = columnTop + 56 * goals;
        int32_t standing = 0;
        for (const auto& piece : scenario.backgroundPieces_) {
            const std::string picture = g_envTextureNames[static_cast<size_t>(piece->picture)];
            if (picture.starts_with("env_road")) continue;
            ++standing;
            const Canvas painted = PaintFrame(LookFor(picture), 0, 1);
            const int32_t left = piece->x - painted.Width() / 2, top = piece->y - painted.Height() / 2;
            for (int32_t y = 0; y < painted.Height(); ++y)
                for (int32_t x = 0; x < painted.Width(); ++x)
                    if ((painted.At(x, y) >> 24) != 0 && left + x >= columnLeft && top + y >= columnTop &&
                        top + y < columnBottom) {
                        ADD_FAILURE() << picture << " at " << piece->x << "," << piece->y
                                      << " is painted under the goal column";
                        y = painted.Height();
                        break;
                    }
        }
        EXPECT_GE(standing, 5) << "the street keeps its lamps, trees and statue";
    }
}

// While a level waits to start, the game loads the street pictures its idle-load record names: just the
// ones its street lays, each once, and every one of them.
TEST_F(GeneratedLayouts, EachLevelPreloadsTheStreetPicturesItLaysAndNoOthers) {
    struct List {
        const char* file;
        const std::vector<LevelInfo>* levels;
    };
    for (const List list : {List{"level_idle_load_list.dat", &CampaignLevels()},
                            List{"level_idle_load_list_free.dat", &FreePlayShops()}}) {
        const std::vector<uint8_t>& bytes = files_.files[list.file];
        const std::vector<IdleLoadRecord> records = ReadIdleLoadFile(bytes.data(), bytes.size());
        ASSERT_EQ(records.size(), list.levels->size()) << list.file;
        for (size_t i = 0; i < records.size(); ++i) {
            const std::string name = (*list.levels)[i].layout + ".qvn";
            SCOPED_TRACE(name);
            Level level;
            LoadLayoutFile(level, name.c_str());
            std::set<int32_t> laid;
            for (const auto& piece : level.GetScenario()->backgroundPieces_) laid.insert(piece->picture);
            const std::vector<int32_t>& loaded = records[i].envImages_;
            EXPECT_EQ(std::set<int32_t>(loaded.begin(), loaded.end()), laid);
            EXPECT_EQ(std::set<int32_t>(loaded.begin(), loaded.end()).size(), loaded.size()) << "twice";
        }
    }
}

TEST_F(GeneratedLayouts, TwoRunsGiveTheSameBytes) {
    const Catalog again = BuildCatalog();
    for (int32_t i = 0; i < static_cast<int32_t>(CampaignLevels().size()); ++i)
        EXPECT_EQ(BuildCampaignLayout(catalog_, i), BuildCampaignLayout(again, i)) << i;
    EXPECT_EQ(BuildFreePlayLayout(catalog_, 0), BuildFreePlayLayout(again, 0));
}

// What a career level's figures allow, worked out from its layout file and the catalogue.
struct CareerSums {
    int32_t startMoney = 0;
    int64_t mostTakings = 0;  // every arrival inside the day buying as much as it can at the dearest price
    int64_t cheapestPurchase = 0;  // the named objects, then the shop-class and shop-value goals
    int32_t buyers = 0;            // arrivals inside the day who wish for something the level offers
    int32_t moneyGoal = 0, salesGoal = 0;
    bool unmetWithoutBuying = false;  // a goal the street as loaded misses, whatever the customers do
};

// A customer pays for at most three items (the wish it came with and two from its list) and uses one
// impulse object.
constexpr int32_t kMostItemsBought = 3;
constexpr int32_t kMostImpulses = 1;

CareerSums SumsOf(const Catalog& catalog, Level& level) {
    const LevelScenario& scenario = *level.GetScenario();
    const auto offered = [&](size_t type) {
        return type < scenario.objectAvailability_.size() && scenario.objectAvailability_[type] != 0;
    };
    const ObjectType& noType = *catalog.objectTypes_.front();
    const auto type = [&](int32_t id) -> const ObjectType& {
        return id >= 0 && static_cast<size_t>(id) < catalog.objectTypes_.size()
                   ? *catalog.objectTypes_[static_cast<size_t>(id)]
                   : noType;
    };
    CareerSums sums;
    sums.startMoney = scenario.startMoney_;

    // The dearest price a customer of a type pays for something of a category the level offers.
    const auto dearest = [&](const CharacterType& character, int32_t category) {
        int64_t best = 0;
        for (size_t t = 0; t < catalog.objectTypes_.size(); ++t)
            if (offered(t) && catalog.objectTypes_[t]->category_ == category)
                best = std::max<int64_t>(
                    best,
                    static_cast<int64_t>(std::ceil(static_cast<float>(catalog.objectTypes_[t]->salePrice_) *
                                                   character.spendFactor_)));
        return best;
    };
    for (const auto& arrival : scenario.arrivals_) {
        if (arrival->time >= scenario.dayLength_) continue;
        const CharacterType& character =
            *catalog.characterTypes_[static_cast<size_t>(arrival->characterType)];
        int64_t item = arrival->wishCategory >= 0 ? dearest(character, arrival->wishCategory) : 0;
        for (const CategoryWeight& wish : character.wishList_)
            item = std::max(item, dearest(character, wish.category_));
        int64_t impulse = 0;
        for (const CategoryWeight& wish : character.impulseList_)
            impulse = std::max(impulse, dearest(character, wish.category_));
        sums.mostTakings += kMostItemsBought * item + kMostImpulses * impulse;
        sums.buyers += item > 0 ? 1 : 0;
    }

    // The street as loaded, then the objects the placed-object goals name.
    int32_t points = 0;
    int64_t value = 0;
    std::map<int32_t, int32_t> placed;
    for (const auto& record : level.LayoutRecords())
        if (record->deviceType >= 0) {
            points += type(record->deviceType).shopPoints_;
            value += type(record->deviceType).price_;
            ++placed[record->deviceType];
        }
    const int32_t pointsGoal = static_cast<int32_t>(std::ceil(scenario.shopPointsTarget_));
    const int32_t pointsAsLoaded = points;
    const int64_t valueAsLoaded = value;
    int64_t valueGoal = 0;
    for (const auto& goal : scenario.goals_) {
        if (goal->kind == kGoalPlaced) {
            const int32_t missing = std::max(goal->count - placed[goal->objectType], 0);
            sums.unmetWithoutBuying = sums.unmetWithoutBuying || missing > 0;
            sums.cheapestPurchase += static_cast<int64_t>(missing) * type(goal->objectType).price_;
            points += missing * type(goal->objectType).shopPoints_;
            value += static_cast<int64_t>(missing) * type(goal->objectType).price_;
        }
        if (goal->kind == kGoalShopValue) valueGoal = goal->count;
        if (goal->kind == kGoalMoney) sums.moneyGoal = goal->count;
        if (goal->kind == kGoalSales) sums.salesGoal = goal->count;
    }
    sums.unmetWithoutBuying =
        sums.unmetWithoutBuying || pointsAsLoaded < pointsGoal || valueAsLoaded < valueGoal;
    // The least money that buys the missing shop points, any offered type any number of times (the
    // shop's floor space aside): each buy adds its price to the shop's value as well.
    const int32_t need = std::max(pointsGoal - points, 0);
    std::vector<int64_t> cost(static_cast<size_t>(need) + 1, std::numeric_limits<int64_t>::max() / 2);
    cost[0] = 0;
    for (int32_t p = 1; p <= need; ++p)
        for (size_t t = 0; t < catalog.objectTypes_.size(); ++t) {
            const ObjectType& candidate = *catalog.objectTypes_[t];
            if (!offered(t) || candidate.shopPoints_ <= 0) continue;
            const int32_t before = std::max(p - candidate.shopPoints_, 0);
            cost[static_cast<size_t>(p)] =
                std::min(cost[static_cast<size_t>(p)], cost[static_cast<size_t>(before)] + candidate.price_);
        }
    sums.cheapestPurchase += std::max(cost[static_cast<size_t>(need)], valueGoal - value);
    return sums;
}

// Each career level can be won by a shop dressed just up to its goals with half of what its customers could
// buy, and is lost by one that buys nothing; its money goal is not met by the start money, whatever bonus
// comes with it; each asks at least what the one before it did.
TEST_F(GeneratedLayouts, EveryCareerLevelCanBeWonAndAsksMoreThanTheOneBefore) {
    const LevelScenario* before = nullptr;
    std::vector<std::unique_ptr<Level>> levels;
    for (int32_t index = kTutorialLevels; index < static_cast<int32_t>(CampaignLevels().size()); ++index) {
        SCOPED_TRACE(index);
        levels.push_back(std::make_unique<Level>());
        Level& level = *levels.back();
        LoadLayoutFile(level, (CampaignLevels()[static_cast<size_t>(index)].layout + ".qvn").c_str());
        const CareerSums sums = SumsOf(catalog_, level);
        const int64_t best = sums.startMoney + sums.mostTakings / 2 - sums.cheapestPurchase;
        std::printf(
            "level %d: start %d + half the most takings %lld - cheapest purchase %lld = %lld >= money goal "
            "%d; "
            "buyers %d >= sales goal %d\n",
            index + 1, sums.startMoney, static_cast<long long>(sums.mostTakings / 2),
            static_cast<long long>(sums.cheapestPurchase), static_cast<long long>(best), sums.moneyGoal,
            sums.buyers, sums.salesGoal);
        EXPECT_GT(sums.moneyGoal, 0);
        EXPECT_GT(sums.salesGoal, 0);
        EXPECT_GE(best, sums.moneyGoal);
        // The start money comes with a bonus of up to a tenth of it.
        EXPECT_GT(sums.moneyGoal, sums.startMoney + (sums.startMoney + 9) / 10) << "met as the level opens";
        EXPECT_GE(sums.buyers, sums.salesGoal);
        EXPECT_TRUE(sums.unmetWithoutBuying) << "a shop that buys nothing would win";

        const LevelScenario& scenario = *level.GetScenario();
        if (before) {
            EXPECT_GE(scenario.shopPointsTarget_, before->shopPointsTarget_);
            bool higher = scenario.shopPointsTarget_ > before->shopPointsTarget_;
            ASSERT_EQ(scenario.goals_.size(), before->goals_.size());
            for (size_t g = 0; g < scenario.goals_.size(); ++g) {
                const LevelGoal& now = *scenario.goals_[g];
                const LevelGoal& was = *before->goals_[g];
                ASSERT_EQ(now.kind, was.kind) << g;
                if (now.kind == 0) {  // how many may give up: never more
                    EXPECT_LE(now.count, was.count);
                    higher = higher || now.count < was.count;
                } else {
                    EXPECT_GE(now.count, was.count) << "goal kind " << now.kind;
                    higher = higher || now.count > was.count;
                }
                if (now.kind == 2) {  // the object to place: never a cheaper one
                    const int32_t price = catalog_.objectTypes_[static_cast<size_t>(now.objectType)]->price_;
                    const int32_t wasPrice =
                        catalog_.objectTypes_[static_cast<size_t>(was.objectType)]->price_;
                    EXPECT_GE(price, wasPrice);
                    higher = higher || price > wasPrice;
                }
            }
            EXPECT_TRUE(higher) << "one goal higher than the level before";
        }
        before = &scenario;
    }
    EXPECT_EQ(levels.size(), 3u);
}

TEST(GeneratedSounds, DeviceSelectionAndVoicesHaveTheirTaggedVariants) {
    const std::string text = BuildSoundTable();
    reader_fuzz::SoundFileServer server(kSoundTableFile, reinterpret_cast<const uint8_t*>(text.data()),
                                        text.size());
    SoundSystem system;
    SoundCueTable table(system);
    table.LoadSoundTable();
    // The tags device selection asks for, by category.
    for (int32_t tag : {1, 2, 3, 9, 10, 11, 12, 8, 4, 6, 13, 14, 15, 16, 17, 18, 7, 19, 5, 0}) {
        ASSERT_NE(table.GetCue(kSelectDeviceCue), nullptr);
        EXPECT_GE(table.GetCue(kSelectDeviceCue)->PickVariantByTag(tag), 0) << "tag " << tag;
    }
    for (int32_t cue = kFirstVoiceCue; cue < kFirstVoiceCue + 4; ++cue)
        for (int32_t voice = 0; voice < kVoiceTags; ++voice)
            EXPECT_GE(table.GetCue(cue)->PickVariantByTag(voice), 0) << cue << " voice " << voice;
    EXPECT_GE(table.GetCue(16)->PickVariantByTag(-1), -1);
}

// A level whose goals are all met as it opens shows them met, fireworks and all, and stops its score
// through the whole lesson.
TEST_F(GeneratedLayouts, NoLessonOpensWithItsGoalsMet) {
    for (int32_t index = 0; index < kTutorialLevels; ++index) {
        Level level;
        LoadLayoutFile(level, (CampaignLevels()[static_cast<size_t>(index)].layout + ".qvn").c_str());
        const CareerSums sums = SumsOf(catalog_, level);
        EXPECT_TRUE(sums.unmetWithoutBuying || sums.moneyGoal > sums.startMoney || sums.salesGoal > 0) << index;
    }
}

}  // namespace
