/*
 * Tests the build menu that BuildCatalogTabs makes from the catalogue roots and the scenario's
 * build-menu lists. It covers the tab places and which tabs each campaign level enables, the
 * leaves picked from a list, the two-row icon grid that HUD buttons 6 and 7 scroll, and the border
 * codes that join neighbours of one key. It also covers clicks that pick a tool or open a colour
 * panel, the hover fades and tab tooltips, what Render queues, and the clicks a waiting tutorial
 * step refuses. Each test adds types with AddIconType, roots with AddRoot and lists with SetLists
 * or ListAll, then calls BuildCatalogTabs before Root reads the built nodes. SetUp saves and
 * zeroes the level, free-play and review globals, and TearDown restores them.
 */
#include "world/build_menu_node.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/cue_ids.h"
#include "base/text_list_entry.h"
#include "game/catalog_node.h"
#include "game/palettes.h"
#include "game/stored_sprite_ids.h"
#include "level/catalog_badge.h"
#include "level/catalog_icon_draw.h"
#include "level/shop_test_support.h"
#include "text_table_bytes.h"
#include "world/tutorial_queue.h"
#include "world/tutorial_step.h"

namespace {

// The tests read Button(6) and Button(7) as the scroll controls, so this count must stay above 7.
constexpr int32_t kHudButtons = 9;

class BuildMenuTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The three globals are saved because some tests set g_currentLevel, and TearDown must put
        // back what the next fixture expects.
        savedLevel_ = g_currentLevel, savedFree_ = g_freePlayMode, savedReview_ = g_reviewMode;
        // Level 0 of the campaign enables every tab, which the tab test relies on before it
        // switches to level 1.
        g_currentLevel = 0, g_freePlayMode = 0, g_reviewMode = 0;
        // The types priced 5000 in the tests cost more than this, so Update marks them
        // unavailable.
        L().SetStartMoney(1000.0f);
        // The buttons must exist before BuildCatalogTabs, which sets their shown and enabled
        // flags.
        for (int32_t i = 0; i < kHudButtons; ++i) L().AddHudButton();
        tab_ = Picture("tab", 152, 50);
        icon_ = Picture("icon", 50, 46);
        iconH_ = Picture("icon_h", 50, 46);
        iconE_ = Picture("icon_e", 50, 46);
        iconC_ = Picture("icon_c", 50, 46);
        LoadTexts();
    }
    void TearDown() override {
        g_currentLevel = savedLevel_, g_freePlayMode = savedFree_, g_reviewMode = savedReview_;
        ShopTest::TearDown();
    }

    // Registers a picture and returns its texture index, the value that sprite slots and service
    // fields hold.
    int32_t Picture(const std::string& name, int w, int h) {
        World().AddPicture(name, w, h);
        return World().textures.FindTexture(name.c_str());
    }
    void LoadTexts() {
        World().texts.Load(
            TextTableBytes({{48, "too dear"}},
                           {{14, {"tab line"}}, {15, {"tab line"}}, {16, {"tab line"}}, {17, {"tab line"}}}));
    }

    // A type with the test's icons.
    int32_t AddIconType(TypeSpec spec, bool colourable = false, int32_t requiredLevel = 0) {
        // All four icon slots share the fixture's icons, so every leaf draws the same-sized quads
        // whatever its state.
        const int32_t id = AddType(spec);
        ObjectType* type = Type(id);
        type->sprites_[ObjectType::kPictureSlot] = icon_;
        type->sprites_[ObjectType::kPictureHSlot] = iconH_;
        type->sprites_[ObjectType::kPictureESlot] = iconE_;
        type->sprites_[ObjectType::kPictureCSlot] = iconC_;
        // A colourable type opens its colour panel on click instead of only choosing the tool.
        type->colourable_ = colourable ? 1 : 0;
        // Cleared here so that one swatch case can set it and switch the panel to the other
        // palette.
        type->floorCovering_ = 0;
        // A required level above the current one keeps the type out of the menu, as the listing
        // test checks with 5 at level 0.
        type->requiredLevel_ = requiredLevel;
        return id;
    }
    // A catalogue root whose children offer the given types (key k for child k unless given).
    CatalogNode& AddRoot(const std::vector<int32_t>& types, const std::vector<int32_t>& keys = {}) {
        // A root has no parent; its children point back to it, so the built leaves can be checked
        // for parent_ and depth_.
        auto root = std::make_unique<CatalogNode>(nullptr);
        root->picture_ = root->pictureP_ = root->pictureE_ = root->pictureBack_ = tab_;
        for (size_t k = 0; k < types.size(); ++k) {
            auto child = std::make_unique<CatalogNode>(root.get());
            child->objectType_ = types[k];
            // By default the key equals the child's index, so the list ids 0 .. n - 1 name every
            // child; the border cases pass shared keys instead.
            child->key_ = k < keys.size() ? keys[k] : static_cast<int32_t>(k);
            root->children_.push_back(std::move(child));
        }
        // The catalogue now owns the root. The returned reference stays valid when roots_ grows
        // because only the pointer moves.
        data_.GetCatalog().roots_.push_back(std::move(root));
        return *data_.GetCatalog().roots_.back();
    }
    // The scenario's build-menu lists.
    void SetLists(const std::vector<std::vector<int32_t>>& lists) {
        // List i belongs to root i. Its ids pick the children to show, in the list's order.
        auto& out = L().GetScenario()->buildMenuLists_;
        // Cleared so that a second call, as in the swatch loop, replaces the lists instead of
        // adding to them.
        out.clear();
        for (const auto& ids : lists) {
            out.push_back(std::make_unique<LevelIdList>());
            out.back()->ids = ids;
        }
    }
    // The ids 0 .. n - 1 for every root.
    void ListAll(const std::vector<int32_t>& counts) {
        std::vector<std::vector<int32_t>> lists;
        for (int32_t n : counts) {
            lists.emplace_back();
            for (int32_t k = 0; k < n; ++k) lists.back().push_back(k);
        }
        SetLists(lists);
    }
    // One root of n plain device types, built and open.
    BuildMenuNode& MakeOpenRoot(int32_t n) {
        // Every child gets its own plain type, so no two leaves share a key or a border group.
        std::vector<int32_t> types;
        for (int32_t k = 0; k < n; ++k) types.push_back(AddIconType({}));
        AddRoot(types);
        ListAll({n});
        L().BuildCatalogTabs();
        return Root(0);
    }
    // Indexes the built roots without a bounds check, so it is only valid for i below the number
    // of roots BuildCatalogTabs made.
    BuildMenuNode& Root(int32_t i) { return *L().BuildMenuRoots()[static_cast<size_t>(i)]; }
    HudButton& Button(int32_t i) { return *L().GetHudButton(i); }
    // A point on the icon of a leaf.
    static int32_t IconX(const BuildMenuNode& leaf) { return static_cast<int32_t>(leaf.position_.x) + 10; }
    // Ten pixels in from the corner lands inside the 50 by 46 icon.
    static int32_t IconY(const BuildMenuNode& leaf) { return static_cast<int32_t>(leaf.position_.y) + 10; }

    int32_t savedLevel_ = 0, savedFree_ = 0, savedReview_ = 0;
    // Texture ids stay -1 until SetUp registers the pictures.
    int32_t tab_ = -1, icon_ = -1, iconH_ = -1, iconE_ = -1, iconC_ = -1;
};

