/*
 * Declares the end-of-day and end-of-level result panels by stacking controls from the top with
 * ResultPanelBuilder. The builder keeps a running y, cursor_, and each step places its controls
 * there and then moves it down by a fixed step or by the controls' height. Finish shifts every
 * child, and the recorded portrait and quote tops, so the stack is centred vertically on the
 * screen, then copies the layout and the unshifted content height to the caller. Title must be the
 * first step because it sets the cursor instead of adding to it.
 */
#include "loader/panels/result_panels.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "gui/gui_label.h"
#include "gui/gui_menu_button.h"
#include "gui/gui_panel.h"
#include "loader/panels/control_declaration.h"
#include "menus/free_play_screens.h"
#include "menus/view_level_screens.h"
#include "menus/result_panel_layout.h"
#include "menus/result_screens.h"

namespace {

using D = ControlDeclaration;

constexpr int32_t kBodyFont = 2;
constexpr TextColours kBodyText = ColourPair(0x642D00, 0x642D00);
constexpr int32_t kTitleCap = 400;
constexpr int32_t kTitleGap = 10;
constexpr int32_t kLineWidth = 432;
constexpr int32_t kLineHeight = 6;
// Cursor step after a separator: the line's 6 pixels plus 10 of space.
constexpr int32_t kLineStep = 16;
constexpr float kBodyScale = 0.7f;
// TextBlock compares float widths against this cap, while Group compares truncated integer widths
// against kGroupCap.
constexpr float kBlockCap = 400.0f;
constexpr int32_t kBlockGap = 15;
constexpr int32_t kGroupCap = 300;
constexpr int32_t kGroupStep = 20;
constexpr int32_t kHeadingCap = 300;
constexpr int32_t kHeadingLeft = 100;  // left of the screen's middle
constexpr int32_t kHeadingStep = 30;
constexpr int32_t kPictureBelowHeading = 25;
constexpr int32_t kQuoteBelowName = 30;
// The cursor moves this far past the name's row before the next control.
constexpr int32_t kNameStep = 104;
constexpr int32_t kButtonCap = 400;
constexpr int32_t kButtonStep = 60;
// The skip-tutorial pair.
constexpr float kQuestionMaxWidth = 140.0f;
constexpr int32_t kQuestionTextCap = 150;
constexpr float kQuestionSpread = 170.0f;
constexpr int32_t kQuestionGap = 20;
constexpr const char* kNamePlaceholder = "Customer name";

// Truncates toward zero, so a negative offset such as -2.5 becomes -2.
int32_t Trunc(double v) {
    return static_cast<int32_t>(v);
}

// Lays one result panel from the top.
class ResultPanelBuilder {
public:
    // The menu panel is created when the builder is constructed; the cursor starts at 0.
    ResultPanelBuilder(D& d, const char* name) : d_(d), panel_(d.DeclareMenuPanel(name)) {}

    GuiPanel* Panel() const { return panel_; }
    int32_t Cursor() const { return cursor_; }
    void Advance(int32_t by) { cursor_ += by; }

    // The title pair, both labels as high as the fitted text; the cursor goes below it.
    void Title(int32_t textId) {
        const char* text = D::T(textId);
        const TextFit fit = D::Fit(kTitleFont, text, kTitleCap);
        // The label height is the text's height in the title font times the fitted scale,
        // truncated: a text 40 high fitted at 0.8 gives 32, and the cursor then becomes 42.
        const int32_t height = Trunc(static_cast<double>(D::TH(kTitleFont, text)) * fit.scale);
        const int32_t x = D::Centred(fit.width);
        // The shadow is declared first, at kTitleShadowOffset right of and below the label, which
        // sits at y 0.
        for (bool shadow : {true, false}) {
            GuiControlDesc& desc = d_.Reset(shadow ? "Label01_Shadow" : "Label01");
            desc.x = shadow ? x + kTitleShadowOffset : x;
            desc.y = shadow ? kTitleShadowOffset : 0;
            desc.width = fit.width;
            desc.height = height;
            desc.text = text;
            desc.fontIndex = kTitleFont;
            SetTextColours(desc, shadow ? kBlackText : kWhiteText);
            auto* label = d_.Attach(panel_, new GuiLabel(&desc));
            if (shadow) label->SetOpacity(kTitleShadowOpacity);
            label->SetTextScale(fit.scale);
        }
        // Assigned rather than added, which is why Title only works as the first step.
        cursor_ = height + kTitleGap;
    }

