// One frame of the level as a recorded quad queue: the order of its steps, the HUD's pieces, the spotlight,
// the tooltip layers, and the background texture's painting.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/text_list_entry.h"
#include "game/game_panel_ids.h"
#include "game/level_lists.h"
#include "game/stored_sprite_ids.h"
#include "graphics/sprite_drawing.h"
#include "graphics/texture_host.h"
#include "gui/gui_control.h"
#include "gui/gui_control_desc.h"
#include "gui/gui_menu_button.h"
#include "level/effect.h"
#include "level/level_test_access.h"
#include "level/scenario_records.h"
#include "level/shop_test_support.h"
#include "level/tooltip_request.h"
#include "text_table_bytes.h"
#include "world/customer.h"
#include "world/tutorial_queue.h"
#include "world/tutorial_step.h"

namespace {

// Gives the draw calls a non-null device pointer; RenderFrame refuses a null one with E_FAIL (see
// NullDeviceQueuesNothing). It points at a static int, so nothing may use it as a real device.
// Every check reads the recorded quad queue instead.
IDirect3DDevice8* FakeDevice() {
    static int dummy = 0;
    return reinterpret_cast<IDirect3DDevice8*>(&dummy);
}

// A level that notes the order in which the frame calls its HUD operations, with the number of quads queued
// before each call.
class RecordingLevel : public Level {
public:
    // One entry per noted HUD operation, in call order. Each holds the quad count taken after the
    // base method returned, because Note's argument, the base call, is evaluated before Note runs.
    // Frame clears it, so it only ever describes the latest frame.
    std::vector<std::pair<std::string, size_t>> calls;
    // Set by HudTest to read the world's quad list size. While it is unset, Note records 0 for
    // every call.
    std::function<size_t()> queued;

    // Each override forwards to Level unchanged and passes the result through. So the frame draws
    // exactly as the base level would, and these overrides only add the bookkeeping.
    int32_t DrawGoalList(IDirect3DDevice8* d) override { return Note("goals", Level::DrawGoalList(d)); }
    int32_t DrawShopClassBar(IDirect3DDevice8* d) override {
        return Note("shop class", Level::DrawShopClassBar(d));
    }
    int32_t DrawMoney(IDirect3DDevice8* d) override { return Note("money", Level::DrawMoney(d)); }
    int32_t DrawSpotlight(IDirect3DDevice8* d) override { return Note("spotlight", Level::DrawSpotlight(d)); }
    int32_t DrawHintBox(IDirect3DDevice8* d) override { return Note("hint box", Level::DrawHintBox(d)); }
    // A linear search over the current frame's record. It tells whether the frame reached an
    // operation at all, whatever it drew.
    bool Called(const std::string& name) const {
        for (const auto& c : calls)
            if (c.first == name) return true;
        return false;
    }

private:
    // Stores the name with the queue size at this moment, then hands back the base method's result
    // untouched.
    int32_t Note(const char* name, int32_t result) {
        calls.emplace_back(name, queued ? queued() : 0);
        return result;
    }
};

// An effect that queues one picture of its own.
class PictureEffect : public Effect {
public:
    // An effect whose quads the order test can find by texture. It lets the two effect lists be
    // placed relative to the street and the HUD.
    explicit PictureEffect(int32_t texture) : texture_(texture) {}
    int32_t Draw(uint32_t, IDirect3DDevice8* device) override {
        // If the id has no texture nothing is queued, and Draw still reports 0.
        if (Texture* t = GetServices().textures->GetTexture(texture_))
            DrawTexture(device, 0, 0.0f, 0.0f, 10.0f, 10.0f, t, 255, 255, 255, 1.0f, 0);
        return 0;
    }

private:
    int32_t texture_;
};

// A quad's screen box. x and y add half a pixel to the first vertex, so a vertex at 99.5 reads as
// 100. The width is vertex 2 minus vertex 0 in x, and the height is vertex 1 minus vertex 0 in y.
struct QuadBox {
    float x, y, w, h;
};

// A ShopTest whose level is replaced by a RecordingLevel with nine HUD buttons. Review and free
// play are off. Every global or stored sprite id a test overwrites is put back in TearDown.
class HudTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The two mode flags and the number format are saved because the mode and money tests
        // write them.
        saved_[0] = g_reviewMode, saved_[1] = g_freePlayMode, saved_[2] = g_numberFormat;
        g_reviewMode = g_freePlayMode = 0;
        // The ShopTest level is destroyed before the recording level is built, so the two never
        // exist at once.
        level_.reset();
        auto level = std::make_unique<RecordingLevel>();
        // Every noted HUD call now carries how many quads the frame had queued so far.
        level->queued = [this] { return World().quads.Current().size(); };
        level_ = std::move(level);
        // Nine buttons, so that the indices 5, 6 and 7 used by the tests exist.
        for (int32_t i = 0; i < 9; ++i) L().AddHudButton();
        World().PointServicesHere();
        // The spotlight's fade steps scale with this value: 0.16 a frame at 1, 0.24 at 1.5, as
        // OneSpotlightFadesTheCircleInTwoOnlyPoint traces.
        GetServices().clock.scale = 1.0f;
    }
    void TearDown() override {
        // The stored ids are restored in the order they were registered, before the mode globals
        // and the base teardown.
        for (auto& [slot, value] : savedIds_) *slot = value;
        g_reviewMode = saved_[0], g_freePlayMode = saved_[1], g_numberFormat = saved_[2];
        ShopTest::TearDown();
    }
    // Valid only because SetUp installs a RecordingLevel as level_.
    RecordingLevel& R() { return static_cast<RecordingLevel&>(*level_); }

    // A picture registered as the stored id `slot` (put back after the test).
    int32_t Use(int32_t& slot, const std::string& name, int w = 32, int h = 32) {
        // Registers the picture, remembers the slot's old value for TearDown, then makes the slot
        // name the new texture. The drawing code finds it through that slot.
        World().AddPicture(name, w, h);
        const int32_t id = World().textures.FindTexture(name.c_str());
        savedIds_.emplace_back(&slot, slot);
        slot = id;
        return id;
    }
    // Like Use, but no stored slot points at it. The level only reaches it through what the test
    // hands over.
    int32_t Picture(const std::string& name, int w = 32, int h = 32) {
        World().AddPicture(name, w, h);
        return World().textures.FindTexture(name.c_str());
    }
    // Quads record the device texture, not the id, so comparisons need this pointer. EnsureLoaded
    // makes the pointer exist before it is read.
    IDirect3DTexture8* D3D(int32_t id) {
        Texture* t = World().textures.GetTexture(id);
        t->EnsureLoaded();
        return t->GetD3DTexture();
    }
    // Indices of the quads showing a texture, in queue order.
    std::vector<size_t> IndicesOf(int32_t id) {
        std::vector<size_t> out;
        const auto quads = World().Quads();
        for (size_t i = 0; i < quads.size(); ++i)
            if (quads[i].texture == D3D(id)) out.push_back(i);
        return out;
    }
    // The box of every quad showing the texture, in queue order, built as QuadBox describes.
    std::vector<QuadBox> BoxesOf(int32_t id) {
        std::vector<QuadBox> out;
        const auto quads = World().Quads();
        for (size_t i : IndicesOf(id)) {
            const QuadVertex* v = quads[i].vertices;
            out.push_back({v[0].x + 0.5f, v[0].y + 0.5f, v[2].x - v[0].x, v[1].y - v[0].y});
        }
        return out;
    }
    // A clean frame: no quads and no noted calls from before. It renders at tick 1000 on the fake
    // device and stops the test unless RenderFrame returns 0.
    void Frame() {
        World().ClearQuads();
        R().calls.clear();
        ASSERT_EQ(L().RenderFrame(1000, FakeDevice()), 0);
    }
    // The quad count noted right after the named call. A missing call is a test failure and reads
    // as 0.
    size_t CallAt(const std::string& name) {
        for (const auto& c : R().calls)
            if (c.first == name) return c.second;
        ADD_FAILURE() << name << " was not called";
        return 0;
    }
    // Gives the level a text table with entry 3, so the blocked notice has words to draw in the
    // order test.
    void LoadBlockedText() { World().texts.Load(TextTableBytes({}, {{3, {"in the way"}}})); }

    // The review mode, free-play mode and number format, in that order, as SetUp found them.
    int32_t saved_[3] = {};
    // Each overwritten slot with the value it held before, for TearDown to write back.
    std::vector<std::pair<int32_t*, int32_t>> savedIds_;
    // The single lines of the two tooltips in the order test, one per layer.
    std::vector<std::string> lines99_{"under"}, lines100_{"over"};
};

