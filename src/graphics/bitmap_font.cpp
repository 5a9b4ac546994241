/*
 * Builds a 224-glyph bitmap font in one of two ways: from a description file and its optional
 * shift file, or by measuring an installed font through the system font source and packing its
 * cells into a blank atlas. Both constructors first give each slot its code. The file path reads
 * the metrics and asks the host to create the atlas by name. The system path measures and lays out
 * the cells now, and paints the glyphs only when InitDeviceObjects finds a texture of the laid-out
 * size. Drawing loads the atlas on demand, applies the alignment, then queues one textured
 * rectangle per byte of 32 or more, while an optional test watch can report, hide or blacken each
 * glyph. The host that created the atlas is kept, and it is the one that later loads, releases and
 * deletes it.
 */
#include "graphics/bitmap_font.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/utility.h"
#include "graphics/bitmap_font_host.h"
#include "graphics/system_font_source.h"
#include "platform/byte_io.h"
#include "platform/os.h"

namespace {

// Slots whose code field is the space: codes 127, 128, 129, 141, 142, 143, 144, 157 and 158.
constexpr int kSpaceSlots[] = {95, 96, 97, 109, 110, 111, 112, 125, 126};

// At least three digits: counter 7 gives "UnknownFont007" and 1234 gives "UnknownFont1234"; every
// call uses up one number.
std::string NextUnknownName(int& counter) {
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "UnknownFont%03i", counter);
    ++counter;
    return buffer;
}

// Two's-complement sum, so damaged metrics give odd rectangles, never an overflow.
int32_t WrapSum(int32_t a, int32_t b, int32_t c = 0) {
    // Unsigned addition wraps modulo 2^32, and the cast back gives the two's-complement value, so
    // 0x7FFFFFFF plus 1 becomes -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b) +
                                static_cast<uint32_t>(c));
}

// Only ASCII a to z change; bytes above 127 stay as they are.
std::string UpperAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

}  // namespace

int BitmapFont::unknownCounter_ = 0;
const GlyphWatch* BitmapFont::glyphWatch_ = nullptr;

void BitmapFont::ResetUnknownCounter() {
    unknownCounter_ = 0;
}

void BitmapFont::SetGlyphWatch(const GlyphWatch* watch) {
    glyphWatch_ = watch;
}

int32_t BitmapFont::CellWidth(int32_t a, int32_t b, int32_t c, int32_t advance) {
    // Wrapping sums: damaged metrics give odd widths, never an overflow.
    uint32_t width = static_cast<uint32_t>(b);
    // A negative A or C is skipped, so an overhang never widens the cell. Example: A -2, B 10, C 3
    // gives 13 with advance 12, and 15 with advance 15.
    if (a > 0) width += static_cast<uint32_t>(a);
    if (c > 0) width += static_cast<uint32_t>(c);
    int32_t result = static_cast<int32_t>(width);
    return result < advance ? advance : result;
}

std::string BitmapFont::DeriveAtlasName(const std::string& stored) {
    std::string name = UpperAscii(stored);
    // Only the first ".BMP" is replaced, and the rest stays upper-case, so "font.bmp" becomes
    // "FONT.png".
    size_t at = name.find(".BMP");
    if (at != std::string::npos) name.replace(at + 1, 3, "png");
    return name;
}

bool BitmapFont::IsSafeRelativeName(const std::string& name) {
    return os::StaysInProgramFolder(name);
}

void BitmapFont::InitGlyphs() {
    // Slot i stands for code 32 + i, so slot 0 is the space and slot 223 is 255.
    for (int i = 0; i < kGlyphCount; ++i)
        glyphs_[i] = FontGlyph{.code = static_cast<uint8_t>(kFirstCode + i)};
    // This runs after the loop, so these slots are measured and drawn as a space by a system font.
    for (int slot : kSpaceSlots) glyphs_[slot].code = ' ';
}