TEST_F(BuildMenuTest, TabsStandAtTheirPlacesAndTheFirstOpens) {
    const int32_t type = AddIconType({});
    for (int32_t i = 0; i < 4; ++i) AddRoot({type});
    ListAll({1, 1, 1, 1});
    // This grey is set before the build. The build must drop it, as the red check below shows.
    L().SetPaintColor(0.5f, 0.5f, 0.5f);
    L().BuildCatalogTabs();
    ASSERT_EQ(L().BuildMenuRoots().size(), 4u);
    // The gaps are 113, 118 and 118, so each tab has its own place and not an even step.
    const float xs[] = {163.0f, 276.0f, 394.0f, 512.0f};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(Root(i).position_.x, xs[i]);
        EXPECT_FLOAT_EQ(Root(i).position_.y, 440.0f);
        EXPECT_EQ(Root(i).tabIndex_, i);
        EXPECT_EQ(Root(i).opened_, i == 0 ? 1 : 0);
        EXPECT_EQ(Root(i).enabled_, 1) << "level 0 of the campaign offers every tab";
    }
    EXPECT_FLOAT_EQ(L().GetPlacementColorR(), 1.0f) << "the paint colour is none: the default shows";

    // At level 1 only the first tab stays enabled; the rebuild recomputes enabled_ for each root.
    g_currentLevel = 1;
    L().BuildCatalogTabs();
    EXPECT_EQ(Root(0).enabled_, 1);
    EXPECT_EQ(Root(1).enabled_, 0);
    EXPECT_EQ(Root(3).enabled_, 0);
}

