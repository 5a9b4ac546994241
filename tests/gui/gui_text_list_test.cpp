/*
 * Tests a text list built from two children, a back panel and a scroll bar, that scrolls in
 * half-line steps. Build makes the list with the given number of lines and margin, then prepares
 * the manager; Frame empties the draw log and renders once. The scroll range checks in the
 * parameterised cases all fit range = 2 × lines - visible half rows + 1, and 0 for an empty list.
 * The tests also check that odd positions lift the top row by half a line, that item edits keep
 * copies and ignore bad indexes, and that clicks and keys go to the list through its focused
 * child.
 */
#include "gui/gui_text_list.h"

#include <gtest/gtest.h>

#include <functional>

#include "fake_gui_backend.h"
#include "gui/gui_panel.h"
#include "gui/gui_scroll_bar.h"

namespace {

// A list at (20, 30), 226 x 100: a back panel of 200 x 100 and the scroll bar beside it. With margins of
// 10 above and below the text area is 80 high: ten half rows of the fake font's 16-pixel lines.
class GuiTextListTest : public GuiFixture {
protected:
    GuiTextList* Build(int32_t lines, int32_t margin = 10) {
        GuiControlDesc d = Desc("List", 20, 30, 226, 100, "list_back.bmp");
        d.marginTop = margin;
        d.marginBottom = margin;
        d.marginLeft = 4;
        d.onKeyDown = OnKeyDownLog;
        auto* list = new GuiTextList(&d);
        for (int32_t i = 0; i < lines; ++i) list->AddItem(("line " + std::to_string(i)).c_str());
        manager.AddTopLevel(list);
        Prepare();
        return list;
    }
    void Frame() {
        backend.draws.clear();
        manager.Render(0, FakeGuiBackend::Device());
    }
};

// Text right of 200 equals the scroll bar's x, so the text ends where the bar begins; top 10 and
// bottom 90 are the margins inside the 100-high list.
TEST_F(GuiTextListTest, BuildsBackPanelThenScrollBarAndSizesItselfFromThem) {
    GuiTextList* list = Build(0);
    ASSERT_EQ(list->GetChildCount(), 2);
    EXPECT_STREQ(list->GetChild(0)->GetName(), "BackPanel");
    EXPECT_STREQ(list->GetChild(1)->GetName(), "ScrollBar");
    EXPECT_STREQ(list->GetBackPanel()->GetImageName(), "list_back.bmp");
    EXPECT_EQ(list->GetWidth(), 226);
    EXPECT_EQ(list->GetHeight(), 100);
    EXPECT_EQ(list->GetScrollBar()->GetX(), 200);
    EXPECT_EQ(list->GetTextLeft(), 4);
    EXPECT_EQ(list->GetTextTop(), 10);
    EXPECT_EQ(list->GetTextRight(), 200);
    EXPECT_EQ(list->GetTextBottom(), 90);
    EXPECT_FALSE(list->IsFocusable());
}

struct RangeCase {
    const char* name;
    int32_t lines;
    int32_t margin;
    int32_t lineHeight;
    int32_t range;
};

class GuiTextListRangeTest : public GuiTextListTest, public ::testing::WithParamInterface<RangeCase> {};

// Worked: SixLinesInTenHalfRows has 12 half lines in 10 visible half rows, giving 12 - 10 + 1 = 3.
// A margin of 6 leaves 88 pixels, or 11 half rows, giving 2. A zero font height uses 5-pixel half
// rows, so 16 fit and 20 - 16 + 1 = 5. One-pixel rows give 200 - 80 + 1 = 121.
TEST_P(GuiTextListRangeTest, ScrollRangeCountsHalfLines) {
    const RangeCase& c = GetParam();
    backend.lineHeight = c.lineHeight;
    GuiTextList* list = Build(c.lines, c.margin);
    Frame();
    EXPECT_EQ(list->GetScrollBar()->GetRange(), c.range);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuiTextListRangeTest,
    ::testing::Values(RangeCase{"SixLinesInTenHalfRows", 6, 10, 16, 3},
                      RangeCase{"EmptyListCannotMove", 0, 10, 16, 0}, RangeCase{"FiveLinesFit", 5, 10, 16, 1},
                      RangeCase{"OddHalfRows", 6, 6, 16, 2},
                      // A font without height counts as 10-pixel rows: 16 half rows of 5 in 80 pixels.
                      RangeCase{"NoFontHeight", 10, 10, 0, 5},
                      // One-pixel rows still scroll one pixel per step.
                      RangeCase{"OnePixelRows", 100, 10, 1, 121}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct ScrollCase {
    int32_t position;
    int32_t firstLine;
    int32_t firstY;
};

TEST_F(GuiTextListTest, OddPositionsDrawTheTopRowHalfALineHigher) {
    GuiTextList* list = Build(6);
    Frame();
    const ScrollCase cases[] = {{0, 0, 30 + 10}, {1, 0, 30 + 10 - 8}, {2, 1, 30 + 10}, {3, 1, 30 + 10 - 8}};
    for (const ScrollCase& c : cases) {
        list->GetScrollBar()->SetPosition(c.position);
        Frame();
        const std::vector<GuiDrawCall> texts = backend.Texts();
        ASSERT_GE(texts.size(), 2u) << "position " << c.position;
        // Each line is drawn twice: a black shadow one pixel right and down, then the line.
        EXPECT_EQ(texts[0].text, "line " + std::to_string(c.firstLine));
        EXPECT_EQ(texts[0].colour, 0);
        EXPECT_FLOAT_EQ(texts[0].x, 20 + 4 + 1);
        EXPECT_FLOAT_EQ(texts[0].y, static_cast<float>(c.firstY + 1)) << "position " << c.position;
        EXPECT_EQ(texts[1].text, texts[0].text);
        EXPECT_EQ(texts[1].colour, 0xB4B4B4);
        EXPECT_FLOAT_EQ(texts[1].x, 20 + 4);
        EXPECT_FLOAT_EQ(texts[1].y, static_cast<float>(c.firstY));
        EXPECT_EQ(texts[1].hAlign, 0);
        EXPECT_EQ(texts[1].vAlign, 0);
    }
    // Five rows fit; the half-visible sixth is drawn too.
    list->GetScrollBar()->SetPosition(0);
    Frame();
    // Six lines drawn twice each, as shadow and text, give 12 draws.
    EXPECT_EQ(backend.Texts().size(), 12u);
}

TEST_F(GuiTextListTest, LineOperationsKeepOwnedCopiesAndIgnoreBadIndexes) {
    GuiTextList* list = Build(0);
    std::string caller = "alpha";
    // AddItem returns the new line's index; a null text is refused with -1 and adds nothing.
    EXPECT_EQ(list->AddItem(caller.c_str()), 0);
    caller[0] = 'X';
    EXPECT_STREQ(list->GetItem(0), "alpha") << "the list keeps its own copy";
    EXPECT_EQ(list->AddItem(nullptr), -1);
    EXPECT_EQ(list->GetItemCount(), 1);

    struct {
        const char* step;
        std::function<void()> act;
        std::vector<std::string> lines;
    } steps[] = {
        {"insert -1 appends", [&] { list->InsertItem(-1, "b"); }, {"alpha", "b"}},
        {"insert at count appends", [&] { list->InsertItem(2, "c"); }, {"alpha", "b", "c"}},
        {"insert before 0", [&] { list->InsertItem(0, "z"); }, {"z", "alpha", "b", "c"}},
        {"insert null", [&] { list->InsertItem(0, nullptr); }, {"z", "alpha", "b", "c"}},
        {"set null keeps", [&] { list->SetItem(1, nullptr); }, {"z", "alpha", "b", "c"}},
        {"set out of range", [&] { list->SetItem(4, "q"); }, {"z", "alpha", "b", "c"}},
        {"set", [&] { list->SetItem(1, "a"); }, {"z", "a", "b", "c"}},
        {"swap", [&] { list->SwapItems(0, 3); }, {"c", "a", "b", "z"}},
        {"swap bad", [&] { list->SwapItems(0, 4); }, {"c", "a", "b", "z"}},
        {"delete", [&] { list->DeleteItem(1); }, {"c", "b", "z"}},
        {"delete bad", [&] { list->DeleteItem(-1); }, {"c", "b", "z"}},
        {"clear", [&] { list->Clear(); }, {}},
    };
    for (auto& s : steps) {
        s.act();
        ASSERT_EQ(list->GetItemCount(), static_cast<int32_t>(s.lines.size())) << s.step;
        for (size_t i = 0; i < s.lines.size(); ++i)
            EXPECT_STREQ(list->GetItem(static_cast<int32_t>(i)), s.lines[i].c_str()) << s.step;
    }
    // After Clear, reading any index gives null.
    EXPECT_EQ(list->GetItem(0), nullptr);
}

TEST_F(GuiTextListTest, ScrollToEndShowsTheLastLines) {
    GuiTextList* list = Build(20);
    // 20 lines give 40 - 10 + 1 = 31, and ScrollToEnd moves to that last position.
    list->ScrollToEnd();
    EXPECT_EQ(list->GetScrollBar()->GetRange(), 31);
    EXPECT_EQ(list->GetScrollBar()->GetPosition(), 31);
}

TEST_F(GuiTextListTest, ClickOnTheLinesFocusesTheThumbAndCallsBack) {
    GuiTextList* list = Build(6);
    Events().clear();
    // (60, 50) lies inside the text area, which starts at x 24 and spans y 40..120.
    EXPECT_EQ(manager.OnMouseDown(60, 50, 0), list);
    EXPECT_TRUE(list->IsFocused());
    EXPECT_EQ(manager.GetPressedControl(), nullptr) << "the back panel keeps no press";
    EXPECT_EQ(Events(), (std::vector<std::string>{"click:List", "down:List"}));
    Events().clear();
    EXPECT_EQ(manager.OnKeyDown(65), list) << "the focused thumb takes keys for the list";
    EXPECT_EQ(Events(), (std::vector<std::string>{"keydown65:List"}));
    list->SetEnabled(0);
    // A disabled list takes no clicks, so the manager reports no control.
    EXPECT_EQ(manager.OnMouseDown(60, 50, 0), nullptr);
}

}  // namespace