// Even with the HUD panel's picture registered, a null device fails the frame before anything is
// queued.
TEST_F(HudTest, NullDeviceQueuesNothing) {
    Use(GetServices().sprites.menuPanel01, "menu_panel01");
    World().ClearQuads();
    EXPECT_EQ(L().RenderFrame(1000, nullptr), E_FAIL);
    EXPECT_TRUE(World().Quads().empty());
}

TEST_F(HudTest, FrameQueuesItsStepsInOrder) {
    // The level's background texture, which the frame is expected to draw first and opaque.
    const int32_t back = Picture("BackgroundTexture01", 64, 64);
    LevelTestAccess(L()).SetBackgroundTexture(back);
    const int32_t panel = Use(GetServices().sprites.menuPanel01, "menu_panel01");
    const int32_t below = Picture("below_hud"), above = Picture("above_all");
    // One effect in each list. They show where the second list falls, below the HUD, and where the
    // first falls, after everything.
    L().AddSecondEffect(new PictureEffect(below));
    L().AddEffect(new PictureEffect(above));
    // The nine frame pieces for text boxes. The tooltips and the blocked notice are drawn with
    // them, and the check at the end counts the first piece.
    for (size_t i = 0; i < 9; ++i) Use(GetServices().sprites.hintBorder[i], "hint_border0" + std::to_string(i + 1));
    World().AddFixedFont(8);
    LoadBlockedText();
    // The notice shows with no objects named, at full strength. It stands at the pointer, which is
    // set to x 400 next.
    LevelTestAccess(L()).SetBlockingShown({}, 1.0f);
    L().SetMousePosition(400, 300);
    // Layer 100 is requested first, at x 700, and layer 99 second, at x 100. The corner check
    // below expects 99 drawn before the notice and 100 after it, so layers and not request order
    // decide.
    L().AddTooltipRequest(&lines100_, 0, 700, 300, 1.0f, 0.6f, 255, 255, 255, -1.0f, 0, 100, nullptr);
    L().AddTooltipRequest(&lines99_, 0, 100, 300, 1.0f, 0.6f, 255, 255, 255, -1.0f, 0, 99, nullptr);
    // A street of floor tiles with a shelf on it, in painter's order.
    const int32_t floor = Use(GetServices().sprites.defaultFloor[0], "default_floor01");
    // Three rows of three floor tiles, hence the nine floor quads expected below.
    LayOutStreet(L(), {"...", "...", "..."});
    const int32_t shelf = AddType({});
    const int32_t sprite = World().AddSprite("shelf", 20, 30, 0, 0, {64, 64});
    // The same sprite in all four rotations, so the shelf is found whatever way it faces.
    for (int32_t r = 0; r < 4; ++r) Type(shelf)->sprites_[r] = sprite;
    PlaceDevice(L(), shelf, 1, 1, 1, 1);
    // Builds the placement preview and the street's drawing order before the frame.
    L().UpdatePlacementPreview();

    Frame();
    const auto quads = World().Quads();
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads.front().texture, D3D(back)) << "the background first";
    EXPECT_EQ(quads.front().stateBlock, 2) << "opaque";
    EXPECT_EQ(quads.back().texture, D3D(above)) << "the effects last";
    // The first quad of the second effect and of the HUD panel. .at(0) stops the test if either
    // was never drawn.
    const size_t second = IndicesOf(below).at(0), hud = IndicesOf(panel).at(0);
    std::vector<size_t> shelves;
    for (size_t i = 0; i < quads.size(); ++i)
        if (quads[i].texture == World().SpriteSheet(sprite)->GetD3DTexture()) shelves.push_back(i);
    ASSERT_EQ(shelves.size(), 1u) << "the shelf once";
    ASSERT_EQ(IndicesOf(floor).size(), 9u) << "every floor tile";
    EXPECT_LT(IndicesOf(floor).back(), shelves[0]) << "the floor passes before the street's objects";
    EXPECT_LT(shelves[0], second) << "the street before the second effects";
    EXPECT_LT(second, hud) << "the second effects lie below the HUD";
    // Each count is taken after its call, so a non-decreasing chain proves the call order: panel,
    // goals, shop class, money, spotlight, hint box. Equal counts are allowed for a step that
    // queues nothing.
    EXPECT_LE(hud, CallAt("goals"));
    EXPECT_LE(CallAt("goals"), CallAt("shop class"));
    EXPECT_LE(CallAt("shop class"), CallAt("money"));
    EXPECT_LE(CallAt("money"), CallAt("spotlight"));
    EXPECT_LE(CallAt("spotlight"), CallAt("hint box"));

    // Top-left frame pieces: layer 99 (x = 100), the blocked notice (x = 400), layer 100 (x = 700).
    std::vector<float> corners;
    // The centre x of each top-left frame piece in queue order. 300 and 500 split the three boxes
    // centred near 100, 400 and 700.
    for (const QuadBox& b : BoxesOf(GetServices().sprites.hintBorder[0])) corners.push_back(b.x + b.w / 2.0f);
    ASSERT_EQ(corners.size(), 3u);
    EXPECT_LT(corners[0], 300.0f);
    EXPECT_GT(corners[1], 300.0f);
    EXPECT_LT(corners[1], 500.0f);
    EXPECT_GT(corners[2], 500.0f);
}

// A mode to set and whether the goal list should be drawn in it.
struct ModeCase {
    const char* label;
    int32_t review, freePlay;
    bool goals;
};

class HudModeTest : public HudTest, public testing::WithParamInterface<ModeCase> {};

// The goal list depends on the mode, while the shop class bar and money are always reached.
TEST_P(HudModeTest, GoalListOnlyInCampaignWhileMoneyAndShopClassAlwaysShow) {
    g_reviewMode = GetParam().review;
    g_freePlayMode = GetParam().freePlay;
    Frame();
    EXPECT_EQ(R().Called("goals"), GetParam().goals);
    EXPECT_TRUE(R().Called("shop class"));
    EXPECT_TRUE(R().Called("money"));
}

// The third argument names each instance after its label, such as
// Modes/HudModeTest.GoalListOnly...campaign.
INSTANTIATE_TEST_SUITE_P(Modes, HudModeTest,
                         testing::Values(ModeCase{"campaign", 0, 0, true}, ModeCase{"review", 1, 0, false},
                                         ModeCase{"free_play", 0, 1, false}),
                         [](const auto& param) { return std::string(param.param.label); });