TEST_F(BuildMenuTest, LeavesComeFromTheListedAvailableChildrenOnly) {
    const int32_t cheap = AddIconType({});
    const int32_t later = AddIconType({}, false, 5);
    AddRoot({cheap, later, cheap});
    // 1 is not offered yet, 7 and -1 name no child, 2 and 0 are listed in display order.
    SetLists({{2, 1, 7, -1, 0}});
    // The list {2, 1, 7, -1, 0} keeps only the children 2 and 0. The type of child 1 needs level
    // 5, and 7 and -1 are out of range.
    L().BuildCatalogTabs();
    BuildMenuNode& root = Root(0);
    ASSERT_EQ(root.GetChildCount(), 2);
    EXPECT_EQ(root.GetChild(0)->key_, 2);
    EXPECT_EQ(root.GetChild(1)->key_, 0);
    EXPECT_EQ(root.GetChild(0)->parent_, &root);
    EXPECT_EQ(root.GetChild(0)->depth_, 1);

    // A node given no data refuses to build and reports E_FAIL.
    EXPECT_EQ(BuildMenuNode(0, nullptr).Build(0, nullptr), E_FAIL);
}

TEST_F(BuildMenuTest, IconGridAndScrollWindow) {
    // Nineteen icons need ten columns but only nine are in view, so the last one starts hidden.
    BuildMenuNode& root = MakeOpenRoot(19);
    for (int32_t k = 0; k < 18; ++k) {
        const BuildMenuNode& leaf = *root.GetChild(k);
        EXPECT_EQ(leaf.visible_, 1) << k;
        // The grid is filled column by column, two rows deep. Leaf 5, for example, is column 2,
        // row 1: x = 119 + 106 = 225, y = 495 + 48 = 543.
        EXPECT_FLOAT_EQ(leaf.position_.x, 119.0f + 53.0f * static_cast<float>(k / 2)) << k;
        EXPECT_FLOAT_EQ(leaf.position_.y, 495.0f + 48.0f * static_cast<float>(k % 2)) << k;
        // The card anchor is the icon's top centre (half of the 50-pixel width), raised by 3
        // pixels.
        EXPECT_FLOAT_EQ(leaf.cardAnchor_.x, leaf.position_.x + 25.0f);
        EXPECT_FLOAT_EQ(leaf.cardAnchor_.y, leaf.position_.y - 3.0f);
    }
    EXPECT_EQ(root.GetChild(18)->visible_, 0);
    // Button 6 scrolls back and is disabled at offset 0. Button 7 scrolls on and is enabled while
    // a column is hidden.
    EXPECT_EQ(Button(6).enabled, 0);
    EXPECT_EQ(Button(7).enabled, 1);

    root.ScrollUp();
    EXPECT_EQ(root.scrollOffset_, 0) << "scrolling up at the start stays there";

    // One scroll step moves a whole column, two leaves, so leaf 2 takes column 0 and leaf 18 takes
    // column 8.
    root.ScrollDown();
    EXPECT_EQ(root.scrollOffset_, 2);
    for (int32_t k = 0; k < 19; ++k) EXPECT_EQ(root.GetChild(k)->visible_, k >= 2 ? 1 : 0) << k;
    EXPECT_FLOAT_EQ(root.GetChild(2)->position_.x, 119.0f);
    EXPECT_FLOAT_EQ(root.GetChild(18)->position_.x, 119.0f + 53.0f * 8.0f);
    EXPECT_EQ(Button(6).enabled, 1);
    EXPECT_EQ(Button(7).enabled, 0);

    // With offset 2 the tenth column is the ninth in view, so there is nothing more to show and
    // the offset stays.
    root.ScrollDown();
    EXPECT_EQ(root.scrollOffset_, 2) << "the last column is in view";
}

TEST_F(BuildMenuTest, EighteenIconsNeedNoScrolling) {
    // Eighteen icons fill exactly nine columns, so both scroll buttons are disabled, though button
    // 6 is still shown.
    BuildMenuNode& root = MakeOpenRoot(18);
    for (int32_t k = 0; k < 18; ++k) EXPECT_EQ(root.GetChild(k)->visible_, 1);
    EXPECT_EQ(Button(6).shown, 1);
    EXPECT_EQ(Button(6).enabled, 0);
    EXPECT_EQ(Button(7).enabled, 0);
    root.ScrollDown();
    EXPECT_EQ(root.scrollOffset_, 0);
}

