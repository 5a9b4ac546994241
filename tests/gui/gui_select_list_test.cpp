/*
 * Tests a selectable list on the fake GUI backend: scrolling that keeps the selection in view,
 * ignored repeat or out-of-range indexes, the selection bar's geometry and vertices, mouse and key
 * selection, shrinking of over-wide lines and the quiet clearing of a deleted selection. Every
 * test builds the same ten-or-fewer-line list through Build, which wires a static callback
 * counting selection changes and a select sound whose plays are counted from the backend's sound
 * log. Frame empties the draw log and renders once, so draw assertions see that frame alone. The
 * change counter is static, so SetUp zeroes it before each test.
 */
#include "gui/gui_select_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "fake_gui_backend.h"
#include "gui/gui_scroll_bar.h"

namespace {

// Sound id handed to the list as its select sound; SelectSounds counts only backend sound calls
// with this id, so other sounds never disturb the counts.
constexpr int32_t kSelectWave = 55;
constexpr int32_t kListX = 20;
constexpr int32_t kListY = 30;

// A list at (20, 30) whose text area holds four rows of the fake font's 16-pixel lines, with margins of
// 8 left and 12 right.
class GuiSelectListTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        // changes is a static shared by every test of the fixture, so it must be reset here or
        // counts would carry over.
        changes = 0;
    }
    static int32_t CountChange(GuiControl*) {
        ++changes;
        return 0;
    }
    GuiSelectList* Build(int32_t lines) {
        GuiControlDesc d = Desc("ListBox01", kListX, kListY, 226, 64, "list_back.bmp");
        d.selectionImage = "list_bar.bmp";
        d.selectSound = kSelectWave;
        d.marginLeft = 8;
        d.marginRight = 12;
        d.onSelChange = CountChange;
        d.onKeyDown = OnKeyDownLog;
        // Both bar images are registered as 64 x 16 before the list is built; the vertex test
        // later expects u = 64/256 and v = 16/256 from this size.
        backend.AddImageFile("list_bar.bmp", 64, 16);
        backend.AddImageFile("list_bar_f.bmp", 64, 16);
        auto* list = new GuiSelectList(&d);
        for (int32_t i = 0; i < lines; ++i) list->AddItem(("item " + std::to_string(i)).c_str());
        manager.AddTopLevel(list);
        // Prepare runs only after every item has been added.
        Prepare();
        return list;
    }
    void Frame() {
        backend.draws.clear();
        manager.Render(0, FakeGuiBackend::Device());
    }
    size_t SelectSounds() const {
        size_t n = 0;
        for (const GuiSoundCall& s : backend.sounds) n += s.wave == kSelectWave ? 1 : 0;
        return n;
    }
    static inline int changes = 0;
};

TEST_F(GuiSelectListTest, SelectingScrollsTheLineOntoTheBottomRowOrBackToTheTop) {
    GuiSelectList* list = Build(10);
    ASSERT_EQ(list->VisibleRows(), 4);
    GuiScrollBar* bar = list->GetScrollBar();
    EXPECT_EQ(bar->GetRange(), 6);
    struct {
        int32_t select;
        int32_t position;
    } steps[] = {{7, 4}, {2, 0}, {3, 0}, {4, 1}, {9, 6}, {6, 6}, {-1, 0}};
    for (const auto& s : steps) {
        list->SetSelection(s.select);
        EXPECT_EQ(list->GetSelection(), s.select);
        EXPECT_EQ(bar->GetPosition(), s.position) << "select " << s.select;
    }
    // Every step, including the clearing -1, fires the change callback and plays the select sound
    // once.
    EXPECT_EQ(changes, static_cast<int>(std::size(steps)));
    EXPECT_EQ(SelectSounds(), std::size(steps));
}

TEST_F(GuiSelectListTest, SameOrInvalidSelectionChangesNothingButTheBar) {
    GuiSelectList* list = Build(10);
    list->SetSelection(1);
    Frame();
    ASSERT_TRUE(list->IsBarVisible());
    // The counters are reset after the first selection, so the checks below see only the loop's
    // calls.
    changes = 0;
    backend.sounds.clear();
    // 1 repeats the current selection; -2 is negative; 10 equals the line count, one past the
    // last; 11 lies beyond it.
    for (int32_t index : {1, -2, 10, 11}) {
        list->SetSelection(index);
        EXPECT_EQ(list->GetSelection(), 1) << index;
    }
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(SelectSounds(), 0u);
    EXPECT_FALSE(list->IsBarVisible()) << "an invalid index hides the bar until the next draw";
    Frame();
    EXPECT_TRUE(list->IsBarVisible());
}

