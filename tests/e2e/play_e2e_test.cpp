// The free-play shop played through the game's window: every click and key is an SDL event pushed into the
// window's queue, taken by the window's pump and dispatched as the message loop dispatches it. From the main
// menu to the street; the build menu opened, scrolled and an object placed with the mouse; customers walking
// in, queueing, buying, paying and leaving; the day's result screen and a click starting the next day; the
// window closed, which keeps the shop, and the next start continuing it. Each step is saved as a picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "e2e_fixture.h"
#include "game/player_profile.h"
#include "game/save_names.h"
#include "game/screen_factory.h"
#include "level/level.h"
#include "level/level_input_codes.h"
#include "platform/sdl/sdl_event_translator.h"
#include "world/build_menu_node.h"
#include "world/customer.h"
#include "world/placed_object.h"

namespace {

using e2e::GameE2ETest;

class PlayE2ETest : public GameE2ETest {
protected:
    void SetUp() override {
        GameE2ETest::SetUp();
        home_->Put("settings.dat", e2e::SettingsWithPlayerAt(0));
    }

    // ---- Input through the window ----
    void ClickControl(const char* panel, const char* name) {
        GuiControl* control = Control(panel, name);
        ASSERT_NE(control, nullptr) << panel << "/" << name;
        ClickAt(control->GetAbsX() + control->GetWidth() / 2, control->GetAbsY() + control->GetHeight() / 2);
    }
    void PushKey(bool down, SDL_Scancode scancode, SDL_Keycode sym) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = WindowId();
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = sym;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void PressSpace() {
        PushKey(true, SDL_SCANCODE_SPACE, SDLK_SPACE);
        PushKey(false, SDL_SCANCODE_SPACE, SDLK_SPACE);
        Pump();
        ASSERT_EQ(Frame(), 0);
    }
    // Frames (with the window's messages) until `done` or `limit` frames.
    template <class Done>
    int RunUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Pump();
            if (Frame() != 0) return -1;
        }
        return done() ? limit : -1;
    }

    Level* RunningLevel() { return dynamic_cast<Level*>(game_->GetLevel()); }
    void ClickHudButton(Level& level, int32_t index) {
        const HudButton* button = level.GetHudButton(index);
        ASSERT_NE(button, nullptr);
        ClickAt(static_cast<int>(button->x + button->width / 2),
                static_cast<int>(button->y + button->height / 2));
    }

    // From the main menu to the free-play shop's street; `continueSaved` answers the saved shop's question.
    void EnterFreePlay(bool continueSaved) {
        StartToMainMenu();
        ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMainMenu});
        ClickControl("MainMenuPanel01", "Button03");
        Settle();
        ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenFreePlay});
        ClickControl("ReplayMenuPanel01", "Button02");
        Settle();
        if (continueSaved) {
            ASSERT_EQ(Stack(), (std::vector<int32_t>{kScreenFreePlay, kScreenStartNewFreeShop}));
            Save("play_continue_question.png");
            ClickControl("StartNewFreeShopMenuPanel01", "Button01");
            Settle();
        }
        ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenStartFreePlay});
        ClickControl("StartFreePlayMenuPanel01", "Button01");
        // The notice of the later tabs comes at every start while its box stays ticked.
        ASSERT_GE(RunUntil([&] { return Stack() == std::vector<int32_t>{kScreenEnableTabs}; }, 600), 0);
        Settle();
        ClickControl("EnableTab2And3MenuPanel01", "Button01");
        ASSERT_GE(RunUntil([&] { return Stack().empty(); }, 600), 0);
        Settle();
        ASSERT_NE(RunningLevel(), nullptr);
        EXPECT_EQ(g_freePlayMode, 1);
    }

    // A tile whose click places the held device (the tool stands one tile off the cursor for devices with
    // service spots); its screen point.
    bool FindPlacement(Level& level, const ObjectType& type, int* sx, int* sy, TilePos* target) {
        for (int32_t x = 0; x < level.GetColumns(); ++x)
            for (int32_t y = 0; y < level.GetRows(); ++y) {
                const D3DXVECTOR3 at = level.TileToWorld(x, y);
                TilePos t{x, y};
                const int32_t rotation = level.GetDeviceToolRotation();
                if (type.serviceSlots_ >= 0 && rotation <= 1)  // the tool stands one tile behind the cursor
                    t = level.NeighbourCoords(rotation == 1 ? 0 : 3, x, y);
                if (at.x < 150.0f || at.x > 650.0f || at.y < 140.0f || at.y > 340.0f) continue;
                if (!level.TileAt(t.x, t.y) || !level.CanPlaceDevice(t.x, t.y, &type) ||
                    level.CountBlockingDevices(-1) > 0)
                    continue;
                *sx = static_cast<int>(at.x), *sy = static_cast<int>(at.y);
                *target = t;
                return true;
            }
        return false;
    }
    static const PlacedObject* DeviceAt(Level& level, int32_t typeId, TilePos at) {
        for (int32_t id = level.MinDeviceId(); id <= level.MaxDeviceId(); ++id)
            if (const PlacedObject* d = level.FindDevice(id);
                d && d->typeId_ == typeId && d->tileX_ == at.x && d->tileY_ == at.y)
                return d;
        return nullptr;
    }
};

