/*
 * Drives the edit box and the hot-key field through the shared fixture. Each control is built from
 * a desc, added to the manager and prepared. It is then fed mouse, key and character input.
 * Results are read back from the control, from the fake backend's sound and draw logs, and from
 * the event log of callback names. The typing cases show that the width limit counts the caret,
 * which scales with the glyphs, and that a separate capacity cap also applies.
 */
#include "gui/gui_edit_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "fake_gui_backend.h"
#include "gui/gui_hot_key_edit.h"
#include "gui/gui_panel.h"

namespace {

class GuiEditBoxTest : public GuiFixture {
protected:
    // A focused field of the given width; glyphs are 8 pixels wide, so the caret takes 8.
    GuiEditBox* BuildFocused(int32_t width, float scale = 1.0f) {
        GuiControlDesc d = Desc("Edit01", 10, 10, width, 0);
        d.focusable = 1;
        d.fontIndex = 2;
        d.text = "";
        d.onKeyDown = OnKeyDownLog;
        d.onTextChanged = OnTextChangedLog;
        // Clearing the mouse callbacks leaves only key and text-change entries in the event log,
        // which the event counts below rely on.
        d.onClick = nullptr;
        d.onMouseDown = nullptr;
        d.onMouseUp = nullptr;
        auto* edit = new GuiEditBox(&d);
        edit->SetTextScale(scale);
        manager.AddTopLevel(edit);
        Prepare();
        // The press at (12, 12) falls inside the field placed at (10, 10), and that press is how
        // the field gains focus.
        manager.OnMouseDown(12, 12, 0);
        EXPECT_TRUE(edit->HasFocus());
        return edit;
    }
    void Type(const char* text) {
        // The cast to uint8_t keeps bytes above 127 from turning negative before they reach
        // OnChar.
        for (const char* p = text; *p != '\0'; ++p) manager.OnChar(static_cast<uint8_t>(*p));
    }
};

struct TypingCase {
    int32_t width;
    float scale;
    const char* typed;
    const char* kept;
};

class GuiEditBoxTypingTest : public GuiEditBoxTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(GuiEditBoxTypingTest, CharactersStopOnceTextAndCaretPassTheWidth) {
    const TypingCase& c = GetParam();
    GuiEditBox* edit = BuildFocused(c.width, c.scale);
    Type(c.typed);
    EXPECT_STREQ(edit->GetText(), c.kept);
    // Every printable character plays the typing sound, kept or not.
    EXPECT_EQ(backend.sounds.size(), std::strlen(c.typed));
    // Only kept characters fire the change callback, so the number of change entries equals the
    // kept length.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "changed:Edit01"),
              static_cast<std::ptrdiff_t>(std::strlen(c.kept)));
}

// A character is kept only while the text plus the caret still fits. With 8-pixel glyphs and width
// 100, eleven characters take 88 and the caret brings it to 96, while a twelfth would make 104. At
// width 40, four characters fit exactly (32 + 8). At scale 0.5 glyph and caret both shrink to 4,
// so nine fit (36 + 4 = 40). At width 8 the caret alone fills the field.
INSTANTIATE_TEST_SUITE_P(Widths, GuiEditBoxTypingTest,
                         ::testing::Values(TypingCase{100, 1.0f, "abcdefghijklmn", "abcdefghijk"},
                                           TypingCase{40, 1.0f, "abcdef", "abcd"},
                                           TypingCase{40, 0.5f, "abcdefghijk", "abcdefghi"},
                                           TypingCase{8, 1.0f, "ab", ""}));

TEST_F(GuiEditBoxTest, TextIsCappedAtItsCapacityWhateverTheWidth) {
    backend.glyphWidth = 0;  // a font that measures nothing
    GuiEditBox* edit = BuildFocused(100);
    // With zero-width glyphs the width test never stops typing, so only the capacity cap ends the
    // text, and SetText is held to the same cap.
    std::string many(150, 'x');
    Type(many.c_str());
    EXPECT_EQ(std::strlen(edit->GetText()), kGuiEditBoxMaxText);
    edit->SetText(std::string(300, 'y').c_str());
    EXPECT_EQ(std::strlen(edit->GetText()), kGuiEditBoxMaxText);
}

