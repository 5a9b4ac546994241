// The five bitmap fonts: atlases rasterised with FreeType from the DejaVu faces, their description files
// and "_shift" companions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mkdata/canvas.h"
#include "mkdata/data_set.h"

namespace mkdata {

// One glyph record of a font description: the three ink widths, the advance and the cell's corner.
struct FontGlyphRecord {
    int32_t a = 0, b = 0, c = 0, advance = 0, atlasX = 0, atlasY = 0;
};

struct BuiltFont {
    std::string descriptionFile;  // "font05.dat"
    std::string atlasName;        // "font05.png": what the description names
    int32_t cellHeight = 0;
    int32_t margin = 0;
    std::array<FontGlyphRecord, 224> glyphs{};
    Canvas atlas;
};

// The Unicode character a Windows-1252 byte stands for; 0 for the five bytes the code page leaves unused.
uint32_t Cp1252ToUnicode(uint8_t byte);

// The face files (full paths) the fonts and the sprite labels are drawn from that cannot be opened; empty
// when every one is there. A data set made without them would have empty fonts.
std::vector<std::string> MissingFaces();

// The fonts in the font manager's index order: font05, font04, font06, font08, and font09, which is the
// white glow face drawn in place of font08 and so keeps font08's metrics and cell positions exactly. The
// three fonts the game also draws shrunk have their horizontal strokes one texel thick doubled where a glyph
// has room for it, and the two it shrinks to 0.6 their stems one texel wide as well, so that the bilinear
// filter does not lose them; metrics and cells stay as FreeType gives them. font05, which the game shows
// at 0.6 nearly everywhere, takes its cells from one face and its glyphs from a bolder, larger one, with a
// texel more between letters.
std::vector<BuiltFont> BuildFonts();

// The description file and shift file bytes of a font.
std::vector<uint8_t> EncodeFontDescription(const BuiltFont& font);
std::vector<uint8_t> EncodeFontShift(const BuiltFont& font);

// Adds the description, shift file and atlas level of every font.
void AddFontFiles(DataSet& data, const std::vector<BuiltFont>& fonts);

}  // namespace mkdata