// With one target, the focus circle grows from the spotlight's 40 to 44 and its alpha rises 0.16 a
// frame. The cut-out is 2 x ceil(44 x 128 / 90) = 2 x 63 = 126 wide, with four arrow quads per
// target.
TEST_F(HudTest, OneSpotlightFadesTheCircleInTwoOnlyPoint) {
    const int32_t cutout = Use(GetServices().sprites.black02, "black02");
    const int32_t arrow = Use(GetServices().sprites.menuTutorArrow01, "menu_tutor_arrow01");
    L().QueueSpotlight(SpotlightCircle{400.0f, 300.0f, 40.0f, 0.0f});
    Frame();
    EXPECT_NEAR(L().GetFocusCircleAlpha(), 0.16f, 1e-6f);
    EXPECT_FLOAT_EQ(L().GetFocusCircleRadius(), 44.0f);
    ASSERT_EQ(BoxesOf(cutout).size(), 1u);
    EXPECT_FLOAT_EQ(BoxesOf(cutout)[0].w, 126.0f) << "2 x ceil(44 x 128 / 90)";
    EXPECT_EQ(IndicesOf(arrow).size(), 4u);
    Frame();
    EXPECT_NEAR(L().GetFocusCircleAlpha(), 0.32f, 1e-6f);

    // A second target while the first is still listed: the circle fades by 0.16 x 1.5 = 0.24 a
    // frame. From 0.32 that gives 0.08, then the next frame stops at 0 and draws no cut-out, while
    // eight arrows show both targets.
    L().QueueSpotlight(SpotlightCircle{100.0f, 100.0f, 20.0f, 0.0f});
    GetServices().clock.scale = 1.5f;
    Frame();
    EXPECT_NEAR(L().GetFocusCircleAlpha(), 0.08f, 1e-6f) << "two targets: the circle fades out";
    EXPECT_EQ(IndicesOf(arrow).size(), 8u);
    Frame();
    EXPECT_FLOAT_EQ(L().GetFocusCircleAlpha(), 0.0f);
    EXPECT_TRUE(IndicesOf(cutout).empty());
}

// Here the circle is set directly, so DrawSpotlight alone can be checked. A 45 radius gives a
// half-width of ceil(45 x 128 / 90) = 64, so the cut-out starts at 10 - 64 = -54, off the left
// edge. No left shade is drawn, and the right shade starts at 74.
TEST_F(HudTest, SpotlightCutOutPartlyOffScreenSkipsTheLeftShade) {
    const int32_t cutout = Use(GetServices().sprites.black02, "black02");
    const int32_t shade = Use(GetServices().sprites.black01, "black01");
    LevelTestAccess(L()).SetFocusCircle(1.0f, 10.0f, 300.0f, 45.0f);
    World().ClearQuads();
    L().DrawSpotlight(FakeDevice());
    ASSERT_EQ(BoxesOf(cutout).size(), 1u);
    EXPECT_FLOAT_EQ(BoxesOf(cutout)[0].x, -54.0f);
    const auto shades = BoxesOf(shade);
    ASSERT_EQ(shades.size(), 3u) << "right, above and below";
    EXPECT_FLOAT_EQ(shades[0].x, 10.0f + 64.0f);
}

// A fade value, the sign face it should show, and the sign's expected top y.
struct SignCase {
    float fade;
    const char* face;
    float y;
};

// The expected y values fit 383 plus 48 x (1 - |2 x fade - 1|). At 0.49 that is 383 + 47.04 =
// 430.04, at 0.5 it is 431, and at 0 or 1 it is 383. The face turns from closed to open at 0.5,
// and x stays 723.
TEST_F(HudTest, ShopSignSlidesAndTurnsAtHalf) {
    const int32_t closed = Use(GetServices().sprites.menuOpenClose01, "menu_open_close01");
    const int32_t open = Use(GetServices().sprites.menuOpenClose02, "menu_open_close02");
    for (const SignCase& c : {SignCase{0.49f, "closed", 430.04f}, SignCase{0.5f, "open", 431.0f},
                              SignCase{0.0f, "closed", 383.0f}, SignCase{1.0f, "open", 383.0f}}) {
        LevelTestAccess(L()).SetHudState(c.fade, 0.0f, 100.0f);
        Frame();
        const bool isOpen = std::string(c.face) == "open";
        const auto boxes = BoxesOf(isOpen ? open : closed);
        ASSERT_EQ(boxes.size(), 1u) << c.fade;
        EXPECT_TRUE(BoxesOf(isOpen ? closed : open).empty()) << c.fade;
        EXPECT_NEAR(boxes[0].y, c.y, 1e-3f) << c.fade;
        EXPECT_FLOAT_EQ(boxes[0].x, 723.0f);
    }
}

// The expected angles round the hand down to a multiple of 6 degrees: 5.9 shows 0 and 359 shows
// 354. 400 expects 360 rather than the 396 that stepping alone would give.
TEST_F(HudTest, ClockHandMovesInSixDegreeSteps) {
    const int32_t hand = Use(GetServices().sprites.menuArrow01, "menu_arrow01", 8, 32);
    const struct {
        float degrees, expected;
    } cases[] = {{5.9f, 0.0f}, {6.0f, 6.0f}, {359.0f, 354.0f}, {400.0f, 360.0f}};
    for (const auto& c : cases) {
        LevelTestAccess(L()).SetHudState(0.0f, c.degrees, 360.0f);
        Frame();
        const auto quads = World().Quads();
        const auto at = IndicesOf(hand);
        ASSERT_EQ(at.size(), 1u);
        const QuadVertex* v = quads[at[0]].vertices;
        // The picture's left edge (first to second corner) turns with the hand.
        const double turned = std::atan2(-(v[1].x - v[0].x), v[1].y - v[0].y) * 180.0 / 3.14159265358979;
        // Wraps the difference into -180..180, so a turn of 0 and an expected 360 compare as
        // equal: (0 - 360 + 540) mod 360 - 180 = 0.
        const double off = std::fmod(turned - c.expected + 540.0, 360.0) - 180.0;
        EXPECT_NEAR(off, 0.0, 0.01) << c.degrees;
    }
}

// An amount and number format, with the digit and comma quads expected and the run's outer left
// and right x.
struct MoneyCase {
    const char* label;
    float money;
    int32_t format;
    int32_t digits, commas;
    float left, right;
};

class MoneyTest : public HudTest, public testing::WithParamInterface<MoneyCase> {};

// All four cases centre on x 707. For example, 1234567 with separators spans 632..782 (150) and
// without them 640..774 (134), so the two commas add 8 px each. All quads sit on the row y 522.
TEST_P(MoneyTest, DigitsAreCentredOnTheCounter) {
    const MoneyCase& c = GetParam();
    // Thirteen pictures fill the digit slots. Slots 0 to 9 are counted as digits and slot 10 as
    // the separator.
    for (size_t i = 0; i < 13; ++i) Use(GetServices().sprites.menuDigit[i], "menu_digit" + std::to_string(100 + i));
    g_numberFormat = c.format;
    LevelTestAccess(L()).SetShownMoney(c.money);
    World().ClearQuads();
    L().DrawMoney(FakeDevice());
    int32_t digits = 0;
    for (size_t i = 0; i < 10; ++i) digits += static_cast<int32_t>(IndicesOf(GetServices().sprites.menuDigit[i]).size());
    EXPECT_EQ(digits, c.digits);
    EXPECT_EQ(static_cast<int32_t>(IndicesOf(GetServices().sprites.menuDigit[10]).size()), c.commas);
    const auto quads = World().Quads();
    ASSERT_FALSE(quads.empty());
    EXPECT_FLOAT_EQ(quads.front().vertices[0].x + 0.5f, c.left);
    EXPECT_FLOAT_EQ(quads.back().vertices[2].x + 0.5f, c.right);
    for (const auto& q : quads) EXPECT_FLOAT_EQ(q.vertices[0].y + 0.5f, 522.0f);
}

// -250.9 shows three digits and no minus sign. 11 spans only 28 px (693..721), narrower than two
// full digits.
INSTANTIATE_TEST_SUITE_P(Amounts, MoneyTest,
                         testing::Values(MoneyCase{"commas", 1234567.0f, 2, 7, 2, 632.0f, 782.0f},
                                         MoneyCase{"no_separator", 1234567.0f, 0, 7, 0, 640.0f, 774.0f},
                                         MoneyCase{"negative_without_minus", -250.9f, 2, 3, 0, 677.0f,
                                                   737.0f},
                                         MoneyCase{"one_is_narrow", 11.0f, 0, 2, 0, 693.0f, 721.0f}),
                         [](const auto& param) { return std::string(param.param.label); });

