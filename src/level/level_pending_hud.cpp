// Stand-ins for operations and values that other work fills; each answers as an empty level does.
#include "level/level.h"

// The tick's shared animation values (filled by the tick work).
float g_advisorScreenFlicker = 0.0f;
float g_selectionScreenFlicker = 0.0f;
int32_t g_recBlink = 0;
