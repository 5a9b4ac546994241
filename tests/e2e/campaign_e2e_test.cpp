// The whole campaign played through the window, with the generated data set and a fake clock: a new player,
// the three lessons won by answering their hints in the order they come, each click in the middle of what
// the hint names; the career levels won by a simple plan (the rail the goals name, then decoration up to
// the shop-class and shop-value goals while the money lasts, then the clock run fast and the rail clicked
// whenever it runs empty), the first of them
// lost once by a player who buys nothing and then retried; the map's walk to each next level, the
// campaign-won screens and the main menu's complete-campaign caption; quit. What the run leaves behind is
// read back: the settings file and every save. A second run plays three free-play days in a row, quits
// and continues the shop at the next start.
//
// Every step is saved as a picture under e2e_screenshots/campaign (and free_play) in the build folder.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/services.h"
#include "game/game_panel_ids.h"
#include "game/object_category.h"
#include "game/object_type.h"
#include "game/player_profile.h"
#include "game/save_names.h"
#include "game/screen_factory.h"
#include "level/layout_codec.h"
#include "level/level.h"
#include "level/level_input_codes.h"
#include "level/level_records.h"
#include "level/level_scenario.h"
#include "level/shop_floor_plan.h"
#include "menus/map_screen.h"
#include "platform/sdl/sdl_event_translator.h"
#include "window_driver.h"
#include "world/build_menu_node.h"
#include "world/customer.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"
#include "world/player_action.h"
#include "world/tutorial_queue.h"
#include "world/tutorial_step.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kLessons = 3;
constexpr int32_t kCampaignLevels = 6;
constexpr int32_t kFirstCareerLevel = kLessons;
constexpr int32_t kCompleteCampaignCaption = 254;
// A day lasts about 2200 frames at fast speed; the result screens follow it.
constexpr int kDayFrames = 4000;
// The street shows between the hint box and the build menu.
constexpr float kStreetTop = 125.0f, kStreetBottom = 350.0f, kStreetLeft = 10.0f, kStreetRight = 670.0f;

bool OnStreet(const D3DXVECTOR3& at) {
    return at.y > kStreetTop && at.y < kStreetBottom && at.x > kStreetLeft && at.x < kStreetRight;
}