// The bar covers the share of the target not yet reached, from the right. 25 of 100 leaves 108 x
// 0.75 = 81 px, starting 27 px in. Reaching or passing the target draws nothing, and a zero target
// draws the whole bar.
TEST_F(HudTest, ShopClassBarShowsTheShareNotYetReached) {
    const int32_t bar = Use(GetServices().sprites.menuShopBar01, "menu_shop_bar01", 108, 22);
    const struct {
        float points, target;
        int count;
        QuadBox box;
    } cases[] = {{0.0f, 100.0f, 1, {665.0f, 565.0f, 108.0f, 22.0f}},
                 {100.0f, 100.0f, 0, {}},
                 {150.0f, 100.0f, 0, {}},
                 {50.0f, 0.0f, 1, {665.0f, 565.0f, 108.0f, 22.0f}},
                 {25.0f, 100.0f, 1, {665.0f + 27.0f, 565.0f, 81.0f, 22.0f}}};
    for (const auto& c : cases) {
        // Each case clears the queue and calls the bar directly, so only its own quads are
        // counted.
        LevelTestAccess(L()).SetShopPoints(c.points, c.target);
        World().ClearQuads();
        L().DrawShopClassBar(FakeDevice());
        const auto boxes = BoxesOf(bar);
        ASSERT_EQ(static_cast<int>(boxes.size()), c.count) << c.points << " of " << c.target;
        if (!c.count) continue;
        EXPECT_FLOAT_EQ(boxes[0].x, c.box.x);
        EXPECT_FLOAT_EQ(boxes[0].y, c.box.y);
        EXPECT_FLOAT_EQ(boxes[0].w, c.box.w);
        EXPECT_FLOAT_EQ(boxes[0].h, c.box.h);
    }
}

// A disabled button shows its disabled picture and no glow. Enabled, it shows the normal picture
// plus the hover picture at glowAlpha 0.5, which reaches the quad as alpha 127.
TEST_F(HudTest, HudButtonsGlowOnlyWhileEnabled) {
    const int32_t normal = Picture("button"), hover = Picture("button_h"), off = Picture("button_e");
    HudButton& scroll = *L().GetHudButton(6);
    scroll.normalTexture = normal, scroll.hoverTexture = hover, scroll.disabledTexture = off;
    scroll.pressedTexture = normal;
    scroll.x = 10.0f, scroll.y = 500.0f, scroll.width = 20.0f, scroll.height = 40.0f;
    scroll.glowAlpha = 0.5f;
    scroll.enabled = 0;
    Frame();
    EXPECT_EQ(IndicesOf(off).size(), 1u);
    EXPECT_TRUE(IndicesOf(hover).empty()) << "a disabled button draws no glow";
    scroll.enabled = 1;
    Frame();
    EXPECT_EQ(IndicesOf(normal).size(), 1u);
    ASSERT_EQ(IndicesOf(hover).size(), 1u);
    EXPECT_EQ(World().Quads()[IndicesOf(hover)[0]].vertices[0].colour >> 24, 127u);
}

// The hinted button gets a spotlight only once the tutorial has a step. The spotlight is centred
// on the 20 x 40 button at (10 + 10, 500 + 20) = (20, 520), with radius 20.
TEST_F(HudTest, HintedHudButtonQueuesASpotlightOnlyInATutorial) {
    HudButton& scroll = *L().GetHudButton(7);
    scroll.x = 10.0f, scroll.y = 500.0f, scroll.width = 20.0f, scroll.height = 40.0f;
    scroll.hinted = 1;
    Frame();
    EXPECT_TRUE(L().GetSpotlights().empty());
    auto step = std::make_unique<TutorialStep>();
    L().GetTutorial().AddStep(std::move(step));
    Frame();
    ASSERT_EQ(L().GetSpotlights().size(), 1u);
    EXPECT_FLOAT_EQ(L().GetSpotlights()[0].x, 20.0f);
    EXPECT_FLOAT_EQ(L().GetSpotlights()[0].y, 520.0f);
    EXPECT_FLOAT_EQ(L().GetSpotlights()[0].radius, 20.0f);
}

// The request keeps its own copy of the colours, since changing the caller's vector afterwards
// leaves it unchanged. It also keeps the title scale and layer, and the placement argument 1
// becomes kTooltipBelow.
TEST_F(HudTest, TooltipRequestKeepsItsOwnColoursAndTitleScale) {
    std::vector<uint32_t> colours{0x32E6FF};
    L().AddTooltipRequest(&lines99_, 0, 5, 6, 0.5f, 0.6f, 255, 255, 255, -1.0f, 1, 7, &colours);
    colours[0] = 0;
    ASSERT_EQ(L().GetTooltipRequestCount(), 1);
    const TooltipRequest& r = *L().GetTooltipRequests()[0];
    EXPECT_EQ(r.lineColours, std::vector<uint32_t>{0x32E6FF});
    EXPECT_FLOAT_EQ(r.titleScale, 0.6f);
    EXPECT_EQ(r.placement, kTooltipBelow);
    EXPECT_EQ(r.layer, 7);
    L().ClearTooltipRequests();
    EXPECT_EQ(L().GetTooltipRequestCount(), 0);
}

// Text boxes are positioned by placement and then pushed back inside the 800 x 600 screen. At x
// 790 the 60-wide box ends at the right edge (740), and at y 10 an above box is pulled down to 0.
TEST_F(HudTest, TextBoxesStayOnScreen) {
    for (size_t i = 0; i < 9; ++i) Use(GetServices().sprites.hintBorder[i], "hint_border0" + std::to_string(i + 1));
    const int32_t font = World().AddFixedFont(10, 16);
    const std::vector<std::string> one{"abcd"};
    const struct {
        const char* label;
        float x, y;
        int32_t placement;
        QuadBox box;  // expected box
    } cases[] = {
        // 4 x 10 x 0.5 = 20 wide, 8 high: a 60 x 48 box.
        {"above", 400.0f, 300.0f, kTooltipAbove, {370.0f, 247.0f, 60.0f, 48.0f}},
        {"below", 400.0f, 300.0f, kTooltipBelow, {370.0f, 327.0f, 60.0f, 48.0f}},
        {"left", 400.0f, 300.0f, kTooltipLeft, {340.0f, 276.0f, 60.0f, 48.0f}},
        {"right_edge", 790.0f, 300.0f, kTooltipAbove, {740.0f, 247.0f, 60.0f, 48.0f}},
        {"top_edge", 400.0f, 10.0f, kTooltipAbove, {370.0f, 0.0f, 60.0f, 48.0f}},
    };
    for (const auto& c : cases) {
        World().ClearQuads();
        L().DrawTextBox(FakeDevice(), &one, font, c.x, c.y, 1.0f, 0.5f, 0.5f, c.placement, nullptr);
        const auto corner = BoxesOf(GetServices().sprites.hintBorder[0]), last = BoxesOf(GetServices().sprites.hintBorder[4]);
        ASSERT_EQ(corner.size(), 1u) << c.label;
        EXPECT_FLOAT_EQ(corner[0].x, c.box.x) << c.label;
        EXPECT_FLOAT_EQ(corner[0].y, c.box.y) << c.label;
        // Width and height run from the corner piece to piece 4's position plus 20.
        EXPECT_FLOAT_EQ(last[0].x + 20.0f - corner[0].x, c.box.w) << c.label;
        EXPECT_FLOAT_EQ(last[0].y + 20.0f - corner[0].y, c.box.h) << c.label;
    }
    World().ClearQuads();
    // With an alpha of 0 the whole box is skipped.
    L().DrawTextBox(FakeDevice(), &one, font, 400.0f, 300.0f, 0.0f, 0.5f, 0.5f, 0, nullptr);
    EXPECT_TRUE(World().Quads().empty()) << "no alpha, no box";
}

