/*
 * Declares the menu panels of the map, the free-play choice, the finished-level list, the three
 * briefings and the tabs notice, with one ControlDeclaration helper call per child. Titles go
 * through DeclareTitle, which adds a shadow label before the label, as the header's enums show.
 * Pictures, body labels, buttons and lists follow in call order, and that order must match the
 * child enums in the header, so reordering calls here means changing those enums too. Text ids are
 * looked up through D::T at declaration time, and centred controls take their x from the screen
 * width.
 */
#include "loader/panels/map_panels.h"

#include "gui/gui_label.h"
#include "gui/gui_menu_button.h"
#include "gui/gui_panel.h"
#include "loader/panels/control_declaration.h"
#include "menus/briefing_screens.h"
#include "menus/free_play_screens.h"
#include "menus/map_screen.h"
#include "menus/tabs_notice_screen.h"
#include "menus/view_level_screens.h"

namespace {

using D = ControlDeclaration;

// Start scale of the briefings' second and third body labels; the first body label starts at full
// scale.
constexpr float kBodyScale = 0.7f;
// Separator lines: all of a panel's lines are declared at one place; the screen moves them.
constexpr int32_t kLineWidth = 432;
constexpr int32_t kLineHeight = 6;
constexpr int32_t kLineY = 155;
// The briefings' body labels and close button.
constexpr int32_t kBriefingCap = 400;
constexpr int32_t kBriefingTitleY = 100;
constexpr int32_t kBriefingBodyY = 235;
constexpr int32_t kBriefingButtonY = 445;
// The free-play page's title boxes.
constexpr int32_t kShopListBox = 380;
constexpr int32_t kShopListX = 33;
constexpr int32_t kDescriptionBox = 280;
constexpr int32_t kDescriptionX = 475;
// Start scale of the description box's title; the shop list's title starts at 1.
constexpr float kDescriptionTitleScale = 0.85f;
// The finished-levels list.
constexpr int32_t kListFrameWidth = 452;
constexpr int32_t kListFrameHeight = 174;
constexpr int32_t kListWidth = 426;
constexpr int32_t kListHeight = 150;
constexpr float kListTextScale = 0.8f;
// The tabs notice.
constexpr int32_t kNoticeCap = 480;
constexpr int32_t kNoticeCaptionCap = 430;
constexpr int32_t kNoticeBoxRoom = 50;
constexpr int32_t kNoticeBoxWidth = 30;
constexpr int32_t kNoticeBoxHeight = 28;

// Centred across the screen at y 155: with a screen 800 wide, x = (800 - 432) / 2 = 184. Every
// line of a panel gets this same rectangle.
void DeclareLine(D& d, GuiControl* parent, const char* name) {
    d.DeclarePicture(parent, name, {(D::ScreenWidth() - kLineWidth) / 2, kLineY, kLineWidth, kLineHeight},
                     "menu_line01.bmp");
}

// The title pair a briefing fills in when it opens.
void DeclareBriefingTitle(D& d, GuiControl* panel, int32_t textId) {
    // Only y and cap are given, so horizontal placement is left to DeclareTitle; the pair takes
    // two child slots, shadow then label.
    d.DeclareTitle(panel,
                   {.name = "Label01", .text = D::T(textId), .y = kBriefingTitleY, .cap = kBriefingCap});
}

// Every body label of a briefing shares y 235 and cap 400; only the name, text and start scale
// differ.
void DeclareBriefingBody(D& d, GuiControl* panel, const char* name, int32_t textId, float scale) {
    d.DeclareBodyLabel(
        panel,
        {.name = name, .text = D::T(textId), .y = kBriefingBodyY, .cap = kBriefingCap, .startScale = scale});
}

// Each briefing's close button is named Button01 and sits at y 445.
void DeclareBriefingButton(D& d, GuiControl* panel, int32_t textId, GuiMouseButtonCallback onMouseDown) {
    d.DeclareStandardButton(panel, {.name = "Button01",
                                    .text = D::T(textId),
                                    .y = kBriefingButtonY,
                                    .cap = kBriefingCap,
                                    .onMouseDown = onMouseDown});
}

// A title's text id and row, the width and left edge of its box, and its start scale.
struct BoxTitle {
    int32_t textId;
    int32_t y;
    int32_t box;
    int32_t boxX;
    float scale;
};

// A title pair centred within a box of the screen, fitted to the box at a start scale.
void DeclareBoxTitle(D& d, GuiControl* panel, const char* name, const BoxTitle& title) {
    const int32_t textId = title.textId;
    const int32_t y = title.y;
    const int32_t box = title.box;
    const int32_t boxX = title.boxX;
    const float scale = title.scale;
    const char* text = D::T(textId);
    // D::Fit gives the text's width in the title font once fitted to the box at the start scale.
    // That fitted width, not the raw one, is centred inside the box that starts at boxX.
    const TextFit fit = D::Fit(kTitleFont, text, box, scale);
    d.DeclareTitle(panel, {.name = name,
                           .text = text,
                           .x = D::BoxCentred(box, boxX, fit.width),
                           .y = y,
                           .cap = box,
                           .startScale = scale});
}

}  // namespace