class CampaignE2ETest : public e2e::WindowE2ETest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        buildFolder_ = fs::current_path();
        e2e::WindowE2ETest::SetUp();
    }

    void OnStuck() override { Shot("stuck"); }
    // The middle of an icon, as a newcomer aims.
    void ClickIcon(const BuildMenuNode& icon) {
        ASSERT_NO_FATAL_FAILURE(Click(icon.position_.x + BuildMenuNode::kIconWidth / 2.0f,
                                      icon.position_.y + BuildMenuNode::kIconDrawHeight / 2.0f));
    }

    bool Top(int32_t screen) { return !Stack().empty() && Stack().back() == screen; }

    void Picture(const std::string& name) {
        const fs::path folder = buildFolder_ / "e2e_screenshots" / pictureFolder_;
        fs::create_directories(folder);
        SaveBackBufferPng(*app_->GetDevice(), (folder / (name + ".png")).string());
    }
    // Names the pictures in the order they are taken.
    std::string Step(const std::string& what) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d_", ++pictures_);
        return number + what;
    }
    void Shot(const std::string& what) { Picture(Step(what)); }

    // ---- The build menu ----

    // The tab offering `type` open and its icon in view (the scroll buttons move the icons a column at a
    // time); null when no tab offers it.
    const BuildMenuNode* ShowIcon(int32_t type) {
        Level& level = *RunningLevel();
        for (const auto& root : level.BuildMenuRoots()) {
            int32_t index = -1;
            for (int32_t i = 0; i < root->GetChildCount(); ++i)
                if (root->GetChild(i)->GetOfferedType() == GetServices().gameData->GetObjectType(type)) index = i;
            if (index < 0 || !root->enabled_) continue;
            if (!root->opened_) {
                ClickTab(*root);
                if (::testing::Test::HasFatalFailure() || !root->opened_) return nullptr;
            }
            const BuildMenuNode* icon = root->GetChild(index);
            // Back to the first column, then on a column at a time.
            for (int guard = 0; guard < 40 && !icon->visible_ && root->scrollOffset_ > 0; ++guard)
                ClickHudButton(BuildMenuNode::kScrollBackButton);
            for (int guard = 0; guard < 40 && !icon->visible_; ++guard)
                ClickHudButton(BuildMenuNode::kScrollOnButton);
            if (::testing::Test::HasFatalFailure()) return nullptr;
            return icon->visible_ ? icon : nullptr;
        }
        return nullptr;
    }
    // Clicks the first tile of the shop floor, from the back wall on, where the held device stands apart from
    // the rest (see shop_floor_plan.h), or else the first free one; whether it was placed.
    bool PlaceHeld(int32_t type) {
        Level& level = *RunningLevel();
        const ObjectType* objectType = GetServices().gameData->GetObjectType(type);
        // A spot apart from the rest first; in a shop too full for one, any free tile.
        for (const bool apart : {true, false})
            for (int32_t y = 0; y < level.GetRows(); ++y)
                for (int32_t x = 0; x < level.GetColumns(); ++x) {
                    if (level.GetDeviceToolType() != type) return false;
                    TilePos target{x, y};
                    const int32_t rotation = level.GetDeviceToolRotation();
                    if (objectType->serviceSlots_ >= 0 && rotation <= 1)  // the tool stands one tile behind
                        target = level.NeighbourCoords(rotation == 1 ? 0 : 3, x, y);
                    const D3DXVECTOR3 at = level.TileToWorld(x, y);
                    if (!OnStreet(at) || !level.TileAt(target.x, target.y) ||
                        !level.CanPlaceDevice(target.x, target.y, objectType) ||
                        level.CountBlockingDevices(-1) > 0)
                        continue;
                    if (apart ? !shop_plan::StandsApart(level, target)
                              : shop_plan::Taken(level.TileAt(target.x, target.y)))
                        continue;
                    const int32_t before = level.GetDeviceCount();
                    const bool moving = level.GetMovingDevice() != nullptr;
                    Click(at.x, at.y);
                    if (::testing::Test::HasFatalFailure()) return false;
                    // A moved object keeps the count: its tool lets go once it stands.
                    if (level.GetDeviceCount() > before || (moving && level.GetDeviceToolType() < 0)) return true;
                }
        return false;
    }
    // Buys one object of `type` through its tab and icon and places it; whether it stands in the shop.
    bool Buy(int32_t type) {
        if (Top(kScreenEnableTabs)) CloseTabsNotice();
        const BuildMenuNode* icon = ShowIcon(type);
        if (!icon) return false;
        ClickIcon(*icon);
        if (::testing::Test::HasFatalFailure() || RunningLevel()->GetDeviceToolType() != type) return false;
        const bool placed = PlaceHeld(type);
        if (!placed) ClickHudButton(level_input::kHudCancel);
        return placed;
    }

    // ---- Pointing at things in the shop ----

    // The pointer moved to a point of the frame, and the frame that follows it.
    void MoveTo(float frameX, float frameY) {
        const LetterboxRect& box = Window()->Translator().Letterbox();
        SDL_Event move{};
        move.motion.type = SDL_MOUSEMOTION;
        move.motion.windowID = WindowId();
        move.motion.x = box.x + static_cast<int>((frameX + 0.5f) * static_cast<float>(box.width) / kFrameWidth);
        move.motion.y = box.y + static_cast<int>((frameY + 0.5f) * static_cast<float>(box.height) / kFrameHeight);
        ASSERT_EQ(SDL_PushEvent(&move), 1);
        ASSERT_NO_FATAL_FAILURE(Pump());
    }
    // Looks over the picture of something standing at `at` (it rises above its feet) for a point where the
    // level's hover test finds it, and clicks there; whether such a point was found.
    bool ClickWhereHovered(const D3DXVECTOR3& at, const std::function<bool()>& hovered) {
        for (float dy = 0.0f; dy >= -80.0f; dy -= 8.0f)
            for (float dx : {0.0f, -8.0f, 8.0f, -16.0f, 16.0f}) {
                const float x = at.x + dx, y = at.y + dy;
                if (!OnStreet(D3DXVECTOR3(x, y, 0.0f))) continue;
                MoveTo(x, y);
                if (::testing::Test::HasFatalFailure()) return false;
                if (!hovered()) continue;
                Click(x, y);
                return !::testing::Test::HasFatalFailure();
            }
        return false;
    }
    // Clicks the first object of `type` standing in the shop on its picture.
    bool ClickDevice(int32_t type) {
        Level& level = *RunningLevel();
        for (int32_t id = level.MinDeviceId(); id <= level.MaxDeviceId(); ++id) {
            const PlacedObject* device = level.FindDevice(id);
            if (!device || device->typeId_ != type) continue;
            if (ClickWhereHovered(device->position_, [&] { return level.GetHoveredDeviceId() == id; }))
                return level.GetSelectedDeviceId() == id;
        }
        return false;
    }
    // Clicks a customer in the shop (the clock is stopped, so that it stands still); whether one is
    // selected.
    bool ClickCustomer() {
        Level& level = *RunningLevel();
        for (int32_t i = 0; i < level.GetCustomerCount(); ++i) {
            const Customer* customer = level.GetCustomer(i);
            if (!customer || !OnStreet(customer->position_)) continue;
            const int32_t id = customer->id_;
            if (ClickWhereHovered(customer->position_, [&] { return level.GetHoveredCustomerId() == id; }) &&
                level.GetSelectedCustomerId() == id)
                return true;
        }
        return false;
    }
    // A button of the selection panels, then the information screen it opens read and closed.
    void ReadInfo(const char* button, const std::string& shot) {
        ClickControl("GamePanel01", button);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return Top(kScreenInfo); }, 100, "the information screen"));
        Pumps(30);
        Shot(shot);
        ClickControl("InfoMenuPanel01", "InfoButton01");
        Pumps(30);
    }

    // ---- Screens ----

    // The notice of the later tabs: a moment to read it, then its button.
    void CloseTabsNotice() {
        Pumps(40);
        Shot("tabs_notice");
        ClickControl("EnableTab2And3MenuPanel01", "Button01");
        Pumps(20);
    }
    // Closes the notice a level may open a moment after its start; the street is up.
    void CloseNotices() {
        for (int i = 0; i < 80; ++i) {
            if (Top(kScreenEnableTabs)) CloseTabsNotice();
            ASSERT_NO_FATAL_FAILURE(Pump());
        }
        ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return Stack().empty(); }, 100, "the street"));
    }
    // From the map: Play, the briefing, its start button; the street is up.
    void StartLevelFromMap(int32_t expectedLevel) {
        ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMap});
        ClickControl("MapMenuPanel01", "Button02");
        Pumps(40);
        ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenStartLevel});
        ASSERT_EQ(g_currentLevel, expectedLevel);
        Shot("level" + std::to_string(expectedLevel + 1) + "_briefing");
        ClickControl("StartLevelMenuPanel01", "Button01");
        Pumps(40);
        ASSERT_NO_FATAL_FAILURE(CloseNotices());
        ASSERT_NE(RunningLevel(), nullptr);
        Shot("level" + std::to_string(expectedLevel + 1) + "_street");
    }
    // The won screen's reveal and its continue; then the map, the pawn walking to the level's point.
    void ContinueFromWonScreen(int32_t level, int32_t screen, const char* panel) {
        ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return game_->FindScreen(screen) != nullptr; }, kDayFrames,
                                          "won screen of level " + std::to_string(level + 1)));
        Pumps(80);
        Shot("level" + std::to_string(level + 1) + "_won");
        ClickControl(panel, "Button01");
        Pumps(60);
    }
    void WalkTheMap(int32_t reached) {
        ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMap});
        EXPECT_EQ(game_->GetLevel(), nullptr) << "the level is gone";
        auto* map = dynamic_cast<MapMenuPanel*>(game_->GetScreen(0));
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->GetLevelCounter(), reached + 1);
        ASSERT_NO_FATAL_FAILURE(PumpUntil(
            [&] {
                return map->GetPawnPosition().x == static_cast<float>(MapPoint(reached).x) &&
                       map->GetPawnPosition().y == static_cast<float>(MapPoint(reached).y);
            },
            500, "the pawn reaches point " + std::to_string(reached)));
        Shot("map_after_level" + std::to_string(reached + 1));
    }

    // ---- A lesson: every hint answered as it asks ----
    void PlayLesson(int32_t index) {
        ASSERT_NO_FATAL_FAILURE(StartLevelFromMap(index));
        Level& level = *RunningLevel();
        const std::string name = "level" + std::to_string(index + 1);
        for (int guard = 0; guard < 40 && Head(); ++guard) {
            const std::string waiting = Head()->GetText() ? Head()->GetText() : "";
            ASSERT_NO_FATAL_FAILURE(PumpUntil(
                [&] {
                    if (Top(kScreenEnableTabs)) CloseTabsNotice();
                    return level.GetTutorial().IsTextShown() || Head() == nullptr;
                },
                200, "the hint \"" + waiting + "\" shown"));
            if (!Head()) break;
            const int32_t kind = Head()->kind;
            const int32_t param = Head()->param;
            const std::string text = Head()->GetText() ? Head()->GetText() : "";
            switch (kind) {
                case kTutorialText:
                    ClickControl("GamePanel02", "TutorButton03");
                    break;
                case kTutorialNormalSpeed:
                    ClickHudButton(level_input::kHudRun);
                    break;
                case kTutorialFastSpeed:
                    ClickHudButton(level_input::kHudFast);
                    break;
                case kTutorialPause:
                    ClickHudButton(level_input::kHudPause);
                    break;
                case kActionOpenTab: {
                    const auto& roots = level.BuildMenuRoots();
                    ASSERT_TRUE(param >= 0 && param < static_cast<int32_t>(roots.size()));
                    Shot(name + "_hint_tab");
                    ClickTab(*roots[static_cast<size_t>(param)]);
                    ASSERT_TRUE(Head() == nullptr || Head()->kind != kActionOpenTab)
                        << "a click in the middle of the tab";
                    break;
                }
                case kActionPickItem: {
                    const BuildMenuNode* icon = nullptr;
                    for (const auto& root : level.BuildMenuRoots())
                        for (int32_t i = 0; root->opened_ && i < root->GetChildCount(); ++i)
                            if (root->GetChild(i)->GetOfferedType() == GetServices().gameData->GetObjectType(param))
                                icon = root->GetChild(i);
                    ASSERT_NE(icon, nullptr) << "the open tab shows the icon";
                    ClickIcon(*icon);
                    ASSERT_EQ(level.GetDeviceToolType(), param) << "a click in the middle of the icon";
                    break;
                }
                case kActionPlaceDevice:
                    // A step for any type places what the move took up.
                    ASSERT_TRUE(PlaceHeld(param >= 0 ? param : level.GetDeviceToolType()));
                    Shot(name + "_placed");
                    break;
                case kActionRotate:
                    ASSERT_GE(level.GetDeviceToolType(), 0) << "an object in hand to turn";
                    ClickHudButton(level_input::kHudRotate);
                    break;
                case kActionSelectDevice:
                    ASSERT_TRUE(ClickDevice(param)) << "a click on the object";
                    Shot(name + "_object_panel");
                    break;
                case kActionDeviceInfo:
                    ASSERT_NO_FATAL_FAILURE(ReadInfo(game_panel::kDeviceInfo, name + "_object_info"));
                    break;
                case kActionMoveDevice:
                    ClickControl("GamePanel01", game_panel::kDeviceMove);
                    ASSERT_NE(level.GetMovingDevice(), nullptr) << "the move button takes the object up";
                    break;
                case kActionSelectCustomer:
                    // Nobody in the shop: the play button, as the hint says, until someone comes.
                    ASSERT_NO_FATAL_FAILURE(PumpUntil(
                        [&] {
                            if (ClickCustomer()) return true;
                            if (level.GetSpeedMode() == kSpeedPaused) ClickHudButton(level_input::kHudRun);
                            return false;
                        },
                        kDayFrames, "a customer clicked"));
                    Shot(name + "_customer_panel");
                    break;
                case kActionCustomerInfo:
                    ASSERT_NO_FATAL_FAILURE(ReadInfo(game_panel::kCustomerInfo, name + "_customer_info"));
                    break;
                case kActionClosePanel:
                    ClickControl("GamePanel01", game_panel::kCustomerClose);
                    break;
                case kActionServiceBegun:
                    // The clock runs on until a customer is served somewhere in the shop.
                    ASSERT_NO_FATAL_FAILURE(
                        PumpUntil([&] { return Head() == nullptr || Head()->kind != kActionServiceBegun; },
                                  kDayFrames, text));
                    break;
                case kTutorialMoney:
                    ClickHudButton(level_input::kHudFast);
                    ASSERT_NO_FATAL_FAILURE(
                        PumpUntil([&] { return Head() == nullptr || Head()->kind != kTutorialMoney; },
                                  kDayFrames, text));
                    break;
                default:
                    FAIL() << "unexpected step kind " << kind << " " << text;
            }
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_NO_FATAL_FAILURE(Pump());
            if (kind == kTutorialText) {
                ASSERT_TRUE(Head() == nullptr || Head()->GetText() == nullptr || text != Head()->GetText())
                    << "the continue button passed \"" << text << "\"";
            }
        }
        ASSERT_EQ(Head(), nullptr) << "every step answered";
        Shot(name + "_lesson_done");
        ClickHudButton(level_input::kHudFast);
        ASSERT_NO_FATAL_FAILURE(
            ContinueFromWonScreen(index, kScreenWinTutorialLevel, "WinTutorialLevelMenuPanel01"));
        ASSERT_NO_FATAL_FAILURE(WalkTheMap(index));
    }

    // ---- A career level ----

    const LevelGoal* GoalOfKind(int32_t kind) {
        Level& level = *RunningLevel();
        for (int32_t i = 0; i < level.GetGoalCount(); ++i)
            if (level.GetGoal(i)->kind == kind) return level.GetGoal(i);
        return nullptr;
    }
    // The decoration to buy next: the dearest standing object (no covering, no wall object) the level
    // offers whose price neither passes what the shop-value goal still misses nor what the money allows.
    int32_t NextDecoration(float missingValue, float spendable) {
        int32_t best = -1;
        int32_t cheapest = -1;
        for (int32_t i = 0; i < GetServices().gameData->GetObjectTypeCount(); ++i) {
            const ObjectType& t = *GetServices().gameData->GetObjectType(i);
            if (t.requiredLevel_ > g_currentLevel || t.serviceSlots_ >= 0 || t.floorCovering_ ||
                t.wallCovering_ || t.IsDecoration() || t.shopPoints_ <= 0 || t.width_ > 1 || t.depth_ > 1 ||
                static_cast<float>(t.price_) > spendable)
                continue;
            if (cheapest < 0 || t.price_ < GetServices().gameData->GetObjectType(cheapest)->price_) cheapest = i;
            if (static_cast<float>(t.price_) <= std::max(missingValue, 0.0f) &&
                (best < 0 || t.price_ > GetServices().gameData->GetObjectType(best)->price_))
                best = i;
        }
        return best >= 0 ? best : cheapest;
    }
    // The plan: the rail the goals name, then decoration until the shop class and the shop value are
    // reached, never spending below the money goal less what a third of the day's customers bring.
    void BuyWhatTheGoalsName(int32_t index) {
        Level& level = *RunningLevel();
        const LevelGoal* placed = GoalOfKind(kGoalPlaced);
        ASSERT_NE(placed, nullptr);
        for (int32_t k = 0; k < placed->count; ++k)
            ASSERT_TRUE(Buy(placed->objectType)) << "the named object";
        Shot("level" + std::to_string(index + 1) + "_rail");
        const LevelGoal* value = GoalOfKind(kGoalShopValue);
        const float valueGoal = value ? static_cast<float>(value->count) : 0.0f;
        for (int guard = 0; guard < 30; ++guard) {
            const float missingValue = valueGoal - static_cast<float>(level.GetShopValue());
            if (level.GetShopPoints() >= level.GetShopPointsTarget() && missingValue <= 0.0f) break;
            const int32_t type = NextDecoration(missingValue, level.GetMoney());
            ASSERT_GE(type, 0) << "nothing left to afford";
            ASSERT_TRUE(Buy(type)) << GetServices().gameData->GetObjectType(type)->name_;
            Pumps(2);  // the shop value is counted with the next frame
        }
        EXPECT_GE(level.GetShopPoints(), level.GetShopPointsTarget());
        Shot("level" + std::to_string(index + 1) + "_dressed");
    }
    // A rail of the shop that shows the sold-out sign and waits for the click that restocks it; null for
    // none. (The sign goes up with the rail's next update after its last piece is taken.)
    const PlacedObject* EmptyRail() {
        Level& level = *RunningLevel();
        for (int32_t id = level.MinDeviceId(); id <= level.MaxDeviceId(); ++id) {
            const PlacedObject* device = level.FindDevice(id);
            const ObjectType* type = device ? device->GetType() : nullptr;
            if (type && type->category_ == kCategoryClothes && type->stockSize_ > 0 && device->stock_ < 1 &&
                device->outOfStock_ && !device->restocking_)
                return device;
        }
        return nullptr;
    }
    // Runs the clock fast to the day's or the level's end; the plan that means to win clicks its rail
    // whenever it runs empty, as the sign over it asks.
    void RunTheClock(int32_t index, int32_t resultScreen, bool restock = false) {
        ClickHudButton(level_input::kHudFast);
        bool half = false;
        int32_t restocks = 0;
        const auto ended = [&] {
            return game_->FindScreen(resultScreen) != nullptr || game_->FindScreen(kScreenLostLevel) ||
                   game_->FindScreen(kScreenWinLevel);
        };
        for (;;) {
            ASSERT_NO_FATAL_FAILURE(PumpUntil(
                [&] {
                    if (!half && RunningLevel() && RunningLevel()->GetClock() > 300.0f) {
                        half = true;
                        Shot("level" + std::to_string(index + 1) + "_midday");
                    }
                    if (Top(kScreenEnableTabs)) CloseTabsNotice();
                    // A notice opening as the fast button was clicked takes the click: the clock is set going
                    // again once it is closed.
                    if (Stack().empty() && RunningLevel() && RunningLevel()->GetSpeedMode() != kSpeedFast)
                        ClickHudButton(level_input::kHudFast);
                    // Once every goal is met the level takes no clicks while its fireworks run: a rail
                    // emptied then waits.
                    return ended() || (restock && Stack().empty() && RunningLevel() &&
                                       !RunningLevel()->AreGoalsMet() && EmptyRail());
                },
                kDayFrames, "the level's end"));
            if (ended()) break;
            const PlacedObject* rail = EmptyRail();
            ASSERT_NE(rail, nullptr);
            ASSERT_LT(restocks++, 40) << "a rail emptied again and again";
            const int32_t id = rail->id_;
            ASSERT_TRUE(ClickWhereHovered(rail->position_, [&] {
                return RunningLevel()->GetHoveredDeviceId() == id;
            })) << "the empty rail's picture";
            ASSERT_TRUE(RunningLevel()->FindDevice(id)->restocking_) << "the click restocks the rail";
        }
        const Level& level = *RunningLevel();
        std::printf(
            "level %d: money %.0f, sales %d, served %d, gave up %d, shop points %.0f of %.0f, value %d\n",
            index + 1, level.GetMoney(), level.GetSalesCount(), level.GetCustomersServed(),
            level.GetCustomersGaveUp(), level.GetShopPoints(), level.GetShopPointsTarget(),
            level.GetShopValue());
        ASSERT_NE(game_->FindScreen(resultScreen), nullptr)
            << "level " << index + 1 << " ended with screen " << Stack().back();
    }
    void WinCareerLevel(int32_t index) {
        ASSERT_NO_FATAL_FAILURE(BuyWhatTheGoalsName(index));
        ASSERT_NO_FATAL_FAILURE(RunTheClock(index, kScreenWinLevel, true));
    }

    // ---- What the run leaves behind ----

    void ReadSettingsBack(PlayerData* players) {
        OptionsRecord options;
        const std::string saved = home_->Get("settings.dat");
        EXPECT_TRUE(
            players->ReadSettings(reinterpret_cast<const uint8_t*>(saved.data()), saved.size(), &options));
    }
    // Every file of the saves folder reads back as a shop layout with its street and scenario whole.
    std::vector<std::string> ReadSavesBack() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(*home_ / "saves")) {
            names.push_back("saves/" + entry.path().filename().string());
            const std::string bytes = home_->Get(names.back());
            ShopLayout layout;
            LevelScenario scenario;
            const LayoutReadResult read = DecodeLayout(
                std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &layout, &scenario);
            EXPECT_FALSE(read.cutShort) << names.back();
            EXPECT_FALSE(read.badValues) << names.back();
            EXPECT_GT(layout.columns, 0) << names.back();
            EXPECT_EQ(layout.records.size(), static_cast<size_t>(layout.columns * layout.rows))
                << names.back();
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // A fresh game over the same program folder, as the next start of the program.
    void Restart(uint32_t seed) {
        app_->SetGame(nullptr);
        runtime_.reset();
        game_.reset();
        app_.reset();
        g_loadStage = 0;
        g_reloadStage = 0;
        g_loadingTexture = -1;
        g_freePlayMode = g_reviewMode = 0;
        app_ = std::make_unique<GameApp>();
        SRand(seed);
        game_ = std::make_unique<Game>();
        app_->SetGame(game_.get());
        runtime_ = std::make_unique<GameRuntime>(*app_, *game_);
        runtime_->sleep = [this](uint32_t ms) { now_ += ms; };
        app_->SetWindowFactory([] { return std::make_unique<SdlWindow>(); });
    }
    // Create, load and pass the start-up screen: the main menu.
    void StartUp() {
        ASSERT_EQ(app_->Create(), 0);
        ASSERT_NE(Window(), nullptr);
        for (int frames = 0; app_->GetState() != 6; ++frames) {
            ASSERT_NO_FATAL_FAILURE(Pump());
            ASSERT_LT(frames, 100);
        }
        Pumps(70);
        ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenAfterLoading});
        PressKey(SDLK_SPACE, SDL_SCANCODE_SPACE);
        Pumps(40);
    }

    fs::path buildFolder_;
    std::string pictureFolder_ = "campaign";
    int pictures_ = 0;
};

