// Control callbacks that no declared control uses: empty ones, ones that act on screen ids the factory
// builds nothing for (2, 4, 15, 16, 21), and one that opens the in-game menu. They have the ordinary
// mouse-button callback form and return 0, except FailCallback.
#pragma once

#include <cstdint>

class GuiControl;

// Does nothing and returns 0; the ten numbered empty callbacks are this one function under their own names.
int32_t EmptyCallback(GuiControl* control, int32_t button, int32_t x, int32_t y);
inline constexpr auto* EmptyCallback01 = &EmptyCallback;
inline constexpr auto* EmptyCallback02 = &EmptyCallback;
inline constexpr auto* EmptyCallback03 = &EmptyCallback;
inline constexpr auto* EmptyCallback04 = &EmptyCallback;
inline constexpr auto* EmptyCallback05 = &EmptyCallback;
inline constexpr auto* EmptyCallback06 = &EmptyCallback;
inline constexpr auto* EmptyCallback07 = &EmptyCallback;
inline constexpr auto* EmptyCallback08 = &EmptyCallback;
inline constexpr auto* EmptyCallback09 = &EmptyCallback;
inline constexpr auto* EmptyCallback10 = &EmptyCallback;

int32_t CloseScreen21(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t CloseScreen16(GuiControl* control, int32_t button, int32_t x, int32_t y);
// Closes screen 4 with next action 4 (the main menu).
int32_t CloseScreen4Action4(GuiControl* control, int32_t button, int32_t x, int32_t y);
// Closes screen 2 with next action 2 (the map), or 4 (the main menu).
int32_t CloseScreen2Action2(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t CloseScreen2Action4(GuiControl* control, int32_t button, int32_t x, int32_t y);
// Opens screen 10 when screen 2 is on the stack.
int32_t PushScreen10OverScreen2(GuiControl* control, int32_t button, int32_t x, int32_t y);
// Look screen 15, or the list "ListBox01" of its first panel, up and do nothing more.
int32_t FindScreen15(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t FindScreen15List(GuiControl* control, int32_t button, int32_t x, int32_t y);
int32_t CloseScreen15(GuiControl* control, int32_t button, int32_t x, int32_t y);
// Opens the in-game menu (screen 6), even over one already open.
int32_t OpenInGameMenu(GuiControl* control, int32_t button, int32_t x, int32_t y);
// Fails: E_FAIL.
int32_t FailCallback(GuiControl* control);
