// What a customer queues and where the mouse finds it: poses drawn on the street or inside an object, the
// bags behind or over the body, the mood bar's fill and the body's anger tint, and the hit order of the
// bubble, the bar, the bags and the body.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/character_type.h"
#include "game/stored_sprite_ids.h"
#include "level/level_test_access.h"
#include "level/shop_test_support.h"
#include "world/customer.h"
#include "world/placed_object.h"

namespace {

// The customer stands at (200, 200). Each sprite has its own size, so Sized can tell the quads
// apart by size alone.
constexpr float kX = 200.0f, kY = 200.0f;
constexpr int32_t kBodyW = 20, kBodyH = 30;
constexpr int32_t kBarW = 40, kBarH = 8, kFillW = 30, kPanelW = 30, kPanelH = 20;

struct Box {
    // Left and top edge, then width and height.
    float x, y, w, h;
};

Box BoxOf(const TexturedQuad& q) {
    // Takes the bounds over the four vertices, so the box is right for any vertex order.
    float x0 = q.vertices[0].x, x1 = x0, y0 = q.vertices[0].y, y1 = y0;
    for (const QuadVertex& v : q.vertices) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    // The queue shifts quads by half a pixel onto the texel centres.
    return Box{x0 + 0.5f, y0 + 0.5f, x1 - x0, y1 - y0};
}

class CustomerDrawTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        LayOutStreet(L(), {"D.....", "......", "......", "......"});
        // Every pose and direction uses this 20 by 30 body, so any drawn body has the same size.
        body_ = World().AddSprite("body", kBodyW, kBodyH, 0, 0);
        auto type = std::make_unique<CharacterType>();
        // With a maximum of 100 the mood is a percentage, and the 30-pixel fill is 30 × mood / 100
        // wide.
        type->maximumMood_ = 100.0f;
        for (int32_t& s : type->sprites_) s = body_;
        data_.GetCatalog().characterTypes_.push_back(std::move(type));
        GetServices().sprites.smallFace = {Picture("face1", 10, 10), Picture("face2", 10, 10), Picture("face3", 10, 10)};
        GetServices().sprites.bar01Back = Picture("bar_back", kBarW, kBarH);
        GetServices().sprites.bar01 = Picture("bar", kFillW, kBarH);
        GetServices().sprites.wantPanel01 = Picture("panel", kPanelW, kPanelH);
        GetServices().sprites.shadow01 = Picture("shadow", 17, 17);
        // The bag picture is 52 by 40 inside a 64 by 64 texture; the quads take the 52 by 40 size.
        const int32_t bag = World().AddSprite("bag", 52, 40, 0, 0, {64, 64});
        GetServices().sprites.bag.fill(bag);
        customer_ = std::make_unique<Customer>();
        // Id 7 is what the hit-test cases expect the level to report.
        customer_->id_ = 7;
        // The character type just pushed is the last one in the catalogue.
        customer_->characterType_ = data_.GetCharacterTypeCount() - 1;
        // Fully present, so it is drawn and hit-tested. The invisible hit case sets this to 0.
        customer_->presenceFade_ = 1.0f;
        customer_->mood_ = 80.0f;
        customer_->position_ = D3DXVECTOR3(kX, kY, 0.0f);
        // Drops the quads queued while setting up, so each test sees only its own.
        World().ClearQuads();
    }
    void TearDown() override {
        // Every sprite id set in SetUp goes back to -1, so later fixtures do not see this test's
        // pictures.
        customer_.reset();
        GetServices().sprites.smallFace.fill(-1);
        GetServices().sprites.bar01Back = GetServices().sprites.bar01 = GetServices().sprites.wantPanel01 = GetServices().sprites.shadow01 = -1;
        GetServices().sprites.bag.fill(-1);
        ShopTest::TearDown();
    }
    int32_t Picture(const std::string& name, int32_t w, int32_t h) {
        World().AddPicture(name, w, h);
        return World().textures.FindTexture(name.c_str());
    }
    IDirect3DDevice8* Device() { return reinterpret_cast<IDirect3DDevice8*>(&device_); }
    // The quads of one fresh drawing of the customer on the street.
    std::vector<TexturedQuad> DrawOnStreet() {
        World().ClearQuads();
        // A customer draws only once per frame, so the flag is cleared before each fresh drawing.
        customer_->drawnThisFrame_ = 0;
        customer_->Render(0, Device());
        return World().Quads();
    }
    // Indexes of the quads of a given size.
    static std::vector<size_t> Sized(const std::vector<TexturedQuad>& quads, float w, float h) {
        std::vector<size_t> out;
        for (size_t i = 0; i < quads.size(); ++i) {
            const Box b = BoxOf(quads[i]);
            if (b.w == w && b.h == h) out.push_back(i);
        }
        return out;
    }

    int32_t device_ = 0;
    int32_t body_ = -1;
    std::unique_ptr<Customer> customer_;
};

