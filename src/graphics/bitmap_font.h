// A bitmap font: one atlas texture with a cell for each of the 224 single-byte codes 32 to 255, and the
// metrics of each glyph (the A, B and C widths, the advance, the cell's place in the atlas and a pen shift
// before and after the glyph). Text bytes index the glyph table directly; the font images decide which
// character each code shows.
//
// Description file (little-endian 32-bit fields): L, L bytes of atlas image name, cell height, margin, then
// 224 records of A, B, C, advance, atlas x, atlas y. Shift file (the description name + "_shift"): 224
// records of pre-shift, post-shift.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

// Text alignment along one axis: left / top, centre, right / bottom.
enum TextAlign : int32_t {
    kAlignStart = 0,
    kAlignCentre = 1,
    kAlignEnd = 2,
};

class BitmapFontHost;
class BitmapFont;
class Texture;

// One glyph as a font queues it, in screen pixels: the cell without its margin, the text colour (0x00BBGGRR)
// and opacity, and the text and font it belongs to.
struct GlyphDraw {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    uint32_t colour = 0;
    float alpha = 1.0f;
    const char* text = nullptr;
    const BitmapFont* font = nullptr;
};

// What the legibility tests watch of every text drawn: each glyph is reported, and with `hideTexts` set no
// glyph reaches the screen, so the same frame can be drawn with and without its texts; `hide`, when set,
// keeps just the glyphs it picks off the screen (one text, to see what that text alone adds to the frame);
// `inBlack`, when set, draws the glyphs it picks in opaque black (to see whether a glyph that adds nothing
// to the frame lies under something drawn over it, or is merely of the colour under it).
struct GlyphWatch {
    std::function<void(const GlyphDraw&)> seen;
    bool hideTexts = false;
    std::function<bool(const GlyphDraw&)> hide;
    std::function<bool(const GlyphDraw&)> inBlack;
};

struct FontGlyph {
    int32_t a = 0;          // space before the ink (may be negative)
    int32_t b = 0;          // width of the ink
    int32_t c = 0;          // space after the ink (may be negative)
    int32_t cellWidth = 0;  // width of the cell in the atlas, without margin
    int32_t advance = 0;    // pen advance after the glyph
    int32_t atlasX = 0;     // left of the cell in the atlas (the margin lies inside)
    int32_t atlasY = 0;     // top of the cell in the atlas
    int32_t preShift = 0;   // pen move before the glyph
    int32_t postShift = 0;  // pen move after the advance
    uint8_t code = 0;       // the character the glyph stands for
};

class BitmapFont {
public:
    static constexpr int kGlyphCount = 224;
    static constexpr int kFirstCode = 32;
    static constexpr size_t kGlyphRecordSize = 24;
    static constexpr size_t kShiftRecordSize = 8;

    // A file font; without a description file name "font01.dat" is used.
    BitmapFont(const char* name, const char* descriptionFile);
    // A font built from an installed font through the system font source: the metrics are measured now and
    // the glyphs packed into a blank "FontTexture" atlas, drawn when the device objects are made. Without a
    // face name, or without a source that makes the font, the font stays empty and draws nothing.
    BitmapFont(const char* faceName, int32_t styleFlags, int32_t pointSize, int32_t margin);
    virtual ~BitmapFont();
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    HRESULT InitDeviceObjects();
    // InitDeviceObjects when the atlas holds no texture; an atlas that does is kept as it is.
    HRESULT EnsureDeviceObjects();
    HRESULT InvalidateDeviceObjects();
    HRESULT RestoreDeviceObjects();
    HRESULT UpdateColorKey();

    int32_t GetMaxAdvance() const { return maxAdvance_; }
    static bool IsPrintable(int32_t c) { return (c & 0xFF) >= 32; }
    bool IsReady() const;

    // Width in pixels at scale 1: advance + pre-shift + post-shift over the bytes of 32 or more.
    int32_t GetTextWidth(const char* text) const;
    // The cell height; 0 for a null or empty text.
    int32_t GetTextHeight(const char* text) const;
    // Queues one quad per printable byte. hAlign / vAlign: 0 left / top, 1 centre, 2 right / bottom. The
    // start point is rounded to a whole pixel and moved half a pixel up and left; 0 or E_FAIL.
    HRESULT DrawText(int32_t stateBlock, float x, float y, const char* text, uint32_t colour, float alpha,
                     int32_t hAlign, int32_t vAlign, float scale);
    // The same without rounding the start point.
    HRESULT DrawTextUnrounded(int32_t stateBlock, float x, float y, const char* text, uint32_t colour,
                              float alpha, int32_t hAlign, int32_t vAlign, float scale);

