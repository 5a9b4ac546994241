/*
 * Builds three pre-level briefing windows: start level (screen 28), free play (screen 34) and view
 * level (screen 31). Each constructor sets the window size and fits its text from the running
 * level: the intro is fitted into a box, and the goal lines share one scale so that none is wider
 * than kLineCap. Setup then attaches the GUI panel and places its title, money line, separator
 * lines, type-row heading and close button relative to the window's top and bottom. Render draws
 * the text centred on the screen. Screens 28 and 34 share TypeRowBriefing, which lists the
 * scenario's types in a row, fades it toward the hovered icon, hit-tests it on mouse moves and
 * rebuilds its tooltip entries every frame.
 */
#include "menus/briefing_screens.h"

#include <algorithm>
#include <cmath>

#include "base/services.h"
#include "base/text_format.h"
#include "base/utility.h"
#include "game/formatting.h"
#include "game/game.h"
#include "game/game_data.h"
#include "game/screen_factory.h"
#include "graphics/font_manager.h"
#include "gui/gui_control.h"
#include "gui/gui_manager.h"
#include "level/level.h"
#include "menus/front_end_host.h"
#include "menus/text_area.h"

namespace {

constexpr int32_t kBodyFont = 2;
constexpr int32_t kLabelFont = 3;
// The widest a title, money line, goal line or intro line may be drawn; wider text is scaled down
// to exactly this width.
constexpr float kLineCap = 420.0f;
constexpr float kMoneyScale = 0.7f;
constexpr float kIntroMaxScale = 0.75f;
constexpr float kWindowWidth = 440.0f;
constexpr float kButtonRoom = 40.0f;
constexpr uint32_t kIntroColour = RgbText(0, 45, 100);
constexpr uint32_t kGoalColour = RgbText(121, 0, 0);
// Screen 28.
constexpr float kLevelHeight = 215.0f;
// Space added to the window's height beside the goal lines themselves.
constexpr float kGoalBlockRoom = 55.0f;
constexpr float kLevelIntroBoxH = 40.0f;
constexpr float kLevelIntroTop = 55.0f;
constexpr int32_t kCareerTitleId = 161;
constexpr int32_t kTutorialTitleId = 162;
constexpr int32_t kLevelMoneyId = 164;
constexpr int32_t kIntroId = 178;
constexpr int32_t kFirstCareerIntroId = 179;
constexpr int32_t kTutorialIntroId = 180;
// Screen 34.
constexpr float kFreePlayHeight = 260.0f;
constexpr float kIntroBoxH = 100.0f;
constexpr float kFreePlayIntroTop = 59.0f;
constexpr int32_t kFreePlayTitleId = 218;
constexpr int32_t kFreePlayMoneyId = 219;
constexpr int32_t kFreePlayIntroId = 222;
// Screen 31.
constexpr float kViewHeight = 220.0f;
constexpr float kViewIntroTop = 51.0f;
constexpr int32_t kViewTitleId = 193;
constexpr int32_t kViewIntroId = 194;

// Null when there is no game or its level is not a Level, which makes the constructors and Setup
// skip all level content.
Level* RunningLevel() {
    return g_game ? dynamic_cast<Level*>(g_game->GetLevel()) : nullptr;
}

// Measures zero when no font manager is registered, so scales computed from it stay unchanged.
float TextWidth(int32_t font, const char* text) {
    const FontManager* fonts = GetServices().fonts;
    return fonts ? static_cast<float>(fonts->GetTextWidth(font, text)) : 0.0f;
}

float LineHeight(float scale) {
    const FontManager* fonts = GetServices().fonts;
    // The line height is the body font's height of "W" times the scale.
    return fonts ? static_cast<float>(fonts->GetTextHeight(kBodyFont, "W")) * scale : 0.0f;
}

int32_t LabelWidth(const std::string& text) {
    return static_cast<int32_t>(TextWidth(kLabelFont, text.c_str()));
}

std::string Formatted(int32_t id, std::initializer_list<FormatArg> args) {
    const char* format = GetServiceText(id);
    // An id with no text yields an empty string instead of formatting a null format.
    return format ? FormatText(format, args) : std::string();
}

// The money as a whole number of the formats; a value out of range is held at the ends.
int32_t WholeMoney(float money) {
    // NaN becomes 0; the rest is truncated toward zero and clamped inside int32 range before the
    // cast, so 1234.9 becomes 1234 and -3.7 becomes -3.
    if (std::isnan(money)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(money), -2.0e9f, 2.0e9f));
}