TEST_F(CustomerDrawTest, PosesInsideAnObjectAreDrawnOnlyByTheObject) {
    struct Case {
        int32_t pose;
        bool inObject;
        bool drawn;
        float bodyLeft = 0.0f, bodyTop = 0.0f;  // direction 0
    };
    // Street: left = x - 10 - 2, top = y - 30 + 10 + 1. Seated adds (2, 15), lying (2, 14).
    const Case kCases[] = {
        {.pose = -1, .inObject = false, .drawn = true, .bodyLeft = 188.0f, .bodyTop = 181.0f},
        {.pose = 0, .inObject = false, .drawn = true, .bodyLeft = 188.0f, .bodyTop = 181.0f},
        {.pose = 1, .inObject = false, .drawn = false},
        {.pose = 7, .inObject = false, .drawn = false},
        {.pose = 0, .inObject = true, .drawn = false},
        {.pose = 1, .inObject = true, .drawn = true, .bodyLeft = 190.0f, .bodyTop = 196.0f},
        {.pose = 7, .inObject = true, .drawn = true, .bodyLeft = 190.0f, .bodyTop = 195.0f},
    };
    // Pose -1 and pose 0 draw only on the street; poses 1 and 7 draw only from inside an object,
    // each offset by its seat or bed point.
    for (const Case& c : kCases) {
        customer_->actionPose_ = c.pose;
        customer_->drawnThisFrame_ = 0;
        World().ClearQuads();
        if (c.inObject)
            customer_->RenderInObject(kX, kY, 0.0f, 0, Device());
        else
            customer_->Render(0, Device());
        const std::vector<TexturedQuad> quads = World().Quads();
        const std::vector<size_t> bodies = Sized(quads, kBodyW, kBodyH);
        ASSERT_EQ(bodies.size(), c.drawn ? 1u : 0u) << "pose " << c.pose << " in object " << c.inObject;
        EXPECT_EQ(customer_->drawnThisFrame_, c.drawn ? 1 : 0);
        if (!c.drawn) continue;
        const Box b = BoxOf(quads[bodies[0]]);
        EXPECT_FLOAT_EQ(b.x, c.bodyLeft) << "pose " << c.pose;
        EXPECT_FLOAT_EQ(b.y, c.bodyTop) << "pose " << c.pose;
        // Now that the customer is marked drawn, neither path may queue it again until the flag is
        // cleared.
        World().ClearQuads();
        customer_->Render(0, Device());
        customer_->RenderInObject(kX, kY, 0.0f, 0, Device());
        EXPECT_TRUE(World().Quads().empty()) << "drawn once per frame";
    }
}

TEST_F(CustomerDrawTest, BagsGoBehindABodyFacingRightAndOverOneFacingLeft) {
    // Only bag slot 1 has an opacity, so exactly one bag quad is expected.
    customer_->itemAlpha_[1] = 1.0f;
    for (int32_t direction = 0; direction < 4; ++direction) {
        customer_->direction_ = direction;
        const std::vector<TexturedQuad> quads = DrawOnStreet();
        const std::vector<size_t> bags = Sized(quads, 52.0f, 40.0f);
        const std::vector<size_t> bodies = Sized(quads, kBodyW, kBodyH);
        ASSERT_EQ(bags.size(), 1u) << "only the bag with an opacity";
        ASSERT_EQ(bodies.size(), 1u);
        // Directions 0 and 1 queue the bag before the body, so it lies behind; directions 2 and 3
        // queue it after, so it lies over.
        EXPECT_EQ(bags[0] < bodies[0], direction < 2) << "direction " << direction;
    }
    // Every bag picture is unset, so the bag has no quad even with its opacity.
    GetServices().sprites.bag.fill(-1);
    EXPECT_TRUE(Sized(DrawOnStreet(), 52.0f, 40.0f).empty()) << "a missing bag picture queues nothing";
}

