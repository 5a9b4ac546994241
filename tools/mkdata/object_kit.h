// The kit the shop objects' painters share: the measures of an object's frame, boxes seen from the front
// and a little from above and the right, rings, thick lines and twinkles, the colours of goods and trim,
// and the lookup of each kind's family painters.
#pragma once

#include <cstdint>
#include <string_view>

#include "mkdata/canvas.h"
#include "mkdata/object_painters.h"

namespace mkdata::kit {

inline constexpr int kCx = 58;      // the middle of the frame
inline constexpr int kGround = 88;  // where a body's front face stands on the footprint
inline constexpr int kDepth = 10;   // how far a box's top and side go back: right by this, up by half of it

inline constexpr uint32_t kShelfBack = 0xFFE6DAC0u;  // the light back of an open shelf
inline constexpr uint32_t kMetal = 0xFF3C4048u;      // rails, posts, legs
inline constexpr uint32_t kStone = 0xFFD6D0C4u;
inline constexpr uint32_t kGlass = 0x58C8ECFFu;
inline constexpr uint32_t kWhite = 0xFFF8F8F4u;
inline constexpr uint32_t kInk = 0xFF1C1C22u;

// Colours of goods and trim, picked in turn (any index) so that neighbours differ.
uint32_t Goods(int i);

// Points on a circle of radius 100, a sixteenth of a turn apart (no floating point: the pictures are the
// same on every machine).
inline constexpr Point kCircle16[] = {{100, 0},  {92, 38},  {71, 71},  {38, 92},   {0, 100},   {-38, 92},
                                      {-71, 71}, {-92, 38}, {-100, 0}, {-92, -38}, {-71, -71}, {-38, -92},
                                      {0, -100}, {38, -92}, {71, -71}, {92, -38}};

// A four-sided shape through a, b, d, e in turn.
void Quad(Canvas& c, Point a, Point b, Point d, Point e, uint32_t argb);
// A box: its front face, and its top and right side going back `depth` pixels.
void Box(Canvas& c, const Area& f, uint32_t face, uint32_t top, uint32_t side, int depth = kDepth);
// A box in the object's own colour: the colour mask tints its face and top.
void OwnBox(Canvas& c, const Area& f, const ObjectPaint& p, int depth = kDepth);
// A box of any colour, lit from above.
void ToneBox(Canvas& c, const Area& f, uint32_t colour, int depth = kDepth);
// An elliptic ring `thickness` pixels wide.
void Ring(Canvas& c, int cx, int cy, int rx, int ry, int thickness, uint32_t argb);
// A line `2 r + 1` pixels thick, in an opaque colour.
void Stroke(Canvas& c, int x0, int y0, int x1, int y1, int r, uint32_t argb);
// A four-pointed twinkle.
void Sparkle(Canvas& c, int x, int y, int r, uint32_t argb);
// Where the glint of a box's top runs.
BodyTop TopOf(const Area& f);
// The back of a counter or cart whose painter paints its own: its face `f` closed in its own colour, framed
// and seamed in its dark as the closed backs of the other objects are.
void ClosedFace(Canvas& c, const Area& f, const ObjectPaint& p);

// A family's painter: paints the body facing right and returns its top.
using BodyPainter = BodyTop (*)(Canvas& c, const ObjectPaint& p);

// The painter of a shelf or rack family, a device family or a decoration family; null for other families.
BodyPainter ShelfPainter(std::string_view family);
BodyPainter DevicePainter(std::string_view family);
BodyPainter DecorationPainter(std::string_view family);

// A place where customers try things on, by its family ("fit_boot" a shoe bench, "fit_hat" a hat mirror, any
// other a fitting room), facing right; `back` paints it turned away, its back closed. Returns its top.
BodyTop PaintTryOnPlace(Canvas& c, std::string_view family, const ObjectPaint& p, bool back);

// The plain shapes of each kind, for a family without a painter of its own.
BodyTop PaintPlainShelf(Canvas& c, const ObjectPaint& p);
BodyTop PaintPlainDevice(Canvas& c, const ObjectPaint& p);
BodyTop PaintPlainDecoration(Canvas& c, const ObjectPaint& p);

}  // namespace mkdata::kit
