// The fixed table of environment images. Levels and idle-load records refer to an environment image by its
// index in this table, and the loader registers them in this order into g_envTextureIds.
#pragma once

#include <cstdint>

#include "base/stored_sprite_ids.h"  // kEnvTextureNameCount

inline constexpr const char* g_envTextureNames[kEnvTextureNameCount] = {
    "env_shadow01.png", "env_bench01.png",      "env_bench02.png",  "env_bench03.png",  "env_bench04.png",
    "env_bench05.png",  "env_bench06.png",      "env_bench07.png",  "env_bench08.png",  "env_bin01.png",
    "env_bin02.png",    "env_bin03.png",        "env_fence01.png",  "env_fence02.png",  "env_fence03.png",
    "env_fence04.png",  "env_lamp01.png",       "env_lamp02.png",   "env_lamp03.png",   "env_lamp04.png",
    "env_lamp05.png",   "env_playground01.png", "env_road01.png",   "env_road02.png",   "env_road03.png",
    "env_road04.png",   "env_road05.png",       "env_road06.png",   "env_road07.png",   "env_road08.png",
    "env_road09.png",   "env_road10.png",       "env_road11.png",   "env_road12.png",   "env_road13.png",
    "env_road14.png",   "env_road15.png",       "env_road16.png",   "env_road17.png",   "env_road18.png",
    "env_road19.png",   "env_road20.png",       "env_road21.png",   "env_road22.png",   "env_road23.png",
    "env_road24.png",   "env_road25.png",       "env_road26.png",   "env_road27.png",   "env_road28.png",
    "env_road29.png",   "env_road30.png",       "env_road31.png",   "env_road32.png",   "env_road33.png",
    "env_road34.png",   "env_road35.png",       "env_statue01.png", "env_statue02.png", "env_statue03.png",
    "env_statue04.png", "env_statue05.png",     "env_statue06.png", "env_statue07.png", "env_statue08.png",
    "env_statue09.png", "env_statue10.png",     "env_statue11.png", "env_statue12.png", "env_statue13.png",
    "env_statue14.png", "env_statue15.png",     "env_statue16.png", "env_statue17.png", "env_statue18.png",
    "env_statue19.png", "env_statue20.png",     "env_tree01.png",   "env_tree02.png",   "env_tree03.png",
    "env_tree04.png",   "env_tree05.png",       "env_tree06.png",   "env_tree07.png",   "env_tree08.png",
    "env_tree09.png",   "env_tree10.png",       "env_tree11.png",   "env_tree12.png",   "env_tree13.png",
    "env_tree14.png",   "env_tree15.png",       "env_tree16.png",   "env_tree17.png",   "env_tree18.png",
    "env_tree19.png",   "env_tree20.png",       "env_tree21.png",   "env_tree22.png",   "env_tree23.png",
    "env_tree24.png",   "env_tree25.png",       "env_tree26.png",   "env_tree27.png",   "env_tree28.png",
    "env_tree29.png",   "env_tree30.png",       "env_tree31.png",   "env_tree32.png",   "env_tree33.png",
    "env_tree34.png",   "env_tree35.png",       "env_tree36.png",   "env_tree37.png",   "env_tree38.png",
    "env_tree39.png",   "env_tree40.png",       "env_tree41.png",   "env_tree42.png",
};
