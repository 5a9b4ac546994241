// The tutorial gate, the selection panels' commands and their refresh, over the panels as the loader
// declares them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cue_ids.h"
#include "game/game_panel_ids.h"
#include "gui/gui_control.h"
#include "level/fading_text_effect.h"
#include "level/shop_test_support.h"
#include "loader/panels/control_declaration.h"
#include "loader/panels/game_panel_declarations.h"
#include "world/customer.h"
#include "world/tutorial_queue.h"

namespace {

namespace names = game_panel;

// Text id paired with "Not now" in SetUp; Warnings() recognises a refusal warning only by that
// string, so the id and the string must change together.
constexpr int32_t kRefusedText = 84;

// Fixture over ShopTest that declares game panel 01, lays out a 4x4 street, registers a stocked
// type and a cash-desk type, and fixes the mouse so refusal warnings have a known position.
class LevelCommandsTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        World().SetTexts({{kRefusedText, "Not now"}, {47, "Last desk"}});
        ControlDeclaration declaration;
        // Control() looks controls up under g_gamePanel01Index, which TearDown sets back to -1, so
        // each test reads the panel declared here.
        DeclareGamePanel01(declaration);
        // Four rows of four tiles: the devices placed below sit at columns 0..2 of row 0 or around
        // (1,1)..(3,3), all inside the street, while (9,9) lies outside it.
        LayOutStreet(L(), {"....", "....", "....", "...."});
        // A stock size of 10 gives the shelf type stock, so restocking and the restock button
        // apply to it.
        shelf_ = AddType({.category = 1, .stockSize = 10});
        // The cash-desk category matters to selling: the only cash desk cannot be sold, and a
        // second desk lifts that rule.
        desk_ = AddType({.category = kCategoryCashDesk, .stockSize = 0});
        // The refusal test expects the warning's x at 300, taken from this mouse position.
        L().SetMousePosition(300, 200);
        // Drains the cues made during setup, so each test's TakeCueIds sees only its own cues.
        World().TakeCueIds();
    }
    void TearDown() override {
        // Review mode and the panel index are globals that outlive the fixture, so they are reset
        // before the base TearDown runs.
        g_reviewMode = 0;
        g_gamePanel01Index = -1;
        ShopTest::TearDown();
    }

    // Finds a named child of the top-level window at g_gamePanel01Index; a test that clears the
    // index restores it before calling this.
    GuiControl* Control(const char* name) {
        return GetServices().gui->GetTopLevel(g_gamePanel01Index)->FindChild(name);
    }
    // Places a 1x1 device of the type at tile (x, y); SetSelectedDevice and the rest take the
    // returned object's id_.
    PlacedObject* Put(int32_t type, int32_t x, int32_t y) { return PlaceDevice(L(), type, x, y, 1, 1); }
    // A tutorial step at the head of the queue, its text shown so that it answers.
    void Expect(int32_t kind, int32_t param = -1, int32_t holdsClock = 0) {
        auto step = std::make_unique<TutorialStep>();
        step->kind = kind;
        step->param = param;
        step->holdsClock = holdsClock;
        step->SetText("Do it");
        L().GetTutorial().AddStep(std::move(step));
        // Starts the head step; the loop then updates it in steps of 1.0, at most 20, until its
        // text shows, and stops early once it does.
        L().GetTutorial().BeginHeadStep();
        for (int i = 0; i < 20 && !L().GetTutorial().IsTextShown(); ++i) L().GetTutorial().Update(1.0f);
    }
    // Appends a step with no text that is never begun, so it waits behind the head;
    // IsTutorialExpecting and the restock gate still see it.
    void Behind(int32_t kind) {
        auto step = std::make_unique<TutorialStep>();
        step->kind = kind;
        L().GetTutorial().AddStep(std::move(step));
    }
    // Counts refusal warnings: effects that are FadingTextEffect and carry "Not now". Other
    // effects are skipped, so a refusal that only plays a cue counts zero.
    int32_t Warnings() {
        int32_t n = 0;
        for (int32_t i = 0; i < L().GetEffectCount(); ++i) {
            auto* text = dynamic_cast<FadingTextEffect*>(L().GetEffect(i));
            if (text && text->GetText() == "Not now") ++n;
        }
        return n;
    }

    // Type indices from AddType; they stay -1 until SetUp runs.
    int32_t shelf_ = -1, desk_ = -1;
};

