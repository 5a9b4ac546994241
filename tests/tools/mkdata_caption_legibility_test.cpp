// The captions the data tool paints into its pictures (a catalogue tab's name, the words on the signs, the
// logo) read against the plate they are painted on, as the painted pixels show them.
//
// A caption is what one text call draws, with the copies of the same text drawn just before it (its shadow):
// the last copy is its face. Its ink is read from three more paintings of the same picture: without the
// caption at all (the plate), and with its face inked white and then black. Where the two inkings differ the
// face covers the pixel, and by how much tells how fully: an anti-aliased edge or a half-clear ink differs
// by less. The ink's core is where the face covers most: there the picture shows the face's own colour as
// drawn, not a mix with the plate, so anti-aliasing neither lowers the reading nor needs a guess. Each core
// pixel is set against the pixel the plate shows in the same place (what the caption is painted over, read
// from the picture painted without it, so the caption's own shadow is not taken for its plate), and a
// caption reads at the least contrast over its core.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "loader/registration_table.h"
#include "mkdata/canvas.h"
#include "mkdata/face.h"
#include "mkdata/file_names.h"
#include "mkdata/sprite_files.h"
#include "mkdata/sprite_painter.h"
#include "mkdata/text_files.h"
#include "wcag_contrast.h"

namespace mkdata {
namespace {

constexpr double kLeastContrast = 4.5;

// A picture painted with the given text ink installed.
Canvas PaintedWith(TextInk ink, const std::function<Canvas()>& paint) {
    const TextInk old = SetTextInk(std::move(ink));
    Canvas c = paint();
    SetTextInk(old);
    return c;
}

double Luminance(uint32_t argb) {
    return wcag::Luminance(argb >> 16 & 0xFFu, argb >> 8 & 0xFFu, argb & 0xFFu);
}

// How strongly a pixel's colour channel counts, weighted by its alpha.
int Premultiplied(uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift & 0xFFu) * (argb >> 24)) / 255;
}

// A text as drawn: its characters and colour.
using DrawnText = std::pair<std::string, uint32_t>;

struct CaptionReading {
    std::string text;
    int core = 0;                 // pixels the face covers most
    int overPlate = 0;            // of them, those painted over an opaque plate
    double contrast = 0.0;        // the least, over those, of the face's ink against the plate under it
    uint32_t ink = 0, plate = 0;  // the two colours where it is least
};

// Every caption a picture carries, read from its pixels; the texts it draws are added to `drawn`.
std::vector<CaptionReading> ReadCaptions(const std::function<Canvas()>& paint,
                                         std::set<DrawnText>* drawn = nullptr) {
    struct Drawn {
        std::string text;
        int first, last;  // the calls that draw it: its shadow copies, then its face
    };
    std::vector<Drawn> captions;
    int calls = 0;
    const Canvas shown = PaintedWith(
        [&](const PaintedText& t) {
            if (!captions.empty() && captions.back().text == t.text)
                captions.back().last = calls;
            else
                captions.push_back({std::string(t.text), calls, calls});
            ++calls;
            if (drawn) drawn->insert({std::string(t.text), t.argb});
            return t.argb;
        },
        paint);
    std::vector<CaptionReading> readings;
    for (const Drawn& caption : captions) {
        const auto inked = [&](const std::function<uint32_t(int, uint32_t)>& choose) {
            int call = 0;
            return PaintedWith([&](const PaintedText& t) { return choose(call++, t.argb); }, paint);
        };
        const Canvas plate = inked([&](int call, uint32_t argb) {
            return call >= caption.first && call <= caption.last ? 0u : argb;
        });
        const Canvas white =
            inked([&](int call, uint32_t argb) { return call == caption.last ? argb | 0x00FFFFFFu : argb; });
        const Canvas black =
            inked([&](int call, uint32_t argb) { return call == caption.last ? argb & 0xFF000000u : argb; });
        std::vector<int> strength(shown.Pixels().size(), 0);
        int strongest = 0;
        for (size_t i = 0; i < strength.size(); ++i) {
            for (int shift : {16, 8, 0})
                strength[i] = std::max(strength[i], Premultiplied(white.Pixels()[i], shift) -
                                                        Premultiplied(black.Pixels()[i], shift));
            strongest = std::max(strongest, strength[i]);
        }
        CaptionReading r;
        r.text = caption.text;
        r.contrast = 1e9;
        // Within 2 of 255 of the strongest: the rounding of the blend, not a weaker edge.
        for (size_t i = 0; strongest > 0 && i < strength.size(); ++i) {
            if (strength[i] < strongest - 2) continue;
            ++r.core;
            const uint32_t under = plate.Pixels()[i], ink = shown.Pixels()[i];
            if ((under >> 24) != 0xFFu) continue;
            ++r.overPlate;
            const double contrast = wcag::Contrast(Luminance(ink), Luminance(under));
            if (contrast < r.contrast) r.contrast = contrast, r.ink = ink, r.plate = under;
        }
        if (r.overPlate == 0) r.contrast = 0.0;
        readings.push_back(r);
    }
    return readings;
}

