// The sprite and texture ids that the loader's registration list stores for the drawing code, as one table.
//
// Each id is the index the registering manager returned: an animated-texture index for an animated sprite, a
// texture index otherwise. Every id is -1 (none) until the registration list runs; an entry that nothing
// registers keeps -1. A field is named after its sprite's file name; numbered sets are rows in the order the
// list registers them. The table lives in the services object (GetServices().sprites), so putting the
// services back to empty also forgets every stored id.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The fixed environment image list's length (game/env_texture_names.h holds the names).
inline constexpr int32_t kEnvTextureNameCount = 119;

template <std::size_t N>
using SpriteIdTable = std::array<int32_t, N>;

template <std::size_t N>
constexpr SpriteIdTable<N> NoSpriteIds() {
    SpriteIdTable<N> ids{};
    ids.fill(-1);
    return ids;
}

struct StoredSpriteIds {
    // Interface textures.
    int32_t black01 = -1;                          // "black01.bmp" (plain texture)
    int32_t black02 = -1;                          // "black02.bmp"
    SpriteIdTable<4> freeBusy = NoSpriteIds<4>();  // free01.png, free02.png, busy01.png, busy02.png
    int32_t menuSelectionLb01 = -1;                // "menu_selection_lb01.bmp"
    SpriteIdTable<7> back = NoSpriteIds<7>();      // back01.jpg .. back07.jpg (plain textures)

    // Game interface sprites.
    int32_t heart01 = -1;                              // animation
    int32_t thunder01 = -1;                            // animation
    SpriteIdTable<3> reload = NoSpriteIds<3>();        // reload01.bmp .. reload03.bmp
    SpriteIdTable<3> smallFace = NoSpriteIds<3>();     // small_face01.bmp .. small_face03.bmp
    SpriteIdTable<3> menuMap = NoSpriteIds<3>();       // menu_map01.bmp .. menu_map03.bmp (animations)
    int32_t flare02 = -1;                              // animation
    SpriteIdTable<4> cloud = NoSpriteIds<4>();         // cloud01.png .. cloud04.png
    int32_t menuMapPanel02 = -1;                       // "menu_map_panel02.png"
    int32_t menuMapPanel03 = -1;                       // "menu_map_panel03.png"
    int32_t bar01Back = -1;                            // "bar01_back.bmp"
    int32_t bar01 = -1;                                // "bar01.bmp"
    int32_t wantPanel01 = -1;                          // "want_panel01.bmp"
    SpriteIdTable<7> defaultFloor = NoSpriteIds<7>();  // default_floor01.bmp .. default_floor07.bmp
    int32_t clockBuild01 = -1;                         // animation
    int32_t clockReload01 = -1;                        // animation
    int32_t clockDone01 = -1;                          // animation

    // Shop objects.
    int32_t water01 = -1;  // "water01.png" (animation)
    int32_t water02 = -1;  // "water02.png" (animation)

