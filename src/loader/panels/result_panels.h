// The result panels of loader stage 5: the day ends (campaign, free play, view mode), the won levels and
// the skip-tutorial question. Their controls are laid from the top with a running cursor, so a longer
// text pushes what follows down; the finished content is then moved to the middle of the screen and its
// height, and where there is one the portrait and quote places, are recorded for the screens.
#pragma once

#include <cstdint>

class ControlDeclaration;
class GuiPanel;
struct ResultPanelLayout;

GuiPanel* DeclareLostDayMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareLostDayFreePlayMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareLostDayViewMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareWinLevelMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareWinTutorialLevelMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareSkipTutorialLevelMenuPanel01(ControlDeclaration& d);

// The vertical centring of a finished panel: every child moves down by trunc((SH - height) / 2) (halved in
// floats), and the layout's portrait and quote places with it. Returns the offset.
int32_t CentrePanelContent(GuiPanel* panel, int32_t height, ResultPanelLayout* layout);
