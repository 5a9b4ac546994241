/*
 * Supplies the helpers that screen declarations use to create GUI controls. One shared
 * GuiControlDesc, desc_, is reset and filled for each control, handed to that control's
 * constructor, and the result is attached to its parent. Text is fitted to a width cap by scaling
 * it down, and positions are either centred on the screen or taken from the spec. Services come
 * from GetServices, with 0, -1, null or an empty string when one is missing. Sliced buttons follow
 * one order: fit the text, call FillTextButton, set x and width, then call FinishSlicedButton.
 */
#include "loader/panels/control_declaration.h"

#include <new>

#include "audio/sound_cue_table.h"
#include "base/cue_ids.h"
#include "base/services.h"
#include "base/state_panel_group.h"
#include "base/text_table.h"
#include "graphics/font_manager.h"
#include "gui/gui_control.h"
#include "gui/gui_label.h"
#include "gui/gui_manager.h"
#include "gui/gui_menu_button.h"
#include "gui/gui_panel.h"
#include "gui/gui_select_list.h"

namespace {

constexpr const char* kStandardButtonImage = "menu_button01_01.bmp";
constexpr const char* kLargeButtonImage = "menu_button02_01.bmp";
constexpr int32_t kStandardButtonHeight = 52;
constexpr int32_t kLargeButtonHeight = 80;
// Fixed-width buttons fit their text into the width plus this much.
constexpr int32_t kStandardFixedSlack = 20;
constexpr int32_t kLargeFixedSlack = 52;
// Text-only buttons draw their text at this scale whatever their fit.
constexpr float kTextOnlyScale = 0.7f;
// Button pairs: the widest common width, and the gap kept between the two buttons.
constexpr int32_t kPairMaxWidth = 170;
constexpr float kPairSpread = 200.0f;
constexpr int32_t kPairMinGapHalf = 30;

// The four values handed to SetSliceMetrics, one set for standard and one for large buttons.
struct SliceMetrics {
    float cap, pieceHeight, referenceHeight, overlap;
};
constexpr SliceMetrics kStandardSlices{24.0f, 52.0f, 52.0f, 0.0f};
constexpr SliceMetrics kLargeSlices{40.0f, 80.0f, 80.0f, 0.0f};

// Float to int toward zero.
int32_t Trunc(double v) {
    return static_cast<int32_t>(v);
}

// The scale that brings a text of width `textWidth` down to `cap`, 1 when it fits.
float ScaleToCap(int32_t textWidth, int32_t cap) {
    // Example: width 340 under a cap of 170 gives 0.5. A width equal to the cap gives 1 either
    // way, and zero width keeps 1.
    if (textWidth >= cap && textWidth > 0) return static_cast<float>(static_cast<double>(cap) / textWidth);
    return 1.0f;
}

}  // namespace

ControlDeclaration::ControlDeclaration() = default;

int32_t ControlDeclaration::ScreenWidth() {
    return GetServices().clock.width;
}

int32_t ControlDeclaration::ScreenHeight() {
    return GetServices().clock.height;
}

const char* ControlDeclaration::T(int32_t id) {
    return GetServiceText(id);
}

const std::vector<std::string>* ControlDeclaration::L(int32_t id) {
    const TextTable* texts = GetServices().texts;
    return texts ? texts->GetTextStrings(id) : nullptr;
}

std::string ControlDeclaration::FormatT(int32_t id, std::initializer_list<FormatArg> args) {
    const char* format = T(id);
    return format ? FormatText(format, args) : std::string();
}

int32_t ControlDeclaration::TW(int32_t font, const char* text) {
    const FontManager* fonts = GetServices().fonts;
    return fonts ? fonts->GetTextWidth(font, text) : 0;
}

int32_t ControlDeclaration::TH(int32_t font, const char* text) {
    const FontManager* fonts = GetServices().fonts;
    return fonts ? fonts->GetTextHeight(font, text) : 0;
}

TextFit ControlDeclaration::Fit(int32_t font, const char* text, int32_t cap, float startScale) {
    // The product is taken in double from the single-precision scale, so 700 at 0.7 gives 489.
    TextFit fit{Trunc(static_cast<double>(TW(font, text)) * static_cast<double>(startScale)), startScale};
    // A cap of 0 or less means no limit. Otherwise a width reaching the cap is clamped to it and
    // the scale shrinks in proportion: 489 under a cap of 300 gives 0.7 * 300 / 489 ≈ 0.43.
    if (cap > 0 && fit.width >= cap) {
        fit.scale = static_cast<float>(static_cast<double>(startScale) * cap / fit.width);
        fit.width = cap;
    }
    return fit;
}

int32_t ControlDeclaration::Centred(int32_t width) {
    // Integer division: screen 800 and width 489 give 155.
    return (ScreenWidth() - width) / 2;
}