TEST_F(LevelCommandsTest, AnEmptyQueueAllowsEveryActionWithoutAWarning) {
    // With no step queued, nothing gates an action: every code from 0 to 34 returns 1, and the
    // streamed code names any case that fails.
    for (int32_t action = 0; action <= 34; ++action) EXPECT_EQ(L().TryAction(action, 3, 4), 1) << action;
    EXPECT_EQ(L().GetEffectCount(), 0);
    EXPECT_TRUE(World().TakeCueIds().empty());
}

// A row of the refusal table: the action code tried against a head step of kind 17 for the shelf
// type, whether that step holds the clock, the expected TryAction result and whether a visible
// warning follows.
struct RefusalCase {
    const char* name;
    int32_t action;
    int32_t holdsClock;
    int32_t allowed;
    bool warns;
};

// Only the pause code changes with holdsClock: when the head step holds the clock, pause is
// allowed and silent. Codes 12, 8, 16 and 33 warn when refused, and the others are refused with no
// text and no cue.
constexpr RefusalCase kRefusals[] = {
    {.name = "pause", .action = 12, .holdsClock = 0, .allowed = 0, .warns = true},
    {.name = "pause_while_the_clock_is_held", .action = 12, .holdsClock = 1, .allowed = 1, .warns = false},
    {.name = "cancel", .action = 8, .holdsClock = 0, .allowed = 0, .warns = true},
    {.name = "sell", .action = 16, .holdsClock = 0, .allowed = 0, .warns = true},
    {.name = "command_step", .action = 33, .holdsClock = 0, .allowed = 0, .warns = true},
    {.name = "text_confirmation", .action = 3, .holdsClock = 0, .allowed = 0, .warns = false},
    {.name = "rotation", .action = 6, .holdsClock = 0, .allowed = 0, .warns = false},
    {.name = "out_of_stock", .action = 21, .holdsClock = 0, .allowed = 0, .warns = false},
    {.name = "restock", .action = 22, .holdsClock = 0, .allowed = 0, .warns = false},
    {.name = "wish_bubble_shown", .action = 28, .holdsClock = 0, .allowed = 0, .warns = false},
    {.name = "money", .action = 34, .holdsClock = 0, .allowed = 0, .warns = false},
};

// Parameterised over kRefusals, one instance per row.
class TryActionRefusal : public LevelCommandsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TryActionRefusal, WarnsAboveTheMouseOnlyForWhatThePlayerDid) {
    const RefusalCase& c = GetParam();
    // The head step awaits code 17 for the shelf type, and no row's action is 17, so every row is
    // tried against a step it does not answer.
    Expect(17, shelf_, c.holdsClock);
    // Marks the try as the player's own; a warning sets it back to 0, as checked at the end.
    g_playerActed = 1;
    EXPECT_EQ(L().TryAction(c.action, shelf_, -1), c.allowed);
    // ASSERT stops the test before GetEffect(0) is read when the warning count is wrong.
    ASSERT_EQ(Warnings(), c.warns ? 1 : 0);
    EXPECT_EQ(L().GetTutorial().GetStepCount(), 1) << "only the awaited action advances";
    // A silent refusal leaves no cue at all, not only no text.
    if (!c.warns) {
        EXPECT_TRUE(World().TakeCueIds().empty());
        return;
    }
    // The warning's x is the mouse x set in SetUp, 300.
    EXPECT_EQ(L().GetEffect(0)->position_.x, 300.0f);
    // A warning comes with exactly one forbidden-click cue.
    EXPECT_EQ(World().TakeCueIds(), std::vector<int32_t>{kCueClickForbidden});
    EXPECT_EQ(g_playerActed, 0);
}

// Each instance is named by the row's name field, so a failure reads as
// Codes/TryActionRefusal.WarnsAboveTheMouseOnlyForWhatThePlayerDid/pause.
INSTANTIATE_TEST_SUITE_P(Codes, TryActionRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& c) {
                             return std::string(c.param.name);
                         });

