/*
 * Holds the registered level constructor and calls it, giving null while none is registered.
 */
#include "game/shell_level.h"

LevelConstructor ShellLevel::constructor_ = nullptr;

ShellLevel* ConstructLevel() {
    return ShellLevel::constructor_ ? ShellLevel::constructor_() : nullptr;
}

void SetLevelConstructor(LevelConstructor constructor) {
    ShellLevel::constructor_ = constructor;
}
