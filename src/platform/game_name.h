// The game's name as the player reads it: the window's title, the message boxes' title and the start of
// each line the game writes on standard error.
#pragma once

inline constexpr const char* kGameName = "Quindle";
