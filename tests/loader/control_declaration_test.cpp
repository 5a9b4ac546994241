/*
 * Checks how panel declarations size and place text. The static helpers measure text with font 3,
 * fit it under a cap by truncating the width and shrinking the scale, centre it on an 800-wide
 * screen or in a box, and lay out button pairs. The Declare methods build a menu panel and its
 * children in the fixture's GUI manager. Every 'a' in the fixture fonts is 10 wide, and 'b' and
 * 'c' are 11 and 12, so the widths below are exact. Children are declared into the panel that
 * DeclareMenuPanel returned, and they take serials, focus order and sound draws in declaration
 * order.
 */
#include "loader/panels/control_declaration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui_label.h"
#include "gui/gui_menu_button.h"
#include "gui/gui_panel.h"
#include "loader/declaration_fixture.h"
#include "platform/random.h"

namespace {

using services_test::GlyphWidth;

// Every 'a' is 10 pixels wide in the fixture's fonts.
std::string TextOfWidth(int32_t width) {
    // Widths that are not multiples of ten lose their remainder; every width used below is a
    // multiple.
    return std::string(static_cast<size_t>(width / 10), 'a');
}

// A mouse handler that does nothing, there only to fill onMouseDown.
int32_t Mouse(GuiControl*, int32_t, int32_t, int32_t) {
    return 0;
}

class ControlDeclarationTest : public services_test::DeclarationFixture {
protected:
    // A fresh declaration per call, so one test can declare the same panel twice from one seed.
    ControlDeclaration MakeDeclaration() {
        return ControlDeclaration();
    }
};

// One Fit case: the measured text width, the cap and the starting scale, and the expected width
// and scale.
struct FitCase {
    const char* label;
    int32_t textWidth;
    int32_t cap;
    float startScale;
    int32_t width;
    float scale;
};

// Fit truncates textWidth × startScale to an integer width and, when that exceeds the cap, sets
// the width to the cap and multiplies the scale by cap / width. 700 × 0.7f is 489.99… in single
// precision, giving 489; 640 × 0.7f gives 447, over 400, so the scale becomes 0.7 × 400 / 447.
constexpr FitCase kFitCases[] = {
    {.label = "single-precision start scale truncates", .textWidth = 700, .cap = 1000, .startScale = 0.7f,
     .width = 489, .scale = 0.7f},
    {.label = "wider than the cap scales to the cap", .textWidth = 450, .cap = 400, .startScale = 1.0f,
     .width = 400, .scale = 400.0f / 450.0f},
    {.label = "body line at 0.7 over its cap", .textWidth = 640, .cap = 400, .startScale = 0.7f, .width = 400,
     .scale = 0.7f * 400.0f / 447.0f},
    {.label = "exactly the cap keeps the scale", .textWidth = 300, .cap = 300, .startScale = 1.0f,
     .width = 300, .scale = 1.0f},
    {.label = "one pixel under the cap", .textWidth = 290, .cap = 291, .startScale = 1.0f, .width = 290,
     .scale = 1.0f},
    {.label = "no text", .textWidth = 0, .cap = 300, .startScale = 0.7f, .width = 0, .scale = 0.7f},
};

// Parameterised over kFitCases with the declaration fixture underneath, so the known-width fonts
// are installed.
class FitTest : public ControlDeclarationTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitTest, WidthTruncatesAndScaleShrinksToTheCap) {
    const FitCase& c = GetParam();
    const std::string text = TextOfWidth(c.textWidth);
    // Guards the font assumption, so that a failing case points at Fit rather than at the
    // measurement.
    ASSERT_EQ(ControlDeclaration::TW(3, text.c_str()), c.textWidth);
    const TextFit fit = ControlDeclaration::Fit(3, text.c_str(), c.cap, c.startScale);
    EXPECT_EQ(fit.width, c.width);
    EXPECT_FLOAT_EQ(fit.scale, c.scale);
}