// Border codes of the grid positions 0 (top) and 1 (bottom) of column 0, 2 and 3 of column 1, 4 and 5 of
// column 2, for the keys given.
struct BorderCase {
    // Label used for the test output and failure messages.
    const char* what;
    // Keys in grid order: the even indexes are the top row and the odd ones the bottom row.
    std::vector<int32_t> keys;
    // Only the first codes.size() leaves are checked.
    std::vector<int32_t> codes;
};

// Lets gtest print the case by its label instead of dumping the struct's bytes.
void PrintTo(const BorderCase& c, std::ostream* out) {
    *out << c.what;
}

// The build-menu fixture with a BorderCase parameter, so each case gets a fresh SetUp.
class BorderTest : public BuildMenuTest, public testing::WithParamInterface<BorderCase> {};

TEST_P(BorderTest, CodesJoinNeighboursOfTheSameKey) {
    const BorderCase& c = GetParam();
    std::vector<int32_t> types;
    // One type per key. The border code depends only on the keys of the neighbours.
    for (size_t k = 0; k < c.keys.size(); ++k) types.push_back(AddIconType({}));
    AddRoot(types, c.keys);
    ListAll({static_cast<int32_t>(c.keys.size())});
    L().BuildCatalogTabs();
    for (size_t k = 0; k < c.codes.size(); ++k)
        EXPECT_EQ(Root(0).GetChild(static_cast<int32_t>(k))->borderCode_, c.codes[k])
            << c.what << " leaf " << k;
}

// Reading the cases: a lone leaf is 0, and the left and right ends of a row pair are 3 and 1, with
// 5 between them when three wide. A column pair is 4 over 2. In a block the corners are 8
// top-left, 7 bottom-left, 9 top-right and 6 bottom-right, and 10 and 11 are the middle top and
// bottom.
INSTANTIATE_TEST_SUITE_P(
    Groups, BorderTest,
    testing::Values(BorderCase{"pair side by side in the top row", {7, 1, 7, 2}, {3, 0, 1, 0}},
                    BorderCase{"column pair", {7, 7, 1, 2}, {4, 2, 0, 0}},
                    BorderCase{"two by two block", {7, 7, 7, 7}, {8, 7, 9, 6}},
                    BorderCase{"three wide top row", {7, 1, 7, 2, 7, 3}, {3, 0, 5, 0, 1, 0}},
                    BorderCase{"two by three block", {7, 7, 7, 7, 7, 7}, {8, 7, 10, 11, 9, 6}},
                    BorderCase{"nothing shared", {1, 2, 3, 4}, {0, 0, 0, 0}}),
    [](const testing::TestParamInfo<BorderCase>& param) { return "case" + std::to_string(param.index); });

TEST_F(BuildMenuTest, TooDearItemWarnsAndPicksNoTool) {
    const int32_t dear = AddIconType({.price = 5000});
    AddRoot({dear});
    ListAll({1});
    L().BuildCatalogTabs();
    BuildMenuNode& root = Root(0);
    // Update compares each leaf's price with the money (5000 against 1000) and clears available_.
    root.Update(1000);
    BuildMenuNode& leaf = *root.GetChild(0);
    EXPECT_EQ(leaf.available_, 0);
    // Drops the cues raised while building, so only the click's cues are compared.
    World().TakeCues();
    const int32_t effects = L().GetEffectCount();

    // A refused click returns null, leaves the device tool at -1, sounds the forbidden cue and
    // adds one effect.
    EXPECT_EQ(root.OnClick(IconX(leaf), IconY(leaf), 0), nullptr);
    EXPECT_EQ(L().GetDeviceToolType(), -1);
    EXPECT_EQ(World().TakeCueIds(), std::vector<int32_t>{kCueClickForbidden});
    EXPECT_EQ(L().GetEffectCount(), effects + 1) << "the warning text";
    EXPECT_EQ(leaf.selected_, 0);
}