// The view-level briefing has only its title pair and a button, with no lines or body labels.
GuiPanel* DeclareStartViewLevelMenuPanel01(D& d) {
    GuiPanel* panel = d.DeclareMenuPanel("StartViewLevelMenuPanel01");
    DeclareBriefingTitle(d, panel, 193);
    DeclareBriefingButton(d, panel, 195, OnStartViewLevelClose);
    return panel;
}

GuiPanel* DeclareStartFreePlayMenuPanel01(D& d) {
    GuiPanel* panel = d.DeclareMenuPanel("StartFreePlayMenuPanel01");
    DeclareBriefingTitle(d, panel, 218);
    // LinePanel03 is left out, as in StartFreePlayChild, so the free-play briefing has three
    // lines.
    for (const char* line : {"LinePanel01", "LinePanel02", "LinePanel04"}) DeclareLine(d, panel, line);
    DeclareBriefingBody(d, panel, "Label03", 219, 1.0f);
    DeclareBriefingBody(d, panel, "Label05", 221, kBodyScale);
    DeclareBriefingButton(d, panel, 220, OnStartFreePlayClose);
    return panel;
}

// The level briefing has all four lines and three body labels, the first at full scale.
GuiPanel* DeclareStartLevelMenuPanel01(D& d) {
    GuiPanel* panel = d.DeclareMenuPanel("StartLevelMenuPanel01");
    DeclareBriefingTitle(d, panel, 161);
    for (const char* line : {"LinePanel01", "LinePanel02", "LinePanel03", "LinePanel04"})
        DeclareLine(d, panel, line);
    DeclareBriefingBody(d, panel, "Label03", 164, 1.0f);
    DeclareBriefingBody(d, panel, "Label04", 166, kBodyScale);
    DeclareBriefingBody(d, panel, "Label05", 167, kBodyScale);
    DeclareBriefingButton(d, panel, 165, OnStartLevelClose);
    return panel;
}

GuiPanel* DeclareEnableTab2And3MenuPanel01(D& d) {
    GuiPanel* panel = d.DeclareMenuPanel("EnableTab2And3MenuPanel01");
    // The notice's title sits at y 145 with a cap of 480, wider than the briefings' 400.
    d.DeclareTitle(panel, {.name = "Label01", .text = D::T(173), .y = 145, .cap = kNoticeCap});
    // The picture of the two tabs stands at a fixed x.
    d.DeclarePicture(panel, "LinePanel02", {163, 200, 150, 150}, "enabled_tab_2_3.bmp");
    // The caption is a button of its own carrying the toggle callback. It is declared before its
    // boxes, matching TabsNoticeChild, which puts Button02 ahead of Button03 and Button04.
    const CheckBoxRowSpec row{.caption = {.name = "Button02",
                                          .text = D::T(175),
                                          .y = 372,
                                          .cap = kNoticeCaptionCap,
                                          .onMouseDown = OnTabsNoticeCheckToggle},
                              .room = kNoticeBoxRoom,
                              .boxRise = 0,
                              .boxWidth = kNoticeBoxWidth,
                              .boxHeight = kNoticeBoxHeight};
    // Button03 takes the off callback and Button04 the on callback, attached in this list order.
    d.DeclareCheckBoxRow(panel, row,
                         {{"Button03", "check_box03.bmp", OnTabsNoticeCheckOff},
                          {"Button04", "check_box04.bmp", OnTabsNoticeCheckOn}});
    // The close button comes last in child order even though it is Button01.
    d.DeclareStandardButton(panel, {.name = "Button01",
                                    .text = D::T(176),
                                    .y = 416,
                                    .cap = kNoticeCap,
                                    .onMouseDown = OnTabsNoticeClose});
    return panel;
}

