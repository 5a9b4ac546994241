// Pictures of the running street, drawn by the software device from the generated data set and saved under
// level_screenshots/ in the working directory: the free-play shop as it opens and at mid-day, and a campaign
// level played through its own input (the build menu, the HUD buttons, the mouse on the street) with a fake
// clock: customers at mid-day, an object being built, an empty shelf's restocking sign, the placement ghost
// over a free and over a taken spot, the sell price label, a tooltip and the advisor's hint box. Each picture
// is checked for what it must show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "e2e/e2e_fixture.h"
#include "game/game_data.h"
#include "game/object_type.h"
#include "game/screen_factory.h"
#include "level/level.h"
#include "level/level_input_codes.h"
#include "level/level_records.h"
#include "level/level_test_access.h"
#include "platform/gfx/back_buffer_png.h"
#include "platform/gfx/d3d_device.h"
#include "platform/gfx/rasterizer.h"
#include "world/build_menu_node.h"
#include "world/customer.h"
#include "world/floor_tile.h"
#include "world/placed_object.h"

namespace {

using namespace level_input;

constexpr int32_t kScreenW = 800, kScreenH = 600;
constexpr int32_t kCampaignLevel = 3;  // the first level after the tutorials
// Catalogue positions of the generated data set's object types.
// The first career level is a clothes shop: three rails are bought at its start.
constexpr int32_t kClothesRail = 1;

struct Rect {
    int32_t x0, y0, x1, y1;  // x1, y1 excluded
};

struct MeanRgb {
    double r = 0, g = 0, b = 0;
};

// One frame's back buffer, kept for the checks after the game moved on.
class Picture {
public:
    Picture() = default;
    explicit Picture(const IDirect3DDevice8& device)
        : width_(device.BackBufferWidth()), height_(device.BackBufferHeight()),
          pixels_(device.BackBuffer(), device.BackBuffer() + static_cast<size_t>(width_) * height_) {}

    uint32_t At(int32_t x, int32_t y) const {
        return pixels_[static_cast<size_t>(std::clamp(y, 0, height_ - 1)) * width_ + std::clamp(x, 0, width_ - 1)];
    }
    size_t DistinctColours(const Rect& r) const {
        std::set<uint32_t> seen;
        for (int32_t y = r.y0; y < r.y1; ++y)
            for (int32_t x = r.x0; x < r.x1; ++x) seen.insert(At(x, y) & 0xFFFFFFu);
        return seen.size();
    }
    MeanRgb Mean(const Rect& r) const {
        MeanRgb sum;
        double n = 0;
        for (int32_t y = r.y0; y < r.y1; ++y)
            for (int32_t x = r.x0; x < r.x1; ++x, ++n) {
                const uint32_t c = At(x, y);
                sum.r += (c >> 16) & 0xFF, sum.g += (c >> 8) & 0xFF, sum.b += c & 0xFF;
            }
        if (n > 0) sum.r /= n, sum.g /= n, sum.b /= n;
        return sum;
    }
    // Pixels that differ from the other picture's by more than `tolerance` (a little, by default) in some
    // channel.
    size_t Differing(const Picture& other, const Rect& r, int tolerance = 24) const {
        size_t n = 0;
        for (int32_t y = r.y0; y < r.y1; ++y)
            for (int32_t x = r.x0; x < r.x1; ++x) {
                const uint32_t a = At(x, y), b = other.At(x, y);
                for (int shift = 0; shift < 24; shift += 8)
                    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
                        tolerance) {
                        ++n;
                        break;
                    }
            }
        return n;
    }
    bool Save(const std::string& name) const {
        return SaveArgbPng(e2e::ScreenshotPath(name.c_str(), "level_screenshots"), pixels_.data(), width_, height_,
                           width_);
    }

private:
    int32_t width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
};

// A box around a point, kept on the screen.
Rect Around(float x, float y, int32_t halfW, int32_t halfH) {
    const int32_t cx = static_cast<int32_t>(x), cy = static_cast<int32_t>(y);
    return {std::max(cx - halfW, 0), std::max(cy - halfH, 0), std::min(cx + halfW, kScreenW),
            std::min(cy + halfH, kScreenH)};
}

// The street above the HUD.
constexpr Rect kStreet{0, 0, kScreenW, 430};