BitmapFont::BitmapFont(const char* name, const char* descriptionFile) {
    InitGlyphs();
    // A null name takes the next unknown number, whether or not the description file loads.
    name_ = name ? name : NextUnknownName(unknownCounter_);
    // descriptionFile_ is set before any read, so HasSource holds even when the file is missing
    // and the font has no atlas.
    descriptionFile_ = descriptionFile ? descriptionFile : "font01.dat";

    BitmapFontHost* host = GetBitmapFontHost();
    std::vector<uint8_t> bytes;
    if (!host->ReadFile(descriptionFile_->c_str(), &bytes)) return;  // no atlas, no shifts
    ReadDescription(bytes);

    // The shift file is optional; without it every pre-shift and post-shift stays 0.
    std::string shiftName = *descriptionFile_ + "_shift";
    std::vector<uint8_t> shift;
    if (host->ReadFile(shiftName.c_str(), &shift)) ReadShift(shift);
}

BitmapFont::BitmapFont(const char* faceName, int32_t styleFlags, int32_t pointSize, int32_t margin) {
    InitGlyphs();
    // Without a face name there is neither a description file nor a system font, so HasSource is
    // false and drawing fails.
    if (!faceName) {
        name_ = NextUnknownName(unknownCounter_);
        return;
    }
    name_ = faceName;
    styleFlags_ = styleFlags;
    pointSize_ = pointSize;
    margin_ = margin;
    SystemFontSource* source = GetSystemFontSource();
    if (!source) return;  // no screen context to measure with
    SystemFontSpec spec;
    spec.faceName = faceName;
    // The height is negative: 12 points at 96 pixels per inch gives -(12*96)/72 = -16.
    spec.height = -(pointSize * source->GetLogPixelsY()) / 72;
    // Style bit 1 picks weight 700 over 400, bit 2 italic, and bit 4 underline.
    spec.weight = (styleFlags & 1) ? 700 : 400;
    spec.italic = (styleFlags & 2) ? 1 : 0;
    spec.underline = (styleFlags & 4) ? 1 : 0;
    spec.charSet = 1;
    gdiFont_ = source->CreateFont(spec);
    if (!gdiFont_) return;
    MeasureSystemGlyphs();
    LayOutSystemAtlas();
    BitmapFontHost* host = GetBitmapFontHost();
    // The atlas stays blank until InitDeviceObjects draws into it. The host is kept only when
    // creation succeeds; otherwise the font cannot draw.
    atlas_ = host->CreateBlankAtlas("FontTexture", atlasWidth_, atlasHeight_);
    if (atlas_) atlasHost_ = host;
}

void BitmapFont::MeasureSystemGlyphs() {
    SystemFontSource* source = GetSystemFontSource();
    for (FontGlyph& g : glyphs_) {
        int32_t extentWidth = 0, extentHeight = 0;
        // The extent is taken first, so it can stand in for the ABC widths when the source gives
        // none.
        source->GetTextExtent(gdiFont_, g.code, &extentWidth, &extentHeight);
        // Without ABC widths, A and C become 0 and B covers the full extent.
        if (!source->GetCharAbcWidths(gdiFont_, g.code, &g.a, &g.b, &g.c)) {
            g.a = 0;
            g.b = extentWidth;
            g.c = 0;
        }
        g.advance = extentWidth;
        if (g.advance > maxAdvance_) maxAdvance_ = g.advance;
        g.cellWidth = CellWidth(g.a, g.b, g.c, g.advance);
        // The cell height ends as the tallest extent over all 224 glyphs.
        if (extentHeight > cellHeight_) cellHeight_ = extentHeight;
    }
}

