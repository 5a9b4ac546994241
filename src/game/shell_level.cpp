#include "game/shell_level.h"

namespace {

LevelConstructor g_levelConstructor = nullptr;

}  // namespace

ShellLevel* ConstructLevel() {
    return g_levelConstructor ? g_levelConstructor() : nullptr;
}

void SetLevelConstructor(LevelConstructor constructor) {
    g_levelConstructor = constructor;
}