std::string Hex(uint32_t argb) {
    char s[8];
    std::snprintf(s, sizeof s, "#%06X", argb & 0xFFFFFFu);
    return s;
}

std::string Ratio(double contrast) {
    char s[24];
    std::snprintf(s, sizeof s, "%.2f : 1", contrast);
    return s;
}

// ---- The measure, on pictures painted here ----

constexpr uint32_t kDarkPlate = 0xFF24385Cu;

Canvas Plate(uint32_t colour) {
    return Canvas(120, 30, colour);
}
void Write(Canvas& c, std::string_view text, uint32_t argb, int size = 9) {
    LabelFace(size)->DrawText(c, 4, 6, text, argb);
}
double Declared(uint32_t ink, uint32_t plate) {
    return wcag::Contrast(Luminance(ink), Luminance(plate));
}

struct MeasureCase {
    const char* what;
    std::function<Canvas()> paint;
    std::vector<double> contrasts;  // each caption's reading, in drawing order; 0 when not over a plate
    bool covered = false;           // the (one) caption has no pixel left in sight
};

TEST(PaintedCaptionLegibility, TheMeasureReadsTheInkAsDrawnAgainstThePlateUnderIt) {
    const MeasureCase cases[] = {
        // Small letters are mostly anti-aliased edge: the reading is still the face's full colour.
        {"white on the dark plate, small",
         [] {
             Canvas c = Plate(kDarkPlate);
             Write(c, "Walls", 0xFFFFFFFFu, 7);
             return c;
         },
         {Declared(0xFFFFFFFFu, kDarkPlate)}},
        {"a colour near its plate",
         [] {
             Canvas c = Plate(kDarkPlate);
             Write(c, "Walls", 0xFF3A5A8Cu);
             return c;
         },
         {Declared(0xFF3A5A8Cu, kDarkPlate)}},
        // Half-clear white shows as the mix the picture holds, not as white.
        {"white at half alpha",
         [] {
             Canvas c = Plate(kDarkPlate);
             Write(c, "Walls", 0x80FFFFFFu);
             return c;
         },
         {Declared(0xFF919BADu, kDarkPlate)}},
        // The copy drawn under the face is part of the caption: the face is read against the plate, not
        // against its own light shadow.
        {"white face over its own light shadow",
         [] {
             Canvas c = Plate(kDarkPlate);
             Write(c, "Walls", 0xFFE8E8E8u);
             LabelFace(9)->DrawText(c, 3, 5, "Walls", 0xFFFFFFFFu);
             return c;
         },
         {Declared(0xFFFFFFFFu, kDarkPlate)}},
        // A caption reads at its least over its letters: here where it crosses a light band.
        {"half over a light band",
         [] {
             Canvas c = Plate(kDarkPlate);
             c.FillRect(40, 0, 80, 30, 0xFFB0B8C8u);
             Write(c, "Walls and floors", 0xFFFFFFFFu);
             return c;
         },
         {Declared(0xFFFFFFFFu, 0xFFB0B8C8u)}},
        {"two captions read apart",
         [] {
             Canvas c = Plate(kDarkPlate);
             LabelFace(9)->DrawText(c, 4, 2, "Open", 0xFFFFFFFFu);
             LabelFace(9)->DrawText(c, 4, 16, "Shut", 0xFF2A4270u);
             return c;
         },
         {Declared(0xFFFFFFFFu, kDarkPlate), Declared(0xFF2A4270u, kDarkPlate)}},
        // Drawn in the plate's own colour the caption changes no pixel, and reads at 1 : 1.
        {"in the plate's own colour",
         [] {
             Canvas c = Plate(kDarkPlate);
             Write(c, "Walls", kDarkPlate);
             return c;
         },
         {1.0}},
        {"on a clear ground",
         [] {
             Canvas c = Plate(kTransparent);
             Write(c, "Walls", 0xFFFFFFFFu);
             return c;
         },
         {0.0}},
        {"covered by what is painted after it",
         [] {
             Canvas c = Plate(kDarkPlate);
             Write(c, "Walls", 0xFFFFFFFFu);
             c.FillRect(0, 0, 120, 30, kDarkPlate);
             return c;
         },
         {0.0},
         true},
    };
    for (const MeasureCase& c : cases) {
        const std::vector<CaptionReading> readings = ReadCaptions(c.paint);
        ASSERT_EQ(readings.size(), c.contrasts.size()) << c.what;
        for (size_t i = 0; i < readings.size(); ++i) {
            // Within 3 %: the font's fullest coverage is 253 of 255, not quite the colour asked for.
            EXPECT_NEAR(readings[i].contrast, c.contrasts[i], 0.03 * c.contrasts[i])
                << c.what << ": \"" << readings[i].text << '"';
            EXPECT_EQ(readings[i].core == 0, c.covered) << c.what;
        }
    }
}

