// The first two panels of the loader's stage 4: "LoadingPanel02", the reloading picture with the loading
// text spelled letter by letter (shown in the reloading state), and "AfterLoadingPanel01", the panel of
// the screen that follows loading. Without "loading.jpg" both carry the logos of logo_desc.dat.
#pragma once

#include <cstdint>

class ControlDeclaration;
class GuiControl;
class GuiPanel;

GuiPanel* DeclareLoadingPanel02(ControlDeclaration& declaration);
GuiPanel* DeclareAfterLoadingPanel01(ControlDeclaration& declaration);
// Reads logo_desc.dat afresh and appends one "LogoPanel" per entry to the panel, registering each picture
// not registered yet. Returns the number of logo panels added.
int32_t DeclareLogoPanels(ControlDeclaration& declaration, GuiControl* panel);
