// Turns painted pictures into the files the game's texture classes read: plain pictures (transparency by
// the magenta key unless the format has alpha), level-0 files of alpha-textured pictures with their grey
// "_a" companions, and animation sheets with their frame tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mkdata/canvas.h"
#include "mkdata/data_set.h"

namespace mkdata {

// Bytes of a picture in the format its name asks for. PNG keeps alpha; BMP, JPEG and the others are
// written opaque, with transparent pixels turned into the colour key when `keyTransparent` is set, else
// into black.
std::vector<uint8_t> EncodePicture(std::string_view fileName, const Canvas& picture, bool keyTransparent);

// A picture loaded as a plain texture from `fileName` itself.
void AddPlainPicture(DataSet& data, std::string_view fileName, const Canvas& picture);
// A picture loaded as a mip-mapped alpha texture: its level-0 file and, unless it is a PNG, the companion.
void AddAlphaPicture(DataSet& data, std::string_view fileName, const Canvas& picture);
// The same for a font's atlas, keeping the colour the atlas has under its fully transparent texels: the
// bilinear filter mixes that colour into every glyph's edges, so it must be the glyphs' own.
void AddGlyphAtlas(DataSet& data, std::string_view fileName, const Canvas& atlas);

// Where the frames of an animation lie: frame size, and per part the top-left corner of each frame.
struct FrameLayout {
    int frameWidth = 0;
    int frameHeight = 0;
    int columns = 1;  // frames in one row of a sheet
    int rows = 1;     // rows of a full sheet
    std::vector<int> framesPerPart;
    // Which cell of its part's sheet each frame shows, in frame order; empty when frame i of a part has
    // cell i (the cells are numbered row by row).
    std::vector<int> cellOf;
};
// Sheets at most `maxSide` texels wide and high; a frame larger than that takes one sheet alone.
FrameLayout LayOutFrames(int frameWidth, int frameHeight, int frameCount, int maxSide = 1024);

// One sheet for all frames of an animation whose frames show only `cellCount` different pictures
// (`cellOf` gives each frame's picture); an empty layout when those pictures do not fit one sheet.
FrameLayout LayOutSharedFrames(int frameWidth, int frameHeight, int cellCount, std::vector<int> cellOf,
                               int maxSide = 1024);

// The frame table file: frame size, part count, and per part its frames as (unused, left, top).
std::vector<uint8_t> EncodeFrameTable(const FrameLayout& layout);

}  // namespace mkdata
