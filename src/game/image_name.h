// Splitting a sprite or picture file name into its upper-case base and image extension.
#pragma once

#include <string>

struct ImageName {
    std::string base;       // upper-case name up to the extension
    std::string extension;  // ".PNG", ".JPEG" ...; empty when the name has none
    bool Valid() const { return !extension.empty(); }
    // base + suffix + extension
    std::string With(const std::string& suffix) const { return base + suffix + extension; }
};

// Upper-cases the name and looks for ".JPG", ".JPEG", ".GIF", ".PNG", ".TGA", ".PCX", ".BMP" in this order;
// the first one found anywhere in the name is the extension and the base ends at its first occurrence.
ImageName SplitImageName(const std::string& name);