TEST_F(CustomerDrawTest, TheMoodBarFillsWithTheMoodAndAngerReddensTheBody) {
    struct Case {
        float mood;
        float angerPulse;
        float fillWidth;
        uint32_t bodyRgb;
    };
    // A fill of 30 × 50 / 100 = 15 and 30 × 20 / 100 = 6. A pulse of 3 tints like a pulse of 1, so
    // the pulse is capped at 1.
    const Case kCases[] = {
        {.mood = 100.0f, .angerPulse = 0.0f, .fillWidth = 30.0f, .bodyRgb = 0xFFFFFF},
        {.mood = 50.0f, .angerPulse = 0.5f, .fillWidth = 15.0f, .bodyRgb = 0xFFBFBF},
        {.mood = 5.0f, .angerPulse = 1.0f, .fillWidth = 2.0f, .bodyRgb = 0xFF7F7F},  // 1.5 rounds up
        {.mood = 20.0f, .angerPulse = 3.0f, .fillWidth = 6.0f, .bodyRgb = 0xFF7F7F},
    };
    for (const Case& c : kCases) {
        customer_->mood_ = c.mood;
        customer_->angerPulse_ = c.angerPulse;
        const std::vector<TexturedQuad> quads = DrawOnStreet();
        // Bar at (nearest(200 - 1 - 20), nearest(180 - 8 + 11)); the fill 13 further right.
        bool fillFound = false;
        for (const TexturedQuad& q : quads) {
            const Box b = BoxOf(q);
            // The fill is found by its place and by the bar's height, since its width is what
            // varies.
            if (b.x == 192.0f && b.y == 183.0f && b.h == kBarH) {
                fillFound = true;
                EXPECT_FLOAT_EQ(b.w, c.fillWidth) << "mood " << c.mood;
            }
        }
        EXPECT_TRUE(fillFound) << "mood " << c.mood;
        const std::vector<size_t> bodies = Sized(quads, kBodyW, kBodyH);
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(quads[bodies[0]].vertices[0].colour & 0xFFFFFFu, c.bodyRgb) << "anger " << c.angerPulse;
    }
}

TEST_F(CustomerDrawTest, TheMouseFindsTheBubbleBarBagsAndBodyInThatOrder) {
    // Panel 185..215 x 166..186, bar 179..219 x 183..191, bag box 187..239 x 219..259, body 188..208 x
    // 181..211 (direction 0).
    struct Case {
        const char* what;
        int32_t mouseX, mouseY;
        float alpha;
        int32_t pose;
        int32_t showBubble;
        int32_t hovered, candidate, bubbleHovered;
    };
    // A fading bubble (showBubble 0) still marks bubbleHovered but gives no hover id, so the bar
    // under it can still take the hover. Only the shown bubble sets the candidate. The bar's right
    // edge at 219 is outside.
    const Case kCases[] = {
        {"bubble", 210, 170, 1.0f, -1, 1, 7, 7, 1},
        {"fading bubble", 210, 170, 1.0f, -1, 0, -1, -1, 1},
        {"fading bubble over the bar", 200, 184, 1.0f, -1, 0, 7, -1, 1},
        {"bar", 181, 185, 1.0f, -1, 1, 7, -1, 0},
        {"bar's right edge", 219, 185, 1.0f, -1, 1, -1, -1, 0},
        {"bag", 230, 250, 1.0f, -1, 1, 7, -1, 0},
        {"body", 198, 200, 1.0f, -1, 1, 7, -1, 0},
        {"nothing", 50, 50, 1.0f, -1, 1, -1, -1, 0},
        {"invisible", 198, 200, 0.0f, -1, 1, -1, -1, 0},
        {"seated: only its object tests it", 198, 200, 1.0f, 1, 1, -1, -1, 0},
    };
    for (const Case& c : kCases) {
        customer_->presenceFade_ = c.alpha;
        customer_->actionPose_ = c.pose;
        customer_->bubbleAlpha_ = 1.0f;
        customer_->showBubble_ = c.showBubble;
        customer_->bubbleHovered_ = 0;
        customer_->itemAlpha_[0] = 1.0f;
        // HitTest only sets the hover, so each case starts from -1.
        L().SetHoveredCustomer(-1);
        L().SetHoverCustomerCandidate(-1);
        L().SetMousePosition(c.mouseX, c.mouseY);
        customer_->HitTest();
        EXPECT_EQ(L().GetHoveredCustomerId(), c.hovered) << c.what;
        EXPECT_EQ(L().GetHoverCustomerCandidate(), c.candidate) << c.what;
        EXPECT_EQ(customer_->bubbleHovered_, c.bubbleHovered) << c.what;
    }
    // Seated, the street hit test skips the body, and only the in-object test at the object's
    // point finds it.
    customer_->actionPose_ = 1;
    L().SetHoveredCustomer(-1);
    L().SetMousePosition(200, 215);  // the body moved by the seated point offset (2, 15)
    customer_->HitTestInObject(kX, kY, 0.0f);
    EXPECT_EQ(L().GetHoveredCustomerId(), 7);
}