// A square-ish power-of-two width that holds the summed cell area, then the cells left to right in rows of
// that width.
void BitmapFont::LayOutSystemAtlas() {
    // Each row is the cell height plus a margin above and below; 64-bit sums keep large metrics
    // from overflowing.
    const int64_t rowHeight = static_cast<int64_t>(cellHeight_) + 2 * static_cast<int64_t>(margin_);
    int64_t total = 0;
    for (const FontGlyph& g : glyphs_) total += static_cast<int64_t>(g.cellWidth) + 2 * margin_;
    const double area = static_cast<double>(total) * static_cast<double>(rowHeight);
    // Example: total 600 and row 20 give area 12000 and side 109, which is evened to 110 and then
    // passed to NextPowerOfTwo.
    int64_t side = area > 0.0 ? static_cast<int64_t>(std::sqrt(area)) : 0;
    if (side % 2 != 0) ++side;
    if (side > (int64_t{1} << 30)) side = int64_t{1} << 30;  // metrics beyond any texture
    side = NextPowerOfTwo(static_cast<int>(side));
    int64_t x = 0, y = 0;
    for (FontGlyph& g : glyphs_) {
        const int64_t cell = static_cast<int64_t>(g.cellWidth) + 2 * margin_;
        // A cell that would run past the right edge starts the next row.
        if (x + cell > side) {
            x = 0;
            y += rowHeight;
        }
        g.atlasX = static_cast<int32_t>(x);
        g.atlasY = static_cast<int32_t>(y);
        x += cell;
    }
    atlasWidth_ = static_cast<int32_t>(side);
    // The height ends after the last row used, so it need not be a power of two.
    atlasHeight_ = static_cast<int32_t>(y + rowHeight);
}

// Each cell is cleared, its glyph drawn in white inside the margin (moved right by an overhang to the left),
// and the picture copied into the atlas with the ink's brightness as its alpha.
HRESULT BitmapFont::DrawSystemGlyphs() {
    SystemFontSource* source = GetSystemFontSource();
    // Fails when there is no source or the layout produced an empty atlas.
    if (!source || atlasWidth_ <= 0 || atlasHeight_ <= 0) return E_FAIL;
    const size_t count = static_cast<size_t>(atlasWidth_) * static_cast<size_t>(atlasHeight_);
    // More than 2^26 pixels, 256 MB of 32-bit pixels, is refused rather than allocated.
    if (count > (size_t{1} << 26)) return E_FAIL;
    std::vector<uint32_t> pixels(count, 0);
    const int32_t cellHeight = cellHeight_ + 2 * margin_;
    for (const FontGlyph& g : glyphs_) {
        const int32_t cellWidth = g.cellWidth + 2 * margin_;
        // Clearing stops at the atlas edges, so a cell reaching past them is cut instead of
        // written beyond the buffer.
        for (int32_t y = g.atlasY; y < g.atlasY + cellHeight && y < atlasHeight_; ++y) {
            for (int32_t x = g.atlasX; x < g.atlasX + cellWidth && x < atlasWidth_; ++x) {
                if (x >= 0 && y >= 0) pixels[static_cast<size_t>(y) * atlasWidth_ + x] = 0;
            }
        }
        // A negative A moves the pen right by the overhang, so the ink starts inside the margin:
        // with margin 2 and A -3 it starts 5 pixels into the cell.
        const int32_t penX = g.atlasX + margin_ - (g.a < 0 ? g.a : 0);
        source->DrawChar(gdiFont_, g.code, penX, g.atlasY + margin_,
                         {pixels.data(), atlasWidth_, atlasHeight_});
    }
    // Bits 16 to 23 of each pixel become its alpha byte and the colour bytes stay, so the white
    // ink on the zeroed background turns into coverage.
    for (uint32_t& p : pixels) p = ((p >> 16) & 0xFFu) << 24 | (p & 0x00FFFFFFu);
    // InitDeviceObjects has already checked atlas_ and atlasHost_ before it calls this.
    return atlasHost_->WriteAtlasPixels(atlas_, pixels.data(), atlasWidth_, atlasHeight_);
}

BitmapFont::~BitmapFont() {
    // The atlas goes back to the host that made it, whatever host is installed now.
    if (atlas_ && atlasHost_) atlasHost_->DeleteAtlas(atlas_);
    if (gdiFont_ && GetSystemFontSource()) GetSystemFontSource()->DeleteFont(gdiFont_);
}