// Test names may hold only letters, digits and underscores, so every other character of the label
// becomes '_'.
INSTANTIATE_TEST_SUITE_P(Cases, FitTest, ::testing::ValuesIn(kFitCases), [](const auto& testInfo) {
    std::string name = testInfo.param.label;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST_F(ControlDeclarationTest, CentringRoundsTowardZero) {
    // (800 − 301) / 2 is 249.5, cut to 249.
    EXPECT_EQ(ControlDeclaration::Centred(301), 249);
    EXPECT_EQ(ControlDeclaration::Centred(0), 400);  // a missing text stands at SW / 2
    // Both results fit second + (first − third) / 2: 100 + 201 / 2 = 200, and 10 + (−201) / 2 = 10
    // − 100 = −90, where rounding down would give −91.
    EXPECT_EQ(ControlDeclaration::BoxCentred(301, 100, 100), 200);
    EXPECT_EQ(ControlDeclaration::BoxCentred(100, 10, 301), -90);
}

struct PairCase {
    int32_t textWidth;
    int32_t firstX;
    int32_t secondX;
    int32_t width;
};

TEST_F(ControlDeclarationTest, ButtonPairsCentreAt300And500UntilTheyMeetTheGap) {
    // The first text, "aaaa", is 40 wide; the common width is the wider text's, capped at 170.
    // Below 140 the buttons centre at 300 and 500, so 100 wide gives 250 and 450. From 140 on they
    // would cross the gap from 370 to 430, so the first ends at 370 and the second starts at 430:
    // 160 wide gives 210 and 430.
    const PairCase cases[] = {
        {.textWidth = 100, .firstX = 250, .secondX = 450, .width = 100},
        {.textWidth = 130, .firstX = 235, .secondX = 435, .width = 130},
        {.textWidth = 140, .firstX = 230, .secondX = 430, .width = 140},
        {.textWidth = 160, .firstX = 210, .secondX = 430, .width = 160},
        {.textWidth = 170, .firstX = 200, .secondX = 430, .width = 170},
        {.textWidth = 250, .firstX = 200, .secondX = 430, .width = 170},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.textWidth);
        const std::string wide = TextOfWidth(c.textWidth);
        const ButtonPairLayout pair = ControlDeclaration::LayoutButtonPair("aaaa", wide.c_str());
        EXPECT_EQ(pair.width, c.width);
        EXPECT_EQ(pair.firstX, c.firstX);
        EXPECT_EQ(pair.secondX, c.secondX);
        // At 140 both rules agree: 300 + 70 = 370 and 500 − 70 = 430.
        if (c.width >= 140) {
            EXPECT_EQ(pair.firstX + pair.width, 370);
            EXPECT_EQ(pair.secondX, 430);
        } else {
            EXPECT_EQ(2 * pair.firstX + pair.width, 600);
            EXPECT_EQ(2 * pair.secondX + pair.width, 1000);
        }
        // Each text keeps its own scale: the short one is never shrunk.
        EXPECT_FLOAT_EQ(pair.firstScale, 1.0f);
        // Only a text wider than 170 is shrunk, to 170 / its width: 250 gives 0.68.
        EXPECT_FLOAT_EQ(pair.secondScale, c.textWidth >= 170 ? 170.0f / c.textWidth : 1.0f);
    }
}

// A small panel as a stage would declare it: a title, a body line, a standard, large, text-only and image
// button, and a button pair.
GuiPanel* DeclareSamplePanel(ControlDeclaration& d) {
    GuiPanel* panel = d.DeclareMenuPanel("SampleMenuPanel01");
    // The title also gets a shadow child, declared just before it.
    d.DeclareTitle(panel, {.name = "Label01", .text = "abc", .y = 40, .cap = 600});
    d.DeclareBodyLabel(panel, {.name = "Label02", .text = "aaaa", .y = 100, .cap = 400, .startScale = 0.7f});
    d.DeclareStandardButton(panel, {.name = "Button01", .text = "aaaaa", .y = 200, .cap = 300,
                                    .onMouseDown = Mouse, .tooltipId = 9});
    d.DeclareLargeButton(panel, {.name = "Button02", .text = "aaaaaaaaaa", .y = 300, .cap = 60});
    // Text-only buttons take their x as given instead of being centred.
    d.DeclareTextOnlyButton(panel, {.name = "Button03", .text = "aaaaaaaaaa", .x = 10, .y = 400, .cap = 50,
                                    .startScale = 0.7f});
    // The image button is declared without text; it ends with no text, font 0 and no animation.
    d.DeclareImageButton(panel, {.name = "Button04", .x = 5, .y = 6, .image = "check01.bmp"});
    // Two buttons laid out together by LayoutButtonPair's rules, sharing one width.
    d.DeclareButtonPair(panel, {.name = "Button05", .text = "aaa", .y = 500},
                        {.name = "Button06", .text = "aaaa", .y = 500});
    return panel;
}

TEST_F(ControlDeclarationTest, APanelIsRegisteredBeforeItsChildrenWhichKeepDeclarationOrder) {
    SetTexts({}, {{9, {"first tip", "second tip"}}});
    // This control takes top-level index 0, so the panel lands at index 1, which is what preload_
    // then holds.
    gui_.AddTopLevel(new GuiPanel(nullptr));  // something declared before
    ControlDeclaration d = MakeDeclaration();
    GuiPanel* panel = DeclareSamplePanel(d);

    // Declaring the menu panel puts its top-level index in the preload list and adds nothing to
    // the state groups.
    EXPECT_EQ(preload_, std::vector<int32_t>{1});
    EXPECT_TRUE(States().empty());
    EXPECT_EQ(gui_.GetTopLevel(1), panel);
    EXPECT_EQ(panel->IsVisible(), 0);
    EXPECT_STREQ(panel->GetImageName(), "blank.bmp");
    EXPECT_EQ(panel->IsDraggable(), 0);

    const std::vector<std::string> names = {"Label01_Shadow", "Label01",  "Label02",  "Button01", "Button02",
                                            "Button03",       "Button04", "Button05", "Button06"};
    ASSERT_EQ(panel->GetChildCount(), static_cast<int32_t>(names.size()));
    std::vector<int32_t> serials;
    for (size_t i = 0; i < names.size(); ++i) {
        GuiControl* child = panel->GetChild(static_cast<int32_t>(i));
        EXPECT_STREQ(child->GetName(), names[i].c_str());
        serials.push_back(child->GetSerial());
    }
    // Serials follow declaration order, panel first, so the focus order does too.
    EXPECT_LT(panel->GetSerial(), serials.front());
    EXPECT_TRUE(std::is_sorted(serials.begin(), serials.end()));
    // In the focus order, the panel is followed directly by its nine children.
    std::vector<GuiControl*> focusOrder = gui_.GetFocusOrder();
    auto at = std::find(focusOrder.begin(), focusOrder.end(), panel);
    ASSERT_NE(at, focusOrder.end());
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_NE(++at, focusOrder.end());
        EXPECT_EQ(*at, panel->GetChild(static_cast<int32_t>(i))) << names[i];
    }
}