    void Separator(const char* name) {
        // The line is centred at the cursor, and 16 is added afterwards whatever the line's
        // height.
        d_.DeclarePicture(panel_, name, {(D::ScreenWidth() - kLineWidth) / 2, cursor_, kLineWidth, kLineHeight},
                          "menu_line01.bmp");
        cursor_ += kLineStep;
    }

    // The lines of a text list, one label each, all at the scale of the widest; the first may have a name
    // of its own.
    void TextBlock(int32_t listId, const char* firstName = "TextLabel") {
        const std::vector<std::string>* lines = D::L(listId);
        // A missing or empty list adds nothing, not even the 15-pixel gap.
        if (!lines || lines->empty()) return;
        float s = kBodyScale;
        for (const std::string& line : *lines) {
            const float v = static_cast<float>(D::TW(kBodyFont, line.c_str())) * s;
            if (v >= kBlockCap) s = kBlockCap / v * s;
        }
        for (size_t i = 0; i < lines->size(); ++i) {
            const char* text = (*lines)[i].c_str();
            GuiControlDesc& desc = d_.Reset(i == 0 ? firstName : "TextLabel");
            // Width and height are the text's measured size at the shared scale, truncated, and
            // the label is centred across the screen.
            desc.width = Trunc(static_cast<double>(D::TW(kBodyFont, text)) * s);
            desc.height = Trunc(static_cast<double>(D::TH(kBodyFont, text)) * s);
            desc.x = D::Centred(desc.width);
            desc.y = cursor_;
            desc.text = text;
            desc.fontIndex = kBodyFont;
            SetTextColours(desc, kBodyText);
            const int32_t height = desc.height;
            d_.Attach(panel_, new GuiLabel(&desc))->SetTextScale(s);
            // Lines stack by their own scaled heights, and the block gap follows the last one.
            cursor_ += height;
        }
        cursor_ += kBlockGap;
    }

    // Body lines sharing the scale that brings the widest under the cap; each 20 below the last.
    void Group(std::initializer_list<std::pair<const char*, int32_t>> members) {
        float s = kBodyScale;
        for (const auto& [name, id] : members) {
            const int32_t w = Trunc(static_cast<double>(D::TW(kBodyFont, D::T(id))) * s);
            if (w >= kGroupCap) s = static_cast<float>(kGroupCap) / static_cast<float>(w) * s;
        }
        for (const auto& [name, id] : members) {
            const char* text = D::T(id);
            GuiControlDesc& desc = d_.Reset(name);
            desc.width = Trunc(static_cast<double>(D::TW(kBodyFont, text)) * s);
            // Height 0 and a fixed 20-pixel step: group lines ignore their text height.
            desc.height = 0;
            desc.x = D::Centred(desc.width);
            desc.y = cursor_;
            desc.text = text;
            desc.fontIndex = kBodyFont;
            SetTextColours(desc, kBodyText);
            d_.Attach(panel_, new GuiLabel(&desc))->SetTextScale(s);
            cursor_ += kGroupStep;
        }
    }

    // A left-aligned label fitted to 300 at 0.7 at x = SW / 2 - 100.
    void LeftLabel(const char* name, const char* text, int32_t font, const TextColours& colours) {
        const TextFit fit = D::Fit(font, text, kHeadingCap, kBodyScale);
        GuiControlDesc& desc = d_.Reset(name);
        // With a screen 800 wide the label starts at x 300. The cursor is not moved here, so
        // callers advance it themselves.
        desc.x = D::ScreenWidth() / 2 - kHeadingLeft;
        desc.y = cursor_;
        desc.width = fit.width;
        desc.height = 0;
        desc.text = text;
        desc.fontIndex = font;
        desc.hAlign = 0;
        SetTextColours(desc, colours);
        d_.Attach(panel_, new GuiLabel(&desc))->SetTextScale(fit.scale);
    }

    // The featured customer's heading and name; records where the portrait and the quote go.
    void HeadingAndName(int32_t headingId) {
        LeftLabel("Label10", D::T(headingId), kTitleFont, kWhiteText);
        // Starting at cursor 200: the heading sits at 200, pictureTop becomes 225, the name sits
        // at 230, quoteTop becomes 260, and the cursor ends at 334. These are positions before
        // centring.
        layout_.pictureTop = cursor_ + kPictureBelowHeading;
        cursor_ += kHeadingStep;
        LeftLabel("Label11", kNamePlaceholder, kBodyFont, kBodyText);
        layout_.quoteTop = cursor_ + kQuoteBelowName;
        cursor_ += kNameStep;
    }

