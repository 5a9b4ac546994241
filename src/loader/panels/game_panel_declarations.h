// The running game's two panels as loader stage 4 declares them last: `GamePanel02` with the advisor's
// buttons and `GamePanel01` with the device and customer selection panels. Both are preloaded and shown
// in the running state (kStateRunning); their indices and the advisor controls' serials go into the globals
// of game/game_panel_ids.h.
#pragma once

#include <cstdint>

class ControlDeclaration;
class GuiPanel;

// The advisor's text buttons stand with their right edge here, at this height.
constexpr int32_t kTutorButtonRight = 684;
constexpr int32_t kTutorButtonHeight = 38;

GuiPanel* DeclareGamePanel02(ControlDeclaration& d);
GuiPanel* DeclareGamePanel01(ControlDeclaration& d);