// A record cut short by the end of the file reads as zeros. A name longer than the bytes left ends the read:
// such a file holds no usable atlas name or metrics.
void BitmapFont::ReadDescription(const std::vector<uint8_t>& bytes) {
    ByteReader reader(bytes);
    // A length of 0 or less skips the atlas name and every metric, leaving all glyphs at zero.
    int32_t length = reader.I32();
    if (length >= 1) {
        if (static_cast<uint64_t>(length) > reader.Remaining()) return;
        std::string stored(reinterpret_cast<const char*>(bytes.data() + reader.Position()),
                           static_cast<size_t>(length));
        reader.Skip(static_cast<size_t>(length));
        // Only the part before the first NUL byte counts as the name.
        stored = stored.substr(0, stored.find('\0'));
        atlasName_ = DeriveAtlasName(stored);
        // A name that would leave the program folder is kept in atlasName_, but no atlas is made,
        // so the font cannot draw.
        if (IsSafeRelativeName(atlasName_)) {
            BitmapFontHost* host = GetBitmapFontHost();
            atlas_ = host->CreateAtlas(atlasName_.c_str());
            if (atlas_) atlasHost_ = host;
        }
        // The metrics are read even when no atlas was made.
        cellHeight_ = reader.I32();
        margin_ = reader.I32();
        for (FontGlyph& g : glyphs_) {
            g.a = reader.I32();
            g.b = reader.I32();
            g.c = reader.I32();
            g.advance = reader.I32();
            if (g.advance > maxAdvance_) maxAdvance_ = g.advance;
            g.atlasX = reader.I32();
            g.atlasY = reader.I32();
            g.cellWidth = CellWidth(g.a, g.b, g.c, g.advance);
        }
    }
}

void BitmapFont::ReadShift(const std::vector<uint8_t>& bytes) {
    ByteReader reader(bytes);
    for (FontGlyph& g : glyphs_) {
        // A short shift file leaves the later glyphs' shifts at 0, as the reader gives zeros past
        // the end.
        g.preShift = reader.I32();
        g.postShift = reader.I32();
    }
}

HRESULT BitmapFont::InitDeviceObjects() {
    if (!atlas_ || !atlasHost_) return E_FAIL;  // no atlas: nothing to load
    // Something must describe the glyphs: either a description file or a system font.
    if (!descriptionFile_ && !gdiFont_) return E_FAIL;
    // A loaded atlas is released first, so every load starts fresh.
    if (atlasHost_->IsAtlasLoaded(atlas_)) atlasHost_->ReleaseAtlas(atlas_);
    HRESULT hr = atlasHost_->LoadAtlas(atlas_);
    // A file font is done once it loads. A system font draws its glyphs only when the texture has
    // exactly the laid-out size, because the cell positions assume that size.
    if (descriptionFile_ || FAILED(hr)) return hr;
    int32_t width = 0, height = 0;
    atlasHost_->GetAtlasTextureSize(atlas_, &width, &height);
    if (width == atlasWidth_ && height == atlasHeight_) DrawSystemGlyphs();
    return hr;
}

HRESULT BitmapFont::EnsureDeviceObjects() {
    if (atlas_ && atlasHost_ && atlasHost_->IsAtlasLoaded(atlas_)) return 0;
    return InitDeviceObjects();
}

HRESULT BitmapFont::InvalidateDeviceObjects() {
    // Only the texture is released; the atlas object and the metrics stay for a later
    // InitDeviceObjects.
    if (atlas_ && atlasHost_) atlasHost_->ReleaseAtlas(atlas_);
    return 0;
}

HRESULT BitmapFont::RestoreDeviceObjects() {
    InvalidateDeviceObjects();
    return InitDeviceObjects();
}

HRESULT BitmapFont::UpdateColorKey() {
    if (!atlas_ || !atlasHost_) return 0;
    // After the host changes the colour key, the atlas is reloaded so the change reaches the
    // texture.
    atlasHost_->UpdateAtlasColorKey(atlas_);
    return RestoreDeviceObjects();
}