// ---- The data set's pictures ----

// A picture the data set holds, by the name it is written under.
struct Picture {
    std::string name;
    SpriteLook look;
    int frames = 1;
};

// Every picture the data tool paints into the data set: each registered picture and animation, the cursor,
// the buttons' pictures and their states, and the logo.
std::vector<Picture> DataSetPictures() {
    std::vector<Picture> pictures;
    std::set<std::string> seen;
    const auto add = [&](const std::string& name, int frames) {
        if (seen.insert(ToLower(name)).second) pictures.push_back({name, LookFor(name), frames});
    };
    ForEachRegistration([&](const RegistrationEntry& e) {
        if (e.kind == RegistrationKind::Animation)
            add(e.name, std::max(e.frameCount, 1));
        else if (e.kind == RegistrationKind::AlphaTexture || e.useFile != 0)
            add(e.name, 1);
    });
    add("mouse01.bmp", 1);
    for (const std::string& image : ButtonImages()) {
        add(image, 1);
        for (const char* suffix : {"_e", "_p", "_f"}) add(VariantName(image, suffix), 1);
    }
    pictures.push_back({"logo01.bmp", LogoLook(), 1});
    return pictures;
}

// The texts drawn while the data tool makes the data set's pictures, as it makes them.
std::set<DrawnText> TextsTheDataSetPaints() {
    std::set<DrawnText> texts;
    DataSet data;
    const TextInk old = SetTextInk([&](const PaintedText& t) {
        texts.insert({std::string(t.text), t.argb});
        return t.argb;
    });
    AddSpriteFiles(data);
    AddTextFiles(data);
    SetTextInk(old);
    return texts;
}

TEST(PaintedCaptionLegibility, EveryCaptionStandsOutFromThePlateItIsPaintedOn) {
    std::set<DrawnText> read;  // the texts drawn in the pictures read here
    std::set<std::string> printed;
    int captions = 0;
    for (const Picture& p : DataSetPictures()) {
        // An animation is read frame by frame when its first frame carries a caption. Texts drawn only in
        // later frames are found by the check after the loop.
        for (int frame = 0; frame < p.frames; ++frame) {
            const auto paint = [&] { return PaintFrame(p.look, frame, p.frames); };
            const std::vector<CaptionReading> readings = ReadCaptions(paint, &read);
            if (readings.empty()) break;
            for (const CaptionReading& r : readings) {
                ++captions;
                const std::string where = p.name + (p.frames > 1 ? " frame " + std::to_string(frame) : "");
                if (printed.insert(p.name + '\n' + r.text).second)
                    std::printf(
                        "%-32s \"%s\": %s\n", p.name.c_str(), r.text.c_str(),
                        r.overPlate == 0
                            ? "on a clear ground"
                            : (Hex(r.ink) + " on " + Hex(r.plate) + ", " + Ratio(r.contrast)).c_str());
                // A disabled picture's caption says that the control cannot be used: it is exempt because the
                // picture is of a disabled control, whatever its colours.
                if (p.look.state == LookState::Disabled) continue;
                // Painted over clear pixels only (the money digits), a caption stands on whatever the game
                // draws under the picture: the game's own legibility test reads it on the screen.
                if (r.core > 0 && r.overPlate == 0) continue;
                if (r.core == 0)
                    ADD_FAILURE() << where << ": the caption \"" << r.text
                                  << "\" is covered by what is painted after it";
                else if (r.contrast < kLeastContrast)
                    ADD_FAILURE() << where << ": the caption \"" << r.text << "\" stands at "
                                  << Ratio(r.contrast) << " on its plate (" << Hex(r.ink) << " on "
                                  << Hex(r.plate) << "), below 4.5 : 1";
            }
        }
    }
    EXPECT_GT(captions, 0);
    // The pictures read here are the data set's: every text the tool paints while it makes the data set, in
    // every colour it paints it, was painted in a picture read here.
    for (const DrawnText& text : TextsTheDataSetPaints())
        EXPECT_EQ(read.count(text), 1u) << "\"" << text.first << "\" in " << Hex(text.second)
                                        << " is painted into the data set but no picture read here has it";
}

}  // namespace
}  // namespace mkdata
