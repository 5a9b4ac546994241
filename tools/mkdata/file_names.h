// The file names the game's loaders derive from a registered picture name: mip levels, alpha companions,
// frame tables, part images and the state variants of controls. Every name is built the way the loaders
// build it (upper-cased, cut at the first known image extension), so the data tool writes exactly the
// files the game will ask for.
#pragma once

#include <string>
#include <string_view>

namespace mkdata {

// Upper-cased name without its extension, and the extension with its dot; both empty when the name holds
// no known image extension.
struct SplitName {
    std::string base;
    std::string extension;
    bool Valid() const { return !extension.empty(); }
};
SplitName SplitImageName(std::string_view name);

// "TREE_mm00.BMP" for tree.bmp and level 0.
std::string MipLevelName(std::string_view name, int level);
// "TREE_mm00_a.BMP": the grey companion whose red channel is the level's alpha.
std::string AlphaCompanionName(std::string_view name, int level);
// True when the alpha-textured form of the name needs a companion (every extension but PNG).
bool NeedsAlphaCompanion(std::string_view name);
// "MOUSE01.DAT" for mouse01.bmp.
std::string FrameTableName(std::string_view name);
// "MOUSE01_part00.BMP" for mouse01.bmp and part 0.
std::string PartImageName(std::string_view name, int part);
// "BUTTON01_H.BMP" for button01.bmp and "_h".
std::string VariantName(std::string_view name, std::string_view suffix);

std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);

}  // namespace mkdata
