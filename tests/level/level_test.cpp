/*
 * Tests for `Level`: the defaults of a level that has not started, its blocking-device list and
 * placement colour, its link to `GameData` while it exists, and the door animation with its sound
 * cues. `StreetTest` provides the services for each test. `DoorTest` adds fake open and close wave
 * files and a cue table naming them, then loads that table through a real `SoundSystem`, so door
 * cues can be counted as sounds made.
 */
#include "level/level.h"

#include <gtest/gtest.h>

#include "../audio/sound_test_support.h"
#include "audio/sound_cue_table.h"
#include "audio/sound_system.h"
#include "game/game_data.h"
#include "level/level_test_access.h"
#include "level/street_test_support.h"

namespace {

using LevelTest = StreetTest;

TEST_F(LevelTest, AnUnstartedLevelIsEmpty) {
    Level level;
    EXPECT_EQ(level.GetState(), kLevelNotStarted);
    EXPECT_FLOAT_EQ(level.GetMoney(), 1000.0f);
    EXPECT_FLOAT_EQ(level.GetShopPointsTarget(), 10000.0f);
    EXPECT_EQ(level.GetTileCount(), 0);
    EXPECT_EQ(level.TileIndex(0, 0), -1);
    EXPECT_EQ(level.GetScoreTarget(), 100);
    EXPECT_FLOAT_EQ(level.GetHalfTileWidth(), 29.0f);
    EXPECT_EQ(level.GetSubCellOrderEntry(0), (GridPoint{-1, -1}));
    EXPECT_EQ(level.TryAction(3, 0, 0), 1) << "an empty tutorial allows everything";
    EXPECT_EQ(level.IsDeviceHinted(0, 0), 0);
    // Creating a level makes it the one `Level::Current` returns.
    EXPECT_EQ(Level::Current(), &level);
    level.Start();
    EXPECT_EQ(level.GetState(), kLevelRunning);
}

TEST_F(LevelTest, BlockingListAndPlacementColour) {
    Level level;
    level.AddBlockingDevice(4);
    // With only 4 listed, asking for 4 counts 0 and asking for 5 counts 1; once 6 is added, asking
    // for 4 counts 2.
    EXPECT_EQ(level.CountBlockingDevices(4), 0) << "an object does not block its own move";
    EXPECT_EQ(level.CountBlockingDevices(5), 1);
    level.AddBlockingDevice(6);
    EXPECT_EQ(level.CountBlockingDevices(4), 2);
    level.SetDefaultColor(0.1f, 0.2f, 0.3f);
    // Per the expectations, channels painted -1 show the default: all -1 gives R 0.1 and B 0.3,
    // and (0.5, -1, 0.2) gives 0.5, 0.2, 0.2.
    level.SetPaintColor(-1.0f, -1.0f, -1.0f);
    EXPECT_FLOAT_EQ(level.GetPlacementColorR(), 0.1f);
    EXPECT_FLOAT_EQ(level.GetPlacementColorB(), 0.3f);
    level.SetPaintColor(0.5f, -1.0f, 0.2f);
    EXPECT_FLOAT_EQ(level.GetPlacementColorR(), 0.5f);
    EXPECT_FLOAT_EQ(level.GetPlacementColorG(), 0.2f);
    EXPECT_FLOAT_EQ(level.GetPlacementColorB(), 0.2f);
    level.SetFeaturedCustomerName("Ann");
    // Neither an empty name nor null replaces the name already set, so "Ann" stays.
    level.SetFeaturedCustomerName("");
    level.SetFeaturedCustomerName(nullptr);
    EXPECT_STREQ(level.GetFeaturedCustomerName(), "Ann");
    level.SetHoveredCustomer(3);
    level.SetHoveredDevice(2);
    // After a device is hovered, the hovered customer id reads -1.
    EXPECT_EQ(level.GetHoveredCustomerId(), -1);
}

TEST_F(LevelTest, TheLevelIsTheCataloguesView) {
    GameData data;
    // The level links itself to the `GameData` in the services while it exists, and the link is
    // cleared when it is destroyed (checked at the end).
    GetServices().gameData = &data;
    {
        Level level;
        EXPECT_EQ(data.GetLevel(), &level);
        EXPECT_FLOAT_EQ(data.GetLevel()->GetMoneySnapshot(), 1000.0f);
        EXPECT_FLOAT_EQ(data.GetLevel()->GetCategoryWeight(40), 1.0f);
        EXPECT_EQ(data.GetLevel()->IsCategoryUnlocked(-1), 0);
        level.SelectDeviceTool(0);
        EXPECT_EQ(level.GetDeviceToolType(), -1) << "no such object type";
    }
    EXPECT_EQ(data.GetLevel(), nullptr);
    GetServices().gameData = nullptr;
}

// Doors: the open and close cues through the real cue table over the fake sound files.
class DoorTest : public StreetTest {
protected:
    void SetUp() override {
        StreetTest::SetUp();
        SoundMixer::SetOutputOpener(nullptr);
        sound_test::Files()["sound\\open.wav"] = sound_test::WaveFile(std::vector<int16_t>(32, 500));
        sound_test::Files()["sound\\close.wav"] = sound_test::WaveFile(std::vector<int16_t>(32, 500));
        const std::string csv = "cue;file\r\n\r\nnames\r\ndoor_open;open.wav\r\ndoor_close;close.wav\r\n";
        sound_test::Files()[kSoundTableFile] = std::vector<uint8_t>(csv.begin(), csv.end());
        // Both wave files and the table must be in the fake files before `Init` and
        // `LoadSoundTable`, or the cues have nothing to play.
        ASSERT_EQ(system_.Init(nullptr, DSSCL_PRIORITY, 2, 22050, 16), 0);
        ASSERT_EQ(table_.LoadSoundTable(), 0);
        GetServices().cues = &table_;
    }
    // Each door cue played adds one sound to the system's count.
    size_t Plays() const { return system_.SoundCount(); }
    sound_test::ScopedSoundServices services_{3};
    SoundSystem system_;
    SoundCueTable table_{system_};
};

TEST_F(DoorTest, OpensWhileOccupiedWithOneCueEachWay) {
    Level level;
    LayOutStreet(level, {"....", ".D..", "DD..", "....", "...."});
    FloorTile* anchor = level.TileAt(1, 2);
    ASSERT_EQ(anchor->doorAnchor_, 1);
    // One frame updates the tile, then its door, with the same time; the test steps 40 ms a frame.
    const auto frame = [&](uint32_t t) {
        anchor->Update(t);
        anchor->UpdateDoor(t, nullptr);
    };
    level.TileAt(1, 3)->AddOccupant(1, 2, 2);  // someone in front of the door
    frame(1000);
    // A new level starts paused, so the door does not move until the speed is set.
    EXPECT_EQ(anchor->doorOpen_, 0.0f) << "paused: the door stands";
    LevelTestAccess(level).SetSpeedMode(kSpeedNormal);
    frame(1040);
    EXPECT_NEAR(anchor->doorOpen_, 0.15f, 1e-6) << "0.1 x speed 1.5 x one step";
    EXPECT_EQ(Plays(), 1u) << "the open cue";
    // At 0.15 a step, seven steps reach 1.0; these nine frames show the opening stops at 1.0.
    for (uint32_t t = 1080; t <= 1400; t += 40) frame(t);
    EXPECT_EQ(anchor->doorOpen_, 1.0f);
    EXPECT_EQ(Plays(), 1u) << "once per opening";
    level.TileAt(1, 3)->RemoveOccupant(1, 2, 2);
    frame(1440);
    // The first closing step is 1.0 - 0.15.
    EXPECT_NEAR(anchor->doorOpen_, 0.85f, 1e-6);
    EXPECT_EQ(Plays(), 2u) << "the close cue";
    for (uint32_t t = 1480; t <= 1800; t += 40) frame(t);
    EXPECT_EQ(anchor->doorOpen_, 0.0f);
    EXPECT_EQ(Plays(), 2u);
}

}  // namespace