    void Button(const char* name, int32_t textId, GuiMouseButtonCallback callback) {
        d_.DeclareStandardButton(panel_, {.name = name,
                                          .text = D::T(textId),
                                          .y = cursor_,
                                          .cap = kButtonCap,
                                          .onMouseDown = callback});
        // Each button moves the cursor 60 down, whatever its height.
        cursor_ += kButtonStep;
    }

    // Centres the content and records its layout.
    void Finish(ResultPanelLayout* layout) {
        // cursor_ serves as the content height, and layout_ is shifted before it is copied;
        // contentHeight keeps the unshifted total.
        CentrePanelContent(panel_, cursor_, &layout_);
        layout_.contentHeight = cursor_;
        // With a null layout nothing is copied.
        if (layout) *layout = layout_;
    }

private:
    D& d_;
    GuiPanel* panel_;
    int32_t cursor_ = 0;
    ResultPanelLayout layout_;
};

// What the two buttons of a lost-day panel do.
struct DayButtons {
    GuiMouseButtonCallback onContinue;
    GuiMouseButtonCallback onLeave;
};

// The lost-day panels of free play and view mode share their layout but for the third figure.
GuiPanel* DeclareFreeOrViewDay(D& d, const char* name, const int32_t (&texts)[7], bool third,
                               const DayButtons& buttons, ResultPanelLayout* layout) {
    // texts holds, in order: the title, the group's ids (texts[3] is read only when third is set),
    // the heading, and the continue and leave texts.
    const GuiMouseButtonCallback onContinue = buttons.onContinue;
    const GuiMouseButtonCallback onLeave = buttons.onLeave;
    ResultPanelBuilder b(d, name);
    b.Title(texts[0]);
    b.Separator("LinePanel01");
    if (third) {
        b.Group({{"Label03", texts[1]}, {"Label04", texts[2]}, {"Label05", texts[3]}});
    } else {
        b.Group({{"Label03", texts[1]}, {"Label04", texts[2]}});
    }
    // A gap of 12 before the next line; the won panels use 15, and the lost-day panel uses 5
    // before its score line.
    b.Advance(12);
    b.Separator("LinePanel03");
    b.HeadingAndName(texts[4]);
    b.Separator("LinePanel04");
    b.Button("Button01", texts[5], onContinue);
    b.Button("Button02", texts[6], onLeave);
    b.Finish(layout);
    return b.Panel();
}

GuiPanel* DeclareWonPanel(D& d, const char* name, int32_t titleId, int32_t listId,
                          GuiMouseButtonCallback onContinue, ResultPanelLayout* layout) {
    ResultPanelBuilder b(d, name);
    b.Title(titleId);
    b.Separator("LinePanel01");
    b.TextBlock(listId);
    b.Separator("LinePanel02");
    // Both won panels share these group, heading and button text ids; only the title, text list
    // and continue callback differ.
    b.Group({{"Label03", 141}, {"Label04", 142}});
    b.Advance(15);
    b.Separator("LinePanel03");
    b.HeadingAndName(143);
    b.Separator("LinePanel04");
    b.Button("Button01", 144, onContinue);
    b.Finish(layout);
    return b.Panel();
}

}  // namespace

int32_t CentrePanelContent(GuiPanel* panel, int32_t height, ResultPanelLayout* layout) {
    // The offset is computed in float and truncated: a screen 600 high with content 450 gives 75,
    // and content 650 gives -25, which moves everything up.
    const int32_t offset = Trunc(static_cast<float>(D::ScreenHeight() - height) / 2.0f);
    // The layout is shifted even when panel is null.
    if (layout) {
        layout->pictureTop += offset;
        layout->quoteTop += offset;
    }
    if (!panel) return offset;
    // Every child moves, including controls declared outside the builder, such as the lost-day
    // score label; null children are skipped.
    for (int32_t i = 0; i < panel->GetChildCount(); ++i)
        if (GuiControl* child = panel->GetChild(i)) child->SetY(child->GetY() + offset);
    return offset;
}

