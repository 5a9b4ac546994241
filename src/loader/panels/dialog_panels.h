// The fixed dialogs of loader stage 5: the continue-or-anew question of a free-play shop, the quit
// question, the level-lost menu, the info window's close button and the in-game menu.
#pragma once

class ControlDeclaration;
class GuiPanel;

GuiPanel* DeclareStartNewFreeShopMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareExitGameMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareLostLevelMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareInfoMenuPanel01(ControlDeclaration& d);
GuiPanel* DeclareEndLevelMenuPanel01(ControlDeclaration& d);