// A separator line is drawn once, as wide as the widest line ("abcdefghij" is 10 x 10 = 100 px),
// centred on x 400 so it starts at 350, and as tall as its picture.
TEST_F(HudTest, SeparatorLineDrawsThePictureAcrossTheBlock) {
    for (size_t i = 0; i < 9; ++i) Use(GetServices().sprites.hintBorder[i], "hint_border0" + std::to_string(i + 1));
    const int32_t line = Use(GetServices().sprites.menuDialogLine01, "menu_dialog_line01");
    const int32_t font = World().AddFixedFont(10, 16);
    const std::vector<std::string> lines{"title", Level::TooltipSeparatorLine(), "abcdefghij"};
    World().ClearQuads();
    L().DrawTextBox(FakeDevice(), &lines, font, 400.0f, 300.0f, 1.0f, 1.0f, 1.0f, 0, nullptr);
    const auto boxes = BoxesOf(line);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FLOAT_EQ(boxes[0].w, 100.0f) << "as wide as the widest line";
    EXPECT_FLOAT_EQ(boxes[0].h, 32.0f);
    EXPECT_FLOAT_EQ(boxes[0].x, 350.0f);
}

// Tests RenderBackgroundTexture on a real texture surface, reading back its texels.
class BackgroundTest : public HudTest {
protected:
    // The street's texture: 800 x 600 held in a 1024 x 1024 surface.
    Texture* StreetTexture() {
        // Square-only caps force the 800 x 600 texture into a 1024 x 1024 surface. The pieces must
        // then be stretched by 1.28 in x and about 1.707 in y.
        World().device.caps = TextureDeviceCaps{kTexCapsSquareOnly, 2048, 2048};
        const int32_t id = World().textures.AddTexture("BackgroundTexture01", 0, -1, nullptr, 0, 800, 600,
                                                       nullptr, 1, 0, 0, 1);
        Texture* t = World().textures.GetTexture(id);
        EXPECT_EQ(t->Load(), 0);
        EXPECT_EQ(t->GetUsedWidth(), 1024);
        EXPECT_EQ(t->GetUsedHeight(), 1024);
        return t;
    }
    // The texel at (x, y) of the texture's surface.
    static uint32_t At(Texture* t, int x, int y) { return FakeTextureHost::Texel(t->GetD3DTexture(), x, y); }
    // The colour within the stretch's rounding (one step a channel).
    static bool Near(uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
            if (d < -1 || d > 1) return false;
        }
        return true;
    }

    static constexpr uint32_t kBase = 0xFFC86432u;  // the base picture's colour
    // The solid 10, 200, 30 image of PieceIsStretchedIntoTheUsedArea as opaque ARGB.
    static constexpr uint32_t kPiece = 0xFF0AC81Eu;
};

// With neither pieces nor floor, the base picture covers the surface from corner to corner. A null
// texture fails.
TEST_F(BackgroundTest, BasePictureAloneWithoutPiecesOrFloor) {
    Use(GetServices().sprites.back[1], "back02.jpg", 800, 600);
    Texture* t = StreetTexture();
    ASSERT_EQ(L().RenderBackgroundTexture(t), 0);
    for (const auto& [x, y] : {std::pair{0, 0}, {400, 300}, {799, 599}})
        EXPECT_EQ(At(t, x, y), kBase) << x << "," << y;
    EXPECT_EQ(L().RenderBackgroundTexture(nullptr), E_FAIL);
}

// Slot 1 of the backgrounds is saved before it is cleared, so TearDown restores it. With no base
// picture the whole paint fails.
TEST_F(BackgroundTest, MissingBasePictureFails) {
    savedIds_.emplace_back(&GetServices().sprites.back[1], GetServices().sprites.back[1]);
    GetServices().sprites.back[1] = -1;
    EXPECT_EQ(L().RenderBackgroundTexture(StreetTexture()), E_FAIL);
}

// Only piece 3 has a picture in the table. The pieces naming -1 and 500 fall outside it, yet the
// paint still returns 0.
TEST_F(BackgroundTest, PieceIsStretchedIntoTheUsedArea) {
    Use(GetServices().sprites.back[1], "back02.jpg", 800, 600);
    Use(g_envTextureIds[3], "env_bench03.png", 100, 60);
    World().device.images["env_bench03.png"] = SolidImage(100, 60, {10, 200, 30});
    // The table's count is saved and set to the table's full size, so that index 3 is counted as
    // in range.
    savedIds_.emplace_back(&g_envTextureCount, g_envTextureCount);
    g_envTextureCount = static_cast<int32_t>(g_envTextureIds.size());
    for (int32_t picture : {3, -1, 500}) {
        auto piece = std::make_unique<BackgroundPiece>();
        // A piece is centred on its x and y: this 100 x 60 picture covers 350..450 by 270..330.
        piece->picture = picture, piece->x = 400, piece->y = 300;
        L().GetScenario()->backgroundPieces_.push_back(std::move(piece));
    }
    Texture* t = StreetTexture();
    ASSERT_EQ(L().RenderBackgroundTexture(t), 0);
    // (350, 270)-(450, 330) of 800 x 600 is x 448-576 and y 461-563 of 1024 x 1024.
    for (const auto& [x, y] : {std::pair{450, 470}, {574, 470}, {500, 463}, {500, 561}})
        EXPECT_TRUE(Near(At(t, x, y), kPiece)) << x << "," << y << ": " << std::hex << At(t, x, y);
    // Two texels outside the stretched edges, the base must be untouched.
    for (const auto& [x, y] : {std::pair{446, 470}, {578, 470}, {500, 459}, {500, 565}})
        EXPECT_EQ(At(t, x, y), kBase) << x << "," << y;
}

// The advisor's and the tutorial's controls in the second in-game panel.
class HintBoxTest : public HudTest {
protected:
    // Builds the second in-game panel with its tutor buttons and writes their serials into the
    // globals the level looks them up by. Those globals are saved first, so TearDown puts them
    // back.
    void SetUp() override {
        HudTest::SetUp();
        for (int32_t* slot : {&g_gamePanel02Index, &g_tutorButton01Serial, &g_tutorButton03Serial,
                              &g_tutorPanel01Serial, &g_tutorPanel01Button01Serial})
            savedIds_.emplace_back(slot, *slot);
        GuiControlDesc desc("GamePanel02");
        auto* panel = new GuiControl(&desc);
        g_gamePanel02Index = World().gui.AddTopLevel(panel);
        // Adds a named control to the panel and stores its serial in the given global.
        auto child = [&](const char* name, int32_t* serial) {
            GuiControlDesc d(name);
            auto* control = new GuiControl(&d);
            panel->AddChild(control);
            *serial = control->GetSerial();
            return control;
        };
        hintsOff_ = child("TutorButton01", &g_tutorButton01Serial);
        next_ = child("TutorButton03", &g_tutorButton03Serial);
        hintsPanel_ = child("TutorPanel01", &g_tutorPanel01Serial);
        GuiControlDesc d("TutorPanel01Button01");
        // The hints-on button sits inside the hints panel, not directly in the game panel.
        auto* hintsOn = new GuiMenuButton(&d);
        hintsPanel_->AddChild(hintsOn);
        g_tutorPanel01Button01Serial = hintsOn->GetSerial();
        // The advisor's bubble, the tutor's bubble and the advisor's screen picture, each
        // reachable through its stored slot.
        bubble_ = Use(GetServices().sprites.menuTutorBubble01, "menu_tutor_bubble01");
        tutorBubble_ = Use(GetServices().sprites.menuTutorBubble02, "menu_tutor_bubble02");
        glare_ = Use(GetServices().sprites.menuTutorScreen01, "menu_tutor_screen01");
    }
    // Clears the queue and draws the hint box alone, which must report 0.
    void Draw() {
        World().ClearQuads();
        EXPECT_EQ(L().DrawHintBox(FakeDevice()), 0);
    }

    GuiControl *hintsOff_ = nullptr, *next_ = nullptr, *hintsPanel_ = nullptr;
    int32_t bubble_ = -1, tutorBubble_ = -1, glare_ = -1;
};

