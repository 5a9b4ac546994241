// The devices: televisions, music, and the impulse machines (soda, coffee, donuts, gum, ice cream, water,
// games), each a shape of its own. A working device shows it: screens flicker, lights change, steam and
// bubbles rise as the animation steps go.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "mkdata/object_kit.h"

namespace mkdata::kit {
namespace {

// A screen showing a sunny picture; on alternate animation steps it brightens, so a working set flickers.
void Screen(Canvas& c, const Area& area, int step, int scene) {
    const bool lit = step >= 0 && step % 2 == 1;
    const uint32_t sky = scene % 2 == 0 ? 0xFF4A90D8u : 0xFFD87040u;
    Canvas s(area.w, area.h, lit ? Shade(sky, 330) : sky);
    const int w = area.w, h = area.h;
    s.FillEllipse(w / 3, h, w / 2, h / 2, lit ? 0xFF70E070u : 0xFF3AA050u);
    s.FillEllipse(w * 3 / 4, h / 3, std::max(2, h / 7), std::max(2, h / 7), 0xFFF8E070u);
    s.Line(1, h / 2, w / 2, 1, 0x50FFFFFFu);
    c.Paste(s, area.x, area.y);
}

BodyTop PaintTelevision(Canvas& c, const ObjectPaint& p) {
    OwnBox(c, {kCx - 30, 68, 50, kGround - 68}, p);
    c.FillRect(kCx - 26, 74, 19, 10, p.dark);
    c.FillRect(kCx - 4, 74, 19, 10, p.dark);
    if (p.variant >= 3) {  // the video wall: four screens
        const Area wall{kCx - 38, 16, 66, 50};
        ToneBox(c, wall, 0xFF26282Eu);
        for (int k = 0; k < 4; ++k)
            Screen(c, {wall.x + 3 + (k % 2) * 31, wall.y + 3 + (k / 2) * 23, 29, 21}, (p.step + k) % 4, k);
        return TopOf(wall);
    }
    const bool big = p.variant == 2;
    const Area set = big ? Area{kCx - 36, 22, 62, 44} : Area{kCx - 28, 32, 46, 36};
    ToneBox(c, set, 0xFF30343Au);
    Screen(c, {set.x + 4, set.y + 4, set.w - (big ? 8 : 14), set.h - 8}, p.step, 0);
    if (!big) {  // the knobs beside the screen, the aerial above
        c.FillEllipse(set.x + set.w - 5, set.y + 9, 2, 2, 0xFFC0C0C0u);
        c.FillEllipse(set.x + set.w - 5, set.y + 17, 2, 2, 0xFFC0C0C0u);
        c.Line(kCx - 5, set.y - 2, kCx - 15, set.y - 16, kMetal);
        c.Line(kCx - 3, set.y - 2, kCx + 7, set.y - 18, kMetal);
    }
    return TopOf(set);
}

void Speaker(Canvas& c, const Area& s, int pulse) {
    ToneBox(c, s, 0xFF2A2A30u, 6);
    const int cx = s.x + s.w / 2, r = s.w / 2 - 2;
    c.FillEllipse(cx, s.y + r + 3, r / 2 + 1, r / 2 + 1, 0xFF707480u);
    c.FillEllipse(cx, s.y + s.h - r - 3, r + pulse, r + pulse, 0xFF707480u);
    c.FillEllipse(cx, s.y + s.h - r - 3, r / 2, r / 2, 0xFF18181Cu);
}
// The level meter of a unit: five bars that dance as the frames go.
void LevelMeter(Canvas& c, int x, int base, int step) {
    for (int k = 0; k < 5; ++k) {
        const int level = 2 + (k * 3 + std::max(step, 0) * 2) % 5;
        c.FillRect(x + k * 3, base - level, 2, level, k < 3 ? 0xFF40E070u : 0xFFE8C040u);
    }
}

// A stack of `units` dark units on the face of a box, each with its knob.
void Units(Canvas& c, const Area& box, int units) {
    for (int unit = 0; unit < units; ++unit) {
        const int y = box.y + 4 + unit * (box.h - 6) / units;
        c.FillRect(box.x + 2, y, box.w - 4, (box.h - 6) / units - 3, 0xFF26282Eu);
        c.FillEllipse(box.x + box.w - 6, y + 4, 2, 2, 0xFFC8C8C8u);
    }
}

// A big speaker in the system's own colour: a tweeter over two woofers that swell with the beat.
void FloorSpeaker(Canvas& c, const Area& s, const ObjectPaint& p, int pulse) {
    OwnBox(c, s, p, 6);
    c.FillRect(s.x + 2, s.y + 3, s.w - 4, s.h - 6, 0xFF2A2A30u);
    const int cx = s.x + s.w / 2, r = s.w / 2 - 3;
    c.FillEllipse(cx, s.y + 8, 3, 3, 0xFF707480u);
    for (int k = 0; k < 2; ++k) {
        const int cy = s.y + 20 + k * (s.h - 30) / 2 + r / 2;
        c.FillEllipse(cx, cy, r + pulse, r + pulse, 0xFF707480u);
        c.FillEllipse(cx, cy, r / 2, r / 2, 0xFF18181Cu);
    }
}

// The backs of music: a speaker's dark cabinet with its bass port and the terminals its lead runs to, the
// units' back panel with its vents and a row of sockets, and the leads hanging between them.
Point SpeakerBack(Canvas& c, const Area& s, uint32_t cabinet) {
    ToneBox(c, s, cabinet, 6);
    const int cx = s.x + s.w / 2, r = std::max(2, s.w / 4);
    c.FillEllipse(cx, s.y + s.h / 3, r, r, 0xFF0E0E12u);
    c.FillRect(cx - 4, s.y + s.h - 12, 9, 7, 0xFF5A5E68u);
    c.FillRect(cx - 2, s.y + s.h - 10, 2, 2, 0xFFD83030u);
    c.FillRect(cx + 1, s.y + s.h - 10, 2, 2, kInk);
    return {cx, s.y + s.h - 8};
}
// Returns where the leads leave the sockets.
Point UnitsBack(Canvas& c, const Area& box, const ObjectPaint& p) {
    for (int y = box.y + 4; y < box.y + box.h / 2; y += 3) c.FillRect(box.x + 4, y, box.w - 8, 1, p.dark);
    const Area plate{box.x + 3, box.y + box.h / 2 + 2, box.w - 6, 9};
    c.FillRect(plate.x, plate.y, plate.w, plate.h, 0xFF26282Eu);
    constexpr uint32_t kJacks[] = {0xFFD83030u, kWhite, 0xFFF0C030u, 0xFF40A0E0u};
    for (int k = 0; k * 5 + 4 < plate.w; ++k) c.FillRect(plate.x + 2 + k * 5, plate.y + 3, 3, 3, kJacks[k % 4]);
    return {plate.x + plate.w / 2, plate.y + plate.h - 1};
}
// A lead from `a` to `b` sagging by `sag` pixels in its middle.
void Lead(Canvas& c, Point a, Point b, int sag) {
    const Point mid{(a.x + b.x) / 2, std::max(a.y, b.y) + sag};
    Stroke(c, a.x, a.y, mid.x, mid.y, 0, kInk);
    Stroke(c, mid.x, mid.y, b.x, b.y, 0, kInk);
}

// The stereo is a short tower of units between two speakers; the hi-fi tower a tall column of units under
// a record player's lid, its small speakers up on stands; the sound system a low console with a turntable
// between two big floor speakers that stand over it.
BodyTop PaintStereo(Canvas& c, const ObjectPaint& p) {
    const int pulse = p.step >= 0 ? p.step % 2 : 0;
    if (p.variant == 2) {
        const Area tower{kCx - 14, 24, 26, kGround - 24};
        for (const int sx : {kCx - 36, kCx + 20}) {  // the speakers on their stands, behind the tower's edge
            Stroke(c, sx + 7, 50, sx + 7, kGround - 2, 0, kMetal);
            c.FillRect(sx + 2, kGround - 2, 11, 2, kMetal);
            if (p.back)
                SpeakerBack(c, {sx, 26, 14, 24}, 0xFF2A2A30u);
            else
                Speaker(c, {sx, 26, 14, 24}, pulse);
        }
        OwnBox(c, tower, p);
        if (p.back) {
            const Point plug = UnitsBack(c, {tower.x, tower.y + 8, tower.w, tower.h - 8}, p);
            Lead(c, plug, {kCx - 29, 48}, 4);
            Lead(c, plug, {kCx + 27, 48}, 4);
        } else {
            Units(c, {tower.x, tower.y + 8, tower.w, tower.h - 8}, 4);
            LevelMeter(c, tower.x + 4, tower.y + 18, p.step);
        }
        // The record player's smoked lid on top.
        Box(c, {tower.x - 1, tower.y - 6, tower.w + 2, 6}, 0xFF50586Au, 0xFF8A94A8u, 0xFF383E4Cu, 8);
        BodyTop body = TopOf({tower.x - 1, tower.y - 6, tower.w + 2, 6});
        body.ownBack = p.back;
        return body;
    }
    if (p.variant >= 3) {
        const Area left{kCx - 40, 20, 20, kGround - 20}, right{kCx + 12, 20, 20, kGround - 20};
        const Area console{kCx - 19, 58, 30, kGround - 58};
        // Returns where a turned speaker's lead starts.
        const auto speaker = [&](const Area& s) {
            if (p.back) return SpeakerBack(c, s, p.colour);
            FloorSpeaker(c, s, p, pulse);
            return Point{};
        };
        const Point rightPlug = speaker(right);
        OwnBox(c, console, p);
        if (p.back) {
            const Point plug = UnitsBack(c, console, p);
            Lead(c, plug, rightPlug, 3);
            Lead(c, plug, {left.x + left.w / 2, left.y + left.h - 8}, 3);
        } else {
            c.FillRect(console.x + 2, console.y + 4, console.w - 4, 10, 0xFF26282Eu);
            LevelMeter(c, console.x + 4, console.y + 12, p.step);
            c.FillRect(console.x + 2, console.y + 17, console.w - 4, 8, 0xFF26282Eu);
            for (int k = 0; k < 3; ++k) c.FillEllipse(console.x + 7 + k * 8, console.y + 21, 2, 2, 0xFFC8C8C8u);
        }
        // The turntable on the console's top: a record on its platter and the arm over it.
        c.FillEllipse(console.x + 14, console.y - 3, 9, 3, kInk);
        c.FillEllipse(console.x + 14, console.y - 3, 2, 1, 0xFFD03A3Au);
        c.Line(console.x + 26, console.y - 5, console.x + 18, console.y - 2, 0xFFC8C8C8u);
        speaker(left);
        // The glint runs along the left speaker's top: the rest of the top is open between the speakers.
        return {.y = left.y, .x0 = left.x + 2, .x1 = left.x + left.w - 2, .ownBack = p.back};
    }
    const int tall = 48, top = kGround - tall;
    const Area leftSpeaker{kCx - 40, top + 8, 18, tall - 8}, rightSpeaker{kCx + 16, top + 8, 18, tall - 8};
    const Area tower{kCx - 16, top, 26, tall};
    if (p.back) {
        const Point leftPlug = SpeakerBack(c, leftSpeaker, 0xFF2A2A30u);
        OwnBox(c, tower, p);
        const Point plug = UnitsBack(c, tower, p);
        const Point rightPlug = SpeakerBack(c, rightSpeaker, 0xFF2A2A30u);
        Lead(c, plug, leftPlug, 3);
        Lead(c, plug, rightPlug, 3);
    } else {
        Speaker(c, leftSpeaker, pulse);
        OwnBox(c, tower, p);
        Units(c, tower, 3);
        LevelMeter(c, tower.x + 4, tower.y + 10, p.step);  // on the top unit
        Speaker(c, rightSpeaker, pulse);
    }
    BodyTop body = TopOf(tower);
    body.ownBack = p.back;
    return body;
}

BodyTop PaintJukeBox(Canvas& c, const ObjectPaint& p) {
    const Area body{kCx - 24, 40, 44, kGround - 40};
    OwnBox(c, body, p);
    const int cx = body.x + body.w / 2, archY = body.y;
    c.FillEllipse(cx + kDepth / 2, archY - kDepth / 2, 22, 20, p.dark);
    c.FillEllipse(cx, archY, 22, 20, p.colour);
    if (p.back) {
        // From behind: louvres across the dome, the back door with its lock below, and the mains lead.
        for (int y = archY - 15; y < archY; y += 3) {
            const int half = static_cast<int>(std::sqrt(15.0 * 15.0 - (y - archY) * (y - archY)));
            c.FillRect(cx - half, y, 2 * half + 1, 1, p.dark);
        }
        const Area door{body.x + 6, archY + 4, body.w - 12, body.h - 10};
        c.FrameRect(door.x, door.y, door.w, door.h, 1, p.dark);
        for (int k = 0; k < 4; ++k) c.FillRect(door.x + 5, door.y + 24 + k * 4, door.w - 10, 2, p.dark);
        c.FillRect(door.x + door.w / 2 - 5, door.y + 6, 11, 6, kWhite);  // the service label
        for (int k = 0; k < 2; ++k) c.FillRect(door.x + door.w / 2 - 3, door.y + 8 + k * 2, 7, 1, kInk);
        c.FillRect(door.x + 3, door.y + door.h - 8, 3, 4, 0xFFD83030u);  // the mains switch
        c.FillEllipse(door.x + door.w - 5, door.y + 16, 2, 2, kMetal);     // the lock
        Stroke(c, door.x + 4, kGround - 5, door.x - 2, kGround - 1, 0, kInk);
        Stroke(c, door.x - 2, kGround - 1, door.x - 14, kGround - 1, 0, kInk);
        return {.y = archY - 20, .x0 = cx - 12, .x1 = cx + 12, .ownBack = true};
    }
    // The lights around the arch and up the sides change colour as the frames go.
    constexpr uint32_t kLights[] = {0xFFF8D040u, 0xFFF06090u, 0xFF60D8F0u, 0xFFF89030u};
    const int step = std::max(p.step, 0);
    Ring(c, cx, archY, 19, 17, 3, kLights[step % 4]);
    c.FillRect(body.x + 3, archY, 4, body.h - 6, kLights[(step + 1) % 4]);
    c.FillRect(body.x + body.w - 7, archY, 4, body.h - 6, kLights[(step + 1) % 4]);
    c.FillEllipse(cx, archY + 2, 13, 12, 0xFFF4E8C8u);  // the window over the records
    c.FillEllipse(cx, archY + 6, 9, 3, kInk);
    c.FillRect(cx - 12, archY + 16, 25, 12, 0xFFF4E8C8u);
    for (int k = 0; k < 4; ++k) c.FillRect(cx - 10 + k * 6, archY + 18, 4, 8, Goods(k * 2));
    for (int k = 0; k < 5; ++k) c.FillRect(cx - 12 + k * 5, archY + 32, 3, 12, p.dark);  // the grille
    return {archY - 20, cx - 12, cx + 12};
}

BodyTop PaintSodaMachine(Canvas& c, const ObjectPaint& p) {
    const Area body{kCx - 26, 16, 44, kGround - 16};
    OwnBox(c, body, p);
    const bool lit = p.step >= 0 && p.step % 2 == 1;
    const Area panel{body.x + 4, body.y + 5, 26, 46};
    c.FillRect(panel.x, panel.y, panel.w, panel.h, lit ? kWhite : 0xFFF0E4E0u);
    // A big bottle on the lit panel.
    const int bx = panel.x + panel.w / 2;
    c.FillRect(bx - 6, panel.y + 18, 12, 24, p.dark);
    c.FillTriangle({bx - 6, panel.y + 18}, {bx + 6, panel.y + 18}, {bx, panel.y + 10}, p.dark);
    c.FillRect(bx - 2, panel.y + 5, 5, 8, p.dark);
    c.FillRect(bx - 6, panel.y + 26, 12, 5, kWhite);
    for (int k = 0; k < 5; ++k) c.FillRect(body.x + 34, body.y + 7 + k * 7, 6, 4, Goods(k * 3));
    c.FillRect(body.x + 35, body.y + 44, 4, 6, kInk);  // the coin slot
    c.FillRect(body.x + 6, body.y + 57, 24, 8, kInk);  // where the can drops
    return TopOf(body);
}

// A cup of coffee, steam rising from it that sways as the frames go.
void SteamingCup(Canvas& c, int x, int floor, int step) {
    c.FillRect(x, floor - 9, 10, 9, kWhite);
    c.FrameRect(x + 9, floor - 7, 4, 5, 2, kWhite);
    c.FillEllipse(x + 5, floor - 9, 4, 1, 0xFF4A2A18u);
    const int sway = step >= 0 ? (step % 2) * 2 - 1 : 1;
    for (int k = 0; k < 2; ++k)
        for (int s = 0; s < 3; ++s)
            c.FillRect(x + 2 + k * 5 + ((s % 2) ? sway : -sway), floor - 14 - s * 4, 2, 4, 0xD0FFFFFFu);
}
BodyTop PaintCoffeeMachine(Canvas& c, const ObjectPaint& p) {
    ToneBox(c, {kCx - 34, 66, 60, kGround - 66}, 0xFF8C7A68u);
    const Area machine{kCx - 26, 28, 32, 38};
    OwnBox(c, machine, p);
    if (p.back) {
        ClosedFace(c, machine, p);
    } else {
        c.FillRect(machine.x + 3, machine.y + 3, 26, 7, 0xFF26282Eu);
        c.FillRect(machine.x + 5, machine.y + 5, 10, 3, 0xFF40E070u);
        c.FillEllipse(machine.x + 23, machine.y + 6, 2, 2, 0xFFD83030u);
        c.FillRect(machine.x + 4, machine.y + 14, 24, 20, p.dark);  // the recess under the spout
        c.FillRect(machine.x + 12, machine.y + 14, 8, 5, 0xFFB8BCC4u);
        c.FillRect(machine.x + 15, machine.y + 19, 2, 4, 0xFF4A2A18u);
        c.FillRect(machine.x + 10, machine.y + 24, 11, 10, kWhite);
    }
    // The bean hopper on top, and a cup ready on the counter.
    c.FillRect(machine.x + 8, machine.y - 14, 16, 12, 0xFF4A2A18u);
    for (int k = 0; k < 8; ++k)
        c.FillEllipse(machine.x + 10 + (k % 4) * 4, machine.y - 11 + (k / 4) * 5, 1, 2, 0xFF8A5A30u);
    c.FillRect(machine.x + 8, machine.y - 14, 16, 12, 0x40E8F4FFu);
    c.FillRect(machine.x + 6, machine.y - 17, 20, 3, kMetal);
    c.FillRect(machine.x + 10, machine.y - 3, 12, 3, kMetal);
    SteamingCup(c, kCx + 12, 66, p.step);
    // From behind, only the machine closes: the counter it stands on and the cup beside it stay.
    BodyTop top = TopOf(machine);
    top.ownBack = p.back;
    return top;
}

void Donut(Canvas& c, int cx, int cy, int r, uint32_t icing, uint32_t hole) {
    c.FillEllipse(cx, cy, r, r * 2 / 3, 0xFFC8904Cu);
    c.FillEllipse(cx, cy - 1, r - 1, r * 2 / 3 - 1, icing);
    c.FillEllipse(cx, cy - 1, r / 3, r / 4, hole);
}
BodyTop PaintDonutStand(Canvas& c, const ObjectPaint& p) {
    const Area counter{kCx - 38, 62, 66, kGround - 62};
    OwnBox(c, counter, p);
    if (p.back)
        ClosedFace(c, counter, p);
    else
        for (int k = 0; k < 5; ++k)
            c.FillRect(counter.x + 4 + k * 13, counter.y + 4, 6, counter.h - 6, p.light);
    const Area glass{counter.x, 44, counter.w, counter.y - 44};
    constexpr uint32_t kIcings[] = {0xFFF080B0u, 0xFF5A3018u, kWhite, 0xFFF0D040u};
    for (int k = 0; k < 5; ++k)
        Donut(c, glass.x + 8 + k * 12, glass.y + glass.h - 5, 6, kIcings[k % 4], 0xFFE8F0F4u);
    Box(c, glass, kGlass, 0x40E8F8FFu, 0x50A0C8E0u);
    c.FrameRect(glass.x, glass.y, glass.w, glass.h, 1, kWhite);
    // A big donut on a pole over the counter.
    const int cx = counter.x + counter.w / 2 + 4;
    c.FillRect(cx - 1, 30, 3, glass.y - 35, kMetal);
    Ring(c, cx, 22, 15, 13, 9, 0xFFC8904Cu);
    Ring(c, cx, 21, 13, 11, 7, 0xFFF080B0u);
    for (int k = 0; k < 8; ++k) c.FillRect(cx - 10 + (k * 7) % 20, 14 + (k * 5) % 14, 2, 1, Goods(k));
    // From behind, the donuts are seen through the glass as from the front.
    BodyTop top = TopOf(glass);
    top.ownBack = p.back;
    return top;
}

BodyTop PaintGumMachine(Canvas& c, const ObjectPaint& p) {
    OwnBox(c, {kCx - 14, kGround - 6, 20, 6}, p, 6);
    c.FillRect(kCx - 6, 62, 6, kGround - 68, p.dark);
    const Area body{kCx - 13, 48, 18, 14};
    OwnBox(c, body, p, 6);
    c.FillRect(body.x + 6, body.y + 3, 6, 4, 0xFFC8C8C8u);  // the crank
    c.FillRect(body.x + 7, body.y + 9, 4, 4, kInk);         // the chute
    const int cx = kCx - 4, cy = 30, r = 17;
    c.FillEllipse(cx, cy, r, r, 0xFFE8F0F4u);
    for (int k = 0; k < 26; ++k) {  // gum balls filling the globe's lower part
        const int gx = cx - 13 + (k * 7) % 27, gy = cy + 13 - (k / 6) * 5 - (k % 2) * 2;
        c.FillEllipse(gx, gy, 2, 2, Goods(k * 3));
    }
    c.FillEllipse(cx, cy, r, r, 0x38FFFFFFu);
    Ring(c, cx, cy, r, r, 1, 0xFFB8C8D0u);
    c.FillEllipse(cx - 7, cy - 8, 3, 4, 0xC0FFFFFFu);
    OwnBox(c, {cx - 6, cy - r - 3, 12, 4}, p, 4);
    if (p.step >= 0) Sparkle(c, cx - 8 + p.step * 5, cy - 6 + (p.step % 2) * 4, 3, kWhite);
    return {.y = cy - r - 5, .x0 = cx - 10, .x1 = cx + 12, .backY = body.y, .backX1 = body.x + body.w - 1};
}

BodyTop PaintIceCreamCart(Canvas& c, const ObjectPaint& p) {
    const Area cart{kCx - 34, 54, 60, 26};
    OwnBox(c, cart, p);
    if (p.back)
        ClosedFace(c, cart, p);
    else
        c.FillRect(cart.x + 4, cart.y + 6, cart.w - 8, 3, 0xFFF080B0u);
    // The tubs of ice cream under the lid.
    constexpr uint32_t kFlavours[] = {0xFFF8B0C8u, 0xFF7A4A2Au, 0xFFB8ECC8u, 0xFFF8E890u};
    for (int k = 0; k < 4; ++k) c.FillEllipse(cart.x + 10 + k * 14, cart.y - 2, 6, 3, kFlavours[k]);
    Ring(c, cart.x + 12, kGround - 5, 6, 6, 2, kInk);
    Ring(c, cart.x + cart.w - 10, kGround - 5, 6, 6, 2, kInk);
    // The striped sunshade over it.
    const int cx = kCx - 4;
    c.FillRect(cx - 1, 14, 3, cart.y - 14, kMetal);
    for (int k = 0; k < 6; ++k)
        c.FillTriangle({cx, 6}, {cx - 36 + k * 12, 26}, {cx - 24 + k * 12, 26}, k % 2 ? kWhite : 0xFFE04050u);
    for (int k = 0; k < 6; ++k) c.FillEllipse(cx - 30 + k * 12, 26, 6, 3, k % 2 ? kWhite : 0xFFE04050u);
    // A cone beside the sunshade's pole.
    c.FillTriangle({cx + 14, 52}, {cx + 8, 40}, {cx + 20, 40}, 0xFFD8A050u);
    c.FillEllipse(cx + 14, 38, 6, 5, kFlavours[0]);
    // From behind, the cart still stands on its wheels under its sunshade.
    BodyTop top = TopOf(cart);
    top.ownBack = p.back;
    return top;
}

BodyTop PaintWaterCooler(Canvas& c, const ObjectPaint& p) {
    constexpr uint32_t kCabinet = 0xFFE6EAEEu;
    const Area cabinet{kCx - 18, 50, 26, kGround - 50};
    ToneBox(c, cabinet, kCabinet, 8);
    c.FillRect(cabinet.x + 5, cabinet.y + 6, 4, 5, 0xFF3070D0u);
    c.FillRect(cabinet.x + 16, cabinet.y + 6, 4, 5, 0xFFD83030u);
    c.FillRect(cabinet.x + 3, cabinet.y + 15, 20, 3, kMetal);
    // The bottle upside down on top, in the cooler's own colour.
    const int cx = cabinet.x + cabinet.w / 2 + 2;
    c.FillRect(cx - 4, 44, 8, 7, p.dark);
    c.FillEllipse(cx, 38, 13, 7, p.colour);
    c.FillRect(cx - 13, 18, 27, 20, p.colour);
    c.FillEllipse(cx, 18, 13, 6, p.light);
    c.FillRect(cx - 13, 26, 27, 2, p.light);
    c.FillRect(cx - 9, 18, 3, 22, kWhite);
    // A bubble rises through the water as the frames go.
    const int rise = p.step >= 0 ? p.step * 5 : 6;
    c.FillEllipse(cx + 5, 38 - rise, 2, 2, 0xD0FFFFFFu);
    for (int k = 0; k < 4; ++k)
        c.FillTriangle({cabinet.x - 6, 56 + k * 4}, {cabinet.x - 1, 56 + k * 4}, {cabinet.x - 3, 62 + k * 4},
                       kWhite);
    return {.y = 12,
            .x0 = cx - 11,
            .x1 = cx + 11,
            .backY = cabinet.y,
            .backX1 = cabinet.x + cabinet.w - 1,
            .backColour = kCabinet};
}

BodyTop PaintGameCabinet(Canvas& c, const ObjectPaint& p) {
    const Area body{kCx - 22, 18, 38, kGround - 18};
    OwnBox(c, body, p);
    if (p.back) {
        // From behind: the marquee's dark box on top, a round fan grille, the service door with its vents
        // and lock, the ledge of the control panel out either side, and the mains lead.
        c.FillRect(body.x + 3, body.y + 3, body.w - 6, 9, p.dark);
        const int fx = body.x + body.w / 2, fy = body.y + 24;
        c.FillEllipse(fx, fy, 8, 8, kInk);
        for (int k = 0; k < 4; ++k) {
            const Point d = kCircle16[k * 4 % 16];
            Stroke(c, fx - d.x * 7 / 100, fy - d.y * 7 / 100, fx + d.x * 7 / 100, fy + d.y * 7 / 100, 0, kMetal);
        }
        Ring(c, fx, fy, 8, 8, 1, kMetal);
        Box(c, {body.x - 2, body.y + 42, body.w + 4, 6}, p.light, kWhite, p.dark, 8);
        const Area door{body.x + 6, body.y + 50, body.w - 12, body.h - 53};
        c.FrameRect(door.x, door.y, door.w, door.h, 1, p.dark);
        for (int k = 0; k < 3; ++k) c.FillRect(door.x + 4, door.y + 4 + k * 4, door.w - 8, 2, p.dark);
        c.FillEllipse(door.x + door.w - 5, door.y + door.h - 6, 2, 2, kMetal);
        c.FillRect(body.x + 5, body.y + 35, 10, 5, 0xFFB8BEC8u);  // the maker's plate
        c.FillTriangle({body.x + body.w - 11, body.y + 40}, {body.x + body.w - 3, body.y + 40},
                       {body.x + body.w - 7, body.y + 33}, 0xFFF0C030u);  // the warning sign
        Stroke(c, body.x + 4, kGround - 3, body.x - 10, kGround - 1, 0, kInk);
        BodyTop top = TopOf(body);
        top.ownBack = true;
        return top;
    }
    const int step = std::max(p.step, 0);
    c.FillRect(body.x + 3, body.y + 3, body.w - 6, 9, step % 2 ? 0xFFF8E070u : 0xFFF0B040u);  // the marquee
    for (int k = 0; k < 4; ++k) c.FillRect(body.x + 6 + k * 7, body.y + 6, 4, 3, 0xFFD83030u);
    const Area screen{body.x + 4, body.y + 16, body.w - 8, 22};
    c.FillRect(screen.x - 1, screen.y - 1, screen.w + 2, screen.h + 2, kInk);
    c.FillRect(screen.x, screen.y, screen.w, screen.h, 0xFF101830u);
    // Little invaders that march across as the frames go, and the player's ship below them.
    for (int k = 0; k < 3; ++k) {
        const int ix = screen.x + 3 + k * 9 + step * 2, iy = screen.y + 4 + (k % 2) * 4;
        c.FillRect(ix, iy, 5, 3, 0xFF60F070u);
        c.FillRect(ix + 1, iy + 3, 1, 1, 0xFF60F070u);
        c.FillRect(ix + 3, iy + 3, 1, 1, 0xFF60F070u);
    }
    c.FillRect(screen.x + screen.w / 2 - 3, screen.y + screen.h - 4, 7, 3, 0xFFF060D0u);
    const Area panel{body.x - 2, body.y + 42, body.w + 4, 6};
    Box(c, panel, p.light, kWhite, p.dark, 8);
    c.FillRect(panel.x + 8, panel.y - 6, 2, 6, kInk);
    c.FillEllipse(panel.x + 9, panel.y - 7, 3, 3, 0xFFD83030u);
    c.FillEllipse(panel.x + 22, panel.y + 2, 2, 2, 0xFF40C8F0u);
    c.FillEllipse(panel.x + 30, panel.y + 2, 2, 2, 0xFFF8E070u);
    c.FillRect(body.x + 10, body.y + 54, 18, 12, kInk);  // the coin door
    c.FillRect(body.x + 13, body.y + 57, 4, 2, 0xFFF89030u);
    c.FillRect(body.x + 21, body.y + 57, 4, 2, 0xFFF89030u);
    return TopOf(body);
}

struct FamilyPainter {
    const char* family;
    BodyPainter paint;
};
constexpr FamilyPainter kFamilies[] = {
    {"tvset", PaintTelevision},
    {"tv0",
     [](Canvas& c, const ObjectPaint& p) {
         ObjectPaint wall = p;
         wall.variant = 3;
         return PaintTelevision(c, wall);
     }},
    {"stereo", PaintStereo},
    {"juke_box", PaintJukeBox},
    {"soda", PaintSodaMachine},
    {"cofe", PaintCoffeeMachine},
    {"donut", PaintDonutStand},
    {"gum", PaintGumMachine},
    {"ice_cream", PaintIceCreamCart},
    {"water_cooler", PaintWaterCooler},
    {"game", PaintGameCabinet},
};

}  // namespace

BodyPainter DevicePainter(std::string_view family) {
    for (const FamilyPainter& f : kFamilies)
        if (family == f.family) return f.paint;
    return nullptr;
}

BodyTop PaintPlainDevice(Canvas& c, const ObjectPaint& p) {
    const Area body{kCx - 24, 36, 40, kGround - 36};
    OwnBox(c, body, p);
    Screen(c, {body.x + 5, body.y + 5, body.w - 10, 20}, p.step, 0);
    return TopOf(body);
}

}  // namespace mkdata::kit
