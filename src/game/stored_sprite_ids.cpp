// Definitions of the stored sprite ids: -1 until the registration list stores them.
#include "game/stored_sprite_ids.h"


namespace {

// Zero-initializes the table, then sets every entry to -1, so each table starts in the same no-id
// state as the single ids beside it; N is the table's entry count.
template <std::size_t N>
constexpr SpriteIdTable<N> NoIds() {
    SpriteIdTable<N> ids{};
    ids.fill(-1);
    return ids;
}

}  // namespace

// Each single id starts at -1 directly, the same value NoIds puts in every table entry.
int32_t g_black01Id = -1;
int32_t g_black02Id = -1;
// The count given to NoIds matches the SpriteIdTable size on each line; keep the two equal when a
// table is resized.
SpriteIdTable<4> g_freeBusyIds = NoIds<4>();
int32_t g_menuSelectionLb01Id = -1;
SpriteIdTable<7> g_backIds = NoIds<7>();
int32_t g_heart01Id = -1;
int32_t g_thunder01Id = -1;
SpriteIdTable<3> g_reloadIds = NoIds<3>();
SpriteIdTable<3> g_smallFaceIds = NoIds<3>();
SpriteIdTable<3> g_menuMapIds = NoIds<3>();
int32_t g_flare02Id = -1;
SpriteIdTable<4> g_cloudIds = NoIds<4>();
int32_t g_menuMapPanel02Id = -1;
int32_t g_menuMapPanel03Id = -1;
int32_t g_bar01BackId = -1;
int32_t g_bar01Id = -1;
int32_t g_wantPanel01Id = -1;
SpriteIdTable<7> g_defaultFloorIds = NoIds<7>();
int32_t g_clockBuild01Id = -1;
int32_t g_clockReload01Id = -1;
int32_t g_clockDone01Id = -1;
int32_t g_water01Id = -1;
int32_t g_water02Id = -1;
int32_t g_fieldBorder01Id = -1;
int32_t g_fieldBorder02Id = -1;
SpriteIdTable<6> g_moneyTextPictIds = NoIds<6>();
int32_t g_door01StandartId = -1;
int32_t g_door01RotatedId = -1;
SpriteIdTable<10> g_selectedWallIds = NoIds<10>();
SpriteIdTable<10> g_wallIds = NoIds<10>();
int32_t g_menuTutorArrow01Id = -1;
SpriteIdTable<9> g_menuBorderIds = NoIds<9>();
int32_t g_menuWoman01Id = -1;
int32_t g_menuWoman02Id = -1;
SpriteIdTable<9> g_hintBorderIds = NoIds<9>();
SpriteIdTable<3> g_hintBorderRedIds = NoIds<3>();
int32_t g_menuOrnament01Id = -1;
int32_t g_shadow01Id = -1;
// Sized by kEnvTextureNameCount, so it holds one id for each environment texture name, however
// many the name table lists.
SpriteIdTable<kEnvTextureNameCount> g_envTextureIds = NoIds<kEnvTextureNameCount>();
// A count, not an id: it starts at 0 rather than -1 and stays 0 until registration sets it.
int32_t g_envTextureCount = 0;
SpriteIdTable<12> g_menuBorderSelIds = NoIds<12>();
SpriteIdTable<13> g_menuDigitIds = NoIds<13>();
SpriteIdTable<13> g_menuDigitSmallIds = NoIds<13>();
int32_t g_menuPanel01Id = -1;
int32_t g_menuArrow01Id = -1;
int32_t g_menuShopBar01Id = -1;
int32_t g_menuSelRec01Id = -1;
SpriteIdTable<7> g_menuDayIds = NoIds<7>();
int32_t g_menuRotate01HId = -1;
int32_t g_menuRotate01EId = -1;
int32_t g_menuHammer01HId = -1;
int32_t g_menuHammer01EId = -1;
int32_t g_menuPause01HId = -1;
int32_t g_menuPause01PId = -1;
int32_t g_menuPlay01HId = -1;
int32_t g_menuPlay01PId = -1;
int32_t g_menuFastplay01HId = -1;
int32_t g_menuFastplay01PId = -1;
int32_t g_menuColorPanel03Id = -1;
int32_t g_menuColorPanel01Id = -1;
int32_t g_menuColorPanel04Id = -1;
int32_t g_menuSelPanel01Id = -1;
int32_t g_menuPrev01Id = -1;
int32_t g_menuPrev01HId = -1;
int32_t g_menuPrev01EId = -1;
int32_t g_menuNext01Id = -1;
int32_t g_menuNext01HId = -1;
int32_t g_menuNext01EId = -1;
int32_t g_menuPanel02Id = -1;
int32_t g_menuDiscard01HId = -1;
int32_t g_menuDiscard01EId = -1;
int32_t g_menuSelScreen01Id = -1;
int32_t g_menuClock01Id = -1;
int32_t g_menuOpenClose01Id = -1;
int32_t g_menuOpenClose02Id = -1;
int32_t g_menuTutorScreen01Id = -1;
int32_t g_menuExit01HId = -1;
int32_t g_menuExit01EId = -1;
int32_t g_menuExpert01Id = -1;
int32_t g_menuSelPanel01ForReviewId = -1;
int32_t g_menuDayPanel01ForReviewId = -1;
int32_t g_menuTargetBack01Id = -1;
SpriteIdTable<6> g_goalKindIconIds = NoIds<6>();
int32_t g_menuTargetYes01Id = -1;
int32_t g_menuTargetNo01Id = -1;
SpriteIdTable<14> g_menuTutorIds = NoIds<14>();
int32_t g_menuTutorPanel01Id = -1;
int32_t g_menuTutorBubble01Id = -1;
int32_t g_menuTutorBubble02Id = -1;
SpriteIdTable<6> g_menuTutorButton01Ids = NoIds<6>();
int32_t g_menuNewSign01Id = -1;
int32_t g_menuDialogLine01Id = -1;
int32_t g_effectStar01Id = -1;
int32_t g_effectSalute01Id = -1;
int32_t g_lightFlare01Id = -1;
int32_t g_mouse02Id = -1;
// Sixteen entries, kBagCount times kBagDirectionCount (4 x 4) from the header.
SpriteIdTable<16> g_bagIds = NoIds<16>();