TEST_F(CampaignE2ETest, ANewPlayerWinsEveryLessonAndCareerLevelAndSeesTheCampaignWon) {
    ASSERT_NO_FATAL_FAILURE(StartUp());
    Shot("startup_passed");

    // ---- A new player ----
    ASSERT_EQ(Stack(), (std::vector<int32_t>{kScreenMainMenu, kScreenCreatePlayer}));
    for (int i = 0; i < 30; ++i) PushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    PushText("Ann");
    Pump();
    Shot("new_player");
    PressKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    Pumps(40);
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMainMenu});
    const char* playCaption = Control("MainMenuPanel01", "Button02")->GetText();
    ASSERT_NE(playCaption, nullptr);
    EXPECT_STRNE(playCaption, GetServiceText(kCompleteCampaignCaption));
    Shot("main_menu");

    // ---- The intro and the map ----
    ClickControl("MainMenuPanel01", "Button02");
    Pumps(40);
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenIntro});
    Shot("intro");
    Click(400, 300);
    Pumps(40);
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMap});
    Shot("map");

    // ---- The lessons ----
    for (int32_t lesson = 0; lesson < kLessons; ++lesson) ASSERT_NO_FATAL_FAILURE(PlayLesson(lesson));

    // ---- The first career level, lost by buying nothing, then retried ----
    ASSERT_NO_FATAL_FAILURE(StartLevelFromMap(kFirstCareerLevel));
    ASSERT_NO_FATAL_FAILURE(RunTheClock(kFirstCareerLevel, kScreenLostLevel));
    Pumps(40);
    Shot("level4_lost");
    ClickControl("LostLevelMenuPanel01", "Button01");
    Pumps(40);
    if (Top(kScreenStartLevel)) {
        Shot("level4_briefing_again");
        ClickControl("StartLevelMenuPanel01", "Button01");
        Pumps(40);
    }
    ASSERT_NO_FATAL_FAILURE(CloseNotices());
    ASSERT_NE(RunningLevel(), nullptr);
    EXPECT_EQ(g_currentLevel, kFirstCareerLevel);
    EXPECT_LT(RunningLevel()->GetClock(), 5.0f) << "a new day";
    Shot("level4_retried");

    // ---- The career levels won ----
    for (int32_t index = kFirstCareerLevel; index < kCampaignLevels; ++index) {
        if (index > kFirstCareerLevel) {
            ASSERT_NO_FATAL_FAILURE(StartLevelFromMap(index));
        }
        ASSERT_NO_FATAL_FAILURE(WinCareerLevel(index));
        Pumps(80);
        Shot("level" + std::to_string(index + 1) + "_won");
        ClickControl("WinLevelMenuPanel01", "Button01");
        Pumps(60);
        if (index + 1 < kCampaignLevels) {
            ASSERT_NO_FATAL_FAILURE(WalkTheMap(index));
        }
    }

    // ---- The campaign won: its story, then the question after it ----
    ASSERT_NO_FATAL_FAILURE(
        PumpUntil([&] { return game_->FindScreen(kScreenWinGame) != nullptr; }, 200, "campaign-won screen"));
    Pumps(200);
    Shot("campaign_won");
    ASSERT_NO_FATAL_FAILURE(
        PumpUntil([&] { return game_->FindScreen(kScreenAfterWin) != nullptr || (Click(400, 300), false); },
                  400, "the screen after the campaign"));
    Pumps(60);
    Shot("after_campaign_won");
    ClickControl("AfterWinMenuPanel01", "Button02");
    Pumps(60);
    ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMainMenu});
    EXPECT_STREQ(Control("MainMenuPanel01", "Button02")->GetText(), GetServiceText(kCompleteCampaignCaption));
    Shot("main_menu_campaign_complete");

    // ---- Quit ----
    ClickControl("MainMenuPanel01", "Button06");
    Pumps(40);
    ASSERT_EQ(Stack(), (std::vector<int32_t>{kScreenMainMenu, kScreenExitGame}));
    Shot("quit_question");
    ClickControl("ExitGameMenuPanel01", "Button01");
    ASSERT_EQ(app_->GetActive(), 1);
    EXPECT_EQ(app_->Run(), 0);

    // ---- Read back ----
    PlayerData players;
    ReadSettingsBack(&players);
    ASSERT_EQ(players.GetPlayerCount(), 1);
    const PlayerProfile& ann = *players.GetPlayer(0);
    EXPECT_EQ(ann.name_, "Ann");
    EXPECT_EQ(ann.levelCounter_, kCampaignLevels - 1) << "the last level's win leaves the counter on it";
    for (int32_t i = 0; i < kCampaignLevels; ++i) {
        ASSERT_LT(static_cast<size_t>(i), ann.done_.size());
        EXPECT_EQ(ann.done_[static_cast<size_t>(i)], 1) << i;
    }
    std::vector<std::string> expected;
    for (int32_t i = 0; i < kCampaignLevels; ++i) expected.push_back(CampaignSavePath("Ann", i));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ReadSavesBack(), expected);
}

