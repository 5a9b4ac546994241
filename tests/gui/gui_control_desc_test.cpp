/*
 * Checks the control description record. Reset restores each listed field to its default whatever
 * was set before it. Building or resetting a record draws one sound variant per cue through the
 * fake backend, in a fixed cue order. A control built from a fresh record is enabled, visible,
 * unfocusable and zero-sized. The tests run in GuiFixture, which supplies the fake backend.
 */
#include "gui/gui_control_desc.h"

#include <gtest/gtest.h>

#include "fake_gui_backend.h"

namespace {

class GuiControlDescTest : public GuiFixture {};

TEST_F(GuiControlDescTest, ResetGivesTheDefaults) {
    GuiControlDesc desc("Button01");
    desc.x = 5;
    desc.focusable = 1;
    desc.onClick = OnClickLog;
    desc.maxChars = 3;
    desc.Reset("Button02");
    EXPECT_STREQ(desc.name, "Button02");
    struct Field {
        const char* what;
        int32_t value;
        int32_t expected;
    };
    // The table copies each value after Reset, so it checks the record as Reset left it.
    const Field fields[] = {
        {"focusable", desc.focusable, 0},
        {"enabled", desc.enabled, 1},
        {"visible", desc.visible, 1},
        {"x", desc.x, 0},
        {"width", desc.width, 0},
        {"cursorId", desc.cursorId, 0},
        {"fontIndex", desc.fontIndex, 0},
        {"textureTag", desc.textureTag, -1},
        {"preload", desc.preload, 1},
        {"hAlign", desc.hAlign, 1},
        {"vAlign", desc.vAlign, 1},
        {"normalColour", desc.normalColour, 0xB4B4B4},
        {"pressedColour", desc.pressedColour, 0xFFFFFF},
        {"disabledColour", desc.disabledColour, 0x646464},
        {"maxChars", desc.maxChars, 10},
        {"hotKey", desc.hotKey, 13},
        {"draggable", desc.draggable, 1},
        {"range", desc.range, 100},
        {"vertical", desc.vertical, 1},
        {"segments", desc.segments, 10},
    };
    for (const Field& f : fields) EXPECT_EQ(f.value, f.expected) << f.what;
    EXPECT_EQ(desc.onClick, nullptr);
    EXPECT_EQ(desc.text, nullptr);
    EXPECT_EQ(desc.textOffset, nullptr);
}

TEST_F(GuiControlDescTest, SoundsDrawOneVariantPerCueInOrder) {
    backend.cueDraws.clear();
    GuiControlDesc desc("A");
    // Construction draws cues 22 to 25, one each for the click, type, slide and select sounds, in
    // that order.
    ASSERT_EQ(backend.cueDraws, (std::vector<int32_t>{22, 23, 24, 25}));
    EXPECT_EQ(desc.clickSound, 2201);
    EXPECT_EQ(desc.typeSound, 2302);
    EXPECT_EQ(desc.slideSound, 2403);
    EXPECT_EQ(desc.selectSound, 2504);
    // Each reset draws again, so a cue with several variants may give another wave.
    desc.Reset("B");
    // The numbers keep rising across draws: the second click draw gives 2205 where the first gave
    // 2201, and the cue log grows to eight entries.
    EXPECT_EQ(desc.clickSound, 2205);
    EXPECT_EQ(backend.cueDraws.size(), 8u);
}

TEST_F(GuiControlDescTest, ResetOnlyControlIsEnabledVisibleUnfocusableAndUnsized) {
    GuiControlDesc desc("Plain");
    GuiControl control(&desc);
    EXPECT_TRUE(control.IsEnabled());
    EXPECT_TRUE(control.IsVisible());
    EXPECT_FALSE(control.IsFocusable());
    EXPECT_EQ(control.GetWidth(), 0);
    EXPECT_EQ(control.GetHeight(), 0);
    EXPECT_EQ(control.GetFontIndex(), 0);
    EXPECT_EQ(control.GetCursorId(), 0);
    // The control's click sound is the one the record drew.
    EXPECT_EQ(control.GetClickSound(), desc.clickSound);
}

}  // namespace
