// The bodies of the shop objects a player buys from the catalogue: shelves whose goods show what they sell,
// racks of clothes, devices (televisions, music, impulse machines) and decorations, each family by a small
// painter of its own.
//
// A body is painted on a 116 x 100 frame over the footprint's shade, facing right: its front face, and its
// top and right side going back a little. Views that face left mirror it.
#pragma once

#include <cstdint>
#include <string_view>

#include "mkdata/canvas.h"
#include "mkdata/sprite_painter.h"

namespace mkdata {

// What a family's painter is given: the object's own colour with its shade and its light (the parts in the
// own colour and its light are the ones the colour mask tints), its number in its family (1 the plain one,
// 3 the grand one), the animation step of the frame (0 to 3), -1 in a still picture, and whether the view
// is from behind (a painter that knows its object's back paints it and says so in its top).
struct ObjectPaint {
    uint32_t colour = 0xFF808080u;
    uint32_t dark = 0xFF404040u;
    uint32_t light = 0xFFA0A0A0u;
    int variant = 1;
    int step = -1;
    bool back = false;
};

// The object's own colour in the shadow of a fold, as cloth hangs: the colour mask tints it too, darker, so
// that a curtain reads as cloth in any colour it is given, white as well.
inline uint32_t FoldShadow(uint32_t colour) {
    return Shade(colour, 190);
}

// The top edge of a body, where the glint of an animated object runs from x0 to x1. A machine whose upper
// part looks the same from behind (a gum machine's glass globe, a water cooler's bottle) also says where its
// cabinet's front face starts (backY) and ends (backX1), and the cabinet's colour when it is not the
// object's own: turned away, only the cabinet closes, and everything right of its face is its side. A body
// its own painter painted from behind says so (ownBack) and is left as it is.
struct BodyTop {
    int y = -1;
    int x0 = 0, x1 = 0;
    int backY = -1, backX1 = 0;
    uint32_t backColour = 0;
    bool ownBack = false;
};

// Paints the body of a shelf, rack, device or decoration of the given family (its name's prefix, as the
// looks know it; an unknown family gets its kind's plain shape). Returns the top of the body.
BodyTop PaintObjectBody(Canvas& c, LookKind kind, std::string_view family, const ObjectPaint& p);

// The goods of a counter's section at an animation step (-1 still), drawn over the jewel, clock, donut and
// ice-cream counters, which show their goods themselves: a still section is clear, a selling one twinkles.
void PaintCounterSection(Canvas& c, int step);

// Mirrors a picture left to right.
void MirrorX(Canvas& c);

}  // namespace mkdata
