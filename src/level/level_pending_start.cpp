// Operations the level's start calls that belong to other work; until it lands they answer as an empty
// level does.
#include "level/advisor_hint.h"
#include "level/level.h"

void Level::EnableHints(int32_t on) {
    hintsOn_ = on;
    if (on) return;
    hints_.clear();
    currentHint_.reset();
}

int32_t Level::RefreshSelectionPanels() {
    return 0;
}
