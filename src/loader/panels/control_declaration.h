// The toolkit every panel declaration uses: one creation record reset per control, the measuring and
// fitting of texts, centring on the screen, the kinds of label and button, button pairs, and the
// registration of top-level panels (on the GUI manager, then on the application's preload list or a
// state's group of panels).
//
// Layout rules:
// - fit c at s: w = trunc(TW x s); when w >= c the text scale becomes s x c / w and w becomes c.
// - centred: x = (SW - w) / 2 in integers.
// - a top-level panel is registered right after its construction, before its children; each child is
//   attached right after its own declaration, so children stand in declaration order.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/text_format.h"
#include "gui/gui_control_desc.h"

class GuiControl;
class GuiLabel;
class GuiMenuButton;
class GuiPanel;
class GuiSelectList;

// A control's text colours, 0x00BBGGRR (red in the lowest byte): normal, under the mouse, disabled.
struct TextColours {
    int32_t normal = 0xB4B4B4;
    int32_t hover = 0xFFFFFF;
    int32_t disabled = 0x646464;
};
// Two values: normal and disabled; the hover colour keeps its default.
constexpr TextColours ColourPair(int32_t normal, int32_t disabled) {
    return {normal, 0xFFFFFF, disabled};
}
constexpr TextColours kWhiteText = ColourPair(0xFFFFFF, 0xFFFFFF);
constexpr TextColours kBlackText = ColourPair(0x000000, 0x000000);
// White, pure red under the mouse (drawn as the white glow face), grey when disabled.
constexpr TextColours kButtonColours{0xFFFFFF, 0x0000FF, 0x646464};
// A list's rows: white, gold under the mouse, light grey when disabled.
constexpr TextColours kListColours{0xFFFFFF, 0x00E4FF, 0xC6C6C6};

// Writes the three colours into a creation record.
void SetTextColours(GuiControlDesc& desc, const TextColours& colours);

// A place on the screen: the top-left corner and the size.
struct PictureArea {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};

// The result of fitting a text: the control's width and its text scale.
struct TextFit {
    int32_t width = 0;
    float scale = 1.0f;
};

// Two standard buttons sharing one row and one width.
struct ButtonPairLayout {
    int32_t width = 0;
    float firstScale = 1.0f;
    float secondScale = 1.0f;
    int32_t firstX = 0;
    int32_t secondX = 0;
};

// x of a control placed centred on the screen.
constexpr int32_t kCentred = INT32_MIN;

constexpr int32_t kTitleFont = 3;
constexpr float kTitleShadowOpacity = 0.4f;
constexpr int32_t kTitleShadowOffset = 2;

// A label: a title pair or a body line.
struct LabelSpec {
    const char* name = nullptr;
    const char* text = nullptr;
    int32_t x = kCentred;  // the main label's x
    int32_t y = 0;
    int32_t cap = 0;
    float startScale = 1.0f;
    int32_t font = kTitleFont;
};

// A button of one of the kinds below.
struct ButtonSpec {
    const char* name = nullptr;
    const char* text = nullptr;
    int32_t x = kCentred;
    int32_t y = 0;
    int32_t cap = 0;
    float startScale = 1.0f;  // text-only buttons
    int32_t width = 0;        // fixed-width buttons; image buttons (0: the image's size)
    int32_t height = 0;       // image buttons
    const char* image = nullptr;
    GuiMouseButtonCallback onMouseDown = nullptr;
    int32_t tooltipId = -1;  // text list of the tooltip lines; -1 none
    int32_t userTag = 0;
};

// One box of a check-box row: the check box in one of its two states.
struct CheckBoxSpec {
    const char* name = nullptr;
    const char* image = nullptr;
    GuiMouseButtonCallback onMouseDown = nullptr;
};

// A check-box row: a text-only caption fitted at 0.7 and its boxes, `boxRise` pixels above the caption.
struct CheckBoxRowSpec {
    ButtonSpec caption;  // x is computed: (SW - w - room) / 2
    int32_t room = 0;    // room kept for the boxes when centring
    int32_t boxRise = 0;
    int32_t boxWidth = 0;  // 0: the image's size
    int32_t boxHeight = 0;
};

// Boxes of a row stand this far right of the caption's end.
constexpr int32_t kCheckBoxGap = 20;
constexpr float kCheckBoxCaptionScale = 0.7f;

class ControlDeclaration {
public:
    ControlDeclaration();

    // The texture index of "loading.jpg" when that file exists, else -1: the loading panels show it, or
    // else the menu background and the logos.
    int32_t GetLoadingTexture() const { return loadingTexture_; }
    void SetLoadingTexture(int32_t texture) { loadingTexture_ = texture; }