class LevelScreenshotsTest : public e2e::GameE2ETest {
protected:
    void SetUp() override {
        GameE2ETest::SetUp();
        home_->Put("settings.dat", e2e::SettingsWithPlayerAt(kCampaignLevel));
    }

    void Next() { ASSERT_EQ(Frame(), 0); }
    void Frames(int32_t n) {
        for (int32_t i = 0; i < n && !HasFatalFailure(); ++i) Next();
    }
    void ClickControl(const char* panel, const char* name) {
        GuiControl* control = Control(panel, name);
        ASSERT_NE(control, nullptr) << panel << "/" << name;
        control->SimulateClick();
    }
    // Frames until the screen stack is `wanted`, at most `limit` of them.
    void FramesUntilStack(const std::vector<int32_t>& wanted, int32_t limit) {
        for (int32_t i = 0; i < limit && Stack() != wanted && !HasFatalFailure(); ++i) Next();
        ASSERT_EQ(Stack(), wanted);
    }
    Picture Shot() const { return Picture(*app_->GetDevice()); }
    Level& L() { return *level_; }

    // From the start-up over the intro to the main menu.
    void ToMainMenu() {
        StartToMainMenu();
        FramesUntilStack({kScreenMainMenu}, 100);
    }
    // The map's play button, then the briefing closed: the level's street in front of the player.
    void OpenCampaignLevel() {
        ToMainMenu();
        ClickControl("MainMenuPanel01", "Button02");
        FramesUntilStack({kScreenMap}, 100);
        ClickControl("MapMenuPanel01", "Button02");
        FramesUntilStack({kScreenStartLevel}, 100);
        ClickControl("StartLevelMenuPanel01", "Button01");
        FramesUntilStack({}, 100);
        TakeLevel();
    }
    // The free-play menu's first shop, its briefing and the notice of the open tabs closed.
    void OpenFreePlayShop() {
        ToMainMenu();
        ClickControl("MainMenuPanel01", "Button03");
        FramesUntilStack({kScreenFreePlay}, 100);
        ClickControl("ReplayMenuPanel01", "Button02");
        FramesUntilStack({kScreenStartFreePlay}, 100);
        ClickControl("StartFreePlayMenuPanel01", "Button01");
        FramesUntilStack({kScreenEnableTabs}, 400);
        ClickControl("EnableTab2And3MenuPanel01", "Button01");
        FramesUntilStack({}, 100);
        TakeLevel();
    }
    void TakeLevel() {
        level_ = dynamic_cast<Level*>(game_->GetLevel());
        ASSERT_NE(level_, nullptr);
        ASSERT_EQ(level_->GetState(), kLevelRunning);
    }
    // A notice that opened over the street is closed as the player closes it.
    void CloseNotices() {
        if (Stack() == std::vector<int32_t>{kScreenEnableTabs}) {
            Frames(20);
            ClickControl("EnableTab2And3MenuPanel01", "Button01");
            FramesUntilStack({}, 100);
        }
    }

