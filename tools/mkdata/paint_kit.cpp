// The shared painting kit: the plate under buttons, bars and tabs, the tint of a picture's state and the
// file name painted on a picture for debugging.
#include "mkdata/paint_kit.h"

#include <algorithm>

#include "mkdata/face.h"

namespace mkdata {

uint32_t Tint(uint32_t colour, LookState state) {
    switch (state) {
        case LookState::Hover:
            return Shade(colour, 340);
        case LookState::Disabled: {
            uint32_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
            uint32_t grey = (r + g + b) / 3 / 2 + 40;
            return 0xFF000000u | (grey << 16) | (grey << 8) | grey;
        }
        case LookState::Pressed:
            return Shade(colour, 170);
        case LookState::Mask:
            return 0xFFFFFFFFu;
        default:
            return colour;
    }
}

// A picture's file name, painted only when the tool is asked for names.
void NameLabel(Canvas& c, const Area& box, std::string_view label, uint32_t argb) {
    if (PaintFileNames() && !label.empty()) DrawLabel(c, box, label, argb);
}

PlateColours PlateFor(LookState state) {
    switch (state) {
        case LookState::Hover:
        case LookState::Focus:
            return {kHoverFace, kHoverRim};
        case LookState::Pressed:
            return {kPressedFace, kPressedRim};
        case LookState::Disabled:
            return {kDisabledFace, kDisabledRim};
        case LookState::Mask:
            return {0xFFFFFFFFu, 0xFFFFFFFFu};
        default:
            return {kPlateFace, kPlateRim};
    }
}

// A rounded end: clears the corners of the given side outside a quarter circle of radius r.
void RoundCorners(Canvas& c, bool left, bool right, int r) {
    const int w = c.Width(), h = c.Height();
    for (int y = 0; y < r; ++y)
        for (int x = 0; x < r; ++x) {
            const int dx = r - x, dy = r - y;
            if (dx * dx + dy * dy <= r * r) continue;
            if (left) c.Set(x, y, kTransparent), c.Set(x, h - 1 - y, kTransparent);
            if (right) c.Set(w - 1 - x, y, kTransparent), c.Set(w - 1 - x, h - 1 - y, kTransparent);
        }
}

// A button's plate: a flat face inside a rim. The middle piece, which the button stretches between its
// end pieces, has no rim at its sides; a pressed plate shows a light rim around a dark, sunken face.
void PaintPlate(Canvas& c, const SpriteLook& look) {
    if (look.symbol == kHighFacePlate) {
        // The face over the upper 21 of every 32 rows, its centre where the caption is written, and two rows
        // of the rim's shade under it, as the button's edge seen from above.
        SpriteLook face = look;
        face.symbol.clear();
        Canvas upper(c.Width(), c.Height() * 21 / 32);
        PaintPlate(upper, face);
        c.Fill(kTransparent);
        const int edge = upper.Height();
        for (int y = 0; y < edge; ++y)
            for (int x = 0; x < c.Width(); ++x) c.Set(x, y, upper.At(x, y));
        for (int y = edge; y < edge + 2; ++y)
            for (int x = 0; x < c.Width(); ++x)
                if ((upper.At(x, edge - 1) >> 24) != 0) c.Set(x, y, Shade(upper.At(x, edge - 1), 110));
        return;
    }
    const int w = c.Width(), h = c.Height();
    const PlateColours p = PlateFor(look.state);
    const int rim = std::max(2, h / 16);
    const bool leftRim = look.variant == 1 || look.variant == 3;
    const bool rightRim = look.variant == 2 || look.variant == 3;
    c.Fill(p.rim);
    const int x0 = leftRim ? rim : 0;
    const int x1 = rightRim ? w - rim : w;
    c.FillRect(x0, rim, x1 - x0, h - 2 * rim, p.face);
    if (look.state == LookState::Pressed)
        c.FillRect(x0, rim, x1 - x0, rim, 0xFF000000u);  // the sunken face's shaded top
    else if (look.state != LookState::Mask)
        c.FillRect(x0, rim, x1 - x0, 1, Shade(p.face, 340));
    RoundCorners(c, leftRim, rightRim, std::min(h / 3, w / 2));
}

}  // namespace mkdata