// The career level number of a level index (the first career level is 1).
int32_t CareerNumber(int32_t level) {
    // Tutorial levels come out at 0 or below, which the start-level intro uses to pick the
    // tutorial text.
    return level - g_tutorialLevelCount + 1;
}

const char* LevelAddress(int32_t level) {
    return GetServices().gameData ? GetServices().gameData->GetLevelAddress(level) : nullptr;
}

void PlaceAt(GuiControl* control, float y) {
    // Positions are rounded to the nearest pixel, and missing controls are skipped.
    if (control) control->SetY(static_cast<int32_t>(RoundNearest(y)));
}

void SetLabel(GuiControl* control, const std::string& text, float scale) {
    if (!control) return;
    control->SetTextScale(scale);
    control->SetText(text.c_str());
}

// The title pair, shadow two pixels lower.
void SetTitle(GuiControl* panel, const std::string& title, float top) {
    // Both labels get the scale measured from the label font, so shadow and title stay the same
    // size.
    const float scale = BriefingTitleScale(LabelWidth(title));
    GuiControl* shadow = panel->FindChild("Label01_Shadow");
    GuiControl* label = panel->FindChild("Label01");
    SetLabel(shadow, title, scale);
    SetLabel(label, title, scale);
    PlaceAt(shadow, top + 2.0f);
    PlaceAt(label, top);
}

void SetMoneyLine(GuiControl* label, int32_t textId, float money, float y) {
    const std::string line = Formatted(textId, {WholeMoney(money)});
    SetLabel(label, line, BriefingMoneyScale(LabelWidth(line)));
    PlaceAt(label, y);
}

// The close button: the Escape control, a fixed distance above the bottom, the window at least as wide
// as it and some room.
void PlaceCloseButton(GuiControl* button, float y, int32_t* escape, float* width) {
    if (!button) return;
    *escape = button->GetSerial();
    PlaceAt(button, y);
    *width = std::max(*width, static_cast<float>(button->GetWidth()) + kButtonRoom);
}

// Lines centred on the screen one under the other from y (rounded at every line).
void DrawCentredLines(const std::vector<std::string>& lines, float scale, float y, uint32_t colour,
                      float alpha, int32_t vAlign) {
    FontManager* fonts = GetServices().fonts;
    if (!fonts) return;
    const float h = LineHeight(scale);
    const float screenWidth = static_cast<float>(GetServices().clock.width);
    for (const std::string& line : lines) {
        // Each line is centred by its own scaled width. The next y is rounded after adding the
        // line height, so rounding does not build up across lines.
        const float x = RoundNearest((screenWidth - TextWidth(kBodyFont, line.c_str()) * scale) / 2.0f);
        fonts->DrawTextUnrounded(kBodyFont, 0, x, y, line.c_str(), colour, alpha, 0, vAlign, scale);
        y = RoundNearest(y + h);
    }
}

// The first line's y of a block centred in a band of height `band` starting `offset` below the top.
float BlockTop(size_t lines, float scale, float band, float top, float offset) {
    // For example, with a 20-pixel line height, two lines in a 40-pixel band start at top +
    // offset, and one line starts 10 pixels lower.
    return RoundNearest((band - static_cast<float>(lines) * LineHeight(scale)) / 2.0f + top + offset);
}

// The line and heading over the customer-type row of the two briefings that have one: hidden when the
// row is empty, else shown at the two heights. True when shown.
bool PlaceRowHeading(GuiControl* panel, const CustomerTypeRow& row, float lineY, float labelY) {
    GuiControl* line = panel->FindChild("LinePanel04");
    GuiControl* label = panel->FindChild("Label05");
    // Without both controls nothing is shown or hidden, and the caller keeps its typeRowTop_.
    if (!line || !label) return false;
    // Hidden first, so an empty row leaves the heading hidden and returns false.
    line->SetVisible(0);
    label->SetVisible(0);
    if (row.Count() <= 0) return false;
    line->SetVisible(1);
    label->SetVisible(1);
    PlaceAt(line, lineY);
    PlaceAt(label, labelY);
    return true;
}

