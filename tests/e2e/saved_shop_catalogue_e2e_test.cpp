// A saved shop that no longer fits the data beside it: its tiles name object types the catalogue does not
// hold (past its end, far past it, negative) or types of another kind than the slot they stand in, and its
// schedule names customer types that do not exist. The file itself reads back whole (a wish out of range
// would not, and opens the level's own shop instead). The shop is continued in free play, a day runs at full
// speed with the window's messages, and the window is closed: the game places only types the catalogue
// holds, draws and runs the day, and writes back a save that reads whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/file_source.h"
#include "base/services.h"
#include "e2e_fixture.h"
#include "game/object_category.h"
#include "game/object_type.h"
#include "game/save_names.h"
#include "level/customer_arrival.h"
#include "level/layout_codec.h"
#include "level/level_input_codes.h"
#include "level/level_scenario.h"
#include "level/level_street.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

namespace {

namespace fs = std::filesystem;

// The ids a damaged save puts in each slot, given the catalogue it is read with.
struct SlotIds {
    int32_t device, floorObject, floorCovering, wallObject, wallCovering;
};

struct CatalogueCase {
    const char* label;
    SlotIds (*ids)(const GameData& data);
};

// The first catalogue type that `is` says yes to.
int32_t FirstType(const GameData& data, const std::function<bool(const ObjectType&)>& is) {
    for (int32_t i = 0; i < data.GetObjectTypeCount(); ++i)
        if (is(*data.GetObjectType(i))) return i;
    return -1;
}

SlotIds Everywhere(int32_t id) {
    return {id, id, id, id, id};
}

const CatalogueCase kCatalogueCases[] = {
    {"PastTheCatalogue", [](const GameData& d) { return Everywhere(d.GetObjectTypeCount()); }},
    {"FarPastTheCatalogue", [](const GameData&) { return Everywhere(INT32_MAX); }},
    {"Negative", [](const GameData&) { return Everywhere(-7); }},
    {"OfAnotherKind",
     [](const GameData& d) {
         const int32_t device = FirstType(d, [](const ObjectType& t) {
             return t.serviceSlots_ >= 0 && !t.IsFloorItem() && !t.wallCovering_;
         });
         const int32_t floorCovering =
             FirstType(d, [](const ObjectType& t) { return t.floorCovering_ != 0; });
         const int32_t floorObject = FirstType(d, [](const ObjectType& t) { return t.floorObject_ != 0; });
         const int32_t wallCovering = FirstType(d, [](const ObjectType& t) { return t.wallCovering_ != 0; });
         // Each slot holds a type that belongs in another one.
         return SlotIds{.device = floorCovering,
                        .floorObject = device,
                        .floorCovering = wallCovering,
                        .wallObject = floorObject,
                        .wallCovering = device};
     }},
};

class SavedShopCatalogueTest : public e2e::GameE2ETest, public ::testing::WithParamInterface<CatalogueCase> {
protected:
    void SetUp() override {
        e2e::GameE2ETest::SetUp();
        home_->Put("settings.dat", e2e::SettingsWithPlayerAt(0));
    }