TEST_F(GuiEditBoxTest, BackspaceOnEmptyTextOnlySoundsAndCallsTheKeyCallback) {
    GuiEditBox* edit = BuildFocused(100);
    // On empty text, backspace still returns the field as the taker, plays one sound and logs the
    // key, but logs no change.
    EXPECT_EQ(manager.OnKeyDown(8), edit);
    EXPECT_EQ(backend.sounds.size(), 1u);
    EXPECT_EQ(Events(), std::vector<std::string>{"keydown8:Edit01"});
    Type("ab");
    // Clearing the log isolates the second backspace, which removes the last character and reports
    // the change after the key callback.
    Events().clear();
    manager.OnKeyDown(8);
    EXPECT_STREQ(edit->GetText(), "a");
    EXPECT_EQ(Events(), (std::vector<std::string>{"keydown8:Edit01", "changed:Edit01"}));
}

TEST_F(GuiEditBoxTest, ControlCharactersAreNotTaken) {
    GuiEditBox* edit = BuildFocused(100);
    // Tab, Enter, the last control code and the delete character Ctrl+Backspace types.
    for (uint8_t c : {uint8_t{9}, uint8_t{13}, uint8_t{31}, uint8_t{127}}) EXPECT_EQ(manager.OnChar(c), nullptr);
    // Refused control characters return nullptr from OnChar and play no sound, unlike printable
    // characters refused by the width limit.
    EXPECT_TRUE(backend.sounds.empty());
    EXPECT_STREQ(edit->GetText(), "");
}

TEST_F(GuiEditBoxTest, HighCodePageCharactersAreTypedAndDrawn) {
    GuiEditBox* edit = BuildFocused(100);
    const uint8_t typed[] = {0xE9, 0xFC, 0x80};  // e acute, u umlaut, euro sign
    for (uint8_t c : typed) EXPECT_EQ(manager.OnChar(c), edit);
    EXPECT_EQ(std::string(edit->GetText()), std::string("\xE9\xFC\x80"));
    edit->Render(0, FakeGuiBackend::Device());
    auto texts = backend.Texts();
    ASSERT_GE(texts.size(), 2u);
    // Shadow first, in black one pixel down and right, then the text.
    EXPECT_EQ(texts[0].colour, 0);
    EXPECT_FLOAT_EQ(texts[0].x, texts[1].x + 1.0f);
    EXPECT_EQ(texts[1].text, "\xE9\xFC\x80");
}

TEST_F(GuiEditBoxTest, CaretBlinksOnlyWhileFocused) {
    GuiEditBox* edit = BuildFocused(100);
    Type("ab");
    struct Frame {
        uint32_t time;
        bool caret;
    };
    // Blink time 500: the phase flips once more than 500 ms have passed since the last flip.
    const Frame frames[] = {{501, true}, {900, true}, {1002, false}, {1503, true}};
    // Tracing the flips: 501 is more than 500 after 0, so the caret shows. 900 is only 399 after
    // 501, so nothing flips. 1002 is 501 later, so it hides. 1503 is again 501 later, so it shows.
    for (const Frame& f : frames) {
        backend.draws.clear();
        edit->Render(f.time, FakeGuiBackend::Device());
        auto texts = backend.Texts();
        // The caret is the fourth text draw, after the shadow and the text.
        bool caretDrawn = texts.size() == 4 && texts[3].text == "|";
        EXPECT_EQ(caretDrawn, f.caret) << f.time;
        if (caretDrawn) {
            EXPECT_FLOAT_EQ(texts[3].x, 10.0f + 50.0f + 8.0f);  // centred text of 16 pixels
        }
    }
    // Once focus is lost, no caret is drawn, leaving only the shadow and the text.
    edit->SetFocus(0);
    backend.draws.clear();
    edit->Render(5000, FakeGuiBackend::Device());
    EXPECT_EQ(backend.Texts().size(), 2u);
}

