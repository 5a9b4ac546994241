// Sprite and texture ids that the loader's registration list stores for the drawing code.
//
// Each id is the index the registering manager returned: an animated-texture index for an animated sprite, a
// texture index otherwise. Every id is -1 (none) from program start until the registration list runs; an
// entry that nothing registers keeps -1. A variable is named after its sprite's file name; numbered sets
// are tables in the order the list registers them.
#pragma once

#include <array>
#include <cstdint>

#include "game/env_texture_names.h"

template <std::size_t N>
using SpriteIdTable = std::array<int32_t, N>;

// Interface textures.
extern int32_t g_black01Id;             // "black01.bmp" (plain texture)
extern int32_t g_black02Id;             // "black02.bmp"
extern SpriteIdTable<4> g_freeBusyIds;  // free01.png, free02.png, busy01.png, busy02.png
extern int32_t g_menuSelectionLb01Id;   // "menu_selection_lb01.bmp"
extern SpriteIdTable<7> g_backIds;      // back01.jpg .. back07.jpg (plain textures)

// The menu background, "back01.jpg": the first entry of the background table.
inline int32_t& g_backgroundTexture = g_backIds[0];

// Game interface sprites.
extern int32_t g_heart01Id;                 // animation
extern int32_t g_thunder01Id;               // animation
extern SpriteIdTable<3> g_reloadIds;        // reload01.bmp .. reload03.bmp
extern SpriteIdTable<3> g_smallFaceIds;     // small_face01.bmp .. small_face03.bmp
extern SpriteIdTable<3> g_menuMapIds;       // menu_map01.bmp .. menu_map03.bmp (animations)
extern int32_t g_flare02Id;                 // animation
extern SpriteIdTable<4> g_cloudIds;         // cloud01.png .. cloud04.png
extern int32_t g_menuMapPanel02Id;          // "menu_map_panel02.png"
extern int32_t g_menuMapPanel03Id;          // "menu_map_panel03.png"
extern int32_t g_bar01BackId;               // "bar01_back.bmp"
extern int32_t g_bar01Id;                   // "bar01.bmp"
extern int32_t g_wantPanel01Id;             // "want_panel01.bmp"
extern SpriteIdTable<7> g_defaultFloorIds;  // default_floor01.bmp .. default_floor07.bmp
extern int32_t g_clockBuild01Id;            // animation
extern int32_t g_clockReload01Id;           // animation
extern int32_t g_clockDone01Id;             // animation

// Shop objects.
extern int32_t g_water01Id;  // "water01.png" (animation)
extern int32_t g_water02Id;  // "water02.png" (animation)