    // ---- Texts and measures ----
    // SW and SH: the screen size at the time of the declaration.
    static int32_t ScreenWidth();
    static int32_t ScreenHeight();
    // T(n): the text with id n, null when there is none.
    static const char* T(int32_t id);
    // Ln: the lines of the text list with id n, null when there is none.
    static const std::vector<std::string>* L(int32_t id);
    // Text n used as a format, through the checked formatter; empty when refused or missing.
    static std::string FormatT(int32_t id, std::initializer_list<FormatArg> args);
    // TW and TH: width and height of a text in a font, 0 for a missing or empty text.
    static int32_t TW(int32_t font, const char* text);
    static int32_t TH(int32_t font, const char* text);
    // fit c at s; a cap of 0 or less fits nothing: w = trunc(TW x s) at scale s.
    static TextFit Fit(int32_t font, const char* text, int32_t cap, float startScale = 1.0f);
    // x = (SW - w) / 2 in integers.
    static int32_t Centred(int32_t width);
    // Box-centred in B at X: trunc((B - w) / 2 + X) in floats.
    static int32_t BoxCentred(int32_t box, int32_t boxX, int32_t width);
    // The wave of one variant of a cue, drawn now (a random one when the cue has several).
    static int32_t CueSound(int32_t cue);
    static ButtonPairLayout LayoutButtonPair(const char* first, const char* second);

    // ---- The record and registration ----
    // The record, reset with the control's name: every other field back to its default.
    GuiControlDesc& Reset(const char* name);
    GuiControlDesc& Record() { return desc_; }
    // Registers a top-level panel with the GUI manager; its index, -1 when refused.
    int32_t AddTopLevel(GuiControl* panel);
    // Into the application's preload list and state groups (the services'); nowhere without them.
    void AddPreloadPanel(int32_t panelIndex);
    void AddStatePanel(int32_t state, int32_t panelIndex);
    // A top-level menu panel: "blank.bmp", hidden, size 0, not draggable; registered and preloaded.
    GuiPanel* DeclareMenuPanel(const char* name);
    // Appends a child to its parent right after its declaration and hands it back.
    template <typename Control>
    Control* Attach(GuiControl* parent, Control* child) {
        AttachChild(parent, child);
        return child;
    }

    // ---- Kinds of control ----
    // A title: the black shadow label (name + "_Shadow", 2 right and down, opacity 0.4), then the white
    // main label; both fitted at the start scale (1 unless given). Returns the main label.
    GuiLabel* DeclareTitle(GuiControl* parent, const LabelSpec& spec);
    // A white body line in its font, fitted at its start scale, height 0.
    GuiLabel* DeclareBodyLabel(GuiControl* parent, const LabelSpec& spec);
    // Text T, fit cap at 1, height 52, "menu_button01_01.bmp", slice metrics (24, 52, 52, 0).
    GuiMenuButton* DeclareStandardButton(GuiControl* parent, const ButtonSpec& spec);
    // As the standard button: height 80, "menu_button02_01.bmp", the big play cue, slices (40, 80, 80, 0).
    GuiMenuButton* DeclareLargeButton(GuiControl* parent, const ButtonSpec& spec);
    // A standard (or large) button of the constant width spec.width: scale cap / TW when TW >= cap.
    GuiMenuButton* DeclareFixedWidthButton(GuiControl* parent, const ButtonSpec& spec, bool large = false);
    // No image; width from fit cap at the start scale (no cap: trunc(TW x s)), height trunc(TH x that
    // scale); not animated, and drawn at 0.7 whatever the fit.
    GuiMenuButton* DeclareTextOnlyButton(GuiControl* parent, const ButtonSpec& spec);
    // An image and no text; not animated.
    GuiMenuButton* DeclareImageButton(GuiControl* parent, const ButtonSpec& spec);
    // A picture panel that does not move with the mouse.
    GuiPanel* DeclarePicture(GuiControl* parent, const char* name, const PictureArea& at, const char* image);
    // A menu list in font 2 with the list colours and the menu's scroll-bar and selection pictures.
    GuiSelectList* DeclareList(GuiControl* parent, const char* name, const PictureArea& at, float textScale);
    // Two standard buttons on one row at y, with the common width and their own scales.
    void DeclareButtonPair(GuiControl* parent, const ButtonSpec& first, const ButtonSpec& second);
    // The caption, then each box at caption x + w + 20; returns the caption.
    GuiMenuButton* DeclareCheckBoxRow(GuiControl* parent, const CheckBoxRowSpec& row,
                                      std::initializer_list<CheckBoxSpec> boxes);

private:
    void AttachChild(GuiControl* parent, GuiControl* child);
    // The fields of a button with text: font 3, the button colours, the callback and the tag.
    void FillTextButton(const ButtonSpec& spec, const char* image, int32_t height);
    // The construction and settings shared by the standard, large and fixed-width buttons.
    GuiMenuButton* FinishSlicedButton(GuiControl* parent, const ButtonSpec& spec, float scale, bool large);

    GuiControlDesc desc_;
    int32_t loadingTexture_ = -1;
};