// The hover test shared by the two briefings with a customer-type row: a control under the mouse keeps
// the hovered icon as it is.
int32_t HoverRow(const MenuPanel& screen, const CustomerTypeRow& row, int32_t rowTop, int32_t x, int32_t y,
                 int32_t* hovered) {
    // Any state but open ignores mouse moves.
    if (screen.GetState() != kMenuOpen) return E_FAIL;
    const GuiManager* gui = GetServices().gui;
    for (int32_t index : screen.GetGuiPanels()) {
        GuiControl* panel = gui ? gui->GetTopLevel(index) : nullptr;
        // A control that takes the move ends the test before the row's hit test, so hoveredType_
        // is not updated.
        if (panel && panel->OnMouseMove(x, y)) return 0;
    }
    *hovered = row.HitTest(x, y, rowTop);
    return 0;
}

// What a tooltip entry of the type row shows, and where.
struct EntryValues {
    const CharacterType* type;
    int32_t titleFont;
    int32_t bodyFont;
    int32_t x;
    int32_t y;
    float alpha;
    float titleScale;
    float bodyScale;
    float animationPosition;
};

std::unique_ptr<PanelLevelEntry> MakeEntry(const EntryValues& v) {
    auto entry = std::make_unique<PanelLevelEntry>();
    entry->characterType = v.type;
    entry->titleFont = v.titleFont;
    entry->bodyFont = v.bodyFont;
    entry->x = v.x;
    entry->y = v.y;
    entry->alpha = v.alpha;
    entry->titleScale = v.titleScale;
    entry->bodyScale = v.bodyScale;
    entry->animationPosition = v.animationPosition;
    return entry;
}

}  // namespace

float BriefingTitleScale(int32_t width) {
    // For example, a title 525 wide gets 420 / 525 = 0.8, and one 300 wide stays at 1.
    return static_cast<float>(width) >= kLineCap ? kLineCap / static_cast<float>(width) : 1.0f;
}

float BriefingMoneyScale(int32_t width) {
    // The money line starts at 0.7 and shrinks only when 0.7 of its width reaches the cap: 500
    // wide stays at 0.7, and 700 wide (490 scaled) gets 420 / 700 = 0.6.
    return kMoneyScale * static_cast<float>(width) >= kLineCap ? kLineCap / static_cast<float>(width)
                                                               : kMoneyScale;
}

// ---- Screens 28 and 34 ----

int32_t TypeRowBriefing::Update(uint32_t now, IDirect3DDevice8* device) {
    // The step factor is taken from lastUpdateTime_ before the base Update runs, and the row's
    // fade then uses it with the current hovered type.
    const float dt = MenuStepFactor(now, lastUpdateTime_);
    MenuPanel::Update(now, device);
    row_.Fade(dt, hoveredType_);
    return 0;
}

int32_t TypeRowBriefing::OnMouseMove(int32_t x, int32_t y, int32_t /*dx*/, int32_t /*dy*/) {
    return HoverRow(*this, row_, typeRowTop_, x, y, &hoveredType_);
}

int32_t TypeRowBriefing::AddPanelLevelEntry(const CharacterType* type, int32_t titleFont, int32_t bodyFont,
                                            int32_t x, int32_t y, float alpha, float titleScale,
                                            float bodyScale, float animationPosition) {
    // Entries build up until the owning screen's Render clears them at the start of its next
    // frame.
    tooltipEntries_.push_back(
        MakeEntry({type, titleFont, bodyFont, x, y, alpha, titleScale, bodyScale, animationPosition}));
    return 0;
}

const CharacterType* TypeRowBriefing::DrawTypeRow(IDirect3DDevice8* device, bool showNew) {
    // The row is drawn first, so the tooltips, drawn from the entries gathered for the hovered
    // type, appear over it.
    const CharacterType* hovered =
        row_.Draw(device, typeRowTop_, hoveredType_, alpha_, showNew, &tooltipEntries_);
    DrawTypeTooltips(device, RunningLevel(), tooltipEntries_, hovered);
    return hovered;
}

// ---- Screen 28 ----