GuiPanel* DeclareLostDayMenuPanel01(D& d) {
    ResultPanelBuilder b(d, "LostDayMenuPanel01");
    b.Title(181);
    b.Separator("LinePanel01");
    b.TextBlock(182, "TextLabelDayCounter");
    b.Separator("LinePanel02");
    b.Group({{"Label03", 183}, {"Label04", 184}, {"Label05", 185}});
    b.Advance(5);
    // The score line: font 3, fitted to 400 at 0.7, as high as its text.
    const char* score = D::T(186);
    const TextFit fit = D::Fit(kTitleFont, score, 400, kBodyScale);
    GuiControlDesc& desc = d.Reset("Label06");
    desc.x = D::Centred(fit.width);
    // The score line sits at the cursor left by the 5-pixel gap after the group.
    desc.y = b.Cursor();
    desc.width = fit.width;
    desc.height = Trunc(static_cast<double>(D::TH(kTitleFont, score)) * fit.scale);
    desc.text = score;
    desc.fontIndex = kTitleFont;
    SetTextColours(desc, kWhiteText);
    d.Attach(b.Panel(), new GuiLabel(&desc))->SetTextScale(fit.scale);
    // After the score line the cursor moves a fixed 35, not the label's height.
    b.Advance(35);
    b.Separator("LinePanel03");
    b.HeadingAndName(187);
    b.Separator("LinePanel04");
    b.Button("Button01", 188, OnLostDayContinue);
    b.Finish(&g_lostDayLayout);
    return b.Panel();
}

GuiPanel* DeclareLostDayFreePlayMenuPanel01(D& d) {
    // The free-play panel has no third figure, so the 0 in its fourth slot is never read.
    return DeclareFreeOrViewDay(d, "LostDayFreePlayMenuPanel01", {212, 213, 214, 0, 215, 216, 217}, false,
                                {OnLostDayFreePlayContinue, OnLostDayFreePlayToMenu},
                                &g_lostDayFreePlayLayout);
}

GuiPanel* DeclareLostDayViewMenuPanel01(D& d) {
    return DeclareFreeOrViewDay(d, "LostDayViewMenuPanel01", {196, 197, 198, 199, 200, 201, 202}, true,
                                {OnLostDayViewContinue, OnLostDayViewToMap}, &g_lostDayViewLayout);
}

GuiPanel* DeclareWinLevelMenuPanel01(D& d) {
    return DeclareWonPanel(d, "WinLevelMenuPanel01", 139, 140, OnWinLevelContinue, &g_winLevelLayout);
}

GuiPanel* DeclareWinTutorialLevelMenuPanel01(D& d) {
    return DeclareWonPanel(d, "WinTutorialLevelMenuPanel01", 145, 146, OnWinTutorialLevelContinue,
                           &g_winTutorialLayout);
}

GuiPanel* DeclareSkipTutorialLevelMenuPanel01(D& d) {
    ResultPanelBuilder b(d, "SkipTutorialLevelMenuPanel01");
    b.Title(189);
    // This panel has no separators, and the text block follows the title directly.
    b.TextBlock(190);
    const char* texts[] = {D::T(191), D::T(192)};
    const float w0 = static_cast<float>(D::TW(kTitleFont, texts[0]));
    const float w1 = static_cast<float>(D::TW(kTitleFont, texts[1]));
    // Both buttons take the wider text's width in the title font, capped at 140.
    int32_t width = Trunc(w0 > w1 ? w0 : w1);
    if (width >= kQuestionMaxWidth) width = static_cast<int32_t>(kQuestionMaxWidth);
    const float c = static_cast<float>(D::ScreenWidth() / 2);
    const float w = static_cast<float>(width);
    // With a screen 800 wide and w = 140: c = 400, the left x is 380 - (140 + 170) / 2 = 225 and
    // the right x is 420 + (170 - 140) / 2 = 435, so the buttons span 225 to 365 and 435 to 575.
    const int32_t xs[] = {Trunc((c - kQuestionGap) - (w + kQuestionSpread) / 2.0f),
                          Trunc((c + kQuestionGap) + (kQuestionSpread - w) / 2.0f)};
    const char* names[] = {"Button01", "Button02"};
    const GuiMouseButtonCallback callbacks[] = {OnSkipTutorialConfirm, OnSkipTutorialCancel};
    for (int i = 0; i < 2; ++i) {
        d.DeclareFixedWidthButton(b.Panel(), {.name = names[i],
                                              .text = texts[i],
                                              .x = xs[i],
                                              .y = b.Cursor(),
                                              .cap = kQuestionTextCap,
                                              .width = width,
                                              .onMouseDown = callbacks[i]});
    }
    // Both buttons share one row, so the cursor moves once for the pair.
    b.Advance(kButtonStep);
    // Only the content height is kept in a global; this local layout's shifted picture and quote
    // tops are thrown away.
    ResultPanelLayout layout;
    b.Finish(&layout);
    g_skipTutorialContentHeight = layout.contentHeight;
    return b.Panel();
}