TEST_F(BuildMenuTest, IconClickChoosesTheToolOfItsKind) {
    const int32_t device = AddIconType({.category = 1});
    // Category 14 with slots -1 picks the wall tool when wallCovering is set and the floor tool
    // when floorObject is set; category 1 picks the device tool.
    const int32_t wall = AddIconType({.category = 14, .slots = -1, .wallCovering = 1});
    const int32_t floor = AddIconType({.category = 14, .slots = -1, .floorObject = 1});
    AddRoot({device, wall, floor});
    ListAll({3});
    L().BuildCatalogTabs();
    BuildMenuNode& root = Root(0);
    root.Update(1000);

    struct Case {
        int32_t leaf;
        // A pointer to the Level getter that should report this case's type.
        int32_t (Level::*tool)() const;
        int32_t type;
    };
    const Case cases[] = {{0, &Level::GetDeviceToolType, device},
                          {1, &Level::GetWallToolType, wall},
                          {2, &Level::GetFloorToolType, floor}};
    for (const Case& c : cases) {
        BuildMenuNode& leaf = *root.GetChild(c.leaf);
        World().TakeCues();
        EXPECT_EQ(root.OnClick(IconX(leaf), IconY(leaf), 0), &leaf);
        // Calls the chosen getter on the level through the member pointer.
        EXPECT_EQ((L().*c.tool)(), c.type) << c.leaf;
        EXPECT_EQ(World().TakeCueIds(), std::vector<int32_t>{kCueObjectIconClick});
        EXPECT_EQ(leaf.selected_, 0) << "no colour panel for a plain type";
        EXPECT_EQ(leaf.hovered_, 1);
    }
    // A point far from every icon and tab is not taken.
    EXPECT_EQ(root.OnClick(5, 5, 0), nullptr) << "a miss takes nothing";
}

TEST_F(BuildMenuTest, SwatchRecoloursEveryLeafOfTheType) {
    struct Case {
        bool floorCovering;
        float panelWidth, swatchX;
        int32_t column, row;
        PaletteColour want;
    };
    // The ordinary type uses the bright palette and the floor covering the muted one. Their panels
    // differ in width and in where the swatches start.
    const Case cases[] = {{false, 234.0f, 72.0f, 3, 2, kBrightPalette[17]},
                          {true, 158.0f, 75.0f, 1, 3, kMutedPalette[7]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floorCovering ? "floor covering" : "ordinary type");
        const int32_t paint = AddIconType({}, true);
        const int32_t other = AddIconType({}, true);
        Type(paint)->floorCovering_ = c.floorCovering ? 1 : 0;
        // Dropped so that this case's root is Root(0) and not the previous case's.
        data_.GetCatalog().roots_.clear();
        // The painted type stands at leaves 0 and 2, to check that both change, and another type
        // stands between them.
        AddRoot({paint, other, paint});
        ListAll({3});
        L().BuildCatalogTabs();
        BuildMenuNode& root = Root(0);
        root.Update(1000);
        BuildMenuNode& leaf = *root.GetChild(0);
        ASSERT_EQ(root.OnClick(IconX(leaf), IconY(leaf), 0), &leaf);
        ASSERT_EQ(leaf.selected_, 1) << "a colourable type opens its panel";
        ASSERT_EQ(root.FindSelected(), &leaf);

        // The panel stands centred over the top of the item's card.
        const D3DXVECTOR3 anchor =
            L().GetObjectTypeCardAnchor(Type(paint), 0, 1, static_cast<int32_t>(leaf.cardAnchor_.x),
                                        static_cast<int32_t>(leaf.cardAnchor_.y), 0.75f, 0.65f);
        // Centred on the anchor and 110 pixels above it, rounded to whole pixels as the panel is
        // placed.
        const float panelX = std::round(anchor.x - c.panelWidth / 2);
        const float panelY = std::round(anchor.y - 110.0f);
        // Swatches start 19 pixels down and swatchX across from the panel's corner, in 16-pixel
        // cells; the 8 aims at the middle of a cell.
        const int32_t x = static_cast<int32_t>(panelX + c.swatchX + 16.0f * static_cast<float>(c.column) + 8);
        const int32_t y = static_cast<int32_t>(panelY + 19.0f + 16.0f * static_cast<float>(c.row) + 8);

        // Hovering only previews: it sets the leaf's shown colour and the placement colour, and
        // chosenR_ stays as it was until the click.
        EXPECT_EQ(leaf.OnMouseMove(x, y), &leaf);
        EXPECT_FLOAT_EQ(leaf.GetColourG(), c.want.g) << "the swatch under the mouse shows";
        EXPECT_FLOAT_EQ(L().GetPlacementColorG(), c.want.g);

        // The click commits the colour to every leaf of the type and to the type's colour_, and it
        // closes the panel.
        EXPECT_EQ(leaf.OnClick(x, y, 0), &leaf);
        EXPECT_EQ(leaf.selected_, 0);
        for (int32_t k : {0, 2}) {
            EXPECT_FLOAT_EQ(root.GetChild(k)->chosenR_, c.want.r) << k;
            EXPECT_FLOAT_EQ(root.GetChild(k)->chosenB_, c.want.b) << k;
        }
        EXPECT_FLOAT_EQ(Type(paint)->colour_[1], c.want.g);
        // The other colourable type keeps bright palette entry 0, the colour a leaf starts with.
        EXPECT_FLOAT_EQ(root.GetChild(1)->chosenR_, kBrightPalette[0].r) << "another type keeps its colour";
    }
}