// Free play after the campaign: three days in a row with an object bought on the first, the window closed,
// and the next start continuing the shop with its objects and money.
TEST_F(CampaignE2ETest, FreePlayRunsThreeDaysQuitsAndContinuesAtTheNextStart) {
    home_->Put("settings.dat", e2e::SettingsWithPlayerAt(kCampaignLevels));
    pictureFolder_ = "free_play";
    const auto enterFreePlay = [&](bool continueSaved) {
        ASSERT_NO_FATAL_FAILURE(StartUp());
        ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenMainMenu});
        ClickControl("MainMenuPanel01", "Button03");
        Pumps(40);
        ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenFreePlay});
        ClickControl("ReplayMenuPanel01", "Button02");
        Pumps(40);
        if (continueSaved) {
            ASSERT_EQ(Stack(), (std::vector<int32_t>{kScreenFreePlay, kScreenStartNewFreeShop}));
            Shot("free_play_continue_question");
            ClickControl("StartNewFreeShopMenuPanel01", "Button01");
            Pumps(40);
        }
        ASSERT_EQ(Stack(), std::vector<int32_t>{kScreenStartFreePlay});
        ClickControl("StartFreePlayMenuPanel01", "Button01");
        ASSERT_NO_FATAL_FAILURE(
            PumpUntil([&] { return Top(kScreenEnableTabs) || Stack().empty(); }, 600, "the street"));
        ASSERT_NO_FATAL_FAILURE(CloseNotices());
        ASSERT_NE(RunningLevel(), nullptr);
        EXPECT_EQ(g_freePlayMode, 1);
    };
    ASSERT_NO_FATAL_FAILURE(enterFreePlay(false));
    Shot("free_play_street");

    // A potted tree on the first morning.
    constexpr int32_t kPottedTree = 26;
    ASSERT_TRUE(Buy(kPottedTree));
    std::vector<std::pair<int32_t, TilePos>> objects;
    const auto standing = [&] {
        std::vector<std::pair<int32_t, TilePos>> now;
        Level& level = *RunningLevel();
        for (int32_t id = level.MinDeviceId(); id <= level.MaxDeviceId(); ++id)
            if (const PlacedObject* d = level.FindDevice(id))
                now.push_back({d->typeId_, TilePos{d->tileX_, d->tileY_}});
        std::sort(now.begin(), now.end(), [](const auto& a, const auto& b) {
            return std::tie(a.first, a.second.x, a.second.y) < std::tie(b.first, b.second.x, b.second.y);
        });
        return now;
    };

    for (int32_t day = 1; day <= 3; ++day) {
        ClickHudButton(level_input::kHudFast);
        ASSERT_NO_FATAL_FAILURE(PumpUntil([&] { return Top(kScreenLostDayFreePlay); }, kDayFrames,
                                          "the end of day " + std::to_string(day)));
        Pumps(40);
        Shot("free_play_day" + std::to_string(day) + "_end");
        ClickControl("LostDayFreePlayMenuPanel01", "Button01");
        Pumps(40);
        ASSERT_TRUE(Stack().empty()) << "day " << day + 1 << " begins";
        EXPECT_LT(RunningLevel()->GetClock(), 5.0f);
    }
    objects = standing();
    const float money = std::trunc(RunningLevel()->GetMoney());
    EXPECT_NE(
        std::find_if(objects.begin(), objects.end(), [](const auto& o) { return o.first == kPottedTree; }),
        objects.end());

    // ---- Quit by closing the window; the next start continues the shop ----
    PushWindowClose();
    EXPECT_EQ(app_->Run(), 0);
    EXPECT_EQ(ReadSavesBack(), std::vector<std::string>{FreePlaySavePath("Ann", 0)});
    PlayerData players;
    ReadSettingsBack(&players);
    EXPECT_EQ(players.GetPlayerCount(), 1);

    Restart(2);
    ASSERT_NO_FATAL_FAILURE(enterFreePlay(true));
    Shot("free_play_continued");
    EXPECT_EQ(standing(), objects) << "the objects are back";
    EXPECT_FLOAT_EQ(RunningLevel()->GetMoney(), money) << "the money is back";
}

}  // namespace
