// Where the running level finds the two panels that sit over the street while a level is played and the
// tutor controls inside the second: the top-level indices and control serial numbers that the loader stores
// when it declares the panels. Each is -1 until then.
#pragma once

#include <cstdint>

extern int32_t g_gamePanel01Index;  // "GamePanel01": the device and customer panels
extern int32_t g_gamePanel02Index;  // "GamePanel02": the advisor's and the tutorial's controls
extern int32_t g_tutorButton01Serial;
extern int32_t g_tutorButton03Serial;
extern int32_t g_tutorPanel01Serial;
extern int32_t g_tutorPanel01Button01Serial;
