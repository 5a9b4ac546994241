// The system message box: SDL's, or a line on standard error when there is no display.
#pragma once

#include <cstdio>
#include <string>

// Shows `text` (Windows-1252) under `title` and waits for the player to close it. Without a display
// (no video, or the dummy driver) the two go to `fallback` as "title: text".
void ShowSdlMessageBox(const std::string& title, const std::string& text, std::FILE* fallback = stderr);