StartLevelMenuPanel::StartLevelMenuPanel() {
    screenId_ = kScreenStartLevel;
    SetSize(kWindowWidth, kLevelHeight);
    Level* level = RunningLevel();
    if (level) {
        goalLines_ = level->BuildGoalTexts();
        hasGoalLines_ = true;
    }
    if (hasGoalLines_) {
        // Every line may shrink the common scale further.
        for (const std::string& line : goalLines_) {
            const float w = TextWidth(kBodyFont, line.c_str()) * goalScale_;
            if (w >= kLineCap) goalScale_ = kLineCap / w * goalScale_;
        }
        // The goal block's height, rounded, feeds the window's extra height and Setup's placement
        // of the type row below it.
        goalHeight_ = RoundNearest(static_cast<float>(goalLines_.size()) * LineHeight(goalScale_));
    }
    float extra = goalHeight_ + kGoalBlockRoom;
    if (level) {
        const LevelScenario& scenario = *level->GetScenario();
        row_.List(scenario);
        width_ = std::max(width_, row_.NeededWidth());
        extra += row_.ExtraHeight();
        const int32_t career = CareerNumber(g_currentLevel);
        // Career level 1 has its own intro, levels numbered 0 or below take the tutorial intro,
        // and later levels share the general one.
        const int32_t id = career == 1 ? kFirstCareerIntroId : career <= 0 ? kTutorialIntroId : kIntroId;
        const std::string intro =
            Formatted(id, {scenario.GetDescription(), WholeMoney(level->GetShownMoney())});
        FitText(intro.c_str(), &introLines_, &introScale_, kBodyFont, kLineCap, kLevelIntroBoxH,
                kIntroMaxScale);
    }
    // The goal block, its room and the row's extra height are added to the base height set by
    // SetSize.
    height_ += extra;
}

int32_t StartLevelMenuPanel::Setup() {
    GuiControl* panel = AttachPanel("StartLevelMenuPanel01");
    // Returns success even when the panel or level is missing, leaving the controls unplaced.
    if (!panel || !RunningLevel()) return 0;
    const float top = centre_.y - height_ / 2.0f;
    const float bottom = centre_.y + height_ / 2.0f;
    const bool tutorial = g_currentLevel < g_tutorialLevelCount;
    // Tutorial levels are numbered from 1 by index; career levels by their career number.
    const int32_t number = tutorial ? g_currentLevel + 1 : CareerNumber(g_currentLevel);
    SetTitle(panel,
             Formatted(tutorial ? kTutorialTitleId : kCareerTitleId, {number, LevelAddress(g_currentLevel)}),
             top);
    SetMoneyLine(panel->FindChild("Label03"), kLevelMoneyId, RunningLevel()->GetShownMoney(), top + 100.0f);
    PlaceAt(panel->FindChild("LinePanel01"), top + 45.0f);
    PlaceAt(panel->FindChild("LinePanel02"), bottom - 60.0f);
    GuiControl* goalLine = panel->FindChild("LinePanel03");
    GuiControl* goalLabel = panel->FindChild("Label04");
    if (goalLine && goalLabel) {
        goalLine->SetVisible(1);
        goalLabel->SetVisible(1);
        PlaceAt(goalLine, top + 148.0f);
        PlaceAt(goalLabel, top + 163.0f);
        // The goal text starts 45 pixels below the rounded label position: a top of 100 gives
        // goalTop_ 298.
        goalTop_ = static_cast<int32_t>(RoundNearest(top + 153.0f)) + 45;
    }
    const float below = static_cast<float>(goalTop_) + goalHeight_;
    // Without a shown heading, typeRowTop_ keeps its earlier value.
    if (PlaceRowHeading(panel, row_, below + 10.0f, below + 25.0f))
        typeRowTop_ = static_cast<int32_t>(RoundNearest(below + 60.0f));
    PlaceCloseButton(panel->FindChild("Button01"), bottom - 50.0f, &escapeControl_, &width_);
    return 0;
}

int32_t StartLevelMenuPanel::Render(uint32_t now, IDirect3DDevice8* device) {
    if (!device) return E_FAIL;
    MenuPanel::Render(now, device);
    // Cleared before DrawTypeRow so the tooltips use only this frame's entries.
    tooltipEntries_.clear();
    const float top = centre_.y - height_ / 2.0f;
    DrawCentredLines(introLines_, introScale_,
                     BlockTop(introLines_.size(), introScale_, kLevelIntroBoxH, top, kLevelIntroTop),
                     kIntroColour, alpha_, 0);
    // Goal lines start half a line below goalTop_ and are drawn with vertical alignment 1, unlike
    // the intro's 0.
    const float goalY = RoundNearest(static_cast<float>(goalTop_) + LineHeight(goalScale_) / 2.0f);
    DrawCentredLines(goalLines_, goalScale_, goalY, kGoalColour, alpha_, 1);
    // Screen 28 draws the row with showNew set and keeps the hovered type in drawnHovered_.
    drawnHovered_ = DrawTypeRow(device, true);
    return 0;
}

// ---- Screen 34 ----

