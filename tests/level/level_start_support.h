// A level started the way the game starts it: the generated catalogue and level lists, the generated shop
// layouts in a temporary program folder, a game object whose screens record their ids, a current player,
// the tooltip texts of the HUD, a fixed clock and scripted random draws.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../game/game_shell_test_support.h"
#include "base/text_list_entry.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "game/player_profile.h"
#include "game/settings_file.h"
#include "level/layout_codec.h"
#include "level/level.h"
#include "mkdata/catalog_files.h"
#include "mkdata/level_files.h"
#include "platform/os.h"
#include "platform/random.h"
#include "services_fixture.h"
#include "temp_folder.h"
#include "text_table_bytes.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

class LevelStartTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        os::SetTickHook([] { return 1u; });
        SRand(5);
        os::SetProgramFolderForTest(folder_.Path());
        os::ForgetListings();
        std::filesystem::create_directories(folder_ / "saves");
        g_freePlayMode = g_reviewMode = g_freePlayRestart = g_levelLoading = 0;
        g_currentLevel = 0;
        g_startMoneyBonus = -1.0f;

        WriteGeneratedLayouts();
        data_.GetCatalog() = mkdata::BuildCatalog();
        std::vector<std::string> campaign, freePlay;
        for (const auto& level : mkdata::CampaignLevels()) campaign.push_back(level.layout);
        for (const auto& shop : mkdata::FreePlayShops()) freePlay.push_back(shop.layout);
        data_.SetCampaignLayoutNames(campaign);
        data_.SetFreeLayoutNames(freePlay);
        GetServices().gameData = &data_;

        SetTooltipTexts();
        shell_test::Log().clear();
        SetScreenConstructor(shell_test::ConstructRecordingScreen);
        game_ = std::make_unique<Game>();
        players_.SelectPlayer(players_.AddPlayer("ann"));
        player_ = players_.GetCurrentPlayer();
        game_->SetPlayerData(&players_);
        level_ = std::make_unique<Level>();
    }
    void TearDown() override {
        level_.reset();
        game_.reset();
        SetScreenConstructor(nullptr);
        GetServices().gameData = nullptr;
        g_freePlayMode = g_reviewMode = g_freePlayRestart = 0;
        g_currentLevel = 0;
        g_startMoneyBonus = -1.0f;
        os::SetProgramFolderForTest("");
        os::ForgetListings();
        os::SetTickHook(nullptr);
        SetRandStubForTest(nullptr);
        ServicesFixture::TearDown();
    }

    // Writes a layout of the program folder as "<name>.qvn".
    void PutLayout(const std::string& name, const ShopLayout& layout, const LevelScenario& scenario) {
        const std::vector<uint8_t> bytes = EncodeLayout(layout, scenario);
        folder_.Put(name + ".qvn", std::string(bytes.begin(), bytes.end()));
        os::ForgetListings();
    }
    // A street of floor tiles with one record per tile.
    static ShopLayout FloorStreet(int32_t columns, int32_t rows) {
        ShopLayout layout;
        layout.columns = columns;
        layout.rows = rows;
        for (int32_t x = 0; x < columns; ++x)
            for (int32_t y = 0; y < rows; ++y) {
                auto record = std::make_unique<FloorTileRecord>(x, y);
                record->kind = kTileFloor;
                layout.records.push_back(std::move(record));
            }
        return layout;
    }
    static FloorTileRecord& RecordAt(ShopLayout& layout, int32_t x, int32_t y) {
        return *layout.records[static_cast<size_t>(x * layout.rows + y)];
    }
    // Makes `layout` the only campaign level and starts it as level 0.
    void StartOwnLevel(const ShopLayout& layout, const LevelScenario& scenario) {
        PutLayout("own_level", layout, scenario);
        data_.SetCampaignLayoutNames({"own_level"});
        player_->levelCounter_ = 0;
        level_->Start();
    }

    // The first catalogue type that matches.
    template <class Test>
    int32_t FindType(Test test) const {
        for (int32_t i = 0; i < data_.GetObjectTypeCount(); ++i)
            if (test(*data_.GetObjectType(i))) return i;
        return -1;
    }
    // Every draw of the random generator answers `raw` (0 .. 32767).
    static void AnswerRandom(int raw) {
        SetRandStubForTest([raw] { return raw; });
    }
    int32_t TopScreen() const {
        const int32_t n = game_->GetScreenCount();
        return n > 0 ? game_->GetScreen(n - 1)->GetScreenId() : -1;
    }
    // Stored objects of the level's layout records: floor objects, devices and wall objects.
    int32_t StoredObjectCount() {
        int32_t n = 0;
        for (const auto& record : level_->LayoutRecords()) {
            n += (record->floorObjectType >= 0 ? 1 : 0) + (record->deviceType >= 0 ? 1 : 0);
            for (const auto& wall : record->wallRecords) n += wall->wallObjectType >= 0 ? 1 : 0;
        }
        return n;
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(folder_ / name); }

    static constexpr int32_t kTooltipTexts[] = {49, 50, 51, 52, 53, 54, 67};

    TempFolder folder_;
    GameData data_;
    std::unique_ptr<Game> game_;
    PlayerData players_;
    PlayerProfile* player_ = nullptr;  // the current one of players_
    std::unique_ptr<Level> level_;

private:
    void WriteGeneratedLayouts() {
        const Catalog catalog = mkdata::BuildCatalog();
        mkdata::DataSet generated;
        mkdata::AddLevelFiles(generated, catalog);
        std::vector<std::string> names;
        for (const auto& level : mkdata::CampaignLevels()) names.push_back(level.layout);
        for (const auto& shop : mkdata::FreePlayShops()) names.push_back(shop.layout);
        for (const std::string& name : names) {
            const mkdata::DataFile* file = generated.Find(name + ".qvn");
            ASSERT_NE(file, nullptr) << name;
            folder_.Put(name + ".qvn", std::string(file->bytes.begin(), file->bytes.end()));
        }
    }
    // Each tooltip text as a list of two lines naming its id.
    void SetTooltipTexts() {
        std::vector<std::pair<int32_t, std::vector<std::string>>> lists;
        for (const int32_t id : kTooltipTexts)
            lists.push_back({id, {"tip " + std::to_string(id), "second line"}});
        World().texts.Load(TextTableBytes({}, lists));
    }
};