bool BitmapFont::IsReady() const {
    if (!HasSource() || !atlas_ || !atlasHost_) return false;
    return atlasHost_->IsAtlasLoaded(atlas_);
}

int32_t BitmapFont::GetTextWidth(const char* text) const {
    if (!text || !*text) return 0;
    uint32_t width = 0;  // wrapping sum, so damaged metrics cannot overflow
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        // Bytes below 32 add nothing; every other byte indexes slot byte - 32, so 'A' (65) uses
        // slot 33.
        if (*p < kFirstCode) continue;
        const FontGlyph& g = glyphs_[*p - kFirstCode];
        // Example: advance 8, pre-shift 1 and post-shift -1 add 8 to the width.
        width += static_cast<uint32_t>(g.advance) + static_cast<uint32_t>(g.preShift) +
                 static_cast<uint32_t>(g.postShift);
    }
    return static_cast<int32_t>(width);
}

int32_t BitmapFont::GetTextHeight(const char* text) const {
    if (!text || !*text) return 0;
    // Every non-empty text gets the same height, whatever its glyphs.
    return cellHeight_;
}

HRESULT BitmapFont::DrawText(int32_t stateBlock, float x, float y, const char* text, uint32_t colour,
                             float alpha, int32_t hAlign, int32_t vAlign, float scale) {
    return Draw(stateBlock, x, y, text, {colour, alpha, hAlign, vAlign, scale}, true);
}

HRESULT BitmapFont::DrawTextUnrounded(int32_t stateBlock, float x, float y, const char* text, uint32_t colour,
                                      float alpha, int32_t hAlign, int32_t vAlign, float scale) {
    return Draw(stateBlock, x, y, text, {colour, alpha, hAlign, vAlign, scale}, false);
}

HRESULT BitmapFont::Draw(int32_t stateBlock, float x, float y, const char* text, const TextLook& look,
                         bool rounded) {
    const uint32_t colour = look.colour;
    const float alpha = look.alpha;
    const int32_t hAlign = look.hAlign, vAlign = look.vAlign;
    const float scale = look.scale;
    if (!HasSource() || !atlas_ || !atlasHost_) return E_FAIL;
    // A missing texture is loaded on the first draw; if it is still missing, nothing is queued.
    if (!atlasHost_->IsAtlasLoaded(atlas_)) {
        InitDeviceObjects();
        if (!atlasHost_->IsAtlasLoaded(atlas_)) return E_FAIL;
    }
    int32_t width = GetTextWidth(text);
    // An empty text, a text of control bytes only, or a width that wraps to zero or below gives
    // E_FAIL.
    if (width <= 0) return E_FAIL;

    // Centre: a width of 100 at scale 2 moves x left by 100; right alignment moves it by 200.
    if (hAlign == 1) {
        x = x - static_cast<float>(width) * scale / 2.0f;
    } else if (hAlign == 2) {
        x = x - static_cast<float>(width) * scale;
    }
    if (vAlign == 1) {
        y = y - static_cast<float>(cellHeight_) * scale / 2.0f;
    } else if (vAlign == 2) {
        y = y - static_cast<float>(cellHeight_) * scale;
    }
    if (rounded) {
        // Rounded, then moved back half a pixel, so x 10.4 becomes 9.5.
        x = RoundNearest(x) - 0.5f;
        y = RoundNearest(y) - 0.5f;
    }

    const float marginScaled = static_cast<float>(margin_) * scale;
    // The cell height with both margins, which is the height of every source rectangle.
    const int32_t h = WrapSum(cellHeight_, margin_, margin_);
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p < kFirstCode) continue;
        const FontGlyph& g = glyphs_[*p - kFirstCode];
        x = x + static_cast<float>(g.preShift) * scale;
        const int32_t w = WrapSum(g.cellWidth, margin_, margin_);
        // Left, top, right and bottom in atlas pixels, margins included.
        const int32_t source[4] = {g.atlasX, g.atlasY, WrapSum(g.atlasX, w), WrapSum(g.atlasY, h)};
        // A negative A places the cell that far to the left, so its ink overhangs the previous
        // glyph.
        const float overhang = g.a < 0 ? static_cast<float>(g.a) * scale : 0.0f;
        uint32_t drawnColour = colour;
        float drawnAlpha = alpha;
        // The watch sees the cell without its margin, at the place where its ink cell starts.
        if (glyphWatch_) {
            const GlyphDraw draw{x + overhang, y, static_cast<float>(g.cellWidth) * scale,
                                 static_cast<float>(cellHeight_) * scale, colour, alpha, text, this};
            if (glyphWatch_->seen) glyphWatch_->seen(draw);
            if (glyphWatch_->hideTexts || (glyphWatch_->hide && glyphWatch_->hide(draw))) {
                // A hidden glyph still moves the pen, so the glyphs after it keep their places.
                x = x + static_cast<float>(g.advance) * scale + static_cast<float>(g.postShift) * scale;
                continue;
            }
            // Black here means colour 0 at full opacity.
            if (glyphWatch_->inBlack && glyphWatch_->inBlack(draw)) drawnColour = 0, drawnAlpha = 1.0f;
        }
        // The quad starts a scaled margin up and to the left, so the cell's ink lands at the pen
        // position.
        atlasHost_->QueueTextureRect(stateBlock, x + overhang - marginScaled, y - marginScaled,
                                     static_cast<float>(w) * scale, static_cast<float>(h) * scale, atlas_,
                                     source, drawnColour, drawnAlpha);
        // The pre-shift came before the glyph; the advance and post-shift follow it.
        x = x + static_cast<float>(g.advance) * scale;
        x = x + static_cast<float>(g.postShift) * scale;
    }
    return 0;
}

