// The customers' figures and the characters' portraits.
#include "mkdata/figure_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

#include "mkdata/paint_kit.h"

namespace mkdata {
namespace {

constexpr uint32_t kLightSkin = 0xFFF0C8A0u;
constexpr uint32_t kEye = 0xFF202020u;
constexpr uint32_t kLips = 0xFF9A4A3Au, kWomansLips = 0xFFC0485Au;
constexpr uint32_t kTrousers = 0xFF303030u;
constexpr uint32_t kShoes = 0xFF141414u;
constexpr uint32_t kWhite = 0xFFF6F6F2u;
constexpr uint32_t kGold = 0xFFF0C040u;
constexpr uint32_t kOutline = 0xFF1E1A24u;

enum class HairCut : uint8_t { Short, Long, Bun, Curly };
enum class Headwear : uint8_t { None, PeakedCap, Helmet, HardHat, Headband, Bandana, Bow };
enum class FaceMark : uint8_t { None, Glasses, Beard, Moustache, RedLips };
enum class Chest : uint8_t { None, Tie, LabCoat, ReflectiveBand, Badge, Suit, Necklace, Pompoms };

struct CharacterStyle {
    std::string_view name;
    uint32_t skin, hair;
    HairCut cut;
    Headwear hat;
    FaceMark face;
    Chest chest;
};

// Who each character is at a glance: the worker's hard hat and reflective band, the scientist's glasses
// and white coat, the policewoman's peaked cap and badge.
constexpr CharacterStyle kStyles[] = {
    {"asia01", kLightSkin, 0xFF1E1A18u, HairCut::Short, Headwear::None, FaceMark::None, Chest::None},
    {"biker01", 0xFFE8B890u, 0xFF3A2414u, HairCut::Short, Headwear::Bandana, FaceMark::Beard, Chest::None},
    {"sportsman01", 0xFFE0B08Au, 0xFFB8862Eu, HairCut::Short, Headwear::Headband, FaceMark::None,
     Chest::None},
    {"businessman01", kLightSkin, 0xFF3A2414u, HairCut::Short, Headwear::None, FaceMark::None, Chest::Tie},
    {"scientist01", 0xFFF2D0B0u, 0xFF8A8A8Au, HairCut::Short, Headwear::None, FaceMark::Glasses,
     Chest::LabCoat},
    {"soldier01", 0xFFD9A77Cu, 0xFF3A2414u, HairCut::Short, Headwear::Helmet, FaceMark::None, Chest::None},
    {"man_white01", 0xFFF6D5C0u, 0xFFD8D8D0u, HairCut::Short, Headwear::None, FaceMark::Moustache,
     Chest::None},
    {"worker01", 0xFFC68A5Eu, 0xFF6B3A1Eu, HairCut::Short, Headwear::HardHat, FaceMark::None,
     Chest::ReflectiveBand},
    {"woman_black01", 0xFF8D5A3Bu, 0xFF1E1A18u, HairCut::Curly, Headwear::None, FaceMark::None, Chest::None},
    {"businesswoman01", kLightSkin, 0xFF6B3A1Eu, HairCut::Bun, Headwear::None, FaceMark::None, Chest::Suit},
    {"cheerleader01", kLightSkin, 0xFFD4A030u, HairCut::Long, Headwear::Bow, FaceMark::None, Chest::Pompoms},
    {"model01", 0xFFF0D2B4u, 0xFFF0E0A0u, HairCut::Long, Headwear::None, FaceMark::RedLips, Chest::Necklace},
    {"oldwomam01", 0xFFF4D8C4u, 0xFFC8C8C8u, HairCut::Long, Headwear::None, FaceMark::Glasses, Chest::None},
    {"police01", 0xFFE8B890u, 0xFF3A2414u, HairCut::Long, Headwear::PeakedCap, FaceMark::None, Chest::Badge},
    {"womanwite01", kLightSkin, 0xFF8E3B1Bu, HairCut::Long, Headwear::None, FaceMark::None, Chest::None},
    {"advisor", kLightSkin, 0xFF5A3018u, HairCut::Long, Headwear::None, FaceMark::None, Chest::None},
};

CharacterStyle StyleOf(const SpriteLook& look) {
    for (const CharacterStyle& s : kStyles)
        if (s.name == look.symbol) return s;
    return {"",
            kLightSkin,
            0xFF3A2414u,
            look.female ? HairCut::Long : HairCut::Short,
            Headwear::None,
            FaceMark::None,
            Chest::None};
}

constexpr uint32_t kCapBlue = 0xFF1C2A55u, kHelmetGreen = 0xFF4A5A2Au, kHardHatYellow = 0xFFF2C200u,
                   kBandanaRed = 0xFFC0282Cu, kTieRed = 0xFFB02030u, kShirtBlue = 0xFF5078B0u,
                   kGlassesFrame = 0xFF505860u, kGlassesRim = 0xFFA8B4C0u, kRedLips = 0xFFD02040u,
                   kReflective = 0xFFE4E8E0u, kPompom = 0xFFFFD21Fu;

// An ellipse cut off below row `lastRow`: the dome of a hat.
void FillDome(Canvas& c, int cx, int cy, int rx, int ry, int lastRow, uint32_t argb) {
    for (int j = -ry; j <= ry && cy + j <= lastRow; ++j) {
        const double t = 1.0 - static_cast<double>(j) * j / (static_cast<double>(ry) * ry);
        const int half = static_cast<int>(std::floor(rx * std::sqrt(std::max(t, 0.0))));
        for (int i = -half; i <= half; ++i) c.Blend(cx + i, cy + j, argb);
    }
}

// A limb of `width` pixels from (x0, y0) down to (x1, y1), its left edge moving evenly between them.
void Limb(Canvas& c, int x0, int y0, int x1, int y1, int width, uint32_t argb) {
    const int rows = std::max(1, std::abs(y1 - y0));
    const int step = y1 >= y0 ? 1 : -1;
    for (int k = 0; k <= rows; ++k) {
        const int x = x0 + static_cast<int>(std::lround(static_cast<double>(x1 - x0) * k / rows));
        c.FillRect(x, y0 + k * step, width, 1, argb);
    }
}

// Over the pixels of `under` in the given rows, paints `argb`: a band across a garment, whatever its shape.
void BandOver(Canvas& c, int top, int rows, uint32_t under, uint32_t argb) {
    for (int y = std::max(top, 0); y < std::min(top + rows, c.Height()); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.At(x, y) == under) c.Set(x, y, argb);
}

// How the figure moves in one frame of its animation.
struct Pose {
    int bob = 0;     // the upper body raised by this much
    int stride = 0;  // the left foot this far ahead of its hip (the right one as far behind)
    int liftLeft = 0, liftRight = 0;
    int armSwing = 0;         // the left hand this far back, the right one as far forward
    bool glance = false;      // the face turned the other way
    bool handAtChin = false;  // the hand on the side it faces
    bool reaching = false;
};

Pose PoseOf(FigureAction action, int frame, int frameCount) {
    Pose pose;
    if (frameCount <= 1) return pose;
    const double part = static_cast<double>(frame % frameCount) / frameCount;
    const bool middle = part >= 0.25 && part < 0.75;
    switch (action) {
        case kFigureWalks: {
            // One stride of each foot over the loop: a foot swings through lifted while the other carries
            // the body, the arms swing against the legs and the body rises as the feet pass. Six poses, so
            // that the walk's frames share a few cells of their sheet.
            constexpr int kPoses = 6;
            const double a = 2.0 * std::numbers::pi * std::floor(part * kPoses) / kPoses;
            pose.stride = static_cast<int>(std::lround(3.0 * std::sin(a)));
            pose.liftLeft = std::max(0, static_cast<int>(std::lround(2.0 * std::cos(a))));
            pose.liftRight = std::max(0, static_cast<int>(std::lround(-2.0 * std::cos(a))));
            pose.armSwing = static_cast<int>(std::lround(2.0 * std::sin(a)));
            pose.bob = std::cos(2.0 * a) > 0.3 ? 1 : 0;
            break;
        }
        case kFigureBreathes:
            pose.bob = middle ? 1 : 0;
            break;
        case kFigureLooksAround:
            pose.glance = middle;
            break;
        case kFigureThinks:
            pose.handAtChin = middle;
            break;
        case kFigureReaches:
            pose.reaching = part >= 0.2 && part < 0.8;
            break;
    }
    return pose;
}

// The hair behind the head, before the face and the body's top are drawn over it.
void FigureHairBehind(Canvas& c, const CharacterStyle& s, int cx, int headY, bool away) {
    switch (s.cut) {
        case HairCut::Long:
            c.FillEllipse(cx, headY + 2, 8, 9, s.hair);
            c.FillRect(cx - 8, headY, 16, away ? 17 : 12, s.hair);
            break;
        case HairCut::Curly:
            c.FillEllipse(cx, headY - 1, 10, 10, s.hair);
            break;
        case HairCut::Bun:
            c.FillEllipse(cx, headY - 8, 4, 3, Shade(s.hair, 220));
            break;
        case HairCut::Short:
            break;
    }
}

void FigureHeadwear(Canvas& c, const CharacterStyle& s, int cx, int headY, int faceSide, bool away) {
    switch (s.hat) {
        case Headwear::PeakedCap:
            c.FillEllipse(cx, headY - 8, 8, 3, kCapBlue);
            c.FillRect(cx - 7, headY - 8, 15, 3, kCapBlue);
            c.FillRect(cx - 7, headY - 5, 15, 1, 0xFF0C1020u);
            if (!away) {
                c.FillRect(cx - 6 + faceSide * 2, headY - 4, 13, 1, 0xFF0C1020u);  // the peak
                c.Set(cx + faceSide * 2, headY - 8, kGold);
            }
            break;
        case Headwear::Helmet: {
            // A deep steel shell: its rim stands out all round over the brow, its sides come down over the
            // ears, a strap runs under the chin, and it is blotched for the field. A shallow dome with a
            // line under it read as a cap.
            const uint32_t rim = Shade(kHelmetGreen, 150), blotch = Shade(kHelmetGreen, 175);
            FillDome(c, cx, headY - 1, 9, 9, headY - 2, kHelmetGreen);
            c.FillRect(cx - 10, headY - 2, 21, 1, rim);
            c.FillRect(cx - 9, headY - 1, 3, 3, kHelmetGreen);
            c.FillRect(cx + 7, headY - 1, 3, 3, kHelmetGreen);
            c.FillRect(cx - 4, headY - 7, 2, 2, blotch);
            c.FillRect(cx + 3, headY - 5, 3, 1, blotch);
            c.FillRect(cx + 1, headY - 9, 2, 1, blotch);
            c.FillRect(cx - 6, headY - 5, 1, 1, Shade(kHelmetGreen, 300));  // the light on the steel
            if (!away) {
                c.Line(cx - 7, headY + 2, cx - 3, headY + 7, rim);
                c.Line(cx + 7, headY + 2, cx + 3, headY + 7, rim);
            }
            break;
        }
        case Headwear::HardHat:
            FillDome(c, cx, headY - 3, 8, 7, headY - 5, kHardHatYellow);
            c.FillRect(cx - 10, headY - 4, 21, 2, Shade(kHardHatYellow, 210));
            c.FillRect(cx - 1, headY - 10, 2, 5, Shade(kHardHatYellow, 290));  // the ridge
            break;
        case Headwear::Headband:
            c.FillRect(cx - 7, headY - 5, 15, 2, kWhite);
            c.FillRect(cx - 7, headY - 4, 15, 1, kBandanaRed);
            break;
        case Headwear::Bandana:
            FillDome(c, cx, headY - 3, 8, 6, headY - 3, kBandanaRed);
            c.Set(cx - 3, headY - 6, kWhite);
            c.Set(cx + 3, headY - 5, kWhite);
            if (away) c.FillRect(cx - 1, headY - 2, 3, 4, Shade(kBandanaRed, 200));  // the knot
            break;
        case Headwear::Bow: {
            const int bx = cx + 6, by = headY - 7;  // beside the top of the head
            c.FillTriangle({bx - 4, by - 3}, {bx - 4, by + 3}, {bx, by}, kWhite);
            c.FillTriangle({bx + 4, by - 3}, {bx + 4, by + 3}, {bx, by}, kWhite);
            c.FillRect(bx - 1, by - 1, 2, 2, Shade(kWhite, 190));
            break;
        }
        case Headwear::None:
            break;
    }
}

}  // namespace

FigureAction FigureActionOf(std::string_view action) {
    if (action == "walk") return kFigureWalks;
    if (action == "stand1") return kFigureBreathes;
    if (action == "stand2") return kFigureLooksAround;
    if (action == "stand3") return kFigureThinks;
    return kFigureReaches;
}

namespace {

// Facing down (towards the player) a figure shows its face, eyes and hair turned to the side it faces;
// facing away the back of its head is all hair. Its shoes point the way it faces.
void PaintFigureBody(Canvas& c, const SpriteLook& look, int frame, int frameCount) {
    const CharacterStyle s = StyleOf(look);
    const int w = c.Width(), h = c.Height(), cx = w / 2;
    const bool right = look.direction == 0 || look.direction == 1;
    const bool away = look.direction == 1 || look.direction == 3;
    const int side = look.direction < 0 ? 0 : right ? 1 : -1;
    const Pose pose = PoseOf(static_cast<FigureAction>(look.variant), frame, frameCount);
    const int faceSide = pose.glance ? (side == 0 ? 1 : -side) : side;
    const uint32_t sleeve = Shade(look.colour, 200);

    // The shadow, then the legs from the hips to the shoes: in a stride the feet part along the way the
    // figure faces, and the foot swinging through is lifted.
    c.FillEllipse(cx, h - 4, w / 3, 3, 0x60000000u);
    const int legTop = h * 6 / 10, footBottom = h - 5;
    const auto leg = [&](int hipX, int ahead, int lift) {
        const int footX = hipX + side * ahead;
        Limb(c, hipX, legTop, footX, footBottom - 1 - lift, 5, kTrousers);
        c.FillRect(footX + std::min(side, 0) * 2, footBottom - 3 - lift, 7, 3, kShoes);
    };
    leg(cx + 1, -pose.stride, pose.liftRight);
    leg(cx - 6, pose.stride, pose.liftLeft);

    const int bodyTop = h * 3 / 10 - pose.bob, shoulder = bodyTop + 2, headY = h * 2 / 10 - pose.bob;
    FigureHairBehind(c, s, cx, headY, away);

    // Arms hang beside the body and swing against the legs; the hand on the side the figure faces may be
    // stretched out, or raised to the chin across the body's front (drawn after the body).
    const int busyArm = side == 0 ? 1 : side;
    const auto arm = [&](int which) {
        const int x = cx + which * 11 - 2;
        const bool busy = which == busyArm;
        int handX = x + which * -side * pose.armSwing, handY = shoulder + 16;
        if (busy && pose.reaching) {
            handX = x + side * 4;
            handY = shoulder + 9;
            Limb(c, x, shoulder, handX, handY - 1, 4, sleeve);
        } else if (busy && pose.handAtChin) {
            handX = cx + side * 5 - 2;
            handY = headY + 8;
            Limb(c, x, shoulder, x, shoulder + 9, 4, sleeve);  // upper arm, then the forearm up to the chin
            Limb(c, handX, handY, x, shoulder + 9, 4, sleeve);
        } else {
            Limb(c, x, shoulder, handX, shoulder + 14, 4, sleeve);
        }
        const uint32_t hand = s.chest == Chest::Pompoms ? kPompom : s.skin;
        const int r = s.chest == Chest::Pompoms ? 3 : 2;
        c.FillEllipse(handX + 2, handY, r, r, hand);
    };
    arm(-busyArm);
    if (!pose.handAtChin || away) arm(busyArm);

    // The body: a dress, a suit with a skirt, a long coat or a jacket.
    if (look.female && s.chest == Chest::Suit) {
        c.FillRect(cx - 8, bodyTop, 17, 17, look.colour);
        c.FillRect(cx - 7, bodyTop + 17, 15, 12, Shade(look.colour, 170));
    } else if (look.female) {
        c.FillTriangle({cx, bodyTop}, {cx - 13, h * 7 / 10 - pose.bob}, {cx + 13, h * 7 / 10 - pose.bob},
                       look.colour);
    } else {
        const int length = h * 36 / 100 + (s.chest == Chest::LabCoat ? 7 : 0);
        c.FillRect(cx - 9, bodyTop, 18, length, look.colour);
        if (s.chest == Chest::LabCoat) {
            c.FillRect(cx, bodyTop + 10, 1, length - 10, Shade(look.colour, 180));  // the coat's front edge
            if (!away) c.FillRect(cx - 1, bodyTop, 3, 10, kShirtBlue);
        }
    }
    if (s.chest == Chest::ReflectiveBand) BandOver(c, bodyTop + 12, 2, look.colour, kReflective);
    if (!away) {
        if (s.chest == Chest::Tie || s.chest == Chest::Suit) {
            c.FillTriangle({cx - 3, bodyTop}, {cx + 3, bodyTop}, {cx, bodyTop + 5}, kWhite);
            if (s.chest == Chest::Tie) c.FillRect(cx - 1, bodyTop + 1, 2, 10, kTieRed);
        }
        if (s.chest == Chest::Badge) c.FillRect(cx - 5, bodyTop + 5, 2, 2, kGold);
    }

    if (pose.handAtChin && !away) arm(busyArm);

    // The neck and head.
    if (!(away && s.cut == HairCut::Long)) c.FillRect(cx - 2, headY + 6, 5, 4, s.skin);  // long hair hides it
    if (s.chest == Chest::Necklace && !away)
        for (int x = cx - 2; x <= cx + 2; x += 2) c.Set(x, headY + 8, kGold);
    if (away) {
        c.FillEllipse(cx, headY, 7, 8, s.hair);
        c.FillRect(cx + faceSide * 6 - 1, headY - 1, 2, 4, s.skin);  // the ear on the side it turns to
        if (s.cut == HairCut::Bun) c.FillEllipse(cx, headY - 4, 4, 3, Shade(s.hair, 220));
        FigureHeadwear(c, s, cx, headY, faceSide, true);
        return;
    }
    c.FillEllipse(cx, headY, 7, 8, s.skin);
    // The hair over the top of the head, reaching lower on the back of the head than over the brow.
    if (s.cut == HairCut::Curly) {
        c.FillEllipse(cx, headY - 5, 9, 4, s.hair);
        c.FillEllipse(cx - 8, headY, 3, 4, s.hair);
        c.FillEllipse(cx + 8, headY, 3, 4, s.hair);
    } else {
        c.FillEllipse(cx - faceSide * 2, headY - 5, 8, 4, s.hair);
        c.FillRect(cx - faceSide * 6 - 2, headY - 5, 4, s.cut == HairCut::Long ? 10 : 6, s.hair);
    }
    // Eyes and a mouth, turned to the side the figure faces, and what the character wears on its face.
    const int eyeX = cx + faceSide * 2;
    if (s.face == FaceMark::Beard) c.FillEllipse(eyeX, headY + 5, 6, 3, s.hair);
    if (s.face == FaceMark::Moustache) c.FillRect(eyeX - 3, headY + 3, 7, 2, s.hair);
    c.FillRect(eyeX - 3, headY, 2, 2, kEye);
    c.FillRect(eyeX + 2, headY, 2, 2, kEye);
    if (s.face == FaceMark::Glasses) {
        // Light rims, which a dark pair round the dark eyes made into sunglasses at this size.
        c.FrameRect(eyeX - 4, headY - 1, 4, 4, 1, kGlassesRim);
        c.FrameRect(eyeX + 1, headY - 1, 4, 4, 1, kGlassesRim);
    }
    c.FillRect(eyeX - 1, headY + 5, 3, s.face == FaceMark::RedLips ? 2 : 1,
               s.face == FaceMark::RedLips ? kRedLips
               : s.face == FaceMark::Beard ? 0xFF7A2A2Au
                                           : kLips);
    FigureHeadwear(c, s, cx, headY, faceSide, false);
}

}  // namespace

// The figure with a dark outline around it, so that clothes of the floor's own colour (the scientist's white
// coat on a light floor) still show the figure's shape.
void PaintCustomerFigure(Canvas& c, const SpriteLook& look, int frame, int frameCount) {
    Canvas body(c.Width(), c.Height());
    PaintFigureBody(body, look, frame, frameCount);
    const auto solid = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < body.Width() && y < body.Height() && (body.At(x, y) >> 24) == 0xFF;
    };
    for (int y = 0; y < body.Height(); ++y)
        for (int x = 0; x < body.Width(); ++x) {
            const uint32_t p = body.At(x, y);
            if ((p >> 24) == 0 && (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
                c.Set(x, y, kOutline);
            else
                c.Set(x, y, p);
        }
}

void PaintCharacterPortrait(Canvas& c, const SpriteLook& look, int frame, int frameCount) {
    const CharacterStyle s = StyleOf(look);
    const int w = c.Width(), h = c.Height(), cx = w / 2;
    const auto at = [&](int percent) { return percent * w / 100; };
    const uint32_t col = Tint(look.colour, look.state);
    // The ground is a light or a dark shade of the character's colour, whichever the hair stands out from
    // more: dark hair on a dark ground left a face without an outline.
    const uint32_t dark = Shade(col, 120) | 0xFF000000u;
    const uint32_t light = 0xFF000000u | (((col >> 1) & 0x7F7F7Fu) + 0x7F7F7Fu);  // halfway to white
    const auto lum = [](uint32_t p) {
        const auto ch = [](uint32_t v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * ch((p >> 16) & 255) + 0.7152 * ch((p >> 8) & 255) + 0.0722 * ch(p & 255);
    };
    const auto contrast = [&](uint32_t a, uint32_t b) {
        const double la = lum(a), lb = lum(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    uint32_t ground = dark;
    if (contrast(light, s.hair) > contrast(dark, s.hair)) ground = light;
    c.Fill(ground);

    // The shoulders, and on them the tie, the coat's shirt, the band or the badge.
    c.FillEllipse(cx, h + h / 8, w * 4 / 10, h / 2, col);
    const int shoulderTop = h + h / 8 - h / 2;
    switch (s.chest) {
        case Chest::Tie:
            c.FillTriangle({at(40), shoulderTop}, {at(60), shoulderTop}, {cx, at(82)}, kWhite);
            c.FillRect(at(47), shoulderTop + 1, at(7), at(5), kTieRed);
            c.FillTriangle({at(46), shoulderTop + at(5)}, {at(54), shoulderTop + at(5)}, {cx, at(97)},
                           kTieRed);
            break;
        case Chest::LabCoat:
            c.FillTriangle({at(41), shoulderTop}, {at(59), shoulderTop}, {cx, at(90)}, kShirtBlue);
            c.Line(at(41), shoulderTop, cx, at(90), Shade(col, 170));
            c.Line(at(59), shoulderTop, cx, at(90), Shade(col, 170));
            c.Line(cx, at(90), cx, h - 1, Shade(col, 170));
            break;
        case Chest::ReflectiveBand:
            BandOver(c, at(84), at(6), col, kReflective);
            break;
        case Chest::Badge:
            c.FillEllipse(at(34), at(80), at(4), at(4), kGold);
            break;
        default:
            break;
    }

    // Hair behind the head: long behind a woman's head, a short crop over the top of a man's, a bun on top
    // or curls all around. Long hair falls beside her neck, which stands in front of it under her chin:
    // hair closing under the chin read as a beard.
    switch (s.cut) {
        case HairCut::Long:
            c.FillEllipse(cx, h * 42 / 100, w * 27 / 100, h * 31 / 100, s.hair);
            break;
        case HairCut::Curly:
            c.FillEllipse(cx, h * 37 / 100, w * 33 / 100, h * 30 / 100, s.hair);
            break;
        case HairCut::Bun:  // drawn back to the jaw on both sides and up into a bun over the crown
            c.FillEllipse(cx, h * 10 / 100, w * 13 / 100, h * 10 / 100, Shade(s.hair, 220));
            c.FillEllipse(cx, h * 37 / 100, w * 25 / 100, h * 27 / 100, s.hair);
            break;
        case HairCut::Short:
            c.FillEllipse(cx, h * 33 / 100, w / 5 + 2, h / 4 + 2, s.hair);
            break;
    }
    if (look.female) c.FillRect(cx - w / 12, h * 55 / 100, w / 6 + 1, h * 20 / 100, s.skin);
    if (s.chest == Chest::Suit) {  // a blouse's collar open over the neck, between the jacket's lapels
        c.FillTriangle({at(40), shoulderTop}, {at(60), shoulderTop}, {cx, at(84)}, kWhite);
        c.Line(at(40), shoulderTop, cx, at(88), Shade(col, 160));
        c.Line(at(60), shoulderTop, cx, at(88), Shade(col, 160));
    }
    if (s.chest == Chest::Necklace)
        for (int i = -4; i <= 4; ++i) c.FillEllipse(cx + i * at(4), at(66) + i * i / 2, 2, 2, kGold);
    // Ears beside the face where the hair leaves them bare, then the face.
    const int eyeY = h * 36 / 100, eyeL = cx - w / 10, eyeR = cx + w / 20, eye = w / 20;
    if (s.cut == HairCut::Short || s.cut == HairCut::Bun)
        for (int side : {-1, 1}) {
            c.FillEllipse(cx + side * w / 5, eyeY + at(3), at(4), at(7), s.skin);
            c.FillEllipse(cx + side * (w / 5 + 1), eyeY + at(3), at(2), at(4), Shade(s.skin, 215));
        }
    c.FillEllipse(cx, h * 4 / 10, w / 5, h / 4, s.skin);
    // The fringe.
    if (s.cut == HairCut::Curly)
        for (int i = -1; i <= 1; ++i)
            c.FillEllipse(cx + i * at(12), h * (19 + 2 * std::abs(i)) / 100, at(9), h * 8 / 100, s.hair);
    else if (s.cut == HairCut::Short)
        c.FillEllipse(cx, h * 19 / 100, w * 18 / 100, h * 6 / 100, s.hair);
    else
        c.FillEllipse(cx, h * 21 / 100, w * 19 / 100, h * 8 / 100, s.hair);

    // The face: a beard or a moustache under the eyes, glasses round them, and a mouth that opens as the
    // character talks.
    if (s.face == FaceMark::Beard) FillDome(c, cx, h * 52 / 100, w * 19 / 100, h * 13 / 100, h, s.hair);
    if (s.face == FaceMark::Moustache) c.FillEllipse(cx, h * 49 / 100, w * 9 / 100, h * 2 / 100 + 1, s.hair);
    c.FillRect(eyeL, eyeY, eye, eye, kEye);
    c.FillRect(eyeR, eyeY, eye, eye, kEye);
    // Brows over the eyes and a nose down between them, in a shade of the skin.
    c.FillRect(eyeL - 1, eyeY - at(5), eye + 2, 2, Shade(s.hair, 180));
    c.FillRect(eyeR - 1, eyeY - at(5), eye + 2, 2, Shade(s.hair, 180));
    c.FillRect(cx - 1, eyeY + at(4), 2, at(7), Shade(s.skin, 215));
    c.FillRect(cx - 3, eyeY + at(10), 6, 2, Shade(s.skin, 215));
    if (s.face == FaceMark::Glasses) {
        c.FrameRect(eyeL - 3, eyeY - 3, eye + 6, eye + 6, 2, kGlassesFrame);
        c.FrameRect(eyeR - 3, eyeY - 3, eye + 6, eye + 6, 2, kGlassesFrame);
        c.FillRect(eyeL + eye + 3, eyeY, eyeR - eyeL - eye - 6, 2, kGlassesFrame);
    }
    const bool talking = frameCount > 1 && frame % 4 >= 2;
    if (talking)
        c.FillRect(cx - w / 14, h * 52 / 100, w / 7, h / 30 + 1, 0xFF802020u);
    else
        c.FillRect(cx - w / 20, h * 53 / 100, w / 10, s.face == FaceMark::RedLips ? 3 : 2,
                   s.face == FaceMark::RedLips ? kRedLips
                   : look.female               ? kWomansLips
                                               : kLips);

    // What the character wears on its head.
    switch (s.hat) {
        case Headwear::PeakedCap:
            FillDome(c, cx, at(16), at(23), at(11), at(16), kCapBlue);
            c.FillRect(cx - at(22), at(12), at(45), at(8), kCapBlue);
            c.FillRect(cx - at(21), at(19), at(43), at(3), 0xFF0C1020u);
            FillDome(c, cx, at(22), at(24), at(5), at(24), 0xFF0C1020u);  // the peak
            c.FillEllipse(cx, at(13), at(4), at(4), kGold);
            break;
        case Headwear::Helmet: {
            // The deep shell with its rim over the brow, its sides down over the ears, blotches and the
            // strap under the chin.
            const uint32_t rim = Shade(kHelmetGreen, 150), blotch = Shade(kHelmetGreen, 175);
            for (int side : {-1, 1}) {
                const int x = cx + side * at(27);
                for (int k = -1; k <= 1; ++k) c.Line(x + k, at(40), cx + side * at(8) + k, at(64), rim);
            }
            FillDome(c, cx, at(30), at(29), at(25), at(28), kHelmetGreen);
            c.FillRect(cx - at(30), at(28), at(8), at(13), kHelmetGreen);
            c.FillRect(cx + at(22), at(28), at(8), at(13), kHelmetGreen);
            c.FillRect(cx - at(31), at(27), at(63), at(3), rim);
            c.FillEllipse(cx - at(12), at(16), at(6), at(4), blotch);
            c.FillEllipse(cx + at(10), at(21), at(7), at(3), blotch);
            c.FillEllipse(cx + at(4), at(10), at(5), at(3), blotch);
            c.FillEllipse(cx - at(18), at(22), at(3), at(2), Shade(kHelmetGreen, 300));
            break;
        }
        case Headwear::HardHat:
            FillDome(c, cx, at(26), at(24), at(19), at(24), kHardHatYellow);
            c.FillRect(cx - at(30), at(23), at(61), at(5), Shade(kHardHatYellow, 210));
            c.FillRect(cx - at(3), at(7), at(6), at(16), Shade(kHardHatYellow, 290));
            break;
        case Headwear::Headband:
            c.FillRect(cx - at(21), at(20), at(43), at(6), kWhite);
            c.FillRect(cx - at(21), at(22), at(43), at(2), kBandanaRed);
            break;
        case Headwear::Bandana:
            FillDome(c, cx, at(26), at(23), at(16), at(24), kBandanaRed);
            for (int i = -1; i <= 1; ++i)
                c.FillEllipse(cx + i * at(10), at(17) + std::abs(i) * 2, 2, 2, kWhite);
            break;
        case Headwear::Bow: {
            const int bx = cx + at(18), by = at(14);  // beside the parting, clear of the fringe's middle
            c.FillTriangle({bx - at(10), by - at(7)}, {bx - at(10), by + at(7)}, {bx, by}, kWhite);
            c.FillTriangle({bx + at(10), by - at(7)}, {bx + at(10), by + at(7)}, {bx, by}, kWhite);
            c.FillEllipse(bx, by, at(3), at(3), Shade(kWhite, 190));
            break;
        }
        case Headwear::None:
            break;
    }
    c.FrameRect(0, 0, w, h, 2, 0xFFFFFFFFu);
    NameLabel(c, {2, h - 18, w - 4, 16}, look.label, 0xFFFFFFFFu);
}

}  // namespace mkdata