TEST_F(ControlDeclarationTest, KindsOfControlTakeTheirFieldsFromTheRules) {
    SetTexts({}, {{9, {"first tip", "second tip"}}});
    ControlDeclaration d = MakeDeclaration();
    GuiPanel* panel = DeclareSamplePanel(d);

    // Title: "abc" is 10 + 11 + 12 = 33 wide, centred at 383; the shadow 2 right and down at 0.4.
    GuiControl* shadow = panel->FindChild("Label01_Shadow");
    GuiControl* title = panel->FindChild("Label01");
    // (800 − 33) / 2 = 383.
    EXPECT_EQ(title->GetX(), 383);
    EXPECT_EQ(title->GetY(), 40);
    EXPECT_EQ(shadow->GetX(), 385);
    EXPECT_EQ(shadow->GetY(), 42);
    EXPECT_FLOAT_EQ(shadow->GetOpacity(), 0.4f);
    EXPECT_FLOAT_EQ(title->GetOpacity(), 1.0f);
    EXPECT_EQ(shadow->GetFontIndex(), 3);

    // Body: 40 at 0.7 gives 27 (0.7 is just under), centred at 386.
    GuiControl* body = panel->FindChild("Label02");
    EXPECT_EQ(body->GetWidth(), 27);
    EXPECT_EQ(body->GetX(), 386);
    EXPECT_FLOAT_EQ(body->GetBaseTextScale(), 0.7f);

    auto* standard = static_cast<GuiMenuButton*>(panel->FindChild("Button01"));
    EXPECT_EQ(standard->GetWidth(), 50);
    EXPECT_EQ(standard->GetHeight(), 52);
    // (800 − 50) / 2 = 375.
    EXPECT_EQ(standard->GetX(), 375);
    EXPECT_STREQ(standard->GetImageName(), "menu_button01_01.bmp");
    EXPECT_EQ(standard->GetTooltipLines(), (std::vector<std::string>{"first tip", "second tip"}));
    EXPECT_EQ(standard->IsAnimated(), 1);

    // Large: 100 wide over a cap of 60.
    auto* large = static_cast<GuiMenuButton*>(panel->FindChild("Button02"));
    EXPECT_EQ(large->GetWidth(), 60);
    EXPECT_EQ(large->GetHeight(), 80);
    // 100 over a cap of 60 at scale 1 gives 60 / 100.
    EXPECT_FLOAT_EQ(large->GetBaseTextScale(), 0.6f);
    EXPECT_STREQ(large->GetImageName(), "menu_button02_01.bmp");

    // Text-only: 100 at 0.7 = 69 over a cap of 50: scale 0.507, height trunc(16 x 0.507), drawn at 0.7.
    auto* textOnly = static_cast<GuiMenuButton*>(panel->FindChild("Button03"));
    EXPECT_EQ(textOnly->GetWidth(), 50);
    EXPECT_EQ(textOnly->GetHeight(), 8);
    EXPECT_EQ(textOnly->GetX(), 10);
    EXPECT_FLOAT_EQ(textOnly->GetBaseTextScale(), 0.7f);
    EXPECT_EQ(textOnly->IsAnimated(), 0);
    EXPECT_EQ(textOnly->GetImageName(), nullptr);

    auto* image = static_cast<GuiMenuButton*>(panel->FindChild("Button04"));
    EXPECT_EQ(image->GetText(), nullptr);
    EXPECT_EQ(image->IsAnimated(), 0);
    EXPECT_EQ(image->GetFontIndex(), 0);

    // The pair's common width is the wider text's.
    EXPECT_EQ(panel->FindChild("Button05")->GetWidth(), 40);
    EXPECT_EQ(panel->FindChild("Button06")->GetWidth(), 40);
    // Both are 40 wide and under 140, so they centre at 300 − 20 and 500 − 20.
    EXPECT_EQ(panel->FindChild("Button05")->GetX(), 280);
    EXPECT_EQ(panel->FindChild("Button06")->GetX(), 480);
}