// While the advisor talks at fade 0.5, the hints-off button is shown at 0.5 x 0.5 = 0.25. The
// bubble is drawn at 0.5 x 255, giving alpha 127, and neither the hints panel, the next button nor
// the tutor's bubble appears.
TEST_F(HintBoxTest, AdvisorTalkingShowsTheHintsOffButtonFadedBySquare) {
    LevelTestAccess(L()).SetHintBoxState(0.5f, 0.0f, 1);
    Draw();
    EXPECT_TRUE(hintsOff_->IsVisible());
    EXPECT_FLOAT_EQ(hintsOff_->GetOpacity(), 0.25f);
    EXPECT_FALSE(hintsPanel_->IsVisible());
    EXPECT_FALSE(next_->IsVisible());
    ASSERT_EQ(IndicesOf(bubble_).size(), 1u);
    EXPECT_EQ(World().Quads()[IndicesOf(bubble_)[0]].vertices[0].colour >> 24, 127u);
    EXPECT_TRUE(IndicesOf(tutorBubble_).empty());
}

// With hints off, the hints panel takes the second value (0.5) as its opacity. The advisor's
// screen picture is drawn until that value reaches 1.
TEST_F(HintBoxTest, HintsSwitchedOffKeepTheAdvisorWhileFadingButNoBubble) {
    LevelTestAccess(L()).SetHintBoxState(0.5f, 0.5f, 0);
    Draw();
    EXPECT_EQ(IndicesOf(glare_).size(), 1u) << "the advisor picture stays while the fade is below 1";
    EXPECT_TRUE(IndicesOf(bubble_).empty());
    EXPECT_TRUE(hintsPanel_->IsVisible());
    EXPECT_FLOAT_EQ(hintsPanel_->GetOpacity(), 0.5f);
    LevelTestAccess(L()).SetHintBoxState(0.5f, 1.0f, 0);
    Draw();
    EXPECT_TRUE(IndicesOf(glare_).empty());
}

// Fifty updates of 1.0 bring a text step, kind 3, to full hint alpha. The tutor's bubble and its
// continue button then replace the advisor's bubble and hints-off button.
TEST_F(HintBoxTest, TutorialTextStepShowsTheContinueButton) {
    auto step = std::make_unique<TutorialStep>();
    step->kind = 3;
    L().GetTutorial().AddStep(std::move(step));
    L().GetTutorial().BeginHeadStep();
    for (int i = 0; i < 50; ++i) L().GetTutorial().Update(1.0f);
    ASSERT_FLOAT_EQ(L().GetTutorial().GetHintAlpha(), 1.0f);
    LevelTestAccess(L()).SetHintBoxState(0.5f, 0.0f, 1);
    Draw();
    EXPECT_FALSE(hintsOff_->IsVisible()) << "the tutor's box replaces the advisor's";
    EXPECT_TRUE(next_->IsVisible());
    EXPECT_FLOAT_EQ(next_->GetOpacity(), 1.0f);
    EXPECT_EQ(IndicesOf(tutorBubble_).size(), 1u);
    EXPECT_TRUE(IndicesOf(bubble_).empty());
}

// An object held near the back wall reaches up into the advisor's box, and one held beside the goal list over
// its edge: the box and its words stay over it, for the advisor's hints and for the tutorial's steps alike,
// and so does the HUD.
TEST_F(HintBoxTest, AHeldObjectLiesUnderTheHudAndTheAdvisorsBox) {
    const int32_t hud = Use(GetServices().sprites.menuPanel01, "menu_panel01");
    const int32_t sprite = World().AddSprite("held", 58, 120, 0, 0, {64, 128});
    const int32_t type = AddType({.slots = -1, .floorObject = 1});
    for (int32_t r = 0; r < 4; ++r) Type(type)->sprites_[r] = sprite;
    L().SelectFloorTool(type);  // no street: every tile is refused, and the object is drawn at the pointer
    L().SetMousePosition(300, 130);
    struct Case {
        const char* box;
        bool tutorial;
    };
    // The tutorial step is added only in the second case. The advisor case runs first, so it sees
    // no step.
    for (const Case c : {Case{"the advisor's hint", false}, Case{"a tutorial step", true}}) {
        if (c.tutorial) {
            auto step = std::make_unique<TutorialStep>();
            step->kind = 3;
            L().GetTutorial().AddStep(std::move(step));
            L().GetTutorial().BeginHeadStep();
            for (int i = 0; i < 50; ++i) L().GetTutorial().Update(1.0f);
        }
        LevelTestAccess(L()).SetHintBoxState(1.0f, 0.0f, 1);
        Frame();
        std::vector<size_t> held;
        const auto quads = World().Quads();
        for (size_t i = 0; i < quads.size(); ++i)
            if (quads[i].texture == World().SpriteSheet(sprite)->GetD3DTexture()) held.push_back(i);
        // The held object's last quad must come before the box it reaches into and before the
        // first HUD quad, that is, underneath both.
        const auto box = IndicesOf(c.tutorial ? tutorBubble_ : bubble_);
        ASSERT_FALSE(held.empty()) << c.box;
        ASSERT_EQ(box.size(), 1u) << c.box;
        EXPECT_LT(held.back(), box[0]) << c.box;
        ASSERT_FALSE(IndicesOf(hud).empty());
        EXPECT_LT(held.back(), IndicesOf(hud).front()) << c.box;
    }
}

// A control of the level's panels (the advisor's and the tutor's buttons) takes the pointer, and a click there
// goes to it: an object in hand neither aims at the floor under it nor is drawn over it, as if a click there
// would place it. Off the control it aims again. Over a HUD button, which takes a click too, the same.
TEST_F(HintBoxTest, AnObjectInHandNeitherAimsNorShowsUnderTheHud) {
    // Ten rows of six free tiles, so the tile at (2, 4) takes the object.
    LayOutStreet(L(), std::vector<std::string>(10, "......"));
    const int32_t sprite = World().AddSprite("ghost", 58, 60, 0, 0, {64, 64});
    const int32_t type = AddType({.slots = -1});
    for (int32_t r = 0; r < 4; ++r)
        Type(type)->sprites_[r] = Type(type)->sprites_[ObjectType::kStillSlot + r] = sprite;
    const D3DXVECTOR3 tile = L().TileToWorld(2, 4);
    const int32_t x = static_cast<int32_t>(tile.x), y = static_cast<int32_t>(tile.y);
    GuiControlDesc d("AdvisorButton");
    // A 100 x 40 control centred on the tile's point, added to the panel the level treats as its
    // HUD below.
    d.x = x - 50, d.y = y - 20, d.width = 100, d.height = 40;
    auto* box = new GuiControl(&d);
    World().gui.GetTopLevel(g_gamePanel02Index)->AddChild(box);
    box->Layout();
    LevelTestAccess(L()).SetHudPanels({g_gamePanel02Index});
    L().SelectDeviceTool(type);
    const auto ghosts = [&] {
        size_t n = 0;
        for (const auto& q : World().Quads())
            if (q.texture == World().SpriteSheet(sprite)->GetD3DTexture()) ++n;
        return n;
    };

    // The pointer is set without a mouse move, so the control has not yet taken it, and the tile
    // is a valid target.
    L().SetMousePosition(x, y);
    L().InvalidatePlacementPreview();
    L().UpdatePlacementPreview();
    Frame();
    ASSERT_EQ(L().HasDeviceToolTarget(), 1) << "the free floor takes the object";
    ASSERT_NE(ghosts(), 0u);

    // The mouse move lets the panel see the pointer over its control. The next preview then has no
    // target and draws no ghost.
    L().OnMouseMove(x, y, 0, 0);
    L().UpdatePlacementPreview();
    Frame();
    EXPECT_EQ(L().HasDeviceToolTarget(), 0) << "over the button";
    EXPECT_EQ(ghosts(), 0u) << "over the button";

    // 30 px down lies past the control's lower edge at y + 20, so the ghost shows again.
    L().SetMousePosition(x, y + 30);
    L().InvalidatePlacementPreview();
    L().UpdatePlacementPreview();
    Frame();
    EXPECT_NE(ghosts(), 0u) << "below the button";

    // A HUD button takes a click the same way: the fast button laid over the tile's point.
    World().AddPicture("button.bmp", 40, 40)->Load();
    HudButton* fast = L().GetHudButton(5);
    fast->x = tile.x - 20.0f, fast->y = tile.y - 20.0f, fast->width = fast->height = 40.0f;
    fast->hoverTexture = World().textures.FindTexture("button.bmp");
    L().SetMousePosition(x, y);
    L().InvalidatePlacementPreview();
    L().UpdatePlacementPreview();
    Frame();
    EXPECT_EQ(L().HasDeviceToolTarget(), 0) << "over a HUD button";
    EXPECT_EQ(ghosts(), 0u) << "over a HUD button";
}