TEST_F(CustomerDrawTest, TheBubbleFadesWithTheCalmAndShowsTheBuildClockOfTheWantedType) {
    // The clock is 36 by 41 and is drawn at 0.75 scale, 27 by 30.75, which is the size looked for
    // below.
    GetServices().sprites.clockBuild01 = World().AddSprite("clock", 36, 41, 0, 0, {64, 64});
    const int32_t wanted = AddType({.category = 1});
    Type(wanted)->sprites_[0] = World().AddSprite("wanted", 12, 12, 0, 0);
    PlacedObject* device = PlaceDevice(L(), wanted, 4, 2, 1, 1);
    // The device stays unbuilt, so the bubble shows this type with the build clock.
    device->built_ = 0;  // keeps the wanted type in the bubble and shows the build clock
    LevelTestAccess(L()).SetPlacedCount(1, 1);
    customer_->bubbleCategory_ = 1;
    customer_->bubbleTypeIndex_ = wanted;
    struct Case {
        const char* what;
        float bubbleAlpha, calmFade;
        bool sellHover;  // the sell tool over an object dims every customer but the selected one
        float panelAlpha, bodyAlpha;
    };
    // A calm fade of 0 leaves the panel at a quarter alpha. The sell tool over another object dims
    // the panel and body to 0.4.
    const Case kCases[] = {
        {"shown", 1.0f, 1.0f, false, 1.0f, 1.0f},
        {"another customer holds the focus", 1.0f, 0.0f, false, 0.25f, 1.0f},
        {"fading in", 0.5f, 1.0f, false, 0.5f, 1.0f},
        {"sell tool", 1.0f, 1.0f, true, 0.4f, 0.4f},
        {"hidden", 0.0f, 1.0f, false, 0.0f, 1.0f},
    };
    for (const Case& c : kCases) {
        customer_->bubbleAlpha_ = c.bubbleAlpha;
        customer_->calmFade_ = c.calmFade;
        LevelTestAccess(L()).SetSellTool(c.sellHover ? 1 : 0);
        L().SetHoveredDevice(c.sellHover ? device->id_ : -1);
        const std::vector<TexturedQuad> quads = DrawOnStreet();
        // A missing quad counts as alpha 0, which the hidden case expects for its panel.
        const auto alphaOf = [&](const std::vector<size_t>& found) {
            return found.empty() ? 0.0f
                                 : static_cast<float>(quads[found[0]].vertices[0].colour >> 24) / 255.0f;
        };
        const std::vector<size_t> panels = Sized(quads, kPanelW, kPanelH);
        EXPECT_EQ(panels.size(), c.bubbleAlpha > 0.0f ? 1u : 0u) << c.what;
        EXPECT_NEAR(alphaOf(panels), c.panelAlpha, 1.0f / 255.0f) << c.what;
        EXPECT_NEAR(alphaOf(Sized(quads, kBodyW, kBodyH)), c.bodyAlpha, 1.0f / 255.0f) << c.what;
        const std::vector<size_t> clocks = Sized(quads, 27.0f, 30.75f);
        ASSERT_EQ(clocks.size(), c.bubbleAlpha > 0.0f ? 1u : 0u) << c.what;
        if (clocks.empty()) continue;
        const Box clock = BoxOf(quads[clocks[0]]);
        // The panel spans 185..215 by 166..186, so its centre is (200, 176), where the clock must
        // be centred.
        EXPECT_FLOAT_EQ(clock.x + clock.w / 2.0f, 200.0f) << "centred on the panel";
        EXPECT_FLOAT_EQ(clock.y + clock.h / 2.0f, 176.0f) << "centred on the panel";
    }
    // The sell tool and the clock sprite go back to their defaults, so later tests see neither.
    LevelTestAccess(L()).SetSellTool(0);
    GetServices().sprites.clockBuild01 = -1;
}

}  // namespace