StartFreePlayMenuPanel::StartFreePlayMenuPanel() {
    screenId_ = kScreenStartFreePlay;
    SetSize(kWindowWidth, kFreePlayHeight);
    if (Level* level = RunningLevel()) {
        row_.List(*level->GetScenario());
        width_ = std::max(width_, row_.NeededWidth());
        height_ += row_.ExtraHeight();
        // The free-play intro is a fixed text, fitted unformatted into the taller 100-pixel box.
        FitText(TextOrEmpty(kFreePlayIntroId), &introLines_, &introScale_, kBodyFont, kLineCap, kIntroBoxH,
                kIntroMaxScale);
    }
}

int32_t StartFreePlayMenuPanel::Setup() {
    GuiControl* panel = AttachPanel("StartFreePlayMenuPanel01");
    Level* level = RunningLevel();
    if (!panel || !level) return 0;
    const float top = centre_.y - height_ / 2.0f;
    const float bottom = centre_.y + height_ / 2.0f;
    SetTitle(panel, Formatted(kFreePlayTitleId, {level->GetScenario()->GetTitle()}), top);
    SetMoneyLine(panel->FindChild("Label03"), kFreePlayMoneyId, level->GetShownMoney(), top + 160.0f);
    PlaceAt(panel->FindChild("LinePanel01"), top + 50.0f);
    PlaceAt(panel->FindChild("LinePanel02"), bottom - 60.0f);
    if (PlaceRowHeading(panel, row_, top + 200.0f, top + 210.0f))
        typeRowTop_ = static_cast<int32_t>(RoundNearest(top + 270.0f)) - 25;
    PlaceCloseButton(panel->FindChild("Button01"), bottom - 50.0f, &escapeControl_, &width_);
    return 0;
}

int32_t StartFreePlayMenuPanel::Render(uint32_t now, IDirect3DDevice8* device) {
    if (!device) return E_FAIL;
    MenuPanel::Render(now, device);
    tooltipEntries_.clear();
    const float top = centre_.y - height_ / 2.0f;
    DrawCentredLines(introLines_, introScale_,
                     BlockTop(introLines_.size(), introScale_, kIntroBoxH, top, kFreePlayIntroTop),
                     kIntroColour, alpha_, 0);
    // Screen 34 draws the row without showNew and does not keep the hovered type.
    DrawTypeRow(device, false);
    return 0;
}

// ---- Screen 31 ----

StartViewLevelMenuPanel::StartViewLevelMenuPanel() {
    screenId_ = kScreenStartViewLevel;
    Level* level = RunningLevel();
    // The intro is laid out only when text 194 exists; otherwise no intro lines are drawn.
    if (level && GetServiceText(kViewIntroId)) {
        const std::string intro = Formatted(kViewIntroId, {level->GetScenario()->GetDescription()});
        FitText(intro.c_str(), &introLines_, &introScale_, kBodyFont, kLineCap, kIntroBoxH, kIntroMaxScale);
    }
    SetSize(kWindowWidth, kViewHeight);
}

int32_t StartViewLevelMenuPanel::Setup() {
    GuiControl* panel = AttachPanel("StartViewLevelMenuPanel01");
    Level* level = RunningLevel();
    if (!panel || !level) return 0;
    // Rounded one pixel below the window's top, while Render measures the intro from the unrounded
    // top.
    const float top = RoundNearest(centre_.y - height_ / 2.0f + 1.0f);
    const float bottom = centre_.y + height_ / 2.0f;
    SetTitle(panel, Formatted(kViewTitleId, {CareerNumber(g_currentLevel), level->GetScenario()->GetTitle()}),
             top);
    PlaceCloseButton(panel->FindChild("Button01"), bottom - 54.0f, &escapeControl_, &width_);
    return 0;
}

int32_t StartViewLevelMenuPanel::Render(uint32_t now, IDirect3DDevice8* device) {
    if (!device) return E_FAIL;
    MenuPanel::Render(now, device);
    const float top = centre_.y - height_ / 2.0f;
    DrawCentredLines(introLines_, introScale_,
                     BlockTop(introLines_.size(), introScale_, kIntroBoxH, top, kViewIntroTop), kIntroColour,
                     alpha_, 0);
    return 0;
}

// ---- Callbacks ----

int32_t OnStartLevelClose(GuiControl*, int32_t, int32_t, int32_t) {
    // Each close callback ignores its arguments and closes only its own screen.
    CloseMenuScreen(kScreenStartLevel);
    return 0;
}

int32_t OnStartFreePlayClose(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenStartFreePlay);
    return 0;
}

int32_t OnStartViewLevelClose(GuiControl*, int32_t, int32_t, int32_t) {
    CloseMenuScreen(kScreenStartViewLevel);
    return 0;
}