    // Level and menu interface sprites.
    int32_t fieldBorder01 = -1;                         // "field_border_01.bmp" (animation)
    int32_t fieldBorder02 = -1;                         // "field_border_02.png"
    SpriteIdTable<6> moneyTextPict = NoSpriteIds<6>();  // money_text_pict01.bmp .. 06 (animations)
    int32_t door01Standart = -1;                        // "door01_standart.bmp" (animation)
    int32_t door01Rotated = -1;                         // "door01_rotated.bmp" (animation)
    // Entry k is selected_wall(k+1).bmp; only 01, 02, 07, 08, 09 and 10 exist, entries for 03 to 06 stay -1.
    SpriteIdTable<10> selectedWall = NoSpriteIds<10>();
    SpriteIdTable<10> wall = NoSpriteIds<10>();         // wall01.bmp .. wall10.bmp
    int32_t menuTutorArrow01 = -1;                      // "menu_tutor_arrow01.bmp"
    SpriteIdTable<9> menuBorder = NoSpriteIds<9>();     // menu_border01.bmp .. menu_border09.bmp
    int32_t menuWoman01 = -1;                           // "menu_woman01.bmp"
    int32_t menuWoman02 = -1;                           // "menu_woman02.bmp"
    SpriteIdTable<9> hintBorder = NoSpriteIds<9>();     // hint_border01.bmp .. hint_border09.bmp
    SpriteIdTable<3> hintBorderRed = NoSpriteIds<3>();  // hint_border_red01.bmp .. hint_border_red03.bmp
    int32_t menuOrnament01 = -1;                        // "menu_ornament01.png"
    int32_t shadow01 = -1;                              // "shadow01.bmp"
    // Entry i: the texture of g_envTextureNames[i].
    SpriteIdTable<kEnvTextureNameCount> envTexture = NoSpriteIds<kEnvTextureNameCount>();
    int32_t envTextureCount = 0;                           // 0 until registered, then the name table's count
    SpriteIdTable<12> menuBorderSel = NoSpriteIds<12>();   // menu_border_sel00.bmp .. menu_border_sel11.bmp
    SpriteIdTable<13> menuDigit = NoSpriteIds<13>();       // menu_digit00.bmp .. menu_digit12.bmp
    SpriteIdTable<13> menuDigitSmall = NoSpriteIds<13>();  // menu_digit_small00.bmp .. menu_digit_small12.bmp
    int32_t menuPanel01 = -1;                              // "menu_panel01.bmp"
    int32_t menuArrow01 = -1;                              // "menu_arrow01.bmp"
    int32_t menuShopBar01 = -1;                            // "menu_shop_bar01.bmp"
    int32_t menuSelRec01 = -1;                             // "menu_sel_rec01.bmp"
    SpriteIdTable<7> menuDay = NoSpriteIds<7>();           // menu_day01.bmp .. menu_day07.bmp
    int32_t menuRotate01H = -1;                            // "menu_rotate01_h.bmp"
    int32_t menuRotate01E = -1;                            // "menu_rotate01_e.bmp"
    int32_t menuHammer01H = -1;                            // "menu_hammer01_h.bmp"
    int32_t menuHammer01E = -1;                            // "menu_hammer01_e.bmp"
    int32_t menuPause01H = -1;                             // "menu_pause01_h.bmp"
    int32_t menuPause01P = -1;                             // "menu_pause01_p.bmp"
    int32_t menuPlay01H = -1;                              // "menu_play01_h.bmp"
    int32_t menuPlay01P = -1;                              // "menu_play01_p.bmp"
    int32_t menuFastplay01H = -1;                          // "menu_fastplay01_h.bmp"
    int32_t menuFastplay01P = -1;                          // "menu_fastplay01_p.bmp"
    int32_t menuColorPanel03 = -1;                         // "menu_color_panel03.bmp"
    int32_t menuColorPanel01 = -1;                         // "menu_color_panel01.bmp"
    int32_t menuColorPanel04 = -1;                         // "menu_color_panel04.bmp"
    int32_t menuSelPanel01 = -1;                           // "menu_sel_panel01.bmp"
    int32_t menuPrev01 = -1;                               // "menu_prev01.bmp"
    int32_t menuPrev01H = -1;                              // "menu_prev01_h.bmp"
    int32_t menuPrev01E = -1;                              // "menu_prev01_e.bmp"
    int32_t menuNext01 = -1;                               // "menu_next01.bmp"
    int32_t menuNext01H = -1;                              // "menu_next01_h.bmp"
    int32_t menuNext01E = -1;                              // "menu_next01_e.bmp"
    int32_t menuPanel02 = -1;                              // "menu_panel02.bmp"
    int32_t menuDiscard01H = -1;                           // "menu_discard01_h.bmp"
    int32_t menuDiscard01E = -1;                           // "menu_discard01_e.bmp"
    int32_t menuSelScreen01 = -1;                          // "menu_sel_screen01.bmp"
    int32_t menuClock01 = -1;                              // "menu_clock01.bmp" (animation)
    int32_t menuOpenClose01 = -1;                          // "menu_open_close01.bmp"
    int32_t menuOpenClose02 = -1;                          // "menu_open_close02.bmp"
    int32_t menuTutorScreen01 = -1;                        // "menu_tutor_screen01.bmp"
    int32_t menuExit01H = -1;                              // "menu_exit01_h.bmp"
    int32_t menuExit01E = -1;                              // "menu_exit01_e.bmp"
    int32_t menuExpert01 = -1;                             // "menu_expert01.bmp"
    int32_t menuSelPanel01ForReview = -1;                  // "menu_sel_panel01_for_review.bmp"
    int32_t menuDayPanel01ForReview = -1;                  // "menu_day_panel01_for_review.bmp"
    int32_t menuTargetBack01 = -1;                         // "menu_target_back01.png"
    // Goal-kind icons by goal kind 0..5: menu_target_type01, 02, none (-1), 04, 05, 06.
    SpriteIdTable<6> goalKindIcon = NoSpriteIds<6>();
    int32_t menuTargetYes01 = -1;                     // "menu_target_yes01.png"
    int32_t menuTargetNo01 = -1;                      // "menu_target_no01.png"
    SpriteIdTable<14> menuTutor = NoSpriteIds<14>();  // menu_tutor01.bmp .. menu_tutor14.bmp (animations)
    int32_t menuTutorPanel01 = -1;                    // "menu_tutor_panel01.bmp"
    int32_t menuTutorBubble01 = -1;                   // "menu_tutor_bubble01.bmp"
    int32_t menuTutorBubble02 = -1;                   // "menu_tutor_bubble02.bmp"
    // menu_tutor_button01_01.bmp .. _03.bmp, then menu_tutor_button01_01_h.bmp .. _03_h.bmp.
    SpriteIdTable<6> menuTutorButton01 = NoSpriteIds<6>();
    int32_t menuNewSign01 = -1;     // "menu_new_sign01.bmp"
    int32_t menuDialogLine01 = -1;  // "menu_dialog_line01.png"
    int32_t effectStar01 = -1;      // "effect_star01.bmp" (animation)
    int32_t effectSalute01 = -1;    // "effect_salute01.bmp" (animation)
    int32_t lightFlare01 = -1;      // "light_flare01.bmp" (plain texture)
    int32_t mouse02 = -1;           // "mouse02.bmp" (animation)

    // Shopping bags, 4 x 4: entry bag * 4 + direction, bags 01..04, directions in the order ru, rd, ld, lu.
    SpriteIdTable<16> bag = NoSpriteIds<16>();
};