    // ---- The player's hand ----
    void MoveMouse(float x, float y) {
        mouseX_ = static_cast<int32_t>(x), mouseY_ = static_cast<int32_t>(y);
        game_->OnMouseMove(mouseX_, mouseY_);
    }
    void Click(float x, float y) {
        MoveMouse(x, y);
        game_->OnMouseDown(mouseX_, mouseY_, 0);
        Next();
        game_->OnMouseUp(mouseX_, mouseY_, 0);
        Next();
    }
    void ClickHudButton(int32_t index) {
        const HudButton* b = L().GetHudButton(index);
        ASSERT_NE(b, nullptr);
        Click(b->x + b->width / 2.0f, b->y + b->height / 2.0f);
    }
    // The build menu's icon offering the type, its tab opened first.
    void ChooseFromBuildMenu(int32_t typeId) {
        for (const auto& root : L().BuildMenuRoots()) {
            if (!root) continue;
            bool offers = false;
            for (int32_t i = 0; i < root->GetChildCount() && !offers; ++i) {
                const ObjectType* t = root->GetChild(i)->GetOfferedType();
                offers = t && t == GetServices().gameData->GetObjectType(typeId);
            }
            if (!offers) continue;
            if (!root->opened_) {
                Click(root->position_.x + BuildMenuNode::kTabWidth / 2.0f,
                      root->position_.y + BuildMenuNode::kTabHeight / 2.0f);
                Frames(10);
            }
            ASSERT_TRUE(root->opened_);
            BuildMenuNode* leaf = root->FindLeafForType(typeId);
            ASSERT_NE(leaf, nullptr);
            ASSERT_TRUE(leaf->visible_);
            Click(leaf->position_.x + BuildMenuNode::kIconWidth / 2.0f,
                  leaf->position_.y + BuildMenuNode::kIconHitHeight / 2.0f);
            ASSERT_EQ(L().GetDeviceToolType(), typeId);
            return;
        }
        FAIL() << "no tab offers type " << typeId;
    }
    // The mouse over each floor tile of the shop in turn until `wanted` holds there; true then, with the
    // mouse left on that tile.
    bool PointAtTile(const std::function<bool()>& wanted, int32_t skip = 0) {
        for (int32_t y = L().GetRows() - 1; y >= 0; --y)
            for (int32_t x = 0; x < L().GetColumns(); ++x) {
                const FloorTile* tile = L().TileAt(x, y);
                if (!tile || tile->kind_ != kTileFloor) continue;
                const D3DXVECTOR3 at = L().TileToWorld(x, y);
                if (at.x < 120 || at.x > 680 || at.y < 150 || at.y > 400) continue;  // clear of the HUD
                MoveMouse(at.x, at.y);
                Next();
                if (wanted() && skip-- <= 0) return true;
            }
        return false;
    }
    // A spot where the device tool's object fits and blocks nothing. The notice of what stood in the way on
    // the spots passed over fades first: until then a click is refused.
    bool PointAtFreeSpot(int32_t skip = 0) {
        if (!PointAtTile([this] { return L().HasDeviceToolTarget() && L().GetBlockingList().empty(); }, skip))
            return false;
        for (int32_t i = 0; i < 50 && !L().GetBlockingListShown().empty(); ++i) Next();
        return L().GetBlockingListShown().empty();
    }
    // A spot on a placed object where the device tool's object does not fit.
    bool PointAtTakenSpot() {
        return PointAtTile([this] {
            const TilePos at = L().ScreenToTile(D3DXVECTOR3(static_cast<float>(mouseX_),
                                                            static_cast<float>(mouseY_), 0.0f));
            const FloorTile* tile = L().TileAt(at.x, at.y);
            return !L().HasDeviceToolTarget() && tile && tile->deviceId_ >= 0;
        });
    }
    // Buys the type from the build menu and places it on the first free spot.
    int32_t Buy(int32_t typeId, int32_t skip = 0) {
        const int32_t before = L().GetDeviceCount();
        ChooseFromBuildMenu(typeId);
        if (HasFatalFailure()) return -1;
        EXPECT_TRUE(PointAtFreeSpot(skip)) << "type " << typeId;
        Click(static_cast<float>(mouseX_), static_cast<float>(mouseY_));
        EXPECT_EQ(L().GetDeviceCount(), before + 1) << "type " << typeId;
        EXPECT_EQ(L().GetDeviceToolType(), -1) << "the tool is put down after a purchase";
        Frames(30);  // the first purchase opens the later tabs, with their notice a second later
        CloseNotices();
        return L().GetDeviceCount() > before ? L().MaxDeviceId() : -1;
    }
    // Runs the clock until the day is half over (the notices closed on the way).
    void RunToMidday() {
        ClickHudButton(kHudFast);
        ASSERT_EQ(L().GetSpeedMode(), kSpeedFast);
        for (int32_t i = 0; i < 4000 && L().GetClock() < L().GetDayEnd() / 2.0f && !HasFatalFailure(); ++i) {
            Next();
            CloseNotices();
            ASSERT_TRUE(Stack().empty()) << "a screen opened over the street: " << Stack().front();
        }
        ASSERT_GE(L().GetClock(), L().GetDayEnd() / 2.0f);
    }
    int32_t CustomersInside() {
        int32_t n = 0;
        for (int32_t i = 0; i < L().GetCustomerCount(); ++i)
            if (const Customer* c = L().GetCustomer(i); c && c->GetAlpha() > 0.5f) ++n;
        return n;
    }
    // The screen point of a placed object's foot.
    D3DXVECTOR3 FootOf(int32_t id) {
        const PlacedObject* object = L().FindDevice(id);
        return object ? L().TileToWorld(object->tileX_, object->tileY_) : D3DXVECTOR3(0, 0, 0);
    }

