// The painters of the menus' and the map's interface pieces: boxes, the window's and the tooltip's frames,
// the catalogue's tabs and the notice of new ones, the word mark, goal marks, the map's clouds, pin
// and points, the shop's door, plain panels, the refusal's box and the tutorial's pointer.
#pragma once

#include "mkdata/canvas.h"
#include "mkdata/sprite_painter.h"

namespace mkdata {

void PaintCheckBox(Canvas& c, const SpriteLook& look);
void PaintWindowPiece(Canvas& c, const SpriteLook& look);
void PaintTooltipPiece(Canvas& c, const SpriteLook& look);
void PaintTooltipRule(Canvas& c);
void PaintTabsNotice(Canvas& c);
void PaintLogo(Canvas& c, const SpriteLook& look);
void PaintTab(Canvas& c, const SpriteLook& look);
void PaintGoalMark(Canvas& c, const SpriteLook& original);
void PaintCloud(Canvas& c);
void PaintMapPawn(Canvas& c);
void PaintMapPoint(Canvas& c, const SpriteLook& look);
// The shop's door in its piece of front wall, `open` from 0 (shut) to 1 (wide open); `turned` for the view
// whose front edge runs up-left.
void PaintDoor(Canvas& c, double open, bool turned);
// A glyph of the money counter: a digit filling its cell, or a digit-group mark (comma, blank, point).
void PaintMoneyGlyph(Canvas& c, const SpriteLook& look);
// The shades of a plain interface panel, kept in its look's variant (any other: dark, by its state).
inline constexpr int kPanelLight = 1;         // light, under the game's dark body texts
inline constexpr int kPanelSelectedLine = 2;  // the selected line of a list
inline constexpr int kPanelField = 3;         // darker still: the lists and the name field
inline constexpr int kPanelWishBubble = 4;    // a customer's wish bubble
inline constexpr int kPanelSelection = 5;     // near black: the selection panel
// A plain interface panel: a face inside a rim, by the look's variant (its shade) and state.
void PaintInterface(Canvas& c, const SpriteLook& look);
void PaintWarningPiece(Canvas& c, const SpriteLook& look);
void PaintPointerArrow(Canvas& c);
// The sell tool's tag: the game draws it beside the pointer, dim while the pointer is over nothing to sell,
// and writes the price 41 pixels into it (28 with its own software pointer, which pushes the tag further
// right); the coin before that says what the tag is for.
inline constexpr int kPriceTagTextLeft = 28;
void PaintPriceTag(Canvas& c, const SpriteLook& look);

}  // namespace mkdata