GuiPanel* DeclareMapMenuPanel01(D& d) {
    GuiPanel* panel = d.DeclareMenuPanel("MapMenuPanel01");
    // The buttons here have fixed widths regardless of their text: back is 150 wide at 29, 543.
    d.DeclareFixedWidthButton(panel, {.name = "Button01",
                                      .text = D::T(151),
                                      .x = 29,
                                      .y = 543,
                                      .cap = 170,
                                      .width = 150,
                                      .onMouseDown = OnMapBack});
    // Only the play buttons, here and on the replay panel, pass true as the extra argument.
    d.DeclareFixedWidthButton(panel,
                              {.name = "Button02",
                               .text = D::T(152),
                               .x = 525,
                               .y = 517,
                               .cap = 280,
                               .width = 228,
                               .onMouseDown = OnMapPlay},
                              true);
    // The skip and view buttons share one place; the map shows one of them.
    d.DeclareFixedWidthButton(panel, {.name = "Button03",
                                      .text = D::T(153),
                                      .x = 234,
                                      .y = 543,
                                      .cap = 240,
                                      .width = 220,
                                      .onMouseDown = OnMapSkipTutorial});
    d.DeclareFixedWidthButton(panel, {.name = "Button04",
                                      .text = D::T(154),
                                      .x = 234,
                                      .y = 543,
                                      .cap = 240,
                                      .width = 220,
                                      .onMouseDown = OnMapViewLevels});
    return panel;
}

GuiPanel* DeclareReplayMenuPanel01(D& d) {
    GuiPanel* panel = d.DeclareMenuPanel("ReplayMenuPanel01");
    // The shop list's title is centred over a box 380 wide starting at x 33, at y 50 and full
    // scale.
    DeclareBoxTitle(d, panel, "Label03", {209, 50, kShopListBox, kShopListX, 1.0f});
    // The description's title is centred over a box 280 wide starting at x 475, at y 264 and scale
    // 0.85.
    DeclareBoxTitle(d, panel, "Label04", {210, 264, kDescriptionBox, kDescriptionX, kDescriptionTitleScale});
    d.DeclareFixedWidthButton(panel, {.name = "Button01",
                                      .text = D::T(207),
                                      .x = 29,
                                      .y = 543,
                                      .cap = 241,
                                      .width = 221,
                                      .onMouseDown = OnReplayBack});
    // The play button is 278 wide at 475, 517, so its right edge is at 753.
    d.DeclareFixedWidthButton(panel,
                              {.name = "Button02",
                               .text = D::T(208),
                               .x = 475,
                               .y = 517,
                               .cap = 330,
                               .width = 278,
                               .onMouseDown = OnReplayPlay},
                              true);
    return panel;
}

GuiPanel* DeclareViewLevelMenuPanel01(D& d) {
    GuiPanel* panel = d.DeclareMenuPanel("ViewLevelMenuPanel01");
    const int32_t sw = D::ScreenWidth();
    d.DeclareTitle(panel, {.name = "Label03", .text = D::T(203), .y = 133, .cap = kBriefingCap});
    // With a screen 800 wide, the frame is at x 173 (one pixel left of centred) and y 174, and the
    // list at x 187 and y 188, 14 pixels in from the frame's top-left corner.
    d.DeclarePicture(panel, "PanelListBox01",
                     {(sw - kListFrameWidth) / 2 - 1, 174, kListFrameWidth, kListFrameHeight},
                     "menu_list_box02.png");
    d.DeclareList(panel, "ListBox01", {(sw - kListWidth) / 2, 188, kListWidth, kListHeight}, kListTextScale);
    // Confirm at y 355 and cancel at y 410 share the briefing cap and are centred by
    // DeclareStandardButton.
    d.DeclareStandardButton(panel, {.name = "Button01",
                                    .text = D::T(204),
                                    .y = 355,
                                    .cap = kBriefingCap,
                                    .onMouseDown = OnViewLevelConfirm});
    d.DeclareStandardButton(panel, {.name = "Button02",
                                    .text = D::T(205),
                                    .y = 410,
                                    .cap = kBriefingCap,
                                    .onMouseDown = OnViewLevelCancel});
    return panel;
}
