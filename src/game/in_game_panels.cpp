/*
 * Storage for the panel indices and tutor control serials, each -1 until set.
 */
#include "game/in_game_panels.h"

int32_t g_gamePanel01Index = -1;
int32_t g_gamePanel02Index = -1;
int32_t g_tutorButton01Serial = -1;
int32_t g_tutorButton03Serial = -1;
int32_t g_tutorPanel01Serial = -1;
int32_t g_tutorPanel01Button01Serial = -1;