// The awaited code must also match the step's param. With the desk type the try is refused and
// shows a warning. With the shelf type it passes and pops the head, so the queue empties. The
// single warning counted at the end comes from the refused try.
TEST_F(LevelCommandsTest, TheAwaitedActionPassesAndAdvancesTheTutorial) {
    Expect(17, shelf_);
    EXPECT_EQ(L().TryAction(17, desk_, -1), 0) << "another type";
    EXPECT_EQ(L().TryAction(17, shelf_, -1), 1);
    EXPECT_EQ(L().GetTutorial().GetStepCount(), 0);
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(LevelCommandsTest, ExpectingLooksAtEveryStepOfTheQueue) {
    // On an empty queue nothing is expected. Once steps 17, 3 and 22 are queued, 22 counts as
    // expected though it sits two places behind the head, while 16 was never queued.
    EXPECT_EQ(L().IsTutorialExpecting(22), 0);
    Expect(17);
    Behind(3);
    Behind(22);
    EXPECT_EQ(L().IsTutorialExpecting(22), 1);
    EXPECT_EQ(L().IsTutorialExpecting(17), 1);
    EXPECT_EQ(L().IsTutorialExpecting(16), 0);
}

TEST_F(LevelCommandsTest, ConfirmingATextStepClicksOncePerPlayerAction) {
    // With no step queued, confirming does nothing and plays no cue.
    L().ConfirmTutorialStep();
    EXPECT_TRUE(World().TakeCueIds().empty()) << "no text step";
    // A text step of kind 3 at the head with kind 17 behind it: the first confirm pops the head,
    // clears g_playerActed and clicks once. The second confirm meets kind 17, which a confirm does
    // not answer, so the queue and the cues stay as they are.
    Expect(3);
    Behind(17);
    g_playerActed = 1;
    L().ConfirmTutorialStep();
    EXPECT_EQ(L().GetTutorial().GetStepCount(), 1);
    EXPECT_EQ(g_playerActed, 0);
    EXPECT_EQ(World().TakeCueIds(), std::vector<int32_t>{kCueCommonClick});
    L().ConfirmTutorialStep();
    EXPECT_EQ(L().GetTutorial().GetStepCount(), 1) << "the head waits for a placement now";
    EXPECT_TRUE(World().TakeCueIds().empty());
}

// ---- The selection panels ----

TEST_F(LevelCommandsTest, PanelsFollowTheSelection) {
    // With nothing selected, both selection panels are hidden after a refresh.
    L().RefreshSelectionPanels();
    EXPECT_EQ(Control(names::kDevicePanel)->IsVisible(), 0);
    EXPECT_EQ(Control(names::kCustomerPanel)->IsVisible(), 0);

    // Selecting the only device shows its panel; previous and next are disabled because there is
    // no other device to step to.
    L().SetSelectedDevice(Put(shelf_, 0, 0)->id_);
    L().RefreshSelectionPanels();
    EXPECT_EQ(Control(names::kDevicePanel)->IsVisible(), 1);
    EXPECT_EQ(Control(names::kDevicePrevious)->IsEnabled(), 0) << "one device";
    EXPECT_EQ(Control(names::kDeviceNext)->IsEnabled(), 0);
    // A second device is enough to enable both stepping buttons on the next refresh, though it is
    // not selected.
    Put(shelf_, 1, 0);
    L().RefreshSelectionPanels();
    EXPECT_EQ(Control(names::kDevicePrevious)->IsEnabled(), 1);
    EXPECT_EQ(Control(names::kDeviceNext)->IsEnabled(), 1);

    // -1 means no device is selected, and the refresh hides the device panel again.
    L().SetSelectedDevice(-1);
    L().RefreshSelectionPanels();
    EXPECT_EQ(Control(names::kDevicePanel)->IsVisible(), 0);
}

// With the index at -1 the refresh has no panel to change, so the device panel stays hidden even
// though a device is selected; the index comes back only so Control() can read the result.
TEST_F(LevelCommandsTest, WithoutTheGamePanelNothingIsTouched) {
    const int32_t index = g_gamePanel01Index;
    g_gamePanel01Index = -1;
    L().SetSelectedDevice(Put(shelf_, 0, 0)->id_);
    L().RefreshSelectionPanels();
    g_gamePanel01Index = index;
    EXPECT_EQ(Control(names::kDevicePanel)->IsVisible(), 0);
}

TEST_F(LevelCommandsTest, SellIsDisabledForTheOnlyCashDeskAndInReview) {
    // The desk and shelf are placed once for all cases. The rows run in order, and the second desk
    // added for the third row stays for the fourth.
    PlacedObject* desk = Put(desk_, 0, 0);
    PlacedObject* shelf = Put(shelf_, 1, 0);
    const struct {
        const char* name;
        PlacedObject* selected;
        bool secondDesk;
        int32_t review;
        int32_t sell;
        int32_t move;
    } cases[] = {
        {"only_desk", desk, false, 0, 0, 1},
        {"shelf", shelf, false, 0, 1, 1},
        {"one_of_two_desks", desk, true, 0, 1, 1},
        {"review", shelf, true, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count check keeps the second desk from being placed twice: once two checkout devices
        // exist, later rows with secondDesk set add nothing.
        if (c.secondDesk && L().CountCheckoutDevices() < 2) Put(desk_, 2, 0);
        // Review mode disables both sell and move whatever is selected; info stays enabled in
        // every row.
        g_reviewMode = c.review;
        L().SetSelectedDevice(c.selected->id_);
        L().RefreshSelectionPanels();
        EXPECT_EQ(Control(names::kDeviceSell)->IsEnabled(), c.sell);
        EXPECT_EQ(Control(names::kDeviceMove)->IsEnabled(), c.move);
        EXPECT_EQ(Control(names::kDeviceInfo)->IsEnabled(), 1) << "info is never disabled";
    }
}

// no_stock hides the button, and its enabled value of -1 means it is not checked. full and
// restocking show it disabled, running_low enables it, and review disables it even with room to
// restock.
TEST_F(LevelCommandsTest, RestockIsHiddenWithoutStockAndDisabledWhileRestockingOrFull) {
    const struct {
        const char* name;
        int32_t stockSize;
        int32_t stock;
        int32_t restocking;
        int32_t review;
        int32_t visible;
        int32_t enabled;
    } cases[] = {
        {"no_stock", 0, 0, 0, 0, 0, -1},    {"full", 10, 10, 0, 0, 1, 0},  {"restocking", 10, 3, 1, 0, 1, 0},
        {"running_low", 10, 3, 0, 0, 1, 1}, {"review", 10, 3, 0, 1, 1, 0},
    };
    PlacedObject* device = Put(shelf_, 0, 0);
    L().SetSelectedDevice(device->id_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stock size lives on the type, so the shelf type is changed in place for each row
        // while the device keeps its id.
        Type(shelf_)->stockSize_ = c.stockSize;
        device->stock_ = c.stock;
        device->restocking_ = c.restocking;
        g_reviewMode = c.review;
        // The button is enabled before every refresh, so a disabled result in a row comes from
        // that row's refresh and not from the row before.
        Control(names::kDeviceRestock)->SetEnabled(1);
        L().RefreshSelectionPanels();
        EXPECT_EQ(Control(names::kDeviceRestock)->IsVisible(), c.visible);
        if (c.enabled >= 0) {
            EXPECT_EQ(Control(names::kDeviceRestock)->IsEnabled(), c.enabled);
        }
    }
}

TEST_F(LevelCommandsTest, TheCustomerPanelShowsWhileACustomerIsSelectedAndItsInfoBlinksForItsType) {
    // Customer id 4 of character type 7, against a head step of kind 29 with param 7: the info
    // button is hinted only while that customer is selected.
    auto customer = std::make_unique<Customer>();
    customer->id_ = 4;
    customer->characterType_ = 7;
    L().AppendCustomer(std::move(customer));
    Expect(29, 7);
    EXPECT_EQ(L().IsPanelButtonHinted(kPanelTagInfo), 0) << "nobody selected";
    L().SetSelectedCustomer(4);
    L().RefreshSelectionPanels();
    EXPECT_EQ(Control(names::kCustomerPanel)->IsVisible(), 1);
    EXPECT_EQ(Control(names::kDevicePanel)->IsVisible(), 0);
    EXPECT_EQ(L().IsPanelButtonHinted(kPanelTagInfo), 1);

    // Clears the queue so no head step is waiting when the customer is deselected.
    L().GetTutorial().Clear();
    // Deselecting resets the id to -1 and hides the customer panel without an explicit refresh,
    // with one mouse-clear cue.
    L().DeselectCustomer();
    EXPECT_EQ(L().GetSelectedCustomerId(), -1);
    EXPECT_EQ(Control(names::kCustomerPanel)->IsVisible(), 0);
    EXPECT_EQ(World().TakeCueIds(), std::vector<int32_t>{kCueMouseClear});
}

// ---- Commands ----

TEST_F(LevelCommandsTest, PreviousAndNextWrapThroughTheDeviceList) {
    // Three devices in placement order a, b, c. Previous from a wraps to c, next from c wraps to
    // a, and next from a gives b; each step plays one select-device cue.
    const int32_t a = Put(shelf_, 0, 0)->id_, b = Put(shelf_, 1, 0)->id_, c = Put(desk_, 2, 0)->id_;
    L().SetSelectedDevice(a);
    L().SelectPreviousDevice();
    EXPECT_EQ(L().GetSelectedDeviceId(), c);
    L().SelectNextDevice();
    EXPECT_EQ(L().GetSelectedDeviceId(), a);
    L().SelectNextDevice();
    EXPECT_EQ(L().GetSelectedDeviceId(), b);
    EXPECT_EQ(World().TakeCueIds(),
              (std::vector<int32_t>{kCueSelectDevice, kCueSelectDevice, kCueSelectDevice}));

    // Id 99 names no placed device: next leaves it selected and plays no cue.
    L().SetSelectedDevice(99);
    L().SelectNextDevice();
    EXPECT_EQ(L().GetSelectedDeviceId(), 99) << "a selection not in the list stays";
    EXPECT_TRUE(World().TakeCueIds().empty());
}

TEST_F(LevelCommandsTest, SellingRefundsAndClearsTheSelection) {
    const float money = L().GetMoney();
    PlacedObject* shelf = Put(shelf_, 0, 0);
    // A device tool of the same type is held before the sale; selling drops it back to -1 along
    // with the selection.
    L().SelectDeviceTool(shelf_);
    L().SetSelectedDevice(shelf->id_);
    L().SellSelectedDevice();
    EXPECT_EQ(L().GetDeviceCount(), 0);
    // The sale adds 100 to the money held before the shelf was placed.
    EXPECT_FLOAT_EQ(L().GetMoney(), money + 100.0f);
    EXPECT_EQ(L().GetSelectedDeviceId(), -1);
    EXPECT_EQ(L().GetDeviceToolType(), -1);
    const std::vector<int32_t> cues = World().TakeCueIds();
    // Other cues may come with the sale, so only the number of kCueObjectSell1 cues is checked.
    EXPECT_EQ(std::count(cues.begin(), cues.end(), kCueObjectSell1), 1);
}

TEST_F(LevelCommandsTest, ARefusedSaleChangesNothing) {
    PlacedObject* shelf = Put(shelf_, 0, 0);
    // A head step of kind 16 for the desk type refuses selling the shelf: the device and the
    // selection stay, and one warning shows.
    Expect(16, desk_);
    L().SetSelectedDevice(shelf->id_);
    L().SellSelectedDevice();
    EXPECT_EQ(L().GetDeviceCount(), 1);
    EXPECT_EQ(L().GetSelectedDeviceId(), shelf->id_);
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(LevelCommandsTest, TheLastCashDeskStaysButTheSelectionGoes) {
    // The only cash desk is not sold, so the device count stays 1, yet the selection is still
    // cleared.
    L().SetSelectedDevice(Put(desk_, 0, 0)->id_);
    L().SellSelectedDevice();
    EXPECT_EQ(L().GetDeviceCount(), 1);
    EXPECT_EQ(L().GetSelectedDeviceId(), -1);
}

TEST_F(LevelCommandsTest, MovingPicksTheDeviceUpWithItsToolAndKeepsItSelected) {
    // A shelf is taken up as the device tool, a floor decoration as the floor tool and a wall
    // decoration as the wall tool, while the other two tools stay -1.
    const int32_t floorItem = AddType({.category = kCategoryDecoration, .floorObject = 1});
    const int32_t wallItem = AddType({.category = kCategoryDecoration, .floorObject = 0});
    Type(wallItem)->floorCovering_ = 0;
    const struct {
        int32_t type;
        int32_t device, floor, wall;  // the tool types afterwards
    } cases[] = {{shelf_, shelf_, -1, -1}, {floorItem, -1, floorItem, -1}, {wallItem, -1, -1, wallItem}};
    // Three HUD buttons are added so that index 2 exists; each round enables it and expects moving
    // to disable it.
    L().AddHudButton(), L().AddHudButton(), L().AddHudButton();
    // The paint colour starts at -1 in each channel, so a red of 0.5 afterwards can only come from
    // the moved device.
    L().SetPaintColor(-1.0f, -1.0f, -1.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        PlacedObject* device = Put(c.type, 0, 0);
        // Orientation 1 and red 0.5 carry over to the tool: as rotation for the device and floor
        // tools, and as the side for the wall tool.
        device->orientation_ = 1;
        device->red_ = 0.5f;
        L().GetHudButton(2)->enabled = 1;
        L().SetSelectedDevice(device->id_);
        L().MoveSelectedDevice();
        EXPECT_EQ(L().GetSelectedDeviceId(), device->id_);
        EXPECT_EQ(L().IsMovingDevice(), 1);
        EXPECT_EQ(L().GetDeviceToolType(), c.device);
        EXPECT_EQ(L().GetFloorToolType(), c.floor);
        EXPECT_EQ(L().GetWallToolType(), c.wall);
        const int32_t orientation = c.device >= 0  ? L().GetDeviceToolRotation()
                                    : c.floor >= 0 ? L().GetFloorToolRotation()
                                                   : L().GetWallToolSide();
        EXPECT_EQ(orientation, 1) << "the tool takes the device's orientation";
        EXPECT_FLOAT_EQ(L().GetPlacementColorR(), 0.5f) << "the device's colour";
        EXPECT_EQ(L().GetHudButton(2)->enabled, 0) << "no selling while moving";
    }
}

TEST_F(LevelCommandsTest, RestockStartsUnlessTheTutorialWaitsForAnotherRestock) {
    PlacedObject* device = Put(shelf_, 0, 0);
    // Stock 2 of 10 leaves room, so a restock can start once nothing in the queue stops it.
    device->stock_ = 2;
    L().SetSelectedDevice(device->id_);

    // Kind 17 at the head with kind 22 behind it: the restock is refused silently and restocking_
    // stays 0.
    Expect(17);
    Behind(22);
    L().RestockSelectedDevice();
    EXPECT_EQ(device->restocking_, 0) << "a restock step waits in the queue";
    EXPECT_EQ(Warnings(), 0) << "restocking is refused silently";

    // With the queue cleared the restock starts, clears g_playerActed and plays one cue; a second
    // restock while restocking_ is 1 plays nothing.
    L().GetTutorial().Clear();
    g_playerActed = 1;
    L().RestockSelectedDevice();
    EXPECT_EQ(device->restocking_, 1);
    EXPECT_EQ(g_playerActed, 0);
    EXPECT_EQ(World().TakeCueIds(), std::vector<int32_t>{kCueObjectReload2});
    L().RestockSelectedDevice();
    EXPECT_TRUE(World().TakeCueIds().empty()) << "already restocking";
}

TEST_F(LevelCommandsTest, WithoutAStockStepTheTutorialHearsOfTheRestockButCannotStopIt) {
    // Only kind 17 is queued, with no restock step behind it, so the restock goes ahead even
    // though a step is at the head.
    PlacedObject* device = Put(shelf_, 0, 0);
    device->stock_ = 2;
    L().SetSelectedDevice(device->id_);
    Expect(17);
    L().RestockSelectedDevice();
    EXPECT_EQ(device->restocking_, 1);
}

TEST_F(LevelCommandsTest, DeselectingAsksForTheTutorialsCloseStepWhenItWaitsForIt) {
    // Each row clears the queue, sets one head step and starts moving the device. Heads 32 and 8
    // let the deselect through: selection and moving clear, the step pops and a mouse-clear cue
    // plays. Head 17 refuses it with a forbidden-click cue and leaves the device selected and
    // moving.
    PlacedObject* device = Put(shelf_, 0, 0);
    const struct {
        const char* name;
        int32_t head;
        bool allowed;
    } cases[] = {{"close_step", 32, true}, {"cancel_step", 8, true}, {"other_step", 17, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        L().GetTutorial().Clear();
        Expect(c.head);
        L().SetMovingDevice(device->id_);
        L().DeselectDevice();
        EXPECT_EQ(L().GetSelectedDeviceId(), c.allowed ? -1 : device->id_);
        EXPECT_EQ(L().IsMovingDevice(), c.allowed ? 0 : 1);
        EXPECT_EQ(L().GetTutorial().GetStepCount(), c.allowed ? 0 : 1);
        const std::vector<int32_t> cues = World().TakeCueIds();
        EXPECT_EQ(cues, std::vector<int32_t>{c.allowed ? kCueMouseClear : kCueClickForbidden});
    }
}

TEST_F(LevelCommandsTest, PanelButtonsBlinkForTheStepTheyAnswer) {
    // Each row sets one head step and a selection or none; at most one tag of 0..7 is hinted.
    // Close and move light with no type param and no selection, while info, sell and restock light
    // only with the selected device's type in the param.
    PlacedObject* device = Put(shelf_, 0, 0);
    constexpr int32_t kShelf = 100, kDesk = 101;  // stand for the two types' indices
    const struct {
        const char* name;
        int32_t kind, param;
        bool selected;
        int32_t hinted[8];  // by tag 0..7
    } cases[] = {
        {"close", 32, -1, false, {0, 1, 0, 0, 0, 0, 0, 0}},
        {"info", 20, kShelf, true, {0, 0, 1, 0, 0, 0, 0, 0}},
        {"info_unselected", 20, kShelf, false, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"sell", 16, kShelf, true, {0, 0, 0, 1, 0, 0, 0, 0}},
        {"sell_other_type", 16, kDesk, true, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"move", 15, -1, false, {0, 0, 0, 0, 1, 0, 0, 0}},
        {"move_for_a_type", 15, kShelf, true, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"restock", 22, kShelf, true, {0, 0, 0, 0, 0, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        L().GetTutorial().Clear();
        // Maps 100 to shelf_ and 101 to desk_, and passes -1 through unchanged.
        Expect(c.kind, c.param == kShelf ? shelf_ : c.param == kDesk ? desk_ : c.param);
        L().SetSelectedDevice(c.selected ? device->id_ : -1);
        for (int32_t tag = 0; tag < 8; ++tag) EXPECT_EQ(L().IsPanelButtonHinted(tag), c.hinted[tag]) << tag;
        // The hints-on tag is never hinted by any of these steps.
        EXPECT_EQ(L().IsPanelButtonHinted(kPanelTagHintsOn), 0);
    }
}

TEST_F(LevelCommandsTest, UnbuiltDevicesCountNearTheTileOnlyForCellUseCategories) {
    // A category-4 device counts when unbuilt only at a tile whose object list holds its id. The
    // category-1 shelf counts when unbuilt from any coordinate, even off the street. Built devices
    // never count, and category 3 has no device at all.
    const int32_t seat = AddType({.category = 4});  // used from the tiles around it
    PlacedObject* bench = Put(seat, 1, 1);
    PlacedObject* rack = Put(shelf_, 2, 2);
    bench->built_ = rack->built_ = 0;
    // Lists the bench on tile (1,2), next to it; that is the only tile where the category-4 rows
    // find it.
    L().TileAt(1, 2)->AddObjectId(bench->id_);
    const struct {
        const char* name;
        int32_t category, x, y;
        int32_t built;  // both devices
        int32_t near;
    } cases[] = {
        {"cell_use_listed_tile", 4, 1, 2, 0, 1}, {"cell_use_other_tile", 4, 3, 3, 0, 0},
        {"cell_use_no_tile", 4, 9, 9, 0, 0},     {"cell_use_built", 4, 1, 2, 1, 0},
        {"other_anywhere", 1, 0, 0, 0, 1},       {"other_without_tile", 1, 9, 9, 0, 1},
        {"other_built", 1, 0, 0, 1, 0},          {"no_device_of_it", 3, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both devices are switched together in each row, so the built column applies whichever
        // category is asked.
        bench->built_ = rack->built_ = c.built;
        EXPECT_EQ(L().HasDeviceOfCategoryNear(c.category, c.x, c.y), c.near);
    }
}

TEST_F(LevelCommandsTest, ToolsAndCustomersBlinkForTheHeadStep) {
    // Kinds 17, 18 and 19 light tools 0, 1 and 2 whatever their param. Kind 30 waits for customer
    // 7 whether its param is 7 or 2. Kind 5 waits to select 7 only when its param is 7. Tool 3 is
    // never lit.
    const struct {
        const char* name;
        int32_t kind, param;
        int32_t tools[3];
        int32_t wishOf7, selectOf7;
    } cases[] = {
        {"place_device", 17, -1, {1, 0, 0}, 0, 0},    {"place_floor_item", 18, 4, {0, 1, 0}, 0, 0},
        {"place_wall_item", 19, -1, {0, 0, 1}, 0, 0}, {"wish_of_7", 30, 7, {0, 0, 0}, 1, 0},
        {"wish_of_anyone", 30, 2, {0, 0, 0}, 1, 0},   {"select_7", 5, 7, {0, 0, 0}, 0, 1},
        {"select_another", 5, 2, {0, 0, 0}, 0, 0},
    };
    // Checked once before the loop, with no step queued.
    EXPECT_EQ(L().IsToolHinted(0), 0) << "empty queue";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        L().GetTutorial().Clear();
        Expect(c.kind, c.param);
        for (int32_t tool = 0; tool < 3; ++tool) EXPECT_EQ(L().IsToolHinted(tool), c.tools[tool]) << tool;
        EXPECT_EQ(L().IsToolHinted(3), 0);
        EXPECT_EQ(L().IsTutorialWaitingForCustomer(7), c.wishOf7);
        EXPECT_EQ(L().IsTutorialWaitingForItem(-1, 7), c.selectOf7);
    }
}

TEST_F(LevelCommandsTest, HudButtonsAndTheCatalogueBlinkForTheStepTheyAnswer) {
    // Kinds 8, 6, 7, 12, 13 and 14 with param -1 light HUD buttons 0 to 5, but kind 8 with a type
    // param lights none. Kind 10 lights the tab named by its param, and kinds 9 and 11 light the
    // catalogue item of their param's type. Kind 17 lights nothing.
    const struct {
        const char* name;
        int32_t kind, param;
        int32_t hud;       // the HUD button that blinks, -1 none
        int32_t tab;       // the tab that blinks, -1 none
        int32_t itemType;  // the catalogue item that blinks, -1 none
    } cases[] = {
        {"cancel", 8, -1, 0, -1, -1},
        {"rotate", 6, -1, 1, -1, -1},
        {"sell_tool", 7, -1, 2, -1, -1},
        {"pause", 12, -1, 3, -1, -1},
        {"normal_speed", 13, -1, 4, -1, -1},
        {"fast", 14, -1, 5, -1, -1},
        {"cancel_for_a_type", 8, 3, -1, -1, -1},
        {"open_tab_1", 10, 1, -1, 1, -1},
        {"pick_item", 9, 4, -1, -1, 4},
        {"pick_coloured_item", 11, 6, -1, -1, 6},
        {"place", 17, -1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        L().GetTutorial().Clear();
        Expect(c.kind, c.param);
        // Buttons 0..6 are all checked, so a stray extra hint fails as well; -1 is never hinted.
        for (int32_t i = 0; i <= 6; ++i) EXPECT_EQ(L().IsHudButtonHinted(i), i == c.hud ? 1 : 0) << i;
        EXPECT_EQ(L().IsHudButtonHinted(-1), 0);
        for (int32_t tab = 0; tab < 3; ++tab)
            EXPECT_EQ(L().IsCatalogTabHinted(tab), tab == c.tab ? 1 : 0) << tab;
        for (int32_t type : {4, 6})
            EXPECT_EQ(L().IsCatalogItemHinted(type), type == c.itemType ? 1 : 0) << type;
    }
}

}  // namespace