int32_t ControlDeclaration::BoxCentred(int32_t box, int32_t boxX, int32_t width) {
    // Truncates after the float division: box 100 at 10 with width 31 gives 34.5 + 10 = 44.5, so
    // 44.
    return Trunc(static_cast<float>(box - width) / 2.0f + static_cast<float>(boxX));
}

int32_t ControlDeclaration::CueSound(int32_t cue) {
    const SoundCueTable* cues = GetServices().cues;
    // -1 when there is no cue table.
    return cues ? cues->GetCueSoundId(cue, -1, 0) : -1;
}

ButtonPairLayout ControlDeclaration::LayoutButtonPair(const char* first, const char* second) {
    const int32_t w1 = TW(kTitleFont, first);
    const int32_t w2 = TW(kTitleFont, second);
    ButtonPairLayout pair;
    // Both buttons get the wider text's width, at most kPairMaxWidth. Each text scales to the cap
    // on its own, so the narrower one may keep scale 1.
    const float widest = static_cast<float>(w1 > w2 ? w1 : w2);
    pair.width = Trunc(widest);
    if (pair.width >= kPairMaxWidth) pair.width = kPairMaxWidth;
    pair.firstScale = ScaleToCap(w1, kPairMaxWidth);
    pair.secondScale = ScaleToCap(w2, kPairMaxWidth);
    const int32_t half = ScreenWidth() / 2;
    const float h = static_cast<float>(half);
    const float w = static_cast<float>(pair.width);
    pair.firstX = Trunc(h - (w + kPairSpread) / 2.0f);
    // Example on an 800-wide screen: width 150 puts the first button at 400 - 175 = 225, pulled
    // back to 400 - 150 - 30 = 220, and the second at 425, pushed to 430, leaving 60 between them.
    // The minimum gap takes over for widths of 140 and up.
    if (pair.firstX >= half - pair.width - kPairMinGapHalf) pair.firstX = half - pair.width - kPairMinGapHalf;
    pair.secondX = Trunc(h + (kPairSpread - w) / 2.0f);
    if (pair.secondX <= half + kPairMinGapHalf) pair.secondX = half + kPairMinGapHalf;
    return pair;
}

GuiControlDesc& ControlDeclaration::Reset(const char* name) {
    // Every declaration starts here, so desc_ describes one control at a time and is returned for
    // further filling.
    desc_.Reset(name);
    return desc_;
}

int32_t ControlDeclaration::AddTopLevel(GuiControl* panel) {
    GuiManager* gui = GetServices().gui;
    // -1 without a GUI manager.
    return gui ? gui->AddTopLevel(panel) : -1;
}

void ControlDeclaration::AddPreloadPanel(int32_t panelIndex) {
    // Does nothing when the preload list is missing.
    if (std::vector<int>* preload = GetServices().preloadPanels) preload->push_back(panelIndex);
}

void ControlDeclaration::AddStatePanel(int32_t state, int32_t panelIndex) {
    if (std::vector<StatePanelGroup*>* groups = GetServices().statePanelGroups)
        ::AddStatePanel(*groups, state, panelIndex);
}

GuiPanel* ControlDeclaration::DeclareMenuPanel(const char* name) {
    Reset(name);
    // Makes a hidden panel with a blank image and adds it to the preload list; position and size
    // stay as Reset leaves them.
    desc_.imageName = "blank.bmp";
    desc_.visible = 0;
    desc_.cursorId = 0;
    desc_.draggable = 0;
    auto* panel = new GuiPanel(&desc_);
    AddPreloadPanel(AddTopLevel(panel));
    return panel;
}

void ControlDeclaration::AttachChild(GuiControl* parent, GuiControl* child) {
    if (parent && child) parent->AddChild(child);
}

void SetTextColours(GuiControlDesc& desc, const TextColours& colours) {
    desc.normalColour = colours.normal;
    // The hover colour goes into the pressedColour field.
    desc.pressedColour = colours.hover;
    desc.disabledColour = colours.disabled;
}

GuiPanel* ControlDeclaration::DeclarePicture(GuiControl* parent, const char* name, const PictureArea& at,
                                             const char* image) {
    Reset(name);
    desc_.x = at.x;
    desc_.y = at.y;
    desc_.width = at.w;
    desc_.height = at.h;
    desc_.imageName = image;
    desc_.draggable = 0;
    return Attach(parent, new GuiPanel(&desc_));
}

