/*
 * Builds and resolves the file names of an image's state variants. The name and the suffix are
 * upper-cased, the name is cut where an image extension first appears, and the suffix goes in
 * before that extension. The resulting name is then looked up in the GUI backend's texture table,
 * or registered there.
 */
#include "gui/gui_image_variants.h"

#include "gui/gui_backend.h"

namespace {

std::string UpperAscii(const char* text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace

bool MakeImageVariantName(const char* imageName, const char* suffix, std::string* out) {
    if (imageName == nullptr) return false;
    // The first listed extension found anywhere in the upper-cased name wins, so "menu.png" with
    // "_p" gives "MENU_P.PNG".
    static const char* const kExtensions[] = {".JPG", ".JPEG", ".GIF", ".PNG", ".TGA", ".PCX", ".BMP"};
    std::string upper = UpperAscii(imageName);
    for (const char* extension : kExtensions) {
        size_t at = upper.find(extension);
        if (at == std::string::npos) continue;
        *out = upper.substr(0, at) + UpperAscii(suffix) + extension;
        return true;
    }
    return false;
}

int MakeVariantFindOrRegister(const std::string& name, int preload, int stateTag, int width, int height) {
    GuiBackend* backend = GetGuiBackend();
    int index = backend->FindTexture(name.c_str());
    if (index < 0) index = backend->AddTexture(name.c_str(), preload, stateTag, width, height);
    return index;
}

int MakeVariantIfFileExists(const std::string& name, int preload, int stateTag, int width, int height,
                            int fallback) {
    GuiBackend* backend = GetGuiBackend();
    // Without the file, only a texture already registered under that name is used; otherwise the
    // caller's fallback, such as the base image, is returned.
    if (backend->FileExists(name.c_str()))
        return MakeVariantFindOrRegister(name, preload, stateTag, width, height);
    int index = backend->FindTexture(name.c_str());
    return index >= 0 ? index : fallback;
}
