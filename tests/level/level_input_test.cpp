// The level's mouse and keyboard input: clicks on the street with and without tools, the sell tool, the
// blocked notice, the floor variants, drag painting, the wheel and the tutorial's text step.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/cue_ids.h"
#include "game/stored_sprite_ids.h"
#include "level/fading_text_effect.h"
#include "level/level_test_access.h"
#include "level/shop_test_support.h"
#include "world/customer.h"
#include "world/tile_wall_element.h"
#include "world/tutorial_queue.h"
#include "world/tutorial_step.h"

namespace {

// A level that has started, as the start leaves it.
class RunningLevel : public Level {
public:
    RunningLevel() { state_ = kLevelRunning; }
};

constexpr int32_t kRotateButton = 1;

class LevelInputTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        level_ = std::make_unique<RunningLevel>();
        LayOutStreet(L(), std::vector<std::string>(12, "......"));
        for (int32_t i = 0; i < 9; ++i) L().AddHudButton();
        L().SetStartMoney(100000.0f);
        World().SetTexts({{46, "In the way"}});
        World().TakeCues();
    }
    void TearDown() override {
        GetServices().sprites.wall[1] = -1;
        ShopTest::TearDown();
    }
    void Click(int32_t x, int32_t y, int32_t button = 0) {
        g_playerActed = 0;
        L().OnMouseDown(x, y, button);
        L().OnMouseUp(x, y, button);
    }
    void ClickTile(int32_t tx, int32_t ty) {
        const D3DXVECTOR3 at = L().TileToWorld(tx, ty);
        Click(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
    }
    // The frame's passes with the pointer over a tile: the preview (with the painter's order the hover
    // walks) and the hover. A click there afterwards finds what they found.
    void FrameOverTile(int32_t tx, int32_t ty) {
        const D3DXVECTOR3 at = L().TileToWorld(tx, ty);
        L().SetMousePosition(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
        L().InvalidatePlacementPreview();
        L().UpdatePlacementPreview();
        L().RefreshHover();
    }
    // A type drawn with one picture in every orientation, so the hover finds it under the pointer and the
    // preview aims it.
    int32_t DrawnType(TypeSpec spec) {
        const int32_t type = AddType(spec);
        const int32_t sprite = World().AddSprite("pic" + std::to_string(type), 40, 60, 0, 0, {64, 64});
        for (int32_t r = 0; r < 4; ++r)
            Type(type)->sprites_[r] = Type(type)->sprites_[ObjectType::kStillSlot + r] = sprite;
        return type;
    }
    int32_t Count(const std::vector<int32_t>& cues, int32_t cue) {
        return static_cast<int32_t>(std::count(cues.begin(), cues.end(), cue));
    }
    // The texts of the warnings on the screen.
    std::vector<std::string> Warnings() {
        std::vector<std::string> out;
        for (int32_t i = 0; i < L().GetEffectCount(); ++i)
            if (auto* text = dynamic_cast<FadingTextEffect*>(L().GetEffect(i)))
                out.push_back(text->GetText());
        return out;
    }
};

TEST_F(LevelInputTest, AClickOnEmptyGroundClicksOnceOrClearsTheSelection) {
    const int32_t type = AddType({.slots = -1});
    const int32_t device = L().PlaceDevice(1, 1, type);
    ASSERT_GE(device, 0);
    World().TakeCues();

    ClickTile(4, 8);
    EXPECT_EQ(World().TakeCueIds(), (std::vector<int32_t>{kCueCommonClick}));

    // A hovered object is selected with its own sound.
    FrameOverTile(4, 8);
    L().SetHoveredDevice(device);
    ClickTile(4, 8);
    EXPECT_EQ(World().TakeCueIds(), (std::vector<int32_t>{kCueSelectDevice}));
    EXPECT_EQ(L().GetSelectedDeviceId(), device);

    FrameOverTile(4, 8);
    ClickTile(4, 8);
    EXPECT_EQ(World().TakeCueIds(), (std::vector<int32_t>{kCueMouseClear}));
    EXPECT_EQ(L().GetSelectedDeviceId(), -1);

    // A right click with no tool only clicks.
    ClickTile(4, 8);
    World().TakeCues();
    Click(100, 100, 1);
    EXPECT_EQ(World().TakeCueIds(), (std::vector<int32_t>{kCueCommonClick}));
}

TEST_F(LevelInputTest, TheSellToolRemovesWhatRemovalAllowsAndAlwaysDeselects) {
    struct Case {
        int32_t category;
        int32_t soldCues, devicesLeft;
    };
    constexpr Case kCases[] = {
        {.category = 3, .soldCues = 0, .devicesLeft = 1},  // the last cash desk stays
        {.category = 1, .soldCues = 1, .devicesLeft = 0},
    };
    for (const Case& c : kCases) {
        level_ = std::make_unique<RunningLevel>();
        LayOutStreet(L(), std::vector<std::string>(12, "......"));
        L().SetStartMoney(100000.0f);
        const int32_t id = L().PlaceDevice(2, 4, AddType({.category = c.category, .slots = -1}));
        ASSERT_GE(id, 0);
        LevelTestAccess(L()).SetSellTool(1);
        L().SetSelectedDevice(id);
        FrameOverTile(4, 8);
        L().SetHoveredDevice(id);
        World().TakeCues();

        ClickTile(4, 8);
        const std::vector<int32_t> cues = World().TakeCueIds();
        EXPECT_EQ(Count(cues, kCueObjectSell1), c.soldCues) << "category " << c.category;
        EXPECT_EQ(L().GetDeviceCount(), c.devicesLeft) << "category " << c.category;
        EXPECT_EQ(L().GetSelectedDeviceId(), -1);
        EXPECT_EQ(L().GetHoveredDeviceId(), -1);
        EXPECT_EQ(L().GetPriceLabelValue(), 0);
        EXPECT_EQ(L().IsSellToolActive(), 1) << "the sell mode stays on";
    }
}

// A click acts on what lies under its own point. The frame's hover and preview passes run before the events,
// so a press that comes with a move (a quick hand, a touch screen, a scripted pointer) must not act on what
// they found under the pointer's previous position.
TEST_F(LevelInputTest, AClickSelectsOrSellsWhatLiesUnderItsOwnPoint) {
    struct Case {
        const char* what;
        int32_t sellTool;
        int32_t frameAt;   // the object (0 or 1) under the pointer in the last frame, -1 the empty tile
        int32_t clickAt;   // the same for the click
        int32_t selected;  // the object selected afterwards, -1 none
        int32_t sold;      // the object sold, -1 none
    };
    constexpr Case kCases[] = {
        {"select after a frame over empty ground", 0, -1, 1, 1, -1},
        {"select the other object", 0, 0, 1, 1, -1},
        {"empty ground after a frame over an object", 0, 0, -1, -1, -1},
        {"sell the other object", 1, 0, 1, -1, 1},
        {"sell nothing on empty ground", 1, 0, -1, -1, -1},
    };
    const TilePos tiles[] = {{2, 4}, {4, 8}, {1, 10}};  // the two objects, then the empty tile
    for (const Case& c : kCases) {
        level_ = std::make_unique<RunningLevel>();
        LayOutStreet(L(), std::vector<std::string>(12, "......"));
        L().SetStartMoney(100000.0f);
        const int32_t type = DrawnType({.slots = -1});
        const int32_t ids[] = {L().PlaceDevice(tiles[0].x, tiles[0].y, type),
                               L().PlaceDevice(tiles[1].x, tiles[1].y, type)};
        const auto at = [&](int32_t which) { return tiles[which < 0 ? 2 : which]; };
        LevelTestAccess(L()).SetSellTool(c.sellTool);
        FrameOverTile(at(c.frameAt).x, at(c.frameAt).y);
        ASSERT_EQ(L().GetHoveredDeviceId(), c.frameAt < 0 ? -1 : ids[c.frameAt]) << c.what;

        ClickTile(at(c.clickAt).x, at(c.clickAt).y);
        EXPECT_EQ(L().GetSelectedDeviceId(), c.selected < 0 ? -1 : ids[c.selected]) << c.what;
        for (int32_t k = 0; k < 2; ++k)
            EXPECT_EQ(L().FindDevice(ids[k]) == nullptr, c.sold == k) << c.what << ": object " << k;
    }
}

// A placement is refused for what stands in the way of the click's own target, not for the notice of an
// earlier aim that is still fading; a refused one shows the notice's warning.
TEST_F(LevelInputTest, APlacementIsRefusedOnlyWhenSomethingIsInTheWayOfItsOwnTarget) {
    struct Case {
        const char* what;
        bool floorTool;
        TilePos frameAt, clickAt;
        bool noticeFading;  // the notice of the frame's aim still up
        bool placed;
    };
    const TilePos kBusy{3, 6}, kFree{1, 10};
    const Case kCases[] = {
        {"object: onto a busy tile after a frame over a free one", false, kFree, kBusy, false, false},
        {"object: onto a free tile while the notice fades", false, kBusy, kFree, true, true},
        {"object: onto a busy tile with the frame over it", false, kBusy, kBusy, true, false},
        {"floor object: onto a busy tile after a frame over a free one", true, kFree, kBusy, false, false},
        {"floor object: onto a free tile while the notice fades", true, kBusy, kFree, true, true},
    };
    for (const Case& c : kCases) {
        level_ = std::make_unique<RunningLevel>();
        LayOutStreet(L(), std::vector<std::string>(12, "......"));
        L().SetStartMoney(100000.0f);
        const int32_t type = c.floorTool ? AddType({.slots = -1, .floorObject = 1}) : AddType({.slots = -1});
        if (c.floorTool) {
            ASSERT_GE(L().PlaceFloorItem(kBusy.x, kBusy.y, type), 0);
            L().SelectFloorTool(type);
        } else {
            ASSERT_GE(L().PlaceDevice(kBusy.x, kBusy.y, type), 0);
            L().SelectDeviceTool(type);
        }
        const int32_t before = L().GetDeviceCount();
        FrameOverTile(c.frameAt.x, c.frameAt.y);
        if (c.noticeFading) LevelTestAccess(L()).SetBlockingShown({0}, 0.5f);
        World().TakeCues();

        ClickTile(c.clickAt.x, c.clickAt.y);
        EXPECT_EQ(L().GetDeviceCount(), before + (c.placed ? 1 : 0)) << c.what;
        EXPECT_EQ(Warnings(), c.placed ? std::vector<std::string>{} : std::vector<std::string>{"In the way"})
            << c.what;
        EXPECT_EQ(Count(World().TakeCueIds(), kCueClickForbidden), c.placed ? 0 : 1) << c.what;
    }
}

// What the preview overlaps is what stands in the way, and only that: a moved object of several tiles put
// down over part of its old place is placeable and its preview shows so (it is not tinted as blocked, a
// refusal with nothing named); a device standing on the target, or whose customers stand there, is in the
// way, named by the notice, and not sold by the click.
TEST_F(LevelInputTest, WhatAPlacementWouldDisplaceIsInTheWayAndNothingElse) {
    struct Case {
        const char* what;
        TypeSpec standing;  // the object on the street, its origin at (2, 8)
        bool moveIt;        // the tool moves it; else a 1 x 1 object is placed
        int32_t direction;  // the target: the origin's neighbour that way (-1: the origin itself)
        bool placed;
    };
    const Case kCases[] = {
        {"a 2 x 2 moved down-right over its old place", {.width = 2, .depth = 2, .slots = -1}, true, 1, true},
        {"a 2 x 2 moved down-left over its old place", {.width = 2, .depth = 2, .slots = -1}, true, 2, true},
        {"a 2 x 1 with users moved along itself", {.width = 2, .depth = 1, .slots = 2}, true, 3, true},
        {"onto a device", {.slots = 1}, false, -1, false},
        {"onto where a device's customers stand", {.slots = 1}, false, 1, false},
        {"onto where the only cash desk's customers stand", {.category = 3, .slots = 1}, false, 1, false},
        {"beside a device's customers", {.slots = 1}, false, 2, true},
    };
    for (const Case& c : kCases) {
        level_ = std::make_unique<RunningLevel>();
        LayOutStreet(L(), std::vector<std::string>(14, "........"));
        L().SetStartMoney(100000.0f);
        const int32_t standingType = DrawnType(c.standing);
        const int32_t standing = L().PlaceDevice(2, 8, standingType);
        ASSERT_GE(standing, 0) << c.what;
        L().FindDevice(standing)->RegisterOnFrontTiles();  // as the tick does after a change
        const int32_t toolType = c.moveIt ? standingType : DrawnType({.slots = -1});
        L().SelectDeviceTool(toolType);
        if (c.moveIt) L().SetMovingDevice(standing);
        const TilePos target = L().NeighbourCoords(c.direction, 2, 8);
        FrameOverTile(target.x, target.y);
        ASSERT_EQ(L().HasDeviceToolTarget(), 1) << c.what;
        const TilePos origin = L().GetDeviceToolTile();  // a type with users stands behind the pointer
        EXPECT_EQ(L().CountBlockingDevices(L().GetSelectedDeviceId()) == 0, c.placed)
            << c.what << ": the preview's tint";
        World().TakeCues();

        ClickTile(target.x, target.y);
        EXPECT_EQ(Warnings(), c.placed ? std::vector<std::string>{} : std::vector<std::string>{"In the way"})
            << c.what;
        EXPECT_EQ(L().FindDevice(standing) != nullptr, !c.moveIt || !c.placed) << c.what;
        const FloorTile* at = L().TileAt(origin.x, origin.y);
        EXPECT_EQ(at->deviceId_ >= 0 && at->deviceId_ != standing, c.placed) << c.what;
    }
}

TEST_F(LevelInputTest, ATypeWithAFrontSideLandsBehindTheCursor) {
    struct Case {
        int32_t rotation, clickY, direction;  // direction -1: the tile under the cursor
    };
    constexpr Case kCases[] = {
        {.rotation = 1, .clickY = 2, .direction = 0},
        {.rotation = 0, .clickY = 5, .direction = 3},
        {.rotation = 2, .clickY = 8, .direction = -1},
    };
    const int32_t type = AddType({.slots = 1});
    for (const Case& c : kCases) {
        L().SelectDeviceTool(type);
        LevelTestAccess(L()).SetToolOrientations(c.rotation, 0, 0);
        ClickTile(3, c.clickY);
        const TilePos want =
            c.direction < 0 ? TilePos{3, c.clickY} : L().NeighbourCoords(c.direction, 3, c.clickY);
        ASSERT_NE(L().TileAt(want.x, want.y), nullptr);
        EXPECT_GE(L().TileAt(want.x, want.y)->deviceId_, 0) << "rotation " << c.rotation;
    }
    EXPECT_EQ(L().GetDeviceCount(), 3);
}

TEST_F(LevelInputTest, AFloorToolWithThreeLooksLaysOneByTheDraw) {
    PadCatalogTo(41);  // every padding type is a floor covering
    const int32_t kType = 31, kFirst = 39, kSecond = 40;
    struct Case {
        int raw;  // RandomInt(3) gives 0 below a third, 1 below two thirds, else 2
        int32_t laid;
    };
    constexpr Case kCases[] = {
        {.raw = 16384, .laid = kFirst}, {.raw = 32767, .laid = kSecond}, {.raw = 0, .laid = kType}};
    L().SelectFloorTool(kType);
    int32_t y = 1;
    for (const Case& c : kCases) {
        ScriptRandom({c.raw});
        ClickTile(2, y);
        EXPECT_EQ(L().TileAt(2, y)->floorCovering_.typeId, c.laid) << "raw " << c.raw;
        EXPECT_EQ(L().GetFloorToolType(), kType) << "a covering stays in the tool";
        y += 2;
    }
}

TEST_F(LevelInputTest, DraggingAWallCoveringPapersEverySlotUnderThePath) {
    LayOutStreet(L(), {"WWWW", "....", "....", "...."});
    Texture* wall = World().AddPicture("wall02.bmp", 58, 120);
    wall->Load();
    GetServices().sprites.wall[1] = World().textures.FindTexture("wall02.bmp");
    const int32_t paper = AddType({.category = 14, .slots = -1, .price = 10, .wallCovering = 1});
    L().SelectWallTool(paper);
    auto wallPoint = [&](int32_t x) {
        const FloorTile* tile = L().TileAt(x, 0);
        return std::pair<int32_t, int32_t>(static_cast<int32_t>(tile->position_.x),
                                           static_cast<int32_t>(tile->position_.y + 18.0f - 108.0f + 10.0f));
    };
    auto [x0, y0] = wallPoint(0);
    L().OnMouseDown(x0, y0, 0);
    EXPECT_EQ(L().TileAt(0, 0)->wallSlots_[0]->coveringType, paper);
    for (int32_t x = 1; x < 3; ++x) {
        auto [px, py] = wallPoint(x);
        L().OnMouseMove(px, py, 0, 0);
    }
    L().OnMouseUp(x0, y0, 0);
    auto [x3, y3] = wallPoint(3);
    L().OnMouseMove(x3, y3, 0, 0);
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(L().TileAt(x, 0)->wallSlots_[0]->coveringType, paper) << x;
    EXPECT_EQ(L().TileAt(3, 0)->wallSlots_[0]->coveringType, -1) << "the drag ended with the release";
    EXPECT_EQ(L().GetWallToolType(), paper);
}

TEST_F(LevelInputTest, TheWheelRotatesOnlyWhileTheRotateButtonIsEnabled) {
    L().SelectDeviceTool(AddType({.slots = -1}));
    L().RotateToolClockwise();
    EXPECT_EQ(L().GetDeviceToolRotation(), 0);
    EXPECT_EQ(L().GetRotationCount(), 0);
    EXPECT_TRUE(World().TakeCueIds().empty());

    L().GetHudButton(kRotateButton)->enabled = 1;
    L().RotateToolCounterClockwise();
    EXPECT_EQ(L().GetDeviceToolRotation(), 3);
    L().RotateToolClockwise();
    L().RotateToolClockwise();
    EXPECT_EQ(L().GetDeviceToolRotation(), 1);
    EXPECT_EQ(L().GetRotationCount(), 3);
    EXPECT_EQ(World().TakeCueIds(), (std::vector<int32_t>(3, kCueObjectRotate)));

    L().ResetPlacement();
    EXPECT_EQ(L().GetHudButton(kRotateButton)->enabled, 0);
    EXPECT_EQ(L().GetDeviceToolType(), -1);
}

TEST_F(LevelInputTest, ATutorialTextStepSwallowsStreetClicks) {
    const int32_t type = AddType({.slots = -1});
    auto step = std::make_unique<TutorialStep>();
    step->kind = kTutorialText;
    step->SetText("Read me");
    L().GetTutorial().AddStep(std::move(step));
    L().GetTutorial().BeginHeadStep();
    for (int i = 0; i < 40 && !L().GetTutorial().IsTextShown(); ++i) L().GetTutorial().Update(1.0f);
    ASSERT_TRUE(L().GetTutorial().IsTextShown());
    L().SelectDeviceTool(type);
    World().TakeCues();

    ClickTile(3, 6);
    EXPECT_EQ(L().GetDeviceCount(), 0) << "nothing placed";
    EXPECT_EQ(L().GetDeviceToolType(), type);
    EXPECT_EQ(World().TakeCueIds(), (std::vector<int32_t>{kCueCommonClick}));
    EXPECT_EQ(L().GetTutorial().GetStepCount(), 0) << "the step advanced";

    ClickTile(3, 6);
    EXPECT_EQ(L().GetDeviceCount(), 1) << "the next click acts again";
}

TEST_F(LevelInputTest, SpacePausesAndResumesAtNormalSpeed) {
    LevelTestAccess(L()).SetSpeedMode(kSpeedFast);
    L().OnKeyDown(32);
    EXPECT_EQ(L().GetSpeedMode(), kSpeedPaused);
    EXPECT_EQ(L().IsIdleTipsOn(), 1);
    L().OnKeyDown(32);
    EXPECT_EQ(L().GetSpeedMode(), kSpeedNormal);
    L().OnKeyDown(65);
    EXPECT_EQ(L().GetSpeedMode(), kSpeedNormal);
}

TEST_F(LevelInputTest, AMenuScreenEmptiesTheToolsAndGivesThemBack) {
    const int32_t type = AddType({.slots = -1});
    L().SelectDeviceTool(type);
    L().SaveToolState();
    EXPECT_EQ(L().GetDeviceToolType(), -1);
    EXPECT_EQ(L().GetHudButton(2)->enabled, 1);
    L().RestoreToolState();
    EXPECT_EQ(L().GetDeviceToolType(), type);
    L().RestoreToolState();
    EXPECT_EQ(L().GetDeviceToolType(), -1) << "a second restore finds the record cleared";

    // The notice of what stood in the way goes with the tool put aside: back from the menu, the first
    // placement is not refused by it.
    L().SelectDeviceTool(type);
    LevelTestAccess(L()).SetBlockingShown({7}, 1.0f);
    L().SaveToolState();
    L().RestoreToolState();
    ClickTile(3, 6);
    EXPECT_EQ(L().GetDeviceCount(), 1);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(LevelInputTest, TheHudButtonsRunTheClockTheSellToolAndTheCancel) {
    Texture* mask = World().AddPicture("button.bmp", 40, 40);
    mask->Load();
    for (int32_t i = 0; i < 6; ++i) {
        HudButton* button = L().GetHudButton(i);
        button->x = 100.0f + 50.0f * static_cast<float>(i), button->y = 300.0f;
        button->width = button->height = 40.0f;
        button->hoverTexture = World().textures.FindTexture("button.bmp");
    }
    struct Case {
        int32_t button, cue, speed, sellTool;
    };
    constexpr Case kCases[] = {
        {.button = 5, .cue = kCueTimeFast, .speed = kSpeedFast, .sellTool = 0},
        {.button = 3, .cue = kCueTimeStop, .speed = kSpeedPaused, .sellTool = 0},
        {.button = 4, .cue = kCueTimeStart, .speed = kSpeedNormal, .sellTool = 0},
        {.button = 2, .cue = kCueObjectSell2, .speed = kSpeedNormal, .sellTool = 1},
        {.button = 0, .cue = kCueMouseClear, .speed = kSpeedNormal, .sellTool = 0},
    };
    const int32_t type = AddType({.slots = -1});
    L().GetHudButton(0)->enabled = L().GetHudButton(2)->enabled = 1;
    for (const Case& c : kCases) {
        if (c.button == 0) L().SelectDeviceTool(type);
        Click(110 + 50 * c.button, 310);
        EXPECT_EQ(World().TakeCueIds(), (std::vector<int32_t>{c.cue})) << "button " << c.button;
        EXPECT_EQ(L().GetSpeedMode(), c.speed) << "button " << c.button;
        EXPECT_EQ(L().IsSellToolActive(), c.sellTool) << "button " << c.button;
        EXPECT_EQ(L().GetDeviceToolType(), -1) << "button " << c.button;
        // The cancel's reset clears its own pressed look.
        EXPECT_EQ(L().GetHudButton(c.button)->hovered, c.button == 0 ? 0 : 1) << "button " << c.button;
    }
    // A disabled cancel button shows pressed but keeps the tool.
    L().SelectDeviceTool(type);
    L().GetHudButton(0)->enabled = 0;
    Click(110, 310);
    EXPECT_EQ(L().GetDeviceToolType(), type);
}

TEST_F(LevelInputTest, ACustomerClickSelectsItInPlaceOfTheObject) {
    const int32_t device = L().PlaceDevice(1, 1, AddType({.slots = -1}));
    auto owned = std::make_unique<Customer>();
    owned->id_ = L().NewCustomerId();
    Customer* customer = owned.get();
    L().AppendCustomer(std::move(owned));
    L().SetMovingDevice(device);
    FrameOverTile(4, 8);
    L().SetHoveredCustomer(customer->id_);
    World().TakeCues();

    ClickTile(4, 8);
    EXPECT_EQ(L().GetSelectedCustomerId(), customer->id_);
    EXPECT_EQ(L().GetSelectedDeviceId(), -1);
    EXPECT_EQ(L().IsMovingDevice(), 0);
    EXPECT_EQ(customer->highlightPulse_, 1.0f);
    EXPECT_EQ(World().TakeCueIds(), (std::vector<int32_t>{kCueCustomerSelectFemale}));

    L().SetHoveredCustomer(-1);
    ClickTile(4, 8);
    EXPECT_EQ(L().GetSelectedCustomerId(), -1);
    EXPECT_EQ(World().TakeCueIds(), (std::vector<int32_t>{kCueMouseClear}));
}

}  // namespace
