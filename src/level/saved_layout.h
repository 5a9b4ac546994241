// Reading a player's saved shop at a level's start.
#pragma once

#include <cstdint>

class Level;

// Level::LoadLayout of a saved shop; when the file is there but holds no street the level can have (a grid
// without a tile, or beyond the largest street), the level's own layout `ownPath` is read in its place.
// Returns 0.
int32_t LoadSavedLayout(Level& level, const char* path, const char* ownPath);