GuiSelectList* ControlDeclaration::DeclareList(GuiControl* parent, const char* name, const PictureArea& at,
                                               float textScale) {
    Reset(name);
    desc_.x = at.x;
    desc_.y = at.y;
    desc_.width = at.w;
    desc_.height = at.h;
    // Font 2 and the fixed arrow, slider, track and selection images are the same for every list;
    // only place, size and text scale vary.
    desc_.fontIndex = 2;
    desc_.prevImage = "button_up01.bmp";
    desc_.nextImage = "button_down01.bmp";
    desc_.thumbImage = "slider01.bmp";
    desc_.trackImage = "bar03.bmp";
    desc_.trackHighlightImage = "bar03_p.bmp";
    desc_.selectionImage = "menu_selection_lb01.bmp";
    SetTextColours(desc_, kListColours);
    auto* list = Attach(parent, new GuiSelectList(&desc_));
    list->SetTextScale(textScale);
    return list;
}

GuiLabel* ControlDeclaration::DeclareTitle(GuiControl* parent, const LabelSpec& spec) {
    const TextFit fit = Fit(kTitleFont, spec.text, spec.cap, spec.startScale);
    const int32_t x = spec.x == kCentred ? Centred(fit.width) : spec.x;
    // The record keeps the name pointer only until the label has copied it.
    const std::string shadowName = std::string(spec.name ? spec.name : "") + "_Shadow";
    // The shadow is added first, so it is the earlier child. Both labels share the fitted width
    // and scale, and the shadow is moved kTitleShadowOffset right and down. A null name gives the
    // shadow the name "_Shadow".
    for (bool shadow : {true, false}) {
        Reset(shadow ? shadowName.c_str() : spec.name);
        desc_.x = shadow ? x + kTitleShadowOffset : x;
        desc_.y = shadow ? spec.y + kTitleShadowOffset : spec.y;
        desc_.width = fit.width;
        desc_.height = 0;
        desc_.text = spec.text;
        desc_.fontIndex = kTitleFont;
        SetTextColours(desc_, shadow ? kBlackText : kWhiteText);
        auto* label = Attach(parent, new GuiLabel(&desc_));
        if (shadow) label->SetOpacity(kTitleShadowOpacity);
        label->SetTextScale(fit.scale);
        // The second pass returns the white label, not the shadow.
        if (!shadow) return label;
    }
    return nullptr;
}

GuiLabel* ControlDeclaration::DeclareBodyLabel(GuiControl* parent, const LabelSpec& spec) {
    // Works like a title without a shadow, but in the spec's own font.
    const TextFit fit = Fit(spec.font, spec.text, spec.cap, spec.startScale);
    Reset(spec.name);
    desc_.x = spec.x == kCentred ? Centred(fit.width) : spec.x;
    desc_.y = spec.y;
    desc_.width = fit.width;
    desc_.height = 0;
    desc_.text = spec.text;
    desc_.fontIndex = spec.font;
    SetTextColours(desc_, kWhiteText);
    auto* label = Attach(parent, new GuiLabel(&desc_));
    label->SetTextScale(fit.scale);
    return label;
}

void ControlDeclaration::FillTextButton(const ButtonSpec& spec, const char* image, int32_t height) {
    // Starts with Reset, so every caller sets x and width only after this call. Image and height
    // depend on the button kind.
    Reset(spec.name);
    desc_.y = spec.y;
    desc_.height = height;
    desc_.text = spec.text;
    desc_.fontIndex = kTitleFont;
    desc_.imageName = image;
    desc_.userTag = spec.userTag;
    desc_.onMouseDown = spec.onMouseDown;
    SetTextColours(desc_, kButtonColours);
}

GuiMenuButton* ControlDeclaration::FinishSlicedButton(GuiControl* parent, const ButtonSpec& spec, float scale,
                                                      bool large) {
    // Only large buttons get a click sound, which is -1 when the cue table is missing.
    if (large) desc_.clickSound = CueSound(kCueBigPlayButtonClick);
    auto* button = ConstructMenuButton(&desc_);
    button->SetTextScale(scale);
    const SliceMetrics& s = large ? kLargeSlices : kStandardSlices;
    button->SetSliceMetrics(s.cap, s.pieceHeight, s.referenceHeight, s.overlap);
    // Tooltips are set only for a non-negative id whose text table entry exists. The lines are
    // handed over as pointers into the table's strings.
    if (const std::vector<std::string>* lines = spec.tooltipId >= 0 ? L(spec.tooltipId) : nullptr) {
        std::vector<const char*> copy;
        for (const std::string& line : *lines) copy.push_back(line.c_str());
        button->SetTooltipLines(&copy);
    }
    return Attach(parent, button);
}

GuiMenuButton* ControlDeclaration::DeclareStandardButton(GuiControl* parent, const ButtonSpec& spec) {
    // Uses Fit's default start scale and centres on the fitted width.
    const TextFit fit = Fit(kTitleFont, spec.text, spec.cap);
    FillTextButton(spec, kStandardButtonImage, kStandardButtonHeight);
    desc_.x = spec.x == kCentred ? Centred(fit.width) : spec.x;
    desc_.width = fit.width;
    return FinishSlicedButton(parent, spec, fit.scale, false);
}