// One customer's day as the street shows it.
struct Visit {
    bool queued = false, bought = false, paid = false, left = false;
};

TEST_F(PlayE2ETest, AFreePlayDayIsPlayedWithTheMouseAndTheShopIsKeptAcrossAStart) {
    EnterFreePlay(false);
    ASSERT_FALSE(HasFatalFailure());
    Level* level = RunningLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_GT(level->GetHudButtonCount(), 0);
    Save("play_free_street.png");

    // ---- The build menu: a tab, its scroll, an item placed with the mouse ----
    auto& roots = level->BuildMenuRoots();
    ASSERT_GE(roots.size(), 2u);
    BuildMenuNode& second = *roots[1];
    ASSERT_EQ(second.enabled_, 1) << "the notice opened the later tabs";
    ClickAt(static_cast<int>(second.position_.x) + 60, static_cast<int>(second.position_.y) + 25);
    EXPECT_EQ(second.opened_, 1);
    EXPECT_EQ(roots[0]->opened_, 0);
    Save("play_tab_opened.png");
    const HudButton* on = level->GetHudButton(BuildMenuNode::kScrollOnButton);
    ASSERT_NE(on, nullptr);
    ASSERT_TRUE(on->shown && on->enabled) << "the tab has more icons than its window";
    ClickHudButton(*level, BuildMenuNode::kScrollOnButton);
    EXPECT_EQ(second.scrollOffset_, BuildMenuNode::kGridRows) << "one column of icons on";
    Save("play_tab_scrolled.png");

    BuildMenuNode& first = *roots[0];
    ClickAt(static_cast<int>(first.position_.x) + 60, static_cast<int>(first.position_.y) + 25);
    ASSERT_EQ(first.opened_, 1);
    BuildMenuNode* leaf = nullptr;
    for (int32_t i = 0; i < first.GetChildCount() && !leaf; ++i) {
        BuildMenuNode* child = first.GetChild(i);
        const ObjectType* type = child->GetOfferedType();
        if (child->visible_ && type && type->serviceSlots_ >= 0 && !type->colourable_ &&
            static_cast<float>(type->price_) <= level->GetMoney())
            leaf = child;
    }
    ASSERT_NE(leaf, nullptr);
    ClickAt(static_cast<int>(leaf->position_.x) + 25, static_cast<int>(leaf->position_.y) + 20);
    const int32_t typeId = level->GetDeviceToolType();
    ASSERT_GE(typeId, 0) << "the icon gave the device tool";
    int sx = 0, sy = 0;
    TilePos target{};
    ASSERT_TRUE(FindPlacement(*level, *GetServices().gameData->GetObjectType(typeId), &sx, &sy, &target));
    MoveTo(sx, sy);
    Save("play_placing.png");
    const float money = level->GetMoney();
    ClickAt(sx, sy);
    const PlacedObject* placed = DeviceAt(*level, typeId, target);
    ASSERT_NE(placed, nullptr) << "placed at " << target.x << "," << target.y;
    EXPECT_EQ(level->GetDeviceToolType(), -1);
    EXPECT_LT(level->GetMoney(), money);
    MoveTo(400, 100);
    Settle(20);
    Save("play_placed.png");

    // ---- Space stops and starts the clock; customers walk in, queue, buy, pay and leave ----
    const int32_t speed = level->GetSpeedMode();
    PressSpace();
    EXPECT_EQ(level->GetSpeedMode(), speed == kSpeedPaused ? kSpeedNormal : kSpeedPaused);
    PressSpace();
    EXPECT_EQ(level->GetSpeedMode(), speed == kSpeedPaused ? kSpeedPaused : kSpeedNormal);
    ClickHudButton(*level, level_input::kHudFast);
    EXPECT_EQ(level->GetSpeedMode(), kSpeedFast);
    std::map<int32_t, Visit> visits;
    std::set<int32_t> present;
    bool savedQueue = false, savedPaid = false;
    const int dayFrames = RunUntil(
        [&] {
            if (game_->GetScreenCount() > 0) return true;
            std::set<int32_t> now;
            for (int32_t k = 0; k < level->GetCustomerCount(); ++k) {
                const Customer& c = *level->GetCustomer(k);
                now.insert(c.id_);
                Visit& visit = visits[c.id_];
                for (int32_t id = level->MinDeviceId(); id <= level->MaxDeviceId(); ++id)
                    if (const PlacedObject* d = level->FindDevice(id); d && d->IsQueued(c.id_))
                        visit.queued = true;
                visit.bought = visit.bought || c.firstItem_ == 2 || c.basketTotal_ > 0;
                visit.paid = visit.paid || c.finished_ != 0;
                if (visit.queued && !savedQueue && level->GetCustomerCount() >= 3) {
                    savedQueue = true;
                    Save("play_customers_queue.png");
                }
                if (visit.paid && !savedPaid) {
                    savedPaid = true;
                    Save("play_customer_paid.png");
                }
            }
            for (int32_t id : present)
                if (!now.count(id)) visits[id].left = true;
            present = now;
            return false;
        },
        20000);
    ASSERT_GE(dayFrames, 0) << "the day never ended";
    int32_t full = 0;
    for (const auto& [id, visit] : visits)
        full += visit.queued && visit.bought && visit.paid && visit.left ? 1 : 0;
    EXPECT_GT(full, 0) << "a customer walked in, queued, bought, paid and left";
    EXPECT_GT(level->GetCustomersServed(), 0);

    // ---- The day's result screen; a click starts the next day ----
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenLostDayFreePlay});
    Settle();
    Save("play_day_end.png");
    ClickControl("LostDayFreePlayMenuPanel01", "Button01");
    Settle();
    EXPECT_TRUE(Stack().empty());
    EXPECT_LT(level->GetClock(), 5.0f) << "the clock starts again";
    EXPECT_EQ(level->GetDayIndex(), 0) << "free play counts no days";
    Settle();
    Save("play_next_day.png");

    // ---- Closing the window keeps the shop; the next start continues it ----
    const float keptMoney = std::trunc(level->GetMoney());
    PushWindowClose();
    EXPECT_EQ(app_->Run(), 0);
    const std::filesystem::path saved = std::filesystem::path(home_->Path()) / FreePlaySavePath("Ann", 0);
    ASSERT_TRUE(std::filesystem::exists(saved)) << saved;

    app_->SetGame(nullptr);
    runtime_.reset();
    game_.reset();
    app_.reset();
    g_loadStage = 0;
    g_reloadStage = 0;
    g_loadingTexture = -1;
    g_freePlayMode = 0;
    app_ = std::make_unique<GameApp>();
    SRand(2);
    game_ = std::make_unique<Game>();
    app_->SetGame(game_.get());
    runtime_ = std::make_unique<GameRuntime>(*app_, *game_);
    runtime_->sleep = [this](uint32_t ms) { now_ += ms; };
    app_->SetWindowFactory([] { return std::make_unique<SdlWindow>(); });

    EnterFreePlay(true);
    ASSERT_FALSE(HasFatalFailure());
    Level* again = RunningLevel();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(DeviceAt(*again, typeId, target), nullptr) << "the placed object is back";
    EXPECT_FLOAT_EQ(again->GetMoney(), keptMoney);
    Save("play_continued_street.png");
}

}  // namespace