    // ---- Writers (the data tool writes its fonts with them) ----
    // Saves the atlas under imageFile, the description file naming imageFile, then the shift file.
    HRESULT Save(const char* descriptionFile, const char* imageFile);
    // The shift file of descriptionFile, or of the font's own description file when null.
    HRESULT SaveShift(const char* descriptionFile);
    std::vector<uint8_t> EncodeDescription(const char* imageFile) const;
    std::vector<uint8_t> EncodeShift() const;

    // ---- Metrics ----
    const char* GetName() const { return name_.c_str(); }
    const char* GetDescriptionFile() const { return descriptionFile_ ? descriptionFile_->c_str() : nullptr; }
    // The atlas image name as derived from the description ("" without one).
    const std::string& GetAtlasName() const { return atlasName_; }
    Texture* GetAtlas() const { return atlas_; }
    int32_t GetCellHeight() const { return cellHeight_; }
    int32_t GetMargin() const { return margin_; }
    int32_t GetStyleFlags() const { return styleFlags_; }
    int32_t GetPointSize() const { return pointSize_; }
    int32_t GetAtlasWidth() const { return atlasWidth_; }
    int32_t GetAtlasHeight() const { return atlasHeight_; }
    bool HasSystemFont() const { return gdiFont_ != nullptr; }
    const FontGlyph& GetGlyph(int slot) const { return glyphs_[slot]; }
    // For the font builder of the data tool: set metrics, then write them with EncodeDescription.
    FontGlyph& MutableGlyph(int slot) { return glyphs_[slot]; }
    void SetCellHeight(int32_t height) { cellHeight_ = height; }
    void SetMargin(int32_t margin) { margin_ = margin; }
    // Cell width from A, B, C and the advance: B, plus A and C where positive, at least the advance.
    static int32_t CellWidth(int32_t a, int32_t b, int32_t c, int32_t advance);
    // Upper-cases an atlas name read from a description and turns ".BMP" into ".png".
    static std::string DeriveAtlasName(const std::string& stored);
    // True when a name stays inside the program folder (relative, no ".." part).
    static bool IsSafeRelativeName(const std::string& name);
    // Starts the "UnknownFont%03i" numbering again at 0 (tests).
    static void ResetUnknownCounter();
    // Installs a watch over every font's glyphs (tests); null removes it.
    static void SetGlyphWatch(const GlyphWatch* watch);

private:
    void InitGlyphs();
    void ReadDescription(const std::vector<uint8_t>& bytes);
    void ReadShift(const std::vector<uint8_t>& bytes);
    void MeasureSystemGlyphs();
    void LayOutSystemAtlas();
    HRESULT DrawSystemGlyphs();
    // How a text is drawn: colour (0x00BBGGRR), opacity, alignments and scale.
    struct TextLook {
        uint32_t colour;
        float alpha;
        int32_t hAlign, vAlign;
        float scale;
    };
    HRESULT Draw(int32_t stateBlock, float x, float y, const char* text, const TextLook& look, bool rounded);
    bool HasSource() const { return gdiFont_ != nullptr || descriptionFile_.has_value(); }

    std::array<FontGlyph, kGlyphCount> glyphs_{};
    Texture* atlas_ = nullptr;  // owned; handed back to the host that made it
    void* gdiFont_ = nullptr;   // the system font of a font built from a face name
    int32_t margin_ = 0;
    std::optional<std::string> descriptionFile_;
    int32_t atlasWidth_ = 0;
    int32_t atlasHeight_ = 0;
    int32_t styleFlags_ = 0;
    int32_t pointSize_ = 0;
    std::string name_;
    int32_t cellHeight_ = 0;
    int32_t maxAdvance_ = 0;
    std::string atlasName_;
    BitmapFontHost* atlasHost_ = nullptr;

private:
    // Numbers the fonts made without a name, across both constructors.
    static int unknownCounter_;
    // The watch SetGlyphWatch installed; null: none.
    static const GlyphWatch* glyphWatch_;
};