GuiMenuButton* ControlDeclaration::DeclareLargeButton(GuiControl* parent, const ButtonSpec& spec) {
    const TextFit fit = Fit(kTitleFont, spec.text, spec.cap);
    FillTextButton(spec, kLargeButtonImage, kLargeButtonHeight);
    desc_.x = spec.x == kCentred ? Centred(fit.width) : spec.x;
    desc_.width = fit.width;
    return FinishSlicedButton(parent, spec, fit.scale, true);
}

GuiMenuButton* ControlDeclaration::DeclareFixedWidthButton(GuiControl* parent, const ButtonSpec& spec,
                                                           bool large) {
    // Without its own cap, the text may exceed the fixed width by the slack: standard width 150
    // gives cap 170, so text 340 wide scales to 0.5.
    const int32_t cap =
        spec.cap > 0 ? spec.cap : spec.width + (large ? kLargeFixedSlack : kStandardFixedSlack);
    const float scale = ScaleToCap(TW(kTitleFont, spec.text), cap);
    FillTextButton(spec, large ? kLargeButtonImage : kStandardButtonImage,
                   large ? kLargeButtonHeight : kStandardButtonHeight);
    // Centred on the fixed width, not on the text.
    desc_.x = spec.x == kCentred ? Centred(spec.width) : spec.x;
    desc_.width = spec.width;
    return FinishSlicedButton(parent, spec, scale, large);
}

GuiMenuButton* ControlDeclaration::DeclareTextOnlyButton(GuiControl* parent, const ButtonSpec& spec) {
    const TextFit fit = Fit(kTitleFont, spec.text, spec.cap, spec.startScale);
    FillTextButton(spec, nullptr,
                   Trunc(static_cast<double>(TH(kTitleFont, spec.text)) * static_cast<double>(fit.scale)));
    desc_.x = spec.x == kCentred ? Centred(fit.width) : spec.x;
    desc_.width = fit.width;
    auto* button = ConstructMenuButton(&desc_);
    button->SetAnimated(0);
    button->SetTextScale(kTextOnlyScale);
    return Attach(parent, button);
}

GuiMenuButton* ControlDeclaration::DeclareImageButton(GuiControl* parent, const ButtonSpec& spec) {
    Reset(spec.name);
    // An image button of the spec's own size, with no text or colours.
    desc_.x = spec.x == kCentred ? Centred(spec.width) : spec.x;
    desc_.y = spec.y;
    desc_.width = spec.width;
    desc_.height = spec.height;
    desc_.imageName = spec.image;
    desc_.userTag = spec.userTag;
    desc_.onMouseDown = spec.onMouseDown;
    auto* button = ConstructMenuButton(&desc_);
    button->SetAnimated(0);
    return Attach(parent, button);
}

void ControlDeclaration::DeclareButtonPair(GuiControl* parent, const ButtonSpec& first,
                                           const ButtonSpec& second) {
    const ButtonPairLayout pair = LayoutButtonPair(first.text, second.text);
    const ButtonSpec* specs[] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        // Both buttons are standard-sized and share the pair's width, each with its own text
        // scale; neither is returned.
        FillTextButton(*specs[i], kStandardButtonImage, kStandardButtonHeight);
        desc_.x = i == 0 ? pair.firstX : pair.secondX;
        desc_.width = pair.width;
        FinishSlicedButton(parent, *specs[i], i == 0 ? pair.firstScale : pair.secondScale, false);
    }
}

GuiMenuButton* ControlDeclaration::DeclareCheckBoxRow(GuiControl* parent, const CheckBoxRowSpec& row,
                                                      std::initializer_list<CheckBoxSpec> boxes) {
    // The caption is fitted here with the same cap and scale that DeclareTextOnlyButton will use,
    // so the box positions match its width.
    const TextFit fit = Fit(kTitleFont, row.caption.text, row.caption.cap, kCheckBoxCaptionScale);
    ButtonSpec caption = row.caption;
    caption.startScale = kCheckBoxCaptionScale;
    // Caption and boxes are centred together with row.room: screen 800, caption 200 and room 100
    // put the caption at 250 and the boxes at 450 plus kCheckBoxGap.
    caption.x = (ScreenWidth() - fit.width - row.room) / 2;
    GuiMenuButton* captionButton = DeclareTextOnlyButton(parent, caption);
    for (const CheckBoxSpec& box : boxes) {
        ButtonSpec spec;
        spec.name = box.name;
        spec.image = box.image;
        spec.onMouseDown = box.onMouseDown;
        // Every box in the list gets the same x and y, raised by boxRise above the caption.
        spec.x = caption.x + fit.width + kCheckBoxGap;
        spec.y = row.caption.y - row.boxRise;
        spec.width = row.boxWidth;
        spec.height = row.boxHeight;
        DeclareImageButton(parent, spec);
    }
    return captionButton;
}