    // The free-play shop's base layout with every stored type replaced by the case's ids, and one more device
    // on every third floor tile, written as Ann's saved shop. Its schedule asks for customers of unknown
    // types.
    void WriteDamagedSave(const SlotIds& ids) {
        const char* base = GetServices().gameData->GetFreeLevelLayoutName(0);
        ASSERT_NE(base, nullptr);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(GetServices().files->ReadFileIfPresent((std::string(base) + ".qvn").c_str(), &bytes));
        ShopLayout layout;
        LevelScenario scenario;
        DecodeLayout(bytes, &layout, &scenario);
        int floorTiles = 0;
        for (auto& record : layout.records) {
            if (!record) continue;
            if (record->floorObjectType >= 0) record->floorObjectType = ids.floorObject;
            if (record->deviceType >= 0 || (record->kind == kTileFloor && ++floorTiles % 3 == 0))
                record->deviceType = ids.device;
            if (record->kind == kTileFloor) record->floorCovering.typeId = ids.floorCovering;
            for (auto& wall : record->wallRecords) {
                wall->coveringType = ids.wallCovering;
                if (wall->wallObjectType >= 0) wall->wallObjectType = ids.wallObject;
            }
        }
        ASSERT_GT(floorTiles, 3);
        constexpr int32_t kNoWish = -1;
        for (const auto& [type, wish] : {std::pair{-3, kNoWish}, {1000, 0}, {INT32_MAX, kObjectCategoryCount - 1}}) {
            auto arrival = std::make_unique<CustomerArrival>();
            arrival->characterType = type;
            arrival->wishCategory = wish;
            arrival->time = 1.0f;
            scenario.arrivals_.insert(scenario.arrivals_.begin(), std::move(arrival));
        }
        scenario.objectAvailability_.assign(
            static_cast<size_t>(GetServices().gameData->GetObjectTypeCount()) + 50, 1);
        home_->Put(FreePlaySavePath("Ann", 0), ToString(EncodeLayout(layout, scenario)));
        os::ForgetListings();
    }
    static std::string ToString(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

    // Main menu, free play, continue the saved shop, pass the notice of the later tabs.
    Level* ContinueFreePlayShop() {
        for (auto [panel, button] : {std::pair{"MainMenuPanel01", "Button03"},
                                     {"ReplayMenuPanel01", "Button02"},
                                     {"StartNewFreeShopMenuPanel01", "Button01"},
                                     {"StartFreePlayMenuPanel01", "Button01"}}) {
            GuiControl* control = Control(panel, button);
            EXPECT_NE(control, nullptr) << panel << "/" << button;
            if (!control) return nullptr;
            control->SimulateClick();
            Settle();
        }
        for (int i = 0; i < 600 && !Stack().empty(); ++i) {
            if (Stack().back() == kScreenEnableTabs)
                if (GuiControl* ok = Control("EnableTab2And3MenuPanel01", "Button01")) ok->SimulateClick();
            if (Frame() != 0) return nullptr;
        }
        EXPECT_TRUE(Stack().empty());
        return dynamic_cast<Level*>(game_->GetLevel());
    }
};

TEST_P(SavedShopCatalogueTest, TheShopRunsADayAndIsSavedWhole) {
    StartToMainMenu();
    const GameData& data = *GetServices().gameData;
    const SlotIds ids = GetParam().ids(data);
    WriteDamagedSave(ids);

    Level* level = ContinueFreePlayShop();
    ASSERT_NE(level, nullptr);
    int coveredAsSaved = 0;
    for (int32_t x = 0; x < level->GetColumns(); ++x)
        for (int32_t y = 0; y < level->GetRows(); ++y)
            if (const FloorTile* tile = level->TileAt(x, y); tile && tile->kind_ == kTileFloor)
                coveredAsSaved += tile->floorCovering_.typeId == ids.floorCovering;
    ASSERT_GT(coveredAsSaved, 0) << "the shop continued is the damaged save";
    for (int32_t id = level->MinDeviceId(); id <= level->MaxDeviceId(); ++id) {
        if (const PlacedObject* placed = level->FindDevice(id)) {
            EXPECT_NE(placed->GetType(), nullptr)
                << "an object of a type the catalogue lacks stands in the shop";
        }
    }
    // A day at the fastest speed, the pointer crossing the street now and then.
    const HudButton* fast = level->GetHudButton(level_input::kHudFast);
    ASSERT_NE(fast, nullptr);
    ClickAt(static_cast<int>(fast->x + fast->width / 2), static_cast<int>(fast->y + fast->height / 2));
    for (int frame = 0; frame < 3000 && Stack().empty(); ++frame) {
        if (frame % 100 == 0) MoveTo(40 + frame % 700, 130 + frame % 220);
        ASSERT_EQ(Frame(), 0) << "frame " << frame;
    }
    const int32_t typeCount = data.GetObjectTypeCount();
    PushWindowClose();
    EXPECT_EQ(app_->Run(), 0);

    const std::string saved = home_->Get(FreePlaySavePath("Ann", 0));
    ShopLayout layout;
    LevelScenario scenario;
    const LayoutReadResult read = DecodeLayout(
        std::span(reinterpret_cast<const uint8_t*>(saved.data()), saved.size()), &layout, &scenario);
    EXPECT_FALSE(read.cutShort);
    EXPECT_FALSE(read.badValues);
    EXPECT_GT(layout.columns, 0);
    for (const auto& record : layout.records) {
        if (!record) continue;
        for (int32_t type : {record->deviceType, record->floorObjectType})
            EXPECT_TRUE(type >= -1 && type < typeCount) << "the save keeps an unknown object " << type;
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, SavedShopCatalogueTest, ::testing::ValuesIn(kCatalogueCases),
                         [](const ::testing::TestParamInfo<CatalogueCase>& c) {
                             return std::string(c.param.label);
                         });

}  // namespace
