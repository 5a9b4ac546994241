#include "loader/panels/dialog_panels.h"

#include <string>
#include <vector>

#include "gui/gui_panel.h"
#include "loader/panels/control_declaration.h"
#include "menus/in_game_menu_screens.h"
#include "menus/info_screen.h"
#include "menus/options_screens.h"
#include "menus/free_play_screens.h"
#include "menus/view_level_screens.h"

namespace {

using D = ControlDeclaration;

constexpr int32_t kQuestionTitleCap = 340;
constexpr int32_t kQuestionButtonsY = 313;
constexpr int32_t kMenuCap = 400;
// The in-game menu stands this far right of the middle.
constexpr int32_t kInGameShift = 50;

// Line `i` of text list `id`; null when the list or the line is missing.
const char* LineOf(int32_t id, size_t i) {
    const std::vector<std::string>* lines = D::L(id);
    return lines && i < lines->size() ? (*lines)[i].c_str() : nullptr;
}

// A title of two lines from one text list, each line fitted and centred on its own.
void DeclareTwoLineTitle(D& d, GuiPanel* panel, int32_t listId, int32_t firstY, int32_t secondY, int32_t cap) {
    d.DeclareTitle(panel, {.name = "Label03", .text = LineOf(listId, 0), .y = firstY, .cap = cap});
    d.DeclareTitle(panel, {.name = "Label031", .text = LineOf(listId, 1), .y = secondY, .cap = cap});
}

// The question dialogs: the two title lines and a button pair.
// One answer button of a question: its text id and what it does.
struct Answer {
    int32_t textId;
    GuiMouseButtonCallback onClick;
};

GuiPanel* DeclareQuestion(D& d, const char* name, int32_t titleList, const Answer& yes, const Answer& no) {
    const int32_t yesId = yes.textId, noId = no.textId;
    const GuiMouseButtonCallback onYes = yes.onClick, onNo = no.onClick;
    GuiPanel* panel = d.DeclareMenuPanel(name);
    DeclareTwoLineTitle(d, panel, titleList, 228, 263, kQuestionTitleCap);
    d.DeclareButtonPair(
        panel, {.name = "Button01", .text = D::T(yesId), .y = kQuestionButtonsY, .onMouseDown = onYes},
        {.name = "Button02", .text = D::T(noId), .y = kQuestionButtonsY, .onMouseDown = onNo});
    return panel;
}

// A menu button's control name, text id and row.
struct ButtonRow {
    const char* name;
    int32_t textId;
    int32_t y;
};

void Button(D& d, GuiPanel* panel, const ButtonRow& row, GuiMouseButtonCallback cb, int32_t shift = 0) {
    const char* name = row.name;
    const int32_t textId = row.textId, y = row.y;
    const TextFit fit = D::Fit(kTitleFont, D::T(textId), kMenuCap);
    d.DeclareStandardButton(panel, {.name = name,
                                    .text = D::T(textId),
                                    .x = D::Centred(fit.width) + shift,
                                    .y = y,
                                    .cap = kMenuCap,
                                    .onMouseDown = cb});
}

}  // namespace

GuiPanel* DeclareStartNewFreeShopMenuPanel01(D& d) {
    return DeclareQuestion(d, "StartNewFreeShopMenuPanel01", 242, {243, OnFreeShopContinue},
                           {244, OnFreeShopNew});
}

GuiPanel* DeclareExitGameMenuPanel01(D& d) {
    return DeclareQuestion(d, "ExitGameMenuPanel01", 134, {135, OnExitGameConfirm}, {136, OnExitGameCancel});
}

GuiPanel* DeclareLostLevelMenuPanel01(D& d) {
    GuiPanel* panel = d.DeclareMenuPanel("LostLevelMenuPanel01");
    DeclareTwoLineTitle(d, panel, 98, 221, 264, kMenuCap);
    // Declared 01, 03, 02; they stand 01, 02, 03 from the top.
    Button(d, panel, {"Button01", 100, 314}, OnLostLevelRestart);
    Button(d, panel, {"Button03", 101, 434}, OnLostLevelToMainMenu);
    Button(d, panel, {"Button02", 99, 374}, OnLostLevelToMap);
    return panel;
}

GuiPanel* DeclareInfoMenuPanel01(D& d) {
    GuiPanel* panel = d.DeclareMenuPanel("InfoMenuPanel01");
    Button(d, panel, {"InfoButton01", 97, 200}, OnInfoClose);
    return panel;
}

GuiPanel* DeclareEndLevelMenuPanel01(D& d) {
    GuiPanel* panel = d.DeclareMenuPanel("EndLevelMenuPanel01");
    const TextFit title = D::Fit(kTitleFont, D::T(91), kMenuCap);
    d.DeclareTitle(panel, {.name = "Label03", .text = D::T(91), .x = D::Centred(title.width) + kInGameShift,
                           .y = 110, .cap = kMenuCap});
    Button(d, panel, {"Button01", 92, 220}, OnEndLevelToMap, kInGameShift);
    Button(d, panel, {"Button06", 103, 220}, OnEndLevelToFreePlayMenu, kInGameShift);
    Button(d, panel, {"Button05", 93, 280}, OnEndLevelToMainMenu, kInGameShift);
    Button(d, panel, {"Button02", 94, 160}, OnEndLevelResume, kInGameShift);
    Button(d, panel, {"Button02_Review", 102, 160}, OnEndLevelResume, kInGameShift);
    Button(d, panel, {"Button03", 96, 340}, OnEndLevelOptions, kInGameShift);
    return panel;
}