std::vector<uint8_t> BitmapFont::EncodeDescription(const char* imageFile) const {
    ByteWriter writer;
    // A null image name writes length 0, which ReadDescription treats as no atlas and no metrics.
    std::string image = imageFile ? imageFile : "";
    writer.I32(static_cast<int32_t>(image.size()));
    // Only the name's bytes are written, with no terminating NUL.
    writer.Write(image.data(), image.size());
    writer.I32(cellHeight_);
    writer.I32(margin_);
    for (const FontGlyph& g : glyphs_) {
        writer.I32(g.a);
        writer.I32(g.b);
        writer.I32(g.c);
        writer.I32(g.advance);
        writer.I32(g.atlasX);
        // Six fields per glyph, 24 bytes, matching kGlyphRecordSize.
        writer.I32(g.atlasY);
    }
    return std::move(writer.Bytes());
}

std::vector<uint8_t> BitmapFont::EncodeShift() const {
    ByteWriter writer;
    for (const FontGlyph& g : glyphs_) {
        writer.I32(g.preShift);
        // Two fields per glyph, 8 bytes, matching kShiftRecordSize.
        writer.I32(g.postShift);
    }
    return std::move(writer.Bytes());
}

HRESULT BitmapFont::Save(const char* descriptionFile, const char* imageFile) {
    if (!descriptionFile || !imageFile) return E_FAIL;
    BitmapFontHost* host = GetBitmapFontHost();
    if (atlas_ && atlasHost_) atlasHost_->SaveAtlasAsBitmap(atlas_, imageFile);
    // The description names imageFile as given; reading it back upper-cases the name and turns
    // ".BMP" into ".png".
    HRESULT hr = host->WriteFile(descriptionFile, EncodeDescription(imageFile));
    if (FAILED(hr)) return hr;
    // The shift file is written only after the description was written.
    return SaveShift(descriptionFile);
}

HRESULT BitmapFont::SaveShift(const char* descriptionFile) {
    // With neither name there is no base for the shift file name, and E_FAIL is returned.
    const char* base = descriptionFile ? descriptionFile : GetDescriptionFile();
    if (!base) return E_FAIL;
    std::string shiftName = std::string(base) + "_shift";
    return GetBitmapFontHost()->WriteFile(shiftName.c_str(), EncodeShift());
}