    int32_t mouseX_ = 0, mouseY_ = 0;
    Level* level_ = nullptr;
};

TEST_F(LevelScreenshotsTest, FreePlayShopOpensAndFillsWithCustomersByMidday) {
    OpenFreePlayShop();
    ASSERT_FALSE(HasFatalFailure());
    Frames(5);
    const Picture open = Shot();
    ASSERT_TRUE(open.Save("free_play_shop.png"));
    EXPECT_GT(open.DistinctColours(kStreet), 200u) << "the street is drawn, not a flat colour";
    EXPECT_GE(L().GetDeviceCount(), 5) << "the shop's stored objects";

    RunToMidday();
    ASSERT_FALSE(HasFatalFailure());
    Next();
    const Picture midday = Shot();
    ASSERT_TRUE(midday.Save("free_play_midday.png"));
    EXPECT_GT(CustomersInside(), 2);
    EXPECT_GT(midday.Differing(open, kStreet), 2000u) << "customers walk the street";

    // The busy mid-day frame drawn by the rasterizer's fast paths has exactly the pixels of the same frame
    // drawn through its plain per-pixel paths (and drawing it again changes nothing).
    LevelTestAccess(L()).SetSpeedMode(kSpeedPaused);
    Next();
    const uint32_t moment = now_;
    auto draw = [&](bool plain) {
        now_ = moment;
        Rasterizer::UsePlainPaths(plain);
        const HRESULT hr = app_->RenderFrame();
        Rasterizer::UsePlainPaths(false);
        EXPECT_EQ(hr, 0);
        return Shot();
    };
    const Picture fast = draw(false), again = draw(false), plain = draw(true);
    const Rect screen{0, 0, kScreenW, kScreenH};
    ASSERT_EQ(again.Differing(fast, screen, 0), 0u);
    EXPECT_EQ(plain.Differing(fast, screen, 0), 0u);
}

