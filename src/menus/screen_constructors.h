// The constructor the game object's screen factory calls: the screen class of each id, and the plain
// menu screen for the ids whose class is not built yet.
#pragma once

#include <cstdint>

class ShellScreen;

ShellScreen* ConstructMenuScreen(int32_t id);