TEST_F(BuildMenuTest, ClickOutsideTheSwatchesOnlyClosesThePanel) {
    const int32_t paint = AddIconType({}, true);
    AddRoot({paint});
    ListAll({1});
    L().BuildCatalogTabs();
    BuildMenuNode& root = Root(0);
    root.Update(1000);
    BuildMenuNode& leaf = *root.GetChild(0);
    ASSERT_EQ(root.OnClick(IconX(leaf), IconY(leaf), 0), &leaf);
    const float before = leaf.chosenR_;
    // The open panel takes any click. Outside the swatches it only closes, leaving the chosen
    // colour as it was.
    EXPECT_EQ(leaf.OnClick(0, 0, 0), &leaf);
    EXPECT_EQ(leaf.selected_, 0);
    EXPECT_FLOAT_EQ(leaf.chosenR_, before);
}

TEST_F(BuildMenuTest, TabClicks) {
    const int32_t type = AddIconType({});
    AddRoot({type});
    AddRoot({type});
    AddRoot({type});
    ListAll({1, 1, 1});
    // At level 1 only tab 0 is enabled. Tab 2 is then enabled by hand so that both a closed
    // enabled tab and a disabled one can be clicked.
    g_currentLevel = 1;
    L().BuildCatalogTabs();
    Root(2).enabled_ = 1;
    World().TakeCues();

    struct Case {
        const char* what;
        int32_t root;
        bool taken;
        std::vector<int32_t> cues;
        int32_t open;
    };
    // The cases run in order and share state: each expected open tab follows from the clicks
    // before it.
    const Case cases[] = {
        {"a closed tab opens with its cue", 2, true, {kCueBookmarkClick}, 2},
        {"the open tab again: no cue", 2, true, {}, 2},
        {"a disabled tab refuses", 1, false, {kCueClickForbidden}, 2},
        {"the first tab", 0, true, {kCueBookmarkClick}, 0},
    };
    for (const Case& c : cases) {
        BuildMenuNode& root = Root(c.root);
        // Twenty pixels in from the tab's corner is inside the 152 by 50 tab picture.
        const int32_t x = static_cast<int32_t>(root.position_.x) + 20,
                      y = static_cast<int32_t>(root.position_.y) + 20;
        EXPECT_EQ(root.OnClick(x, y, 0) != nullptr, c.taken) << c.what;
        EXPECT_EQ(World().TakeCueIds(), c.cues) << c.what;
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Root(i).opened_, i == c.open ? 1 : 0) << c.what;
    }
}

TEST_F(BuildMenuTest, TabTooltipsAfterTheHoverDelayForTheFirstThreeTabsOnly) {
    const int32_t type = AddIconType({});
    for (int32_t i = 0; i < 4; ++i) AddRoot({type});
    ListAll({1, 1, 1, 1});
    L().BuildCatalogTabs();
    for (int32_t i = 0; i < 4; ++i) {
        BuildMenuNode& root = Root(i);
        const int32_t x = static_cast<int32_t>(root.position_.x) + 20,
                      y = static_cast<int32_t>(root.position_.y) + 20;
        ASSERT_EQ(root.OnMouseMove(x, y), &root);
        EXPECT_EQ(root.tabHovered_, 1);
        L().ClearTooltipRequests();
        uint32_t now = 1000;
        root.Update(now);
        // After the first update come twenty frames of 40 ms, 0.8 s in all, yet the timer reads
        // 0.5, so the timer stops there.
        for (int32_t frame = 0; frame < 20; ++frame) root.Update(now += 40);
        EXPECT_FLOAT_EQ(root.tabHoverTimer_, 0.5f) << i;
        EXPECT_GT(root.tooltipAlpha_, 0.0f) << i;
        // Every tab fades its tooltip in, but only tabs 0, 1 and 2 ask the level for one.
        EXPECT_EQ(L().GetTooltipRequestCount() > 0, i < 3) << "tab " << i;
        root.OnMouseMove(0, 0);
        EXPECT_EQ(root.tabHovered_, 0) << "leaving the tab ends the hover";
    }
}

