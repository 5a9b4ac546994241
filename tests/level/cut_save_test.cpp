// A shop save cut short anywhere, at a record's end as well as inside one, reads as cut: never as a whole
// file, and never as a shop that can be played, since some of its street or scenario is missing. A street
// cut anywhere reads as cut on its own, before the scenario's reads.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "game/save_names.h"
#include "level/level_scenario.h"
#include "level/level_start_support.h"
#include "platform/byte_io.h"
#include "world/tutorial_step.h"

namespace {

class CutSaveTest : public LevelStartTest {
protected:
    // A scenario with some of every list the file holds: goals, arrivals, weights, build menus, tutorial
    // steps of both kinds, background pieces, flags, a description and a title.
    static void FillScenario(LevelScenario& scenario) {
        scenario.objectAvailability_ = {1, 1, 0, 1};
        scenario.characterAvailability_ = {1, 0, 1};
        for (int32_t i = 0; i < 2; ++i) {
            scenario.goals_.push_back(std::make_unique<LevelGoal>());
            scenario.goals_.back()->kind = 1 + i;
            scenario.goals_.back()->objectType = i;
            scenario.goals_.back()->count = 3;
        }
        for (int32_t i = 0; i < 3; ++i) {
            scenario.arrivals_.push_back(std::make_unique<CustomerArrival>());
            scenario.arrivals_.back()->time = 10.0f * static_cast<float>(i + 1);
            scenario.arrivals_.back()->characterType = i;
        }
        for (int32_t c = 0; c < 2; ++c) {
            CategoryWeight weight;
            weight.category_ = c;
            weight.weight_ = 1.5f;
            scenario.categoryWeights_.push_back(weight);
        }
        scenario.buildMenuLists_.push_back(std::make_unique<LevelIdList>());
        scenario.buildMenuLists_.back()->ids = {2, 1};
        auto text = std::make_unique<TutorialStep>();
        text->kind = kTutorialText;
        text->SetText("Build a counter");
        scenario.tutorialSteps_.push_back(std::move(text));
        auto tuning = std::make_unique<TutorialStep>();
        tuning->kind = kTutorialTuning;
        scenario.tutorialSteps_.push_back(std::move(tuning));
        scenario.backgroundPieces_.push_back(std::make_unique<BackgroundPiece>());
        scenario.spareInts_ = {0};
        scenario.newCharacterFlags_ = {1, 0};
        scenario.SetDescription("A small shop");
        scenario.SetTitle("Corner Shop");
    }
    std::vector<uint8_t> Read(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(CutSaveTest, EveryCutOfASavedShopReadsAsCut) {
    const int32_t device = FindType([](const ObjectType& t) {
        return !t.IsDecoration() && !t.IsFloorItem() && t.width_ == 1 && t.depth_ == 1 &&
               t.serviceSlots_ >= 0;
    });
    ASSERT_GE(device, 0);
    ShopLayout layout = FloorStreet(3, 3);
    RecordAt(layout, 1, 1).deviceType = device;
    // The back row is wall, two elements a tile.
    for (int32_t y = 0; y < 3; ++y) {
        FloorTileRecord& wall = RecordAt(layout, 0, y);
        wall.kind = kTileWall;
        for (int32_t element = 0; element < 2; ++element) {
            wall.wallRecords.push_back(std::make_unique<TileWallRecord>());
            wall.wallRecords.back()->elementKind = element;
        }
    }
    LevelScenario full;
    FillScenario(full);
    StartOwnLevel(layout, full);
    ASSERT_EQ(level_->GetColumns(), 3);
    ASSERT_EQ(level_->GetDeviceCount(), 1);
    ASSERT_EQ(level_->SaveCampaignShop(), 0);
    const std::vector<uint8_t> whole = Read(CampaignSavePath("ann", 0));

    // What the game wrote holds the whole shop, and reads back whole.
    ShopLayout back;
    LevelScenario scenario;
    ASSERT_FALSE(DecodeLayout(whole, &back, &scenario).cutShort);
    EXPECT_EQ(back.records.size(), 9u);
    size_t walls = 0;
    for (const auto& record : back.records) walls += record->wallRecords.size();
    EXPECT_EQ(walls, 6u) << "cuts at a wall's end are among those tried";
    EXPECT_EQ(scenario.goals_.size(), 2u);
    EXPECT_EQ(scenario.arrivals_.size(), 3u);
    EXPECT_EQ(scenario.tutorialSteps_.size(), 2u);
    EXPECT_STREQ(scenario.GetTitle(), "Corner Shop");
    ASSERT_TRUE(ReadBackLayout(whole).fileWhole);

    // Where the street ends and the scenario begins.
    ByteReader wholeStreet(whole.data(), whole.size());
    ShopLayout street;
    DecodeStreet(wholeStreet, &street);
    ASSERT_FALSE(wholeStreet.Overrun());
    const size_t streetSize = wholeStreet.Position();
    ASSERT_EQ(street.records.size(), 9u);

    std::vector<size_t> takenAsWhole, playable, notCut, streetNotCut;
    for (size_t size = 0; size < whole.size(); ++size) {
        const std::span<const uint8_t> cut(whole.data(), size);
        const LayoutReadBack read = ReadBackLayout(cut);
        if (read.fileWhole) takenAsWhole.push_back(size);
        if (read.shopWhole) playable.push_back(size);
        ShopLayout cutLayout;
        LevelScenario cutScenario;
        if (!DecodeLayout(cut, &cutLayout, &cutScenario).cutShort) notCut.push_back(size);
        // The street read on its own: a cut inside it, at a tile's or a wall's end too, is found there, not
        // only by the scenario's reads that follow it.
        if (size < streetSize) {
            ByteReader reader(cut);
            DecodeStreet(reader, &cutLayout);
            if (!reader.Overrun()) streetNotCut.push_back(size);
        }
    }
    EXPECT_EQ(takenAsWhole, std::vector<size_t>{}) << "of " << whole.size() << " bytes";
    EXPECT_EQ(playable, std::vector<size_t>{}) << "of " << whole.size() << " bytes";
    EXPECT_EQ(notCut, std::vector<size_t>{}) << "of " << whole.size() << " bytes";
    EXPECT_EQ(streetNotCut, std::vector<size_t>{}) << "of a street of " << streetSize << " bytes";
}

}  // namespace
