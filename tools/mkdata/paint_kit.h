// The painting kit the interface and HUD painters share with the rest of the picture painter: the
// interface's colours, the plate that buttons, bars and tabs are painted on and its rounded ends, the
// catalogue tabs' size and names, the tint of a picture's state, and the file name painted on a picture
// when the tool is asked for names.
#pragma once

#include <cstdint>
#include <string_view>

#include "mkdata/canvas.h"
#include "mkdata/sprite_painter.h"

namespace mkdata {

// The catalogue tabs are drawn at 152 x 50 and hit-tested texel for texel at the click's offset. Side by
// side they overlap (113 apart for the first two, 118 for the later ones), so each is opaque only in its
// middle, far enough from the sides that a click belongs to one tab alone.
// Half a tile of the street: a tile is a 58 x 36 diamond on the screen.
inline constexpr int kHalfTileWidth = 29, kHalfTileHeight = 18;

inline constexpr int kTabWidth = 152, kTabHeight = 50, kTabClearSide = 20;

// The catalogue's tabs and the names on them.
inline constexpr const char* kTabNames[] = {"Shop fittings", "Decoration & floors", "Walls"};

// ---- Interface colours ----
// Plates carry white captions: a dark face. Panels under the game's dark body text are light.
inline constexpr uint32_t kPlateFace = 0xFF24385Cu;
inline constexpr uint32_t kPlateRim = 0xFF7FA6D9u;
inline constexpr uint32_t kHoverFace = 0xFF2F4B7Au;
inline constexpr uint32_t kHoverRim = 0xFFFFD86Au;
inline constexpr uint32_t kPressedFace = 0xFF111C30u;
inline constexpr uint32_t kPressedRim = 0xFFE0E8F4u;
inline constexpr uint32_t kDisabledFace = 0xFF505458u;
inline constexpr uint32_t kDisabledRim = 0xFF8A8E94u;
inline constexpr uint32_t kWindowFace = 0xFF1E2E4Cu;
// The framed window's face. The game writes white labels and titles, dark blue body texts and dark red
// goals on the same parts of it (one screen's label stands where another's body text does): a parchment of
// relative luminance 0.77, on which the dark texts read at 9 : 1 or more and the white ones by their glyphs'
// dark rim.
inline constexpr uint32_t kFramedWindowFace = 0xFFEEE4C8u;
inline constexpr uint32_t kLightPanel = 0xFFF4ECD8u;
// Tooltips, the item cards and the paint chooser: near black with a trace of blue, so that pure red reads
// on it at 4.5 : 1 beside white even where the filter softens it: a card's "Price: 300" out of reach,
// in the title font at 0.75, comes out some 0xF60101, which read at 4.39 : 1 on the former 0x0B1220.
inline constexpr uint32_t kTooltipFace = 0xFF03060Cu;
inline constexpr uint32_t kFieldFace = 0xFF0E1A2Eu;
inline constexpr uint32_t kSelectionFace = 0xFF34507Eu;  // yellow on it reads at 6 : 1
// The tooltip's rule: dark enough for the white and yellow texts the rule's band crosses.
inline constexpr uint32_t kRuleColour = 0xFF46648Fu;

struct PlateColours {
    uint32_t face;
    uint32_t rim;
};
// A plate's face and rim in an interface state.
PlateColours PlateFor(LookState state);
// Clears the corners of a plate's left and/or right side outside a quarter circle of radius r.
void RoundCorners(Canvas& c, bool left, bool right, int r);
// A button's plate, or one of its end pieces (the look's variant).
void PaintPlate(Canvas& c, const SpriteLook& look);

// A colour as a picture in the given state shows it: lighter hovered, grey disabled, darker pressed,
// white in a colour mask.
uint32_t Tint(uint32_t colour, LookState state);
// Paints the picture's file name in the box when the tool is asked for names.
void NameLabel(Canvas& c, const Area& box, std::string_view label, uint32_t argb);

}  // namespace mkdata