TEST_F(BuildMenuTest, FadesRiseWhileHoveredAndFallAfter) {
    BuildMenuNode& root = MakeOpenRoot(1);
    BuildMenuNode& leaf = *root.GetChild(0);
    ASSERT_EQ(root.OnMouseMove(IconX(leaf), IconY(leaf)), &leaf);
    EXPECT_EQ(root.GetHoveredItemKey(), leaf.key_);
    uint32_t now = 1000;
    // The first update has no earlier time to measure from, so nothing moves.
    root.Update(now);
    EXPECT_FLOAT_EQ(leaf.cardFade_, 0.0f) << "the first update steps by nothing";
    // Ten frames of 40 ms bring the card fully in.
    for (int32_t frame = 0; frame < 10; ++frame) root.Update(now += 40);
    EXPECT_FLOAT_EQ(leaf.cardFade_, 1.0f);
    EXPECT_FLOAT_EQ(leaf.groupFade_, 1.0f);
    EXPECT_FLOAT_EQ(leaf.groupHold_, 0.15f);

    root.OnMouseMove(0, 0);
    EXPECT_EQ(root.GetHoveredItemKey(), -1);
    // One 40 ms frame: the card falls from 1.0 to 0.8, and the group hold runs down by 0.04 s,
    // from 0.15 to 0.11, while the group fade waits at 1.
    root.Update(now += 40);
    EXPECT_NEAR(leaf.cardFade_, 0.8f, 1e-5f) << "a leaf falls by 0.2 a step";
    EXPECT_FLOAT_EQ(leaf.groupFade_, 1.0f) << "the group highlight holds first";
    EXPECT_NEAR(leaf.groupHold_, 0.11f, 1e-5f);
}

TEST_F(BuildMenuTest, RenderQueuesIconsBordersAndCards) {
    BuildMenuNode& root = MakeOpenRoot(2);
    BuildMenuNode& leaf = *root.GetChild(0);
    World().ClearQuads();
    root.Render(1000, nullptr);
    // Back panel, tab, two icons.
    EXPECT_EQ(World().Quads().size(), 4u);
    EXPECT_TRUE(L().GetCatalogIconDraws().empty());

    leaf.cardFade_ = 0.5f;
    L().RaiseCatalogBadge(leaf.key_, 0.25f);
    // A lower value does not replace a higher one, so the badge keeps 0.25.
    L().RaiseCatalogBadge(leaf.key_, 0.125f);
    ASSERT_NE(L().FindCatalogBadge(leaf.key_), nullptr);
    EXPECT_FLOAT_EQ(L().FindCatalogBadge(leaf.key_)->value_, 0.25f);
    World().ClearQuads();
    root.Render(1000, nullptr);
    ASSERT_EQ(L().GetCatalogIconDraws().size(), 1u);
    const CatalogIconDraw& card = *L().GetCatalogIconDraws()[0];
    EXPECT_EQ(card.node_, &leaf);
    // The card is drawn at the leaf's card anchor, with the fade as alpha and the same 0.75 and
    // 0.65 text scales that the swatch test passes for the anchor.
    EXPECT_EQ(card.x_, static_cast<int32_t>(leaf.cardAnchor_.x));
    EXPECT_FLOAT_EQ(card.alpha_, 0.5f);
    EXPECT_FLOAT_EQ(card.titleScale_, 0.75f);
    EXPECT_FLOAT_EQ(card.bodyScale_, 0.65f);
}

TEST_F(BuildMenuTest, UnaffordableColourableIconIsGreyWithoutItsTag) {
    const int32_t dear = AddIconType({.price = 5000}, true);
    const int32_t cheap = AddIconType({}, true);
    AddRoot({dear, cheap});
    ListAll({2});
    const int32_t tag = Picture("menu_color_panel03", 28, 24);
    const int32_t savedTag = GetServices().sprites.menuColorPanel03;
    // The tag picture is swapped into the shared sprites only for this render and is restored
    // before any assertion can stop the test.
    GetServices().sprites.menuColorPanel03 = tag;
    L().BuildCatalogTabs();
    BuildMenuNode& root = Root(0);
    root.Update(1000);
    World().ClearQuads();
    root.Render(1000, nullptr);
    GetServices().sprites.menuColorPanel03 = savedTag;
    // Back panel and tab; then the dear leaf: icon and grey mask; the cheap leaf: icon, mask and tag.
    const std::vector<TexturedQuad> quads = World().Quads();
    // The dear leaf queues no tag: an unaffordable colourable item is drawn grey instead.
    ASSERT_EQ(quads.size(), 7u);
    // Palette colour 0 turned grey: 155 x (0.25 + L - 0.25 L^2) with L its weighted lightness.
    EXPECT_EQ(quads[3].vertices[0].colour, 0xFF747474u);
    EXPECT_EQ(quads[5].vertices[0].colour, 0xFFFE6A48u) << "the chosen colour";
    EXPECT_EQ(quads[6].vertices[0].colour, 0xFFFFFFFFu) << "the colour tag";
}

