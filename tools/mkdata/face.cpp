/*
 * Wraps a FreeType library and face behind Face, rendering glyphs on demand and caching them per
 * code point until the next Open, then blending their coverage with alpha scaled by the text
 * colour. LabelFace keeps one Face per pixel size for the program's lifetime, FitText walks sizes
 * down to the first that fits, and DrawCaption draws a shadowed label with it. Two process-wide
 * hooks, the text ink and the label painter, can be swapped to recolour, hide or replace what is
 * drawn.
 */
#include "mkdata/face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <utility>

namespace mkdata {

struct Face::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::map<uint32_t, GlyphImage> cache;  // rendered glyphs of the current size
};

Face::Face() : impl_(std::make_unique<Impl>()) {}

Face::~Face() {
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

bool Face::Open(const std::string& path, int pixelSize) {
    // The library is created on the first Open and reused; the cache is cleared because its glyphs
    // belong to the previous face and size.
    if (impl_->library == nullptr && FT_Init_FreeType(&impl_->library) != 0) return false;
    impl_->cache.clear();
    if (impl_->face) {
        FT_Done_Face(impl_->face);
        impl_->face = nullptr;
    }
    if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face) != 0) {
        impl_->face = nullptr;
        return false;
    }
    FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize));
    return true;
}

bool Face::IsOpen() const {
    return impl_->face != nullptr;
}

int Face::Ascender() const {
    // Metrics are 26.6 fixed point; adding 63 before the shift rounds up, e.g. 700 (10.94 px)
    // gives 11.
    return impl_->face ? static_cast<int>((impl_->face->size->metrics.ascender + 63) >> 6) : 0;
}

int Face::Descender() const {
    // FreeType's descender is negative, so it is negated to give a positive pixel count, rounded
    // up.
    return impl_->face ? static_cast<int>((-impl_->face->size->metrics.descender + 63) >> 6) : 0;
}

GlyphImage Face::Render(uint32_t codePoint) const {
    auto cached = impl_->cache.find(codePoint);
    if (cached != impl_->cache.end()) return cached->second;
    GlyphImage g;
    if (!impl_->face) return g;
    FT_UInt index = FT_Get_Char_Index(impl_->face, codePoint);
    // Index 0 means the face lacks the character; the empty glyph has zero advance and is not
    // cached, so each lookup retries.
    if (index == 0) return g;
    if (FT_Load_Glyph(impl_->face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return g;
    FT_GlyphSlot slot = impl_->face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // Rounded to the nearest pixel: 416 (6.5 px) plus 32, shifted by 6, gives 7.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    // Rows are read through the pitch, since a bitmap row may be stored wider than its width.
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            g.coverage[static_cast<size_t>(y) * g.width + x] = bm.buffer[y * bm.pitch + x];
    impl_->cache.emplace(codePoint, g);
    return g;
}

int Face::TextWidth(std::string_view text) const {
    int w = 0;
    // Each byte is rendered as its own code point.
    for (unsigned char c : text) w += Render(c).advance;
    return w;
}

namespace {
TextInk g_textInk;
}  // namespace

TextInk SetTextInk(TextInk ink) {
    std::swap(ink, g_textInk);
    return ink;
}

void Face::DrawText(Canvas& canvas, int x, int y, std::string_view text, uint32_t argb) const {
    // The ink, when installed, chooses the colour; a zero alpha, from it or the caller, draws
    // nothing.
    if (g_textInk) argb = g_textInk({text, argb});
    if ((argb >> 24) == 0) return;
    int pen = x;
    // y is the top of the line; adding the ascender gives the baseline the glyph tops hang from.
    int baseline = y + Ascender();
    for (unsigned char c : text) {
        GlyphImage g = Render(c);
        for (int j = 0; j < g.height; ++j)
            for (int i = 0; i < g.width; ++i) {
                uint32_t cov = g.coverage[static_cast<size_t>(j) * g.width + i];
                if (cov == 0) continue;
                // Coverage scales the colour's alpha, e.g. alpha 255 at coverage 128 gives 128.
                uint32_t a = ((argb >> 24) * cov) / 255;
                canvas.Blend(pen + g.left + i, baseline - g.top + j, (a << 24) | (argb & 0xFFFFFFu));
            }
        pen += g.advance;
    }
}

const Face* LabelFace(int pixelSize) {
    // A failed open is stored as null, so that size is not tried again.
    static std::map<int, std::unique_ptr<Face>> faces;
    auto it = faces.find(pixelSize);
    if (it == faces.end()) {
        auto face = std::make_unique<Face>();
        if (!face->Open(std::string(kFontFolder) + kLabelFaceFile, pixelSize)) face.reset();
        it = faces.emplace(pixelSize, std::move(face)).first;
    }
    return it->second.get();
}

namespace {
// Installing a null painter makes DrawLabel draw nothing.
LabelPainter g_labelPainter = DrawCaption;
bool g_paintFileNames = false;
}  // namespace

LabelPainter SetLabelPainter(LabelPainter painter) {
    LabelPainter old = g_labelPainter;
    g_labelPainter = painter;
    return old;
}

void SetPaintFileNames(bool on) {
    g_paintFileNames = on;
}

bool PaintFileNames() {
    return g_paintFileNames;
}

void DrawLabel(Canvas& canvas, const Area& box, std::string_view text, uint32_t argb) {
    if (g_labelPainter) g_labelPainter(canvas, box, text, argb);
}

FittedText FitText(std::string_view text, const Area& box, int largest, int smallest, int slack, int step) {
    for (int size = largest; size >= smallest; size -= step) {
        const Face* face = LabelFace(size);
        // A null face means the font is missing, so smaller sizes would fail too and the search
        // stops.
        if (face == nullptr) return {};
        const int tw = face->TextWidth(text);
        const int th = face->Ascender() + face->Descender();
        if (tw > box.w || th > box.h + slack) continue;
        // Centred with integer halves, e.g. box width 40 and text width 30 start 5 pixels in.
        return {face, box.x + (box.w - tw) / 2, box.y + (box.h - th) / 2};
    }
    return {};
}

void DrawCaption(Canvas& canvas, const Area& box, std::string_view text, uint32_t argb) {
    // Sizes start at the box height capped at 14 and go down to 7, allowing 2 pixels over the box
    // height.
    const FittedText fit = FitText(text, box, std::min(box.h, 14), 7, 2);
    if (fit.face == nullptr) return;
    // A dark outline keeps the label readable on any colour.
    const uint32_t shadow = (argb & 0xFF000000u) | 0x202020u;
    fit.face->DrawText(canvas, fit.x + 1, fit.y + 1, text, shadow);
    fit.face->DrawText(canvas, fit.x, fit.y, text, argb);
}

}  // namespace mkdata