TEST_F(GuiSelectListTest, SelectionBarLiesUnderTheSelectedLineWithQuarterMargins) {
    GuiSelectList* list = Build(10);
    list->SetSelection(6);
    Frame();
    // Position 3: line 6 on row 3. Text area x 8..188; the bar reaches a quarter margin further each side.
    EXPECT_EQ(list->GetBarLeft(), 8 - 2);
    EXPECT_EQ(list->GetBarRight(), 188 + 3);
    EXPECT_EQ(list->GetBarTop(), 3 * 16);
    EXPECT_EQ(list->GetBarBottom(), 4 * 16);
    const GuiVertex* v = FakeGuiBackend::Vertices(list->GetBarBuffer());
    // Vertex x values carry a further shift of 3 and the half-pixel offset of -0.5. Vertex 0 is
    // the bottom-left corner (row bottom 64), vertex 1 the top-left (row top 48) and vertex 2 the
    // right edge.
    EXPECT_FLOAT_EQ(v[0].x, kListX + 6 - 3 - 0.5f);
    EXPECT_FLOAT_EQ(v[0].y, kListY + 64 - 0.5f);
    EXPECT_FLOAT_EQ(v[1].y, kListY + 48 - 0.5f);
    EXPECT_FLOAT_EQ(v[2].x, kListX + 191 - 3 - 0.5f);
    EXPECT_FLOAT_EQ(v[3].u, 64.0f / 256.0f);
    EXPECT_FLOAT_EQ(v[0].v, 16.0f / 256.0f);
    EXPECT_EQ(v[0].colour, 0xFFFFFFFFu);
    // The bar is queued before the text; the selected line uses the pressed colour.
    ASSERT_FALSE(backend.draws.empty());
    std::vector<int32_t> quads = backend.QuadTextures();
    EXPECT_NE(std::find(quads.begin(), quads.end(), list->GetSelectionImage()), quads.end());
    EXPECT_EQ(std::find(quads.begin(), quads.end(), list->GetFocusImage()), quads.end()) << "not focused";
    for (const GuiDrawCall& t : backend.Texts()) {
        // Draws in colour 0 are skipped, so only the coloured line draws are checked.
        if (t.colour != 0) {
            EXPECT_EQ(t.colour, t.text == "item 6" ? 0xFFFFFF : 0xB4B4B4) << t.text;
        }
    }
}

TEST_F(GuiSelectListTest, ClickSelectsTheLineUnderThePointerAndFocusesTheList) {
    GuiSelectList* list = Build(10);
    list->SetSelection(5);
    Events().clear();
    // Position 2: the third row shows line 4.
    EXPECT_EQ(manager.OnMouseDown(kListX + 50, kListY + 2 * 16 + 5, 0), list);
    EXPECT_EQ(list->GetSelection(), 4);
    EXPECT_TRUE(list->IsFocused());
    EXPECT_EQ(Events(), (std::vector<std::string>{"click:ListBox01", "down:ListBox01"}));
    EXPECT_EQ(list->ItemAtPoint(kListX + 7, kListY + 5), -1) << "left of the text area";
    EXPECT_EQ(list->ItemAtPoint(kListX + 8, kListY + 63), 5);
    EXPECT_EQ(list->ItemAtPoint(kListX + 8, kListY + 64), -1);
    Frame();
    std::vector<int32_t> quads = backend.QuadTextures();
    EXPECT_NE(std::find(quads.begin(), quads.end(), list->GetFocusImage()), quads.end()) << "focus overlay";
}

struct KeyCase {
    const char* name;
    int32_t start;
    uint16_t key;
    int32_t expected;
    size_t sounds;
};

class GuiSelectListKeyTest : public GuiSelectListTest, public ::testing::WithParamInterface<KeyCase> {};

// At either end the key leaves the selection and plays no sound. The key-down callback is logged
// in every case.
TEST_P(GuiSelectListKeyTest, UpAndDownMoveTheSelectionAndAlwaysCallBack) {
    const KeyCase& c = GetParam();
    GuiSelectList* list = Build(10);
    list->SetSelection(c.start);
    list->SetFocus(1);
    ASSERT_TRUE(list->IsFocused());
    backend.sounds.clear();
    Events().clear();
    EXPECT_EQ(manager.OnKeyDown(c.key), list);
    EXPECT_EQ(list->GetSelection(), c.expected);
    EXPECT_EQ(SelectSounds(), c.sounds);
    EXPECT_EQ(Events(), (std::vector<std::string>{"keydown" + std::to_string(c.key) + ":ListBox01"}));
}

// Key 38 is the up case and 40 the down case; each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Cases, GuiSelectListKeyTest,
                         ::testing::Values(KeyCase{"UpOnFirstLine", 0, 38, 0, 0}, KeyCase{"Up", 4, 38, 3, 1},
                                           KeyCase{"DownOnLastLine", 9, 40, 9, 0},
                                           KeyCase{"Down", 4, 40, 5, 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(GuiSelectListTest, LongLinesShrinkAndCentreInTheirRow) {
    GuiSelectList* list = Build(0);
    // 48 glyphs of 8 pixels = 384 wide; the room is 180 - 8 = 172.
    list->AddItem(std::string(48, 'w').c_str());
    list->AddItem("short");
    Frame();
    std::vector<GuiDrawCall> texts = backend.Texts();
    // Each of the two lines is drawn twice, so indexes 1 and 3 are the second draws of the long
    // and the short line.
    ASSERT_EQ(texts.size(), 4u);
    const float scale = 172.0f / 384.0f;
    EXPECT_FLOAT_EQ(texts[1].scale, scale);
    // Worked: scale = 172 / 384 ≈ 0.448, so the line is about 7.17 high. (16 - 7.17) / 2 ≈ 4.42
    // rounds up to 5, so it is drawn at y 30 + 5.
    const int32_t offset = static_cast<int32_t>(std::ceil((16.0f - 16.0f * scale) / 2.0f));
    EXPECT_FLOAT_EQ(texts[1].y, static_cast<float>(kListY + offset));
    EXPECT_FLOAT_EQ(texts[3].scale, 1.0f);
    EXPECT_FLOAT_EQ(texts[3].y, static_cast<float>(kListY + 16));
}

TEST_F(GuiSelectListTest, RemovingTheSelectedLineClearsTheSelectionQuietlyAtTheNextDraw) {
    GuiSelectList* list = Build(5);
    list->SetSelection(4);
    changes = 0;
    backend.sounds.clear();
    // Deleting the selected last line leaves the index 4 in place until the next draw; that draw
    // resets it to -1 with no callback and no sound.
    list->DeleteItem(4);
    EXPECT_EQ(list->GetSelection(), 4);
    Frame();
    EXPECT_EQ(list->GetSelection(), -1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(SelectSounds(), 0u);
}

}  // namespace