// With service slots at rotation 0, the ghost stands one tile up and left: 371 - 29 = 342 and 258
// - 18 = 240. It also shows two cells instead of one. At rotation 2 it stays put but keeps two
// cells.
TEST_F(HudTest, DeviceGhostWithServiceSlotsStepsAsideAndGrowsItsCells) {
    const int32_t cell = Use(GetServices().sprites.defaultFloor[3], "default_floor04");
    const int32_t sprite = World().AddSprite("ghost", 58, 60, 0, 0, {64, 64});
    const struct {
        int32_t slots, rotation;
        float x, y;
        size_t cells;
    } cases[] = {{1, 0, 342.0f, 240.0f, 2}, {-1, 0, 371.0f, 258.0f, 1}, {1, 2, 371.0f, 258.0f, 2}};
    for (const auto& c : cases) {
        const int32_t type = AddType({.slots = c.slots});
        for (int32_t r = 0; r < 4; ++r) Type(type)->sprites_[r] = sprite;
        L().SelectDeviceTool(type);
        // Only the first orientation value, the device rotation, changes between cases.
        LevelTestAccess(L()).SetToolOrientations(c.rotation, 0, 0);
        L().SetMousePosition(400, 300);
        Frame();
        const auto quads = World().Quads();
        std::vector<QuadBox> ghosts;
        for (const auto& q : quads)
            if (q.texture == World().SpriteSheet(sprite)->GetD3DTexture())
                ghosts.push_back({q.vertices[0].x + 0.5f, q.vertices[0].y + 0.5f, 0.0f, 0.0f});
        ASSERT_EQ(ghosts.size(), 2u) << "red, then its glow";
        EXPECT_FLOAT_EQ(ghosts[0].x, c.x) << c.slots << " slots, rotation " << c.rotation;
        EXPECT_FLOAT_EQ(ghosts[0].y, c.y) << c.slots << " slots, rotation " << c.rotation;
        EXPECT_EQ(IndicesOf(cell).size(), c.cells);
    }
}

// A refused object is drawn on the tile it was tried on, its red cells on the footprint's tiles, wherever in
// that tile the pointer is: a 2 x 2 object pushed against a wall, whose back tiles would stand on the wall,
// shows them there, not shifted off the grid as if it stood on the free floor beside the wall.
TEST_F(HudTest, ARefusedGhostStandsOnTheTilesItWasTriedOn) {
    LayOutStreet(L(), {"WWWWWW", "WWWWWW", "......", "......", "......", "......"});
    const int32_t cell = Use(GetServices().sprites.defaultFloor[3], "default_floor04");
    const int32_t sprite = World().AddSprite("ghost", 58, 60, 0, 0, {64, 64});
    const int32_t type = AddType({.width = 2, .depth = 2, .slots = -1});
    for (int32_t r = 0; r < 4; ++r) Type(type)->sprites_[r] = sprite;
    L().SelectDeviceTool(type);
    const D3DXVECTOR3 tile = L().TileToWorld(2, 2);  // its back tiles lie on the wall's rows
    // Pointer offsets inside the tile, including one at the centre, all expect the same ghost
    // position and four red cells.
    for (const auto [dx, dy] : {std::pair{0, 0}, {6, 5}, {-8, -4}, {10, -6}}) {
        L().SetMousePosition(static_cast<int32_t>(tile.x) + dx, static_cast<int32_t>(tile.y) + dy);
        L().InvalidatePlacementPreview();
        L().UpdatePlacementPreview();
        Frame();
        ASSERT_EQ(L().HasDeviceToolTarget(), 0) << "refused";
        std::vector<float> xs, ys;
        for (const auto& q : World().Quads())
            if (q.texture == World().SpriteSheet(sprite)->GetD3DTexture()) {
                xs.push_back(q.vertices[0].x + 0.5f);
                ys.push_back(q.vertices[0].y + 0.5f);
            }
        ASSERT_FALSE(xs.empty()) << dx << "," << dy;
        EXPECT_FLOAT_EQ(xs[0], tile.x) << "pointer off the centre by " << dx << "," << dy;
        // The ghost's top is the tile's y less the sprite's 60 px height plus 18.
        EXPECT_FLOAT_EQ(ys[0], tile.y - 60.0f + 18.0f) << "pointer off the centre by " << dx << "," << dy;
        EXPECT_EQ(IndicesOf(cell).size(), 4u);
    }
}

// Over the HUD a click goes to the button or the panel there, not to the tool: a refused object is not drawn
// there, over the buttons, as if the click would try it. Off the HUD's pictures it shows again.
TEST_F(HudTest, ARefusedGhostIsNotDrawnWhereAClickGoesToTheHud) {
    const int32_t sprite = World().AddSprite("ghost", 58, 60, 0, 0, {64, 64});
    const int32_t type = AddType({.slots = -1, .floorObject = 1});
    for (int32_t r = 0; r < 4; ++r) Type(type)->sprites_[r] = sprite;
    // The loaded picture gives the lower panel a hit area of x 0..299, y 360..459.
    World().AddPicture("menu_panel01.bmp", 300, 100)->Load();  // the lower panel: x 0..299, y 360..459
    World().AddPicture("button.bmp", 40, 40)->Load();
    HudButton* fast = L().GetHudButton(5);
    fast->x = 700.0f, fast->y = 500.0f, fast->width = fast->height = 40.0f;
    fast->hoverTexture = World().textures.FindTexture("button.bmp");
    // One goal: its plate stands at the right edge, x 684..799, y 211..266.
    Use(GetServices().sprites.menuTargetBack01, "menu_target_back01.png", 116, 56);
    // One goal, so the goal list draws its plate at the right edge.
    auto goal = std::make_unique<LevelGoal>();
    goal->kind = 5;
    goal->count = 1;
    L().GetScenario()->goals_.push_back(std::move(goal));
    struct Case {
        const char* where;
        int32_t x, y;
        bool drawn;
    };
    const Case kCases[] = {
        {"over the street", 400, 200, true},
        {"over the lower panel", 100, 400, false},
        {"beside the lower panel's picture", 400, 400, true},
        {"over a HUD button", 720, 520, false},
        {"over the goal list", 742, 239, false},
        {"above the goal list", 742, 200, true},
    };
    // There is no street, so every aim is refused. Only whether the pointer is over a HUD picture
    // decides if the ghost appears.
    L().SelectFloorTool(type);  // no street: every tile is refused
    for (const Case& c : kCases) {
        L().SetMousePosition(c.x, c.y);
        Frame();
        size_t ghosts = 0;
        for (const auto& q : World().Quads())
            if (q.texture == World().SpriteSheet(sprite)->GetD3DTexture()) ++ghosts;
        EXPECT_EQ(ghosts != 0, c.drawn) << c.where;
    }
}