TEST_F(GuiEditBoxTest, UnfocusedFieldPassesKeysOn) {
    GuiControlDesc d = Desc("Edit", 0, 0, 100, 0);
    d.focusable = 1;
    auto* edit = new GuiEditBox(&d);
    manager.AddTopLevel(edit);
    Prepare();
    EXPECT_EQ(manager.OnChar('a'), nullptr);
    // A field built without text keeps a null text pointer, and an unfocused field refuses the
    // character.
    EXPECT_EQ(edit->GetText(), nullptr);
}

struct KeyNameCase {
    uint16_t code;
    const char* name;
    uint16_t kept;
};

class GuiHotKeyNameTest : public GuiFixture, public ::testing::WithParamInterface<KeyNameCase> {};

TEST_P(GuiHotKeyNameTest, NamesTheBoundKey) {
    const KeyNameCase& c = GetParam();
    GuiControlDesc d = Desc("HotKey01", 0, 0, 100, 0);
    d.hotKey = c.code;
    GuiHotKeyEdit edit(&d);
    EXPECT_STREQ(edit.GetText(), c.name);
    EXPECT_EQ(edit.GetKeyCode(), c.kept);
}

// Code 18 is refused, so it shows as none and is kept as 0. Code 0x0141 keeps its full value but
// is named from its low byte, as A.
INSTANTIATE_TEST_SUITE_P(Keys, GuiHotKeyNameTest,
                         ::testing::Values(KeyNameCase{13, "enter", 13}, KeyNameCase{0, "none", 0},
                                           KeyNameCase{116, "f5", 116}, KeyNameCase{123, "f12", 123},
                                           KeyNameCase{96, "numpad 0", 96}, KeyNameCase{105, "numpad 9", 105},
                                           KeyNameCase{'A', "A", 'A'}, KeyNameCase{220, "|", 220},
                                           KeyNameCase{0xFF01, "mouse middle", 0xFF01},
                                           KeyNameCase{18, "none", 0}, KeyNameCase{0x0141, "A", 0x0141}));

TEST_F(GuiEditBoxTest, HotKeyFieldBindsTheNextKeyOrButtonThenLetsGo) {
    GuiControlDesc d = Desc("HotKey01", 0, 0, 100, 0);
    d.focusable = 1;
    d.hotKey = 'Q';
    d.onScroll = OnClickLog;  // the change callback
    d.onKeyDown = OnKeyDownLog;
    d.onClick = nullptr;
    d.onMouseDown = nullptr;
    d.onMouseUp = nullptr;
    auto* field = new GuiHotKeyEdit(&d);
    manager.AddTopLevel(field);
    Prepare();
    struct Step {
        std::function<void()> act;
        const char* shown;
    };
    // The last press, at (300, 300) with button 1, lies outside the field but is still taken as
    // the binding because the field is armed.
    const Step steps[] = {
        {[&] { manager.OnMouseDown(5, 5, 0); }, "Q"},   // arms the field
        {[&] { manager.OnKeyDown(116); }, "f5"},        // binds F5 and lets go
        {[&] { manager.OnMouseDown(5, 5, 0); }, "f5"},  // armed again
        {[&] { manager.OnKeyDown(27); }, "f5"},         // Escape keeps the binding
        {[&] { manager.OnMouseDown(5, 5, 0); }, "f5"},  // armed again
        {[&] { manager.OnMouseDown(300, 300, 1); }, "mouse middle"},
    };
    // The field holds focus only while armed. A bound key or button, or Escape, releases it.
    bool focusedAfter[] = {true, false, true, false, true, false};
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act();
        EXPECT_STREQ(field->GetText(), steps[i].shown) << i;
        EXPECT_EQ(field->HasFocus() != 0, focusedAfter[i]) << i;
    }
    EXPECT_EQ(field->GetKeyCode(), kGuiKeyMouseMiddle);
    // The change callback fires once per binding, for F5 and for the middle button, and not for
    // Escape.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "click:HotKey01"), 2);
}

}  // namespace