// Level and menu interface sprites.
extern int32_t g_fieldBorder01Id;            // "field_border_01.bmp" (animation)
extern int32_t g_fieldBorder02Id;            // "field_border_02.png"
extern SpriteIdTable<6> g_moneyTextPictIds;  // money_text_pict01.bmp .. 06 (animations)
extern int32_t g_door01StandartId;           // "door01_standart.bmp" (animation)
extern int32_t g_door01RotatedId;            // "door01_rotated.bmp" (animation)
// Entry k is selected_wall(k+1).bmp; only 01, 02, 07, 08, 09 and 10 exist, entries for 03 to 06 stay -1.
extern SpriteIdTable<10> g_selectedWallIds;
extern SpriteIdTable<10> g_wallIds;                          // wall01.bmp .. wall10.bmp
extern int32_t g_menuTutorArrow01Id;                         // "menu_tutor_arrow01.bmp"
extern SpriteIdTable<9> g_menuBorderIds;                     // menu_border01.bmp .. menu_border09.bmp
extern int32_t g_menuWoman01Id;                              // "menu_woman01.bmp"
extern int32_t g_menuWoman02Id;                              // "menu_woman02.bmp"
extern SpriteIdTable<9> g_hintBorderIds;                     // hint_border01.bmp .. hint_border09.bmp
extern SpriteIdTable<3> g_hintBorderRedIds;                  // hint_border_red01.bmp .. hint_border_red03.bmp
extern int32_t g_menuOrnament01Id;                           // "menu_ornament01.png"
extern int32_t g_shadow01Id;                                 // "shadow01.bmp"
extern SpriteIdTable<kEnvTextureNameCount> g_envTextureIds;  // entry i: the texture of g_envTextureNames[i]
extern int32_t g_envTextureCount;              // 0 until registered, then the name table's count
extern SpriteIdTable<12> g_menuBorderSelIds;   // menu_border_sel00.bmp .. menu_border_sel11.bmp
extern SpriteIdTable<13> g_menuDigitIds;       // menu_digit00.bmp .. menu_digit12.bmp
extern SpriteIdTable<13> g_menuDigitSmallIds;  // menu_digit_small00.bmp .. menu_digit_small12.bmp
extern int32_t g_menuPanel01Id;                // "menu_panel01.bmp"
extern int32_t g_menuArrow01Id;                // "menu_arrow01.bmp"
extern int32_t g_menuShopBar01Id;              // "menu_shop_bar01.bmp"
extern int32_t g_menuSelRec01Id;               // "menu_sel_rec01.bmp"
extern SpriteIdTable<7> g_menuDayIds;          // menu_day01.bmp .. menu_day07.bmp
extern int32_t g_menuRotate01HId;              // "menu_rotate01_h.bmp"
extern int32_t g_menuRotate01EId;              // "menu_rotate01_e.bmp"
extern int32_t g_menuHammer01HId;              // "menu_hammer01_h.bmp"
extern int32_t g_menuHammer01EId;              // "menu_hammer01_e.bmp"
extern int32_t g_menuPause01HId;               // "menu_pause01_h.bmp"
extern int32_t g_menuPause01PId;               // "menu_pause01_p.bmp"
extern int32_t g_menuPlay01HId;                // "menu_play01_h.bmp"
extern int32_t g_menuPlay01PId;                // "menu_play01_p.bmp"
extern int32_t g_menuFastplay01HId;            // "menu_fastplay01_h.bmp"
extern int32_t g_menuFastplay01PId;            // "menu_fastplay01_p.bmp"
extern int32_t g_menuColorPanel03Id;           // "menu_color_panel03.bmp"
extern int32_t g_menuColorPanel01Id;           // "menu_color_panel01.bmp"
extern int32_t g_menuColorPanel04Id;           // "menu_color_panel04.bmp"
extern int32_t g_menuSelPanel01Id;             // "menu_sel_panel01.bmp"
extern int32_t g_menuPrev01Id;                 // "menu_prev01.bmp"
extern int32_t g_menuPrev01HId;                // "menu_prev01_h.bmp"
extern int32_t g_menuPrev01EId;                // "menu_prev01_e.bmp"
extern int32_t g_menuNext01Id;                 // "menu_next01.bmp"
extern int32_t g_menuNext01HId;                // "menu_next01_h.bmp"
extern int32_t g_menuNext01EId;                // "menu_next01_e.bmp"
extern int32_t g_menuPanel02Id;                // "menu_panel02.bmp"
extern int32_t g_menuDiscard01HId;             // "menu_discard01_h.bmp"
extern int32_t g_menuDiscard01EId;             // "menu_discard01_e.bmp"
extern int32_t g_menuSelScreen01Id;            // "menu_sel_screen01.bmp"
extern int32_t g_menuClock01Id;                // "menu_clock01.bmp" (animation)
extern int32_t g_menuOpenClose01Id;            // "menu_open_close01.bmp"
extern int32_t g_menuOpenClose02Id;            // "menu_open_close02.bmp"
extern int32_t g_menuTutorScreen01Id;          // "menu_tutor_screen01.bmp"
extern int32_t g_menuExit01HId;                // "menu_exit01_h.bmp"
extern int32_t g_menuExit01EId;                // "menu_exit01_e.bmp"
extern int32_t g_menuExpert01Id;               // "menu_expert01.bmp"
extern int32_t g_menuSelPanel01ForReviewId;    // "menu_sel_panel01_for_review.bmp"
extern int32_t g_menuDayPanel01ForReviewId;    // "menu_day_panel01_for_review.bmp"
extern int32_t g_menuTargetBack01Id;           // "menu_target_back01.png"
// Goal-kind icons by goal kind 0..5: menu_target_type01, 02, none (-1), 04, 05, 06.
extern SpriteIdTable<6> g_goalKindIconIds;
extern int32_t g_menuTargetYes01Id;       // "menu_target_yes01.png"
extern int32_t g_menuTargetNo01Id;        // "menu_target_no01.png"
extern SpriteIdTable<14> g_menuTutorIds;  // menu_tutor01.bmp .. menu_tutor14.bmp (animations)
extern int32_t g_menuTutorPanel01Id;      // "menu_tutor_panel01.bmp"
extern int32_t g_menuTutorBubble01Id;     // "menu_tutor_bubble01.bmp"
extern int32_t g_menuTutorBubble02Id;     // "menu_tutor_bubble02.bmp"
// menu_tutor_button01_01.bmp .. _03.bmp, then menu_tutor_button01_01_h.bmp .. _03_h.bmp.
extern SpriteIdTable<6> g_menuTutorButton01Ids;
extern int32_t g_menuNewSign01Id;     // "menu_new_sign01.bmp"
extern int32_t g_menuDialogLine01Id;  // "menu_dialog_line01.png"
extern int32_t g_effectStar01Id;      // "effect_star01.bmp" (animation)
extern int32_t g_effectSalute01Id;    // "effect_salute01.bmp" (animation)
extern int32_t g_lightFlare01Id;      // "light_flare01.bmp" (plain texture)
extern int32_t g_mouse02Id;           // "mouse02.bmp" (animation)

// Shopping bags, 4 x 4: entry bag * 4 + direction, bags 01..04, directions in the order ru, rd, ld, lu.
extern SpriteIdTable<16> g_bagIds;
inline constexpr int kBagCount = 4;
inline constexpr int kBagDirectionCount = 4;
inline int32_t BagSpriteId(int bag, int direction) {
    if (bag < 0 || bag >= kBagCount || direction < 0 || direction >= kBagDirectionCount) return -1;
    return g_bagIds[bag * kBagDirectionCount + direction];
}

