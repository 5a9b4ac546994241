// A shop object's body by its family's painter, or its kind's plain shape for a family without one.
#include "mkdata/object_painters.h"

#include "mkdata/object_kit.h"

namespace mkdata {

BodyTop PaintObjectBody(Canvas& c, LookKind kind, std::string_view family, const ObjectPaint& p) {
    for (kit::BodyPainter (*lookup)(std::string_view) :
         {kit::ShelfPainter, kit::DevicePainter, kit::DecorationPainter})
        if (const kit::BodyPainter paint = lookup(family)) return paint(c, p);
    switch (kind) {
        case LookKind::Shelf:
            return kit::PaintPlainShelf(c, p);
        case LookKind::Rack:
            return kit::ShelfPainter("store_clothes")(c, p);
        case LookKind::Device:
            return kit::PaintPlainDevice(c, p);
        default:
            return kit::PaintPlainDecoration(c, p);
    }
}

void PaintCounterSection(Canvas& c, int step) {
    if (step < 0) return;
    // The game draws a section a little right of and below the counter's own frame: the twinkles stay in
    // the upper left, where they fall on the counter's goods.
    static constexpr Point kTwinkles[] = {{28, 44}, {44, 50}, {36, 58}, {52, 42}, {24, 56}, {48, 60}};
    for (int k = 0; k < 2; ++k) {
        const Point at = kTwinkles[(step * 2 + k * 3) % 6];
        kit::Sparkle(c, at.x, at.y, 4 - k, 0xFFFFFFF0u);
    }
}

void MirrorX(Canvas& c) {
    const int w = c.Width();
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < w / 2; ++x) {
            const uint32_t a = c.At(x, y), b = c.At(w - 1 - x, y);
            c.Set(x, y, b);
            c.Set(w - 1 - x, y, a);
        }
}

}  // namespace mkdata