TEST_F(ControlDeclarationTest, EveryControlDrawsItsFourSoundsAndOneSeedGivesTheSameIds) {
    auto declareAndCollect = [this] {
        // Reseeding before each run makes both runs draw the same sound variants.
        SRand(77);
        // Cleared so that the copy taken after the first run holds only that run's draws.
        backend_.cueDraws.clear();
        ControlDeclaration d = MakeDeclaration();
        GuiPanel* panel = DeclareSamplePanel(d);
        std::vector<int32_t> sounds;
        for (int32_t i = 0; i < panel->GetChildCount(); ++i) sounds.push_back(panel->GetChild(i)->GetClickSound());
        return sounds;
    };
    const std::vector<int32_t> first = declareAndCollect();
    const std::vector<int32_t> draws = backend_.cueDraws;
    const std::vector<int32_t> second = declareAndCollect();
    EXPECT_EQ(first, second);
    // Each reset draws click, type, slide and select in that order: once when the record is made, then
    // once per declared control (the panel and its nine children, the title's shadow included).
    ASSERT_EQ(draws.size(), 4u * 11u);
    // Cues 22 to 25 repeat in that order for each of the 11 resets.
    for (size_t i = 0; i < draws.size(); ++i) EXPECT_EQ(draws[i], 22 + static_cast<int32_t>(i % 4)) << i;
    // The draws are random: not every control got the same click variant.
    EXPECT_NE(std::count(first.begin(), first.end(), first.front()), static_cast<long>(first.size()));
}

TEST_F(ControlDeclarationTest, FormattedTextsGoThroughTheCheckedFormatter) {
    SetTexts({{100, "Level %i of %s"}, {101, "Level %s"}});
    // The arguments match %i and %s in order.
    EXPECT_EQ(ControlDeclaration::FormatT(100, {3, "ten"}), "Level 3 of ten");
    EXPECT_EQ(ControlDeclaration::FormatT(101, {3}), "");  // a refused format gives an empty text
    EXPECT_EQ(ControlDeclaration::FormatT(102, {3}), "");  // no such text
}

TEST_F(ControlDeclarationTest, AMissingTextGivesAnEmptyControlAtTheCentre) {
    ControlDeclaration d = MakeDeclaration();
    GuiPanel* panel = d.DeclareMenuPanel("P01");
    // T(555) finds no text, and the label built from it is empty yet still placed at 800 / 2.
    GuiLabel* label = d.DeclareBodyLabel(panel, {.name = "Label01", .text = ControlDeclaration::T(555), .cap = 400});
    EXPECT_EQ(label->GetWidth(), 0);
    EXPECT_EQ(label->GetX(), 400);
    EXPECT_EQ(label->GetText(), nullptr);
}

}  // namespace