TEST_F(LevelScreenshotsTest, CampaignLevelPlayedThroughItsInput) {
    OpenCampaignLevel();
    ASSERT_FALSE(HasFatalFailure());
    Frames(5);
    const Picture empty = Shot();
    ASSERT_TRUE(empty.Save("campaign_start.png"));
    EXPECT_GT(empty.DistinctColours(kStreet), 200u) << "the street is drawn, not a flat colour";

    // The clock stands still at the start: what is bought now stays under construction.
    const int32_t rail = Buy(kClothesRail);
    const int32_t shelf = Buy(kClothesRail);
    const int32_t third = Buy(kClothesRail);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(rail, 0);
    ASSERT_GE(shelf, 0);
    ASSERT_GE(third, 0);
    MoveMouse(400, 20);
    Frames(3);
    const Picture building = Shot();
    ASSERT_TRUE(building.Save("campaign_under_construction.png"));
    for (int32_t id : {rail, shelf, third}) {
        ASSERT_NE(L().FindDevice(id), nullptr);
        EXPECT_EQ(L().FindDevice(id)->built_, 0) << "paused: still being built";
        const D3DXVECTOR3 foot = FootOf(id);
        EXPECT_GT(building.Differing(empty, Around(foot.x, foot.y - 30, 30, 30)), 200u)
            << "the new object and its build clock show at its place";
    }

    // The device tool's ghost: green over a free spot, red over a placed object. Each is measured against
    // the same place without the ghost, so that what stands beside the spot (the door, a wall) does not
    // count.
    const auto tint = [&](const Picture& shot) {
        const Rect around = Around(mouseX_, mouseY_ - 25, 25, 25);
        const MeanRgb with = shot.Mean(around), without = building.Mean(around);
        return MeanRgb{with.r - without.r, with.g - without.g, with.b - without.b};
    };
    ChooseFromBuildMenu(kClothesRail);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PointAtFreeSpot(2));
    Next();
    const Picture valid = Shot();
    ASSERT_TRUE(valid.Save("campaign_ghost_valid.png"));
    const MeanRgb onFree = tint(valid);
    ASSERT_TRUE(PointAtTakenSpot());
    Next();
    const Picture invalid = Shot();
    ASSERT_TRUE(invalid.Save("campaign_ghost_invalid.png"));
    const MeanRgb onTaken = tint(invalid);
    EXPECT_GT(onFree.g - onFree.r, 20.0) << "a free spot tints the ghost green";
    EXPECT_GT(onTaken.r - onTaken.g, 20.0) << "a taken spot tints it red";
    ClickHudButton(kHudCancel);
    ASSERT_EQ(L().GetDeviceToolType(), -1);

    // Mid-day: the objects are built and customers shop.
    RunToMidday();
    for (int32_t i = 0; i < 500 && CustomersInside() < 2 && !HasFatalFailure(); ++i) {
        Next();
        CloseNotices();
    }
    ASSERT_FALSE(HasFatalFailure());
    const Picture midday = Shot();
    ASSERT_TRUE(midday.Save("campaign_midday.png"));
    EXPECT_GE(CustomersInside(), 2);
    for (int32_t id : {rail, shelf, third}) EXPECT_EQ(L().FindDevice(id)->built_, 1);

    // The second rail sold out (its last clothes taken at once, to spare a long day): the tick puts up its
    // restocking sign; a click on it starts the restock.
    const int32_t emptyId = shelf;
    L().FindDevice(emptyId)->stock_ = 0;
    for (int32_t i = 0; i < 200 && L().FindDevice(emptyId)->signAlpha_ < 1.0f && !HasFatalFailure(); ++i) {
        Next();
        CloseNotices();
    }
    ASSERT_EQ(L().FindDevice(emptyId)->outOfStock_, 1);
    ASSERT_GE(L().FindDevice(emptyId)->signAlpha_, 1.0f);
    ClickHudButton(kHudPause);
    const Picture sign = Shot();
    ASSERT_TRUE(sign.Save("campaign_restock_sign.png"));
    const D3DXVECTOR3 emptyFoot = FootOf(emptyId);
    MoveMouse(emptyFoot.x, emptyFoot.y - 20);
    Frames(2);
    Click(emptyFoot.x, emptyFoot.y - 20);
    EXPECT_EQ(L().FindDevice(emptyId)->restocking_, 1);
    MoveMouse(400, 20);
    Frames(15);
    const Picture restocking = Shot();
    ASSERT_TRUE(restocking.Save("campaign_restocking.png"));
    EXPECT_GT(restocking.Differing(sign, Around(emptyFoot.x, emptyFoot.y - 60, 40, 40)), 100u)
        << "the sign gives way to the restock clock";

    // The sell tool over the clothes rail: the price under the cursor.
    ClickHudButton(kHudSell);
    ASSERT_EQ(L().IsSellToolActive(), 1);
    const D3DXVECTOR3 railFoot = FootOf(rail);
    MoveMouse(railFoot.x, railFoot.y - 20);
    Frames(15);
    const Picture sell = Shot();
    ASSERT_TRUE(sell.Save("campaign_sell_label.png"));
    EXPECT_EQ(L().GetPriceLabelValue(), GetServices().gameData->GetObjectType(kClothesRail)->price_);
    EXPECT_FALSE(L().GetPriceLabelText().empty());
    ClickHudButton(kHudCancel);
    EXPECT_EQ(L().IsSellToolActive(), 0);

    // A HUD button's tooltip after the mouse rested on it.
    const HudButton& fast = *L().GetHudButton(kHudFast);
    MoveMouse(fast.x + fast.width / 2.0f, fast.y + fast.height / 2.0f);
    Frames(40);
    EXPECT_GT(L().GetTooltipRequestCount(), 0);
    const Picture tooltip = Shot();
    ASSERT_TRUE(tooltip.Save("campaign_tooltip.png"));
    EXPECT_GT(tooltip.Differing(sell, Around(fast.x, fast.y - 40, 60, 40)), 300u) << "the tooltip box";

    // The advisor's hint box, once it speaks.
    MoveMouse(400, 20);
    ClickHudButton(kHudRun);
    for (int32_t i = 0; i < 3000 && L().GetAdvisorTalkLevel() < 1.0f && !HasFatalFailure(); ++i) {
        Next();
        CloseNotices();
    }
    ASSERT_GE(L().GetAdvisorTalkLevel(), 1.0f) << "the advisor never spoke";
    ASSERT_FALSE(L().GetHintTextLines().empty());
    const Picture hint = Shot();
    ASSERT_TRUE(hint.Save("campaign_hint_box.png"));
}

}  // namespace
