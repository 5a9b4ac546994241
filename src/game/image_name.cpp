/*
 * Upper-cases a file name and splits it at the first known image extension, searching the
 * extensions in a fixed order.
 */
#include "game/image_name.h"

#include <array>

ImageName SplitImageName(const std::string& name) {
    static constexpr std::array<const char*, 7> kExtensions = {".JPG", ".JPEG", ".GIF", ".PNG",
                                                               ".TGA", ".PCX",  ".BMP"};
    std::string upper = name;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    ImageName result;
    for (const char* ext : kExtensions) {
        size_t at = upper.find(ext);
        // "pic.png.bak" gives base "PIC" and extension ".PNG"; when nothing matches, both parts
        // stay empty.
        if (at == std::string::npos) continue;
        result.base = upper.substr(0, at);
        result.extension = ext;
        return result;
    }
    return result;
}
