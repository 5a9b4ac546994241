// Reading a player's saved shop at a level's start.
#pragma once

#include <cstdint>

class Level;

// Reads a saved shop into the level (Level::LoadLayoutBytes). When the file is there but does not read back whole (cut short, a value
// out of range, a grid the street cannot have), its bytes are kept beside it (KeepDamagedCopy), the level's
// own layout `ownPath` is read in its place, with its own money and customers, and the player is told in a
// message box whose shop it was (by the own layout's title), where its copy is or why none could be kept.
// Bytes after a whole shop only are kept and said on standard error; the shop plays. When `path` is the
// level's own layout and is missing, the player is told. Returns 0.
int32_t LoadSavedLayout(Level& level, const char* path, const char* ownPath);
