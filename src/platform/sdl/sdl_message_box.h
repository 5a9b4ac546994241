// The system message box: SDL's, or a line on standard error when there is no display.
#pragma once

#include <cstdio>
#include <string>

// Shows `text` (Windows-1252) under `title` and waits for the player to close it. Without a display
// (no video, or the dummy driver) the two go to `fallback` as "title: text".
void ShowSdlMessageBox(const std::string& title, const std::string& text, std::FILE* fallback = stderr);

// Makes the game's message boxes SDL's (os::SetMessageBoxHandler). Each also leaves its line on standard
// error, where a start from a terminal or a script sees it.
void InstallSdlMessageBox();
