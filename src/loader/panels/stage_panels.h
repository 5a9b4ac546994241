// The order in which loader stages 4 and 5 declare their top-level panels: it is also their order in the
// GUI manager's top-level list and in the application's preload list. Each panel's controls are declared
// right after it, before the next panel.
#pragma once

#include <cstdint>
#include <span>

class ControlDeclaration;
class GuiPanel;

// How a top-level panel is registered after the GUI manager has taken it.
enum class PanelRegistration {
    kPreload,                 // on the preload list
    kReloadingState,          // in the reloading state's group only
    kPreloadAndRunningState,  // on the preload list and in the running state's group
};

struct StagePanel {
    const char* name;
    int32_t screenId;  // the screen that shows it; -1 for the loading screens and the running game
    PanelRegistration registration;
    // Declares and registers the panel, then its controls; null while its controls are not declared: a
    // preloaded menu panel is then declared bare (hidden, no controls), the running game's panels not at all.
    GuiPanel* (*declare)(ControlDeclaration& declaration);
};

std::span<const StagePanel> Stage4Panels();
std::span<const StagePanel> Stage5Panels();

// Declares the panels of one stage in order; every declaration of a stage runs within one frame.
void DeclareStage4Panels(ControlDeclaration& declaration);
void DeclareStage5Panels(ControlDeclaration& declaration);
