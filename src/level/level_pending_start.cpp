// Operations the level's start calls that belong to other work; until it lands they answer as an empty
// level does.
#include "level/level.h"

int32_t Level::RefreshSelectionPanels() {
    return 0;
}
