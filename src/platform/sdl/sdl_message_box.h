// The system message box: SDL's, or a line on standard error when there is no display.
#pragma once

#include <SDL.h>

#include <cstdio>
#include <string>

// Shows `text` under `title`, both UTF-8 and shown as they stand, and waits for the player to close it.
// Without a display (no video, or the dummy driver) the two go to `fallback` as "title: text".
void ShowSdlMessageBox(const std::string& title, const std::string& text, std::FILE* fallback = stderr);

// The text broken into lines of at most `columns` bytes at its spaces, as the box shows it: the system box
// does not wrap, so a long line ran past the screen's edge. A word longer than a line (a folder's path) keeps
// a line of its own; the text's own line breaks stay.
std::string WrapMessageText(const std::string& text, size_t columns);

// The box's colours: its text, and its button's label and the label under the pointer, on their
// backgrounds (SDL_MESSAGEBOX_COLOR_TEXT on _BACKGROUND and on _BUTTON_BACKGROUND, _BUTTON_SELECTED on
// _BUTTON_BACKGROUND).
const SDL_MessageBoxColorScheme& MessageBoxColours();

// Makes the game's message boxes SDL's (os::SetMessageBoxHandler); os::ShowMessageBox leaves each one's line
// on standard error as well.
void InstallSdlMessageBox();

// The game's window, above which the boxes stand (a full-screen one too): the window says when it opens
// and when it closes; with none open a box stands on its own.
void SetMessageBoxParent(SDL_Window* window);
void ForgetMessageBoxParent(const SDL_Window* window);