TEST_F(BuildMenuTest, GroupBorderShowsWithItsBadge) {
    BuildMenuNode& root = MakeOpenRoot(1);
    BuildMenuNode& leaf = *root.GetChild(0);
    const int32_t saved = GetServices().sprites.menuBorderSel[0];
    // The border picture is installed so the badge has something to draw, and it is put back
    // before the checks.
    GetServices().sprites.menuBorderSel[0] = Picture("menu_border_sel00", 56, 52);
    World().ClearQuads();
    root.Render(1000, nullptr);
    const size_t without = World().Quads().size();
    L().RaiseCatalogBadge(leaf.key_, 0.5f);
    World().ClearQuads();
    root.Render(1000, nullptr);
    const std::vector<TexturedQuad> quads = World().Quads();
    GetServices().sprites.menuBorderSel[0] = saved;
    ASSERT_EQ(quads.size(), without + 1);
    // A badge of 0.5 gives 0.5 × 255 = 127.5, stored as 127.
    EXPECT_EQ(quads.back().vertices[0].colour >> 24, 127u) << "the badge value is the border's alpha";
}

TEST_F(BuildMenuTest, ClicksTheTutorialRefusesAreTakenWithoutEffect) {
    const int32_t plain = AddIconType({});
    const int32_t paint = AddIconType({}, true);
    AddRoot({plain, paint});
    AddRoot({plain});
    ListAll({2, 1});
    L().BuildCatalogTabs();
    BuildMenuNode& root = Root(0);
    root.Update(1000);
    BuildMenuNode& colourLeaf = *root.GetChild(1);
    // Opens the colour panel and picks the device tool before the tutorial step exists, so the
    // refusals below have state to keep.
    ASSERT_EQ(root.OnClick(IconX(colourLeaf), IconY(colourLeaf), 0), &colourLeaf);
    ASSERT_EQ(colourLeaf.selected_, 1);
    ASSERT_EQ(L().GetDeviceToolType(), paint);

    // A step that waits (its text not shown yet): every action is refused.
    auto step = std::make_unique<TutorialStep>();
    // A step of kind 17 whose text is not shown yet makes the level refuse every menu action.
    step->kind = 17;
    L().GetTutorial().AddStep(std::move(step));
    World().TakeCues();

    EXPECT_EQ(colourLeaf.OnClick(0, 0, 0), &colourLeaf) << "the open panel takes the click";
    EXPECT_EQ(colourLeaf.selected_, 1) << "and stays open";
    // Closed by hand because the refused click left the panel open, and an open panel would take
    // the next click.
    colourLeaf.selected_ = 0;
    BuildMenuNode& leaf = *root.GetChild(0);
    EXPECT_EQ(root.OnClick(IconX(leaf), IconY(leaf), 0), &leaf);
    EXPECT_EQ(L().GetDeviceToolType(), paint) << "the tool stays";
    BuildMenuNode& second = Root(1);
    const int32_t x = static_cast<int32_t>(second.position_.x) + 20,
                  y = static_cast<int32_t>(second.position_.y) + 20;
    // The tab takes the click but does not open, and the first tab stays open.
    EXPECT_EQ(second.OnClick(x, y, 0), &second);
    EXPECT_EQ(second.opened_, 0);
    EXPECT_EQ(root.opened_, 1);
    // The refused item and tab picks show the level's refusal warning; nothing else sounds.
    const std::vector<int32_t> cues = World().TakeCueIds();
    // Every cue is the forbidden one: the item click and the tab click raise at least one each.
    EXPECT_EQ(cues, std::vector<int32_t>(cues.size(), kCueClickForbidden));
    EXPECT_GE(cues.size(), 2u);
}

}  // namespace
