/*
 * Builds the names of an image's companion files from the image's name: the name is upper-cased
 * and split at its image extension, and a suffix goes between the base and the extension. Each
 * name-building function returns an empty string when the split is not valid.
 */
#include "mkdata/file_names.h"

#include <cstdio>

#include "platform/image/image.h"

namespace mkdata {

// Only ASCII a to z change; every other byte passes through as it is.
std::string ToUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string ToLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Both parts come from the upper-cased name, so later comparisons need only upper-case text.
SplitName SplitImageName(std::string_view name) {
    std::string upper = ToUpper(name);
    ImageExtension ext = FindImageExtension(upper);
    if (ext.position == std::string_view::npos) return {};
    return SplitName{upper.substr(0, ext.position), std::string(ext.extension)};
}

std::string MipLevelName(std::string_view name, int level) {
    SplitName s = SplitImageName(name);
    if (!s.Valid()) return {};
    char suffix[16];
    // The level is zero-padded to two digits: level 3 gives "_mm03", which goes between the base
    // and the extension.
    std::snprintf(suffix, sizeof suffix, "_mm%02i", level);
    return s.base + suffix + s.extension;
}

std::string AlphaCompanionName(std::string_view name, int level) {
    SplitName s = SplitImageName(name);
    if (!s.Valid()) return {};
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_mm%02i_a", level);
    return s.base + suffix + s.extension;
}

bool NeedsAlphaCompanion(std::string_view name) {
    SplitName s = SplitImageName(name);
    // The extension is already upper-case, so any spelling of PNG needs no companion.
    return s.Valid() && s.extension != ".PNG";
}

std::string FrameTableName(std::string_view name) {
    SplitName s = SplitImageName(name);
    if (!s.Valid()) return {};
    return s.base + ".DAT";
}

std::string PartImageName(std::string_view name, int part) {
    SplitName s = SplitImageName(name);
    if (!s.Valid()) return {};
    char buffer[300];
    std::snprintf(buffer, sizeof buffer, "%s_part%02i", s.base.c_str(), part);
    return buffer + s.extension;
}

std::string VariantName(std::string_view name, std::string_view suffix) {
    SplitName s = SplitImageName(name);
    if (!s.Valid()) return {};
    // The suffix is upper-cased to match the base.
    return s.base + ToUpper(suffix) + s.extension;
}

}  // namespace mkdata