// The preview stands in the place of the objects under it, but one that the notice names as in the way is
// still drawn there, over the preview and see-through, so that the player sees what the notice means.
TEST_F(HudTest, WhatTheNoticeNamesAsInTheWayIsDrawnOverThePreview) {
    LayOutStreet(L(), std::vector<std::string>(10, "......"));
    const int32_t shelfSprite = World().AddSprite("shelf", 40, 60, 0, 0, {64, 64});
    const int32_t toolSprite = World().AddSprite("tool", 40, 60, 0, 0, {64, 64});
    const int32_t shelfType = AddType({.slots = -1});
    const int32_t toolType = AddType({.slots = -1});
    for (int32_t r = 0; r < 4; ++r) {
        Type(shelfType)->sprites_[r] = Type(shelfType)->sprites_[ObjectType::kStillSlot + r] = shelfSprite;
        Type(toolType)->sprites_[r] = Type(toolType)->sprites_[ObjectType::kStillSlot + r] = toolSprite;
    }
    // The shelf stands on the tile the tool then aims at, so the preview covers it.
    const int32_t shelf = L().PlaceDevice(2, 4, shelfType);
    ASSERT_GE(shelf, 0);
    L().SelectDeviceTool(toolType);
    const D3DXVECTOR3 at = L().TileToWorld(2, 4);
    L().SetMousePosition(static_cast<int32_t>(at.x), static_cast<int32_t>(at.y));
    L().InvalidatePlacementPreview();
    L().UpdatePlacementPreview();
    ASSERT_EQ(L().HasDeviceToolTarget(), 1);
    const auto indices = [&](int32_t sprite) {
        std::vector<size_t> out;
        const auto quads = World().Quads();
        for (size_t i = 0; i < quads.size(); ++i)
            if (quads[i].texture == World().SpriteSheet(sprite)->GetD3DTexture()) out.push_back(i);
        return out;
    };
    Frame();
    EXPECT_TRUE(indices(shelfSprite).empty()) << "nothing named yet: the preview takes its place";
    // Naming the shelf as in the way makes it appear after the last preview quad, with an alpha
    // strictly between 0 and 255.
    LevelTestAccess(L()).SetBlockingShown({shelf}, 1.0f);
    Frame();
    const std::vector<size_t> preview = indices(toolSprite), named = indices(shelfSprite);
    ASSERT_FALSE(preview.empty());
    ASSERT_FALSE(named.empty()) << "the object named in the way is shown";
    EXPECT_GT(named.front(), preview.back()) << "over the preview";
    const uint32_t alpha = World().Quads()[named.front()].vertices[0].colour >> 24;
    EXPECT_GT(alpha, 0u);
    EXPECT_LT(alpha, 255u) << "see-through";
}

// An object standing over a tile with a placement highlight is drawn see-through in every frame while the
// highlight is there, and solid again in the first frame after it goes; and what a frame knew of the
// highlights is not held past it: asked between frames, the street answers from its tiles.
TEST_F(HudTest, AnObjectOverAHighlightedTileIsSeeThroughWhileTheHighlightLasts) {
    // The shelf's alpha is checked across frames while the tile's highlight flag is turned on and
    // off.
    LayOutStreet(L(), std::vector<std::string>(10, "......"));
    const int32_t shelfSprite = World().AddSprite("shelf", 40, 60, 0, 0, {64, 64});
    const int32_t shelfType = AddType({.slots = -1});
    for (int32_t r = 0; r < 4; ++r)
        Type(shelfType)->sprites_[r] = Type(shelfType)->sprites_[ObjectType::kStillSlot + r] = shelfSprite;
    ASSERT_GE(L().PlaceDevice(2, 4, shelfType), 0);
    L().InvalidatePlacementPreview();
    L().UpdatePlacementPreview();  // the painter's order, with no tool: no highlight
    const auto shelfAlpha = [&] {
        Frame();
        for (const auto& q : World().Quads())
            if (q.texture == World().SpriteSheet(shelfSprite)->GetD3DTexture())
                return q.vertices[0].colour >> 24;
        ADD_FAILURE() << "the shelf is not drawn";
        return 0u;
    };
    const FloorTile* tile = L().TileAt(2, 4);
    // The shelf sprite's box as the test places it: 58 x 80 starting 29 px left of the tile's
    // point and 62 px above it. The footprint query uses it between frames.
    const int32_t sx = static_cast<int32_t>(tile->position_.x) - 29;
    const int32_t sy = static_cast<int32_t>(tile->position_.y) + 18 - 80;
    EXPECT_EQ(shelfAlpha(), 255u) << "nothing highlighted";
    L().TileAt(2, 4)->placementHighlight_ = 1;
    // Asked right after the flag is set, before any frame, the answer comes from the tile itself.
    EXPECT_EQ(L().IsSpriteOverFootprint(2, 4, 1, 1, sx, sy, 58, 80), 1) << "between frames";
    EXPECT_LT(shelfAlpha(), 255u) << "the first frame with the highlight";
    EXPECT_LT(shelfAlpha(), 255u) << "and the next";
    L().TileAt(2, 4)->placementHighlight_ = 0;
    EXPECT_EQ(shelfAlpha(), 255u) << "the highlight gone";
    L().TileAt(2, 4)->placementHighlight_ = 1;
    // Set again after a frame without it, the answer still follows the tile, so no frame's
    // knowledge is kept.
    EXPECT_EQ(L().IsSpriteOverFootprint(2, 4, 1, 1, sx, sy, 58, 80), 1) << "after a frame without one";
}

// A selection naming a device or customer that is not found is cleared to -1 before the panel is
// chosen. Ids 100 past the real ones stand for gone entries, so no selection panel is drawn for
// them.
TEST_F(HudTest, SelectionThatIsGoneIsDroppedBeforeThePanelIsChosen) {
    const int32_t panel = Use(GetServices().sprites.menuSelPanel01, "menu_sel_panel01");
    LayOutStreet(L(), {"...", "...", "..."});
    PlacedObject* shelf = PlaceDevice(L(), AddType({}), 1, 1, 1, 1);
    auto customer = std::make_unique<Customer>();
    customer->id_ = L().NewCustomerId();
    const int32_t shopper = customer->id_;
    L().AppendCustomer(std::move(customer));
    struct Case {
        const char* label;
        int32_t device, customer;  // the selection
        size_t panels;             // selection panels drawn: 1 for a selection that exists, else the build menu
    };
    const Case kCases[] = {
        {"device", shelf->id_, -1, 1},
        {"device gone", shelf->id_ + 100, -1, 0},
        {"customer", -1, shopper, 1},
        {"customer who left", -1, shopper + 100, 0},
    };
    for (const Case& c : kCases) {
        L().SetSelectedDevice(c.device);
        L().SetSelectedCustomer(c.customer);
        Frame();
        EXPECT_EQ(IndicesOf(panel).size(), c.panels) << c.label;
        EXPECT_EQ(L().GetSelectedDeviceId(), c.panels ? c.device : -1) << c.label;
        EXPECT_EQ(L().GetSelectedCustomerId(), c.panels ? c.customer : -1) << c.label;
    }
}

// The border picture is painted around the floor, covering the middle tile's point. 150 px to its
// right, the base colour is left alone.
TEST_F(BackgroundTest, BorderPiecesFrameTheShopFloor) {
    Use(GetServices().sprites.back[1], "back02.jpg", 800, 600);
    Use(GetServices().sprites.fieldBorder02, "field_border_02.png", 77, 51);
    World().device.images["field_border_02.png"] = SolidImage(77, 51, {0, 0, 200});
    LayOutStreet(L(), {"...", "...", "..."});
    // Unlike StreetTexture, no caps are set here, and the texture is added with different flags.
    const int32_t id =
        World().textures.AddTexture("BackgroundTexture01", 0, -1, nullptr, 0, 800, 600, nullptr, 0, 0, 0, 0);
    Texture* t = World().textures.GetTexture(id);
    ASSERT_EQ(t->Load(), 0);
    ASSERT_EQ(L().RenderBackgroundTexture(t), 0);
    const D3DXVECTOR3 centre = L().TileToWorld(1, 1);
    const int x = static_cast<int>(centre.x), y = static_cast<int>(centre.y);
    // 0xFF0000C8 is the solid 0, 0, 200 border image as opaque ARGB.
    EXPECT_TRUE(Near(At(t, x, y), 0xFF0000C8u)) << std::hex << At(t, x, y) << " under a border tile";
    EXPECT_EQ(At(t, x + 150, y), kBase) << "away from the shop";
}

}  // namespace
